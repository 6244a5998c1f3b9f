// The IDE object: creation, settings, start-up, palettes and tool selection, design records
// and the grid, the editing mode.
#include "ide/OmIde.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "components/MainMenu97.h"
#include "design/FrmHw.h"
#include "design/THandles.h"
#include "framework/core/IniFiles.h"
#include "framework/core/Registry.h"
#include "framework/toolbars/TB97.h"
#include "framework/controls/Buttons.h"
#include "framework/controls/ComCtrls.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/Grids.h"
#include "framework/ui/Menus.h"
#include "host/FormsLst.h"
#include "host/OmbrixMan.h"
#include "ide/IdeConsts.h"
#include "ide/Splash.h"
#include "properties/PEdit.h"
#include "shell/CtrInt.h"
#include "shell/OmPref.h"
#include "shell/Util.h"

namespace ombrix {

using namespace fw;

TIde* IDE = nullptr;

FW_PUBLISHED(TIde) {
  p.Property("ShowGrid", &TIde::ShowGrid, &TIde::SetShowGrid).Default(true);
  p.Property("SnapToGrid", &TIde::SnapToGrid, &TIde::SetSnapToGrid).Default(false);
  p.Property("ShowRulerX", &TIde::ShowRulerX, &TIde::SetShowRulerX).Default(true);
  p.Property("ShowRulerY", &TIde::ShowRulerY, &TIde::SetShowRulerY).Default(true);
  // The defaults differ from the initial 5 on purpose: a stored 8 is left out and reads back as 5.
  p.Property("GridStepX", &TIde::GridStepX, &TIde::SetGridStepX).Default(8);
  p.Property("GridStepY", &TIde::GridStepY, &TIde::SetGridStepY).Default(8);
  p.Property("MultiSelect", &TIde::MultiSelect, &TIde::SetMultiSelect).Default(false);
  p.Property("FillRect", &TIde::FillRect).Default(false);
  p.Property("IDELogo", &TIde::IDELogo, &TIde::SetIDELogo);
  p.Property("HideInBrowser", &TIde::HideInBrowser, &TIde::SetHideInBrowser).Default(true);
  p.Property("SkipSplashScreen", &TIde::SkipSplashScreen).Default(false);
  p.Property("ReadRegProperty", &TIde::ReadRegProperty).Default(false);
  p.Property("MdiMode", &TIde::GetMdiMode, &TIde::SetMdiMode);
  p.Property("LockObject", &TIde::LockObject, &TIde::SetLockObject);
  p.Property("GridColor", &TIde::GridColor);
  p.Property("ShowDataModule", &TIde::ShowDataModule, &TIde::SetShowDataModule).Default(false);
  p.Event("OnInitialize", &TIde::OnInitialize);
  p.Event("OnModeChange", &TIde::OnModeChange);
  p.Event("OnModeChanged", &TIde::OnModeChanged);
}
FW_PUBLISHED(TFormDesignInfo) {}

// ---- The IDE's windows ------------------------------------------------------------------------

namespace {

std::array<TClass, 4>& WindowClasses() {
  static std::array<TClass, 4> Classes{};
  return Classes;
}

}  // namespace

void SetIdeWindowClass(TIdeWindow Window, TClass FormClass) {
  WindowClasses()[size_t(Window)] = FormClass;
}
TClass IdeWindowClass(TIdeWindow Window) { return WindowClasses()[size_t(Window)]; }

// ---- Unit state -------------------------------------------------------------------------------------

namespace {

// The application the IDE started in: a new application (tests make one each) starts afresh.
TComponent* StartedIn = nullptr;
int LastStartPasses = 0;

// The control the position texts last described (LastControl) and the point of the last report
// made outside a drag (StartPoint), for the life of the process.
TControl* LastControl = nullptr;
TPoint StartPoint{0, 0};

// Forgets the started application and the last described control when they are destroyed.
// Made once and never freed: it must outlive whatever it watches, up to the program's end.
TComponentWatcher& UnitWatch() {
  static TComponentWatcher* Watch = new TComponentWatcher([](TComponent* Gone) {
    if (Gone == StartedIn) StartedIn = nullptr;
    if (Gone == LastControl) {
      LastControl = nullptr;
      if (IDE) IDE->DescribeControl(nullptr);   // no text names a control that is gone
    }
  });
  return *Watch;
}

int AtLeastOne(int Step) { return std::max(Step, 1); }

void ShowPage(TControl* Control) {
  auto* Sheet = dyn_cast<TTabSheet>(Control);
  if (Sheet && Sheet->PageControl() && Sheet->PageControl()->ActivePage() != Sheet)
    Sheet->PageControl()->SetActivePage(Sheet);
}

}  // namespace

bool IdeStarted() { return StartedIn && ApplicationExists() && StartedIn == Application; }
int StartPassCount() { return LastStartPasses; }

// ---- TFormDesignInfo ----------------------------------------------------------------------------

TFormDesignInfo::TFormDesignInfo(TIde* Ide, TForm* AForm, const TNotifyEvent& PaintHandler)
    : SavedBorderStyle(AForm->BorderStyle()),
      SavedVisible(AForm->Visible()),
      SavedParent(AForm->Parent()),
      Form(AForm),
      SavedOnPaint(AForm->OnPaint) {
  Handles = std::make_unique<TStretcHandle>(AForm);
  Handles->ShowGrid = Ide->ShowGrid();
  Handles->SnapToGrid = Ide->SnapToGrid();
  Handles->GridStepX = Ide->GridStepX();
  Handles->GridStepY = Ide->GridStepY();
  AForm->OnPaint = PaintHandler;
}

TFormDesignInfo::~TFormDesignInfo() = default;

void TFormDesignInfo::RestoreForm() {
  if (Form->BorderStyle() != SavedBorderStyle) Form->SetBorderStyle(SavedBorderStyle);
  Form->SetVisible(SavedVisible);
  Form->SetParent(SavedParent);
  Form->OnPaint = SavedOnPaint;
}

// ---- Creation, loading, destruction -------------------------------------------------------------

TIde::TIde(TComponent* AOwner)
    : TComponent(AOwner),
      CmdManager(std::make_unique<TCmdManager>()),
      FormDesigns(std::make_unique<TStringList>()),
      Palettes(std::make_unique<TStringList>()),
      WindowList(std::make_unique<TStringList>()),
      FIDELogo(std::make_unique<TBitmap>()),
      FRecordWatch(std::make_unique<TComponentWatcher>([this](TComponent* C) { RecordFormDestroyed(C); })) {
  FIDELogo->SetOnChange(Bind<&TIde::OnLogoChanged>(this));
  MakeInspector();
  if (!IsDesigning()) HookDesignKeys();
  if (!IsDesigning() && !IDE) IDE = this;
}

namespace {

// The least height a tool window keeps below the main window; with less it goes to the top.
constexpr int kToolWindowMinHeight = 200;

// A designed form's border style is the design record's to give back, so it is never edited.
void FilterFormBorderStyle(std::string& Name, std::string&, TComponent* Component, const TPropInfo*,
                           bool& Skip) {
  if (Name == "BorderStyle" && dyn_cast<TForm>(Component)) Skip = true;
}

void FilterDesignerComponents(TComponent* Component, bool& Skip) {
  if (TFrmHwnd::HiddenFromInspector(Component)) Skip = true;
}

}  // namespace

void TIde::MakeInspector() {
  PropertiesComp = std::make_unique<TPropertiesComponent>(nullptr);
  PropertiesComp->SetTag(NativeInt(PropertiesComp.get()));
  PropertiesComp->Form()->SetTag(NativeInt(PropertiesComp->Form()));
  PropertiesComp->SetFilterProperties(&FilterFormBorderStyle);
  PropertiesComp->SetFilterComponent(&FilterDesignerComponents);
  PropertiesComp->OnPropertyChanged = Bind<&TIde::InspectorWrote>(this);
  PropertiesComp->OnComponentPicked = [this](TComponent* Picked) { ComponentPicked(Picked); };
}

// A control picked in the inspector's list is selected on its designed form; the form itself
// clears that form's selection.
// A control on a page not shown brings its page (and the pages around it) to the front first.
void TIde::ComponentPicked(TComponent* Picked) {
  if (auto* Form = dyn_cast<TForm>(Picked)) {
    if (TFormDesignInfo* Record = GetFormDesign(Form)) Record->Handles->DetachAll();
    return;
  }
  auto* Control = dyn_cast<TControl>(Picked);
  if (!Control) return;
  for (TControl* C = Control; C; C = C->Parent()) ShowPage(C);
  AttachControl(Control);
  DescribeControl(Control);
}

// A control changed in the inspector paints itself over its stretch handles (a new caption) or
// leaves them behind (a new position); its form is painted again with the handles on top.
// A designed form may sit inside the main window, so the record is looked for up the parents.
// A new name shows in the project browser at once.
void TIde::InspectorWrote(TComponent*& Component, TEProperty* Entry) {
  if (Entry && Entry->PropInfo && Entry->PropInfo->Name == "Name")
    RefreshBrowserList();
  for (auto* C = dyn_cast<TControl>(Component); C; C = C->Parent())
    if (TFormDesignInfo* Record = GetFormDesign(dyn_cast<TForm>(C))) {
      Record->Handles->Repaint();
      return;
    }
}

// The IDE's tool windows keep out of the designed forms' way, which start at the top left of
// the screen or of the work area: below the main window's strip in SDI editing (the inspector at
// the left edge, as the classic designer keeps it, the browser at the right), and at the right
// edge below the main window's bars in MDI editing, where the main window covers the screen.
int TIde::ToolWindowTop() const {
  int Top = 0;
  if (TWinControl* Frame = GetMdiMode() ? GetParentFrame() : nullptr)
    Top = Frame->ClientToScreen({0, 0}).Y;
  else if (MainWindow)
    Top = MainWindow->Top() + MainWindow->Height();
  return Top > Screen->Height() - kToolWindowMinHeight ? 0 : Top;
}

void TIde::PlaceToolWindow(TForm* Window, bool AtRight) const {
  const int Top = ToolWindowTop();
  const int Left = AtRight ? Screen->Width() - Window->Width() : 0;
  Window->SetBounds(Left, Top, Window->Width(), std::min(Window->Height(), Screen->Height() - Top));
}

// The work area's right edge is left of any dock at the main window's side.
void TIde::FitToolWindows() {
  TWinControl* Frame = GetMdiMode() ? GetParentFrame() : nullptr;
  if (!Frame || Frame->ClientWidth() <= 0) return;
  const TPoint Edge = Frame->ClientToScreen({Frame->ClientWidth(), 0});
  for (TForm* Window : {static_cast<TForm*>(PropertiesComp->Form()), Browser}) {
    if (!Window || !Window->Parent()) continue;
    const int Right = Window->Parent()->ScreenToClient(Edge).X;
    if (Window->Left() + Window->Width() > Right) Window->SetLeft(std::max(0, Right - Window->Width()));
  }
}

void TIde::ShowInspector(bool Visible) {
  TForm* Inspector = PropertiesComp->Form();
  if (Visible && !Inspector->Visible()) {
    PlaceToolWindow(Inspector, GetMdiMode());
    PropertiesComp->Show();
  }
  if (!Visible) Inspector->Hide();
}

TIde::~TIde() {
  UnhookDesignKeys();
  try {
    WriteSettings();
  } catch (const Exception&) {
    // A destructor cannot pass the registry's error on; the settings stay as they were.
  }
  for (int I = 0; I < Palettes->Count(); ++I) delete Palettes->Objects(I);
  for (int I = 0; I < FormDesigns->Count(); ++I) delete FormDesigns->Objects(I);
  FRecordWatch.reset();
  PropertiesComp.reset();
  if (IDE == this) IDE = nullptr;
}

void TIde::Loaded() {
  inherited::Loaded();
  if (!IsDesigning() && ReadRegProperty) ReadSettings();
}

void TIde::ReadSettings() {
  TRegIniFile Reg(SIdeRegistryKey);
  FShowGrid = Reg.ReadBool(SIdeRegistrySection, "ShowGrid", true);
  FSnapToGrid = Reg.ReadBool(SIdeRegistrySection, "SnapToGrid", false);
  FillRect = Reg.ReadBool(SIdeRegistrySection, "FillRect", false);
  FShowRulerX = Reg.ReadBool(SIdeRegistrySection, "ShowRulerX", true);
  FShowRulerY = Reg.ReadBool(SIdeRegistrySection, "ShowRulerY", true);
}

void TIde::WriteSettings() {
  TRegIniFile Reg(SIdeRegistryKey);
  Reg.WriteBool(SIdeRegistrySection, "ShowGrid", FShowGrid);
  Reg.WriteBool(SIdeRegistrySection, "SnapToGrid", FSnapToGrid);
  Reg.WriteBool(SIdeRegistrySection, "FillRect", FillRect);
  Reg.WriteBool(SIdeRegistrySection, "ShowRulerX", FShowRulerX);
  Reg.WriteBool(SIdeRegistrySection, "ShowRulerY", FShowRulerY);
}

void TIde::Watch(TComponent* Component) {
  if (Component) Component->FreeNotification(this);
}

void TIde::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  for (TForm** Window : {&MainWindow, &Browser, &CurrentForm, &FrmHwnd})
    if (*Window == AComponent) *Window = nullptr;
  if (AComponent == Manager) Manager = nullptr;
  if (AComponent == ToolButton) ToolButton = nullptr;
  for (int I = WindowList->Count() - 1; I >= 0; --I)
    if (WindowList->Objects(I) == AComponent) WindowList->Delete(I);
}

