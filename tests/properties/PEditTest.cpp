// Tests of the object inspector window and the properties component, driven as a person uses
// them: clicks on the grid's value column, typing, Enter, and leaving an editor by clicking
// another row.
#include <gtest/gtest.h>

#include <set>

#include "framework/controls/ComCtrls.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/Grids.h"
#include "framework/controls/ListBoxes.h"
#include "framework/controls/StdCtrls.h"
#include "framework/core/TextForm.h"
#include "framework/ui/Menus.h"
#include "components/colorcombo.h"
#include "properties/PEdit.h"
#include "support/UiTestSupport.h"

namespace {

using namespace fw;
using namespace ombrix;

// A host form: two buttons, an edit with its label, a main menu as the form's menu and a popup
// menu.
class TInspectedForm : public TForm {
  FW_COMPONENT(TInspectedForm, TForm)
public:
  // No layout is read in this constructor. The pointers below stay null until a layout is loaded
  // and its objects are bound to the published fields.
  explicit TInspectedForm(TComponent* AOwner) : TForm(AOwner) {}
  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;
  TEdit* Edit1 = nullptr;
  TLabel* Label1 = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
};

// A form that carries its own properties component, as a host developer drops it.
class TSelfInspectingForm : public TForm {
  FW_COMPONENT(TSelfInspectingForm, TForm)
public:
  explicit TSelfInspectingForm(TComponent* AOwner) : TForm(AOwner) {}
  TPropertiesComponent* Props1 = nullptr;
};

}  // namespace

FW_PUBLISHED(TInspectedForm) {
  // Each string must equal the object's name in `InspectedLayout` as well as the field it fills,
  // because that name is what ties a loaded object to its pointer. A renamed object would leave
  // its field null and break the tests that reach it through `Host`.
  p.Field("Button1", &TInspectedForm::Button1);
  p.Field("Button2", &TInspectedForm::Button2);
  p.Field("Edit1", &TInspectedForm::Edit1);
  p.Field("Label1", &TInspectedForm::Label1);
  p.Field("MainMenu1", &TInspectedForm::MainMenu1);
  p.Field("PopupMenu1", &TInspectedForm::PopupMenu1);
}
FW_PUBLISHED(TSelfInspectingForm) { p.Field("Props1", &TSelfInspectingForm::Props1); }

namespace {

// The tests depend on these values. `Button1` starts at Left 8 and Width 75 and refers to the
// popup menu while `Button2` refers to none, `Edit1` is the one component whose name begins with
// E, and the form with its six components makes the seven entries expected in the component list.
// Adding or renaming an object here changes those expectations.
const char* const InspectedLayout = R"(object InspectedForm: TInspectedForm
  Left = 400
  Top = 20
  Width = 300
  Height = 200
  Caption = 'Inspected'
  Menu = MainMenu1
  object Button1: TButton
    Left = 8
    Top = 8
    Width = 75
    Height = 25
    Caption = 'Button1'
    PopupMenu = PopupMenu1
  end
  object Button2: TButton
    Left = 8
    Top = 40
    Width = 75
    Height = 25
    Caption = 'Button2'
  end
  object Edit1: TEdit
    Left = 8
    Top = 72
    Width = 120
    Height = 21
  end
  object Label1: TLabel
    Left = 8
    Top = 100
    Caption = 'Label1'
    FocusControl = Edit1
  end
  object MainMenu1: TMainMenu
  end
  object PopupMenu1: TPopupMenu
  end
end)";

// A template, not a loadable layout: `SelfInspecting` puts True or False in place of `%s` before
// the text is parsed.
const char* const SelfInspectingLayout = R"(object SelfInspectingForm: TSelfInspectingForm
  Left = 400
  Top = 20
  Width = 200
  Height = 100
  object Props1: TPropertiesComponent
    AutoShow = %s
  end
end)";

// The point is relative to the list box, as `test::Click` takes it together with the control.
TPoint CenterOfItem(TListBox* List, int Index) {
  const TRect R = List->ItemRect(Index);
  return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}

