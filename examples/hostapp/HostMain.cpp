// The demo host's program: makes its forms from their saved layouts when there are some, then
// runs on the desktop, or, without a display, a short scripted session that says what it did.
//
//   hostapp                    run (headless: the scripted session, exit 0 when all went as planned)
//   hostapp --reset            forget the saved layouts first
//   hostapp --screenshots DIR  where the scripted session puts its screenshots
//   hostapp --help             the usage
#include <algorithm>
#include <cstdio>
#include <string>

#include "ContactsForm.h"
#include "OrdersForm.h"
#include "design/THandles.h"
#include "framework/backend/Backend.h"
#include "framework/backend/Screenshot.h"
#include "framework/controls/Grids.h"
#include "framework/core/SysUtils.h"
#include "framework/win/Presenter.h"
#include "framework/win/Windows.h"
#include "host/FormsLst.h"
#include "properties/PEdit.h"

namespace hostapp {
namespace {

using namespace fw;
using namespace ombrix;

// The form of class T: built from its saved layout when there is one, else from the class's
// own. Origin says which.
template <class T> T* MakeForm(std::string& Origin) {
  T* Built = Create<T>(Application);
  const std::string Name = Built->Name();
  Origin = "its built-in layout";
  if (!Built->FormEdit1 || !Built->FormEdit1->FormSavedAvailable()) return Built;
  TForm* Loaded = nullptr;
  // The application's designer is the first IDE object made: the built-in form's gives way to
  // the loaded one's, which carries the saved settings and the palette handler.
  if constexpr (requires { Built->Ide1; }) FreeAndNil(Built->Ide1);
  try {
    Loaded = Built->FormEdit1->LoadForm(smHide);
  } catch (const Exception& E) {
    Origin += " (the saved one cannot be read: " + E.Message() + ")";
    return Built;
  }
  Free(Built);
  Loaded->SetName(Name);   // the built-in form held the name while the file was read
  Origin = SavedFormFileName(Name);
  return static_cast<T*>(Loaded);
}

// ---- The scripted session ---------------------------------------------------------------------

// An end user's session, every step through real input on the queue (and so through the design
// hook): use the screen, enter design mode, select, move, resize, band-select, create a button
// from the palette, edit its caption in the inspector, save, return to run mode, restart the
// application and build the screen from the saved layout. Screenshots go into ShotDir.
class TScript {
public:
  explicit TScript(std::string ShotDir) : FShotDir(std::move(ShotDir)) {}
  int Run();

private:
  void Say(const std::string& Text) { std::printf("hostapp: %s\n", Text.c_str()); }
  void Check(bool Holds, const std::string& What) {
    if (Holds) return;
    std::printf("hostapp: FAILED: %s\n", What.c_str());
    FFailures++;
  }
  void Shot(const std::string& Name);

  // Input, as a person's would come
  void MoveTo(TPoint Screen);
  void Press(bool Down);
  void ClickAt(const TControl* Control, TPoint ClientPos);
  void ClickOn(const TControl* Control) { ClickAt(Control, {Control->Width() / 2, Control->Height() / 2}); }
  void Drag(TPoint From, TPoint To);   // screen points, the left button held
  void Key(int VirtualKey);
  void Type(const std::string& Text);

  int ContactCount() const { return ContactsForm->ContactList ? ContactsForm->ContactList->Count() : 0; }
  TStretcHandle* Selection() const;
  void AddAndRemoveContact();
  void EnterDesignMode();
  void MoveFloatingPaletteAside();
  void SelectMoveResize();
  void BandSelect();
  void CreateButtonFromPalette();
  void RenameInInspector();
  void SaveAndReturnToRunMode();
  void RestartFromSavedLayout();
  void TakeAnOrder();

