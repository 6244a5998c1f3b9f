// The published tables of the stream tests' classes and the byte helpers.
#include "FilerFixtures.h"

#include <cstdio>

namespace filer_fixtures {

// Registration order is stream order: the example record test expects X, S, B, E, ASet, F byte for
// byte, so moving a line here breaks it. None of the ordinals declares a Default, so they are
// written even at zero.
FW_PUBLISHED(TItem) {
  p.Property("X", &TItem::X);
  p.Property("S", &TItem::S);
  p.Property("B", &TItem::B);
  p.Property("E", &TItem::E);
  p.Property("ASet", &TItem::ASet);
  p.Property("F", &TItem::F);
}

FW_PUBLISHED(TPen) {
  p.Property("Name", &TPen::Name);
  // Must agree with the initial value of Width in the class. A width of 1 is left out of the
  // stream, so a fresh pen has to hold 1 already for the value to survive.
  p.Property("Width", &TPen::Width).Default(1);
  p.Property("Style", &TPen::Style).Default(TColours{});
}

FW_PUBLISHED(TLine) {
  p.Property("Caption", &TLine::Caption);
  p.Property("Size", &TLine::Size).Default(0);
  p.Property("Target", &TLine::Target);
}

// The component owns the three objects made here, and its destructor frees them. Rows takes the
// component as its owner and makes TLine items.
TKinds::TKinds(TComponent* AOwner)
    : TComponent(AOwner),
      Pen(new TPen),
      Lines(new TStringList),
      Rows(new TOwnedCollection(this, TCollectionItemClass::Of<TLine>())) {}

TKinds::~TKinds() {
  delete Rows;
  delete Lines;
  delete Pen;
}

void TKinds::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  // The third argument decides whether Blob is written at all: against an ancestor only when the
  // bytes differ, otherwise only when there are any. The cast relies on the ancestor being a
  // TKinds too. Reading sizes the string to the whole stream before filling it.
  Filer->DefineBinaryProperty(
      "Blob", [this](TStream* S) { Blob.resize(size_t(S->Size())); S->ReadBuffer(Blob.data(), S->Size()); },
      [this](TStream* S) { S->WriteBuffer(Blob.data(), int64_t(Blob.size())); },
      Filer->Ancestor() ? Blob != static_cast<TKinds*>(Filer->Ancestor())->Blob : !Blob.empty());
}

FW_PUBLISHED(TKinds) {
  // Left without a Default on purpose of the format tests: a zero still appears in the stream as
  // 03 'Int' 02 00.
  p.Property("Int", &TKinds::Int);
  p.Property("WithDefault", &TKinds::WithDefault).Default(7);
  p.Property("Small", &TKinds::Small).Default(0);
  p.Property("Unsigned", &TKinds::Unsigned).Default(0);
  p.Property("Big", &TKinds::Big).Default(0);
  p.Property("Shade", &TKinds::Shade).Default(shBlack);
  p.Property("Letter", &TKinds::Letter).Default('A');
  p.Property("WideLetter", &TKinds::WideLetter).Default(u'A');
  p.Property("Flag", &TKinds::Flag).Default(false);
  p.Property("Colour", &TKinds::Colour).Default(cRed);
  p.Property("Colours", &TKinds::Colours).Default(TColours{});
  p.Property("Single", &TKinds::Single);
  p.Property("Double", &TKinds::Double);
  p.Property("Ext", &TKinds::Ext);
  // The member is a std::string without a limit; the type given here sets one of 10 bytes. "ten
  // chars!" just fits, and a text of 19 bytes is refused when read.
  p.Property("Short", &TKinds::Short).Type(ShortStringTypeInfo(10));
  p.Property("Text", &TKinds::Text);
  p.Property("Wide", &TKinds::Wide);
  p.Property("Buddy", &TKinds::Buddy);
  // There is no setter for the three object properties. Reading fills the object the getter
  // returns, so the pointers made in the constructor stay the ones the destructor frees.
  p.Property("Pen", &TKinds::GetPen, nullptr);
  p.Property("Lines", &TKinds::GetLines, nullptr);
  p.Property("Rows", &TKinds::GetRows, nullptr);
  p.Event("OnChange", &TKinds::OnChange);
  p.Event("OnCount", &TKinds::OnCount);
}

