// The property engine: text of every property kind both ways, entry attributes, event texts,
// the property list, write routing, the editor and filter registries and ClearMethodList.
#include <gtest/gtest.h>

#include <optional>

#include "framework/core/Classes.h"
#include "framework/core/Lists.h"
#include "framework/graphics/Graphics.h"
#include "framework/ui/Forms.h"
#include "properties/PropUni.h"
#include "support/UiTestSupport.h"

namespace propuni_test {
using namespace fw;
using namespace ombrix;

// ---------------------------------------------------------------------------------------------
// Test components with a property of every kind

enum TShade : uint8_t { shRed, shGreen, shBlue };
// The order of the names gives the ordinals 0 to 2, and the Shade rows below rely on it: its entry
// must report a MaxValue of 2.
FW_ENUM(TShade, shRed, shGreen, shBlue)

struct TOnPropertyChange : TEvent<void(TComponent*& AComponent, TEProperty* APropInfo)> {
  using TEvent::TEvent;
};
// This signature string is what the event text is built from. The list adds "Address" before
// parameters of object type, so it shows "Var Address AComponent: TComponent; Address APropInfo:
// TEProperty".
FW_METHOD_TYPE(TOnPropertyChange, "var AComponent: TComponent; APropInfo: TEProperty")
struct TQueryEvent : TEvent<bool(TObject* Sender, const std::string& Text)> {
  using TEvent::TEvent;
};
// The bool result makes the event text start with "Function" instead of "Procedure". The string
// parameter keeps its "Const" and gets no "Address".
FW_METHOD_TYPE(TQueryEvent, "Sender: TObject; const Text: string")
struct TPingEvent : TEvent<void()> {
  using TEvent::TEvent;
};
// An empty signature still yields the brackets, with two blanks between them: "Procedure (  )".
FW_METHOD_TYPE(TPingEvent, "")

// A persistent class with an editor of its own, and one derived from it under another name.
class TGadget : public TPersistent {
  FW_OBJECT(TGadget, TPersistent)
};
FW_PUBLISHED(TGadget) {}
// Editors are looked up by class name alone, so deriving from TGadget does not bring its editor
// along.
class TGadgetEx : public TGadget {
  FW_OBJECT(TGadgetEx, TGadget)
};
FW_PUBLISHED(TGadgetEx) {}

// The fields are public so that a test can set a value behind the engine's back and read it as
// text, or write text and inspect the stored value.
class TProbe : public TComponent {
  FW_COMPONENT(TProbe, TComponent)
public:
  using TComponent::TComponent;
  // Clicked and Changed do nothing; they exist so that Bind has a real method with the right
  // signature for each event.
  void Clicked(TObject*) {}
  void Changed(TComponent*&, TEProperty*) {}
  int Version() const { return 3; }

