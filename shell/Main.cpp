// The IDE main window: its layout, creation and Init, the editing modes, the window switches,
// the height rule of the SDI strip, the docking rule and the click handlers.
#include "shell/Main.h"

#include <algorithm>

#include "components/MainMenu97.h"
#include "components/PageControl98.h"
#include "components/colorcombo.h"
#include "framework/controls/Buttons.h"
#include "framework/controls/ComCtrls.h"
#include "framework/controls/Dialogs.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/ImgList.h"
#include "framework/controls/ListBoxes.h"
#include "framework/controls/ScrollBox.h"
#include "framework/controls/StdCtrls.h"
#include "framework/core/IniFiles.h"
#include "framework/core/Streams.h"
#include "framework/toolbars/TB97.h"
#include "framework/ui/Menus.h"
#include "framework/win/Windows.h"
#include "host/FormsLst.h"
#include "host/IdeIntf.h"
#include "host/OmbrixMan.h"
#include "ide/IdeConsts.h"
#include "properties/ImgLst.h"
#include "properties/PEdit.h"
#include "shell/MainConsts.h"
#include "shell/MainLayout.h"
#include "shell/OmPref.h"
#include "shell/Util.h"

namespace ombrix {

using namespace fw;

FW_PUBLISHED(TMainFrm) {
#define MAIN_FIELD(Name) p.Field(#Name, &TMainFrm::Name)
  MAIN_FIELD(D0); MAIN_FIELD(D1); MAIN_FIELD(D2); MAIN_FIELD(D4); MAIN_FIELD(Dock973);
  MAIN_FIELD(Dock974); MAIN_FIELD(OmMenus97); MAIN_FIELD(ToolbarActions);
  MAIN_FIELD(ToolbarComponent); MAIN_FIELD(TBAlignPalette); MAIN_FIELD(TBCmd1);
  MAIN_FIELD(TBarPos); MAIN_FIELD(TbBrowser); MAIN_FIELD(ToolbarFloat); MAIN_FIELD(TDebugWin);
  MAIN_FIELD(TBWin); MAIN_FIELD(DefaultButton); MAIN_FIELD(TBMultiSel); MAIN_FIELD(TBLockObject);
  MAIN_FIELD(TBMdi); MAIN_FIELD(TBBrowse); MAIN_FIELD(TBFloat); MAIN_FIELD(TBProp);
  MAIN_FIELD(TBAlign); MAIN_FIELD(TBComp); MAIN_FIELD(TBBCmd1); MAIN_FIELD(TBPos); MAIN_FIELD(TS1);
  MAIN_FIELD(PMumColor); MAIN_FIELD(PageControls); MAIN_FIELD(PageControlsNew); MAIN_FIELD(Panel1);
  MAIN_FIELD(Panel2); MAIN_FIELD(Panel4); MAIN_FIELD(TbBrowserP); MAIN_FIELD(Label1);
  MAIN_FIELD(UPDN); MAIN_FIELD(ListBox1); MAIN_FIELD(GX); MAIN_FIELD(GY); MAIN_FIELD(SX1);
  MAIN_FIELD(SY1); MAIN_FIELD(STB1); MAIN_FIELD(PMum); MAIN_FIELD(SPDef); MAIN_FIELD(SpFrm);
  MAIN_FIELD(OpenDlg); MAIN_FIELD(SaveDlg); MAIN_FIELD(MainMenu1); MAIN_FIELD(ProjectMode);
  MAIN_FIELD(Debugwindow1); MAIN_FIELD(Toolbars2);
#undef MAIN_FIELD
#define MAIN_METHOD(Name) p.Method<&TMainFrm::Name>(#Name)
  MAIN_METHOD(FormCreate); MAIN_METHOD(FormShow); MAIN_METHOD(FormClose); MAIN_METHOD(FormDestroy);
  MAIN_METHOD(IDECmd); MAIN_METHOD(XButtonClick); MAIN_METHOD(EditorMDIClick);
  MAIN_METHOD(EditorSDIClick); MAIN_METHOD(RuntimeClick); MAIN_METHOD(DesignTimeClick);
  MAIN_METHOD(Close1Click); MAIN_METHOD(Environment1Click); MAIN_METHOD(RefreshBrowser1Click);
  MAIN_METHOD(Debugwindow1Click); MAIN_METHOD(Toolbars2Click); MAIN_METHOD(TBBrowseClick);
  MAIN_METHOD(TBFloatClick); MAIN_METHOD(TBCompClick); MAIN_METHOD(TBPropClick);
  MAIN_METHOD(TBAlignClick); MAIN_METHOD(TBBCmd1Click); MAIN_METHOD(TBPosClick);
  MAIN_METHOD(TBMultiSelClick); MAIN_METHOD(TBLockObjectClick); MAIN_METHOD(PMumColorClick);
  MAIN_METHOD(IdeRefresh); MAIN_METHOD(D2InsertRemoveBar); MAIN_METHOD(ToolbarComponentDockChanged);
  MAIN_METHOD(TBCmd1DockChanged); MAIN_METHOD(ToolbarFloatDockChanged); MAIN_METHOD(GripMouseDown);
  MAIN_METHOD(GripMouseUp); MAIN_METHOD(Panel1MouseMove); MAIN_METHOD(Panel3MouseMove);
  MAIN_METHOD(PageControlsChange); MAIN_METHOD(PageControlsNewChange); MAIN_METHOD(Panel2Resize);
  MAIN_METHOD(UPDNClick); MAIN_METHOD(GXPaint); MAIN_METHOD(GYPaint); MAIN_METHOD(AlignButtonClick);
#undef MAIN_METHOD
}
FW_LAYOUT(TMainFrm, MainFrmLayout)

TMainFrm::TMainFrm(TComponent* AOwner) : TForm(AOwner) {}

namespace {
// While this is nullptr, Environment1Click opens no dialog and goes straight to its refresh work.
TClass PreferencesClass = nullptr;
}

void SetPreferencesDialogClass(TClass DialogClass) { PreferencesClass = DialogClass; }
TClass PreferencesDialogClass() { return PreferencesClass; }

// ---- Creation and Init ----------------------------------------------------------------------------

namespace {

constexpr int kFloatingPaletteGap = 8;

// Loads the compiled-in glyph of a button of this window ("MAIN_" + its upper-cased name).
void LoadButtonGlyph(TComponent* Component) {
  auto* Toolbar = dyn_cast<TToolbarButton97>(Component);
  auto* Speed = dyn_cast<TSpeedButton>(Component);
  if (!Toolbar && !Speed) return;
  const std::string Name = std::string(SMainGlyphPrefix) + UpperCase(Component->Name());
  // A button without a compiled-in resource keeps the glyph it has. For a button named TBProp the
  // part after the prefix is TBPROP.
  if (!FindResourceData(Name)) return;
  TBitmap Glyph;
  Glyph.LoadFromResourceName(0, Name);
  if (Toolbar)
    Toolbar->SetGlyph(&Glyph);
  else
    Speed->SetGlyph(&Glyph);
}

// Finds the menu bar toolbar's counterpart of a main menu item. The names looked up here carry a
// leading underscore, as in _EditorMDI, and callers allow for nullptr.
TMenuItem* BarCopy(const TMainMenu97* Bar, std::string_view Name) { return GetMenuItemByName(Bar, Name); }

void SetCommandTag(TComponent* Element, int Id) {
  if (Element) Element->SetTag(Id);
}

}  // namespace

// Designed forms start at the top left and the tool windows stand at the screen's right edge:
// the floating palette first opens between them, at the right, unless a place was kept.
void TMainFrm::PlaceFloatingPalette() {
  const int ToolColumn = IDE ? IDE->PropertiesComp->Form()->Width() : 0;
  // With a screen 1920 wide, an inspector of 250 and a palette of 300, the palette starts at 1920
  // - 250 - 300 - 8 = 1362. A negative result, on a narrow screen, becomes 0 below.
  const int Left = Screen->Width() - ToolColumn - ToolbarFloat->Width() - kFloatingPaletteGap;
  ToolbarFloat->SetFloatingPosition({std::max(0, Left), ToolbarFloat->FloatingTop()});
}

void TMainFrm::FormCreate(TObject*) {
  Manager = IDE ? IDE->Manager : nullptr;
  if (Manager) Manager->FreeNotification(this);
  // Comes before the stored positions are loaded, so that a kept place overrides this default.
  PlaceFloatingPalette();
  RegLoadToolbarPositions(this, SToolbarPositionsKey);
  for (int I = 0; I < ComponentCount(); ++I) LoadButtonGlyph(Components(I));
  // IDECmd passes the sender's tag on as the command number, so elements given the same tag here
  // run the same command from there.
  SetCommandTag(FindComponent("SaveForm1"), OmPref::ID_MNU_FILESAVE);
  SetCommandTag(BarCopy(OmMenus97, "_SaveForm1"), OmPref::ID_MNU_FILESAVE);
  SetCommandTag(FindComponent("TBSaveFile"), OmPref::ID_MNU_FILESAVE);
  SetCommandTag(FindComponent("Newform1"), OmPref::ID_MNU_FILENEW);
  SetCommandTag(BarCopy(OmMenus97, "_Newform1"), OmPref::ID_MNU_FILENEW);
  SetCommandTag(FindComponent("Testselected1"), OmPref::ID_MNU_TESTSELECTED);
  SetCommandTag(BarCopy(OmMenus97, "_TestSelected1"), OmPref::ID_MNU_TESTSELECTED);
  MakeImageCollection();
  HeightLimited = true;
  // A starting value for WndProc until ApplyHeightRule works out the height from the docked
  // toolbars.
  LimitHeight = 108;
  ReadWorkAreaColor();
  ApplyHeightRule();
  if (IDE) {
    TBMultiSel->SetDown(IDE->MultiSelect());
    GX->SetVisible(IDE->ShowRulerX());
    GY->SetVisible(IDE->ShowRulerY());
  }
}

// The settings file is the user's: a colour name the framework does not know falls back to
// the work area's designed grey instead of keeping the IDE from starting.
void TMainFrm::ReadWorkAreaColor() {
  TIniFile Profile(SIdeProfileFile);
  std::string Name = Profile.ReadString(SIdeProfileSection, SProfileMumColor, SDefaultMumColor);
  int32_t Value = 0;
  if (Name.empty() || !IdentToColor(Name, Value)) IdentToColor(SDefaultMumColor, Value);
  PMumColor->SetSelection(TColor(Value));
  PMumColorClick(PMumColor);
}

// The collection belongs to the application; a main window made again (a later start-up) fills
// it afresh, so the indexes stay those of its own palette.
void TMainFrm::MakeImageCollection() {
  if (!ImageCollect) {
    TImageCollect* Collect = nullptr;
    Application->CreateOwnedForm(TImageCollect::StaticClass(), &Collect);
  }
  Images()->Clear();
  TBitmap Icon;
  Icon.SetSize(24, 24);
  Icon.Canvas()->StretchDraw({0, 0, 24, 24}, Application->Icon());
  // The application icon takes the first place in the emptied list. Init then adds the glyphs of
  // SPDef and SpFrm before it creates the palette, and this order fixes their indexes.
  Images()->AddMasked(&Icon, Icon.TransparentColor());
}

// Gives nullptr until MakeImageCollection has run. AddGlyphImage uses the result without a test,
// so FormCreate has to come before Init.
TImageList* TMainFrm::Images() const { return ImageCollect ? ImageCollect->ImgList : nullptr; }

void TMainFrm::AddGlyphImage(TBitmap* Glyph) {
  TBitmap Image;
  Image.Assign(Glyph);
  Images()->AddMasked(&Image, Image.TransparentColor());
}

void TMainFrm::Init() {
  AddGlyphImage(SPDef->Glyph());
  AddGlyphImage(SpFrm->Glyph());
  CreatePalette();
  // The cast gives both list elements one type, which the braced list needs. Stepping back and
  // then forward makes each control go through a page change after the palette is built.
  for (TPageControl* Pages : {PageControls, static_cast<TPageControl*>(PageControlsNew)}) {
    Pages->SelectNextPage(false);
    Pages->SelectNextPage(true);
  }
  PageControlsNew->SetAlign(TAlign::alNone);
  PageControlsNew->SetHeight(PageControlsNew->Height() * 2);
  UPDN->SetBounds(0, 0, Panel4->Width(), Panel4->Height());
  // The lowest position is minus the number of pages: with 12 pages, -12. Read after
  // CreatePalette, so any pages made there are counted.
  UPDN->SetMin(-PageControls->PageCount());
  PageControls->SetWidth(Screen->Width() - ToolbarActions->Width() - 54);
  FitMenuBarButtons();
  // Without a manager there is no program mode to switch, so the menu item and its copy in the
  // menu bar are removed.
  if (!Manager) {
    if (TMenuItem* Copy = BarCopy(OmMenus97, "_ProjectMode")) Free(Copy);
    Free(ProjectMode);
  }
  TIniFile Profile(SIdeProfileFile);
  // A missing entry counts as yes, so MDI editing is the default; any text other than SProfileYes
  // selects SDI editing.
  SetMdiMode(Profile.ReadString(SIdeProfileSection, SIdeProfileMdi, SProfileYes) == SProfileYes);
}

// The menu bar's buttons keep the toolbar buttons' size; its captions need their own width.
void TMainFrm::FitMenuBarButtons() {
  constexpr int Room = 14;
  for (int I = 0; I < OmMenus97->MenuCount(); ++I) {
    TToolbarButton97* Button = OmMenus97->Buttons(I);
    // The width is measured without the hotkey mark, as that is not drawn as a character: a
    // caption 30 pixels wide gives a button of 44.
    Button->SetWidth(Canvas()->TextWidth(StripHotkey(Button->Caption())) + Room);
  }
}

void TMainFrm::FormShow(TObject*) { ApplyRulerSettings(); }

// Switches each ruler together with SX1 or SY1. Without an IDE there are no settings to read and
// the controls stay as they are. It runs when the window shows and again after the preferences
// dialog.
void TMainFrm::ApplyRulerSettings() {
  if (!IDE) return;
  GX->SetVisible(IDE->ShowRulerX());
  SX1->SetVisible(IDE->ShowRulerX());
  GY->SetVisible(IDE->ShowRulerY());
  SY1->SetVisible(IDE->ShowRulerY());
}

void TMainFrm::FormClose(TObject*, TCloseAction&) {
  if (Manager) Manager->SetProgramMode(pmRun);
}

void TMainFrm::FormDestroy(TObject*) {
  try {
    RegSaveToolbarPositions(this, SToolbarPositionsKey);
    TIniFile Profile(SIdeProfileFile);
    Profile.WriteString(SIdeProfileSection, SProfileMumColor, PMumColor->Text());
  } catch (const Exception&) {
    // Closing the IDE goes on; the stores keep what they held.
  }
  if (FormInfoList) FormInfoList->SetEnabled(false);
}

void TMainFrm::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // After this the window acts as if it had no manager: Close1Click ends the application instead
  // of switching to run mode.
  if (Operation == opRemove && AComponent == Manager) Manager = nullptr;
}