// ---- Start-up -------------------------------------------------------------------------------------

namespace {

void ProcessMessagesTimes(int Times) {
  for (int I = 0; I < Times; ++I) Application->ProcessMessages();
  LastStartPasses += Times;
}

// The start-up window, owned by the application but never its main form.
void ShowSplash() {
  Application->CreateOwnedForm(TFrmSplash::StaticClass(), &FrmSplash);
  FrmSplash->Show();
  FrmSplash->Timer1->SetEnabled(true);
  FrmSplash->Repaint();
  FrmSplash->Timer1->SetInterval(5);
}

void FinishSplash() {
  if (!FrmSplash) return;  // the application freed it meanwhile
  FrmSplash->Timer1->SetInterval(30);
  for (int I = 0; I < 501 && FrmSplash; ++I) {
    FrmSplash->Repaint();
    ProcessMessagesTimes(1);
  }
  if (!FrmSplash) return;
  FrmSplash->Timer1->SetEnabled(false);
  Free(FrmSplash);
}

}  // namespace

void TIde::StartIDE() {
  if (IdeStarted()) return;
  LastStartPasses = 0;
  const bool WithSplash = !(IDE && IDE->SkipSplashScreen);
  if (WithSplash) ShowSplash();
  ProcessMessagesTimes(351);
  StartedIn = Application;
  UnitWatch().Watch(Application);
  if (!IDE) Create<TIde>(Application);
  if (!OmbrixManager) OmbrixManager = Create<TOmbrixManager>(Application);
  IDE->Manager = OmbrixManager;
  IDE->Watch(OmbrixManager);
  if (IDE->OnInitialize.Assigned()) IDE->OnInitialize(IDE);
  ProcessMessagesTimes(301);
  if (!IDE) return;
  IDE->Init();
  IDE->Refresh();
  ProcessMessagesTimes(301);
  if (WithSplash) FinishSplash();
}