void TTestRoot::Loaded() {
  inherited::Loaded();
  // Log is null except while a test collects the calls, so the check is needed on each load.
  if (Log) Log->push_back(Name());
}

FW_PUBLISHED(TTestRoot) {
  // The published name is also the component's name in the stream: a component read as Kinds1 is
  // stored in this field. One of another class is refused.
  p.Field("Kinds1", &TTestRoot::Kinds1);
  p.Field("Item1", &TTestRoot::Item1);
  // The names connect both directions: the writer turns a bound method into its name, the reader
  // turns the name into a method of the new root.
  p.Method<&TTestRoot::Changed>("Changed");
  p.Method<&TTestRoot::Counted>("Counted");
  p.Method<&TTestRoot::Other>("Other");
}

void TLogged::Loaded() {
  inherited::Loaded();
  // An entry reads "A->B" when the reference is already bound and plain "A" when it is not, which
  // is how the log shows the order of the two steps.
  if (Log) Log->push_back(Name() + (Buddy ? "->" + Buddy->Name() : std::string()));
}

FW_PUBLISHED(TLogged) { p.Property("Buddy", &TLogged::Buddy); }

namespace {
bool ShadeToIdent(int32_t Value, std::string& Ident) {
  // A value without a name returns false and leaves Ident alone; it is then written as a number,
  // so TShade(5) becomes 02 05.
  if (Value == shBlack) Ident = "shBlack";
  else if (Value == shWhite) Ident = "shWhite";
  else return false;
  return true;
}
bool IdentToShade(std::string_view Ident, int32_t& Value) {
  if (SameText(Ident, "shBlack")) Value = shBlack;
  else if (SameText(Ident, "shWhite")) Value = shWhite;
  else return false;
  return true;
}
}  // namespace

void RegisterFixtureClasses() {
  // TPen is registered though it is no component, so that a stream naming it fails for that reason
  // and not as an unknown class. TLine is absent because Rows makes its items from the class it
  // was given.
  RegisterClassesOf<TItem, TKinds, TTestRoot, TLogged, TPen>();
  RegisterIntegerConsts(TypeInfoOf<TShade>(), IdentToShade, ShadeToIdent);
}

// A root owning one of each kind of component, every property away from its default.
TTestRoot* BuildAllKindsTree() {
  // The caller owns the root, and the root owns the two components made below.
  auto* Root = Create<TTestRoot>(nullptr);
  Root->SetName("Root1");
  auto* K = Create<TKinds>(Root);
  K->SetName("Kinds1");
  K->Int = -100000;
  K->WithDefault = 0;
  K->Small = -5;
  // Written as its signed bits, which are -16.
  K->Unsigned = 0xFFFFFFF0u;
  K->Big = int64_t(1) << 40;
  K->Shade = shWhite;
  K->Letter = '\n';
  K->WideLetter = u'\u00FC';
  K->Flag = true;
  K->Colour = cBlue;
  K->Colours = {cRed, cBlue};
  K->Single = 0.25f;
  K->Double = -1.0 / 3;
  K->Ext = std::numeric_limits<long double>::denorm_min();
  K->Short = "ten chars!";
  // The text is 307 bytes long, as "Grüße" takes seven in UTF-8, so its length does not fit in one
  // byte.
  K->Text = std::string(300, 'x') + "Grüße";
  K->Wide = u"Wide \u20AC";
  K->Pen->Name = "Dash";
  K->Pen->Width = 3;
  K->Pen->Style = {cGreen};
  K->Lines->Add("one");
  K->Lines->Add("it's two");
  auto* Row = static_cast<TLine*>(K->Rows->Add());
  Row->Caption = "first";
  Row->Size = 12;
  // An item left at its defaults has no properties to write, yet it must still count as a second
  // item after reading.
  K->Rows->Add();
  K->OnChange = Bind<&TTestRoot::Changed>(Root);
  K->OnCount = Bind<&TTestRoot::Counted>(Root);
  // The length is given because the data starts with a zero byte, at which a plain literal would
  // end.
  K->Blob = std::string("\x00\x01\xFF", 3);
  auto* Item = Create<TItem>(Root);
  Item->SetName("Item1");
  Item->X = 100;
  K->Buddy = Item;                    // declared after Kinds1 in the stream
  Row->Target = Item;
  return Root;
}

