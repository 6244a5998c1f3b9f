// The text form, binary to text: prints a component stream as nested object blocks, so that
// converting the text back gives the same bytes. The parser and text to binary are in
// TextFormParser.cpp.
#include "framework/core/TextForm.h"

#include <charconv>
#include <cmath>

#include "framework/core/FilerConsts.h"
#include "framework/core/FilerDetail.h"
#include "framework/core/Streams.h"

namespace fw {

using namespace filer_detail;

namespace {

// Long strings are split into pieces of this many characters joined with '+'.
constexpr size_t StringPieceLength = 64;
constexpr size_t BinaryBytesPerLine = 32;

bool IsDottedIdent(std::string_view S) { return IsValidIdent(S, TAllowDots::Yes); }

// The length of the valid UTF-8 sequence S starts with (shortest form, no surrogate, at most
// U+10FFFF), or 0.
size_t Utf8SequenceLength(std::string_view S) {
  auto At = [&](size_t I) { return I < S.size() ? uint8_t(S[I]) : 0; };
  auto Cont = [&](size_t I, uint8_t Low = 0x80, uint8_t High = 0xBF) { return At(I) >= Low && At(I) <= High; };
  uint8_t C = At(0);
  if (C >= 0xC2 && C <= 0xDF) return Cont(1) ? 2 : 0;
  if (C >= 0xE0 && C <= 0xEF) {
    bool Second = C == 0xE0 ? Cont(1, 0xA0) : C == 0xED ? Cont(1, 0x80, 0x9F) : Cont(1);
    return Second && Cont(2) ? 3 : 0;
  }
  if (C >= 0xF0 && C <= 0xF4) {
    bool Second = C == 0xF0 ? Cont(1, 0x90) : C == 0xF4 ? Cont(1, 0x80, 0x8F) : Cont(1);
    return Second && Cont(2) && Cont(3) ? 4 : 0;
  }
  return 0;
}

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

class TBinaryToText {
public:
  TBinaryToText(TStream* Input, TStream* Output) : FReader(Input), FOutput(Output) {}

  void Convert() {
    FReader.ReadSignature();
    ConvertObject(0);
    Flush();
  }

private:
  void ConvertObject(int Level) {
    TDepthGuard Depth(FDepth, [this] { FReader.Error(Format(STooDeep, MaxStreamNesting)); });
    TFilerFlags Flags;
    int ChildPos;
    FReader.ReadPrefix(Flags, ChildPos);
    std::string ClassName = CheckedIdent(FReader.ReadStr(), false);
    std::string Name = CheckedIdent(FReader.ReadStr(), true);
    Indent(Level);
    Put(Flags.Contains(ffInherited) ? "inherited " : Flags.Contains(ffInline) ? "inline " : "object ");
    if (!Name.empty()) Put(Name + ": ");
    Put(ClassName);
    if (Flags.Contains(ffChildPos)) Put(" [" + std::to_string(ChildPos) + "]");
    Put("\n");
    while (!FReader.EndOfList()) ConvertProperty(Level + 1);
    FReader.ReadListEnd();
    while (!FReader.EndOfList()) ConvertObject(Level + 1);
    FReader.ReadListEnd();
    Indent(Level);
    Put("end\n");
  }

  void ConvertProperty(int Level) {
    std::string Name = FReader.ReadStr();
    if (!IsDottedIdent(Name)) FReader.Error("'" + Name + "' is not a property name");
    Indent(Level);
    Put(Name + " = ");
    ConvertValue(Level + 1);
    Put("\n");
  }

  void ConvertValue(int Level) {
    TDepthGuard Depth(FDepth, [this] { FReader.Error(Format(STooDeep, MaxStreamNesting)); });
    switch (FReader.NextValue()) {
      case vaList: ConvertList(Level); break;
      case vaInt8: case vaInt16: case vaInt32: case vaInt64: Put(std::to_string(FReader.ReadInt64())); break;
      case vaQWord: Put(std::to_string(ReadQWord())); break;
      case vaExtended: Put(FloatText(FReader.ReadFloat())); break;
      case vaSingle: Put(ShortestText(float(FReader.ReadFloat())) + "s"); break;
      case vaDate: Put(ShortestText(double(FReader.ReadFloat())) + "d"); break;
      case vaCurrency: Put(CurrencyText()); break;
      case vaString: case vaLString: case vaUTF8String: PutString(FReader.ReadString(), Level); break;
      case vaWString: case vaUString: PutWideString(FReader.ReadWideString(), Level); break;
      case vaIdent: case vaFalse: case vaTrue: case vaNil: case vaNull:
        Put(CheckedIdent(FReader.ReadIdent(), false));
        break;
      case vaBinary: ConvertBinary(Level); break;
      case vaSet: ConvertSet(); break;
      case vaCollection: ConvertCollection(Level); break;
    }
  }

  void ConvertList(int Level) {
    FReader.ReadValue();
    Put("(");
    while (!FReader.EndOfList()) {
      Put("\n");
      Indent(Level);
      ConvertValue(Level + 1);
    }
    FReader.ReadListEnd();
    Put(")");
  }

  void ConvertSet() {
    FReader.ReadValue();
    Put("[");
    bool First = true;
    for (std::string Name = FReader.ReadStr(); !Name.empty(); Name = FReader.ReadStr()) {
      if (!First) Put(", ");
      Put(CheckedIdent(Name, false));
      First = false;
    }
    Put("]");
  }

