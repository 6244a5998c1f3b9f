// The text form, binary to text: prints a component stream as nested object blocks, so that
// converting the text back gives the same bytes. The parser and text to binary are in
// TextFormParser.cpp.
//
// Sections: spelling strings · the stream in memory · the printer · conversions.
#include "framework/core/TextForm.h"

#include <charconv>
#include <cmath>

#include "framework/core/FilerConsts.h"
#include "framework/core/FilerDetail.h"
#include "framework/core/Streams.h"
#include "framework/core/Utf8.h"

namespace fw {

using namespace filer_detail;

namespace {

// Long strings are split into pieces of this many characters joined with '+'.
constexpr size_t StringPieceLength = 64;
constexpr size_t BinaryBytesPerLine = 32;
// The text goes to the output stream in pieces of about this size.
constexpr size_t FlushSize = 1 << 16;

// U+0080 to U+009F: valid UTF-8, but nothing to read.
bool IsC1Control(std::string_view S) { return S.size() >= 2 && uint8_t(S[0]) == 0xC2 && uint8_t(S[1]) < 0xA0; }

enum class TMark { No, Yes };

// Spells one string: runs of characters inside quotes, codes between them, and pieces of
// StringPieceLength characters joined with '+' on lines of their own.
class TStringPrinter {
public:
  TStringPrinter(std::string& Out, int Level) : FOut(Out), FLevel(Level) {}

  // Takes printable ASCII from the start of S up to the end of the piece; returns how many bytes.
  size_t Printable(std::string_view S) {
    StartCharacter();
    size_t N = 1, Room = StringPieceLength - FCount + 1;
    while (N < S.size() && N < Room && uint8_t(S[N]) >= 32 && uint8_t(S[N]) < 127) ++N;
    Open();
    std::string_view Run = S.substr(0, N);
    if (Run.find('\'') == std::string_view::npos) {
      FOut += Run;
    } else {
      for (char C : Run) {
        FOut += C;
        if (C == '\'') FOut += C;
      }
    }
    FCount += N - 1;
    return N;
  }
  // One character, raw inside quotes.
  void Character(std::string_view Bytes) {
    StartCharacter();
    Open();
    FOut += Bytes;
    if (Bytes == "'") FOut += '\'';
  }
  void Code(uint32_t Code, TMark LeadingZero) {
    StartCharacter();
    Close();
    FOut += LeadingZero == TMark::Yes ? "#0" : "#";
    char Digits[16];
    FOut.append(Digits, std::to_chars(Digits, Digits + sizeof(Digits), Code).ptr);
  }
  void Byte(uint8_t B) {
    static const char Hex[] = "0123456789ABCDEF";
    StartCharacter();
    Close();
    FOut += "#%";
    FOut += Hex[B >> 4];
    FOut += Hex[B & 15];
  }
  void Finish() { Close(); }

private:
  void StartCharacter() {
    if (FCount == StringPieceLength) {
      Close();
      FOut += " +\n";
      FOut.append(size_t(FLevel) * 2, ' ');
      FCount = 0;
    }
    ++FCount;
  }
  void Open() {
    if (!FQuoted) FOut += '\'';
    FQuoted = true;
  }
  void Close() {
    if (FQuoted) FOut += '\'';
    FQuoted = false;
  }

  std::string& FOut;
  int FLevel;
  size_t FCount = 0;   // characters in the current piece
  bool FQuoted = false;
};

// A binary stream in memory, read in place: bounds-checked reads that raise EReadError with
// the offset, as TReader's do, without a buffer or a string per name.
class TStreamBytes {
public:
  TStreamBytes(std::string_view Data, int64_t Base) : FData(Data), FBase(Base) {}

  size_t Consumed() const { return FPos; }
  uint8_t PeekByte() {
    Need(1);
    return uint8_t(FData[FPos]);
  }
  uint8_t Byte() {
    Need(1);
    return uint8_t(FData[FPos++]);
  }
  std::string_view Bytes(size_t Count) {
    Need(Count);
    std::string_view S = FData.substr(FPos, Count);
    FPos += Count;
    return S;
  }
  template <class T> T Load() { return LoadLE<T>(reinterpret_cast<const uint8_t*>(Bytes(sizeof(T)).data())); }
  std::string_view ShortString() { return Bytes(Byte()); }
  // A 4-byte count of units of UnitSize bytes, checked against what is left.
  uint32_t Count(const char* What, size_t UnitSize) {
    uint32_t N = Load<uint32_t>();
    if (uint64_t(N) * UnitSize > FData.size() - FPos) Error(Format(SLengthPastEnd, What, int64_t(N) * int64_t(UnitSize)));
    return N;
  }