// Blanks and newlines separate, quoted pieces are copied, and the rest is read as pairs of hex
// digits: "02 'AB'" gives 02 41 42. Quotes must be closed and digits must come in pairs.
std::string Bytes(std::string_view Listing) {
  std::string Out;
  for (size_t I = 0; I < Listing.size();) {
    char C = Listing[I];
    if (C == ' ' || C == '\n') {
      ++I;
    } else if (C == '\'') {
      // A quoted piece has no escape for an apostrophe; listings spell that byte as 27.
      size_t End = Listing.find('\'', I + 1);
      Out += Listing.substr(I + 1, End - I - 1);
      I = End + 1;
    } else {
      Out.push_back(char(std::stoi(std::string(Listing.substr(I, 2)), nullptr, 16)));
      I += 2;
    }
  }
  return Out;
}

std::string Hex(std::string_view Data) {
  std::string Out;
  char Buf[4];
  // Unsigned, because a negative char would be widened and print as FFFFFFC3 instead of C3. Buf
  // holds exactly two digits, a blank and the terminator.
  for (unsigned char C : Data) {
    std::snprintf(Buf, sizeof Buf, "%02X ", C);
    Out += Buf;
  }
  return Out;
}

const std::vector<TStringSpelling>& StringSpellings() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<TStringSpelling> Cases = {
      {"''", Bytes("06 00"), true, true, true},
      {"'It''s'", Bytes("06 04 'It' 27 's'"), true, true, true},
      // Raw UTF-8 stays bytes; their printer spells the bytes as codes, which name characters.
      {"'Grüße 日本 😀'", Bytes("06 13 'Gr' C3 BC C3 9F 'e ' E6 97 A5 E6 9C AC ' ' F0 9F 98 80"), true, true, false},
      {"'a'#9'b'#13#10#127", Bytes("06 06 'a' 09 'b' 0D 0A 7F"), true, true, true},
      {"#65#66", Bytes("06 02 'AB'"), false, true, true},
      {"'one' + #13#10 +\n    'two'", Bytes("06 08 'one' 0D 0A 'two'"), false, true, true},
      // A code of 128 or more names a character and makes a wide string.
      {"'Pr'#233'f'#233'rences'",
       Bytes("12 0B 00 00 00 'P' 00 'r' 00 E9 00 'f' 00 E9 00 'r' 00 'e' 00 'n' 00 'c' 00 'e' 00 's' 00"), true,
       true, true},
      {"'a'#8364", Bytes("12 02 00 00 00 'a' 00 AC 20"), true, true, true},
      {"#55357#56832", Bytes("12 02 00 00 00 3D D8 00 DE"), true, true, true},
      {"#128512", Bytes("12 02 00 00 00 3D D8 00 DE"), false, false, true},
      {"#$E9", Bytes("12 01 00 00 00 E9 00"), false, false, true},
      // Quoted pieces of a wide string are UTF-8; theirs widens each byte.
      {"'Gr' + #252 + 'ße'", Bytes("12 05 00 00 00 'G' 00 'r' 00 FC 00 DF 00 'e' 00"), false, false, true},
      // A wide string without such a code is marked by a leading zero, which they ignore.
      {"#065'BC'", Bytes("12 03 00 00 00 'A' 00 'B' 00 'C' 00"), true, false, false},
      // Bytes that are no part of valid UTF-8, and the C1 controls, as byte codes: a truncated
      // sequence, an overlong one, an encoded surrogate, one beyond U+10FFFF.
      {"'caf'#%E9", Bytes("06 04 'caf' E9"), true, false, false},
      {"'a'#%E6#%97'b'#%C0#%AF", Bytes("06 06 'a' E6 97 'b' C0 AF"), true, false, false},
      {"#%ED#%A0#%80#%F4#%90#%80#%80", Bytes("06 07 ED A0 80 F4 90 80 80"), true, false, false},
      {"'x'#%C2#%85", Bytes("06 03 'x' C2 85"), true, false, false},
  };
  return Cases;
}

std::string SpellingForm(const char* ValueText) { return std::string("object A: TB\n  V = ") + ValueText + "\nend\n"; }

std::string SpellingStream(std::string_view Value) {
  // After the value, the first zero ends the property list and the second the list of child
  // components.
  return Bytes("'TPF0' 02 'TB' 01 'A' 01 'V'") + std::string(Value) + Bytes("00 00");
}

}  // namespace filer_fixtures
