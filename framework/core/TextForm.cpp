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
// Each line carries 32 bytes as 64 digits, so a block of 40 bytes prints one line of 64 digits and
// one of 16.
constexpr size_t BinaryBytesPerLine = 32;

// Dots are accepted because property names may be paths such as Font.Name.
bool IsDottedIdent(std::string_view S) { return IsValidIdent(S, TAllowDots::Yes); }

// Reads the binary form and prints it in the same pass. The Convert methods follow the stream's
// nesting, and each must consume exactly its own bytes, since the next one starts wherever the
// reader stands. Text collects in FText and reaches the output through Flush.
class TBinaryToText {
public:
  TBinaryToText(TStream* Input, TStream* Output) : FReader(Input), FOutput(Output) {}

  // Handles one root object. The last Flush is needed because Put writes out only when the buffer
  // has grown large, so a short text would otherwise never leave FText.
  void Convert() {
    FReader.ReadSignature();
    ConvertObject(0);
    Flush();
  }

private:
  void ConvertObject(int Level) {
    // FDepth is shared with ConvertValue, so nested objects and nested values count towards one
    // limit, which keeps a damaged stream from exhausting the call stack.
    TDepthGuard Depth(FDepth, [this] { FReader.Error(Format(STooDeep, MaxStreamNesting)); });
    TFilerFlags Flags;
    int ChildPos;
    FReader.ReadPrefix(Flags, ChildPos);
    // The stream holds the class before the name while the text shows the name first, so both are
    // read before either is printed. Only the name may be empty.
    std::string ClassName = CheckedIdent(FReader.ReadStr(), false);
    std::string Name = CheckedIdent(FReader.ReadStr(), true);
    Indent(Level);
    Put(Flags.Contains(ffInherited) ? "inherited " : Flags.Contains(ffInline) ? "inline " : "object ");
    if (!Name.empty()) Put(Name + ": ");
    Put(ClassName);
    if (Flags.Contains(ffChildPos)) Put(" [" + std::to_string(ChildPos) + "]");
    Put("\n");
    while (!FReader.EndOfList()) ConvertProperty(Level + 1);
    // An object holds two lists one after the other, its properties and then its child objects.
    // Each has its own end marker, read even when the list is empty.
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

  // NextValue only looks at the kind; the branch called must read it along with the value. Level
  // is the indentation for any continuation lines, already one deeper than the line the value
  // starts on.
  void ConvertValue(int Level) {
    TDepthGuard Depth(FDepth, [this] { FReader.Error(Format(STooDeep, MaxStreamNesting)); });
    switch (FReader.NextValue()) {
      case vaList: ConvertList(Level); break;
      case vaInt8: case vaInt16: case vaInt32: case vaInt64: Put(std::to_string(FReader.ReadInt64())); break;
      case vaQWord: Put(std::to_string(FReader.ReadInt64())); break;
      case vaExtended: Put(FloatText(FReader.ReadFloat())); break;
      // The value is narrowed before printing so that the shortest text is chosen for that
      // precision: a single 0.1 prints as 0.1s, not with the extra digits its wider form would
      // need. The suffix lets the parser restore the same kind.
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

  // Elements stand on lines of their own without separators, and the closing parenthesis follows
  // the last one directly. An empty list prints as ().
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
    // A set has no count: its names run until an empty string, which is consumed here as the end
    // marker.
    for (std::string Name = FReader.ReadStr(); !Name.empty(); Name = FReader.ReadStr()) {
      if (!First) Put(", ");
      Put(CheckedIdent(Name, false));
      First = false;
    }
    Put("]");
  }

  // After the kind come a four-byte little-endian length and the raw bytes. They are read one line
  // at a time, so a large length in a damaged stream never causes a large allocation.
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
        // High half first, so byte 31 becomes 1F, the order in which ConvertBinary of the parser
        // side joins the digits.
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
      // An item may have an integer in front of its property list. Looking at the kind first tells
      // the two apart without consuming the list's start.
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
    // Infinities and NaN are refused because the text form has no notation for them.
    if (!std::isfinite(Value)) FReader.Error(Format(STextNoFloat, FloatToStr(Value)));
    return ShortestText(Value);
  }

  template <class T> static std::string ShortestText(T Value) {
    char Buf[64];
    // Without a precision argument to_chars gives the fewest digits that restore the value
    // exactly, and it ignores the locale.
    auto Result = std::to_chars(Buf, Buf + sizeof(Buf), Value);
    std::string S(Buf, Result.ptr);
    if (S.find_first_of(".eEn") == std::string::npos) S += ".0";   // stays a float when read back
    return S;
  }

  // Works on the stored integer, which counts ten-thousandths, so no rounding can occur. A stored
  // -5 has magnitude 5 and fraction "0005", and prints as -0.0005c.
  std::string CurrencyText() {
    FReader.ReadValue();
    uint8_t B[8];
    FReader.Read(B, 8);
    int64_t Value = LoadLE<int64_t>(B);
    // Negating as unsigned also covers INT64_MIN, whose magnitude does not fit in int64_t.
    uint64_t Magnitude = Value < 0 ? uint64_t(0) - uint64_t(Value) : uint64_t(Value);
    std::string Fraction = std::to_string(Magnitude % 10000);
    Fraction.insert(0, 4 - Fraction.size(), '0');
    return (Value < 0 ? "-" : "") + std::to_string(Magnitude / 10000) + "." + Fraction + "c";
  }

  // Printable ASCII inside quotes, every other byte as #n.
  void PutString(const std::string& S, int Level) {
    if (S.empty()) return Put("''");
    std::vector<uint32_t> Units(S.begin(), S.end());
    // Where char is signed, byte 233 arrives here sign-extended as 0xFFFFFFE9; the mask brings it
    // back to 233.
    for (uint32_t& U : Units) U &= 0xFF;
    PutUnits(Units, false, Level);
  }

  // A wide string is told from a byte string by a code above 255 or, when it has none, by its
  // first character written as a code with a leading zero (#065).
  void PutWideString(const std::u16string& S, int Level) {
    if (S.empty()) return Put("''");
    std::vector<uint32_t> Units(S.begin(), S.end());
    bool Marked = false;
    for (uint32_t U : Units) Marked |= U > 255;
    PutUnits(Units, !Marked, Level);
  }

  // Quoted tracks whether a quote is open in Out. It must be closed before a code, before a piece
  // break and at the end. The units a, 10, b give 'a'#10'b'.
  void PutUnits(const std::vector<uint32_t>& Units, bool MarkFirst, int Level) {
    std::string Out;
    bool Quoted = false;
    for (size_t I = 0; I < Units.size(); ++I) {
      // Pieces are counted in units of the string, not in printed characters, so a piece full of
      // codes makes a longer line.
      if (I > 0 && I % StringPieceLength == 0) {
        if (Quoted) Out += "'";
        Quoted = false;
        Out += " +\n" + std::string(size_t(Level) * 2, ' ');
      }
      uint32_t U = Units[I];
      bool Printable = U >= 32 && U <= 126 && !(I == 0 && MarkFirst);
      if (Printable) {
        if (!Quoted) Out += "'";
        Quoted = true;
        Out += char(U);
        // A quote inside the string is doubled, which the parser reads back as one.
        if (U == '\'') Out += '\'';
      } else {
        if (Quoted) Out += "'";
        Quoted = false;
        Out += (I == 0 && MarkFirst) ? "#0" : "#";
        Out += std::to_string(U);
      }
    }
    if (Quoted) Out += "'";
    Put(Out);
  }

  void Indent(int Level) { FText.append(size_t(Level) * 2, ' '); }
  void Put(const std::string& S) {
    FText += S;
    // Writing out at 64 KB keeps memory use bounded for large streams. Output may therefore
    // already hold part of the text when a later error is raised.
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
  // The body is first loaded into memory without its wrapper, so the plain converter can read it.
  // The final check comes after the conversion, when the text has already been written.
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

// Text always goes through the binary form, so the component reader is the only code that sets
// properties.
TComponent* TextToComponent(std::string_view Text, TComponent* Instance) {
  return BinaryToComponent(TextToBinary(Text), Instance);
}

}  // namespace fw