  TValueType PeekValue() {
    uint8_t Tag = PeekByte();
    if (Tag > vaQWord) Error(Format(SUnknownValueType, int(Tag)));
    return TValueType(Tag);
  }
  TValueType ReadValue() {
    TValueType V = PeekValue();
    ++FPos;
    return V;
  }
  bool EndOfList() { return PeekByte() == vaNull; }
  void CheckValue(TValueType Value) {
    if (PeekValue() != Value) WrongValue(ValueTypeName(Value));
    ++FPos;
  }
  int64_t Integer(TValueType Kind) {
    switch (Kind) {
      case vaInt8: return int8_t(Byte());
      case vaInt16: return Load<int16_t>();
      case vaInt32: return Load<int32_t>();
      case vaInt64: return Load<int64_t>();
      default: WrongValue("An integer");
    }
  }

  [[noreturn]] void WrongValue(const char* Expected) {
    TValueType Found = FPos < FData.size() ? TValueType(std::min<uint8_t>(uint8_t(FData[FPos]), vaQWord)) : vaNull;
    Error(Format(SValueExpected, Expected, ValueTypeName(Found)));
  }
  [[noreturn]] void Error(const std::string& Message) const {
    throw EReadError(Format(SReadWhereOffset, Message, FBase + int64_t(FPos)));
  }

private:
  void Need(size_t Count) {
    if (Count > FData.size() - FPos) Error(SStreamEnds);
  }

  std::string_view FData;
  int64_t FBase;
  size_t FPos = 0;
};

class TBinaryToText {
public:
  TBinaryToText(std::string_view Input, int64_t Base, TStream* Output) : FIn(Input, Base), FOutput(Output) {}

  // Returns how many bytes of the input the root's record took.
  size_t Convert() {
    if (FIn.Bytes(4) != std::string_view(FilerSignature, 4)) FIn.Error(SInvalidSignature);
    ConvertObject(0);
    Flush();
    return FIn.Consumed();
  }

private:
  void ConvertObject(int Level) {
    TDepthGuard Depth(FDepth, [this] { FIn.Error(Format(STooDeep, MaxStreamNesting)); });
    TFilerFlags Flags;
    int64_t ChildPos = 0;
    if ((FIn.PeekByte() & PrefixMark) == PrefixMark) {
      Flags = TFilerFlags::FromBits(FIn.Byte() & 0x07u);
      if (Flags.Contains(ffChildPos)) ChildPos = ChildPosition();
    }
    std::string_view ClassName = CheckedIdent(FIn.ShortString(), TEmpty::Refused);
    std::string_view Name = CheckedIdent(FIn.ShortString(), TEmpty::Allowed);
    Indent(Level);
    Put(Flags.Contains(ffInherited) ? "inherited " : Flags.Contains(ffInline) ? "inline " : "object ");
    if (!Name.empty()) {
      Put(Name);
      Put(": ");
    }
    Put(ClassName);
    if (Flags.Contains(ffChildPos)) {
      Put(" [");
      PutInteger(ChildPos);
      Put("]");
    }
    Put("\n");
    while (!FIn.EndOfList()) ConvertProperty(Level + 1);
    FIn.CheckValue(vaNull);
    while (!FIn.EndOfList()) ConvertObject(Level + 1);
    FIn.CheckValue(vaNull);
    Indent(Level);
    Put("end\n");
  }

  int64_t ChildPosition() {
    TValueType Kind = FIn.ReadValue();
    if (Kind != vaInt8 && Kind != vaInt16 && Kind != vaInt32) FIn.WrongValue("A child position");
    return FIn.Integer(Kind);
  }

  void ConvertProperty(int Level) {
    std::string_view Name = FIn.ShortString();
    if (!IsDottedName(Name)) FIn.Error("'" + std::string(Name) + "' is not a property name");
    Indent(Level);
    Put(Name);
    Put(" = ");
    ConvertValue(Level + 1);
    Put("\n");
    if (FText.size() >= FlushSize) Flush();
  }