// Fixture with a fresh host form and a fresh inspector for each test, the inspector already
// showing `Button1`. Both are owned by `Application`, so the pointers here only borrow them. The
// helpers act through the visible grid, so a test reads what a person would read and leaves an
// editor the way a person would.
class PEdit_ : public test::TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    // `SetUp` runs before every test in one process, so the layout is registered only the first
    // time.
    if (!FindLayout(TInspectedForm::StaticClass())) RegisterLayout(TInspectedForm::StaticClass(), InspectedLayout);
    RegisterClasses({TInspectedForm::StaticClass(), TSelfInspectingForm::StaticClass()});
    Host = Create<TInspectedForm>(Application);
    Host->Show();
    Inspector = new TPropertiesComponent(Application);
    W = Inspector->Form();
    // The window spans 10 to 308 across, clear of the host form that starts at 400, and is tall
    // enough to show many rows at once.
    W->SetBounds(10, 10, 298, 700);
    Inspector->SpyComp(Host->Button1);
    Inspector->Show();
    test::PumpMessages();
  }
  void TearDown() override {
    // A test may have set a handler that captures its own local variables. Those are gone by now,
    // so the handler is dropped before the base class tears the windows down and could raise
    // anything through it.
    Application->OnException = nullptr;
    TUiTest::TearDown();
  }

  // Searches the property grid only; event rows live in `GridMeth` and are not found here. The
  // match is exact and the first one wins. A missing name marks the test as failed but does not
  // stop it.
  int RowOf(const std::string& Name) const {
    for (int R = 0; R < W->PropGrid->RowCount(); ++R)
      if (W->PropGrid->Cells(0, R) == Name) return R;
    ADD_FAILURE() << "no row " << Name;
    return -1;
  }
  // Reads the text as displayed, so it includes whatever a property filter made of the value.
  std::string ValueOf(const std::string& Name) const { return W->PropGrid->Cells(1, RowOf(Name)); }
  std::string Status() const { return W->StatusBar1->Panels()->Items(0)->Text(); }
  // Clicks the value (or name) column of the property's row, scrolled into view first.
  void ClickRow(const std::string& Name, int Column = 1) {
    const int R = RowOf(Name);
    // The visible rows run from `TopRow` up to but not including `TopRow` plus the count: with a
    // top row of 5 and 10 visible rows, row 14 is clicked where it is and row 15 is scrolled to
    // the top first.
    if (R < W->PropGrid->TopRow() || R >= W->PropGrid->TopRow() + W->PropGrid->VisibleRowCount())
      W->PropGrid->SetTopRow(R);
    // The cell is measured only after pending messages are handled, so that the rectangle belongs
    // to the grid as it now stands. An editor still open on another row is applied by the click
    // that follows.
    test::PumpMessages();
    const TRect Cell = W->PropGrid->CellRect(Column, R);
    test::Click(W->PropGrid, TPoint{(Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2});
  }
  // Replaces the text of the edit box in place and presses Enter.
  void TypeAndEnter(const std::string& Text) {
    // A fatal assertion leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(W->EditText->Visible());
    W->EditText->SelectAll();
    test::TypeText(Text);
    test::PressKey(VK_RETURN);
  }
  // `Changes` counts the calls made before a value is written and `Changed` those made after it.
  // An accepted edit raises both by one, a rejected one only the first. Tests that don't call this
  // leave the events unassigned.
  void CountEvents() {
    Inspector->OnPropertyChange = [this](TComponent*&, TEProperty*) { ++Changes; };
    Inspector->OnPropertyChanged = [this](TComponent*&, TEProperty*) { ++Changed; };
  }

  TInspectedForm* Host = nullptr;
  TPropertiesComponent* Inspector = nullptr;
  TFrmProperties* W = nullptr;
  int Changes = 0;
  int Changed = 0;
};

