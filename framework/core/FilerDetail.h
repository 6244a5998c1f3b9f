// Internals the reader, the writer and the text form share: little-endian loads and stores,
// the names of the value tags and a nesting guard. Not part of the public API.
#pragma once

#include <cstdint>
#include <cstring>

#include "framework/core/Filer.h"
#include "framework/core/Streams.h"

namespace fw::filer_detail {

inline constexpr char FilerSignature[4] = {'T', 'P', 'F', '0'};

// The prefix byte of a component record carries its flags in the low bits.
inline constexpr uint8_t PrefixMark = 0xF0;

template <class T> T LoadLE(const uint8_t* B) {
  uint64_t U = 0;
  for (size_t I = 0; I < sizeof(T); ++I) U |= uint64_t(B[I]) << (8 * I);
  T Value;
  if constexpr (sizeof(T) == 8) {
    std::memcpy(&Value, &U, 8);
  } else if constexpr (sizeof(T) == 4) {
    uint32_t V32 = uint32_t(U);
    std::memcpy(&Value, &V32, 4);
  } else if constexpr (sizeof(T) == 2) {
    uint16_t V16 = uint16_t(U);
    std::memcpy(&Value, &V16, 2);
  } else {
    uint8_t V8 = uint8_t(U);
    std::memcpy(&Value, &V8, 1);
  }
  return Value;
}

template <class T> void StoreLE(T Value, uint8_t* B) {
  uint64_t U = 0;
  if constexpr (sizeof(T) == 8) {
    std::memcpy(&U, &Value, 8);
  } else if constexpr (sizeof(T) == 4) {
    uint32_t V32;
    std::memcpy(&V32, &Value, 4);
    U = V32;
  } else if constexpr (sizeof(T) == 2) {
    uint16_t V16;
    std::memcpy(&V16, &Value, 2);
    U = V16;
  } else {
    uint8_t V8;
    std::memcpy(&V8, &Value, 1);
    U = V8;
  }
  for (size_t I = 0; I < sizeof(T); ++I) B[I] = uint8_t(U >> (8 * I));
}

// "an Int8", "a String": for messages.
const char* ValueTypeName(TValueType Value);

inline bool IsStringValue(TValueType V) {
  return V == vaString || V == vaLString || V == vaWString || V == vaUTF8String || V == vaUString;
}

inline bool IsBooleanType(const TTypeInfo* T) {
  const TTypeInfo* Bool = TypeInfoOf<bool>();
  return T == Bool || T->Data.BaseType == Bool;
}

// UInt64 properties carry their value's bits in 64 signed bits.
inline bool IsUInt64Type(const TTypeInfo* T) { return T == TypeInfoOf<uint64_t>(); }

// Counts one level of nesting for as long as it lives; past MaxStreamNesting it calls
// OnTooDeep, which raises.
class TDepthGuard {
public:
  template <class F> TDepthGuard(int& Depth, F&& OnTooDeep) : FDepth(Depth) {
    if (++FDepth > MaxStreamNesting) {
      --FDepth;
      OnTooDeep();
    }
  }
  ~TDepthGuard() { --FDepth; }
  TDepthGuard(const TDepthGuard&) = delete;
  TDepthGuard& operator=(const TDepthGuard&) = delete;

private:
  int& FDepth;
};

// Identifiers joined by dots ("Font.Name"), as the text form's parser reads them.
bool IsDottedName(std::string_view S);

// The rest of Stream from its position, which moves to the end: a memory stream's own bytes
// (valid while it lives unchanged), any other stream's read into Buffer.
std::string_view StreamRest(TStream* Stream, std::string& Buffer);

// The component a dotted path names below Start ("Panel1.Button1"); nullptr when none.
TComponent* FindNestedComponent(TComponent* Start, std::string_view Path);

// Binds the references to Root's components that waited for it to be read.
void ResolvePendingFixups(TComponent* Root);

// Reads a component resource's header and its stream into Body, checking the sizes first;
// then, after reading, that the stream held nothing beyond its root.
void LoadResourceBody(TStream* Input, TMemoryStream& Body);
void CheckResourceConsumed(TMemoryStream& Body);

// The component made by a stream skips its class's layout: its record holds its state.
TComponent* ConstructForReader(TClass AClass, TComponent* AOwner, bool ReadLayouts);

}  // namespace fw::filer_detail
