// Component streams: the filer classes that read and write components in the binary format,
// component resource files, the registered layouts and the stream-level conversions.
//
// Sections: value tags · TFiler · TReader · TWriter · streams and resource files · layouts ·
// the 80-bit float of the format. The text form is in TextForm.h.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Classes.h"

namespace fw {

class TStream;
class TCollection;

// ---------------------------------------------------------------------------------------------
// The tags of the values in a stream (see docs/streams.md).

enum TValueType : uint8_t {
  vaNull, vaList, vaInt8, vaInt16, vaInt32, vaExtended, vaString, vaIdent, vaFalse, vaTrue,
  vaBinary, vaSet, vaLString, vaNil, vaCollection, vaSingle, vaCurrency, vaDate, vaWString,
  vaInt64, vaUTF8String, vaUString, vaQWord
};

// The flags of a component record's prefix.
enum TFilerFlag : uint8_t { ffInherited, ffChildPos, ffInline };
using TFilerFlags = TSet<TFilerFlag>;

// Deeper nesting of components, lists or collections than this is refused as hostile.
inline constexpr int MaxStreamNesting = 256;

using TReaderProc = std::function<void(TReader* Reader)>;
using TWriterProc = std::function<void(TWriter* Writer)>;
using TStreamProc = std::function<void(TStream* Stream)>;

// ---------------------------------------------------------------------------------------------
// What readers and writers share: the stream, a buffer and the roots of the operation.

class TFiler : public TObject {
  FW_OBJECT(TFiler, TObject)
public:
  TFiler(TStream* Stream, int BufSize);
  ~TFiler() override;

  // Data a class keeps beyond its published properties (DefineProperties calls these).
  virtual void DefineProperty(const std::string& Name, const TReaderProc& ReadData,
                              const TWriterProc& WriteData, bool HasData) = 0;
  virtual void DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                                    const TStreamProc& WriteData, bool HasData) = 0;

  // Roots
  TComponent* Root() const { return FRoot; }
  void SetRoot(TComponent* Value) { FRoot = Value; }
  // The root that component references and handler names are relative to.
  TComponent* LookupRoot() const { return FLookupRoot; }
  // The component whose values are taken as the defaults (an inherited form's ancestor).
  TPersistent* Ancestor() const { return FAncestor; }
  void SetAncestor(TPersistent* Value) { FAncestor = Value; }
  bool IgnoreChildren() const { return FIgnoreChildren; }
  void SetIgnoreChildren(bool Value) { FIgnoreChildren = Value; }

protected:
  TStream* FStream;
  std::vector<uint8_t> FBuffer;
  size_t FBufPos = 0;     // next byte in FBuffer
  size_t FBufEnd = 0;     // bytes of FBuffer in use
  TComponent* FRoot = nullptr;
  TComponent* FLookupRoot = nullptr;
  TPersistent* FAncestor = nullptr;
  bool FIgnoreChildren = false;
};

// ---------------------------------------------------------------------------------------------
// Reading a component stream. Errors raise EReadError (EClassNotFound for a class that is not
// registered) naming the property, the component and the byte offset.

// The reader's events for lenient reading (a saved form opened without its own classes).
// A handler named in the stream: Address holds the root's published method of that name (or
// nothing) and Error whether none fits. The event may supply another handler of the event's
// type, or clear Error to leave the property unset.
struct TFindMethodEvent
    : TEvent<void(TReader* Reader, const std::string& MethodName, TMethod& Address, bool& Error)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TFindMethodEvent, "Reader: TReader; const MethodName: string; var Address: Pointer; var Error: Boolean")
// An error in a property's value (or in a reference resolved after the root): Handled skips
// the property and reading goes on. Errors of the stream's structure are not offered.
struct TReaderError : TEvent<void(TReader* Reader, const std::string& Message, bool& Handled)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TReaderError, "Reader: TReader; const Message: string; var Handled: Boolean")
// The class a record names: ComponentClass holds the registered one (or nullptr) and may be
// replaced; a class that is still nullptr raises EClassNotFound.
struct TFindComponentClassEvent
    : TEvent<void(TReader* Reader, const std::string& ClassName, TClass& ComponentClass)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TFindComponentClassEvent, "Reader: TReader; const ClassName: string; var ComponentClass: TComponentClass")