// ---- Editing modes ---------------------------------------------------------------------------------

void TMainFrm::SetMdiMode(bool Mode) {
  MdiMode = Mode;
  D1->SetLimitToOneRow(!Mode);
  D2->SetLimitToOneRow(!Mode);
  if (TMenuItem* Copy = BarCopy(OmMenus97, "_EditorMDI")) Copy->SetChecked(Mode);
  GX->SetVisible(Mode);
  GY->SetVisible(Mode);
  // Set before the window state changes below, because Windows asks for the size limits while
  // maximising and WndProc answers from this flag.
  HeightLimited = !Mode;
  if (IDE) IDE->GetWin(true);
  OmMenus97->SetVisible(Mode);
  TS1->SetVisible(Mode);
  PMumColor->SetVisible(Mode);
  // In MDI editing the menu bar toolbar stands in for the bar; the hidden bar takes no row and
  // its items' shortcuts still run.
  for (int I = 0; I < MainMenu1->Items()->Count(); ++I) MainMenu1->Items()->Items(I)->SetVisible(!Mode);
  D0->BringToFront();
  D0->SetTop(0);
  OmMenus97->BringToFront();
  // Going through wsNormal makes the following maximise a real change even when the window was
  // maximised already, so its size is worked out under the limits of the new mode.
  SetWindowState(wsNormal);
  SetWindowState(wsMaximized);
  STB1->SetVisible(Mode);
  PMum->SetVisible(Mode);
  TBMdi->SetDown(Mode);
  // The one browser tree moves between two homes: TbBrowserP in MDI editing and the browser window
  // in SDI editing. Tree is nullptr without an IDE, a browser or a control of that name, and then
  // no move takes place.
  TWinControl* Tree = IDE && IDE->Browser ? dyn_cast<TWinControl>(IDE->Browser->FindComponent(SBrowserTreeName)) : nullptr;
  if (Mode) {
    if (Tree) Tree->SetParent(TbBrowserP);
    if (!TbBrowser->Visible()) TbBrowser->SetDockedTo(Dock973);
    // With D2 at 30 and D4 at 60 this gives 30 + 60 + 108 = 198. HeightLimited is off in this
    // mode, so WndProc does not impose it.
    LimitHeight = D2->Height() + D4->Height() + 108;
  } else if (Tree) {
    Tree->SetParent(IDE->Browser);
  }
  if (!Mode) SetHeight(LimitHeight);
}