TForm* TIde::MakeWindow(TIdeWindow Window) {
  TClass Class = IdeWindowClass(Window);
  if (!Class) return nullptr;
  // Owned by the application, and never its main form (the host's forms are).
  TForm* Form = nullptr;
  Application->CreateOwnedForm(Class, &Form);
  Watch(Form);
  return Form;
}

void TIde::Init() {
  ++InitCount;
  if (!FormInfoList) FormInfoList = new TFormInfoList;
  Browser = MakeWindow(TIdeWindow::Browser);
  if (Browser) WindowList->AddObject(SProjectBrowser, Browser);
  FrmHwnd = MakeWindow(TIdeWindow::DesignEvents);
  MainWindow = MakeWindow(TIdeWindow::MainWindow);
  MakeWindow(TIdeWindow::SourceViewer);
  if (auto* Main = dynamic_cast<IIdeMainWindow*>(MainWindow)) Main->InitMainWindow();
  if (Browser) PlaceToolWindow(Browser, true);
  if (auto* Logo = MainElement<TImage>("Logo")) {
    if (FIDELogo->Empty())
      FIDELogo->Assign(Logo->Picture()->Bitmap());
    else
      Logo->Picture()->SetBitmap(FIDELogo.get());
  }
  if (MainWindow) OmPref::Init(this);
}

