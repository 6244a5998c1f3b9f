// Design mode as a host sees it, through the library's own windows: a host form with a form
// edit component is switched to design mode by the manager, designed with the mouse, the palette
// and the inspector, and given back in run mode. Also the main window's hooks the registration
// sets (the source viewer, the preferences dialog).
#include <gtest/gtest.h>

#include <fstream>

#include "DesignerFixtures.h"
#include "design/THandles.h"
#include "framework/controls/ComCtrls.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/Grids.h"
#include "framework/controls/ImgList.h"
#include "framework/controls/ListBoxes.h"
#include "framework/controls/ScrollBox.h"
#include "framework/controls/StdCtrls.h"
#include "framework/core/Filer.h"
#include "framework/core/IniFiles.h"
#include "framework/toolbars/TB97.h"
#include "host/OmbrixMan.h"
#include "properties/ImgLst.h"
#include "properties/PEdit.h"
#include "shell/CtrInt.h"
#include "shell/Main.h"
#include "shell/OmPref.h"
#include "tools/EnvPref.h"
#include "tools/FEdit.h"
#include "tools/FrBr.h"

namespace {

using namespace fw;
using namespace ombrix;
using namespace designer_fixtures;

// The host's form: a button and the form edit component that makes it designable.
class THostForm : public TForm {
  FW_COMPONENT(THostForm, TForm)
public:
  explicit THostForm(TComponent* AOwner) : TForm(AOwner) {}
  TButton* Button1 = nullptr;
};

}  // namespace

FW_PUBLISHED(THostForm) { p.Field("Button1", &THostForm::Button1); }
FW_LAYOUT(THostForm, R"(object HostForm: THostForm
  Left = 470
  Top = 180
  Width = 360
  Height = 260
  BorderStyle = bsSingle
  Caption = 'Contacts'
  object Button1: TButton
    Left = 24
    Top = 32
    Width = 75
    Height = 25
    Caption = 'Save'
  end
  object FormEdit1: TOmbrixFormEdit
  end
end)")