// The inspector window is the IDE's properties component's.
TControl* TMainFrm::InspectorWindow() const {
  return IDE && IDE->PropertiesComp ? IDE->PropertiesComp->Form() : nullptr;
}

TForm* TMainFrm::BrowserWindow() const { return IDE ? IDE->Browser : nullptr; }

void TMainFrm::Refresh() {
  // The browser is a toolbar in MDI editing and a window of its own in SDI editing, so the button
  // follows whichever is in use.
  TControl* Browser = MdiMode ? static_cast<TControl*>(TbBrowser) : BrowserWindow();
  TControl* Inspector = InspectorWindow();
  TBBrowse->SetDown(Browser && Browser->Visible());
  TBFloat->SetDown(ToolbarFloat->Visible());
  TBProp->SetDown(Inspector && Inspector->Visible());
  TBAlign->SetDown(TBAlignPalette->Visible());
  TBComp->SetDown(PageControls->Visible());
  TBBCmd1->SetDown(TBCmd1->Visible());
  TBPos->SetDown(TBarPos->Visible());
  // This toolbar stays up while at least one of the two palettes shows, which is why TBFloatClick
  // and TBCompClick call Refresh after a switch.
  ToolbarComponent->SetVisible(ToolbarFloat->Visible() || PageControls->Visible());
}