void TIde::Refresh() {
  if (auto* Main = dynamic_cast<IIdeMainWindow*>(MainWindow)) Main->RefreshMainWindow();
}

// ---- Palettes and tool selection ------------------------------------------------------------------

TControlGroup* TIde::AddPalette(const std::string& Name) {
  auto* Group = new TControlGroup(nullptr);
  Group->Name = Name;
  Palettes->AddObject(Name, Group);
  return Group;
}

int TIde::IndexOfPalette(const std::string& Name) const { return Palettes->IndexOf(Name); }

TControlGroup* TIde::FindPalette(const std::string& Name) const {
  return GetPalette(IndexOfPalette(Name));
}

TControlGroup* TIde::GetPalette(int Index) const {
  if (Index < 0 || Index >= GetPaletteCount()) return nullptr;
  return static_cast<TControlGroup*>(Palettes->Objects(Index));
}

void TIde::DeletePalette(const std::string& Name) {
  const int Index = IndexOfPalette(Name);
  if (Index < 0) return;
  TControlGroup* Group = GetPalette(Index);
  if (SelectedTool && SelectedTool->Owner() == Group) SelectTool({nullptr, nullptr});
  Palettes->Delete(Index);
  delete Group;
}

TControlRef* TIde::FindClassRef(const std::string& ClassName) const {
  for (int I = 0; I < GetPaletteCount(); ++I) {
    TControlGroup* Group = GetPalette(I);
    const int Index = Group->IndexOfControlsRef(ClassName);
    if (Index >= 0) return Group->GetControlRef(Index);
  }
  return nullptr;
}

