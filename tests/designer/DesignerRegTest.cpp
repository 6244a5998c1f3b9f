// Tests of the designer library's start-up call and the IDE's side of the host seam: design
// mode in a host starts the IDE once, designs the forms through its records (into the MDI
// frame when that mode is in force) and run mode gives them back; the inspector opens the menu
// bar's bitmap editor.
#include <gtest/gtest.h>

#include "DesignerFixtures.h"
#include "components/MainMenu97.h"
#include "framework/controls/ComCtrls.h"
#include "framework/controls/Grids.h"
#include "framework/controls/StdCtrls.h"
#include "framework/ui/Menus.h"
#include "host/MenuBmpEd.h"
#include "properties/PEdit.h"
#include "host/FormsLst.h"
#include "host/IdeIntf.h"
#include "host/OmbrixMan.h"
#include "host/Register.h"
#include "framework/toolbars/TB97.h"

namespace {

using namespace fw;
using namespace ombrix;
using namespace designer_fixtures;

// A host form with a form edit component.
class TEditedForm : public TForm {
  FW_COMPONENT(TEditedForm, TForm)
public:
  explicit TEditedForm(TComponent* AOwner) : TForm(AOwner) {}
};

}  // namespace

FW_PUBLISHED(TEditedForm) {}
// FormEdit1 is what brings a manager into being: SetUp finds OmbrixManager null, and it is set
// once this form exists. The dialog border gives the first test a value to compare after design
// mode ends.
FW_LAYOUT(TEditedForm, R"(object EditedForm: TEditedForm
  Width = 300
  Height = 200
  BorderStyle = bsDialog
  object FormEdit1: TOmbrixFormEdit
  end
end)")