// ---- The SDI strip: height rule, pinning, docking rule -----------------------------------------------

int TMainFrm::TallestBar(const TDock97* Dock) const {
  int Tallest = 0;
  // A dock that is not there counts as height 0. Toolbars 24 and 28 high in one dock give 28, not
  // their sum.
  if (!Dock) return 0;
  for (int I = 0; I < Dock->ToolbarCount(); ++I) Tallest = std::max(Tallest, Dock->Toolbars(I)->Height());
  return Tallest;
}

void TMainFrm::ApplyHeightRule() {
  if (!D1) return;  // a dock read before the others
  // Tallest bars of 26, 28 and 60 give 26 + 28 + 60 + 48 = 162.
  LimitHeight = TallestBar(D1) + TallestBar(D2) + TallestBar(D4) + 48;
  if (!MdiMode) SetHeight(LimitHeight);
}

void TMainFrm::D2InsertRemoveBar(TObject*, bool, TToolbar97*) {
  // While the layout is loading, a dock can fill before the others are read, so the height is not
  // worked out yet.
  if (ComponentState().Contains(csLoading) || !D4) return;
  ApplyHeightRule();
}

void TMainFrm::WndProc(TMessage& Message) {
  inherited::WndProc(Message);
  if (Message.Msg != WM_GETMINMAXINFO || !HeightLimited) return;
  // For this message LParam points to the MINMAXINFO that the sender reads afterwards. The
  // inherited handling runs first, so its heights are the ones replaced here; equal minimum and
  // maximum pin the height.
  auto* Info = reinterpret_cast<MINMAXINFO*>(Message.LParam);
  Info->ptMaxSize.Y = LimitHeight;
  Info->ptMinTrackSize.Y = LimitHeight;
  Info->ptMaxTrackSize.Y = LimitHeight;
}