void TIde::SetButtonDown(TControl* Button, bool Down) const {
  if (auto* B97 = dyn_cast<TToolbarButton97>(Button))
    B97->SetDown(Down);
  else if (auto* Speed = dyn_cast<TSpeedButton>(Button))
    Speed->SetDown(Down);
}

namespace {

bool IsDown(const TControl* Button) {
  if (auto* B97 = dyn_cast<TToolbarButton97>(const_cast<TControl*>(Button))) return B97->Down();
  if (auto* Speed = dyn_cast<TSpeedButton>(const_cast<TControl*>(Button))) return Speed->Down();
  return false;
}

}  // namespace

void* TIde::SelectTool(TCmdParams Param) {
  SelectedTool = nullptr;
  auto* Button = static_cast<TControl*>(ParamAt(Param, 0));
  auto* Ref = static_cast<TControlRef*>(ParamAt(Param, 1));
  auto* Pointer = MainElement<TControl>("DefaultButton");
  if (!Button) {
    if (Pointer && IsDown(Pointer)) return nullptr;
    if (ToolButton) SetButtonDown(ToolButton, false);
    ToolButton = nullptr;
    if (Pointer) SetButtonDown(Pointer, true);
    return nullptr;
  }
  if (Button != ToolButton) {
    if (ToolButton) SetButtonDown(ToolButton, false);
    ToolButton = Button;
    Watch(ToolButton);
    if (Pointer) SetButtonDown(Pointer, false);
  }
  SetButtonDown(ToolButton, true);
  SelectedTool = Ref;
  return Ref;
}

std::string ControlInfoText(const TControl* Control) {
  return Control->ClassName() + ": " + Control->Name() + ":";
}

std::string ControlRectText(const TControl* Control) {
  return "(" + IntToStr(Control->Left()) + "," + IntToStr(Control->Top()) + "," +
         IntToStr(Control->Width()) + "," + IntToStr(Control->Height()) + ")";
}

std::string PointText(TPoint P) { return "(" + IntToStr(P.X) + "," + IntToStr(P.Y) + ")"; }

std::string DragText(TPoint Start, TPoint P) {
  return PointText({std::min(Start.X, P.X), std::min(Start.Y, P.Y)}) +
         PointText({std::abs(Start.X - P.X), std::abs(Start.Y - P.Y)});
}

void TIde::NotifyMousePos(TPoint Pos, bool Dragging, TControl* Control) {
  if (!Control) return;
  const TPoint P = Control->ScreenToClient(Pos);
  if (Control != LastControl) DescribeControl(Control);
  auto* Size = MainElement<TControl>("LSize");
  if (!Dragging) {
    StartPoint = P;
    if (Size) Size->SetCaption(PointText(P));
  } else if (Size) {
    Size->SetCaption(DragText(StartPoint, P));
  }
}

// The main window's texts name Control and give its rectangle; empty for none.
void TIde::DescribeControl(TControl* Control) {
  UnitWatch().Unwatch(LastControl);
  LastControl = Control;
  UnitWatch().Watch(Control);
  if (!MainWindow || MainWindow->IsDestroying()) return;
  if (auto* Info = MainElement<TControl>("ControlInfo"))
    Info->SetCaption(Control ? ControlInfoText(Control) : std::string());
  if (auto* Rect = MainElement<TControl>("ControlRect"))
    Rect->SetCaption(Control ? ControlRectText(Control) : std::string());
}

void TIde::SelectionEdited() {
  if (LastControl)
    if (auto* Rect = MainElement<TControl>("ControlRect")) Rect->SetCaption(ControlRectText(LastControl));
  // What the window shows, which may have been picked in its list since the last SpyComp.
  TFrmProperties* Inspector = PropertiesComp->Form();
  if (!Inspector || !Inspector->Component) return;
  const int TopRow = Inspector->PropGrid->TopRow(), Row = Inspector->PropGrid->Row();
  PropertiesComp->SpyComp(Inspector->Component);
  if (Row < Inspector->PropGrid->RowCount()) Inspector->PropGrid->SetRow(Row);
  if (TopRow < Inspector->PropGrid->RowCount()) Inspector->PropGrid->SetTopRow(TopRow);
}

