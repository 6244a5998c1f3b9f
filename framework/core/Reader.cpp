// TReader, the value side: the buffer, raw and typed values, skipping and error messages,
// checking everything a damaged or hostile stream could get wrong. Part of the Filer unit
// (Filer.h); components and properties are in ReaderComponents.cpp.
//
// Sections: buffer and raw values · typed values · skipping · errors.
#include <algorithm>
#include <cstring>

#include "framework/core/Collections.h"
#include "framework/core/Filer.h"
#include "framework/core/FilerConsts.h"
#include "framework/core/FilerDetail.h"
#include "framework/core/Streams.h"

namespace fw {

using namespace filer_detail;

// Reads tagged values from a stream through a buffer and throws EReadError with the place of the
// failure when the bytes do not fit the request. The buffer is a window on the stream: FBufStart
// is the stream offset of its first byte, and the unread bytes run from FBufPos to FBufEnd. Public
// typed readers look at the tag with NextValue, check it and then consume it, while the methods
// ending in OfKind expect the tag to be gone already. The skipping methods follow the same layouts
// without building values, so that reading can resume after a property that failed.
FW_PUBLISHED(TReader) {}

namespace {
// A short string (a length byte and up to 255 bytes) always fits the buffer whole.
constexpr size_t MinReaderBuffer = 256;
}  // namespace

TReader::TReader(TStream* Stream, int BufSize) : TFiler(Stream, BufSize) {
  if (FBuffer.size() < MinReaderBuffer) FBuffer.resize(MinReaderBuffer);
  FBufStart = Stream->Position();
}

// The buffer may have read ahead, so the stream is moved back to the first unread byte for whoever
// uses it next.
TReader::~TReader() {
  try {
    FStream->SetPosition(FBufStart + int64_t(FBufPos));
  } catch (const Exception&) {
    // A stream that cannot seek back keeps its position after the buffered bytes.
  }
}

// ---------------------------------------------------------------------------------------------
// Buffer and raw values

int64_t TReader::Offset() const { return FBufStart + int64_t(FBufPos); }

// Moves the unread bytes to the front and reads more behind them, so pointers and views into the
// buffer go stale here. With FBufStart 1000, FBufPos 200 and FBufEnd 256, 56 bytes move down and
// FBufStart becomes 1200, which leaves Offset() unchanged. At the stream's end it adds nothing and
// raises no error; callers find out by comparing positions.
void TReader::FillBuffer() {
  if (FBufPos > 0) {
    std::memmove(FBuffer.data(), FBuffer.data() + FBufPos, FBufEnd - FBufPos);
    FBufStart += int64_t(FBufPos);
    FBufEnd -= FBufPos;
    FBufPos = 0;
  }
  int64_t Got = FStream->Read(FBuffer.data() + FBufEnd, int64_t(FBuffer.size() - FBufEnd));
  if (Got > 0) FBufEnd += size_t(Got);
}

// Count must not exceed the buffer's size: a full buffer gains nothing from FillBuffer, and that
// is reported as the end of the stream.
void TReader::FillAtLeast(size_t Count) {
  while (FBufEnd - FBufPos < Count) {
    const size_t Before = FBufEnd - FBufPos;
    FillBuffer();
    if (FBufEnd - FBufPos == Before) Error(SStreamEnds);
  }
}

// Copies piece by piece between refills, so Count may be larger than the buffer, unlike in
// FillAtLeast.
void TReader::Read(void* Buf, size_t Count) {
  auto* Dest = static_cast<uint8_t*>(Buf);
  while (Count > 0) {
    if (FBufPos == FBufEnd) {
      FillBuffer();
      if (FBufPos == FBufEnd) Error(SStreamEnds);
    }
    size_t N = std::min(Count, FBufEnd - FBufPos);
    std::memcpy(Dest, FBuffer.data() + FBufPos, N);
    FBufPos += N;
    Dest += N;
    Count -= N;
  }
}

void TReader::SkipBytes(int64_t Count) {
  // With FBufStart 1000, FBufPos 156 and FBufEnd 256, skipping 300 uses up the 100 buffered bytes
  // and moves the stream to 1256 + 200 = 1456, the same as 1156 + 300.
  int64_t InBuffer = std::min<int64_t>(Count, int64_t(FBufEnd - FBufPos));
  FBufPos += size_t(InBuffer);
  Count -= InBuffer;
  if (Count == 0) return;
  // Past the buffer: move the stream itself; the length was checked against its size.
  FBufStart += int64_t(FBufEnd) + Count;
  FBufPos = FBufEnd = 0;
  FStream->SetPosition(FBufStart);
}

TValueType TReader::PeekValue() {
  if (FBufPos == FBufEnd) {
    FillBuffer();
    if (FBufPos == FBufEnd) Error(SStreamEnds);
  }
  uint8_t Tag = FBuffer[FBufPos];
  if (Tag > vaQWord) Error(Format(SUnknownValueType, int(Tag)));
  return TValueType(Tag);
}

TValueType TReader::ReadValue() {
  TValueType V = PeekValue();
  ++FBufPos;
  return V;
}

TValueType TReader::NextValue() { return PeekValue(); }

void TReader::CheckValue(TValueType Value) {
  // The tag is tested before it is consumed, so WrongValue can still name it and the reported
  // offset is its own.
  if (NextValue() != Value) WrongValue(ValueTypeName(Value));
  ReadValue();
}

// Refuses a length beyond what is left in the buffer and the stream together, before a caller
// allocates memory for it. With 10 unread bytes buffered and 5 more in the stream, 16 is an error.
uint32_t TReader::ReadLength(const char* What) {
  uint8_t B[4];
  Read(B, 4);
  uint32_t Length = LoadLE<uint32_t>(B);
  int64_t Remaining = int64_t(FBufEnd - FBufPos) + (FStream->Size() - (FBufStart + int64_t(FBufEnd)));
  if (int64_t(Length) > Remaining) Error(Format(SLengthPastEnd, What, int64_t(Length)));
  return Length;
}

void TReader::ReadSignature() {
  char Sig[4];
  Read(Sig, 4);
  if (std::memcmp(Sig, FilerSignature, 4) != 0) Error(SInvalidSignature);
}

// The prefix is optional: a first byte without the full mark stays unread, because it already
// belongs to the class name that follows. At the stream's end the flags come back empty without an
// error.
void TReader::ReadPrefix(TFilerFlags& Flags, int& AChildPos) {
  Flags = TFilerFlags();
  AChildPos = 0;
  if (FBufPos == FBufEnd) FillBuffer();
  if (FBufPos == FBufEnd || (FBuffer[FBufPos] & PrefixMark) != PrefixMark) return;
  uint8_t Prefix = ReadByte();
  Flags = TFilerFlags::FromBits(Prefix & 0x07u);
  if (Flags.Contains(ffChildPos)) {
    TValueType Kind = ReadValue();
    if (Kind != vaInt8 && Kind != vaInt16 && Kind != vaInt32) WrongValue("A child position");
    AChildPos = int(ReadIntegerOfKind(Kind));
  }
}

std::string TReader::ReadStr() { return std::string(ReadStrView()); }

// The view does not own its characters, so use or copy it before reading on; ReadStr makes the
// copy.
std::string_view TReader::ReadStrView() {
  const uint8_t Length = ReadByte();
  return std::string_view(reinterpret_cast<const char*>(Take(Length)), Length);
}

// ---------------------------------------------------------------------------------------------
// Typed values

int64_t TReader::ReadIntegerOfKind(TValueType Kind) {
  switch (Kind) {
    // The signed type extends the sign: the byte 0xFF gives -1, not 255.
    case vaInt8: return int8_t(*Take(1));
    case vaInt16: return LoadLE<int16_t>(Take(2));
    case vaInt32: return LoadLE<int32_t>(Take(4));
    case vaInt64: return LoadLE<int64_t>(Take(8));
    case vaQWord: {
      uint64_t U = LoadLE<uint64_t>(Take(8));
      if (U > uint64_t(INT64_MAX)) Error(Format(SOutOfRange, U, "Int64"));
      return int64_t(U);
    }
    default: WrongValue("An integer");
  }
}

// A QWord beyond Int64 fits only a UInt64, which takes it as its bits; the message of any
// other names the value and the type.
int64_t TReader::ReadIntegerFor(const TTypeInfo* Type) {
  // A QWord cannot go through ReadInt64, which refuses values above INT64_MAX whatever the target
  // type is.
  if (NextValue() != vaQWord) return ReadInt64();
  ReadValue();
  uint8_t B[8];
  Read(B, 8);
  uint64_t U = LoadLE<uint64_t>(B);
  if (U > uint64_t(INT64_MAX) && !IsUInt64Type(Type)) Error(Format(SOutOfRange, U, Type->Name));
  return int64_t(U);
}

// Refuses the 64-bit tags even for small values, so the cast to int32_t cannot lose bits.
int32_t TReader::ReadInteger() {
  TValueType Kind = NextValue();
  if (Kind != vaInt8 && Kind != vaInt16 && Kind != vaInt32) WrongValue("An integer");
  return int32_t(ReadIntegerOfKind(ReadValue()));
}

int64_t TReader::ReadInt64() {
  TValueType Kind = NextValue();
  if (Kind != vaInt8 && Kind != vaInt16 && Kind != vaInt32 && Kind != vaInt64 && Kind != vaQWord)
    WrongValue("An integer");
  return ReadIntegerOfKind(ReadValue());
}

Extended TReader::ReadFloat() {
  switch (NextValue()) {
    case vaExtended: ReadValue(); return BytesToExtended(Take(10));
    case vaSingle: ReadValue(); return Extended(LoadLE<float>(Take(4)));
    case vaDate: ReadValue(); return Extended(LoadLE<double>(Take(8)));
    // Currency is stored as a count of ten-thousandths: 15000 gives 1.5.
    case vaCurrency: ReadValue(); return Extended(LoadLE<int64_t>(Take(8))) / 10000;
    // ReadInt64 consumes the tag itself, so there is no ReadValue here as in the other cases.
    case vaInt8: case vaInt16: case vaInt32: case vaInt64: return Extended(ReadInt64());
    default: WrongValue("A float");
  }
}

std::string TReader::ReadStringOfKind(TValueType Kind) {
  switch (Kind) {
    case vaString: return ReadStr();
    case vaLString: case vaUTF8String: {
      uint32_t Length = ReadLength("A string");
      std::string S(Length, '\0');
      Read(S.data(), Length);
      return S;
    }
    case vaWString: case vaUString: return Utf16ToUtf8(ReadWideOfKind(Kind));
    default: WrongValue("A string");
  }
}

std::u16string TReader::ReadWideOfKind(TValueType Kind) {
  // This and ReadStringOfKind call each other for the kinds the other one decodes. The two sets do
  // not overlap, so the exchange ends after one step.
  if (Kind != vaWString && Kind != vaUString) return Utf8ToUtf16(ReadStringOfKind(Kind));
  uint8_t B[4];
  Read(B, 4);
  uint32_t Count = LoadLE<uint32_t>(B);
  int64_t Remaining = int64_t(FBufEnd - FBufPos) + (FStream->Size() - (FBufStart + int64_t(FBufEnd)));
  // The count is in 16-bit units and is widened before doubling. In 32 bits, 2147483649 * 2 would
  // wrap to 2 and pass the check.
  if (int64_t(Count) * 2 > Remaining) Error(Format(SLengthPastEnd, "A wide string", int64_t(Count) * 2));
  std::u16string S(Count, u'\0');
  std::vector<uint8_t> Bytes(size_t(Count) * 2);
  Read(Bytes.data(), Bytes.size());
  for (size_t I = 0; I < Count; ++I) S[I] = char16_t(Bytes[2 * I] | (Bytes[2 * I + 1] << 8));
  return S;
}

std::string TReader::ReadString() {
  TValueType Kind = NextValue();
  if (!IsStringValue(Kind)) WrongValue("A string");
  return ReadStringOfKind(ReadValue());
}

std::u16string TReader::ReadWideString() {
  TValueType Kind = NextValue();
  if (!IsStringValue(Kind)) WrongValue("A string");
  return ReadWideOfKind(ReadValue());
}

std::string TReader::ReadIdent() { return std::string(ReadIdentView()); }

std::string_view TReader::ReadIdentView() {
  switch (NextValue()) {
    case vaIdent: ReadValue(); return ReadStrView();
    // These tags carry no text, so the identifier they stand for is supplied here.
    case vaFalse: ReadValue(); return "False";
    case vaTrue: ReadValue(); return "True";
    case vaNil: ReadValue(); return "nil";
    case vaNull: ReadValue(); return "Null";
    default: WrongValue("An identifier");
  }
}

bool TReader::ReadBoolean() {
  TValueType Kind = NextValue();
  if (Kind != vaFalse && Kind != vaTrue) WrongValue("A Boolean");
  return ReadValue() == vaTrue;
}

char TReader::ReadChar() {
  std::string S = ReadString();
  if (S.size() != 1) Error(Format(SValueExpected, "A character", Format("a string of %d bytes", int64_t(S.size()))));
  return S[0];
}

char16_t TReader::ReadWideChar() {
  // The size counts UTF-16 units, so a character that needs a surrogate pair is refused.
  std::u16string S = ReadWideString();
  if (S.size() != 1)
    Error(Format(SValueExpected, "A wide character", Format("a string of %d characters", int64_t(S.size()))));
  return S[0];
}

void TReader::ReadListBegin() { CheckValue(vaList); }

void TReader::ReadListEnd() { CheckValue(vaNull); }

// Raw: a component record may start with its flags byte, which is no value tag.
bool TReader::EndOfList() {
  if (FBufPos == FBufEnd) {
    FillBuffer();
    if (FBufPos == FBufEnd) Error(SStreamEnds);
  }
  return FBuffer[FBufPos] == vaNull;
}

// Expects the vaCollection tag to be consumed already. Each item is an optional integer, then a
// list of properties with its own end mark, and a further end mark closes the collection. Items
// may hold collections themselves, so the depth guard bounds the recursion.
void TReader::ReadCollection(TCollection* Collection) {
  TDepthGuard Depth(FDepth, [this] { Error(Format(STooDeep, MaxStreamNesting)); });
  Collection->BeginUpdate();
  try {
    Collection->Clear();
    while (!EndOfList()) {
      TValueType Kind = NextValue();
      if (Kind == vaInt8 || Kind == vaInt16 || Kind == vaInt32) ReadInteger();   // the item's order
      ReadListBegin();
      TPersistent* Item = Collection->Add();
      // FindProperty guesses the next property from the previous one, so each item starts without
      // a predecessor.
      FPrevProp = nullptr;
      while (!EndOfList()) ReadProperty(Item);
      ReadListEnd();
    }
    ReadListEnd();
  } catch (...) {
    // BeginUpdate must be balanced on the error path too, or the collection would stay in its
    // updating state.
    Collection->EndUpdate();
    throw;
  }
  Collection->EndUpdate();
}

// ---------------------------------------------------------------------------------------------
// Skipping

void TReader::SkipValue() {
  TDepthGuard Depth(FDepth, [this] { Error(Format(STooDeep, MaxStreamNesting)); });
  switch (ReadValue()) {
    case vaNull: case vaFalse: case vaTrue: case vaNil: break;
    case vaList:
      while (!EndOfList()) SkipValue();
      ReadListEnd();
      break;
    case vaInt8: SkipBytes(1); break;
    case vaInt16: SkipBytes(2); break;
    case vaInt32: case vaSingle: SkipBytes(4); break;
    case vaInt64: case vaQWord: case vaCurrency: case vaDate: SkipBytes(8); break;
    case vaExtended: SkipBytes(10); break;
    case vaString: case vaIdent: SkipBytes(ReadByte()); break;
    case vaBinary: case vaLString: case vaUTF8String: SkipBytes(ReadLength("A value")); break;
    case vaWString: case vaUString: {
      uint8_t B[4];
      Read(B, 4);
      int64_t Bytes = int64_t(LoadLE<uint32_t>(B)) * 2;
      int64_t Remaining = int64_t(FBufEnd - FBufPos) + (FStream->Size() - (FBufStart + int64_t(FBufEnd)));
      if (Bytes > Remaining) Error(Format(SLengthPastEnd, "A wide string", Bytes));
      SkipBytes(Bytes);
      break;
    }
    case vaSet: SkipSetBody(); break;
    case vaCollection: SkipCollectionBody(); break;
  }
}

// A set is a run of element names as short strings, ended by an empty one, the same layout
// ReadSetValue reads.
void TReader::SkipSetBody() {
  while (!ReadStrView().empty()) {
  }
}

void TReader::SkipCollectionBody() {
  while (!EndOfList()) {
    TValueType Kind = NextValue();
    if (Kind == vaInt8 || Kind == vaInt16 || Kind == vaInt32) ReadInteger();
    ReadListBegin();
    while (!EndOfList()) {
      // Inside an item each property is an untagged name followed by a tagged value, so the name
      // is read separately before SkipValue.
      ReadStrView();
      SkipValue();
    }
    ReadListEnd();
  }
  ReadListEnd();
}

// ---------------------------------------------------------------------------------------------
// Errors

void TReader::Error(const std::string& Message) const {
  std::string Where = FCurrent ? FCurrent->Name() : std::string();
  if (FCurrent && Where.empty()) Where = "a " + FCurrent->ClassName();
  if (!FPropPath.empty())
    throw EReadError(Format(SReadWhere, Message, FPropPath, Where.empty() ? "the root" : Where, Offset()));
  if (!Where.empty()) throw EReadError(Format(SReadWhereComponent, Message, Where, Offset()));
  throw EReadError(Format(SReadWhereOffset, Message, Offset()));
}

bool TReader::ErrorHandled(const std::string& Message) {
  bool Handled = false;
  if (OnError.Assigned()) OnError(this, Message, Handled);
  // Remembers a refusal, so that the enclosing ReadProperty calls pass the exception on instead of
  // asking OnError again at each level.
  FErrorRefused = !Handled;
  return Handled;
}

void TReader::SeekTo(int64_t Position) {
  // Bytes already read stay in the buffer until the next refill, so a short step back needs no
  // stream access. With FBufStart 1000 and FBufEnd 256, positions 1000 to 1256 only move FBufPos,
  // while 900 drops the buffer and seeks.
  if (Position >= FBufStart && Position <= FBufStart + int64_t(FBufEnd)) {
    FBufPos = size_t(Position - FBufStart);
    return;
  }
  FStream->SetPosition(Position);
  FBufStart = Position;
  FBufPos = FBufEnd = 0;
}

void TReader::WrongValue(const char* Expected) {
  // Looks at the unread byte without consuming it. A byte above the last tag is capped at vaQWord,
  // and an empty buffer counts as vaNull, so ValueTypeName gets a value within the range of tags.
  TValueType Found = FBufPos < FBufEnd ? TValueType(std::min<uint8_t>(FBuffer[FBufPos], vaQWord)) : vaNull;
  Error(Format(SValueExpected, Expected, ValueTypeName(Found)));
}

}  // namespace fw