// In SDI editing the toolbars stay in the strip's three top docks.
void TMainFrm::ToolbarComponentDockChanged(TObject* Sender) {
  auto* Bar = dyn_cast<TToolbar97>(Sender);
  if (!Bar || MdiMode || Bar->Floating()) return;
  TDock97* Dock = Bar->DockedTo();
  if (Dock == D1 || Dock == D2) return;
  TDock97* Default = Bar->DefaultDock();
  // A bar whose default dock is D2 goes back to D2; one with a default other than D1 or D2 goes to
  // D4.
  TDock97* Target = Default == D1 || Default == D2 ? Default : D4;
  // The test also ends the chain should SetDockedTo raise this event again: the bar is then at its
  // target.
  if (Dock != Target) Bar->SetDockedTo(Target);
}

void TMainFrm::TBCmd1DockChanged(TObject* Sender) {
  if (PMumColor->Visible()) SelectWorkAreaColor();
  ToolbarComponentDockChanged(Sender);
}

void TMainFrm::SelectWorkAreaColor() { PMumColor->SetSelection(PMum->Color()); }

// The floating palette may dock only in MDI editing.
void TMainFrm::ToolbarFloatDockChanged(TObject*) {
  // Docking to nullptr makes the palette float again; should that raise this event once more, the
  // Floating test stops it.
  if (!MdiMode && !ToolbarFloat->Floating()) ToolbarFloat->SetDockedTo(nullptr);
}