  void ConvertValue(int Level) {
    TDepthGuard Depth(FDepth, [this] { FIn.Error(Format(STooDeep, MaxStreamNesting)); });
    switch (TValueType Kind = FIn.ReadValue()) {
      case vaList: ConvertList(Level); break;
      case vaInt8: case vaInt16: case vaInt32: case vaInt64: PutInteger(FIn.Integer(Kind)); break;
      case vaQWord: PutInteger(FIn.Load<uint64_t>()); break;
      case vaExtended: PutFloat(BytesToExtended(reinterpret_cast<const uint8_t*>(FIn.Bytes(10).data())), ""); break;
      case vaSingle: PutFloat(FIn.Load<float>(), "s"); break;
      case vaDate: PutFloat(FIn.Load<double>(), "d"); break;
      case vaCurrency: PutCurrency(FIn.Load<int64_t>()); break;
      case vaString: PutString(FIn.ShortString(), Level); break;
      case vaLString: case vaUTF8String: PutString(FIn.Bytes(FIn.Count("A string", 1)), Level); break;
      case vaWString: case vaUString: PutWideString(FIn.Bytes(size_t(FIn.Count("A wide string", 2)) * 2), Level); break;
      case vaIdent: Put(CheckedIdent(FIn.ShortString(), TEmpty::Refused)); break;
      case vaFalse: Put("False"); break;
      case vaTrue: Put("True"); break;
      case vaNil: Put("nil"); break;
      case vaNull: Put("Null"); break;
      case vaBinary: ConvertBinary(Level); break;
      case vaSet: ConvertSet(); break;
      case vaCollection: ConvertCollection(Level); break;
    }
  }

  void ConvertList(int Level) {
    Put("(");
    while (!FIn.EndOfList()) {
      Put("\n");
      Indent(Level);
      ConvertValue(Level + 1);
    }
    FIn.CheckValue(vaNull);
    Put(")");
  }

  void ConvertSet() {
    Put("[");
    for (std::string_view Name = FIn.ShortString(), Separator; !Name.empty(); Name = FIn.ShortString()) {
      Put(Separator);
      Put(CheckedIdent(Name, TEmpty::Refused));
      Separator = ", ";
    }
    Put("]");
  }

  void ConvertBinary(int Level) {
    static const char Hex[] = "0123456789ABCDEF";
    std::string_view Data = FIn.Bytes(FIn.Count("Binary data", 1));
    Put("{");
    for (size_t Done = 0; Done < Data.size(); Done += BinaryBytesPerLine) {
      Put("\n");
      Indent(Level);
      for (char C : Data.substr(Done, BinaryBytesPerLine)) {
        FText += Hex[uint8_t(C) >> 4];
        FText += Hex[uint8_t(C) & 15];
      }
    }
    Put("}");
  }

  void ConvertCollection(int Level) {
    Put("<");
    while (!FIn.EndOfList()) {
      Put("\n");
      Indent(Level);
      Put("item");
      TValueType Kind = FIn.PeekValue();
      if (Kind == vaInt8 || Kind == vaInt16 || Kind == vaInt32) {
        Put(" [");
        PutInteger(FIn.Integer(FIn.ReadValue()));
        Put("]");
      }
      FIn.CheckValue(vaList);
      Put("\n");
      while (!FIn.EndOfList()) ConvertProperty(Level + 1);
      FIn.CheckValue(vaNull);
      Indent(Level);
      Put("end");
    }
    FIn.CheckValue(vaNull);
    Put(">");
  }

  // Names must read back as names: a damaged stream with other bytes in them is refused.
  enum class TEmpty { Refused, Allowed };
  std::string_view CheckedIdent(std::string_view S, TEmpty Empty) {
    if ((S.empty() && Empty == TEmpty::Allowed) || IsDottedName(S)) return S;
    FIn.Error("'" + std::string(S) + "' is not an identifier");
  }

  template <class T> void PutInteger(T Value) {
    char Digits[24];
    Put(std::string_view(Digits, size_t(std::to_chars(Digits, Digits + sizeof(Digits), Value).ptr - Digits)));
  }

  // The shortest text that reads back as the same value, always with a point or an exponent
  // so that it stays a float; the suffix keeps the tag of a Single or a Date.
  template <class T> void PutFloat(T Value, std::string_view Suffix) {
    if (!std::isfinite(Value)) FIn.Error(Format(STextNoFloat, FloatToStr(Extended(Value))));
    char Buf[64];
    std::string_view Text(Buf, size_t(std::to_chars(Buf, Buf + sizeof(Buf), Value).ptr - Buf));
    Put(Text);
    if (Text.find_first_of(".eE") == std::string_view::npos) Put(".0");
    Put(Suffix);
  }

  // Exactly, from the units: 123456 is 12.3456.
  void PutCurrency(int64_t Value) {
    uint64_t Magnitude = Value < 0 ? uint64_t(0) - uint64_t(Value) : uint64_t(Value);
    if (Value < 0) Put("-");
    PutInteger(Magnitude / 10000);
    char Fraction[6] = {'.', '0', '0', '0', '0', 'c'};
    for (int I = 4, F = int(Magnitude % 10000); I >= 1; --I, F /= 10) Fraction[I] = char('0' + F % 10);
    Put(std::string_view(Fraction, 6));
  }