TEST_F(PEdit_, ListsTheButtonsPropertiesEventsAndItsFormsComponents) {
  EXPECT_EQ(W->Caption(), "Object Inspector [C]");
  EXPECT_EQ(W->ListComp->Text(), "Button1: TButton");
  EXPECT_EQ(W->ListComp->Items()->Strings(0), "Button1: TButton") << "sorted by text";
  EXPECT_NE(W->ListComp->Items()->IndexOf("InspectedForm: TInspectedForm"), -1);
  // The form itself, two buttons, the edit, the label and two menus.
  EXPECT_EQ(W->ListComp->Items()->Count(), 7);
  EXPECT_EQ(W->Component, Host->Button1);
  EXPECT_EQ(ValueOf("Caption"), "Button1");
  EXPECT_EQ(ValueOf("Left"), "8");
  EXPECT_EQ(W->PropGrid->RowCount(), W->Props->PropCount());
  bool HasOnClick = false;
  for (int R = 0; R < W->GridMeth->RowCount(); ++R)
    if (W->GridMeth->Cells(0, R) == "OnClick") {
      HasOnClick = true;
      EXPECT_EQ(W->GridMeth->Cells(1, R), "(TNotifyEvent) Procedure ( Address Sender: TObject )");
    }
  EXPECT_TRUE(HasOnClick);
  // The name column selects and reports the row, but places no editor.
  ClickRow("Caption", 0);
  EXPECT_EQ(Status(), "Property: Caption, Value:Button1");
  EXPECT_EQ(W->CurrentEditor, nullptr);
  test::SaveWindowScreenshot(W->Handle(), test::ScreenshotPath("inspector-button"));
}

TEST_F(PEdit_, ChoosingAnotherComponentInTheListShowsIt) {
  W->ListComp->SetFocus();
  // The keystroke jumps to the entry that begins with E, which is `Edit1` alone.
  test::TypeText("E");
  EXPECT_EQ(W->Component, Host->Edit1);
  EXPECT_EQ(ValueOf("Name"), "Edit1");
  // The window and the properties component each remember a component. Picking from the list moves
  // only the window's, while `SpyComp` sets the component's own.
  EXPECT_EQ(Inspector->Component(), Host->Button1) << "the component's own choice is unchanged";
}

// A listed component destroyed while another is shown leaves the list, so it cannot be picked.
TEST_F(PEdit_, ADestroyedComponentLeavesTheListAtOnce) {
  const int Listed = W->ListComp->Items()->Count();
  delete Host->Edit1;
  // The field is not a tracked reference, so it is cleared by hand to keep a dangling pointer out
  // of the fixture.
  Host->Edit1 = nullptr;
  EXPECT_EQ(W->ListComp->Items()->Count(), Listed - 1);
  EXPECT_EQ(W->ListComp->Items()->IndexOf("Edit1: TEdit"), -1);
  EXPECT_EQ(W->ListComp->Text(), "Button1: TButton");
  W->ListComp->SetFocus();
  // No entry begins with E any more, so the key must leave the selection on `Button1`.
  test::TypeText("E");
  EXPECT_EQ(W->Component, Host->Button1);
}

TEST_F(PEdit_, AnIntegerAppliesWithEnterAndByClickingAnotherRow) {
  CountEvents();
  ClickRow("Left");
  ASSERT_EQ(W->CurrentEditor, W->EditText);
  EXPECT_EQ(W->EditText->Text(), "8");
  EXPECT_TRUE(W->EditText->Focused());
  TypeAndEnter("120");
  EXPECT_EQ(Host->Button1->Left(), 120);
  EXPECT_EQ(ValueOf("Left"), "120");
  EXPECT_EQ(Status(), "Property: Left, Value:120") << "the status line tells the new value";
  EXPECT_FALSE(W->EditText->Visible());
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Changed, 1);

  // No Enter is pressed here: the click on Width must first write 33 to Top and then open its own
  // editor, in that order, or the status line would end up describing Top.
  ClickRow("Top");
  W->EditText->SelectAll();
  test::TypeText("33");
  ClickRow("Width");
  EXPECT_EQ(Host->Button1->Top(), 33) << "leaving the edit box applies it";
  EXPECT_EQ(ValueOf("Top"), "33");
  EXPECT_EQ(W->CurrentEditor, W->EditText);
  EXPECT_EQ(W->EditRow, RowOf("Width"));
  EXPECT_EQ(W->EditText->Text(), "75");
  EXPECT_EQ(Status(), "Property: Width, Value:75") << "the row clicked, not the row applied";

  // The applied row opens again when clicked once more.
  test::PressKey(VK_RETURN);
  ClickRow("Width");
  EXPECT_TRUE(W->EditText->Visible());
}

