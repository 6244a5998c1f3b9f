// Tests of control groups: naming of class references, lookups by class name and by name,
// state propagation through a group to its pages and buttons, and the global class directory.
#include <gtest/gtest.h>

#include "framework/controls/ExtCtrls.h"
#include "framework/controls/StdCtrls.h"
#include "shell/CtrInt.h"
#include "support/UiTestSupport.h"

namespace {

using namespace fw;
using namespace ombrix;

// Tests control groups against real controls on a form. A group holds references, each pairing a
// name, caption and class with the components that stand for it, and the tests follow enabled and
// visible state from the group down through them. They also cover lookups within a group, the
// global search across groups, and registration of classes with the stream. Groups are built
// inside the tests, while the fixture supplies the form that owns the buttons and pages.
class ControlGroup_ : public test::TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    Form = Create<TForm>(Application);
  }
  // The form becomes both owner and parent; the name identifies the button in failure messages.
  TButton* NewButton(const std::string& Name) {
    auto* B = Create<TButton>(Form);
    B->SetName(Name);
    B->SetParent(Form);
    return B;
  }
  TForm* Form = nullptr;
};

TEST_F(ControlGroup_, EmptyNamesAndCaptionsAreFilledFromTheClassOrTheName) {
  TControlGroup Group(nullptr);
  struct Case {
    std::string Name, Caption;
    TClass Class;
    std::string WantName, WantCaption;
  };
  // An empty name takes the class name, and an empty caption then takes the name without its first
  // character, whatever that is: "TButton" gives "Button", but "Knob" gives "nob".
  const std::vector<Case> Cases = {
      {"", "", TButton::StaticClass(), "TButton", "Button"},
      {"Knob", "", TPanel::StaticClass(), "Knob", "nob"},
      {"", "Press", TEdit::StaticClass(), "TEdit", "Press"},
  };
  for (const Case& C : Cases) {
    TControlRef* Ref = Group.Add(C.Name, C.Caption, C.Class);
    EXPECT_EQ(Ref->Name, C.WantName);
    EXPECT_EQ(Ref->Caption, C.WantCaption);
    EXPECT_EQ(Ref->Owner(), &Group);
    EXPECT_EQ(Ref->ClassRef(), C.Class);
  }
  int Token = 0;
  Group.Adds({ControlInfo("Memo", "Text", TMemo::StaticClass(), &Token)});
  // The three cases above took indexes 0 to 2, so this reference is at 3. Indexes outside the
  // list, negative ones included, return null.
  EXPECT_EQ(Group.GetControlRef(3)->Data, &Token);
  EXPECT_EQ(Group.GetControlRef(4), nullptr);
  EXPECT_EQ(Group.GetControlRef(-1), nullptr);
}

TEST_F(ControlGroup_, LookupsGoByTheClassNameKeys) {
  TControlGroup Group(nullptr);
  TControlRef* Button = Group.Add("Knob", "", TButton::StaticClass());
  TControlRef* Edit = Group.Add("", "", TEdit::StaticClass());
  // The class name is found without regard to case, although this reference was added with an
  // empty name.
  EXPECT_EQ(Group.IndexOfControlsRef("tedit"), 1);
  EXPECT_EQ(Group.IndexOfControlsRef("TMemo"), -1);
  // With an empty name the class decides the match.
  EXPECT_EQ(Group.FindControlRef("", TButton::StaticClass()), Button);
  EXPECT_EQ(Group.FindControlRef("TEdit", TButton::StaticClass()), Edit)
      << "a name wins over the class";
  EXPECT_EQ(Group.FindControlRef("Knob", nullptr), nullptr) << "names are not the keys";
}