// Before the reader makes a component of ComponentClass: the event may make it (owned by the
// reader's Owner, so that a failed read frees it) and leave it in Component.
struct TCreateComponentEvent
    : TEvent<void(TReader* Reader, TClass ComponentClass, TComponent*& Component)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TCreateComponentEvent, "Reader: TReader; ComponentClass: TComponentClass; var Component: TComponent")

class TReader : public TFiler {
  FW_OBJECT(TReader, TFiler)
public:
  TReader(TStream* Stream, int BufSize = 4096);
  // Puts the stream's position just after what was read.
  ~TReader() override;

  // Events (see the event types above)
  TFindMethodEvent OnFindMethod;
  TReaderError OnError;
  TFindComponentClassEvent OnFindComponentClass;
  TCreateComponentEvent OnCreateComponent;

  // Components. ReadRootComponent reads into Root, or makes the root by its registered class
  // name when Root is nullptr; it resolves references, binds handlers and calls Loaded.
  TComponent* ReadRootComponent(TComponent* ARoot);
  // One component record, made with Owner and Parent (or read into Component when given).
  TComponent* ReadComponent(TComponent* Component);
  // The properties and the children of Instance (TComponent::ReadState calls it).
  void ReadData(TComponent* Instance);
  TComponent* Owner() const { return FOwner; }
  void SetOwner(TComponent* Value) { FOwner = Value; }
  TComponent* Parent() const { return FParent; }
  void SetParent(TComponent* Value) { FParent = Value; }

  // Values
  TValueType ReadValue();
  TValueType NextValue();
  void CheckValue(TValueType Value);
  void SkipValue();
  void ReadSignature();
  void ReadPrefix(TFilerFlags& Flags, int& AChildPos);
  int32_t ReadInteger();
  int64_t ReadInt64();
  Extended ReadFloat();
  std::string ReadString();
  std::u16string ReadWideString();
  std::string ReadIdent();
  std::string ReadStr();   // a short string: a length byte and the bytes
  bool ReadBoolean();
  char ReadChar();
  char16_t ReadWideChar();
  void ReadListBegin();
  void ReadListEnd();
  bool EndOfList();
  void ReadCollection(TCollection* Collection);
  // Raw bytes; EReadError when the stream ends first.
  void Read(void* Buf, size_t Count);
  // Where the next byte comes from, from the start of the stream.
  int64_t Offset() const;

  void DefineProperty(const std::string& Name, const TReaderProc& ReadData,
                      const TWriterProc& WriteData, bool HasData) override;
  void DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                            const TStreamProc& WriteData, bool HasData) override;

  // Raises EReadError with Message and where it happened (property, component, offset).
  [[noreturn]] void Error(const std::string& Message) const;