TEST_F(PEdit_, TheKeyboardOpensAppliesAndDropsAnEdit) {
  // Selecting by the name column opens no editor, so the arrow key reaches the grid and moves to
  // the next row.
  ClickRow("Left", 0);
  test::PressKey(VK_DOWN);
  ASSERT_EQ(W->PropGrid->Row(), RowOf("ModalResult"));
  test::PressKey(VK_RETURN);
  ASSERT_EQ(W->CurrentEditor, W->EditCombo) << "ModalResult's filter values";
  EXPECT_TRUE(W->EditCombo->Focused());
  // The property starts at 0, so one step down the list gives the entry for 1, shown as `mrOk`.
  test::PressKey(VK_DOWN);
  test::PressKey(VK_TAB);
  EXPECT_EQ(Host->Button1->ModalResult(), TModalResult(1)) << "leaving by Tab applies";
  EXPECT_EQ(ValueOf("ModalResult"), "mrOk");
  EXPECT_TRUE(W->PropGrid->Focused()) << "Tab goes back to the grid";

  ClickRow("Left", 0);
  test::PressKey(VK_F2);
  ASSERT_TRUE(W->EditText->Focused());
  test::TypeText("77");
  test::PressKey(VK_ESCAPE);
  EXPECT_FALSE(W->EditText->Visible());
  EXPECT_TRUE(W->PropGrid->Focused());
  EXPECT_EQ(Host->Button1->Left(), 8) << "Escape drops the edit";

  // Typing on a row starts its edit from what is typed, through the row's key filter.
  ClickRow("Left", 0);
  // The text replaces the old value: with 8 shown before, the result is 42 and not 842.
  test::TypeText("x42");
  EXPECT_TRUE(W->EditText->Focused());
  EXPECT_EQ(W->EditText->Text(), "42") << "the integer filter refuses the letter";
  test::PressKey(VK_RETURN);
  EXPECT_EQ(Host->Button1->Left(), 42);
}

TEST_F(PEdit_, ARejectedValueReachesTheApplicationAndChangesNothing) {
  CountEvents();
  std::string Error;
  Application->OnException = [&](TObject*, const Exception& E) { Error = E.Message(); };
  ClickRow("Left");
  // Each character passes the integer key filter, which takes digits and the minus sign wherever
  // they stand. Only the conversion on Enter can refuse the whole text.
  TypeAndEnter("1-2");
  EXPECT_FALSE(Error.empty()) << "the conversion error went to the application";
  EXPECT_EQ(Host->Button1->Left(), 8);
  EXPECT_EQ(ValueOf("Left"), "8");
  // The first event fires before the conversion fails and the second is never reached, hence 1 and
  // 0.
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Changed, 0);
  EXPECT_FALSE(W->EditText->Visible());
  // Text that never met the key filter (pasted) is checked as it is applied.
  Error.clear();
  ClickRow("Left");
  W->EditText->SetText("12a");
  test::PressKey(VK_RETURN);
  EXPECT_FALSE(Error.empty());
  EXPECT_EQ(Host->Button1->Left(), 8);
  EXPECT_EQ(ValueOf("Left"), "8");
  // A name is refused when empty as when taken: the button keeps its name, so its field.
  for (const char* Name : {"", "Button2"}) {
    SCOPED_TRACE(Name);
    Error.clear();
    ClickRow("Name");
    W->EditText->SelectAll();
    // Typing an empty string sends no keys, so the old name has to be deleted explicitly for the
    // empty case to be tested.
    test::PressKey(VK_DELETE);
    test::TypeText(Name);
    test::PressKey(VK_RETURN);
    EXPECT_FALSE(Error.empty());
    EXPECT_EQ(Host->Button1->Name(), "Button1");
    EXPECT_EQ(Host->FindComponent("Button1"), Host->Button1);
    EXPECT_EQ(ValueOf("Name"), "Button1");
  }
  // Still usable.
  Error.clear();
  ClickRow("Top");
  TypeAndEnter("44");
  EXPECT_EQ(Host->Button1->Top(), 44);
  EXPECT_TRUE(Error.empty());
}