namespace {

bool Overlap(const TRect& A, const TRect& B) {
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

// The host form under Application, an IDE with a "Standard" palette as a host sets it up, and
// design mode entered through the manager with the library's windows.
class DesignMode_ : public TDesignerTest {
protected:
  void SetUp() override {
    TDesignerTest::SetUp();
    TIniFile("Ombrix").WriteString("Evironment", "MDI", "NO");
    Application->SetTitle("Contacts");
    Application->CreateForm(THostForm::StaticClass(), &Host);
    Host->Show();
    auto* Ide = Create<TIde>(Application);
    Ide->SkipSplashScreen = true;
    Ide->AddPalette("Standard")->Adds({ControlInfo("", "Button", TButton::StaticClass()),
                                       ControlInfo("", "Label", TLabel::StaticClass())});
    ASSERT_NE(OmbrixManager, nullptr) << "the form edit component makes the manager";
    OmbrixManager->SetProgramMode(pmDesign);
    test::PumpMessages();
    Main = dynamic_cast<TMainFrm*>(IDE->MainWindow);
    Browser = dyn_cast<TFormBrowser>(IDE->Browser);
    Inspector = IDE->PropertiesComp->Form();
    ASSERT_NE(Main, nullptr);
    ASSERT_NE(Browser, nullptr);
  }
  TStretcHandle* Handles() const { return IDE->GetFormDesign(Host)->Handles.get(); }
  int RowOf(const std::string& Name) const {
    for (int R = 0; R < Inspector->PropGrid->RowCount(); ++R)
      if (Inspector->PropGrid->Cells(0, R) == Name) return R;
    return -1;
  }
  // Clicks the property's value, types the text and applies it with Enter.
  void EditInInspector(const std::string& Name, const std::string& Text) {
    const int Row = RowOf(Name);
    ASSERT_NE(Row, -1) << Name;
    Inspector->PropGrid->SetTopRow(Row);
    test::PumpMessages();
    const TRect Cell = Inspector->PropGrid->CellRect(1, Row);
    test::Click(Inspector->PropGrid, {(Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2});
    ASSERT_TRUE(Inspector->EditText->Visible()) << Name;
    Inspector->EditText->SelectAll();
    test::TypeText(Text);
    test::PressKey(VK_RETURN);
    test::PumpMessages();
  }
  bool BrowserLists(const std::string& Text) const {
    for (TTreeNode* N = Browser->ListObject->Items()->GetFirstNode(); N; N = N->GetNext())
      if (N->Text() == Text) return true;
    return false;
  }

  THostForm* Host = nullptr;
  TMainFrm* Main = nullptr;
  TFormBrowser* Browser = nullptr;
  TFrmProperties* Inspector = nullptr;
};

TEST_F(DesignMode_, DesignModeShowsTheIdeBesideTheFormAndRunModeGivesItBack) {
  EXPECT_TRUE(Main->Visible());
  EXPECT_TRUE(Browser->Visible());
  ASSERT_TRUE(Inspector->Visible());
  EXPECT_EQ(IDE->PropertiesComp->Component(), Host) << "the first designed form is shown";
  for (TForm* Window : {static_cast<TForm*>(Main), static_cast<TForm*>(Browser)})
    EXPECT_FALSE(Overlap(Inspector->BoundsRect(), Window->BoundsRect())) << Window->Name();
  EXPECT_FALSE(Overlap(Inspector->BoundsRect(), Host->BoundsRect()));
  EXPECT_EQ(Inspector->Left(), 0);
  EXPECT_GE(Inspector->Top(), Main->Top() + Main->Height()) << "below the main window";
  const TPoint Palette = test::ScreenPointOf(Main->ToolbarFloat, {0, 0});
  EXPECT_FALSE(Overlap({Palette.X, Palette.Y, Palette.X + Main->ToolbarFloat->Width(),
                        Palette.Y + Main->ToolbarFloat->Height()},
                       Inspector->BoundsRect()))
      << "the floating palette";
  EXPECT_GT(Palette.X, Host->Left() + Host->Width()) << "the palette opens clear of the form";
  // The form's border style is the design record's; the designer's own components are left out.
  EXPECT_EQ(RowOf("BorderStyle"), -1);
  EXPECT_NE(RowOf("Caption"), -1);
  EXPECT_NE(Inspector->ListComp->Items()->IndexOf("Button1: TButton"), -1);
  EXPECT_EQ(Inspector->ListComp->Items()->IndexOf("FormEdit1: TOmbrixFormEdit"), -1);
  auto* Panel = Create<TPanel>(Host);
  IDE->SpyComponent(Panel, false);
  EXPECT_NE(RowOf("BorderStyle"), -1) << "only a form's border style is left out";
  Free(Panel);
  IDE->SpyComponent(Host, false);
  // The browser and the palette draw from the one image collection.
  ASSERT_NE(ImageCollect, nullptr);
  EXPECT_EQ(Main->Images(), ImageCollect->ImgList);
  EXPECT_EQ(Browser->ListObject->Images(), ImageCollect->ImgList);
  test::SaveScreenshot(test::ScreenshotPath("design-mode"));
  test::SaveScreenshot(test::DocsPicturePath("design-mode"));

  OmbrixManager->SetProgramMode(pmRun);
  test::PumpMessages();
  EXPECT_FALSE(Main->Visible());
  EXPECT_FALSE(Browser->Visible());
  EXPECT_FALSE(Inspector->Visible());
  Inspector->SetParent(Main->PMum);
  IDE->SpyComponent(Host, false);
  EXPECT_EQ(Inspector->Parent(), nullptr) << "in run mode the inspector stands on its own";
  EXPECT_EQ(IDE->FormDesignCount(), 0);
  EXPECT_EQ(Host->BorderStyle(), bsSingle);
  EXPECT_TRUE(Host->Visible());
  // Run mode again: the button is pressed, not selected.
  int Pressed = 0;
  Host->Button1->OnClick = [&](TObject*) { ++Pressed; };
  test::Click(Host->Button1);
  EXPECT_EQ(Pressed, 1);
}

TEST_F(DesignMode_, AClickedControlIsSelectedAndItsLeftEditedInTheInspector) {
  test::Click(Host->Button1, {10, 10});
  const int Top = Host->Button1->Top();
  ASSERT_EQ(Handles()->Count(), 1);
  EXPECT_EQ(Handles()->Controls(0), Host->Button1);
  EXPECT_EQ(IDE->PropertiesComp->Component(), Host->Button1);
  EditInInspector("Left", "140");
  EXPECT_EQ(Host->Button1->Left(), 140);
  EXPECT_EQ(Host->Button1->Top(), Top);
}

// The control paints itself after the write; its handles must come back on top of it.
TEST_F(DesignMode_, TheHandlesStayOnAControlEditedInTheInspector) {
  test::Click(Host->Button1, {10, 10});
  const uint32_t Black = test::PixelOfColor(clBlack);
  for (auto [Name, Text] : {std::pair{"Caption", "Send"}, {"Left", "96"}, {"Width", "120"}}) {
    EditInInspector(Name, Text);
    int Shown = 0;
    for (const TRect& R : Handles()->HandleRectsOf(Host->Button1))
      Shown += test::PixelOf(Host->Button1, {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}) == Black;
    EXPECT_EQ(Shown, 8) << Name;
  }
  test::SaveScreenshot(test::ScreenshotPath("handles-after-inspector-edit"));
}

// The inspector and the main window's rectangle follow a mouse move; the browser a new name.
TEST_F(DesignMode_, AMouseMoveAndARenameShowAtOnce) {
  test::Click(Host->Button1, {10, 10});
  const int Left = Host->Button1->Left();
  const TPoint From = test::ScreenPointOf(Host->Button1, {10, 10});
  test::MoveMouse(From);
  test::MouseDown();
  for (int Step = 1; Step <= 4; ++Step) test::MoveMouse({From.X + 10 * Step, From.Y + 4 * Step});
  test::MouseUp();
  test::PumpMessages();
  ASSERT_NE(Host->Button1->Left(), Left);
  EXPECT_EQ(Inspector->PropGrid->Cells(1, RowOf("Left")), std::to_string(Host->Button1->Left()));
  EXPECT_EQ(Inspector->PropGrid->Cells(1, RowOf("Top")), std::to_string(Host->Button1->Top()));
  auto* Rect = IDE->MainElement<TControl>("ControlRect");
  ASSERT_NE(Rect, nullptr);
  EXPECT_EQ(Rect->Caption().rfind("(" + std::to_string(Host->Button1->Left()) + ",", 0), 0u) << Rect->Caption();
  EditInInspector("Name", "SaveButton");
  EXPECT_TRUE(BrowserLists("SaveButton: TButton"));
}

// A press gives the designed form the keyboard: the arrows move the selection, Ctrl+arrows by
// the grid step, Shift+arrows size it, Delete deletes it; keys typed elsewhere stay there.
TEST_F(DesignMode_, TheKeysEditTheSelectionOfTheFormPressedOn) {
  TButton* Button = Host->Button1;
  auto* Edit = Create<TEdit>(Host);
  Edit->SetParent(Host);
  Edit->SetBounds(150, 100, 80, 21);
  Edit->SetFocus();   // as a control focused in run mode keeps the focus into design mode
  int Clicks = 0;
  Button->SetDefault(true);
  Button->OnClick = [&](TObject*) { ++Clicks; };
  test::Click(Button, {10, 10});
  test::TypeText("x");
  test::PressKey(VK_TAB);
  test::TypeText("q ");
  test::PressKey(VK_RETURN);
  EXPECT_EQ(Edit->Text(), "") << "no key reaches a designed control, Tab included";
  EXPECT_EQ(Clicks, 0) << "Enter presses no designed button";
  EXPECT_EQ(GetFocus(), Host->Handle());
  const TRect Start = Button->BoundsRect();
  const int Step = Handles()->GridStepX;
  test::PressKey(VK_RIGHT);
  test::PressKey(VK_DOWN);
  test::PressKey(VK_RIGHT, {ssCtrl});
  test::PressKey(VK_DOWN, {ssShift});
  test::PressKey(VK_LEFT, {ssShift});
  test::PumpMessages();
  EXPECT_EQ(Button->BoundsRect(),
            (TRect{Start.Left + 1 + Step, Start.Top + 1, Start.Left + 1 + Step + Start.Width() - 1,
                   Start.Top + 1 + Start.Height() + 1}));
  EXPECT_EQ(Inspector->PropGrid->Cells(1, RowOf("Left")), std::to_string(Button->Left()));
  test::SaveScreenshot(test::ScreenshotPath("selection-moved-by-keys"));
  // The focus in the inspector: the keys are the inspector's.
  const TRect Cell = Inspector->PropGrid->CellRect(0, 0);
  test::Click(Inspector->PropGrid, {Cell.Left + 4, Cell.Top + 4});
  const TRect Moved = Button->BoundsRect();
  test::PressKey(VK_RIGHT);
  EXPECT_EQ(Button->BoundsRect(), Moved);
  test::Click(Button, {10, 10});
  test::PressKey(VK_DELETE);
  test::PumpMessages();
  EXPECT_EQ(Host->Button1, nullptr) << "the form's field is cleared with the button";
  EXPECT_EQ(Handles()->Count(), 0);
  EXPECT_FALSE(BrowserLists("Button1: TButton"));
  EXPECT_EQ(IDE->PropertiesComp->Component(), Host);
}

// The designer's Close shortcut pressed on a designed form ends design mode while the form's
// window is handling the key; what that frees is not touched afterwards (the sanitizer build).
TEST_F(DesignMode_, TheCloseShortcutOnADesignedFormEndsDesignMode) {
  IDE->SetMdiMode(true);   // the form stands in the main window, whose menu has the shortcut
  test::PumpMessages();
  test::Click(Host->Button1, {10, 10});
  ASSERT_EQ(Handles()->Count(), 1);
  test::PressKey('X', {ssCtrl});
  test::PumpMessages();
  EXPECT_EQ(OmbrixManager->Mode(), pmRun);
  EXPECT_EQ(IDE->FormDesignCount(), 0);
}

// What the inspector's list picks is selected on the form; the form itself clears the selection.
TEST_F(DesignMode_, AComponentPickedInTheInspectorIsSelectedOnItsForm) {
  auto* Label = Create<TLabel>(Host);
  Label->SetName("Label1");
  Label->SetParent(Host);
  IDE->SpyComponent(Host, false);
  Inspector->ListComp->SetFocus();
  test::TypeText("L");
  ASSERT_EQ(IDE->PropertiesComp->Form()->Component, Label);
  ASSERT_EQ(Handles()->Count(), 1);
  EXPECT_EQ(Handles()->Controls(0), Label);
  // The form given the keyboard by its caption: the arrows move the picked label, which the
  // inspector and the main window's texts keep showing.
  test::MoveMouse({Host->Left() + 60, Host->Top() + 8});
  test::MouseDown();
  test::MouseUp();
  const int Left = Label->Left();
  test::PressKey(VK_RIGHT);
  EXPECT_EQ(Label->Left(), Left + 1);
  EXPECT_EQ(IDE->PropertiesComp->Form()->Component, Label);
  auto* Info = IDE->MainElement<TControl>("ControlInfo");
  ASSERT_NE(Info, nullptr);
  EXPECT_EQ(Info->Caption(), ControlInfoText(Label));
  // Deleted, it leaves no text naming it.
  test::PressKey(VK_DELETE);
  EXPECT_EQ(Info->Caption(), "");
  Inspector->ListComp->SetFocus();
  test::TypeText("H");
  ASSERT_EQ(IDE->PropertiesComp->Form()->Component, Host);
  EXPECT_EQ(Handles()->Count(), 0);
}

// A page shown for the first time in design mode gets its window under the pointer; the first
// press in it is the designer's.
TEST_F(DesignMode_, TheFirstPressOnAPageShownForTheFirstTimeSelectsIt) {
  auto* Pages = Create<TPageControl>(Host);
  Pages->SetParent(Host);
  Pages->SetBounds(120, 60, 200, 150);
  TTabSheet* Sheets[2];
  for (TTabSheet*& Sheet : Sheets) {
    Sheet = Create<TTabSheet>(Host);
    Sheet->SetPageControl(Pages);
  }
  Pages->SetActivePage(Sheets[0]);
  test::PumpMessages();
  test::MoveMouse(test::ScreenPointOf(Sheets[0], {60, 60}));
  Pages->SetActivePage(Sheets[1]);
  test::PumpMessages();
  test::MouseDown();
  test::MouseUp();
  test::PumpMessages();
  EXPECT_EQ(Handles()->IndexOf(Sheets[1]), 0);
}

// A control on a page not shown brings its page to the front when picked in the inspector.
TEST_F(DesignMode_, PickingAControlOnAHiddenPageShowsThePage) {
  auto* Pages = Create<TPageControl>(Host);
  Pages->SetName("Pages1");
  Pages->SetParent(Host);
  Pages->SetBounds(120, 60, 200, 150);
  TTabSheet* Sheets[2];
  for (TTabSheet*& Sheet : Sheets) {
    Sheet = Create<TTabSheet>(Host);
    Sheet->SetPageControl(Pages);
  }
  auto* OnSecond = Create<TButton>(Host);
  OnSecond->SetName("Zeta");
  OnSecond->SetParent(Sheets[1]);
  Pages->SetActivePage(Sheets[0]);
  IDE->SpyComponent(Host, false);
  Inspector->ListComp->SetFocus();
  test::TypeText("Z");
  ASSERT_EQ(IDE->PropertiesComp->Form()->Component, OnSecond);
  EXPECT_EQ(Pages->ActivePage(), Sheets[1]);
  EXPECT_EQ(Handles()->IndexOf(OnSecond), 0);
}

// Before any click on a form, the selection buttons act on the first designed form.
TEST_F(DesignMode_, MultipleSelectionPressedFirstThingAppliesToTheForm) {
  auto* MultiSel = dyn_cast<TControl>(Main->FindComponent("TBMultiSel"));
  ASSERT_NE(MultiSel, nullptr);
  test::Click(MultiSel);
  auto* Label = Create<TLabel>(Host);
  Label->SetParent(Host);
  Label->SetBounds(200, 40, 60, 16);
  test::Click(Host->Button1, {10, 10});
  test::Click(Label, {5, 5});
  EXPECT_TRUE(IDE->MultiSelect());
  EXPECT_EQ(Handles()->Count(), 2);
}

TEST_F(DesignMode_, APaletteToolDrawsAComponentThatTheBrowserLists) {
  auto* Tool = dyn_cast<TToolbarButton97>(Main->FindComponent("Button0_0"));
  ASSERT_NE(Tool, nullptr);
  test::Click(Tool);
  ASSERT_EQ(IDE->SelectedTool, IDE->GetPalette(0)->GetControlRef(0));
  test::Drag(Host, {160, 100}, {260, 130});
  test::PumpMessages();
  auto* Made = dyn_cast<TButton>(Host->FindComponent("Button2"));
  ASSERT_NE(Made, nullptr);
  EXPECT_EQ(Made->Parent(), Host);
  EXPECT_TRUE(BrowserLists("Button2: TButton"));
  test::Click(Made, {5, 5});
  EXPECT_EQ(IDE->PropertiesComp->Component(), Made);
}

// The hooks the registration gives the main window: the preferences dialog and the viewer.
TEST_F(DesignMode_, TheEnvironmentCommandAndOpeningAFormUseTheToolsWindows) {
  TClass Shown = nullptr;
  test::RunWithSteps({[&] {
                        Shown = test::ActiveModalForm()->ClassType();
                        test::ActiveModalForm()->SetModalResult(mrCancel);
                      }},
                     [&] { Main->Environment1Click(nullptr); });
  EXPECT_EQ(Shown, TFrmPref::StaticClass());

  const std::string File = TempDir() + "/Orders.QSF";
  {
    auto* Saved = Create<TForm>(nullptr);
    Saved->SetName("Orders");
    WriteComponentResFile(File, Saved);
    Free(Saved);
  }
  std::ofstream(TempDir() + "/Orders.Pas") << "unit Orders;\n";
  test::RunWithSteps({[&] {
                        auto* Dialog = test::ActiveModalForm();
                        dyn_cast<TEdit>(Dialog->FindComponent("FileNameEdit"))->SetText(File);
                        test::Click(dyn_cast<TControl>(Dialog->FindComponent("OKButton")));
                      }},
                     [&] { return IDE->CmdManager->Execute(OmPref::ID_MNU_FILEOPEN, {Main}); });
  ASSERT_NE(FrmEdit, nullptr);
  EXPECT_TRUE(FrmEdit->Visible());
  EXPECT_NE(FrmEdit->Editor->Text().find("unit Orders;"), std::string::npos);
}

}  // namespace