  // Byte strings: printable ASCII and valid UTF-8 raw inside quotes, control characters as
  // #n; the C1 controls and bytes that are no part of valid UTF-8 as byte codes #%HH, which
  // read back as those bytes (a code #n of 128 or more would name a character instead).
  void PutString(std::string_view S, int Level) {
    if (S.empty()) return Put("''");
    TStringPrinter Out(FText, Level);
    for (size_t I = 0; I < S.size();) {
      uint8_t C = uint8_t(S[I]);
      if (C >= 32 && C < 127) {
        I += Out.Printable(S.substr(I));
      } else if (C < 128) {
        Out.Code(C, TMark::No);
        ++I;
      } else if (size_t N = Utf8CharLength(S, I); N > 0 && !IsC1Control(S.substr(I))) {
        Out.Character(S.substr(I, N));
        I += N;
      } else {
        Out.Byte(C);
        ++I;
      }
    }
    Out.Finish();
  }

  // Wide strings print their UTF-16 code units, every one outside printable ASCII as a code,
  // which is how other readers of the text form take them too. A code of 128 or more makes
  // the literal wide; without one the first character is a code with a leading zero (#065).
  void PutWideString(std::string_view Bytes, int Level) {
    if (Bytes.empty()) return Put("''");
    auto Unit = [&](size_t I) { return uint32_t(uint8_t(Bytes[2 * I])) | uint32_t(uint8_t(Bytes[2 * I + 1])) << 8; };
    const size_t Count = Bytes.size() / 2;
    bool Marked = false;
    for (size_t I = 0; I < Count && !Marked; ++I) Marked = Unit(I) >= 128;
    TStringPrinter Out(FText, Level);
    for (size_t I = 0; I < Count; ++I) {
      uint32_t U = Unit(I);
      char Ascii = char(U);
      if (I == 0 && !Marked) Out.Code(U, TMark::Yes);
      else if (U >= 32 && U < 127) Out.Character(std::string_view(&Ascii, 1));
      else Out.Code(U, TMark::No);
    }
    Out.Finish();
  }

  void Indent(int Level) { FText.append(size_t(Level) * 2, ' '); }
  void Put(std::string_view S) { FText += S; }
  void Flush() {
    FOutput->WriteBuffer(FText.data(), int64_t(FText.size()));
    FText.clear();
  }

  TStreamBytes FIn;
  TStream* FOutput;
  std::string FText;
  int FDepth = 0;
};

}  // namespace

void ObjectBinaryToText(TStream* Input, TStream* Output) {
  int64_t Start = Input->Position();
  std::string Buffer;
  std::string_view Bytes = StreamRest(Input, Buffer);
  // Like TReader, leaves the input just after the root's record.
  Input->SetPosition(Start + int64_t(TBinaryToText(Bytes, Start, Output).Convert()));
}

std::string_view filer_detail::StreamRest(TStream* Stream, std::string& Buffer) {
  int64_t Count = std::max<int64_t>(Stream->Size() - Stream->Position(), 0);
  if (auto* Memory = dyn_cast<TCustomMemoryStream>(Stream)) {
    std::string_view Rest(static_cast<const char*>(Memory->Memory()) + Memory->Position(), size_t(Count));
    Stream->Seek(Count, soFromCurrent);
    return Rest;
  }
  Buffer.resize(size_t(Count));
  Stream->ReadBuffer(Buffer.data(), Count);
  return Buffer;
}

void ObjectResourceToText(TStream* Input, TStream* Output) {
  // The body is first loaded into memory without its wrapper, so the plain converter can read it.
  // The final check comes after the conversion, when the text has already been written.
  TMemoryStream Body;
  LoadResourceBody(Input, Body);
  ObjectBinaryToText(&Body, Output);
  CheckResourceConsumed(Body);
}

std::string BinaryToText(std::string_view Binary) {
  TReadOnlyMemoryStream Input(Binary);
  TStringStream Output;
  ObjectBinaryToText(&Input, &Output);
  return Output.DataString();
}

std::string ComponentToText(TComponent* Instance) { return BinaryToText(ComponentToBinary(Instance)); }

// Text always goes through the binary form, so the component reader is the only code that sets
// properties.
TComponent* TextToComponent(std::string_view Text, TComponent* Instance) {
  return BinaryToComponent(TextToBinary(Text), Instance);
}

}  // namespace fw