TEST_F(PEdit_, TheKeyFiltersFollowThePropertysKind) {
  // `Typed` is sent key by key and `Shown` is what the filter lets through: for Left, `-1x2` loses
  // the x and leaves `-12`.
  struct TCase {
    TComponent* Component;
    const char* Property;
    const char* Typed;
    const char* Shown;
  };
  const TCase Cases[] = {
      {Host->Edit1, "PasswordChar", "5a", "a"},      // a digit waits for "#"
      {Host->Edit1, "PasswordChar", "#65", "#65"},
      {Host->Button1, "Caption", "Ok 12", "Ok 12"},  // strings take anything
      {Host->Button1, "Left", "-1x2", "-12"},        // a signed integer: digits and "-"
      {Host->Button1, "Tag", "x-99", "-99"},         // the 64-bit row filters alike
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Property);
    Inspector->SpyComp(C.Component);
    ClickRow(C.Property);
    ASSERT_EQ(W->CurrentEditor, W->EditText);
    W->EditText->SelectAll();
    test::PressKey(VK_DELETE);
    test::TypeText(C.Typed);
    EXPECT_EQ(W->EditText->Text(), C.Shown);
    // Backspace arrives as a character too, so a filter that accepted only its listed characters
    // would swallow it. `#65` must shrink from three characters to two.
    test::PressKey(VK_BACK);
    EXPECT_EQ(W->EditText->Text().size(), std::string(C.Shown).size() - 1) << "Backspace edits";
    // Escape drops the text so that no case writes to the component, and the name column click
    // then parks the grid on a row without an editor before the next case.
    test::PressKey(VK_ESCAPE);
    ClickRow("Name", 0);
  }
}

TEST_F(PEdit_, TheSixtyFourBitTagIsShownAndEdited) {
  EXPECT_EQ(ValueOf("Tag"), "0");
  ClickRow("Tag");
  // The value lies below the 32-bit minimum of -2147483648, so any narrowing on the way in or out
  // would show.
  TypeAndEnter("-5000000000");
  EXPECT_EQ(Host->Button1->Tag(), NativeInt(-5000000000LL));
  EXPECT_EQ(ValueOf("Tag"), "-5000000000");
}

TEST_F(PEdit_, TheColourListHasNoDuplicatesHoweverOftenItIsPlaced) {
  Inspector->SpyComp(Host);
  // The editor is placed twice with another row between, since a list filled again on each placing
  // would double its names only the second time.
  ClickRow("Color");
  ClickRow("Caption");
  ClickRow("Color");
  ASSERT_EQ(W->CurrentEditor, W->CColor);
  std::set<std::string> Names;
  for (int I = 0; I < W->CColor->Items()->Count(); ++I) Names.insert(W->CColor->Items()->Strings(I));
  EXPECT_EQ(int(Names.size()), W->CColor->Items()->Count());
  EXPECT_EQ(W->CColor->Text(), ValueOf("Color"));
  test::SaveWindowScreenshot(W->Handle(), test::ScreenshotPath("inspector-form-colour"));
}

TEST_F(PEdit_, ASetEditorGrowsByItsValuesAndTogglesMembers) {
  ClickRow("Caption");
  // The height of a plain one-line editor is the yardstick: with four members the list must be at
  // least three item heights taller.
  const int OneRow = W->EditText->Height();
  ClickRow("Anchors");
  ASSERT_EQ(W->CurrentEditor, W->EditList);
  EXPECT_EQ(W->EditList->Items()->Count(), 4);
  EXPECT_GE(W->EditList->Height(), OneRow + 3 * W->EditList->ItemHeight());
  EXPECT_GE(W->EditList->ClientHeight(), 4 * W->EditList->ItemHeight()) << "every member shows";
  W->EditList->SetFocus();
  test::PressKey(VK_END);
  // A top index still at 0 after End means that the fourth member was already in view.
  EXPECT_EQ(W->EditList->TopIndex(), 0) << "the last member is reached without scrolling";
  test::PressKey(VK_HOME);
  // The button starts anchored left and top, which are members 0 and 1. Clicking member 2 adds the
  // right anchor, and leaving the row writes the set.
  EXPECT_TRUE(W->EditList->Selected(0));
  EXPECT_TRUE(W->EditList->Selected(1));
  EXPECT_FALSE(W->EditList->Selected(2));
  test::SaveWindowScreenshot(W->Handle(), test::ScreenshotPath("inspector-set-editor"));
  test::Click(W->EditList, CenterOfItem(W->EditList, 2));
  EXPECT_TRUE(W->EditList->Selected(2));
  EXPECT_EQ(W->EditList->Tag(), 1);
  ClickRow("Width");
  EXPECT_EQ(Host->Button1->Anchors(), (TAnchors{akLeft, akTop, akRight}));
  EXPECT_EQ(ValueOf("Anchors"), "[akLeft,akTop,akRight]");
}