namespace {

class DesignerReg_ : public TDesignerTest {};

TEST_F(DesignerReg_, TheLibraryPlugsTheIdeIntoTheSeamAndFillsItsRegisteringUnit) {
  EXPECT_NE(OmbrixIde(), nullptr);
  bool Filled = false;
  // Filled stays false both when no unit is called OmIde and when that unit's Register is still
  // null, so one check covers the two cases.
  for (const TRegisteringUnit& Unit : RegisteringUnits())
    if (std::string(Unit.UnitName) == "OmIde") Filled = Unit.Register != nullptr;
  EXPECT_TRUE(Filled);
  EXPECT_EQ(GetClass("TIde"), TIde::StaticClass());
}

TEST_F(DesignerReg_, DesignModeStartsTheIdeOnceAndRunModeGivesTheFormsBack) {
  UseStandInWindows();
  auto* Form = NewForm<TEditedForm>();
  ASSERT_NE(OmbrixManager, nullptr);
  OmbrixManager->SetProgramMode(pmDesign);
  ASSERT_NE(IDE, nullptr);
  std::vector<std::string> Events;
  // The handlers are attached when design mode is already in force, so Events starts with the
  // switch to run mode and not with the IDE's start.
  IDE->OnModeChange = [&](TObject* Sender) { Events.push_back(Sender == IDE ? "change" : "?"); };
  IDE->OnModeChanged = [&](TObject* Sender) { Events.push_back(Sender == IDE ? "changed" : "?"); };
  EXPECT_EQ(IDE->Manager, OmbrixManager);
  EXPECT_EQ(IDE->InitCount, 1);
  ASSERT_NE(IDE->GetFormDesign(Form), nullptr);
  EXPECT_TRUE(FormInfoList->Enabled());
  EXPECT_TRUE(Main()->Visible());
  EXPECT_TRUE(IDE->Browser->Visible()) << "SDI: the browser is a window of its own";

  OmbrixManager->SetProgramMode(pmRun);
  EXPECT_EQ(IDE->FormDesignCount(), 0);
  EXPECT_FALSE(Main()->Visible());
  EXPECT_EQ(Form->BorderStyle(), bsDialog);
  // One switch of mode reports exactly two events, in this order, with the IDE as sender; a "?"
  // would mean another sender.
  EXPECT_EQ(Events, (std::vector<std::string>{"change", "changed"}));

  // MDI editing: a designed top-level form goes into the main window's frame, and back.
  Main()->Mdi = true;
  // Mdi was changed in run mode, so this new entry into design mode is the one that picks it up.
  // The same IDE serves again, which is why InitCount stays at 1.
  OmbrixManager->SetProgramMode(pmDesign);
  EXPECT_EQ(IDE->InitCount, 1) << "started once";
  EXPECT_EQ(Form->Parent(), IDE->GetParentFrame());
  OmbrixManager->SetProgramMode(pmRun);
  EXPECT_EQ(Form->Parent(), nullptr);
}

TEST_F(DesignerReg_, SmartDesignShowsOnlyTheFloatingPaletteAndRunModeEndsIt) {
  UseStandInWindows();
  auto* Form = NewForm<TEditedForm>();
  // Application owns the IDE and frees it during tear-down, so the test does not delete it.
  auto* Ide = new TIde(Application);
  Ide->SkipSplashScreen = true;
  Ide->SmartDesign(false, true, false, false, true);
  ASSERT_NE(Main(), nullptr);
  EXPECT_TRUE(Ide->SmartDesignActive);
  EXPECT_EQ(OmbrixManager->Mode(), pmDesign);
  EXPECT_NE(Ide->GetFormDesign(Form), nullptr);
  auto* Float = Ide->MainElement<TToolbar97>("ToolbarFloat");
  EXPECT_TRUE(Float->Visible());
  EXPECT_TRUE(Float->Floating());
  EXPECT_TRUE(Main()->Visible()) << "shown, but out of sight";
  // Visible alone would not show that the window is out of sight. On a screen 600 high, its top
  // edge has to be at 700 or lower.
  EXPECT_GE(Main()->Top(), Screen->Height() + 100);
  EXPECT_FALSE(Main()->Enabled());
  EXPECT_FALSE(Ide->Browser->Visible());
  // Each of the five flags is the opposite of the first call's, so a second call that took effect
  // would have other settings to apply.
  Ide->SmartDesign(true, false, true, true, false);
  EXPECT_FALSE(Main()->Enabled()) << "a second call is ignored";

  // Leaving design mode has to undo the hiding too: the main window returns to the top of the
  // screen, enabled and maximized.
  OmbrixManager->SetProgramMode(pmRun);
  EXPECT_FALSE(Ide->SmartDesignActive);
  EXPECT_EQ(Main()->Top(), 0);
  EXPECT_TRUE(Main()->Enabled());
  EXPECT_EQ(Main()->WindowState(), wsMaximized);
}

TEST_F(DesignerReg_, SmartDesignWithoutAnyManagerDoesNothing) {
  // With no owner, this IDE ends with the test's scope, before TearDown expects the global IDE to
  // be null. No form is made, so nothing creates a manager.
  TIde Ide(nullptr);
  Ide.SmartDesign(true, true, true, true, true);
  EXPECT_FALSE(Ide.SmartDesignActive);
  EXPECT_EQ(OmbrixManager, nullptr);
}

TEST_F(DesignerReg_, TheInspectorOpensTheMenuBarsBitmapEditorFromItsButton) {
  auto* Form = NewForm<TForm>();
  auto* Menu = new TMainMenu(Form);
  auto* File = new TMenuItem(Form);
  File->SetName("File1");
  File->SetCaption("&File");
  Menu->Items()->Add(File);
  auto* Bar = new TMainMenu97(Form);
  Bar->SetMenu(Menu);
  auto* Inspector = new TPropertiesComponent(Application);
  TFrmProperties* W = Inspector->Form();
  W->SetBounds(10, 10, 298, 700);
  Inspector->SpyComp(Bar);
  Inspector->Show();
  test::PumpMessages();
  // The row is found by its name in column 0, because its position depends on which other
  // properties are listed. The value -1 marks a missing row and stops the test before CellRect
  // uses it.
  int Row = -1;
  for (int R = 0; R < W->PropGrid->RowCount(); ++R)
    if (W->PropGrid->Cells(0, R) == "Bitmaps") Row = R;
  ASSERT_GE(Row, 0);
  // Column 1 holds the value. Aiming at the middle keeps the click off the cell borders: edges at
  // 100 and 180 give 140.
  const TRect Cell = W->PropGrid->CellRect(1, Row);
  test::Click(W->PropGrid, TPoint{(Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2});
  ASSERT_EQ(W->CurrentEditor, W->EditButton) << "the \"...\" button is offered";
  EXPECT_EQ(W->EditorExe->Text(), "(TMenuItemBitmaps)");
  std::vector<std::string> Nodes;
  // The last argument opens the dialog, and the step runs while it is open. The node texts must
  // therefore be copied there, before Cancel closes it.
  test::RunWithSteps({[&] {
                        auto* Dialog = dyn_cast<TMenuBmpEditor>(test::ActiveModalForm());
                        ASSERT_NE(Dialog, nullptr);
                        for (int I = 0; I < Dialog->ItemTree->Items()->Count(); ++I)
                          Nodes.push_back(Dialog->ItemTree->Items()->Item(I)->Text());
                        test::Click(Dialog->CancelButton);
                      }},
                     [&] { test::Click(W->EditButton); });
  // The caption "&File" appears as "File", without its shortcut mark. The menu has one top-level
  // item, so one node is expected.
  EXPECT_EQ(Nodes, (std::vector<std::string>{"File"}));
}

}  // namespace