TEST_F(ControlGroup_, AGroupPassesItsStateToItsPagesAndEveryReferencesButtons) {
  TControlGroup Group(nullptr);
  auto* Page = Create<TPanel>(Form);
  Page->SetName("PageStandard");
  Group.AddComponent(Page);
  TControlRef* A = Group.Add("", "", TButton::StaticClass());
  TControlRef* B = Group.Add("", "", TEdit::StaticClass());
  TButton* ButtonA = NewButton("BtnA");
  TButton* ButtonB = NewButton("BtnB");
  A->AddComponents({ButtonA});
  B->AddComponent(ButtonB);
  // Clears the flag of B and disables its button, which sets up the mismatch made on the next
  // line.
  B->SetEnabled(false);
  ButtonB->SetEnabled(true);  // by other code: the reference's flag stays false
  Group.SetEnabled(false);
  EXPECT_FALSE(Page->Enabled());
  EXPECT_FALSE(ButtonA->Enabled());
  EXPECT_TRUE(ButtonB->Enabled()) << "B was disabled already, so it does nothing";
  // The flag of B also goes from false to true here, so its button is covered again.
  Group.SetEnabled(true);
  for (TControl* C : std::initializer_list<TControl*>{Page, ButtonA, ButtonB})
    EXPECT_TRUE(C->Enabled()) << C->Name();
  // Changes the page behind the group's back: the group's own flag stays true.
  Page->SetEnabled(false);
  Group.SetEnabled(true);
  EXPECT_FALSE(Page->Enabled()) << "the same value again does nothing";
  Group.SetVisible(false);
  EXPECT_FALSE(ButtonA->Visible());
  A->RemoveComponent(ButtonA);
  // Removing a component that is no longer there is harmless.
  A->RemoveComponent(ButtonA);
  EXPECT_EQ(A->GetComponentsCount(), 0);
  EXPECT_EQ(B->GetComponent(0), ButtonB);
  EXPECT_EQ(B->GetComponent(1), nullptr);
  // A palette rebuilt frees its buttons: the references forget them.
  B->AddComponent(ButtonB);
  Free(ButtonB);
  // The button had been added to B twice by now; neither addition may leave an entry behind.
  EXPECT_EQ(B->GetComponentsCount(), 0);
  // The group's flag was still true, so this call really reaches the references instead of
  // stopping as a repeated value.
  Group.SetEnabled(false);  // the sanitizer build watches the freed button
}

TEST_F(ControlGroup_, TheDirectoryFindsReferencesOfEveryGroupByNameUntilTheirGroupGoes) {
  // Held by pointer so that it can be destroyed in mid-test while Second lives on.
  auto First = std::make_unique<TControlGroup>(nullptr);
  TControlGroup Second(nullptr);
  TControlRef* Knob = First->Add("KnobCtrl", "", TButton::StaticClass());
  TControlRef* Edit = Second.Add("", "", TEdit::StaticClass());
  TControlRef* Found = nullptr;
  EXPECT_TRUE(GlobalFindClass("knobctrl", Found));
  EXPECT_EQ(Found, Knob);
  EXPECT_FALSE(GlobalFindClass("TButton", Found)) << "by name, not by class";
  // A failed search clears the result, so the reference found before does not linger in it.
  EXPECT_EQ(Found, nullptr);
  // Found under its class name only because the empty name was filled in from the class.
  EXPECT_TRUE(GlobalFindClass("TEdit", Found));
  EXPECT_EQ(Found, Edit);
  First.reset();
  EXPECT_FALSE(GlobalFindClass("KnobCtrl", Found)) << "a freed reference is never handed out";
  // A group made again with the same classes is found instead.
  TControlGroup Again(nullptr);
  TControlRef* Knob2 = Again.Add("KnobCtrl", "", TButton::StaticClass());
  EXPECT_TRUE(GlobalFindClass("KnobCtrl", Found));
  EXPECT_EQ(Found, Knob2);
}

// A component class no one registered: setting it registers it with the stream.
class TUnlistedWidget : public TButton {
  FW_COMPONENT(TUnlistedWidget, TButton)
public:
  using TButton::TButton;
};

TEST_F(ControlGroup_, SettingAClassRegistersItWithTheStream) {
  // The test means something only if the class is still unknown at this point.
  EXPECT_EQ(GetClass("TUnlistedWidget"), nullptr);
  TControlGroup Group(nullptr);
  Group.Add("", "", TUnlistedWidget::StaticClass());
  EXPECT_EQ(GetClass("TUnlistedWidget"), TUnlistedWidget::StaticClass());
  // The registry outlives the test; without this, a repeated run in the same process would fail at
  // its first check.
  UnRegisterClass(TUnlistedWidget::StaticClass());
}

}  // namespace

// The class publishes nothing of its own, so the table body is empty.
FW_PUBLISHED(TUnlistedWidget) {}
