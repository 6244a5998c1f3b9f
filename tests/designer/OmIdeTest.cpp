// Tests of the IDE object: its settings (streaming defaults, registry and profile), the global
// IDE, the start-up, palettes and tool selection, the position texts, design records and the
// grid, the editing mode and test runs.
#include <gtest/gtest.h>

#include "DesignerFixtures.h"
#include "design/THandles.h"
#include "framework/core/IniFiles.h"
#include "framework/core/Registry.h"
#include "framework/core/TextForm.h"
#include "framework/toolbars/TB97.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/ui/Menus.h"
#include "framework/controls/StdCtrls.h"
#include "properties/PEdit.h"
#include "host/FormsLst.h"
#include "host/OmbrixMan.h"
#include "shell/CtrInt.h"
#include "shell/OmPref.h"

namespace {

using namespace fw;
using namespace ombrix;
using namespace designer_fixtures;
using test::PixelOf;
using test::PumpMessages;

// A host form carrying an IDE component, as a host developer places one.
class TIdeHostForm : public TForm {
  FW_COMPONENT(TIdeHostForm, TForm)
public:
  explicit TIdeHostForm(TComponent* AOwner) : TForm(AOwner) {}
  // Filled when the layout below is streamed: the object name there, the published field name and
  // this member must agree, or Ide1 stays null and the tests that go through Host->Ide1 fail.
  TIde* Ide1 = nullptr;
};

}  // namespace

FW_PUBLISHED(TIdeHostForm) { p.Field("Ide1", &TIdeHostForm::Ide1); }
// ReadRegProperty = True is what makes the streamed IDE take its settings from the registry. An
// IDE built directly in a test does not have it set and starts from its initial values.
FW_LAYOUT(TIdeHostForm, R"(object IdeHostForm: TIdeHostForm
  Caption = 'Host'
  object Ide1: TIde
    ReadRegProperty = True
  end
end)")