// ---- Design records -------------------------------------------------------------------------------

void TIde::InitForm(TForm* Form) {
  if (!Form) return;
  auto* Record = new TFormDesignInfo(this, Form, Bind<&TIde::PaintForm>(this));
  FormDesigns->AddObject(Form->Name(), Record);
  FRecordWatch->Watch(Form);
  // The selection buttons act on the current form: before any click they act on the first.
  if (!CurrentForm) SetCurrentForm(Form);
}

namespace {

int IndexOfRecord(const TStringList& Records, const TComponent* Form) {
  for (int I = 0; I < Records.Count(); ++I)
    if (static_cast<TFormDesignInfo*>(Records.Objects(I))->Form == Form) return I;
  return -1;
}

}  // namespace

bool TIde::ResetForm(TForm* Form) {
  const int Index = IndexOfRecord(*FormDesigns, Form);
  if (Index < 0) return true;
  auto* Record = static_cast<TFormDesignInfo*>(FormDesigns->Objects(Index));
  Record->RestoreForm();
  FormDesigns->Delete(Index);
  delete Record;
  if (IndexOfRecord(*FormDesigns, Form) < 0) FRecordWatch->Unwatch(Form);
  return Form->Visible();
}

void TIde::ForgetForm(TForm* Form) {
  RecordFormDestroyed(Form);
  FRecordWatch->Unwatch(Form);
}

// The form's records go with it; the form itself is past restoring.
void TIde::RecordFormDestroyed(TComponent* Form) {
  for (int Index; (Index = IndexOfRecord(*FormDesigns, Form)) >= 0;) {
    delete FormDesigns->Objects(Index);
    FormDesigns->Delete(Index);
  }
}

TFormDesignInfo* TIde::GetFormDesign(const TForm* Form) const {
  const int Index = IndexOfRecord(*FormDesigns, Form);
  return Index < 0 ? nullptr : GetFormDesignIndex(Index);
}

TFormDesignInfo* TIde::GetFormDesignIndex(int Index) const {
  if (Index < 0 || Index >= FormDesignCount()) return nullptr;
  return static_cast<TFormDesignInfo*>(FormDesigns->Objects(Index));
}

void TIde::AttachControl(TControl* Control) {
  TFormDesignInfo* Record = Control ? GetFormDesign(dyn_cast<TForm>(Control->Owner())) : nullptr;
  if (!Record) return;
  if (!Record->Handles->MultiSelect()) Record->Handles->DetachAll();
  Record->Handles->Attach(Control);
}

void TIde::DetachAll() {
  for (int I = 0; I < FormDesignCount(); ++I) GetFormDesignIndex(I)->Handles->DetachAll();
}

void TIde::PaintForm(TObject* Sender) {
  auto* Form = dyn_cast<TForm>(Sender);
  TFormDesignInfo* Record = GetFormDesign(Form);
  if (!Record) return;
  if (Record->Handles->ShowGrid) PaintGrid(Form, *Record->Handles);
  if (Record->SavedOnPaint.Assigned()) Record->SavedOnPaint(Form);
}

// One tile of 10 x 10 grid cells repeated across the form from its origin. A copy of the tile
// leaves out its last column and row, where the form's own background shows: the tile carries
// the form's colour there, and the form is painted with the tile as its brush pattern, which
// the drawing layer repeats far cheaper than one block copy per tile.
void TIde::PaintGrid(TForm* Form, const TStretcHandle& Handles) const {
  const int StepX = AtLeastOne(Handles.GridStepX), StepY = AtLeastOne(Handles.GridStepY);
  const int TileW = 10 * StepX, TileH = 10 * StepY;
  TBitmap Tile;
  Tile.SetSize(TileW, TileH);
  TCanvas* TileCanvas = Tile.Canvas();
  TileCanvas->Brush()->SetColor(Form->Color());
  TileCanvas->Brush()->SetStyle(bsSolid);
  TileCanvas->FillRect({0, 0, TileW, TileH});
  const TColor Dots = IDE ? IDE->GridColor : GridColor;
  for (int I = 0; I < 10; ++I)
    for (int J = 0; J < 10; ++J) TileCanvas->SetPixels(J * StepX, I * StepY, Dots);
  TileCanvas->FillRect({TileW - 1, 0, TileW, TileH});
  TileCanvas->FillRect({0, TileH - 1, TileW, TileH});
  TCanvas* Canvas = Form->Canvas();
  TBrush Saved;
  Saved.Assign(Canvas->Brush());
  Canvas->Brush()->SetBitmap(&Tile);
  Canvas->FillRect({0, 0, Form->Width(), Form->Height()});
  Canvas->SetBrush(&Saved);
}