  void ConvertBinary(int Level) {
    FReader.ReadValue();
    uint8_t B[4];
    FReader.Read(B, 4);
    uint32_t Count = LoadLE<uint32_t>(B);
    // The reader checks lengths against the stream when it reads values; raw reads fail at the end.
    static const char Hex[] = "0123456789ABCDEF";
    Put("{");
    uint8_t Line[BinaryBytesPerLine];
    for (uint32_t Done = 0; Done < Count;) {
      size_t N = std::min<size_t>(BinaryBytesPerLine, Count - Done);
      FReader.Read(Line, N);
      Put("\n");
      Indent(Level);
      std::string Text;
      for (size_t I = 0; I < N; ++I) {
        Text.push_back(Hex[Line[I] >> 4]);
        Text.push_back(Hex[Line[I] & 15]);
      }
      Put(Text);
      Done += uint32_t(N);
    }
    Put("}");
  }

  void ConvertCollection(int Level) {
    FReader.ReadValue();
    Put("<");
    while (!FReader.EndOfList()) {
      Put("\n");
      Indent(Level);
      Put("item");
      TValueType Kind = FReader.NextValue();
      if (Kind == vaInt8 || Kind == vaInt16 || Kind == vaInt32)
        Put(" [" + std::to_string(FReader.ReadInteger()) + "]");
      FReader.ReadListBegin();
      Put("\n");
      while (!FReader.EndOfList()) ConvertProperty(Level + 1);
      FReader.ReadListEnd();
      Indent(Level);
      Put("end");
    }
    FReader.ReadListEnd();
    Put(">");
  }

  // Names must read back as names: a damaged stream with other bytes in them is refused.
  std::string CheckedIdent(const std::string& S, bool MayBeEmpty) {
    if ((S.empty() && MayBeEmpty) || IsDottedIdent(S)) return S;
    FReader.Error("'" + S + "' is not an identifier");
  }

  // The shortest text that reads back as the same 80-bit value.
  std::string FloatText(Extended Value) {
    if (!std::isfinite(Value)) FReader.Error(Format(STextNoFloat, FloatToStr(Value)));
    return ShortestText(Value);
  }

  template <class T> static std::string ShortestText(T Value) {
    char Buf[64];
    auto Result = std::to_chars(Buf, Buf + sizeof(Buf), Value);
    std::string S(Buf, Result.ptr);
    if (S.find_first_of(".eEn") == std::string::npos) S += ".0";   // stays a float when read back
    return S;
  }

  uint64_t ReadQWord() {
    FReader.ReadValue();
    uint8_t B[8];
    FReader.Read(B, 8);
    return LoadLE<uint64_t>(B);
  }

  std::string CurrencyText() {
    FReader.ReadValue();
    uint8_t B[8];
    FReader.Read(B, 8);
    int64_t Value = LoadLE<int64_t>(B);
    uint64_t Magnitude = Value < 0 ? uint64_t(0) - uint64_t(Value) : uint64_t(Value);
    std::string Fraction = std::to_string(Magnitude % 10000);
    Fraction.insert(0, 4 - Fraction.size(), '0');
    return (Value < 0 ? "-" : "") + std::to_string(Magnitude / 10000) + "." + Fraction + "c";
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
      } else if (size_t N = Utf8SequenceLength(S.substr(I)); N > 0 && !IsC1Control(S.substr(I))) {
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
  void PutWideString(std::u16string_view S, int Level) {
    if (S.empty()) return Put("''");
    bool Marked = false;
    for (char16_t U : S) Marked |= U >= 128;
    TStringPrinter Out(FText, Level);
    for (size_t I = 0; I < S.size(); ++I) {
      char16_t U = S[I];
      char Ascii = char(U);
      if (I == 0 && !Marked) Out.Code(U, TMark::Yes);
      else if (U >= 32 && U < 127) Out.Character(std::string_view(&Ascii, 1));
      else Out.Code(U, TMark::No);
    }
    Out.Finish();
  }

  void Indent(int Level) { FText.append(size_t(Level) * 2, ' '); }
  void Put(const std::string& S) {
    FText += S;
    if (FText.size() >= 1 << 16) Flush();
  }
  void Flush() {
    FOutput->WriteBuffer(FText.data(), int64_t(FText.size()));
    FText.clear();
  }

  TReader FReader;
  TStream* FOutput;
  std::string FText;
  int FDepth = 0;
};

}  // namespace

void ObjectBinaryToText(TStream* Input, TStream* Output) { TBinaryToText(Input, Output).Convert(); }

void ObjectResourceToText(TStream* Input, TStream* Output) {
  TMemoryStream Body;
  LoadResourceBody(Input, Body);
  ObjectBinaryToText(&Body, Output);
  CheckResourceConsumed(Body);
}

std::string BinaryToText(std::string_view Binary) {
  TStringStream Input{std::string(Binary)};
  TStringStream Output;
  ObjectBinaryToText(&Input, &Output);
  return Output.DataString();
}

std::string ComponentToText(TComponent* Instance) { return BinaryToText(ComponentToBinary(Instance)); }

TComponent* TextToComponent(std::string_view Text, TComponent* Instance) {
  return BinaryToComponent(TextToBinary(Text), Instance);
}

}  // namespace fw