namespace {

// Tests that need window elements or the command table call Start() and work through the global
// IDE. Tests that need just the object build a local TIde, which has no main window behind it.
class Ide_ : public TDesignerTest {
protected:
  // Starts the IDE with the stand-in windows.
  void Start() {
    // The window classes have to be set before StartIDE(), because the start-up creates the main
    // window from the class registered at that moment. With a null class it creates none, as a
    // later test shows.
    UseStandInWindows();
    TIde::StartIDE();
    ASSERT_NE(IDE, nullptr);
    ASSERT_NE(Main(), nullptr);
  }
  static void WriteRegistry(const std::string& Name, bool Value) {
    TRegIniFile Reg("\\Software\\Ketro\\Ombrix");
    Reg.WriteBool("IDE", Name, Value);
  }
  // The fallback "absent" lets a test tell a value that was not written from a stored false, which
  // reads back as "0".
  static std::string RegistryValue(const std::string& Name) {
    TRegIniFile Reg("\\Software\\Ketro\\Ombrix");
    return Reg.ReadString("IDE", Name, "absent");
  }
};

// ---- Settings -----------------------------------------------------------------------------------

TEST_F(Ide_, GridStepsOfEightAreNotStoredAndComeBackAsFive) {
  // The value a new IDE starts with (5) and the value the streaming treats as default (8) differ.
  // A step of 8 is therefore left out of the text, and the copy keeps its own initial 5, while
  // GridStepY = 10 is stored and survives.
  TIde Source(nullptr);
  EXPECT_EQ(Source.GridStepX(), 5);
  EXPECT_EQ(Source.GridColor, TColor(0xFF0000));
  Source.SetGridStepX(8);
  Source.SetGridStepY(10);
  const std::string Text = ComponentToText(&Source);
  EXPECT_EQ(Text.find("GridStepX"), std::string::npos) << Text;
  EXPECT_NE(Text.find("GridStepY = 10"), std::string::npos) << Text;
  EXPECT_NE(Text.find("MdiMode = False"), std::string::npos) << "MdiMode has no default: " << Text;
  TIde Copy(nullptr);
  TextToComponent(Text, &Copy);
  EXPECT_EQ(Copy.GridStepX(), 5);
  EXPECT_EQ(Copy.GridStepY(), 10);
}

TEST_F(Ide_, AHostIdeReadsTheRegistryOnlyWhenAskedAndWritesItBackEitherWay) {
  // Both values are the opposite of the initial ones (ruler shown, FillRect off), so a pass proves
  // that they were read. They must be written before the form is created, because the IDE reads
  // them while it is being loaded.
  WriteRegistry("ShowRulerX", false);
  WriteRegistry("FillRect", true);
  auto* Form = NewForm<TIdeHostForm>(false);
  ASSERT_EQ(IDE, Form->Ide1);
  EXPECT_FALSE(IDE->ShowRulerX());
  EXPECT_TRUE(IDE->FillRect);
  EXPECT_TRUE(IDE->ShowGrid()) << "absent values take their defaults";
  // The form owns the IDE, so freeing the form destroys it too and clears the global pointer. That
  // leaves the global free for the next IDE in this test.
  Free(Form);
  EXPECT_EQ(IDE, nullptr);

  // Without ReadRegProperty the registry is ignored, but the values are written back.
  auto* Plain = new TIde(nullptr);
  // Nothing streams this IDE, so the test calls Loaded() itself to take it through the end of
  // loading. The ruler stays on although the registry was last given false for it.
  Plain->Loaded();
  EXPECT_TRUE(Plain->ShowRulerX());
  Plain->SetSnapToGrid(true);
  // The registry is checked after the delete, so the checks see what the IDE leaves behind.
  // FillRect goes from "1" to "0" though no setter touched it here: the whole set is written, not
  // just the changed values.
  delete Plain;
  EXPECT_EQ(RegistryValue("ShowRulerX"), "1");
  EXPECT_EQ(RegistryValue("SnapToGrid"), "1");
  EXPECT_EQ(RegistryValue("FillRect"), "0");
}

TEST_F(Ide_, ASecondIdeDoesNotReplaceTheGlobalOne) {
  // The first IDE constructed claims the global pointer. A later one leaves it alone on
  // construction and on destruction, and deleting the holder resets it to null.
  auto* First = new TIde(nullptr);
  auto* Second = new TIde(nullptr);
  EXPECT_EQ(IDE, First);
  delete Second;
  EXPECT_EQ(IDE, First);
  delete First;
  EXPECT_EQ(IDE, nullptr);
}

// ---- Start-up -----------------------------------------------------------------------------------

TEST_F(Ide_, StartUpRunsOnceFiringOnInitializeBeforeTheWindowsAndInitOnce) {
  UseStandInWindows();
  auto* Host = NewForm<TIdeHostForm>(false);
  Host->Ide1->SkipSplashScreen = true;
  int Initializes = 0;
  // The handler has to be in place before StartIDE(). It captures locals by reference, which works
  // because it fires during the call, while they are still alive.
  Host->Ide1->OnInitialize = [&](TObject* Sender) {
    ++Initializes;
    EXPECT_EQ(Sender, Host->Ide1);
    EXPECT_EQ(Host->Ide1->MainWindow, nullptr) << "the windows do not exist yet";
    Host->Ide1->AddPalette("Standard")->Add("", "", TButton::StaticClass());
  };
  TIde::StartIDE();
  // The repeated call is the point of the test: the counts of 1 below cover both calls, so a
  // second start-up pass would show as 2.
  TIde::StartIDE();
  EXPECT_EQ(Initializes, 1);
  EXPECT_EQ(IDE->InitCount, 1);
  EXPECT_EQ(StartPassCount(), 351 + 301 + 301);
  EXPECT_TRUE(IdeStarted());
  ASSERT_NE(OmbrixManager, nullptr) << "the start-up makes the manager when no edit component did";
  EXPECT_EQ(IDE->Manager, OmbrixManager);
  ASSERT_NE(Main(), nullptr);
  EXPECT_EQ(Main()->Inits, 1);
  EXPECT_EQ(Main()->Refreshes, 1);
  EXPECT_EQ(Main()->Owner(), static_cast<TComponent*>(Application));
  EXPECT_EQ(Application->MainForm(), nullptr) << "no IDE window becomes the main form";
  EXPECT_EQ(IDE->WindowList->Strings(0), "Project Browser");
  EXPECT_NE(FormInfoList, nullptr);
  EXPECT_FALSE(FormInfoList->Enabled());
  EXPECT_EQ(IDE->CmdManager->GetCount(), 7);
}

TEST_F(Ide_, WithoutAHostIdeTheStartUpMakesOneWithTheInitialValues) {
  // Clearing the class takes away the main window but not the IDE. The start-up still makes an IDE
  // owned by Application, and the command table stays empty because it is filled with the help of
  // the main window.
  SetIdeWindowClass(TIdeWindow::MainWindow, nullptr);  // the library's own main window is set
  TIde::StartIDE();
  ASSERT_NE(IDE, nullptr);
  EXPECT_EQ(IDE->Owner(), static_cast<TComponent*>(Application));
  EXPECT_EQ(IDE->GridStepX(), 5);
  EXPECT_EQ(IDE->GridStepY(), 5);
  EXPECT_TRUE(IDE->ShowGrid());
  EXPECT_FALSE(IDE->SnapToGrid());
  EXPECT_EQ(IDE->MainWindow, nullptr) << "no window class set, no window";
  EXPECT_EQ(IDE->CmdManager->GetCount(), 0) << "the table needs the main window";
}

// ---- Palettes and tools ---------------------------------------------------------------------------

TEST_F(Ide_, PalettesOfOneNameAreKeptAndTheFirstIsFound) {
  TIde Ide(nullptr);
  // Adding a name twice makes two palettes instead of returning the first. Lookups by palette name
  // or class name ignore case and go through the palettes in order, so A hides B until A is
  // deleted.
  TControlGroup* A = Ide.AddPalette("Standard");
  TControlGroup* B = Ide.AddPalette("Standard");
  EXPECT_EQ(Ide.GetPaletteCount(), 2);
  EXPECT_EQ(Ide.FindPalette("standard"), A);
  EXPECT_EQ(Ide.IndexOfPalette("Extra"), -1);
  // An index equal to the count gives null and raises nothing, unlike the command table, where a
  // position past the end raises EStringListError.
  EXPECT_EQ(Ide.GetPalette(Ide.GetPaletteCount()), nullptr);
  A->Add("", "", TButton::StaticClass());
  TControlRef* InB = B->Add("", "", TButton::StaticClass());
  TControlRef* Edit = B->Add("", "", TEdit::StaticClass());
  EXPECT_EQ(Ide.FindClassRef("TButton"), A->GetControlRef(0)) << "the first palette holding it";
  EXPECT_EQ(Ide.FindClassRef("tedit"), Edit);
  EXPECT_EQ(Ide.FindClassRef("TMemo"), nullptr);
  // Deletes the first palette of that name and leaves the second, so both lookups below now land
  // in B. The unknown name on the next line is ignored.
  Ide.DeletePalette("Standard");
  Ide.DeletePalette("Missing");
  EXPECT_EQ(Ide.FindPalette("Standard"), B);
  EXPECT_EQ(Ide.FindClassRef("TButton"), InB);
}

TEST_F(Ide_, ToolSelectionMovesThePressedButtonAndTheNilSenderChoosesThePointer) {
  Start();
  TControlGroup* Palette = IDE->AddPalette("Standard");
  TControlRef* RefA = Palette->Add("", "", TButton::StaticClass());
  TControlRef* RefB = Palette->Add("", "", TEdit::StaticClass());
  auto* Pointer = IDE->MainElement<TToolbarButton97>("DefaultButton");
  auto* A = IDE->MainElement<TToolbarButton97>("ToolA");
  auto* B = IDE->MainElement<TToolbarButton97>("ToolB");
  // Runs the command as a palette click does: parameter 0 is the pressed button, parameter 1 the
  // control reference it stands for. The result is the tool selected afterwards, null for the
  // pointer.
  auto Select = [&](TControl* Button, TControlRef* Ref) {
    return IDE->CmdManager->Execute(OmPref::ID_BAR_TOOLSELECTED, {Button, Ref});
  };
  EXPECT_EQ(Select(A, RefA), RefA);
  EXPECT_TRUE(A->Down());
  EXPECT_FALSE(Pointer->Down());
  EXPECT_EQ(Select(A, RefA), RefA) << "clicking the pressed button again keeps the tool";
  EXPECT_TRUE(A->Down());
  EXPECT_EQ(Select(B, RefB), RefB);
  EXPECT_FALSE(A->Down());
  EXPECT_TRUE(B->Down());
  EXPECT_EQ(IDE->SelectedTool, RefB);
  EXPECT_EQ(Select(nullptr, nullptr), nullptr);
  EXPECT_FALSE(B->Down());
  EXPECT_TRUE(Pointer->Down());
  EXPECT_EQ(IDE->ToolButton, nullptr);
  EXPECT_EQ(Select(nullptr, nullptr), nullptr) << "with the pointer down nothing changes";
  EXPECT_TRUE(Pointer->Down());

  // Deleting the palette of the selected tool chooses the pointer again.
  Select(A, RefA);
  // RefA is the selected tool at this point. The selection has to be dropped together with its
  // palette, or SelectedTool would go on naming an entry of a deleted palette.
  IDE->DeletePalette("Standard");
  EXPECT_EQ(IDE->SelectedTool, nullptr);
  EXPECT_TRUE(Pointer->Down());
  EXPECT_FALSE(A->Down());
}

TEST_F(Ide_, ThePositionTextsDescribeTheControlAndTheDraggedRectangle) {
  Start();
  auto* Form = NewForm<TDesignedForm>();
  TButton* Button = Form->Button1;
  // Positions are passed in screen coordinates and shown relative to the control: client point
  // (3,4) of the button comes back as "(3,4)". ControlRect shows left, top, width and height.
  IDE->NotifyMousePos(test::ScreenPointOf(Button, {3, 4}), false, Button);
  EXPECT_EQ(IDE->MainElement<TLabel>("ControlInfo")->Caption(), "TButton: Button1:");
  EXPECT_EQ(IDE->MainElement<TLabel>("ControlRect")->Caption(), "(16,24,75,25)");
  EXPECT_EQ(IDE->MainElement<TLabel>("LSize")->Caption(), "(3,4)");
  // A band drawn from client point (40, 30) to (10, 50).
  IDE->NotifyMousePos(test::ScreenPointOf(Form, {40, 30}), false, Form);
  // The earlier call with false sets the starting corner, and this one with true reports the drag.
  // From (40,30) to (10,50) the smaller coordinates give the origin (10,30) and the distances give
  // the size 30 by 20.
  IDE->NotifyMousePos(test::ScreenPointOf(Form, {10, 50}), true, Form);
  EXPECT_EQ(IDE->MainElement<TLabel>("LSize")->Caption(), "(10,30)(30,20)");
  // Crossed corners are put in order first: the smaller X is -5 and the smaller Y is -1, the width
  // is 3 - (-5) = 8 and the height 2 - (-1) = 3.
  EXPECT_EQ(DragText({-5, 2}, {3, -1}), "(-5,-1)(8,3)");
}

// ---- Design records and the grid -------------------------------------------------------------------

TEST_F(Ide_, ARecordGivesTheFormBackAsItWasAndASecondResetChangesNothing) {
  TIde Ide(nullptr);
  auto* Form = NewForm<TDesignedForm>();
  // Kept to prove the round trip: InitForm puts another handler on OnPaint, and ResetForm must put
  // this very one back.
  const TMethod OwnPaint = Form->OnPaint.Method();
  Ide.InitForm(Form);
  ASSERT_EQ(Ide.FormDesignCount(), 1);
  TFormDesignInfo* Record = Ide.GetFormDesign(Form);
  ASSERT_NE(Record, nullptr);
  EXPECT_EQ(Ide.FormDesigns->Strings(0), "DesignedForm");
  EXPECT_EQ(Ide.GetFormDesignIndex(1), nullptr);
  EXPECT_FALSE(Record->Handles->SnapToGrid) << "a record made while snapping is off";
  EXPECT_FALSE(Form->OnPaint.Method() == OwnPaint);
  // What designing does to a form.
  auto* Frame = NewForm<TDesignedForm>();
  Form->SetBorderStyle(bsSizeable);
  Form->Hide();
  Form->SetParent(Frame);
  // The reset restores the border, visibility, parent and paint handler from the record and then
  // removes the record. The second call further down finds no record and still reports true.
  EXPECT_TRUE(Ide.ResetForm(Form));
  EXPECT_EQ(Form->BorderStyle(), bsSingle);
  EXPECT_TRUE(Form->Visible());
  EXPECT_EQ(Form->Parent(), nullptr);
  EXPECT_TRUE(Form->OnPaint.Method() == OwnPaint);
  EXPECT_EQ(Ide.FormDesignCount(), 0);
  EXPECT_TRUE(Ide.ResetForm(Form));
  EXPECT_EQ(Ide.GetFormDesign(Form), nullptr);
}

TEST_F(Ide_, ADestroyedFormLeavesTheRecords) {
  TIde Ide(nullptr);
  auto* A = NewForm<TDesignedForm>();
  auto* B = NewForm<TDesignedForm>();
  Ide.InitForm(A);
  Ide.InitForm(B);
  // Destroying a form under design must take its record out of the list, since SetShowGrid below
  // walks the remaining records and would otherwise reach a freed form.
  Free(A);
  ASSERT_EQ(Ide.FormDesignCount(), 1);
  EXPECT_EQ(Ide.GetFormDesignIndex(0)->Form, B);
  Ide.SetShowGrid(false);  // reaches only B (the sanitizer build watches A)
  EXPECT_FALSE(Ide.GetFormDesignIndex(0)->Handles->ShowGrid);
}

// The grid: GridColor at the step multiples, the form's colour elsewhere, and the tile's last
// column and row left to the form.
TEST_F(Ide_, TheGridLiesOnTheStepMultiplesWithEachTilesLastRowAndColumnLeftToTheForm) {
  TIde Ide(nullptr);
  auto* Form = NewForm<TDesignedForm>();
  // The button sits at (16,24), inside the sampled area, and would cover grid pixels.
  Free(Form->Button1);
  Ide.InitForm(Form);
  const uint32_t Blue = test::PixelOfColor(TColor(0xFF0000)), White = test::PixelOfColor(clWhite);
  struct Case {
    int SX, SY;
  };
  // One case has equal steps and one has different steps, so exchanging X and Y anywhere in the
  // painting would show up.
  for (const Case C : {Case{8, 8}, Case{10, 5}}) {
    Ide.SetGridStepX(C.SX);
    Ide.SetGridStepY(C.SY);
    PumpMessages();
    // The pattern repeats every ten steps: 80 by 80 pixels for steps of 8, 100 by 50 for steps of
    // 10 and 5. The loops cover two tiles plus two pixels, so they cross the seams between tiles.
    const int TileW = 10 * C.SX, TileH = 10 * C.SY;
    for (int Y = 0; Y < 2 * TileH + 2; ++Y)
      for (int X = 0; X < 2 * TileW + 2; ++X) {
        // A tile's last pixel, 10 * step - 1, is a multiple of the step just when the step is 1.
        // For the steps in this loop the edge holds no dot anyway; the case that depends on it is
        // checked at the end.
        const bool Edge = X % TileW == TileW - 1 || Y % TileH == TileH - 1;
        const bool Dot = !Edge && X % C.SX == 0 && Y % C.SY == 0;
        ASSERT_EQ(PixelOf(Form, {X, Y}), Dot ? Blue : White)
            << "steps " << C.SX << "x" << C.SY << " at (" << X << "," << Y << ")";
      }
  }
  EXPECT_GT(Form->OwnPaints, 0) << "the form's own handler runs after the grid";
  test::SaveWindowScreenshot(Form->Handle(), test::ScreenshotPath("ide-grid"));

  Ide.SetShowGrid(false);
  // Read before the messages are pumped, so a repaint done by the pump counts. It shows that the
  // form's own handler still runs with the grid switched off.
  const int Before = Form->OwnPaints;
  PumpMessages();
  EXPECT_EQ(PixelOf(Form, {0, 0}), White);
  EXPECT_GT(Form->OwnPaints, Before);

  // Steps below 1 are stored as given; painting uses 1.
  Ide.SetShowGrid(true);
  // Steps of 0 and -3 are both painted as 1, giving a tile of 10 by 10. Each pixel is then a dot
  // except in column 9 and row 9, so (1,1) is blue and (9,1) is white.
  Ide.SetGridStepX(0);
  Ide.SetGridStepY(-3);
  PumpMessages();
  EXPECT_EQ(Ide.GridStepX(), 0);
  EXPECT_EQ(PixelOf(Form, {1, 1}), Blue);
  EXPECT_EQ(PixelOf(Form, {9, 1}), White);
}

TEST_F(Ide_, SettingsReachTheMainWindowAndTheCurrentFormsRecord) {
  Start();
  auto* Form = NewForm<TDesignedForm>();
  IDE->InitForm(Form);
  // The reference points into the form's design record, so it must not be used once the form is
  // freed further down.
  TStretcHandle& Handles = *IDE->GetFormDesign(Form)->Handles;
  EXPECT_EQ(IDE->CurrentForm, Form) << "the first designed form is current until a click";
  auto* Other = NewForm<TForm>(false);
  IDE->InitForm(Other);
  EXPECT_EQ(IDE->CurrentForm, Form);
  IDE->SetMultiSelect(true);
  EXPECT_TRUE(IDE->MainElement<TToolbarButton97>("TBMultiSel")->Down());
  EXPECT_FALSE(IDE->GetFormDesign(Other)->Handles->MultiSelect()) << "only the current form's";
  IDE->SetLockObject(true);
  EXPECT_TRUE(Handles.MultiSelect());
  EXPECT_TRUE(Handles.Locked());
  EXPECT_TRUE(IDE->MainElement<TToolbarButton97>("TBLockObject")->Down());
  IDE->SetShowRulerX(false);
  EXPECT_FALSE(IDE->MainElement<TPanel>("GX")->Visible());
  EXPECT_TRUE(IDE->MainElement<TPanel>("GY")->Visible());
  // Snapping is read directly from the record's handles, while multi-select and locking are
  // checked together with their tool buttons, which must follow the setting.
  IDE->SetSnapToGrid(true);
  EXPECT_TRUE(Handles.SnapToGrid) << "a change reaches the records";
  Free(Form);
  EXPECT_EQ(IDE->CurrentForm, nullptr);
  IDE->SetLockObject(false);  // no record to reach
  EXPECT_FALSE(IDE->LockObject());
}

// ---- Editing mode --------------------------------------------------------------------------------

TEST_F(Ide_, SetEnvironmentSwitchesOnlyOnAChangeAndKeepsTheProfile) {
  Start();
  auto* Form = NewForm<TDesignedForm>();
  FormInfoList->AddWinControl(Form);
  IDE->InitForm(Form);
  // The mode travels in parameter 1 as a number cast to a pointer: 1 asks for SDI, 0 for MDI. The
  // sender is null because no button or menu item was clicked.
  auto Switch = [](uintptr_t Sdi) {
    IDE->CmdManager->Execute(OmPref::ID_IDE_SDIMDI, {nullptr, reinterpret_cast<void*>(Sdi)});
  };
  // The section and key must match what the IDE writes letter for letter, or each read would give
  // "absent".
  auto ProfileMdi = [] { return TIniFile("Ombrix").ReadString("Evironment", "MDI", "absent"); };
  Switch(1);
  EXPECT_EQ(ProfileMdi(), "absent") << "already in SDI mode: nothing written";
  Switch(0);
  EXPECT_TRUE(IDE->GetMdiMode());
  EXPECT_TRUE(Main()->Mdi);
  EXPECT_EQ(ProfileMdi(), "YES");
  EXPECT_TRUE(IDE->MainElement<TToolbarButton97>("TBMdi")->Down());
  EXPECT_TRUE(IDE->MainElement<TMenuItem>("EditorMDI")->Checked());
  EXPECT_TRUE(IDE->MainElement<TToolbar97>("TbBrowser")->Visible());
  EXPECT_FALSE(IDE->Browser->Visible());
  // MDI parents the designed forms into the frame; SDI gives them back.
  IDE->GetWin(true);
  EXPECT_EQ(Form->Parent(), IDE->GetParentFrame());
  EXPECT_EQ(IDE->Browser->Parent(), static_cast<TWinControl*>(IDE->MainWindow));
  EXPECT_EQ(IDE->PropertiesComp->Form()->Parent(), static_cast<TWinControl*>(IDE->MainWindow))
      << "the inspector lives inside the main window too";
  Switch(1);
  EXPECT_EQ(ProfileMdi(), "NO");
  EXPECT_TRUE(IDE->MainElement<TToolbarButton97>("TBNormal")->Down());
  EXPECT_TRUE(IDE->MainElement<TMenuItem>("EditorSDI")->Checked());
  IDE->GetWin(true);
  EXPECT_EQ(Form->Parent(), nullptr);
  EXPECT_EQ(IDE->Browser->Parent(), nullptr);
  EXPECT_EQ(IDE->PropertiesComp->Form()->Parent(), nullptr);
}

TEST_F(Ide_, ShowHideFormKnowsOnlyTheProjectBrowser) {
  Start();
  // The window name is compared with regard to case: the lower-case spelling does nothing and
  // raises nothing, and the exact one shows the browser and presses its button.
  IDE->ShowHideForm("project browser", true);
  EXPECT_FALSE(IDE->Browser->Visible());
  IDE->ShowHideForm("Project Browser", true);
  EXPECT_TRUE(IDE->Browser->Visible());
  EXPECT_TRUE(IDE->MainElement<TToolbarButton97>("TBBrowse")->Down());
}

TEST_F(Ide_, ATestRunShowsTheFormModallyAndDesignsItAgainWithItsVisibility) {
  TIde Ide(nullptr);
  auto* Shown = NewForm<TDesignedForm>();
  auto* Hidden = NewForm<TDesignedForm>(false);
  for (TDesignedForm* Form : {Shown, Hidden}) {
    Ide.InitForm(Form);
    bool WasModal = false;
    // TestForm does not return until the modal form closes, so the script has to be set up
    // beforehand. Its step runs inside the modal loop, notes which form is modal and sets the
    // result that ends the run.
    test::TIdleScript Script({[&] {
      WasModal = test::ActiveModalForm() == Form;
      Form->SetModalResult(mrOk);
    }});
    Ide.TestForm(Form);
    EXPECT_TRUE(WasModal);
    EXPECT_EQ(Form->Visible(), Form == Shown);
    EXPECT_NE(Ide.GetFormDesign(Form), nullptr) << "a new record";
  }
  // The test run gives each form a new record in place of the old one, so two forms still mean two
  // records.
  EXPECT_EQ(Ide.FormDesignCount(), 2);
}

}  // namespace