private:
  // Whether OnError skips the property that failed with Message.
  bool ErrorHandled(const std::string& Message);
  void SeekTo(int64_t Position);
  // A reference to a component, resolved once the whole root has been read.
  struct TFixup {
    TPersistent* Instance;
    const TPropInfo* Prop;
    std::string Name;
    TComponent* Component;   // the component being read, for messages and pending fixups
    std::string PropPath;
    int64_t Offset;
  };
  void FillBuffer();
  // The next Count bytes (at most MinReaderBuffer), in place in the buffer; EReadError when the
  // stream ends first. Valid until the next read.
  const uint8_t* Take(size_t Count) {
    if (FBufEnd - FBufPos < Count) [[unlikely]] FillAtLeast(Count);
    const uint8_t* At = FBuffer.data() + FBufPos;
    FBufPos += Count;
    return At;
  }
  void FillAtLeast(size_t Count);
  // A short string in place in the buffer (a property, enumeration or set member name): no
  // string is made for a name that is only looked up. Valid until the next read.
  std::string_view ReadStrView();
  std::string_view ReadIdentView();
  void SkipBytes(int64_t Count);
  uint8_t ReadByte() { return *Take(1); }
  TValueType PeekValue();
  int64_t ReadIntegerOfKind(TValueType Kind);
  int64_t ReadIntegerFor(const TTypeInfo* Type);   // any integer tag, for a property of Type
  uint32_t ReadLength(const char* What);
  void SkipSetBody();
  void SkipCollectionBody();
  std::string ReadStringOfKind(TValueType Kind);
  std::u16string ReadWideOfKind(TValueType Kind);

  // Components
  TComponent* ReadComponentRecord(TComponent* Component);
  TClass FindComponentClass(const std::string& ClassName, const std::string& Name);
  TComponent* MakeComponent(const std::string& ClassName, const std::string& Name, TFilerFlags Flags);
  void NameComponent(TComponent* Instance, const std::string& Name);
  void ReadChildren(TComponent* Instance);
  void ReadRootName(const std::string& Name);
  void FinishRoot();
  void AbandonRoot(TComponent* CreatedRoot);

  // Properties
  const TPropInfo* FindProperty(TPersistent* Instance, std::string_view Name);
  void ReadProperty(TPersistent* Instance);
  void ReadPropertyValue(TPersistent* Instance);
  void ReadPropValue(TPersistent* Instance, const TPropInfo* Prop);
  void ReadIntegerValue(TPersistent* Instance, const TPropInfo* Prop);
  void ReadInt64Value(TPersistent* Instance, const TPropInfo* Prop);
  void ReadEnumValue(TPersistent* Instance, const TPropInfo* Prop);
  void ReadSetValue(TPersistent* Instance, const TPropInfo* Prop);
  void ReadFloatValue(TPersistent* Instance, const TPropInfo* Prop);
  void ReadStringValue(TPersistent* Instance, const TPropInfo* Prop);
  void ReadClassValue(TPersistent* Instance, const TPropInfo* Prop);
  void ReadMethodValue(TPersistent* Instance, const TPropInfo* Prop);
  [[noreturn]] void WrongValue(const char* Expected);
  void ResolveFixups();
  void ResolveFixup(const TFixup& Fixup);
  TComponent* FindReference(const std::string& Name) const;

  TComponent* FOwner = nullptr;
  TComponent* FParent = nullptr;
  int64_t FBufStart = 0;          // stream offset of FBuffer[0]
  int FDepth = 0;
  std::string FPropPath;          // the property being read ("Font.Name"), for messages
  std::string FDefinedName;       // the name DefineProperties is asked for, until consumed
  TComponent* FCurrent = nullptr; // the component being read, for messages
  std::vector<TComponent*> FLoaded;
  std::vector<TComponent*> FCreated;
  std::vector<TFixup> FFixups;
  // Which property followed which in the records of a class: the writer writes them in one
  // order, so the name read is mostly the one that came next the last time, checked without
  // a hash. Keyed by class and previous property; a wrong guess only costs the lookup.
  struct TPropHint {
    TClass Class = nullptr;
    const TPropInfo* After = nullptr;
    const TPropInfo* Next = nullptr;
  };
  std::array<TPropHint, 64> FPropHints{};
  const TPropInfo* FPrevProp = nullptr;   // of the record being read
  bool FCanHandleErrors = true;   // false inside a class's own data (DefineProperties)
  bool FErrorRefused = false;     // OnError declined the error being raised: not offered again
};

// ---------------------------------------------------------------------------------------------
// Writing a component stream.

class TWriter : public TFiler {
  FW_OBJECT(TWriter, TFiler)
public:
  TWriter(TStream* Stream, int BufSize = 4096);
  // Writes out what is buffered.
  ~TWriter() override;

  // Components
  void WriteRootComponent(TComponent* ARoot);
  void WriteComponent(TComponent* Component);
  // The record of Instance: prefix, class, name, properties, children (WriteState calls it).
  void WriteData(TComponent* Instance);
  void WriteDescendent(TComponent* ARoot, TComponent* AAncestor);

  // Values
  void WriteSignature();
  void WriteValue(TValueType Value);
  void WriteInteger(int64_t Value);
  void WriteQWord(uint64_t Value);   // the unsigned 64-bit tag, whatever the value
  void WriteFloat(Extended Value);
  void WriteSingle(float Value);
  void WriteCurrency(int64_t ValueTimes10000);
  void WriteDate(double Value);
  void WriteString(std::string_view Value);
  void WriteWideString(std::u16string_view Value);
  void WriteIdent(std::string_view Ident);
  void WriteStr(std::string_view Value);   // a short string; EWriteError past 255 bytes
  void WriteBoolean(bool Value);
  void WriteChar(char Value);
  void WriteWideChar(char16_t Value);
  void WriteListBegin();
  void WriteListEnd();
  void WriteCollection(TCollection* Value);
  void WriteBinary(const void* Data, size_t Count);
  void Write(const void* Buf, size_t Count);
  void FlushBuffer();