TEST_F(PEdit_, BooleanAndEnumerationDropDownsPickAValue) {
  ClickRow("Enabled");
  ASSERT_EQ(W->CurrentEditor, W->EditCombo);
  ASSERT_EQ(W->EditCombo->Items()->Count(), 2);
  EXPECT_EQ(W->EditCombo->Items()->Strings(0), "False");
  EXPECT_EQ(W->EditCombo->Text(), "True");
  test::TypeText("F");
  ClickRow("Caption");
  EXPECT_FALSE(Host->Button1->Enabled());
  EXPECT_EQ(ValueOf("Enabled"), "False");

  ClickRow("Cursor");
  ClickRow("Caption");
  EXPECT_EQ(Host->Button1->Cursor(), crDefault) << "leaving without a change writes nothing";

  ClickRow("Align");
  ASSERT_EQ(W->CurrentEditor, W->EditCombo);
  EXPECT_EQ(W->EditCombo->Text(), "alNone");
  EXPECT_EQ(W->EditCombo->Items()->Count(), 6);
  // Home followed by Down lands on the second entry whatever was selected before, and that entry
  // must be `alClient`.
  test::PressKey(VK_HOME);
  test::PressKey(VK_DOWN);
  ClickRow("Caption");
  EXPECT_EQ(Host->Button1->Align(), alClient);
}

// Only a property whose name speaks of a menu shows the referred component's name; any other
// reference, a nil one and an owned object show the class, and the drop-down shows the choice.
TEST_F(PEdit_, MenuReferencesShowTheMenusNameOtherReferencesTheirClass) {
  EXPECT_EQ(ValueOf("PopupMenu"), "PopupMenu1");
  EXPECT_EQ(ValueOf("Font"), "(TFont)");
  Inspector->SpyComp(Host->Button2);
  EXPECT_EQ(ValueOf("PopupMenu"), "(TPopupMenu)");
  Inspector->SpyComp(Host->Label1);
  // The text names the property's declared class, not the `TEdit` it refers to, so a nil reference
  // would read the same. The drop-down below is where the actual target shows.
  EXPECT_EQ(ValueOf("FocusControl"), "(TWinControl)");
  ClickRow("FocusControl");
  ASSERT_EQ(W->CurrentEditor, W->EditCombo);
  EXPECT_EQ(W->EditCombo->Text(), "Edit1");
  Inspector->SpyComp(Host);
  EXPECT_EQ(ValueOf("Menu"), "MainMenu1");
  ClickRow("Menu");
  ASSERT_EQ(W->CurrentEditor, W->EditCombo);
  EXPECT_EQ(W->EditCombo->Items()->Count(), 1) << "only main menus of the form are offered";
  EXPECT_EQ(W->EditCombo->Text(), "MainMenu1");
}

// `Name` and `Value` come by reference, so a filter can rewrite a row as well as drop it: Left
// with 8 is listed as `left of 8`. `Skip` is assigned on every call, so no earlier answer carries
// over.
void SkipCaption(std::string& Name, std::string& Value, TComponent*, const TPropInfo*, bool& Skip) {
  Skip = Name == "Caption";
  if (Name == "Left") Value = "left of " + Value;
}
void SkipEdits(TComponent* C, bool& Skip) { Skip = C->Name() == "Edit1"; }

TEST_F(PEdit_, FiltersLeaveRowsAndComponentsOut) {
  const int All = W->PropGrid->RowCount();
  Inspector->SetFilterProperties(&SkipCaption);
  Inspector->SetFilterComponent(&SkipEdits);
  // The grid was filled before the filters were set, so it is rebuilt here to apply them.
  Inspector->Refresh();
  // One row fewer, for Caption. The loop below checks that the dropped row left no blank line
  // behind.
  EXPECT_EQ(W->PropGrid->RowCount(), All - 1);
  for (int R = 0; R < W->PropGrid->RowCount(); ++R) EXPECT_FALSE(W->PropGrid->Cells(0, R).empty()) << R;
  EXPECT_EQ(ValueOf("Left"), "left of 8");
  EXPECT_EQ(W->ListComp->Items()->IndexOf("Edit1: TEdit"), -1);
  // A component the filter leaves out cannot be shown: the window keeps what it showed.
  Inspector->SpyComp(Host->Edit1);
  EXPECT_EQ(W->Component, Host->Button1);
}

