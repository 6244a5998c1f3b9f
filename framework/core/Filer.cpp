// Component streams: what readers and writers share, the stream and resource-file functions,
// registered layouts and the 80-bit float conversion. Reader*.cpp and Writer.cpp hold the
// filer classes themselves.
#include "framework/core/Filer.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <unordered_map>

#include "framework/core/FilerConsts.h"
#include "framework/core/FilerDetail.h"
#include "framework/core/Streams.h"
#include "framework/core/TextForm.h"

namespace fw {

using namespace filer_detail;

FW_PUBLISHED(TFiler) {}

// A BufSize below 64, zero and negatives included, becomes 64 before the conversion to size_t, so
// a negative size cannot turn into a huge allocation.
TFiler::TFiler(TStream* Stream, int BufSize) : FStream(Stream), FBuffer(size_t(std::max(BufSize, 64))) {}

TFiler::~TFiler() = default;

void TComponent::ReadState(TReader* Reader) { Reader->ReadData(this); }

void TComponent::WriteState(TWriter* Writer) { Writer->WriteData(this); }

// ---------------------------------------------------------------------------------------------
// Shared internals

const char* filer_detail::ValueTypeName(TValueType Value) {
  // Indexed by the enumerator's value, so the order here must follow TValueType, and vaQWord has
  // to stay the last entry for the bound check below to hold.
  static const char* const Names[] = {
      "the end of a list", "a list", "an Int8", "an Int16", "an Int32", "an Extended",
      "a String", "an identifier", "False", "True", "binary data", "a set", "an LString", "nil",
      "a collection", "a Single", "a Currency", "a Date", "a WString", "an Int64",
      "a UTF8String", "a UnicodeString", "a QWord"};
  return Value <= vaQWord ? Names[Value] : "an unknown value";
}

namespace {
// The component whose AfterConstruction must not read its class's layout.
thread_local TComponent* SkipLayoutOf = nullptr;
}  // namespace

// Construct makes the object without running AfterConstruction, which leaves room to set
// SkipLayoutOf first. With ReadLayouts false, ReadRegisteredLayouts finds the new instance there
// and returns without applying its class's layout.
TComponent* filer_detail::ConstructForReader(TClass AClass, TComponent* AOwner, bool ReadLayouts) {
  TComponent* Instance = AClass->Construct(AOwner);
  TComponent* Outer = SkipLayoutOf;
  SkipLayoutOf = ReadLayouts ? nullptr : Instance;
  try {
    Instance->AfterConstruction();
  } catch (...) {
    SkipLayoutOf = Outer;
    // The caller has not received the pointer yet, so a failed instance has to be deleted here.
    delete Instance;
    throw;
  }
  // Calls can nest: a component may be made while another's AfterConstruction is still running.
  // Putting the outer value back keeps the outer instance's skip in force.
  SkipLayoutOf = Outer;
  return Instance;
}

// ---------------------------------------------------------------------------------------------
// Global lookup of roots

namespace {
// A function-local static is built on first use, so the hook can be set or queried during static
// initialisation of other source files.
TFindGlobalComponent& GlobalHook() {
  static TFindGlobalComponent Hook;
  return Hook;
}
}  // namespace

void SetFindGlobalComponent(TFindGlobalComponent Hook) { GlobalHook() = std::move(Hook); }

TComponent* FindGlobalComponent(std::string_view Name) {
  const TFindGlobalComponent& Hook = GlobalHook();
  return Hook ? Hook(Name) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Streams

void WriteComponentToStream(TStream* Stream, TComponent* Instance) {
  TWriter Writer(Stream);
  Writer.WriteRootComponent(Instance);
  // Bytes still in the writer's buffer must reach Stream before returning, because
  // ComponentToBinary and WriteComponentRes use its contents or size at once.
  Writer.FlushBuffer();
}

// Setup runs before the root is read, so whatever it sets on the reader applies to the whole read.
// With a null Instance the reader makes the root, and the caller then owns the result.
TComponent* ReadComponentFromStream(TStream* Stream, TComponent* Instance, const TReaderSetup& Setup) {
  TReader Reader(Stream);
  if (Setup) Setup(Reader);
  return Reader.ReadRootComponent(Instance);
}

std::string ComponentToBinary(TComponent* Instance) {
  TStringStream Stream;
  WriteComponentToStream(&Stream, Instance);
  return Stream.DataString();
}

TComponent* BinaryToComponent(const std::string& Bytes, TComponent* Instance, const TReaderSetup& Setup) {
  TReadOnlyMemoryStream Stream(Bytes);
  return ReadComponentFromStream(&Stream, Instance, Setup);
}

// ---------------------------------------------------------------------------------------------
// Resource files

namespace {
[[noreturn]] void ResourceError(const std::string& What) { throw EReadError(Format(SInvalidResource, What)); }

uint8_t ReadResourceByte(TStream* Stream) {
  uint8_t B;
  if (Stream->Read(&B, 1) != 1) ResourceError("the header ends too soon");
  return B;
}
}  // namespace

// Name "TForm1" and size 300 give FF 0A 00, "TFORM1" 00, 30 10, 2C 01 00 00: 16 bytes in all, with
// the size little-endian at the end.
void WriteResourceHeader(TStream* Stream, const std::string& ResName, uint32_t StreamSize) {
  // The explicit length keeps the trailing zero byte, at which construction from a plain C string
  // would stop.
  std::string Header("\xFF\x0A\x00", 3);
  Header += UpperCase(ResName);
  Header.push_back('\0');
  Header += std::string("\x30\x10", 2);
  uint8_t Size[4];
  StoreLE(StreamSize, Size);
  Header.append(reinterpret_cast<const char*>(Size), 4);
  Stream->WriteBuffer(Header.data(), int64_t(Header.size()));
}

uint32_t ReadResourceHeader(TStream* Stream) {
  if (ReadResourceByte(Stream) != 0xFF || ReadResourceByte(Stream) != 0x0A || ReadResourceByte(Stream) != 0)
    ResourceError("no resource header (FF 0A 00)");
  // The name: a zero-terminated string, or FF and a 16-bit number.
  if (uint8_t First = ReadResourceByte(Stream); First == 0xFF) {
    ReadResourceByte(Stream);
    ReadResourceByte(Stream);
  } else {
    // An empty name has First equal to 0 and skips the loop. A name without its terminator ends in
    // EReadError from ReadResourceByte when the stream runs out.
    for (uint8_t B = First; B != 0; B = ReadResourceByte(Stream)) {
    }
  }
  // Two bytes that are read but not checked, then the 32-bit size.
  uint8_t Rest[6];
  for (uint8_t& B : Rest) B = ReadResourceByte(Stream);
  return LoadLE<uint32_t>(Rest + 2);
}

// The header holds the body's size, so the body is written to memory first. One too large for 32
// bits raises EWriteError before anything reaches Stream.
void WriteComponentRes(TStream* Stream, const std::string& ResName, TComponent* Instance) {
  TMemoryStream Body;
  WriteComponentToStream(&Body, Instance);
  if (Body.Size() > int64_t(UINT32_MAX)) throw EWriteError(Format(SStreamTooLarge, Body.Size()));
  WriteResourceHeader(Stream, ResName, uint32_t(Body.Size()));
  Stream->WriteBuffer(Body.Memory(), Body.Size());
}

// The sizes are checked before anything is made: a damaged file makes no components.
void filer_detail::LoadResourceBody(TStream* Input, TMemoryStream& Body) {
  int64_t Size = ReadResourceHeader(Input);
  // Measured after the header has been read, so it counts body bytes alone. The resource must run
  // exactly to the end of Input: for Size 300, 290 bytes left is too short and 310 is rejected for
  // 10 trailing bytes.
  int64_t Left = Input->Size() - Input->Position();
  if (Left < Size) ResourceError(Format(SResourceShort, Size));
  if (Left > Size) ResourceError(Format(SResourceTrailing, Left - Size));
  Body.SetSize(Size);
  Input->ReadBuffer(Body.Memory(), Size);
  Body.SetPosition(0);
}

void filer_detail::CheckResourceConsumed(TMemoryStream& Body) {
  if (Body.Position() != Body.Size()) ResourceError(Format(SResourceTrailing, Body.Size() - Body.Position()));
}

TComponent* ReadComponentRes(TStream* Stream, TComponent* Instance, const TReaderSetup& Setup) {
  TMemoryStream Body;
  LoadResourceBody(Stream, Body);
  TComponent* Root = ReadComponentFromStream(&Body, Instance, Setup);
  try {
    CheckResourceConsumed(Body);
  } catch (...) {
    // A root made by the read is deleted, while an Instance passed in still belongs to the caller
    // and keeps what was read into it.
    if (!Instance) delete Root;
    throw;
  }
  return Root;
}

void WriteComponentResFile(const std::string& FileName, TComponent* Instance) {
  TMemoryStream Stream;
  WriteComponentRes(&Stream, Instance->ClassName(), Instance);
  Stream.SaveToFile(FileName);
}

TComponent* ReadComponentResFile(const std::string& FileName, TComponent* Instance,
                                 const TReaderSetup& Setup) {
  TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
  return ReadComponentRes(&Stream, Instance, Setup);
}

// ---------------------------------------------------------------------------------------------
// Layouts

namespace {
// The binary form of each registered layout, converted once.
const std::string& LayoutBinary(TClass AClass) {
  // Guard covers lookup and conversion, so threads asking for the same layout convert it once. The
  // returned reference outlives the lock because entries are not erased and unordered_map keeps
  // references valid when it grows.
  static std::mutex Lock;
  static std::unordered_map<TClass, std::string> Cache;
  std::lock_guard<std::mutex> Guard(Lock);
  auto Found = Cache.find(AClass);
  if (Found != Cache.end()) return Found->second;
  std::string Binary;
  try {
    // FindLayout must not return nullptr here; ReadRegisteredLayouts passes just the classes for
    // which it found a layout. A parse error leaves nothing in the cache.
    Binary = TextToBinary(FindLayout(AClass));
  } catch (const EParserError& E) {
    throw EParserError(std::string("The layout of ") + AClass->Name + ": " + E.Message());
  }
  return Cache.emplace(AClass, std::move(Binary)).first->second;
}
}  // namespace

void ReadRegisteredLayouts(TComponent* Instance) {
  if (Instance == SkipLayoutOf) {
    // Cleared on use, so components made later in the same AfterConstruction still read their own
    // layouts.
    SkipLayoutOf = nullptr;
    return;
  }
  if (!HasLayout(Instance->ClassType())) return;
  std::vector<TClass> Chain;
  for (TClass C = Instance->ClassType(); C; C = C->Parent)
    if (FindLayout(C)) Chain.push_back(C);
  // Chain runs from the class up to its ancestors and is read backwards. If TForm2 derives from
  // TForm1 and both have layouts, TForm1's is read first and TForm2's then adds to it or overrides
  // its values.
  for (auto It = Chain.rbegin(); It != Chain.rend(); ++It) {
    TReadOnlyMemoryStream Stream(LayoutBinary(*It));
    TReader Reader(&Stream);
    Reader.ReadRootComponent(Instance);
  }
}

// ---------------------------------------------------------------------------------------------
// The 80-bit float: a 64-bit mantissa with an explicit integer bit, a 15-bit exponent biased
// by 16383 and the sign, little-endian. Built with frexp and ldexp so that it holds on
// machines whose long double is another format.

namespace {
// On x86 the long double is the 80-bit format itself, little-endian.
constexpr bool MachineExtendedIsTheFormat = std::numeric_limits<Extended>::digits == 64 &&
                                            std::numeric_limits<Extended>::max_exponent == 16384 &&
                                            std::endian::native == std::endian::little;
}  // namespace

// For 1.0, frexp gives 0.5 and E = 1, so Biased is 16383 (3FFF) and the mantissa 0.5 * 2^64 =
// 8000000000000000 hex. The bytes are seven 00, then 80 FF 3F.
void ExtendedToBytes(Extended Value, uint8_t Bytes[10]) {
  uint64_t Mantissa = 0;
  unsigned Exponent = 0;
  // signbit also sees the sign of negative zero, which a comparison with 0 would lose.
  bool Negative = std::signbit(Value);
  Extended Magnitude = std::fabs(Value);
  if (std::isnan(Value)) {
    Exponent = 0x7FFF;
    Mantissa = 0xC000000000000000u;
  } else if (std::isinf(Value)) {
    Exponent = 0x7FFF;
    Mantissa = 0x8000000000000000u;
  } else if (Magnitude != 0) {
    int E;
    Extended Fraction = std::frexp(Magnitude, &E);   // [0.5, 1)
    // frexp's fraction lies in [0.5, 1) but the format's mantissa in [1, 2), hence the exponent
    // one lower.
    int Biased = E - 1 + 16383;
    if (Biased >= 0x7FFF) {
      Exponent = 0x7FFF;
      Mantissa = 0x8000000000000000u;
    } else if (Biased <= 0) {
      // Denormal: no integer bit, the exponent field 0 stands for 2^-16382.
      Mantissa = uint64_t(std::ldexp(Magnitude, 16382 + 63));
    } else {
      Exponent = unsigned(Biased);
      // With a wider long double the scaled fraction can round up to 2^64.
      Extended Scaled = std::ldexp(Fraction, 64);
      // Converting 2^64 to uint64_t is undefined, so that case is clamped to the largest mantissa.
      Mantissa = Scaled >= std::ldexp(Extended(1), 64) ? UINT64_MAX : uint64_t(Scaled);
    }
  }
  StoreLE(Mantissa, Bytes);
  uint16_t SignExp = uint16_t(Exponent | (Negative ? 0x8000u : 0u));
  StoreLE(SignExp, Bytes + 8);
}

Extended BytesToExtended(const uint8_t Bytes[10]) {
  uint64_t Mantissa = LoadLE<uint64_t>(Bytes);
  uint16_t SignExp = LoadLE<uint16_t>(Bytes + 8);
  bool Negative = (SignExp & 0x8000u) != 0;
  int Exponent = SignExp & 0x7FFF;
  if constexpr (MachineExtendedIsTheFormat) {
    // A canonical value (the integer bit set exactly when the exponent is not 0) is the
    // machine's own bytes; the others are normalised below.
    if ((Mantissa >> 63) == uint64_t(Exponent != 0)) {
      Extended Value;
      std::memcpy(&Value, Bytes, 10);
      return Value;
    }
  }
  Extended Value;
  if (Exponent == 0x7FFF) {
    // The shift drops the integer bit, so infinity is recognised with or without it; any other
    // mantissa bit set means NaN.
    Value = (Mantissa << 1) == 0 ? HUGE_VALL : std::numeric_limits<Extended>::quiet_NaN();
  } else {
    // Exponent field 0 uses the same scale as field 1, matching the denormal case in
    // ExtendedToBytes. The further 63 treats the mantissa as a whole number: for 1.0, Scale is -63
    // and 2^63 * 2^-63 = 1.
    int Scale = (Exponent == 0 ? 1 : Exponent) - 16383 - 63;
    Value = std::ldexp(Extended(Mantissa), Scale);
  }
  return Negative ? -Value : Value;
}

}  // namespace fw