  void DefineProperty(const std::string& Name, const TReaderProc& ReadData,
                      const TWriterProc& WriteData, bool HasData) override;
  void DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                            const TStreamProc& WriteData, bool HasData) override;

  void WritePrefix(TFilerFlags Flags, int ChildPos);

private:
  void WriteChildren(TComponent* Instance);
  void WriteProperties(TPersistent* Instance, TPersistent* AncestorOf);
  void WriteProperty(TPersistent* Instance, const TPropInfo* Prop, TPersistent* AncestorOf);
  void WritePropName(const std::string& Name);
  void WriteOrdinalProp(TPersistent* Instance, const TPropInfo* Prop, int64_t Value);
  void WriteClassProp(TPersistent* Instance, const TPropInfo* Prop, TPersistent* AncestorOf);
  void WriteMethodProp(TPersistent* Instance, const TPropInfo* Prop, TPersistent* AncestorOf);
  std::string ReferenceName(TComponent* Component, TComponent* LookupRoot) const;

  std::string FPropPath;          // "Font." while writing a nested object's properties
  TComponent* FRootAncestor = nullptr;
  int FDepth = 0;
};

// ---------------------------------------------------------------------------------------------
// Streams and component resource files.

// The classic TStream.WriteComponent / ReadComponent: a bare component stream ("TPF0...").
// ReadComponentFromStream reads into Instance, or makes the root by class name when it is
// nullptr; either way it returns the root.
// Readers can be set up before they read (their events for lenient reading): a designer opens
// a saved host form into a plain form through them.
using TReaderSetup = std::function<void(TReader& Reader)>;

void WriteComponentToStream(TStream* Stream, TComponent* Instance);
TComponent* ReadComponentFromStream(TStream* Stream, TComponent* Instance = nullptr,
                                    const TReaderSetup& Setup = {});

// The resource wrapper: FF 0A 00, the upper-cased class name, 30 10, the size, the stream.
void WriteComponentRes(TStream* Stream, const std::string& ResName, TComponent* Instance);
TComponent* ReadComponentRes(TStream* Stream, TComponent* Instance = nullptr,
                             const TReaderSetup& Setup = {});
void WriteResourceHeader(TStream* Stream, const std::string& ResName, uint32_t StreamSize);
// Checks the header and returns the size of the component stream that follows.
uint32_t ReadResourceHeader(TStream* Stream);

// Component resource files, replaced atomically when written.
void WriteComponentResFile(const std::string& FileName, TComponent* Instance);
TComponent* ReadComponentResFile(const std::string& FileName, TComponent* Instance = nullptr,
                                 const TReaderSetup& Setup = {});

// Conveniences over strings of bytes, mostly for tests and tools.
std::string ComponentToBinary(TComponent* Instance);
TComponent* BinaryToComponent(const std::string& Bytes, TComponent* Instance = nullptr,
                              const TReaderSetup& Setup = {});

// References to components of other roots ("Form2.Button1") are resolved through this hook,
// which maps a root's name to the root (the ui layer sets it to look through Screen's forms).
// An empty hook (the default) finds no other root.
using TFindGlobalComponent = std::function<TComponent*(std::string_view Name)>;
void SetFindGlobalComponent(TFindGlobalComponent Hook);
TComponent* FindGlobalComponent(std::string_view Name);   // nullptr when none

// ---------------------------------------------------------------------------------------------
// Layouts.

// Reads the layouts registered for Instance's class and its ancestors into Instance, the
// ancestors' first. Nothing happens for a class without a layout, or for a component the
// reader itself is making (its record in the stream holds its state).
void ReadRegisteredLayouts(TComponent* Instance);

// ---------------------------------------------------------------------------------------------
// The 80-bit float of the format, converted without relying on the machine's long double.

void ExtendedToBytes(Extended Value, uint8_t Bytes[10]);
Extended BytesToExtended(const uint8_t Bytes[10]);

}  // namespace fw
