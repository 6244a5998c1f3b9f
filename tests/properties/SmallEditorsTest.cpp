// Tests of the built-in property editors: the string list dialog (OK and Cancel), the font
// dialog cancelled, the picture editor's filters, and the menu editor's items, names and
// enabling rules. The dialogs are driven from idle steps as a person would use them.
#include <gtest/gtest.h>

#include "framework/controls/Buttons.h"
#include "framework/controls/ComCtrls.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/Grids.h"
#include "framework/controls/ListBoxes.h"
#include "framework/controls/StdCtrls.h"
#include "framework/core/SysUtils.h"
#include "framework/graphics/Graphics.h"
#include "framework/ui/Menus.h"
#include "properties/BuiltinEditors.h"
#include "properties/DesignChange.h"
#include "properties/PEdit.h"
#include "properties/StEdit.h"
#include "properties/emenu.h"
#include "properties/ImageZoom.h"
#include "properties/ImgLst.h"
#include "framework/controls/ImgList.h"
#include "support/UiTestSupport.h"

namespace {

using namespace fw;
using namespace ombrix;

// Looks the control up by name on the modal form now showing. With no modal form, no such
// component, or one of another type, it records a failure that does not stop the test and returns
// null.
template <class T = TControl> T* OnDialog(const char* Name) {
  TCustomForm* Form = test::ActiveModalForm();
  T* Control = Form ? dyn_cast<T>(Form->FindComponent(Name)) : nullptr;
  EXPECT_NE(Control, nullptr) << "no " << Name << " on the dialog showing";
  return Control;
}

// A missing control has already been reported by OnDialog, so the click is merely skipped and the
// remaining steps still run and can close the dialog.
void ClickOnDialog(const char* Name) {
  if (auto* C = OnDialog(Name)) test::Click(C);
}

// Aims at the middle of the rectangle the tree itself reports for the node, so the click follows
// the real layout. A node spanning 20 to 60 across is clicked at 40. The node must be in view.
void ClickNode(TTreeView* Tree, int Index) {
  const TRect R = Tree->Items()->Item(Index)->DisplayRect(true);
  test::Click(Tree, TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
}

// Writes Text into the property Row of the menu editor's own inspector, as typed there.
void WriteInMenuEditorsInspector(const std::string& Row, const std::string& Text) {
  // FrmMenu is set only while the menu editor is open, so this may be called only from a step that
  // runs inside the dialog.
  TStringGrid* Grid = FrmMenu->PComp->Form()->PropGrid;
  int R = 0;
  while (R < Grid->RowCount() && Grid->Cells(0, R) != Row) ++R;
  // With no such row the loop stops at RowCount and the assertion leaves this helper. It returns
  // from here only, so the calling step carries on.
  ASSERT_LT(R, Grid->RowCount()) << "no row " << Row;
  // Scrolls the wanted row into view and lets the grid handle that before its rectangle is read,
  // since the click needs the position the cell has after scrolling.
  Grid->SetTopRow(R);
  test::PumpMessages();
  const TRect Cell = Grid->CellRect(1, R);
  test::Click(Grid, TPoint{(Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2});
  // Selecting the old value first makes the typed text replace it instead of being added to it.
  // Enter then hands the new value over to the property.
  FrmMenu->PComp->Form()->EditText->SelectAll();
  test::TypeText(Text);
  test::PressKey(VK_RETURN);
}

// Gives each test a fresh application with a visible form and a memo of three lines on it. The
// form is the designed object and the memo the component whose properties are edited.
class SmallEditors : public test::TUiTest {
protected:
  void SetUp() override {
    // The base set-up has to come first: it starts the application that owns the form created
    // next.
    TUiTest::SetUp();
    Form = Create<TForm>(Application);
    Form->SetBounds(300, 20, 300, 200);
    Memo = new TMemo(Form);
    Memo->SetParent(Form);
    Memo->Lines()->SetText("one\ntwo\nthree\n");
    Form->Show();
    test::PumpMessages();
  }
  static const TPropInfo* Prop(TObject* Instance, const char* Name) { return GetPropInfo(Instance, Name); }
  TForm* Form = nullptr;
  TMemo* Memo = nullptr;
  // Takes the text argument that the editor functions ask for. No test here reads it.
  std::string Ignored;
};

TEST_F(SmallEditors, TheEditorsAreRegisteredInTheirOrder) {
  std::vector<std::string> Names;
  // The first six: the engine's tests add their own after these in the same program.
  for (TPropertyEdit* E = PropertyEditStart; E && Names.size() < 6; E = E->Next) Names.push_back(E->TypeName);
  EXPECT_EQ(Names, (std::vector<std::string>{"TStrings", "TFont", "TBitMap", "TIcon", "TPicture", "TMenuItem"}));
  // The editor is registered as "TBitMap", so finding it as "TBitmap" shows that the lookup
  // ignores case.
  EXPECT_EQ(FindEditor("TBitmap")->Edit, &EditPicture) << "matched without case";
}

TEST_F(SmallEditors, TheStringListDialogCopiesBackOnlyOnOk) {
  std::vector<std::string> Shown;
  // The steps run one per idle pass inside the dialog's modal loop. The first records the lines
  // shown and adds a fourth to the dialog's own memo, the second cancels, so the count of three
  // afterwards proves that the edit stayed in the dialog.
  test::RunWithSteps({[&] {
                        auto* Editor = OnDialog<TMemo>("Editor");
                        for (int I = 0; I < Editor->Lines()->Count(); ++I) Shown.push_back(Editor->Lines()->Strings(I));
                        Editor->Lines()->Add("four");
                      },
                      [] { ClickOnDialog("BitBtn2"); }},
                     [&] { EditStrings(Memo, Prop(Memo, "Lines"), Ignored); });
  EXPECT_EQ(Shown, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(Memo->Lines()->Count(), 3) << "Cancel changes nothing";
  EXPECT_EQ(StringEditor, nullptr) << "freed after use";

  // Through the inspector's "..." button, as a person opens it.
  auto* Inspector = new TPropertiesComponent(Application);
  TFrmProperties* W = Inspector->Form();
  // The click below uses the row's rectangle without scrolling to it first, so the window has to
  // be tall enough to have the Lines row in view.
  W->SetBounds(10, 10, 298, 700);
  Inspector->SpyComp(Memo);
  Inspector->Show();
  test::PumpMessages();
  // Stays at -1 when the inspector has no Lines row, and the assertion then stops the test before
  // a rectangle is asked for.
  int Row = -1;
  for (int R = 0; R < W->PropGrid->RowCount(); ++R)
    if (W->PropGrid->Cells(0, R) == "Lines") Row = R;
  ASSERT_GE(Row, 0);
  const TRect Cell = W->PropGrid->CellRect(1, Row);
  test::Click(W->PropGrid, TPoint{(Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2});
  ASSERT_EQ(W->CurrentEditor, W->EditButton);
  EXPECT_TRUE(W->EditorExe->Visible());
  EXPECT_EQ(W->EditorExe->Text(), "(TStrings)");
  test::SaveWindowScreenshot(W->Handle(), test::ScreenshotPath("inspector-editor-button"));
  // The click on the button opens the dialog and returns only after it closes, so it is the action
  // the steps run within. This time OK is pressed, and the three lines become four with the new
  // one at index 3.
  test::RunWithSteps({[] { OnDialog<TMemo>("Editor")->Lines()->Add("four"); }, [] { ClickOnDialog("BitBtn1"); }},
                     [&] { test::Click(W->EditButton); });
  EXPECT_EQ(Memo->Lines()->Count(), 4);
  EXPECT_EQ(Memo->Lines()->Strings(3), "four");

  // A double click on the value display opens the editor too, without the two events.
  int Events = 0;
  Inspector->OnPropertyChange = [&](TComponent*&, TEProperty*) { ++Events; };
  Inspector->OnPropertyChanged = [&](TComponent*&, TEProperty*) { ++Events; };
  // Selects the Lines cell again, so that its value display is there to receive the double click.
  test::Click(W->PropGrid, TPoint{(Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2});
  bool Opened = false;
  test::RunWithSteps({[&] {
                        Opened = OnDialog<TMemo>("Editor") != nullptr;
                        ClickOnDialog("BitBtn1");
                      }},
                     [&] { test::DoubleClick(W->EditorExe, TPoint{4, 4}); });
  EXPECT_TRUE(Opened);
  EXPECT_EQ(Events, 0);
}

// Sets four attributes before the dialog opens and compares the same four after Cancel, so a
// dialog that wrote to the font while open and did not put it back would be noticed.
TEST_F(SmallEditors, ACancelledFontKeepsItsAttributes) {
  TFont* Font = Memo->Font();
  Font->SetName("Liberation Serif");
  Font->SetSize(14);
  Font->SetStyle(TFontStyles{fsBold});
  Font->SetColor(clRed);
  test::RunWithSteps({[] { ClickOnDialog("CancelButton"); }}, [&] { EditFont(Memo, Prop(Memo, "Font"), Ignored); });
  EXPECT_EQ(Font->Name(), "Liberation Serif");
  EXPECT_EQ(Font->Size(), 14);
  EXPECT_EQ(Font->Style(), TFontStyles{fsBold});
  EXPECT_EQ(Font->Color(), clRed);
}

TEST_F(SmallEditors, ThePictureEditorOffersTheFilesOfThePropertysType) {
  auto* Image = new TImage(Form);
  auto* Button = new TBitBtn(Form);
  // One property to edit: its instance and name, and what the dialog's filter box must hold for
  // it.
  struct TCase {
    TObject* Instance;
    const char* Property;
    bool OwnList;   // the dialog's own list of graphic files
    const char* First;
  };
  const TCase Cases[] = {{Form, "Icon", false, "Icon files (*.ico)"},
                         {Button, "Glyph", false, "Bitmap files (*.bmp)"},
                         {Image, "Picture", true, ""}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Property);
    std::vector<std::string> Filters;
    test::RunWithSteps({[&] {
                          auto* Combo = OnDialog<TComboBox>("FilterCombo");
                          // If the combo box is missing the loop does not run, Filters stays empty
                          // and the assertion after the dialog ends the test. The next step still
                          // closes the dialog.
                          for (int I = 0; Combo && I < Combo->Items()->Count(); ++I)
                            Filters.push_back(Combo->Items()->Strings(I));
                        },
                        [] { ClickOnDialog("CancelButton"); }},
                       [&] { EditPicture(C.Instance, Prop(C.Instance, C.Property), Ignored); });
    ASSERT_FALSE(Filters.empty());
    // The general list is only required to hold more than one entry, so a new graphic format does
    // not break the test. For an icon or bitmap property the whole list is compared, which also
    // proves that nothing else is offered.
    if (C.OwnList) EXPECT_GT(Filters.size(), 1u) << "the graphic files the framework reads";
    else EXPECT_EQ(Filters, (std::vector<std::string>{C.First}));
  }
}

TEST_F(SmallEditors, TheMenuEditorNamesItemsAndEnablesItsButtons) {
  auto* Menu = new TMainMenu(Form);
  Menu->SetName("MainMenu1");
  // Filled in by the steps while the dialog is open and checked after it has closed, when its
  // controls can no longer be asked.
  bool AddDisabledForBlanks = false, SubDisabledFirst = false, SubEnabledAfterClick = false;
  bool InspectorShown = false;
  std::vector<std::string> Nodes;
  test::RunWithSteps(
      {[&] {
         auto* Edit1 = OnDialog<TEdit>("Edit1");
         // TypeText sends keys to whatever has the focus, so the caption box must have it before
         // the blanks are typed.
         Edit1->SetFocus();
         test::TypeText("   ");
         AddDisabledForBlanks = !OnDialog("BitBtn1")->Enabled();
         // Read before any node has been clicked, to compare with the state after the click in the
         // next step.
         SubDisabledFirst = !OnDialog("BitBtn2")->Enabled();
         Edit1->SetText("File");
         ClickOnDialog("BitBtn1");
         Edit1->SetText("Edit");
         ClickOnDialog("BitBtn1");
         InspectorShown = FrmMenu->PComp->Form()->Visible();
       },
       [&] {
         auto* Tree = OnDialog<TTreeView>("MenuEdit");
         // Read before the sub item is added, so only the two top-level captions are expected.
         for (int I = 0; I < Tree->Items()->Count(); ++I) Nodes.push_back(Tree->Items()->Item(I)->Text());
         // The first node is "File". Clicking it decides where the sub item "Open" goes, which the
         // checks below find under the first item.
         const TRect R = Tree->Items()->Item(0)->DisplayRect(true);
         test::Click(Tree, TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
         SubEnabledAfterClick = OnDialog("BitBtn2")->Enabled();
         OnDialog<TEdit>("Edit1")->SetText("Open");
         ClickOnDialog("BitBtn2");
       },
       [] { test::ActiveModalForm()->Close(); }},
      [&] { EditMenuItems(Menu, Prop(Menu, "Items"), Ignored); });
  EXPECT_TRUE(AddDisabledForBlanks);
  EXPECT_TRUE(SubDisabledFirst);
  EXPECT_TRUE(SubEnabledAfterClick);
  EXPECT_TRUE(InspectorShown) << "the new item is shown in the embedded inspector";
  EXPECT_EQ(Nodes, (std::vector<std::string>{"File", "Edit"}));
  ASSERT_EQ(Menu->Items()->Count(), 2);
  // Names are numbered in the order items are added, whatever their level: File is Menu1, Edit is
  // Menu2, and Open, though it sits below File, is Menu3.
  EXPECT_EQ(Menu->Items()->Items(0)->Name(), "Menu1");
  EXPECT_EQ(Menu->Items()->Items(1)->Name(), "Menu2");
  EXPECT_EQ(Menu->Items()->Items(1)->Caption(), "Edit");
  // The items belong to the form that owns the menu, not to the menu or the dialog, so they
  // outlive the editor.
  EXPECT_EQ(Menu->Items()->Items(0)->Owner(), Form);
  ASSERT_EQ(Menu->Items()->Items(0)->Count(), 1);
  EXPECT_EQ(Menu->Items()->Items(0)->Items(0)->Name(), "Menu3");
  EXPECT_EQ(FrmMenu, nullptr);
}

// The designer hears once, when the dialog closes, of items added or written in the dialog's
// inspector, so its project browser lists them; a look that changes nothing tells it nothing.
TEST_F(SmallEditors, TheMenuEditorTellsTheDesignerWhatItChangedWhenItCloses) {
  // Static storage lets the callback count without capturing anything. The field of the same name
  // in Case is the expected number.
  static int Calls;
  // The callback in force before is kept and put back at the end, so later tests do not report to
  // this one.
  const TDesignChangedProc Designers = SetDesignChangedProc([] { ++Calls; });
  struct Case {
    const char* Name;
    std::function<void()> Use;
    int Calls;
    const char* FirstCaption;
    int SubItems;  // of the first item
  } Cases[] = {
      {"an item looked at", [] { ClickNode(OnDialog<TTreeView>("MenuEdit"), 0); }, 0, "File", 0},
      {"an item added",
       [] {
         OnDialog<TEdit>("Edit1")->SetText("About");
         ClickOnDialog("BitBtn1");
       },
       1, "File", 0},
      // Only "Add menu" follows the caption box: a sub item is added with the caption as it is.
      {"a sub item added without a caption",
       [] {
         ClickNode(OnDialog<TTreeView>("MenuEdit"), 0);
         ClickOnDialog("BitBtn2");
       },
       1, "File", 1},
      {"a caption written in the inspector",
       [] {
         ClickNode(OnDialog<TTreeView>("MenuEdit"), 0);
         WriteInMenuEditorsInspector("Caption", "File menu");
       },
       1, "File menu", 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto* Menu = new TMainMenu(Form);
    auto* File = new TMenuItem(Form);
    File->SetCaption("File");
    Menu->Items()->Add(File);
    // Building the menu is not part of what is measured, so counting starts from zero just before
    // the dialog opens.
    Calls = 0;
    // Starts at -1 so that a closing step that never ran cannot pass for the expected zero.
    int CallsBeforeClose = -1;
    std::string FirstNode;
    test::RunWithSteps({C.Use,
                        [&] {
                          CallsBeforeClose = Calls;
                          FirstNode = OnDialog<TTreeView>("MenuEdit")->Items()->Item(0)->Text();
                          test::ActiveModalForm()->Close();
                        }},
                       [&] { EditMenuItems(Menu, Prop(Menu, "Items"), Ignored); });
    EXPECT_EQ(CallsBeforeClose, 0);
    EXPECT_EQ(Calls, C.Calls);
    EXPECT_EQ(File->Caption(), C.FirstCaption);
    // Must hold before the sub item is read below, as index 0 exists only when the count is right.
    ASSERT_EQ(File->Count(), C.SubItems);
    if (C.SubItems) EXPECT_EQ(File->Items(0)->Caption(), "");
    // The tree keeps the captions its nodes were made with.
    EXPECT_EQ(FirstNode, "File");
    delete Menu;
  }
  SetDesignChangedProc(Designers);
}

TEST_F(SmallEditors, TheImageContainerIsAHiddenDesignerObjectOf24PixelImages) {
  auto* Collect = Create<TImageCollect>(Application);
  EXPECT_EQ(ImageCollect, Collect);
  // The container keeps its own address in Tag, as an integer.
  EXPECT_EQ(Collect->Tag(), NativeInt(Collect));
  EXPECT_EQ(Collect->ImgList->Width(), 24);
  EXPECT_EQ(Collect->ImgList->Height(), 24);
  EXPECT_EQ(Collect->ImgList->Count(), 0);
  // Deleting the container must also clear the global pointer, or later users would reach a freed
  // object.
  delete Collect;
  EXPECT_EQ(ImageCollect, nullptr);
}

TEST_F(SmallEditors, TheZoomWindowClosesAndFreesItselfOnAClickOrDeactivation) {
  for (bool ByClick : {true, false}) {
    SCOPED_TRACE(ByClick);
    // The pointer is not kept, because the window frees itself. The test goes through the global
    // FormZoom, which is null again once that has happened.
    Create<TFormZoom>(Application)->Show();
    test::PumpMessages();
    ASSERT_NE(FormZoom, nullptr);
    EXPECT_EQ(FormZoom->ClientWidth(), 120);
    EXPECT_TRUE(FormZoom->Image->Stretch());
    // The two ways out: a click on the picture, or giving the focus to the other form, which
    // deactivates the zoom window.
    if (ByClick) test::Click(FormZoom->Image);
    else Form->SetFocus();
    test::PumpMessages();
    EXPECT_EQ(FormZoom, nullptr);
  }
}

}  // namespace