  int8_t FSmall = 0;
  uint8_t FByteVal = 0;
  int16_t FShort = 0;
  uint16_t FWordVal = 0;
  int32_t FCount = 0;
  uint32_t FCard = 0;
  // A plain integer whose published name contains "Color", so the engine must treat it as a colour
  // although its type says nothing of the kind.
  int32_t FButtonColor = 0;
  int32_t FCursorColor = 0;
  // Wider than a cursor number, which makes the sign extension of negative cursors visible.
  int32_t FDragCursor = 0;
  TColor FColor = clBlack;
  TCursor FCursor = crDefault;
  char FLetter = 'A';
  char16_t FWideLetter = u'A';
  bool FEnabled = false;
  TShade FShade = shRed;
  float FSingle = 0;
  double FDouble = 0;
  long double FExtended = 0;
  std::string FCaption;
  std::string FCode;
  std::u16string FHint;
  TFontStyles FStyle;
  // Declared as TComponent, so any component of the tree fits here, while FPeer accepts only a
  // TProbe.
  TComponent* FBuddy = nullptr;
  TProbe* FPeer = nullptr;
  TGadget* FGadget = nullptr;
  TGadgetEx* FGadgetEx = nullptr;
  int FModalResult = 0;
  TNotifyEvent FOnClick;
  TOnPropertyChange FOnPropertyChange;
  TQueryEvent FOnQuery;
  TPingEvent FOnPing;
};

FW_PUBLISHED(TProbe) {
  p.Property("Small", &TProbe::FSmall);
  p.Property("ByteVal", &TProbe::FByteVal);
  p.Property("Short", &TProbe::FShort);
  p.Property("WordVal", &TProbe::FWordVal);
  p.Property("Count", &TProbe::FCount);
  p.Property("Card", &TProbe::FCard);
  p.Property("ButtonColor", &TProbe::FButtonColor);
  p.Property("CursorColor", &TProbe::FCursorColor);
  p.Property("DragCursor", &TProbe::FDragCursor);
  p.Property("Color", &TProbe::FColor);
  p.Property("Cursor", &TProbe::FCursor);
  p.Property("Letter", &TProbe::FLetter);
  p.Property("WideLetter", &TProbe::FWideLetter);
  p.Property("Enabled", &TProbe::FEnabled);
  p.Property("Shade", &TProbe::FShade);
  p.Property("Single1", &TProbe::FSingle);
  p.Property("Double1", &TProbe::FDouble);
  p.Property("Extended1", &TProbe::FExtended);
  p.Property("Caption", &TProbe::FCaption);
  // The short string type carries a limit, which the entry reports as MaxLength 20. Caption, also
  // a std::string but without this type, reports 0.
  p.Property("Code", &TProbe::FCode).Type(ShortStringTypeInfo(20));
  p.Property("Hint", &TProbe::FHint);
  p.Property("Style", &TProbe::FStyle);
  p.Property("Buddy", &TProbe::FBuddy);
  p.Property("Peer", &TProbe::FPeer);
  p.Property("Gadget", &TProbe::FGadget);
  p.Property("GadgetEx", &TProbe::FGadgetEx);
  p.Property("ModalResult", &TProbe::FModalResult);
  // Without a setter the property can be read but not written: a write raises EPropertyError.
  p.Property("Version", &TProbe::Version, nullptr);
  p.Event("OnClick", &TProbe::FOnClick);
  p.Event("OnPropertyChange", &TProbe::FOnPropertyChange);
  p.Event("OnQuery", &TProbe::FOnQuery);
  p.Event("OnPing", &TProbe::FOnPing);
  p.Method<&TProbe::Clicked>("Clicked");
  p.Method<&TProbe::Changed>("Changed");
}

// No events, and a filtered property in another case.
class TQuiet : public TComponent {
  FW_COMPONENT(TQuiet, TComponent)
public:
  using TComponent::TComponent;
  // A string rather than an integer, to show that the filter is matched by the property name and
  // not by its type.
  std::string FModalResult;
};
FW_PUBLISHED(TQuiet) { p.Property("modalresult", &TQuiet::FModalResult); }

// A property reader that fails while the list is built.
class TFaulty : public TComponent {
  FW_COMPONENT(TFaulty, TComponent)
public:
  using TComponent::TComponent;
  // Building the list reads each property's value, so this exception is raised inside the
  // TComponentProperties constructor.
  int Volatile() const { throw EInvalidOperation("reader failed"); }
  TNotifyEvent FOnClick;
};
FW_PUBLISHED(TFaulty) {
  p.Property("Volatile", &TFaulty::Volatile, nullptr);
  p.Event("OnClick", &TFaulty::FOnClick);
}

// Both outputs start with values the engine would not give, so a call that leaves one of them
// untouched is noticed. The expectation on Error means this helper suits only properties that
// exist.
std::string Read(TObject* Instance, std::string_view Prop) {
  int32_t Error = -1;
  std::string Value = "stale";
  GetPropetyVal(Instance, Prop, Error, Value);
  EXPECT_EQ(Error, 0) << Prop;
  return Value;
}

// Passing null for the property information makes the engine look the property up by name. The
// result is the value read back after the write, not the text passed in: writing "XY" to Letter
// returns "X".
std::string Write(TObject* Instance, std::string_view Prop, std::string_view Text) {
  std::string Result = "stale";
  SetPropetyVal(Instance, Prop, Text, nullptr, Result);
  return Result;
}

// Class properties are written as the object's address in signed decimal, and this builds that
// text.
std::string IdentityText(const void* Object) { return IntToStr(int64_t(NativeInt(Object))); }

// Searches the properties first and then the events, because an entry has either PropInfo or
// MethodInfo set and never both here. A name found in neither list records a failure and gives
// null.
const TEProperty* EntryOf(const TComponentProperties& List, std::string_view Name) {
  for (int K = 0; K < List.PropCount(); ++K)
    if (List.PropEntry(K)->PropInfo->Name == Name) return List.PropEntry(K);
  for (int K = 0; K < List.MethodCount(); ++K)
    if (List.MethodEntry(K)->MethodInfo->Name == Name) return List.MethodEntry(K);
  ADD_FAILURE() << "no entry " << Name;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Conversion

TEST(PropUniConversion, EdgeCasesOfReadingAndWriting) {
  struct Case {
    const char* Prop;
    std::optional<int64_t> Preset;   // read: the ordinal set first; write: none
    const char* Text;                // write: the text written
    const char* Expected;            // the text read, or the resulting text
    std::optional<int64_t> Written;  // write: the ordinal that must be stored
  };
  const Case Cases[] = {
      {"Letter", 65, "", "A", {}},
      {"Letter", 32, "", " ", {}},
      {"Letter", 127, "", "\x7F", {}},
      {"Letter", 31, "", "#31", {}},
      {"Letter", 0, "", "#0", {}},
      {"Letter", 128, "", "#128", {}},
      {"Letter", {}, "#65", "A", 65},
      {"Letter", {}, "XY", "X", 88},
      {"Letter", {}, " ", "#0", 0},
      {"Letter", {}, "", "#0", 0},
      {"Letter", {}, "# 6 5", "A", 65},
      {"Letter", 35, "", "#", {}},
      {"Letter", {}, "#", "#", 35},   // the character reads as itself, so writes as itself
      {"WideLetter", {}, " # ", "#", 35},
      {"Enabled", {}, "true", "False", 0},
      {"Enabled", {}, "True", "True", 1},
      {"Enabled", 1, "", "True", {}},
      {"Shade", {}, "SHBLUE", "shBlue", shBlue},
      {"Count", {}, "-42", "-42", -42},
      {"Card", {}, "4294967295", "4294967295", 4294967295},
      {"ButtonColor", int64_t(clRed), "", "clRed", {}},
      {"ButtonColor", {}, "clBlue", "clBlue", int64_t(clBlue)},
      {"Style", 0, "", "[]", {}},
      {"Style", {}, "", "[]", 0},
      {"Style", {}, "[", "[]", 0},
      {"Style", {}, "]", "[]", 0},
      {"Style", {}, "fsBold,fsItalic", "[fsBold,fsItalic]", TFontStyles{fsBold, fsItalic}.Bits()},
      {"Style", {}, "[fsBold, fsItalic]", "[fsBold]", TFontStyles{fsBold}.Bits()},
      {"Style", {}, "[fsItalic,fsNoSuch,fsBold]", "[fsBold,fsItalic]", TFontStyles{fsBold, fsItalic}.Bits()},
      {"Caption", {}, "Hello, world", "Hello, world", {}},
  };
  for (const Case& C : Cases) {
    TProbe Probe(nullptr);
    const TPropInfo* P = GetPropInfo(&Probe, C.Prop);
    ASSERT_NE(P, nullptr) << C.Prop;
    if (C.Preset) {
      SetOrdProp(&Probe, P, *C.Preset);
      EXPECT_EQ(Read(&Probe, C.Prop), C.Expected) << C.Prop << " holding " << *C.Preset;
    } else {
      EXPECT_EQ(Write(&Probe, C.Prop, C.Text), C.Expected) << C.Prop << " written with '" << C.Text << "'";
      if (C.Written) {
        EXPECT_EQ(GetOrdProp(&Probe, P), *C.Written) << C.Prop << " written with '" << C.Text << "'";
      }
    }
  }
}

TEST(PropUniConversion, FloatTextsFollowTheFloatSizeWhenReadAndFifteenDigitsWhenWritten) {
  TProbe Probe(nullptr);
  // 1.5 is exact in binary, so the texts of reading and writing agree here; the values below are
  // not exact and show where the two differ.
  Probe.FSingle = 1.5f;
  EXPECT_EQ(Read(&Probe, "Single1"), "1.5");
  EXPECT_EQ(Write(&Probe, "Single1", "1.5"), "1.5");

  // A third never ends in binary, so each text shows how many digits its size is given: 8 for the
  // single, 16 for the double and 20 for the extended.
  Probe.FSingle = 1.0f / 3;
  Probe.FDouble = 1.0 / 3;
  Probe.FExtended = 1.0L / 3;
  EXPECT_EQ(Read(&Probe, "Single1"), "0.33333334");
  EXPECT_EQ(Read(&Probe, "Double1"), "0.3333333333333333");
  EXPECT_EQ(Read(&Probe, "Extended1"), "0.33333333333333333334");
  // Writing reads back in the default text, whatever the size: the single's error shows.
  EXPECT_EQ(Write(&Probe, "Single1", "0.1"), "0.100000001490116");
  // The double nearest to 0.1 differs from it only after the fifteenth digit, so the default text
  // hides the error that the single shows.
  EXPECT_EQ(Write(&Probe, "Double1", "0.1"), "0.1");
  EXPECT_EQ(Write(&Probe, "Extended1", "2.5E30"), "2.5E30");
  // Comparing with a long double literal catches a conversion that loses precision by passing
  // through a double.
  EXPECT_EQ(Probe.FExtended, 2.5E30L);
}

TEST(PropUniConversion, ColorAndCursorTextsAreChosenByThePropertyName) {
  TProbe Probe(nullptr);
  Probe.FColor = clBtnFace;
  // The expected text comes from ColorToString, so the test does not depend on how an unnamed
  // colour is written.
  Probe.FButtonColor = 0x123456;
  Probe.FCursorColor = int32_t(clRed);   // "COLOR" wins over "CURSOR"
  Probe.FCursor = crHandPoint;
  // No cursor name belongs to 5000, so the number itself must be shown.
  Probe.FDragCursor = 5000;
  EXPECT_EQ(Read(&Probe, "Color"), "clBtnFace");
  EXPECT_EQ(Read(&Probe, "ButtonColor"), ColorToString(TColor(0x123456)));
  EXPECT_EQ(Read(&Probe, "CursorColor"), "clRed");
  EXPECT_EQ(Read(&Probe, "Cursor"), "crHandPoint");
  EXPECT_EQ(Read(&Probe, "DragCursor"), "5000");

  EXPECT_EQ(Write(&Probe, "Color", "clWindow"), "clWindow");
  EXPECT_EQ(Probe.FColor, clWindow);
  // "$" introduces a hexadecimal number, so 0x00FF00 is stored. The text read back goes through
  // ColorToString and may be a name instead of the digits written.
  EXPECT_EQ(Write(&Probe, "ButtonColor", "$00FF00"), ColorToString(TColor(0x00FF00)));
  EXPECT_EQ(Probe.FButtonColor, 0x00FF00);
  EXPECT_EQ(Write(&Probe, "Cursor", "crVSplit"), "crVSplit");
  EXPECT_EQ(Probe.FCursor, crVSplit);
  // A cursor is a 16-bit number, sign-extended into a wider property.
  EXPECT_EQ(Write(&Probe, "DragCursor", "crHSplit"), "crHSplit");
  EXPECT_EQ(Probe.FDragCursor, int32_t(crHSplit));
  // Without sign extension the stored value would lie between 0 and 65535 and could not be
  // negative.
  EXPECT_LT(Probe.FDragCursor, 0);
}

TEST(PropUniConversion, StringsWideCharactersAndInt64) {
  TProbe Probe(nullptr);
  EXPECT_EQ(Write(&Probe, "Hint", "Gr\xC3\xBC\xC3\x9F"), "Gr\xC3\xBC\xC3\x9F");
  EXPECT_EQ(Probe.FHint, u"Gr\u00FC\u00DF");
  EXPECT_EQ(Write(&Probe, "Name", ""), "") << "a component without a name may keep it";
  EXPECT_EQ(Write(&Probe, "Name", "Probe1"), "Probe1");
  EXPECT_EQ(Probe.Name(), "Probe1");
  EXPECT_EQ(Write(&Probe, "Tag", "-9000000000"), "-9000000000");
  EXPECT_EQ(Probe.Tag(), NativeInt(-9000000000));
  // Wide characters take the character forms; a character beyond ASCII is its UTF-16 code.
  struct Case { const char* Text; char16_t Code; const char* Result; };
  const Case Cases[] = {{"B", u'B', "B"}, {"#937", u'\u03A9', "#937"},
                        {"\xCE\xA9", u'\u03A9', "#937"}, {"", 0, "#0"}};
  for (const Case& C : Cases) {
    EXPECT_EQ(Write(&Probe, "WideLetter", C.Text), C.Result) << C.Text;
    EXPECT_EQ(Probe.FWideLetter, C.Code) << C.Text;
  }
}

TEST(PropUniConversion, RejectedTextKeepsTheOldValueAndGivesNoText) {
  TProbe Root(nullptr);
  TProbe Stranger(nullptr);
  auto* Child = new TProbe(&Root);
  Child->SetName("Child");
  Child->FCount = 7;
  Child->FButtonColor = 7;
  Child->FCursor = crHandPoint;
  Child->FSingle = 7;
  Child->FLetter = 'Q';
  Child->FWideLetter = u'Q';
  Child->FShade = shGreen;
  Child->FPeer = Child;
  Child->FBuddy = &Root;
  struct Case { const char* Prop; std::string Text; };
  const Case Cases[] = {
      {"Count", "1-2"},          {"Count", ""},             {"Count", "99999999999"},
      {"ByteVal", "256"},        {"Small", "-129"},         {"Card", "-1"},
      {"ButtonColor", "clNoSuch"}, {"Cursor", "crNoSuch"},   {"Single1", "abc"},
      {"Single1", "1E300"},      {"Letter", "#x"},          {"Letter", "#300"},
      {"WideLetter", "#70000"},  {"Shade", "shPink"},       {"Shade", ""},
      {"Buddy", "12345"},        {"Buddy", "Root"},         {"Buddy", IdentityText(&Stranger)},
      {"Peer", IdentityText(&Root) + "0"},
      // An unnamed component would lose its field and references when its form is saved.
      {"Name", ""},
      // Peer is of class TProbe: a plain component of the root does not fit it.
      {"Peer", IdentityText(new TComponent(&Root))},
  };
  const std::vector<std::string> Names = {"Count", "ByteVal", "Small", "Card", "ButtonColor", "Cursor", "Single1", "Letter",
                                          "WideLetter", "Shade", "Buddy", "Peer", "Name"};
  std::vector<std::string> Before;
  for (const std::string& N : Names) Before.push_back(Read(Child, N));
  for (const Case& C : Cases) {
    std::string Result = "stale";
    EXPECT_THROW(SetPropetyVal(Child, C.Prop, C.Text, nullptr, Result), EConvertError)
        << C.Prop << " written with '" << C.Text << "'";
    EXPECT_EQ(Result, "") << C.Prop;
  }
  for (size_t K = 0; K < Names.size(); ++K) EXPECT_EQ(Read(Child, Names[K]), Before[K]) << Names[K];
  EXPECT_EQ(Child->FPeer, Child);
  EXPECT_EQ(Child->FBuddy, &Root);
}

TEST(PropUniConversion, ClassPropertiesTakeOnlyComponentsOfTheirRootThatFit) {
  TProbe Root(nullptr);
  auto* Panel = new TProbe(&Root);
  // Root owns Panel and Panel owns Nested, so finding Root from Nested means climbing two owners,
  // and finding Nested from Root means searching below the first level.
  auto* Nested = new TProbe(Panel);   // owned further down the tree
  auto* Plain = new TComponent(&Root);
  struct Case { const char* Prop; TComponent* Target; };
  // The targets include the root, a sibling branch, the direct owner and Nested itself; all of
  // them count as part of the tree.
  const Case Cases[] = {{"Buddy", Plain}, {"Buddy", &Root}, {"Buddy", Nested},
                        {"Peer", Nested}, {"Peer", Panel},  {"Peer", &Root}};
  for (const Case& C : Cases) {
    // The text names the class the property is declared with, not that of the object: Root is a
    // TProbe, yet Buddy shows "(TComponent)".
    EXPECT_EQ(Write(Nested, C.Prop, IdentityText(C.Target)), C.Prop == std::string("Buddy") ? "(TComponent)" : "(TProbe)");
    EXPECT_EQ(GetOrdProp(Nested, GetPropInfo(Nested, C.Prop)), int64_t(NativeInt(C.Target))) << C.Prop;
  }
  EXPECT_EQ(Read(Nested, "Peer"), "(TProbe)");
}

// The application owns every form: its root must be the component's form or data module, never
// the application, or a component would accept another form's components.
class PropUniForms : public test::TUiTest {};

TEST_F(PropUniForms, ClassPropertiesTakeOnlyComponentsOfTheNearestFormOrDataModule) {
  auto* First = new TForm(Application);
  auto* OnFirst = new TProbe(First);
  auto* Inner = new TProbe(new TProbe(First));   // further down the first form's tree
  auto* Second = new TForm(Application);
  auto* OnSecond = new TComponent(Second);
  auto* Module = Create<TDataModule>(Application);
  auto* InModule = new TProbe(Module);
  auto* Loose = new TProbe(Application);   // owned by the application, on no form
  struct Case { TProbe* Instance; TComponent* Target; bool Accepted; };
  const Case Cases[] = {
      {OnFirst, First, true},     {OnFirst, Inner, true},      {Inner, OnFirst, true},
      {OnFirst, OnFirst, true},   {InModule, Module, true},    {Loose, Loose, true},
      {OnFirst, Second, false},   {OnFirst, OnSecond, false},  {OnFirst, Application, false},
      {OnFirst, Module, false},   {OnFirst, InModule, false},  {OnFirst, Loose, false},
      {InModule, First, false},   {InModule, Application, false},
      {Loose, First, false},      {Loose, Application, false},
  };
  for (size_t K = 0; K < std::size(Cases); ++K) {
    const Case& C = Cases[K];
    C.Instance->FBuddy = nullptr;
    const std::string Text = IdentityText(C.Target);
    if (C.Accepted) {
      EXPECT_EQ(Write(C.Instance, "Buddy", Text), "(TComponent)") << "case " << K;
      EXPECT_EQ(C.Instance->FBuddy, C.Target) << "case " << K;
    } else {
      EXPECT_THROW(Write(C.Instance, "Buddy", Text), EConvertError) << "case " << K;
      EXPECT_EQ(C.Instance->FBuddy, nullptr) << "case " << K;
    }
  }
}

TEST(PropUniConversion, MissingPropertiesEventsAndReadOnlyProperties) {
  TProbe Probe(nullptr);
  int32_t Error = -1;
  std::string Value = "stale";
  GetPropetyVal(&Probe, "NoSuch", Error, Value);
  // An unknown property is reported through the error code 1 and an empty value, not by an
  // exception.
  EXPECT_EQ(Error, 1);
  EXPECT_EQ(Value, "");
  // Read also expects error 0, so an event counts as found although it has no text here.
  EXPECT_EQ(Read(&Probe, "OnClick"), "");
  // Writing an unknown property is silently ignored and gives an empty text, unlike a read-only
  // property, which raises.
  EXPECT_EQ(Write(&Probe, "NoSuch", "1"), "");
  Probe.FOnClick = Bind<&TProbe::Clicked>(&Probe);
  EXPECT_EQ(Write(&Probe, "OnClick", ""), "");
  EXPECT_TRUE(Probe.FOnClick.Assigned()) << "events are not written from text";
  EXPECT_EQ(Read(&Probe, "Version"), "3");
  std::string Result = "stale";
  EXPECT_THROW(SetPropetyVal(&Probe, "Version", "4", nullptr, Result), EPropertyError);
  EXPECT_EQ(Result, "");
  // Property information of another class is refused rather than used on the wrong object.
  TQuiet Quiet(nullptr);
  // TQuiet has no Count, and using TProbe's information on it would reach for a field that is not
  // there.
  EXPECT_THROW(SetPropetyVal(&Quiet, "Count", "1", GetPropInfo(&Probe, "Count"), Result), EPropertyError);
  // Given property information is used as is, whatever name comes with it.
  SetPropetyVal(&Probe, "Ignored", "12", GetPropInfo(&Probe, "Count"), Result);
  EXPECT_EQ(Result, "12");
  EXPECT_EQ(Probe.FCount, 12);
}

// ---------------------------------------------------------------------------------------------
// Entries and the property list

TEST(PropUniList, EntryAttributesFollowTheKind) {
  TProbe Probe(nullptr);
  Probe.SetName("Probe1");
  Probe.FCode = "abc";
  Probe.FShade = shBlue;
  Probe.FStyle = {fsItalic};
  struct Case { const char* Prop; uint16_t MaxLength; int64_t Min; int64_t Max; const char* Value; };
  // MaxLength is the length of the longest text in the range: "-128" needs 4, "-2147483648" needs
  // 11 and "-9223372036854775808" needs 20. Characters get 4, enough for "#255". Colours and
  // cursors are edited by name, so they have neither length nor range. For Shade and Style the
  // maximum is the highest ordinal, 2 and 3.
  const Case Cases[] = {
      {"Name", 63, 0, 0, "Probe1"},          {"Caption", 0, 0, 0, ""},
      {"Code", 20, 0, 0, "abc"},             {"Hint", 0, 0, 0, ""},
      {"Small", 4, -128, 127, "0"},          {"ByteVal", 3, 0, 255, "0"},
      {"Short", 6, -32768, 32767, "0"},      {"WordVal", 5, 0, 65535, "0"},
      {"Count", 11, INT32_MIN, INT32_MAX, "0"}, {"Card", 10, 0, UINT32_MAX, "0"},
      {"Tag", 20, INT64_MIN, INT64_MAX, "0"},
      {"ButtonColor", 0, 0, 0, "clBlack"},   {"Cursor", 0, 0, 0, "crDefault"},
      {"Letter", 4, 0, 0, "A"},              {"WideLetter", 4, 0, 0, "A"},
      {"Enabled", 0, 0, 0, "False"},         {"Shade", 0, 0, 2, "shBlue"},
      {"Single1", 22, 0, 0, "0"},            {"Extended1", 22, 0, 0, "0"},
      {"Style", 0, 0, 3, "[fsItalic]"},      {"Buddy", 0, 0, 0, "(TComponent)"},
  };
  // The values are taken while the list is built, so the probe has to be filled before this line.
  TComponentProperties List(&Probe);
  for (const Case& C : Cases) {
    const TEProperty* E = EntryOf(List, C.Prop);
    ASSERT_NE(E, nullptr);
    EXPECT_EQ(E->MaxLength, C.MaxLength) << C.Prop;
    EXPECT_EQ(E->MinValue, C.Min) << C.Prop;
    EXPECT_EQ(E->MaxValue, C.Max) << C.Prop;
    EXPECT_EQ(E->Value, C.Value) << C.Prop;
    // Shade holds ordinal 2 and still has 0 here: OrdValue is not filled for ordinal kinds, and
    // Buddy is 0 because it is null.
    EXPECT_EQ(E->OrdValue, 0) << C.Prop;
    EXPECT_EQ(E->MethodInfo, nullptr) << C.Prop;
  }
}

TEST(PropUniList, ClassEntriesKeepTheObjectTheyReferTo) {
  TProbe Root(nullptr);
  auto* Other = new TProbe(&Root);
  Root.FPeer = Other;
  TComponentProperties List(&Root);
  // The text gives only the class, so OrdValue is the one place where the entry keeps which object
  // it is.
  EXPECT_EQ(EntryOf(List, "Peer")->OrdValue, NativeInt(Other));
  EXPECT_EQ(EntryOf(List, "Peer")->Value, "(TProbe)");
  EXPECT_EQ(EntryOf(List, "Buddy")->OrdValue, 0);
}

TEST(PropUniList, EventTextsShowTheSignatureAndWhetherAHandlerIsAssigned) {
  TProbe Probe(nullptr);
  Probe.FOnPropertyChange = Bind<&TProbe::Changed>(&Probe);
  // A lambda has no method behind it but must count as an assigned handler just like a bound one.
  Probe.FOnQuery = [](TObject*, const std::string&) { return true; };
  TComponentProperties List(&Probe);
  EXPECT_EQ(EntryOf(List, "OnPropertyChange")->Value,
            "(TOnPropertyChange) Procedure ( Var Address AComponent: TComponent; Address APropInfo: "
            "TEProperty ) [Assigned]");
  EXPECT_EQ(EntryOf(List, "OnClick")->Value, "(TNotifyEvent) Procedure ( Address Sender: TObject )");
  EXPECT_EQ(EntryOf(List, "OnQuery")->Value,
            "(TQueryEvent) Function ( Address Sender: TObject; Const Text: string ) [Assigned]");
  EXPECT_EQ(EntryOf(List, "OnPing")->Value, "(TPingEvent) Procedure (  )");
  // The list is a snapshot; converting the entry again shows the new handler.
  Probe.FOnClick = Bind<&TProbe::Clicked>(&Probe);
  // Index 0 is OnClick because the events are sorted by name.
  TEProperty* Click = List.MethodEntry(0);
  EXPECT_EQ(Click->Value, "(TNotifyEvent) Procedure ( Address Sender: TObject )");
  // The entry is converted in place, so the pointer taken from the list stays usable and sees the
  // new text.
  ConvertEntry(&Probe, *Click);
  EXPECT_EQ(Click->Value, "(TNotifyEvent) Procedure ( Address Sender: TObject ) [Assigned]");
  // Event entries carry MethodInfo instead of PropInfo; code that walks both kinds must test which
  // one is set.
  EXPECT_EQ(Click->PropInfo, nullptr);
  EXPECT_EQ(Click->Editor, nullptr);
  EXPECT_EQ(Click->Filter, nullptr);
}

TEST(PropUniList, ListsAreAlphabeticalAndCountedWithAndWithoutEvents) {
  TProbe Probe(nullptr);
  TComponentProperties List(&Probe);
  const size_t Published = GetPropList(TProbe::StaticClass()).size();
  ASSERT_EQ(List.MethodCount(), 4);
  // Together with the strict ordering checked below, equal counts show that no published property
  // is lost or listed twice.
  EXPECT_EQ(size_t(List.PropCount() + List.MethodCount()), Published);
  ASSERT_NE(List.Props(), nullptr);
  ASSERT_NE(List.Methods(), nullptr);
  ASSERT_EQ(List.Props()->Count(), List.PropCount());
  for (int K = 0; K < List.PropCount(); ++K) {
    // The string list holds the very entry that PropEntry returns, so either way of access reaches
    // the same object.
    EXPECT_EQ(List.Props()->Objects(K), List.PropEntry(K));
    EXPECT_EQ(List.Props()->Strings(K), List.PropEntry(K)->PropInfo->Name);
    if (K > 0) {
      // Strictly less, so two names that differ only in case would fail as well.
      EXPECT_LT(CompareText(List.Props()->Strings(K - 1), List.Props()->Strings(K)), 0);
    }
  }
  const std::vector<std::string> Events = {"OnClick", "OnPing", "OnPropertyChange", "OnQuery"};
  for (int K = 0; K < List.MethodCount(); ++K) {
    EXPECT_EQ(List.Methods()->Strings(K), Events[size_t(K)]);
    EXPECT_EQ(List.Methods()->Objects(K), List.MethodEntry(K));
  }
  // Valid indexes end at PropCount() - 1; the count itself must raise instead of reading past the
  // end.
  EXPECT_THROW(List.PropEntry(List.PropCount()), EListError);

  TQuiet Quiet(nullptr);
  TComponentProperties QuietList(&Quiet);
  EXPECT_EQ(QuietList.MethodCount(), 0);
  // With no events there is no list at all rather than an empty one, so callers must test
  // Methods() for null.
  EXPECT_EQ(QuietList.Methods(), nullptr);
  EXPECT_EQ(QuietList.PropCount(), 3);   // Name, Tag, modalresult
  // The order ignores case: compared byte by byte, "Name" would come before "modalresult".
  EXPECT_EQ(QuietList.Props()->Strings(0), "modalresult");
  EXPECT_EQ(QuietList.FilterCheck(), nullptr);
  EXPECT_EQ(QuietList.Filter(), nullptr);
}

TEST(PropUniList, AFailingReaderLeavesNoList) {
  TFaulty Faulty(nullptr);
  // The exception leaves the constructor, so the caller never gets a half-built list.
  EXPECT_THROW(TComponentProperties List(&Faulty), EInvalidOperation);
}

// ---------------------------------------------------------------------------------------------
// Write routing

namespace routing {
// The hooks are plain functions without a context argument, so they share their counters and the
// prepared answer through these variables.
int Checks = 0;
int Filtered = 0;
bool CheckAnswer = false;
std::string CheckedName;
bool Check(TObject*, std::string_view PropName, std::string_view, const TPropInfo*) {
  ++Checks;
  CheckedName = std::string(PropName);
  return CheckAnswer;
}
// Leaves the instance alone on purpose: a Count that stays 0 proves that the ordinary write was
// not run as well.
void Filter(TObject*, std::string_view, std::string_view Value, const TPropInfo*, std::string& Result) {
  ++Filtered;
  Result = "filtered " + std::string(Value);
}
}  // namespace routing

TEST(PropUniList, WritesAreRoutedThroughTheCheckAndTheWriteProcedure) {
  struct Case { bool SetCheck; bool Answer; bool SetFilter; bool ToFilter; };
  // The write procedure runs only when both hooks are set and the check answers true. A filter
  // without a check is passed over, and a positive check without a filter falls back to the
  // ordinary write.
  const Case Cases[] = {{false, false, false, false}, {false, false, true, false},
                        {true, false, true, false},   {true, true, false, false},
                        {true, true, true, true}};
  for (const Case& C : Cases) {
    TProbe Probe(nullptr);
    TComponentProperties List(&Probe);
    if (C.SetCheck) List.SetFilterCheck(&routing::Check);
    if (C.SetFilter) List.SetFilter(&routing::Filter);
    // The counters outlive each round, so they must be cleared before the write for the expected 0
    // or 1 to hold.
    routing::Checks = routing::Filtered = 0;
    routing::CheckAnswer = C.Answer;
    std::string Result;
    List.SetPropetyValue(&Probe, "Count", "5", GetPropInfo(&Probe, "Count"), Result);
    std::string Where = "check " + std::to_string(C.SetCheck) + std::to_string(C.Answer) +
                        " filter " + std::to_string(C.SetFilter);
    // The check is asked whenever it is set, even if no write procedure could follow it.
    EXPECT_EQ(routing::Checks, C.SetCheck ? 1 : 0) << Where;
    EXPECT_EQ(routing::Filtered, C.ToFilter ? 1 : 0) << Where;
    EXPECT_EQ(Probe.FCount, C.ToFilter ? 0 : 5) << Where;
    EXPECT_EQ(Result, C.ToFilter ? "filtered 5" : "5") << Where;
  }
  EXPECT_EQ(routing::CheckedName, "Count");
}

// ---------------------------------------------------------------------------------------------
// Registries

namespace editors {
std::vector<std::string> Calls;
// The cast holds because the tests reach this editor only through a TProbe. It changes Caption, a
// property other than the one written, so its effect can be told from a normal write, and it
// overwrites Text to show that the caller does not use it.
void First(TObject* Instance, const TPropInfo* P, std::string& Text) {
  Calls.push_back("first " + Text);
  static_cast<TProbe*>(Instance)->FCaption = "edited " + P->Name;
  Text = "ignored";
}
// Registered second for the same class, so it must never run; a call would show up in Calls.
void Second(TObject*, const TPropInfo*, std::string& Text) { Calls.push_back("second " + Text); }
}  // namespace editors

TEST(PropUniRegistry, EditorsAreFoundRegardlessOfCaseAndTheFirstRegistrationWins) {
  // The registry is global and may already hold editors, so the links are checked against the end
  // found here and not against null.
  TPropertyEdit* OldEnd = PropertyEditEnd;
  TPropertyEdit* First = AddEditor("TGADGET", &editors::First);
  EXPECT_EQ(First->Prev, OldEnd);
  EXPECT_EQ(First->Next, nullptr);
  EXPECT_EQ(PropertyEditEnd, First);
  EXPECT_NE(PropertyEditStart, nullptr);
  TPropertyEdit* Second = AddEditor("tgadget", &editors::Second);
  EXPECT_EQ(First->Next, Second);
  EXPECT_EQ(Second->Prev, First);
  EXPECT_EQ(FindEditor("TGadget"), First);
  EXPECT_EQ(FindEditor("TGadgetEx"), nullptr) << "a derived class with its own name has no editor";
  EXPECT_EQ(FindEditor("TNoSuchClass"), nullptr);
  // An editor without a procedure is refused on registration, before anything could try to call
  // it.
  EXPECT_THROW(AddEditor("TGadget", nullptr), EInvalidOperation);

  TProbe Probe(nullptr);
  TComponentProperties List(&Probe);
  EXPECT_EQ(EntryOf(List, "Gadget")->Editor, First);
  EXPECT_EQ(EntryOf(List, "GadgetEx")->Editor, nullptr);
  EXPECT_EQ(EntryOf(List, "Count")->Editor, nullptr);
  // Writing a class property with an editor runs the editor, which makes the change itself.
  editors::Calls.clear();
  EXPECT_EQ(Write(&Probe, "Gadget", "whatever"), "(TGadget)");
  // The editor receives the current text of the property, "TGadget", and not the "whatever" passed
  // to the write.
  EXPECT_EQ(editors::Calls, std::vector<std::string>{"first TGadget"});
  EXPECT_EQ(Probe.FCaption, "edited Gadget");
  // The engine itself stores nothing when an editor has run, so the pointer stays null.
  EXPECT_EQ(Probe.FGadget, nullptr);
}

TEST(PropUniRegistry, ModalResultFilterServesEveryPropertyOfThatName) {
  TFilteredProp* ModalResult = FindFilter("MODALRESULT");
  ASSERT_NE(ModalResult, nullptr);
  // This filter heads the chain, so a filter added later under the same name cannot take its
  // place.
  EXPECT_EQ(FilteredPropStart, ModalResult);
  EXPECT_EQ(ModalResult->PropName, "ModalResult");
  EXPECT_EQ(ModalResult->MinIndex, 0);
  EXPECT_EQ(ModalResult->MaxIndex, 10);
  // Comparing addresses shows that the filter points at the shared table and holds no copy of it.
  EXPECT_EQ(&(*ModalResult->Values)[0], &CModalResultStr[0]);
  EXPECT_EQ(ModalResult->GetValue, &GenGetVal);
  EXPECT_EQ(CModalResultStr[10], "mrYesToAll");

  TProbe Probe(nullptr);
  TQuiet Quiet(nullptr);
  TComponentProperties ProbeList(&Probe);
  TComponentProperties QuietList(&Quiet);
  EXPECT_EQ(EntryOf(ProbeList, "ModalResult")->Filter, ModalResult);
  EXPECT_EQ(EntryOf(QuietList, "modalresult")->Filter, ModalResult) << "any case, any type";
  EXPECT_EQ(EntryOf(ProbeList, "Count")->Filter, nullptr);

  // Values outside the indexes show their number; nothing reads beyond the names.
  struct Case { int Index; const char* Text; };
  const Case Cases[] = {{0, "mrNone"}, {6, "mrYes"}, {10, "mrYesToAll"}, {11, "11"}, {-1, "-1"}};
  for (const Case& C : Cases) {
    std::string Text;
    ModalResult->GetValue(C.Index, ModalResult, Text);
    EXPECT_EQ(Text, C.Text);
    // FilteredValueText takes the number as text and must reach the same answer as the direct
    // call.
    EXPECT_EQ(FilteredValueText(ModalResult, IntToStr(C.Index)), C.Text);
  }
  // Text that is not a number is returned unchanged, so a value already shown by name is not
  // damaged.
  EXPECT_EQ(FilteredValueText(ModalResult, "mrOk"), "mrOk");
}

namespace filters {
// The array has static storage because the filter registered with it stays in the global chain
// after the test ends.
const std::string Sizes[] = {"szSmall", "szLarge"};
// Indexes the names without a range check, so it may be called only with an index between the
// filter's limits, here 0 and 1.
void Upper(int Index, const TFilteredProp* Filter, std::string& Text) {
  Text = UpperCase((*Filter->Values)[Index]);
}
}  // namespace filters

TEST(PropUniRegistry, AddedFiltersAppendAndALaterOneForTheSameNameNeverTakesEffect) {
  TFilteredProp* OldEnd = FilteredPropEnd;
  TFilteredProp* Sizes = AddFilter("SizeKind", filters::Sizes, 0, 1, &filters::Upper);
  TFilteredProp* Again = AddFilter("sizekind", filters::Sizes, 0, 1);
  EXPECT_EQ(Sizes->Prev, OldEnd);
  // OldEnd is not null because the ModalResult filter is already in the chain.
  EXPECT_EQ(OldEnd->Next, Sizes);
  EXPECT_EQ(Sizes->Next, Again);
  EXPECT_EQ(FilteredPropEnd, Again);
  // Without a procedure of its own, a filter gets GenGetVal as its default.
  EXPECT_EQ(Again->GetValue, &GenGetVal);
  EXPECT_EQ(FindFilter("SIZEKIND"), Sizes);
  // Index 1 is "szLarge", and the upper case proves that the filter's own procedure made the text.
  EXPECT_EQ(FilteredValueText(Sizes, "1"), "SZLARGE");
  EXPECT_EQ(FindFilter("NoSuch"), nullptr);
}

// ---------------------------------------------------------------------------------------------
// ClearMethodList

TEST(PropUniClear, ClearMethodListUnassignsEveryHandlerAndNothingElse) {
  TProbe Probe(nullptr);
  Probe.FCount = 9;
  Probe.FCaption = "kept";
  Probe.FOnClick = Bind<&TProbe::Clicked>(&Probe);
  Probe.FOnPropertyChange = Bind<&TProbe::Changed>(&Probe);
  ClearMethodList(&Probe);
  EXPECT_FALSE(Probe.FOnClick.Assigned());
  EXPECT_FALSE(Probe.FOnPropertyChange.Assigned());
  // This event never had a handler; clearing must cope with that and leave it unassigned.
  EXPECT_FALSE(Probe.FOnQuery.Assigned());
  // The object pointer must go too, not just the code, or the event would still refer to the
  // probe.
  EXPECT_EQ(Probe.FOnClick.Method().Data, nullptr);
  EXPECT_EQ(Probe.FCount, 9);
  EXPECT_EQ(Probe.FCaption, "kept");
}

}  // namespace propuni_test