TEST_F(PEdit_, ABeforeHandlerMayReplaceTheWrittenComponent) {
  TComponent* Seen = nullptr;
  // The handler receives the pointer by reference, so assigning to it redirects the write that
  // follows. The window then moves on to the replacement as well.
  Inspector->OnPropertyChange = [&](TComponent*& C, TEProperty*) { C = Host->Button2; };
  Inspector->OnPropertyChanged = [&](TComponent*& C, TEProperty* E) {
    Seen = C;
    EXPECT_EQ(E->Value, "99");
  };
  ClickRow("Left");
  TypeAndEnter("99");
  EXPECT_EQ(Host->Button2->Left(), 99);
  EXPECT_EQ(Host->Button1->Left(), 8);
  EXPECT_EQ(Seen, Host->Button2);
  EXPECT_EQ(W->Component, Host->Button2);
}

TEST_F(PEdit_, NoneEmptiesTheWindowAndADestroyedComponentIsForgotten) {
  Inspector->SpyComp(nullptr);
  EXPECT_FALSE(W->PropGrid->Visible());
  EXPECT_FALSE(W->GridMeth->Visible());
  EXPECT_EQ(W->ListComp->Items()->Count(), 0);
  EXPECT_EQ(Inspector->Component(), nullptr);
  // Refreshing with nothing chosen must neither fail nor bring the grids back.
  Inspector->Refresh();
  EXPECT_FALSE(W->PropGrid->Visible());

  Inspector->SpyComp(Host->Button2);
  ClickRow("Left");
  // The component is destroyed while its Left editor is still open, so the window has to give up
  // the editor's target too. The closing `Refresh` would touch a dead component if either pointer
  // had survived.
  delete Host->Button2;
  test::PumpMessages();
  EXPECT_EQ(W->Component, nullptr);
  EXPECT_EQ(Inspector->Component(), nullptr);
  EXPECT_FALSE(W->PropGrid->Visible());
  Inspector->Refresh();
}

TEST_F(PEdit_, ThePreviewFollowsTheComponentsValueNotTheMenu) {
  EXPECT_FALSE(W->GroupBox1->Visible());
  Inspector->SetImagePreview(true);
  EXPECT_TRUE(W->GroupBox1->Visible());
  EXPECT_TRUE(W->Splitter1->Visible());
  EXPECT_TRUE(W->Test1->Checked());
  // The menu item hides the preview without changing the stored property, so the next
  // `SetImagePreview(true)` sees no change and does nothing.
  W->Test1->Click();
  EXPECT_FALSE(W->Test1->Checked());
  EXPECT_FALSE(W->GroupBox1->Visible());
  Inspector->SetImagePreview(true);
  EXPECT_FALSE(W->GroupBox1->Visible()) << "the stored value was still True";
  W->Alwaysontop1->Click();
  EXPECT_EQ(W->FormStyle(), fsStayOnTop);
}

std::string SelfInspecting(bool AutoShow) {
  std::string Text = SelfInspectingLayout;
  // The 2 is the length of `%s`; `find` must succeed, so the template has to keep its placeholder.
  Text.replace(Text.find("%s"), 2, AutoShow ? "True" : "False");
  return Text;
}

TEST_F(PEdit_, LoadingShowsTheOwnerOnlyWithAutoShow) {
  for (bool AutoShow : {true, false}) {
    SCOPED_TRACE(AutoShow);
    auto* Form = new TSelfInspectingForm(Application);
    // The text is loaded into the existing form, which binds `Props1` and lets the component act
    // on its `AutoShow` once loading is done.
    TextToComponent(SelfInspecting(AutoShow), Form);
    test::PumpMessages();
    ASSERT_NE(Form->Props1, nullptr);
    TFrmProperties* Shown = Form->Props1->Form();
    EXPECT_EQ(Shown->Visible(), AutoShow);
    EXPECT_EQ(Shown->ListComp->Text(), AutoShow ? "SelfInspectingForm: TSelfInspectingForm" : "");
    // Even when the window shows the owner, the component's own choice stays empty: showing on
    // load does not count as a `SpyComp` call.
    EXPECT_EQ(Form->Props1->Component(), nullptr);
    // The form owns its properties component, so deleting it here lets the second pass start with
    // a new pair.
    delete Form;
  }
}

}  // namespace