void TIde::TestForm(TForm* Form) {
  if (!Form) return;
  if (FormInfoList) FormInfoList->SetEnabled(false);
  TWinControl* Parent = Form->Parent();
  const bool WasVisible = ResetForm(Form);
  TComponentGuard Guard(Form);
  Form->Hide();
  Form->ShowModal();
  if (Guard.Alive()) {
    if (!WasVisible)
      Form->Hide();
    else if (!Form->Visible())
      Form->Show();
    InitForm(Form);
    Form->SetParent(Parent);
  }
  if (FormInfoList) FormInfoList->SetEnabled(true);
}

void TIde::SmartDesign(bool ShowMain, bool ShowFloatPalette, bool ShowBrowser,
                       bool ShowInspector, bool Sdi) {
  if (SmartDesignActive) return;
  TOmbrixManager* M = Manager ? Manager : IdeStarted() ? nullptr : OmbrixManager;
  if (!M) return;
  SmartDesignActive = true;
  M->SetProgramMode(pmDesign);
  CmdManager->Execute(OmPref::ID_IDE_SDIMDI, {this, reinterpret_cast<void*>(uintptr_t(Sdi ? 1 : 0))});
  auto* Main = dynamic_cast<IIdeMainWindow*>(MainWindow);
  if (!Main) return;
  const bool Mdi = Main->MainMdiMode();
  if (!Mdi && !ShowMain) MainWindow->Hide();
  if ((ShowMain || Mdi) && !MainWindow->Visible()) MainWindow->Show();
  if (auto* Float = MainElement<TToolbar97>("ToolbarFloat")) {
    Float->SetVisible(ShowFloatPalette);
    if (ShowFloatPalette) {
      Float->SetDockedTo(nullptr);
      if (!MainWindow->Visible()) {
        MainWindow->SetWindowState(wsNormal);
        MainWindow->Show();
        MainWindow->SetTop(Screen->Height() + 100);
        MainWindow->SetEnabled(false);
      }
    }
  }
  this->ShowInspector(ShowInspector);
  if (Mdi) {
    if (auto* Bar = MainElement<TControl>("TbBrowser")) Bar->SetVisible(ShowBrowser);
  } else if (Browser) {
    Browser->SetVisible(ShowBrowser);
  }
}

// ---- Settings --------------------------------------------------------------------------------------

void TIde::SetEnv() {
  for (int I = 0; I < FormDesignCount(); ++I) {
    TFormDesignInfo* Record = GetFormDesignIndex(I);
    Record->Handles->SnapToGrid = FSnapToGrid;
    Record->Handles->GridStepX = FGridStepX;
    Record->Handles->GridStepY = FGridStepY;
    Record->Handles->ShowGrid = FShowGrid;
    Record->Form->Invalidate();
  }
}

namespace {

// Stores Value in Field and reports whether it changed.
bool Change(bool& Field, bool Value) {
  if (Field == Value) return false;
  Field = Value;
  return true;
}

bool Change(int& Field, int Value) {
  if (Field == Value) return false;
  Field = Value;
  return true;
}

}  // namespace

void TIde::SetShowGrid(bool Value) {
  if (Change(FShowGrid, Value)) SetEnv();
}
void TIde::SetSnapToGrid(bool Value) {
  if (Change(FSnapToGrid, Value)) SetEnv();
}
void TIde::SetGridStepX(int Value) {
  if (Change(FGridStepX, Value)) SetEnv();
}
void TIde::SetGridStepY(int Value) {
  if (Change(FGridStepY, Value)) SetEnv();
}

void TIde::SetShowRulerX(bool Value) {
  if (!Change(FShowRulerX, Value)) return;
  if (auto* Ruler = MainElement<TControl>("GX")) Ruler->SetVisible(Value);
}

void TIde::SetShowRulerY(bool Value) {
  if (!Change(FShowRulerY, Value)) return;
  if (auto* Ruler = MainElement<TControl>("GY")) Ruler->SetVisible(Value);
}

