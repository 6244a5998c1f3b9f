// The IDE main window as a host meets it: started by the IDE with palettes filled beforehand,
// driven through its buttons, menus and docks, its rulers read from the screen.
#include <filesystem>
#include <functional>
#include <fstream>

#include "DesignerFixtures.h"
#include "components/MainMenu97.h"
#include "components/PageControl98.h"
#include "framework/controls/ComCtrls.h"
#include "framework/controls/Dialogs.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/ListBoxes.h"
#include "framework/controls/ScrollBox.h"
#include "framework/controls/StdCtrls.h"
#include "framework/core/Filer.h"
#include "framework/core/IniFiles.h"
#include "framework/toolbars/TB97.h"
#include "framework/ui/Menus.h"
#include "framework/win/Windows.h"
#include "host/FormsLst.h"
#include "host/OmbrixMan.h"
#include "properties/PEdit.h"
#include "design/THandles.h"
#include "shell/CtrInt.h"
#include "shell/Main.h"
#include "shell/OmPref.h"
#include "shell/Util.h"
#include "framework/controls/ImgList.h"

namespace designer_fixtures {
namespace {

using namespace fw;
using namespace ombrix;

// A project browser with the tree the file commands take the selected form from.
class TTreeBrowser : public TForm {
  FW_COMPONENT(TTreeBrowser, TForm)
public:
  explicit TTreeBrowser(TComponent* AOwner) : TForm(AOwner) {}
  // Holds null until the window is built from its layout. A node's text is the form's name and its
  // data is the form itself, so a test selects a node here to tell the file commands which form is
  // meant.
  TTreeView* ListObject = nullptr;
};
// No code here assigns the pointer; the published name equals the name of the tree in the layout
// below, so renaming one means renaming the other.
FW_PUBLISHED(TTreeBrowser) { p.Field("ListObject", &TTreeBrowser::ListObject); }
FW_LAYOUT(TTreeBrowser, R"(object TreeBrowser: TTreeBrowser
  Width = 200
  Height = 300
  object ListObject: TTreeView
    Align = alClient
  end
end)")

TPoint CenterOfRect(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

class Main_ : public TDesignerTest {
protected:
  // The browser class has to be registered and named before a test creates its TIde, because tests
  // cast IDE->Browser to TTreeBrowser and use its tree at once.
  void SetUp() override {
    TDesignerTest::SetUp();
    RegisterClasses({TTreeBrowser::StaticClass()});
    SetIdeWindowClass(TIdeWindow::Browser, TTreeBrowser::StaticClass());
  }
  // Starts the IDE with two palettes (the second holds a class without a glyph) in the editing
  // mode the settings file names.
  TMainFrm* Start(const std::string& MdiValue = "NO") {
    // The mode is stored before the IDE is created, since the main window takes it from the
    // settings file when it is built.
    TIniFile("Ombrix").WriteString("Evironment", "MDI", MdiValue);
    auto* Ide = Create<TIde>(Application);
    Ide->SkipSplashScreen = true;
    // The order here fixes the indexes the tests count on: Button is 0, Label 1 and Edit 2 of
    // palette 0. The docked button of Edit is therefore named Button0_2 and its reference is
    // GetControlRef(2). New entries belong at the end.
    Ide->AddPalette("Standard")->Adds({ControlInfo("", "Button", TButton::StaticClass()),
                                       ControlInfo("", "Label", TLabel::StaticClass()),
                                       ControlInfo("", "Edit", TEdit::StaticClass())});
    Ide->AddPalette("Extra")->Adds({ControlInfo("", "Form", TForm::StaticClass())});
    // The palettes must be filled by now, as the pages and buttons are made from them during the
    // start. The window is then taken from the global IDE rather than from the local pointer.
    TIde::StartIDE();
    auto* Main = dynamic_cast<TMainFrm*>(IDE->MainWindow);
    // A main window of another class leaves null here, which is handed back for the caller to
    // assert on.
    if (Main) Main->Show();
    test::PumpMessages();
    return Main;
  }
  // Palette buttons exist only once the palettes are known, so they are found by name: Button, the
  // palette's index, an underscore and the control's index.
  static TToolbarButton97* Button(TMainFrm* Main, const char* Name) {
    return dyn_cast<TToolbarButton97>(Main->FindComponent(Name));
  }
};

TEST_F(Main_, ThePaletteHasTwoPagesPerPaletteAndNamedButtonsWithTheirGlyphs) {
  TMainFrm* Main = Start();
  ASSERT_NE(Main, nullptr);
  EXPECT_EQ(Main->PageControls->PageCount(), 2);
  EXPECT_EQ(Main->PageControlsNew->PageCount(), 2);
  ASSERT_NE(Main->FindComponent("TPPX1"), nullptr);
  TControlGroup* Standard = IDE->GetPalette(0);
  EXPECT_EQ(Standard->GetComponentsCount(), 2) << "floating and docked page";
  auto* Docked = Button(Main, "Button0_2");
  ASSERT_NE(Docked, nullptr);
  EXPECT_EQ(Docked->Hint(), "Edit");
  // Buttons stand side by side, 28 pixels wide, so the third one starts at 2 * 28 = 56 and ends at
  // 84.
  EXPECT_EQ(Docked->BoundsRect(), (TRect{56, 0, 84, 28}));
  TControlRef* EditRef = Standard->GetControlRef(2);
  // The tag carries the address of the control's reference, which links a button back to the class
  // it places. The reference must therefore outlive its buttons.
  EXPECT_EQ(Docked->Tag(), NativeInt(reinterpret_cast<intptr_t>(EditRef)));
  EXPECT_EQ(EditRef->GetComponentsCount(), 2);
  // Three images come first at 0 to 2, so Button gets 3, Label 4 and Edit 5. The count of 7 leaves
  // one more image for the entry of the Extra palette, although that class has no glyph of its
  // own.
  EXPECT_EQ(Standard->GetControlRef(0)->ImageIndex, 3) << "after the icon, default and form glyphs";
  EXPECT_EQ(EditRef->ImageIndex, 5);
  EXPECT_EQ(Main->Images()->Count(), 7);
  // A class with a glyph of its own differs from the default one; a class without takes it.
  auto* Form = Button(Main, "Button1_0");
  EXPECT_EQ(Form->Glyph()->Canvas()->Pixels(12, 12), Main->SPDef->Glyph()->Canvas()->Pixels(12, 12));
  EXPECT_NE(Docked->Glyph()->Canvas()->Pixels(10, 11), Main->SPDef->Glyph()->Canvas()->Pixels(10, 11));
  // The button is not touched directly: a change on the reference has to reach the buttons
  // attached to it.
  EditRef->SetEnabled(false);
  EXPECT_FALSE(Docked->Enabled());
  test::SaveScreenshot(test::ScreenshotPath("MainSdi"));
}

// A plain TEST without the fixture, because only bitmap resources are loaded and no IDE is needed.
// Resource names are the class names in capitals; a new palette class is covered once its name is
// added to this list.
TEST(MainGlyphs, EveryOwnClassHasA16ColourPaletteGlyph) {
  for (const char* Name : {"TCOLORCOMBO", "TDOCK97", "TEDIT97", "TIDE", "TMAINMENU97", "TMSOFFICECAPTION",
                           "TOPTIONBOX97", "TPAGECONTROL98", "TTABCONTROL98", "TTOOLBAR97",
                           "TTOOLBARBUTTON97", "TTOOLBARSEP97", "TOMBRIXFORMEDIT"}) {
    TBitmap Glyph;
    Glyph.LoadFromResourceName(nullptr, Name);
    EXPECT_EQ(Glyph.Width(), 24) << Name;
    EXPECT_EQ(Glyph.Height(), 24) << Name;
    EXPECT_EQ(Glyph.PixelFormat(), pf4bit) << Name;
  }
}

TEST_F(Main_, PaletteButtonsSelectTheirToolAndAPageChangeReturnsToThePointer) {
  TMainFrm* Main = Start("YES");
  EXPECT_EQ(Main->Label1->Caption(), "Standard") << "the first page is named from the start";
  auto* Docked = Button(Main, "Button0_1");
  test::Click(Docked);
  EXPECT_EQ(IDE->SelectedTool, IDE->GetPalette(0)->GetControlRef(1));
  // The pointer button and the tool buttons exclude each other, so choosing Label must release the
  // pointer.
  EXPECT_FALSE(Main->DefaultButton->Down());
  test::Click(Main->PageControls, CenterOfRect(Main->PageControls->TabRect(1)));
  // A null tool stands for the pointer. Without this reset a click on a form could still place a
  // control from a page that is no longer in front.
  EXPECT_EQ(IDE->SelectedTool, nullptr);
  EXPECT_TRUE(Main->DefaultButton->Down());
  test::Click(Main->PageControlsNew, CenterOfRect(Main->PageControlsNew->TabRect(1)));
  EXPECT_EQ(Main->Label1->Caption(), "Extra") << "the floating palette's grip names its page";
  Main->PageControlsNew->SetActivePageIndex(0);
  test::SaveScreenshot(test::ScreenshotPath("MainMdi"));
  test::SaveScreenshot(test::DocsPicturePath("main-window"));
}

// The detached page's dock at the main window's right side narrows the work area; the inspector
// standing at the right edge moves left of it instead of covering it.
TEST_F(Main_, ADetachedPageDoesNotCoverTheInspectorInMdiEditing) {
  TMainFrm* Main = Start("YES");
  // Only MDI editing makes the inspector a child of the main window, where a dock can take its
  // space, so the mode is checked before anything else.
  ASSERT_TRUE(IDE->GetMdiMode());
  IDE->GetWin(false);   // as entering design mode does
  IDE->ShowInspector(true);
  TForm* Inspector = IDE->PropertiesComp->Form();
  ASSERT_EQ(Inspector->Parent(), Main);
  Main->PageControls->SetActivePageIndex(0);
  // Pressing the right mouse button on the docked palette detaches its active page. The handler is
  // called directly, so no real mouse position is involved.
  Main->PageControlsMouseDown(Main->PageControls, mbRight, {}, 5, 5);
  test::PumpMessages();
  auto* Dock = dyn_cast<TWinControl>(Main->FindComponent("DK_TPPX0"));
  ASSERT_NE(Dock, nullptr);
  // The dock and the inspector each measure from their own client area, so both edges are
  // converted to screen coordinates before they are compared. Touching edges are accepted.
  const TPoint DockLeft = Dock->ClientToScreen({0, 0});
  const TPoint InspectorRight = Inspector->ClientToScreen({Inspector->ClientWidth(), 0});
  EXPECT_LE(InspectorRight.X, DockLeft.X);
}

TEST_F(Main_, DetachingPagesMakesUniquelyNamedToolbarsAndClosingOnePutsThePageBackFirst) {
  TMainFrm* Main = Start("YES");
  Main->PageControls->SetActivePageIndex(0);
  Main->PageControlsMouseDown(Main->PageControls, mbRight, {}, 5, 5);
  // The toolbar and its dock take the page's name behind a prefix: page TPPX0 gives TB_TPPX0 and
  // DK_TPPX0.
  auto* Bar = dyn_cast<TToolbar97>(Main->FindComponent("TB_TPPX0"));
  ASSERT_NE(Bar, nullptr);
  EXPECT_NE(Main->FindComponent("DK_TPPX0"), nullptr);
  EXPECT_EQ(Bar->Caption(), "Standard");
  EXPECT_EQ(Bar->ControlCount(), 3);
  TControlRef* Ref = IDE->GetPalette(0)->GetControlRef(0);
  // Component 1 of a reference is the docked button, component 0 the floating one. Detaching has
  // to replace the entry at the same index, or showing and hiding through the reference would miss
  // the button on the toolbar.
  EXPECT_EQ(Ref->GetComponent(1)->Parent(), Bar) << "the reference follows the new button";
  Ref->SetVisible(false);
  EXPECT_FALSE(Ref->GetComponent(1)->Visible());
  Ref->SetVisible(true);
  // With Standard gone, the active page is now Extra, the last one left.
  Main->PageControlsMouseDown(Main->PageControls, mbRight, {}, 5, 5);
  EXPECT_FALSE(Main->PageControls->Visible()) << "the last page went";
  // Closing the toolbar moves its buttons back to a new page. Extra is still detached at this
  // point, so the page control comes back with a count of 1.
  Main->DetachedBarClose(Bar);
  EXPECT_TRUE(Main->PageControls->Visible());
  ASSERT_EQ(Main->PageControls->PageCount(), 1);
  EXPECT_EQ(Main->PageControls->Pages(0)->Caption(), "Standard");
  EXPECT_EQ(Ref->GetComponent(1)->Parent(), Main->PageControls->Pages(0));
  // The re-attached page has no name: detached again, it is numbered.
  Main->PageControls->SetActivePageIndex(0);
  Main->PageControlsMouseDown(Main->PageControls, mbRight, {}, 5, 5);
  // Extra comes back as a page without a name too, while the toolbar of the first unnamed page
  // still exists. Detaching it next forces a second number, which is what TB_1 checks.
  Main->DetachedBarClose(dyn_cast<TToolbar97>(Main->FindComponent("TB_TPPX1")));
  Main->PageControls->SetActivePageIndex(0);
  Main->PageControlsMouseDown(Main->PageControls, mbRight, {}, 5, 5);
  EXPECT_NE(Main->FindComponent("TB_1"), nullptr);
  // Toolbar positions are saved under the toolbars' names, so a toolbar left without one would
  // make this call fail.
  EXPECT_NO_THROW(RegSaveToolbarPositions(Main, "SOFTWARE\\Ketro\\Ombrix\\ToolBars"));
}

TEST_F(Main_, TheFloatingPaletteFlowsItsVisibleButtonsTwoPerRowAtSixtyPixels) {
  TMainFrm* Main = Start("YES");
  Main->PageControlsNew->SetActivePageIndex(0);
  TTabSheet* Page = Main->PageControlsNew->ActivePage();
  IDE->GetPalette(0)->GetControlRef(1)->SetVisible(false);
  // The page is narrower than its page control by the frame around it. Adding that difference
  // makes the page itself 60 wide: two buttons take 56, a third would need 84.
  Main->PageControlsNew->SetWidth(60 + (Main->PageControlsNew->Width() - Page->Width()));
  ASSERT_EQ(Page->Width(), 60);
  // The buttons are placed again by the panel's resize handler, called here directly after the
  // width and the visibility have changed.
  Main->Panel2Resize(Main->Panel2);
  EXPECT_EQ(Page->Controls(0)->BoundsRect(), (TRect{0, 0, 28, 28}));
  EXPECT_EQ(Page->Controls(2)->BoundsRect(), (TRect{28, 0, 56, 28})) << "the hidden one takes no cell";
  IDE->GetPalette(0)->GetControlRef(1)->SetVisible(true);
  Main->Panel2Resize(Main->Panel2);
  // With Label visible again the cells are 0, 1 and 2; two fit in a row, so Edit moves from the
  // second cell to the start of the second row, at 0, 28.
  EXPECT_EQ(Page->Controls(2)->BoundsRect(), (TRect{0, 28, 28, 56}));
}

TEST_F(Main_, WithoutAManagerTheProjectMenuIsGoneAndCloseTerminates) {
  TIniFile("Ombrix").WriteString("Evironment", "MDI", "NO");
  auto* Ide = Create<TIde>(Application);
  // Init builds the main window without StartIDE, and no manager has been set up before it.
  Ide->Init();
  auto* Main = dynamic_cast<TMainFrm*>(Ide->MainWindow);
  ASSERT_NE(Main, nullptr);
  EXPECT_EQ(Main->FindComponent("ProjectMode"), nullptr);
  // Entries of the toolbar menu are named after the main menu's items with an underscore in front,
  // so the item has to be missing from both.
  EXPECT_EQ(GetMenuItemByName(Main->OmMenus97, "_ProjectMode"), nullptr);
  Main->Close1Click(nullptr);
  EXPECT_TRUE(Application->Terminated());
  // Application is shared by the tests, so the flag set by closing would still be up in the next
  // one.
  Application->ResetTerminated();
}

TEST_F(Main_, OnlyAnExactYesSelectsMdiAndTheSdiStripIsPinnedToItsToolbars) {
  // The comparison respects case and has no third state: "yes" and an empty value both give SDI
  // editing.
  for (auto [Value, Mdi] : std::vector<std::pair<std::string, bool>>{{"YES", true}, {"yes", false}, {"", false}}) {
    TIniFile("Ombrix").WriteString("Evironment", "MDI", Value);
    auto* Ide = Create<TIde>(Application);
    Ide->Init();
    auto* Main = dynamic_cast<TMainFrm*>(Ide->MainWindow);
    ASSERT_NE(Main, nullptr);
    EXPECT_EQ(Main->MdiMode, Mdi) << "MDI = '" << Value << "'";
    EXPECT_EQ(Main->PMum->Visible(), Mdi);
    // Freeing the IDE leaves its main window alive, so each round frees both, the IDE first,
    // before the next round builds a new pair.
    Free(Ide);
    Free(Main);
  }
  TMainFrm* Main = Start("NO");
  const int Strip = Main->Height();
  EXPECT_EQ(Strip, Main->LimitHeight);
  // The structure starts zeroed, so the heights can only come from the window's answer. Equal
  // minimum and maximum heights keep the strip from being resized by hand.
  MINMAXINFO Info{};
  SendMessage(Main->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&Info));
  EXPECT_EQ(Info.ptMinTrackSize.Y, Strip);
  EXPECT_EQ(Info.ptMaxTrackSize.Y, Strip);
  // The docking rule keeps the strip's toolbars in its top docks; a taller one grows it.
  Main->TBarPos->SetDockedTo(Main->Dock974);
  // The dock asked for is not the one used: TBarPos is redirected from Dock974 to D4, and the
  // strip grows to hold it.
  EXPECT_EQ(Main->TBarPos->DockedTo(), Main->D4);
  EXPECT_GT(Main->Height(), Strip);
  Main->ToolbarActions->SetDockedTo(Main->Dock973);
  EXPECT_EQ(Main->ToolbarActions->DockedTo(), Main->D1) << "back to its default dock";
  // A null dock makes the toolbar float, which empties D4 and lets the strip fall back to its
  // first height.
  Main->TBarPos->SetDockedTo(nullptr);
  EXPECT_EQ(Main->Height(), Strip) << "removing it shrinks the strip";
  Main->ToolbarFloat->SetDockedTo(Main->Dock974);
  EXPECT_TRUE(Main->ToolbarFloat->Floating()) << "the floating palette docks only in MDI";
}

// In MDI editing the menu bar toolbar stands in for the bar: the hidden bar takes no row, and
// its items' shortcuts (F5, F9, Ctrl+F11, Ctrl+F12) still run from the keyboard.
TEST_F(Main_, InMdiEditingTheHiddenMenuBarKeepsItsShortcuts) {
  TMainFrm* Main = Start("YES");
  ASSERT_TRUE(Main->MdiMode);
  // The menu stays assigned to the window although none of its items shows. Taking it away instead
  // would also take the shortcuts away.
  EXPECT_EQ(Main->Menu(), Main->MainMenu1);
  EXPECT_FALSE(Main->MainMenu1->HasVisibleItems());
  auto* Refresh = dyn_cast<TMenuItem>(Main->FindComponent("RefreshBrowser1"));
  ASSERT_NE(Refresh, nullptr);
  int Runs = 0;
  // The item's own handler is replaced by a counter, so the test sees that F5 reached the item
  // without running a real refresh.
  Refresh->OnClick = TNotifyEvent([&](TObject*) { ++Runs; });
  SetFocus(Main->Handle());
  test::PressKey(VK_F5);
  EXPECT_EQ(Runs, 1) << "F5 refreshes the browser though its item is hidden";
}

TEST_F(Main_, TheWorkAreaTakesItsColourFromTheSettingsAndAnUnknownNameFallsBackToGray) {
  struct TCase { const char* Stored; TColor Expected; };
  for (const TCase& Case : std::vector<TCase>{{"clRed", clRed}, {"clNoSuchColour", clGray}, {"", clGray}}) {
    TIniFile("Ombrix").WriteString("Evironment", "MumColor", Case.Stored);
    auto* Ide = Create<TIde>(Application);
    Ide->Init();
    auto* Main = dynamic_cast<TMainFrm*>(Ide->MainWindow);
    ASSERT_NE(Main, nullptr);
    EXPECT_EQ(Main->PMum->Color(), Case.Expected) << "MumColor = '" << Case.Stored << "'";
    // The colour is written when the window is destroyed, so the settings file can be checked only
    // after this line. An unknown or empty name has by then been replaced by clGray in the file as
    // well.
    Free(Ide);
    Free(Main);
    EXPECT_EQ(TIniFile("Ombrix").ReadString("Evironment", "MumColor", ""),
              Case.Expected == clRed ? "clRed" : "clGray")
        << "the window writes the colour chosen when it goes";
  }
}

TEST_F(Main_, TheDebugWindowShowsOneLinePerCommandRun) {
  TMainFrm* Main = Start("YES");
  // One handler both opens and closes the window, and it keeps the check marks of the toolbar menu
  // and the main menu in step.
  Main->Debugwindow1Click(nullptr);
  EXPECT_TRUE(Main->TDebugWin->Visible());
  EXPECT_TRUE(GetMenuItemByName(Main->OmMenus97, "_Debugwindow1")->Checked());
  EXPECT_TRUE(Main->Debugwindow1->Checked());
  // The start may already have logged commands, so lines are counted from here. The new line then
  // stands at index Before.
  const int Before = Main->ListBox1->Items()->Count();
  IDE->CmdManager->Execute(OmPref::ID_MNU_FILENEW, {nullptr});
  IDE->CmdManager->Execute(OmPref::ID_MNU_FILESAVE, {nullptr});  // disabled: no line
  ASSERT_EQ(Main->ListBox1->Items()->Count(), Before + 1);
  EXPECT_EQ(Main->ListBox1->Items()->Strings(Before),
            "Sender : ID_MNU_FILENEW, Actions: ID_MNU_FILENEW, ID: -3");
  Main->Debugwindow1Click(nullptr);
  EXPECT_FALSE(Main->TDebugWin->Visible());
}

TEST_F(Main_, RulerTicksFollowTheGridStepWithALongTickEveryStepTicks) {
  TMainFrm* Main = Start("YES");
  IDE->SetGridStepX(10);
  IDE->SetGridStepY(10);
  // Both rulers are repainted and the messages pumped before pixels are read, otherwise the old
  // step could still be on the screen.
  Main->GX->Invalidate();
  Main->GY->Invalidate();
  test::PumpMessages();
  // The horizontal ruler also spans the vertical one at its left. Its ticks start past that width
  // plus 2, so that they line up with the work area.
  const int Origin = Main->GY->Left() + Main->GY->Width() + 2;
  EXPECT_EQ(Origin, Main->PMum->Left() + 2);
  const uint32_t Blue = test::PixelOfColor(clBlue);
  auto AtX = [&](int X, int Y) { return test::PixelOf(Main->GX, {X, Y}); };
  // The depth of a tick tells its kind: at 5 pixels both kinds are blue, at 8 only a long one is.
  EXPECT_EQ(AtX(Origin, 8), Blue) << "the first tick is long";
  EXPECT_EQ(AtX(Origin + 10, 5), Blue);
  EXPECT_NE(AtX(Origin + 10, 8), Blue) << "a short tick";
  EXPECT_NE(AtX(Origin + 5, 5), Blue);
  // The step is both the distance between ticks and the number of ticks from one long tick to the
  // next, so 10 ticks of 10 pixels put the second long one at 100.
  EXPECT_EQ(AtX(Origin + 100, 8), Blue) << "the tenth tick is long";
  // Here the axes are swapped: 8 is the depth of a long tick and 4 the position of the first. The
  // next tick lies at 4 + 10 = 14 and is short, so it does not reach that depth.
  EXPECT_EQ(test::PixelOf(Main->GY, {8, 4}), Blue) << "the vertical ruler starts 4 below its top";
  EXPECT_NE(test::PixelOf(Main->GY, {8, 14}), Blue);
  IDE->SetMdiMode(false);
  EXPECT_FALSE(Main->GX->Visible()) << "no rulers in SDI editing";
}

TEST_F(Main_, AlignLeftEdgesAlignsTheSelectionAndEveryButtonActsAsItsHintSays) {
  TMainFrm* Main = Start("YES");
  auto* Form = NewForm<TDesignedForm>();
  std::vector<TButton*> Buttons;
  for (int I = 0; I < 3; ++I) {
    auto* B = Create<TButton>(Form);
    B->SetParent(Form);
    // The bounds differ on purpose: left edges 40, 70 and 100, tops 80, 120 and 160, right edges
    // 100, 140 and 180.
    B->SetBounds(40 + 30 * I, 80 + 40 * I, 60 + 10 * I, 25);
    Buttons.push_back(B);
  }
  test::Click(Button(Main, "ToolbarButton9713"));  // no current form: nothing, no fault
  IDE->InitForm(Form);
  IDE->SetCurrentForm(Form);
  // The handles belong to the form's design, so this pointer is borrowed and valid only while the
  // form is being designed.
  TStretcHandle* Selection = IDE->GetFormDesign(Form)->Handles.get();
  // The middle button is attached first. Its left edge is 70, yet 40 is expected below, so the
  // edge is not simply taken from the first control selected.
  Selection->Attach(Buttons[1]);
  Selection->Attach(Buttons[0]);
  Selection->Attach(Buttons[2]);
  test::Click(Button(Main, "ToolbarButton9713"));
  for (TButton* B : Buttons) EXPECT_EQ(B->Left(), 40) << "every selected control's left edge";
  // The other buttons, by hint: their operation's result on the same selection.
  struct TCase { const char* Button; const char* Hint; std::function<bool()> Holds; };
  // The cases run in this order on one selection, each starting from what the one before left.
  // After the left alignment, for example, the right edges are 100, 110 and 120, so aligning them
  // has to move buttons. The conditions capture by reference and are read after the click.
  const std::vector<TCase> Cases = {
      {"ToolbarButton979", "Align tops", [&] { return Buttons[2]->Top() == Buttons[0]->Top(); }},
      {"ToolbarButton977", "Align bottoms",
       [&] { return Buttons[2]->Top() + Buttons[2]->Height() == Buttons[0]->Top() + Buttons[0]->Height(); }},
      {"ToolbarButton978", "Align right edges",
       [&] { return Buttons[0]->Left() + Buttons[0]->Width() == Buttons[2]->Left() + Buttons[2]->Width(); }},
      {"ToolbarButton9712", "Center horizontally in window",
       [&] { return Buttons[0]->Left() == (Form->ClientWidth() - Buttons[0]->Width()) / 2; }},
  };
  for (const TCase& Case : Cases) {
    EXPECT_EQ(Button(Main, Case.Button)->Hint(), Case.Hint);
    test::Click(Button(Main, Case.Button));
    EXPECT_TRUE(Case.Holds()) << Case.Hint;
  }
}

TEST_F(Main_, NewFormsAreNumberedPastTheHostsFormsAndAreDesignedAtOnce) {
  auto* Host = NewForm<TDesignedForm>();
  // Form1 is taken by the host before the IDE starts, so the first new form becomes Form2 and the
  // second Form3.
  Host->SetName("Form1");
  TMainFrm* Main = Start("YES");
  auto* A = static_cast<TForm*>(IDE->CmdManager->Execute(OmPref::ID_MNU_FILENEW, {nullptr}));
  auto* B = static_cast<TForm*>(IDE->CmdManager->Execute(OmPref::ID_MNU_FILENEW, {nullptr}));
  ASSERT_NE(A, nullptr);
  EXPECT_EQ(A->Name(), "Form2");
  EXPECT_EQ(B->Name(), "Form3");
  EXPECT_EQ(A->Parent(), Main->PMum) << "MDI editing keeps new forms in the work area";
  EXPECT_EQ(A->Position(), poScreenCenter);
  EXPECT_NE(IDE->GetFormDesign(A), nullptr);
  EXPECT_TRUE(A->Visible());
  auto* Edit = dyn_cast<TOmbrixFormEdit>(A->Components(0));
  ASSERT_NE(Edit, nullptr);
  EXPECT_TRUE(Edit->AllowDesignMode());
  EXPECT_EQ(Edit->Tag(), NativeInt(reinterpret_cast<intptr_t>(Edit))) << "marked as the designer's own";
}

TEST_F(Main_, SavingAHiddenFormWritesItHiddenAndLeavesItShownInTheWorkArea) {
  TMainFrm* Main = Start("YES");
  auto* Form = NewForm<TDesignedForm>(false);
  Form->SetName("SaveMe");
  IDE->InitForm(Form);
  Form->SetParent(Main->PMum);
  Form->Show();
  auto* Tree = dyn_cast<TTreeBrowser>(IDE->Browser)->ListObject;
  // Saving looks at the selected node's data for the form, so the node needs both the pointer and
  // the selection.
  Tree->Items()->Add(nullptr, "SaveMe")->SetData(Form);
  Tree->SetSelected(Tree->Items()->Item(0));
  EXPECT_EQ(IDE->FileSave({nullptr}), Form);
  const std::string File = SavedFormFileName("SaveMe");
  // With no existing instance given, reading creates a new object, which the test has to free.
  auto* Read = ReadComponentResFile(File, nullptr);
  ASSERT_NE(Read, nullptr);
  EXPECT_FALSE(dyn_cast<TControl>(Read)->Visible()) << "written as it runs";
  EXPECT_EQ(dyn_cast<TControl>(Read)->Parent(), nullptr);
  Free(Read);
  std::remove(File.c_str());
  // Saving takes the form out of its shown state for the file, so visibility, parent and design
  // all have to be put back afterwards.
  EXPECT_TRUE(Form->Visible());
  EXPECT_EQ(Form->Parent(), Main->PMum);
  EXPECT_NE(IDE->GetFormDesign(Form), nullptr);
}

TEST_F(Main_, TheSourceBesideASavedFormIsFoundWhateverTheCaseOfItsName) {
  // The path is cut at its first dot, so from Forms.v1/Form1.QSF only Forms remains, and Form1.PAS
  // is not found although it exists. It follows that TempDir() must contain no dot for the Orders
  // case below to succeed.
  const std::string Dir = TempDir() + "/Forms.v1";
  std::filesystem::create_directories(Dir);
  std::ofstream(TempDir() + "/Forms.v1/Form1.PAS") << "unit Form1;";
  std::ofstream(Dir + "/Form1.QSF") << "";
  EXPECT_EQ(SourceFileBeside(Dir + "/Form1.QSF"), "") << "the folder's dot cuts the name";
  std::ofstream(TempDir() + "/Orders.pas") << "unit Orders;";
  // The result carries the name as it stands on disk, not the one derived from the form file. An
  // empty string means that there is no source.
  EXPECT_EQ(SourceFileBeside(TempDir() + "/Orders.QSF"), TempDir() + "/Orders.pas");
  EXPECT_EQ(SourceFileBeside(TempDir() + "/Orders"), "") << "no dot, no source";
  EXPECT_EQ(SourceFileBeside(TempDir() + "/Missing.QSF"), "");
}

TEST_F(Main_, WindowSwitchesShowWhatTheyNameAndRefreshFollowsWhatIsVisible) {
  TMainFrm* Main = Start("YES");
  Main->Toolbars2Click(nullptr);
  ASSERT_TRUE(Main->TBWin->Visible());
  test::PumpMessages();
  EXPECT_TRUE(Main->TBAlign->Down());
  // The switch is already down, so this click hides the palette it names.
  test::Click(Main->TBAlign);
  EXPECT_FALSE(Main->TBAlignPalette->Visible());
  test::Click(Main->TBComp);
  EXPECT_FALSE(Main->PageControls->Visible());
  // The toolbar with the pointer serves both palettes and may go only when the second of them is
  // hidden too.
  EXPECT_TRUE(Main->ToolbarComponent->Visible()) << "the floating palette still needs the pointer";
  test::Click(Main->TBFloat);
  EXPECT_FALSE(Main->ToolbarComponent->Visible()) << "neither palette shows";
  // The toolbar is hidden behind the back of its switch, so the switch is right only after Refresh
  // has read the visibility again.
  Main->TBarPos->SetVisible(false);
  IDE->Refresh();
  EXPECT_FALSE(Main->TBPos->Down());
  EXPECT_FALSE(Main->TBAlign->Down());
  EXPECT_TRUE(Main->TBBCmd1->Down());
}

TEST_F(Main_, TestSelectedRunsTheBrowsersFormModallyAndDesignsItAgain) {
  Start("YES");
  auto* Form = NewForm<TDesignedForm>();
  IDE->InitForm(Form);
  EXPECT_EQ(IDE->TestSelectedForm({nullptr}), nullptr) << "nothing selected: nothing runs";
  auto* Tree = dyn_cast<TTreeBrowser>(IDE->Browser)->ListObject;
  Tree->Items()->Add(nullptr, "DesignedForm")->SetData(Form);
  Tree->SetSelected(Tree->Items()->Item(0));
  bool RanModal = false;
  // The call does not return while the form is modal, so the step runs inside it. It records the
  // modal form there, since none is active afterwards, and sets the result that ends the run.
  test::RunWithSteps({[&] {
                       RanModal = test::ActiveModalForm() == Form;
                       Form->SetModalResult(mrOk);
                     }},
                     [&] { return IDE->TestSelectedForm({nullptr}); });
  EXPECT_TRUE(RanModal);
  EXPECT_NE(IDE->GetFormDesign(Form), nullptr);
  EXPECT_TRUE(Form->Visible());
}

TEST_F(Main_, TheGripsResizeTheBrowserAndTheFloatingPaletteAndTheArrowsScrollIt) {
  TMainFrm* Main = Start("YES");
  const TSize Browser{Main->TbBrowserP->Width(), Main->TbBrowserP->Height()};
  // The mouse moves by 20 in both directions. The width follows exactly, but the grip moves along
  // with the panel's bottom during the drag, so for the height only growth is checked.
  test::Drag(Main->Panel1, {40, 3}, {60, 23});
  EXPECT_EQ(Main->TbBrowserP->Width(), Browser.cx + 20);
  EXPECT_GT(Main->TbBrowserP->Height(), Browser.cy) << "the grip follows the panel's bottom";
  // The flag has to fall when the button is released, or later mouse moves would go on resizing.
  EXPECT_FALSE(Main->Dragging);
  const int Palette = Main->Panel2->Height();
  test::Drag(Main->Label1, {2, 2}, {2, 12});
  EXPECT_GT(Main->Panel2->Height(), Palette);
  EXPECT_EQ(Main->UPDN->Min(), -2) << "one step per docked page";
  // A click 4 pixels above the bottom hits the lower arrow. One step down gives position -1 and
  // moves the pages up by 24 pixels.
  test::Click(Main->UPDN, {8, Main->UPDN->Height() - 4});
  EXPECT_EQ(Main->UPDN->Position(), -1);
  EXPECT_EQ(Main->PageControlsNew->Top(), -24);
}

// Writes a saved form file holding a plain form with one button.
void WriteSavedForm(const std::string& File) {
  auto* Form = Create<TForm>(Application);
  Form->SetName("Orders");
  Form->SetBounds(20, 20, 300, 200);
  auto* Ok = Create<TButton>(Form);
  Ok->SetName("OkButton");
  Ok->SetParent(Form);
  Ok->SetBounds(16, 16, 75, 25);
  WriteComponentResFile(File, Form);
  // The form is freed once written, so that the name Orders is no longer in use when the IDE reads
  // the file back.
  Free(Form);
}

TEST_F(Main_, OpeningASavedFormDesignsItAtOnceAndShowsTheSourceBesideIt) {
  // Static, so that the callback can reach it without a capture; it therefore outlives the test
  // and is cleared before use.
  static std::vector<std::string> Shown;
  Shown.clear();
  SetShowSourceProc([](const std::string& File, bool) { Shown.push_back(File); });
  TMainFrm* Main = Start("YES");
  const std::string File = TempDir() + "/Orders.QSF";
  WriteSavedForm(File);
  std::ofstream(TempDir() + "/orders.PAS") << "unit Orders;";
  // The open command blocks in its dialog, so the steps that press the dialog's buttons run while
  // Execute is still waiting.
  auto Open = [&](std::vector<test::TStep> Steps) {
    return test::RunWithSteps(std::move(Steps),
                              [&] { return IDE->CmdManager->Execute(OmPref::ID_MNU_FILEOPEN, {Main}); });
  };
  // The control is looked up at each step, because the dialog exists only while the command runs.
  auto OnDialog = [](const char* Name) {
    return dyn_cast<TControl>(test::ActiveModalForm()->FindComponent(Name));
  };
  EXPECT_EQ(Open({[&] { test::Click(OnDialog("CancelButton")); }}), nullptr) << "cancelled";
  auto* Form = static_cast<TForm*>(Open({[&] {
    dyn_cast<TEdit>(OnDialog("FileNameEdit"))->SetText(File);
    test::Click(OnDialog("OKButton"));
  }}));
  ASSERT_NE(Form, nullptr);
  EXPECT_EQ(Form->Name(), "Orders");
  EXPECT_EQ(Form->Parent(), Main->PMum);
  EXPECT_NE(IDE->GetFormDesign(Form), nullptr);
  // Exactly one entry also shows that the cancelled attempt displayed no source.
  EXPECT_EQ(Shown, (std::vector<std::string>{TempDir() + "/orders.PAS"}));
  // The form is hooked: a click on its button selects the button instead of pressing it.
  auto* Ok = dyn_cast<TButton>(Form->FindComponent("OkButton"));
  ASSERT_NE(Ok, nullptr);
  FormInfoList->SetEnabled(true);  // as design mode has it
  Main->ToolbarFloat->SetVisible(false);  // it floats over the work area's corner
  test::Click(Ok);
  EXPECT_EQ(IDE->GetFormDesign(Form)->Handles->IndexOf(Ok), 0);
  // A file that does not read leaves no half-read form behind.
  const std::string Damaged = TempDir() + "/Damaged.QSF";
  std::ofstream(Damaged, std::ios::binary) << std::string("TPF0\x05TForm\x06Broken\x04Left", 22);
  // Counted just before the failing read: the error has to reach the caller, and the form begun by
  // the reader must be gone again by then.
  const int Components = Application->ComponentCount();
  EXPECT_ANY_THROW(Open({[&] {
    dyn_cast<TEdit>(OnDialog("FileNameEdit"))->SetText(Damaged);
    test::Click(OnDialog("OKButton"));
  }}));
  EXPECT_EQ(Application->ComponentCount(), Components);
  // The callback is global, so it is taken out again to keep later tests from calling it.
  SetShowSourceProc(nullptr);
}

}  // namespace
}  // namespace designer_fixtures