// ---- Click handlers --------------------------------------------------------------------------------

void TMainFrm::ExecuteCommand(int Id, TCmdParams Param) {
  if (IDE) IDE->CmdManager->Execute(Id, Param);
}

void TMainFrm::IDECmd(TObject* Sender) {
  if (auto* Element = dyn_cast<TComponent>(Sender)) ExecuteCommand(int(Element->Tag()), {Sender});
}

void TMainFrm::EditorMDIClick(TObject* Sender) { ExecuteCommand(OmPref::ID_IDE_SDIMDI, {Sender, nullptr}); }

void TMainFrm::EditorSDIClick(TObject* Sender) {
  // The second parameter is a flag in pointer form and must not be dereferenced: nullptr asks for
  // MDI editing, as in EditorMDIClick, and 1 for SDI editing.
  ExecuteCommand(OmPref::ID_IDE_SDIMDI, {Sender, reinterpret_cast<void*>(uintptr_t(1))});
}

void TMainFrm::RuntimeClick(TObject*) {
  if (IDE && IDE->Manager) IDE->Manager->SetProgramMode(pmRun);
}

void TMainFrm::DesignTimeClick(TObject*) {
  if (IDE && IDE->Manager) IDE->Manager->SetProgramMode(pmDesign);
}

void TMainFrm::Close1Click(TObject*) {
  // With a manager, closing means going back to run mode; the application is ended here only when
  // there is none.
  if (Manager)
    Manager->SetProgramMode(pmRun);
  else
    Application->Terminate();
}

void TMainFrm::Environment1Click(TObject*) {
  if (TClass Class = PreferencesDialogClass()) {
    // The cast needs the class given to SetPreferencesDialogClass to be a TForm descendant.
    auto* Dialog = static_cast<TForm*>(CreateComponent(Class, Application));
    TComponentGuard Guard(Dialog);
    Dialog->ShowModal();
    // The dialog may have been freed while it was showing; the guard prevents freeing it twice.
    if (Guard.Alive()) Free(Dialog);
  }
  ApplyRulerSettings();
  if (!FormInfoList) return;
  FormInfoList->IterateList([](TFormInfo* Info) {
    if (Info->Control()->Visible()) Info->Control()->Repaint();
    return true;
  });
}