void TIde::SetMultiSelect(bool Value) {
  if (!Change(FMultiSelect, Value)) return;
  SetButtonDown(MainElement<TControl>("TBMultiSel"), Value);
  if (TFormDesignInfo* Record = GetFormDesign(CurrentForm))
    Record->Handles->SetMultiSelect(Value);
}

void TIde::SetLockObject(bool Value) {
  SetButtonDown(MainElement<TControl>("TBLockObject"), Value);
  if (TFormDesignInfo* Record = GetFormDesign(CurrentForm)) Record->Handles->SetLocked(Value);
  FLockObject = Value;
}

void TIde::SetCurrentForm(TForm* Form) {
  CurrentForm = Form;
  Watch(Form);
}

void TIde::SetShowDataModule(bool Value) { Change(FShowDataModule, Value); }

void TIde::SetIDELogo(TBitmap* Value) {
  FIDELogo->Assign(Value);
  OnLogoChanged(this);
}

void TIde::OnLogoChanged(TObject*) {
  if (auto* Logo = MainElement<TImage>("Logo")) Logo->Picture()->SetBitmap(FIDELogo.get());
}

// ---- Editing mode ----------------------------------------------------------------------------------

bool TIde::GetMdiMode() const {
  if (auto* Main = dynamic_cast<IIdeMainWindow*>(MainWindow)) MdiState = Main->MainMdiMode();
  return MdiState;
}

void TIde::SetMdiMode(bool Value) {
  MdiState = Value;
  auto* Main = dynamic_cast<IIdeMainWindow*>(MainWindow);
  if (!Main) return;
  Main->SetMainMdiMode(Value);
  SetButtonDown(MainElement<TControl>("TBMdi"), Value);
  SetButtonDown(MainElement<TControl>("TBNormal"), !Value);
  if (auto* Item = MainElement<TMenuItem>("EditorMDI")) Item->SetChecked(Value);
  if (auto* Item = MainElement<TMenuItem>("EditorSDI")) Item->SetChecked(!Value);
}

TWinControl* TIde::GetParentFrame() const { return MainElement<TWinControl>("PMum"); }

void TIde::GetWin(bool ReparentForms) {
  TWinControl* Frame = GetParentFrame();
  if (ReparentForms && FormInfoList && Frame)
    for (int I = 0; I < FormInfoList->Count(); ++I) {
      auto* Form = dyn_cast<TForm>(FormInfoList->Items(I)->Control());
      if (!Form) continue;
      if (MdiState && !Form->Parent())
        Form->SetParent(Frame);
      else if (!MdiState && Form->Parent() == Frame)
        Form->SetParent(nullptr);
    }
  if (!MainWindow) return;
  // The tool windows live inside the main window while it fills the screen, so it never covers
  // them; in SDI editing they are windows of their own again.
  TWinControl* ToolParent = MdiState ? MainWindow : nullptr;
  if (Browser) Browser->SetParent(ToolParent);
  if (TForm* Inspector = PropertiesComp->Form()) Inspector->SetParent(ToolParent);
}

void* TIde::SetEnvironment(TCmdParams Param) {
  auto* Main = dynamic_cast<IIdeMainWindow*>(MainWindow);
  if (!Main) return nullptr;
  TIniFile Profile(SIdeProfileFile);
  const bool AskMdi = uint8_t(reinterpret_cast<uintptr_t>(ParamAt(Param, 1))) == 0;
  if (AskMdi == Main->MainMdiMode()) return nullptr;
  SetMdiMode(AskMdi);
  if (TMenuItem* Copy = GetMenuItemByName(MainElement<TMainMenu97>("OmMenus97"),
                                          AskMdi ? "_EditorMdi" : "_EditorSdi"))
    Copy->SetChecked(true);
  Profile.WriteString(SIdeProfileSection, SIdeProfileMdi, AskMdi ? SProfileYes : SProfileNo);
  if (auto* Bar = MainElement<TControl>("TbBrowser")) Bar->SetVisible(AskMdi);
  if (Browser) Browser->SetVisible(!AskMdi);
  return nullptr;
}

void TIde::ShowHideForm(const std::string& Name, bool Visible) {
  if (Name != SProjectBrowser) return;
  const int Index = WindowList->IndexOf(Name);
  if (Index >= 0) static_cast<TControl*>(WindowList->Objects(Index))->SetVisible(Visible);
  SetButtonDown(MainElement<TControl>("TBBrowse"), Visible);
}

}  // namespace ombrix