  std::string FShotDir;
  int FShots = 0;
  int FFailures = 0;
  std::string FNewButtonName;   // the button made from the palette
  std::string FNewCaption;      // and its caption when the session saved it
};

void TScript::Shot(const std::string& Name) {
  Application->ProcessMessages();
  char Prefix[16];
  std::snprintf(Prefix, sizeof Prefix, "%02d-", ++FShots);
  const std::string Path = FShotDir + "/" + Prefix + Name + ".png";
  std::string Error;
  Check(SaveScreenPng(Path, Error), "screenshot " + Path + " written: " + Error);
}

// The middle of a captioned window's close box on the screen, as the window's own hit test
// places it along the caption row; (-1, -1) without one.
TPoint CloseBoxOf(HWND Wnd) {
  TRect R{};
  GetWindowRect(Wnd, &R);
  const int Y = R.Top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
  int First = -1, Last = -1;
  for (int X = R.Right - 1; X > R.Right - 80 && X > R.Left; --X) {
    if (SendMessage(Wnd, WM_NCHITTEST, 0, PointToLParam(X, Y)) != HTCLOSE) continue;
    if (Last < 0) Last = X;
    First = X;
  }
  return Last < 0 ? TPoint{-1, -1} : TPoint{(First + Last) / 2, Y};
}

// A point on a window's caption row, found by its own hit test down from its top edge; (-1, -1)
// without a caption.
TPoint CaptionOf(HWND Wnd) {
  TRect R{};
  GetWindowRect(Wnd, &R);
  const int X = R.Left + std::min(40, (R.Right - R.Left) / 2);
  for (int Y = R.Top; Y < R.Bottom && Y < R.Top + 40; ++Y)
    if (SendMessage(Wnd, WM_NCHITTEST, 0, PointToLParam(X, Y)) == HTCAPTION) return {X, Y + 3};
  return {-1, -1};
}

void TScript::MoveTo(TPoint Screen) {
  InjectMouseMove(Screen.X, Screen.Y);
  Application->ProcessMessages();
}

void TScript::Press(bool Down) {
  InjectMouseButton(TMouseButtonId::Left, Down);
  Application->ProcessMessages();
}

void TScript::ClickAt(const TControl* Control, TPoint ClientPos) {
  MoveTo(Control->ClientToScreen(ClientPos));
  Press(true);
  Press(false);
}

void TScript::Drag(TPoint From, TPoint To) {
  MoveTo(From);
  Press(true);
  constexpr int Steps = 8;
  for (int I = 1; I <= Steps; ++I)
    MoveTo({From.X + (To.X - From.X) * I / Steps, From.Y + (To.Y - From.Y) * I / Steps});
  Press(false);
}

void TScript::Key(int VirtualKey) {
  InjectKey(VirtualKey, true);
  InjectKey(VirtualKey, false);
  Application->ProcessMessages();
}

// Letters, digits and spaces, each as its key with the character it types.
void TScript::Type(const std::string& Text) {
  for (char C : Text) {
    const bool Upper = C >= 'A' && C <= 'Z';
    const int VirtualKey = C >= 'a' && C <= 'z' ? C - 'a' + 'A' : C == ' ' ? VK_SPACE : C;
    if (Upper) InjectKey(VK_SHIFT, true);
    InjectKey(VirtualKey, true, TKeyText::Separate);
    InjectChar(char32_t(static_cast<unsigned char>(C)));
    InjectKey(VirtualKey, false, TKeyText::Separate);
    if (Upper) InjectKey(VK_SHIFT, false);
    Application->ProcessMessages();
  }
}

TStretcHandle* TScript::Selection() const {
  TFormDesignInfo* Record = IDE ? IDE->GetFormDesign(ContactsForm) : nullptr;
  return Record ? Record->Handles.get() : nullptr;
}

// Through the buttons, as a user would; the list ends as it was.
void TScript::AddAndRemoveContact() {
  const int Before = ContactCount();
  if (!ContactsForm->NameEdit || !ContactsForm->AddButton || !ContactsForm->RemoveButton)
    return Say("this layout has no way to add and remove contacts");
  ContactsForm->NameEdit->SetText("Alan Turing");
  if (ContactsForm->PhoneEdit) ContactsForm->PhoneEdit->SetText("555-0104");
  ClickOn(ContactsForm->AddButton);
  Check(ContactCount() == Before + 1, "the Add button adds a contact");
  Say("clicked Add: " + std::to_string(ContactCount()) + " contacts, selected '" +
      ContactsForm->SelectedContact() + "'");
  ClickOn(ContactsForm->RemoveButton);
  Check(ContactCount() == Before, "the Remove button removes the selected contact");
  Say("clicked Remove: " + std::to_string(ContactCount()) + " contacts");
}

void TScript::EnterDesignMode() {
  Key(VK_F12);   // the Design mode item's shortcut
  Check(OmbrixManager && OmbrixManager->Mode() == pmDesign, "F12 enters design mode");
  Check(FormInfoList && FormInfoList->Hooked(), "design mode installs the mouse hook");
  Check(IDE && IDE->GetMdiMode(), "the designer edits in MDI mode");
  Check(IDE && IDE->GetPaletteCount() == 2, "OnInitialize filled the palettes");
  Check(ContactsForm->Parent() && IDE && ContactsForm->Parent() == IDE->GetParentFrame(),
        "the contacts screen is designed inside the designer's window");
  MoveFloatingPaletteAside();
  Say("design mode: " + std::to_string(FormInfoList ? FormInfoList->Count() : 0) + " forms hooked, " +
      std::to_string(IDE ? IDE->GetPaletteCount() : 0) + " palettes, " +
      (IDE && IDE->GetMdiMode() ? "MDI" : "SDI") + " editing");
  Shot("design-mode");
}

// Where the floating palette covers the form (a place kept from an earlier session), it is
// dragged by its caption to the empty work area. The designer keeps the place for next time.
void TScript::MoveFloatingPaletteAside() {
  auto* Palette = IDE ? IDE->MainElement<TWinControl>("ToolbarFloat") : nullptr;
  if (!Palette || !Palette->Visible() || !Palette->HandleAllocated()) return;
  const HWND Frame = GetAncestor(Palette->Handle(), GA_ROOT);
  TRect Before{}, Form{};
  GetWindowRect(Frame, &Before);
  GetWindowRect(ContactsForm->Handle(), &Form);
  if (IntersectRect(Before, Form).IsEmpty()) return;
  const TPoint Grip = CaptionOf(Frame);
  if (Grip.X < 0) return Say("the floating palette has no caption to drag");
  const TPoint To = ContactsForm->ClientToScreen({ContactsForm->Width() + 40, 0});
  Drag(Grip, {To.X + (Grip.X - Before.Left), To.Y + (Grip.Y - Before.Top)});
  TRect After{};
  GetWindowRect(Frame, &After);
  Check(After.Left > Before.Left, "the floating palette moves by its caption");
}

// The Add button: a click selects it, a drag of its body moves it, a drag of its bottom-right
// handle makes it larger.
void TScript::SelectMoveResize() {
  TButton* Add = ContactsForm->AddButton;
  TStretcHandle* Handles = Selection();
  if (!Add || !Handles) return Say("nothing to select in this layout");
  ClickAt(Add, {8, 8});
  Check(Handles->Count() == 1 && Handles->Controls(0) == Add, "a click selects the Add button");
  const TRect Before = Add->BoundsRect();
  const TPoint Body = Add->ClientToScreen({10, 10});
  Drag(Body, {Body.X + 100, Body.Y + 240});
  Check(Add->Left() > Before.Left + 50 && Add->Top() > Before.Top + 150, "dragging the Add button moves it");
  Say("moved the Add button to (" + std::to_string(Add->Left()) + ", " + std::to_string(Add->Top()) + ")");
  const TRect Corner = Handles->HandleRectsOf(Add)[4];
  const TPoint Grip = Add->ClientToScreen({(Corner.Left + Corner.Right) / 2, (Corner.Top + Corner.Bottom) / 2});
  const int Width = Add->Width(), Height = Add->Height();
  Drag(Grip, {Grip.X + 30, Grip.Y + 10});
  Check(Add->Width() > Width && Add->Height() > Height, "dragging the corner handle resizes the Add button");
  Say("resized the Add button to " + std::to_string(Add->Width()) + " x " + std::to_string(Add->Height()));
  Shot("moved-and-resized");
}

// A band drawn from the empty top-right of the form to the middle of the details panel picks
// the Remove button and the panel (a control is picked when one of its corners is inside).
void TScript::BandSelect() {
  TStretcHandle* Handles = Selection();
  const TControl* Remove = ContactsForm->RemoveButton;
  const TControl* Panel = ContactsForm->DetailsPanel;
  if (!Handles || !Remove || !Panel) return Say("nothing to band-select in this layout");
  const TPoint From = ContactsForm->ClientToScreen({ContactsForm->ClientWidth() - 8, 4});
  Drag(From, ContactsForm->ClientToScreen({Remove->Left() - 4, Panel->Top() + Panel->Height() / 2}));
  Check(Handles->Count() == 2, "the band selects the Remove button and the details panel");
  Say("band-selected " + std::to_string(Handles->Count()) + " controls");
  Shot("band-selected");
}

// The palette's Button tool, then a rectangle drawn on the details panel.
void TScript::CreateButtonFromPalette() {
  TPanel* Panel = ContactsForm->DetailsPanel;
  auto* Tool = IDE && IDE->MainWindow ? dyn_cast<TControl>(IDE->MainWindow->FindComponent("Button0_3")) : nullptr;
  if (!Panel || !Tool) return Say("no palette button or panel to create a button on");
  ClickOn(Tool);
  const int Before = Panel->ControlCount();
  Drag(Panel->ClientToScreen({120, 80}), Panel->ClientToScreen({220, 105}));
  auto* Made = Panel->ControlCount() > Before ? dyn_cast<TButton>(Panel->Controls(Panel->ControlCount() - 1)) : nullptr;
  Check(Made != nullptr, "drawing with the Button tool makes a button on the panel");
  if (!Made) return;
  FNewButtonName = Made->Name();
  FNewCaption = Made->Caption();
  ClickAt(Made, {8, 8});
  TStretcHandle* Handles = Selection();
  Check(Handles && Handles->Count() == 1 && Handles->Controls(0) == Made, "a click selects the new button");
  Say("created " + Made->Name() + " from the palette at (" + std::to_string(Made->Left()) + ", " +
      std::to_string(Made->Top()) + ")");
  Shot("button-created");
}

// The object inspector's Caption row, typed into and applied with Enter.
void TScript::RenameInInspector() {
  auto* Inspector = dyn_cast<TFrmProperties>(Application->FindComponent("ObjectInspector"));
  for (int I = 0; !Inspector && I < Screen->FormCount(); ++I) Inspector = dyn_cast<TFrmProperties>(Screen->Forms(I));
  auto* Made = FNewButtonName.empty() ? nullptr : dyn_cast<TButton>(ContactsForm->FindComponent(FNewButtonName));
  if (!Inspector || !Inspector->Visible() || !Made)
    return Say("skipped editing the caption in the inspector: no object inspector in this designer");
  ClickAt(Made, {8, 8});
  TStringGrid* Grid = Inspector->PropGrid;
  int Row = -1;
  for (int R = 0; Grid && R < Grid->RowCount(); ++R)
    if (Grid->Cells(0, R) == "Caption") Row = R;
  if (Inspector->Component != Made || Row < 0)
    return Say("skipped editing the caption in the inspector: it does not show the new button");
  if (Row < Grid->TopRow() || Row >= Grid->TopRow() + Grid->VisibleRowCount()) Grid->SetTopRow(Row);
  Application->ProcessMessages();
  const TRect Cell = Grid->CellRect(1, Row);
  const TPoint Value{(Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2};
  if (WindowFromPoint(Grid->ClientToScreen(Value)) != Grid->Handle())
    return Say("skipped editing the caption in the inspector: another window covers it");
  ClickAt(Grid, Value);
  // The old caption selected from the keyboard, then typed over.
  Key(VK_END);
  InjectKey(VK_SHIFT, true);
  Key(VK_HOME);
  InjectKey(VK_SHIFT, false);
  Type("Call");
  Key(VK_RETURN);
  Check(Made->Caption() == "Call", "the inspector sets the new button's caption");
  FNewCaption = Made->Caption();
  Say("the inspector set " + Made->Name() + "'s caption to '" + Made->Caption() + "'");
  Shot("caption-edited");
}

void TScript::SaveAndReturnToRunMode() {
  ContactsForm->SaveLayoutClick(nullptr);
  Say("saved " + SavedFormFileName(ContactsForm->Name()) + " and " + SavedFormFileName(OrdersForm->Name()));
  // The designer's window closes with its close box, which returns to run mode.
  const TPoint Box = IDE && IDE->MainWindow ? CloseBoxOf(IDE->MainWindow->Handle()) : TPoint{-1, -1};
  if (Box.X >= 0) {
    MoveTo(Box);
    Press(true);
    Press(false);
  }
  Check(OmbrixManager->Mode() == pmRun, "closing the designer's window returns to run mode");
  Check(!ContactsForm->Parent(), "run mode gives the contacts screen back to the desktop");
  Say("run mode: " + std::to_string(FormInfoList ? FormInfoList->Count() : 0) + " windows hooked");
  Shot("run-mode");
}

// A new application, its forms made from the saved layouts as at the next start.
void TScript::RestartFromSavedLayout() {
  const TRect Add = ContactsForm->AddButton ? ContactsForm->AddButton->BoundsRect() : TRect{};
  const int Contacts = ContactCount();
  DoneApplication();
  InitApplication();
  std::string ContactsOrigin, OrdersOrigin;
  ContactsForm = MakeForm<TContactsForm>(ContactsOrigin);
  OrdersForm = MakeForm<TOrdersForm>(OrdersOrigin);
  Say("restarted: contacts screen from " + ContactsOrigin);
  Check(ContactsOrigin == SavedFormFileName("ContactsForm"), "the restart reads the saved layout");
  Check(ContactsForm->AddButton && ContactsForm->AddButton->BoundsRect() == Add,
        "the Add button is where it was saved");
  Check(ContactCount() == Contacts, "the saved layout lists the same contacts");
  auto* Made = FNewButtonName.empty() ? nullptr : dyn_cast<TButton>(ContactsForm->FindComponent(FNewButtonName));
  Check(FNewButtonName.empty() || (Made && Made->Caption() == FNewCaption),
        "the button made in the designer is back with its caption");
  ContactsForm->Show();
  Shot("restarted");
}

void TScript::TakeAnOrder() {
  if (!ContactsForm->OrdersButton) return Say("this layout has no orders button");
  if (ContactsForm->ContactList) ContactsForm->ContactList->SetItemIndex(0);
  ClickOn(ContactsForm->OrdersButton);
  Check(OrdersForm->Visible(), "the Orders button shows the orders form");
  if (OrdersForm->ItemEdit && OrdersForm->AddOrderButton) {
    OrdersForm->ItemEdit->SetText("Analytical engine");
    ClickOn(OrdersForm->AddOrderButton);
  }
  const int Orders = OrdersForm->OrderList ? OrdersForm->OrderList->Count() : 0;
  Say("orders form: '" + (OrdersForm->ContactLabel ? OrdersForm->ContactLabel->Caption() : std::string()) +
      "', orders taken: " + std::to_string(Orders));
  if (OrdersForm->CloseButton) ClickOn(OrdersForm->CloseButton);
  Check(!OrdersForm->Visible(), "the Close button hides the orders form");
}

int TScript::Run() {
  ForceDirectories(FShotDir);
  ContactsForm->Show();
  Application->ProcessMessages();
  Say("contacts screen shows " + std::to_string(ContactCount()) + " contacts");
  AddAndRemoveContact();
  Shot("run");
  EnterDesignMode();
  SelectMoveResize();
  BandSelect();
  CreateButtonFromPalette();
  RenameInInspector();
  SaveAndReturnToRunMode();
  RestartFromSavedLayout();
  TakeAnOrder();
  Say("screenshots in " + FShotDir);
  Say(FFailures == 0 ? "done" : std::to_string(FFailures) + " checks failed");
  return FFailures == 0 ? 0 : 1;
}

// ---- The desktop --------------------------------------------------------------------------------

int RunOnDesktop() {
  SetPresenterMainWindow(ContactsForm->Handle());
  ContactsForm->Show();
  while (!Application->Terminated()) Application->HandleMessage();
  return 0;
}

const char Usage[] =
    "usage: hostapp [--reset] [--screenshots DIR] | --help\n"
    "  Runs the contacts demo: in a desktop window when there is a display, else (or with\n"
    "  OMBRIX_BACKEND=headless) a scripted session that exits 0 when every check held; the\n"
    "  session starts from the built-in layouts and leaves its own saved ones behind.\n"
    "  --reset            forget the saved layouts beside the executable first\n"
    "  --screenshots DIR  the scripted session's screenshots go there (default: the folder\n"
    "                     hostapp-screenshots beside the executable)\n"
    "  --help             this text\n";

struct TOptions {
  bool Help = false;
  bool Reset = false;
  std::string ShotDir;
  std::string Error;   // an argument not understood
};

TOptions ReadOptions(int argc, char** argv) {
  TOptions O;
  for (int I = 1; I < argc; ++I) {
    const std::string A = argv[I];
    if (A == "--help" || A == "-h") O.Help = true;
    else if (A == "--reset") O.Reset = true;
    else if (A == "--screenshots" && I + 1 < argc) O.ShotDir = argv[++I];
    else O.Error = A;
  }
  return O;
}

void ForgetSavedLayouts() {
  for (const char* Name : {"ContactsForm", "OrdersForm"}) DeleteFile(SavedFormFileName(Name));
}

}  // namespace
}  // namespace hostapp

int main(int argc, char** argv) {
  using namespace hostapp;
  const TOptions Options = ReadOptions(argc, argv);
  if (Options.Help) {
    std::fputs(Usage, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (!Options.Error.empty()) {
    std::fprintf(stderr, "hostapp: unknown argument '%s'\n%s", Options.Error.c_str(), Usage);
    return 2;
  }
  try {
    fw::InitApplication();
    fw::Application->SetTitle("Ombrix Contacts");
    // The scripted session saves and reads back layouts of its own, so it always starts from
    // the built-in ones: its input is aimed at where their controls are.
    const bool Scripted = fw::ActiveBackend() == fw::TBackendKind::Headless;
    if (Options.Reset || Scripted) ForgetSavedLayouts();
    std::string ContactsOrigin, OrdersOrigin;
    ContactsForm = MakeForm<TContactsForm>(ContactsOrigin);
    OrdersForm = MakeForm<TOrdersForm>(OrdersOrigin);
    std::printf("hostapp: contacts screen from %s\nhostapp: orders form from %s\n", ContactsOrigin.c_str(),
                OrdersOrigin.c_str());
    const std::string ShotDir = Options.ShotDir.empty()
                                    ? fw::ExtractFilePath(fw::Application->ExeName()) + "hostapp-screenshots"
                                    : Options.ShotDir;
    const int Result = Scripted ? TScript(ShotDir).Run() : RunOnDesktop();
    fw::DoneApplication();
    return Result;
  } catch (const fw::Exception& E) {
    std::fprintf(stderr, "hostapp: %s\n", E.Message().c_str());
    return 1;
  }
}