void TMainFrm::RefreshBrowser1Click(TObject*) {
  if (OmbrixIde()) OmbrixIde()->RefreshList();
}

void TMainFrm::Debugwindow1Click(TObject*) {
  const bool Checked = !Debugwindow1->Checked();
  Debugwindow1->SetChecked(Checked);
  if (TMenuItem* Copy = BarCopy(OmMenus97, "_Debugwindow1")) Copy->SetChecked(Checked);
  TDebugWin->SetVisible(Checked);
}

void TMainFrm::Toolbars2Click(TObject*) {
  Toolbars2->SetChecked(!Toolbars2->Checked());
  TBWin->SetVisible(Toolbars2->Checked());
}

void TMainFrm::TBBrowseClick(TObject*) {
  if (MdiMode)
    TbBrowser->SetVisible(TBBrowse->Down());
  else if (TForm* Browser = BrowserWindow())
    Browser->SetVisible(TBBrowse->Down());
}

void TMainFrm::TBFloatClick(TObject*) {
  ToolbarFloat->SetVisible(TBFloat->Down());
  Refresh();
}

void TMainFrm::TBCompClick(TObject*) {
  PageControls->SetVisible(TBComp->Down());
  Refresh();
}

void TMainFrm::TBPropClick(TObject*) {
  if (TControl* Inspector = InspectorWindow()) Inspector->SetVisible(TBProp->Down());
}

void TMainFrm::TBAlignClick(TObject*) { TBAlignPalette->SetVisible(TBAlign->Down()); }
void TMainFrm::TBBCmd1Click(TObject*) { TBCmd1->SetVisible(TBBCmd1->Down()); }
void TMainFrm::TBPosClick(TObject*) { TBarPos->SetVisible(TBPos->Down()); }

void TMainFrm::TBMultiSelClick(TObject*) {
  if (IDE) IDE->SetMultiSelect(TBMultiSel->Down());
}

void TMainFrm::TBLockObjectClick(TObject*) {
  if (IDE) IDE->SetLockObject(TBLockObject->Down());
}

void TMainFrm::PMumColorClick(TObject*) {
  int32_t Value = 0;
  // Text that names no known colour leaves the work area as it is.
  if (IdentToColor(PMumColor->Text(), Value)) PMum->SetColor(TColor(Value));
}

void TMainFrm::IdeRefresh(TObject*) {
  if (IDE) IDE->Refresh();
}

// ---- Grips -----------------------------------------------------------------------------------------

void TMainFrm::GripMouseDown(TObject* Sender, TMouseButton, TShiftState, int X, int Y) {
  DragX = X;
  DragY = Y;
  // With the mouse captured, the grip receives moves and the button release even when the pointer
  // has left it.
  if (auto* Grip = dyn_cast<TWinControl>(Sender)) SetCapture(Grip->Handle());
  Dragging = true;
}

void TMainFrm::GripMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  Dragging = false;
  ReleaseCapture();
}

void TMainFrm::Panel1MouseMove(TObject*, TShiftState, int X, int Y) {
  if (!Dragging) return;
  // DragX moves on with each event while DragY keeps the press position. Pressed at X 5, moves to
  // 9 and 12 widen the panel by 4 and then 3; the height changes by Y's distance from the press
  // each time.
  TbBrowserP->SetWidth(TbBrowserP->Width() + X - DragX);
  TbBrowserP->SetHeight(TbBrowserP->Height() + Y - DragY);
  DragX = X;
}

void TMainFrm::Panel3MouseMove(TObject*, TShiftState, int X, int Y) {
  if (!Dragging) return;
  // Pressed at Y 3, a move to Y 8 makes Panel2 5 higher; DragY keeps the press position here too.
  Panel2->SetHeight(Panel2->Height() + Y - DragY);
  DragX = X;
}

}  // namespace ombrix
