// The design mouse and the design context menu.
//
// Sections: the form and its layout · entry · hover · press · moves · release · frames ·
// creation · context menu.
#include "design/FrmHw.h"

#include <cmath>
#include <cstdlib>

#include "design/THandles.h"
#include "framework/ui/Controls.h"
#include "framework/controls/OleCtnrs.h"
#include "framework/win/WinGdi.h"
#include "framework/win/WinUser.h"
#include "host/DesignEditors.h"
#include "host/FormsLst.h"
#include "host/IdeIntf.h"
#include "ide/OmIde.h"
#include "shell/CtrInt.h"
#include "shell/OmPref.h"
#include "shell/Util.h"

namespace ombrix {

using namespace fw;

// ---- The form and its layout ----------------------------------------------------------------

FW_PUBLISHED(TFrmHwnd) {
  p.Field("RightPopUp", &TFrmHwnd::RightPopUp);
  p.Field("ObjectNone1", &TFrmHwnd::ObjectNone1);
  p.Field("AligntoGrid1", &TFrmHwnd::AligntoGrid1);
  p.Field("BringToFront1", &TFrmHwnd::BringToFront1);
  p.Field("SendToBack1", &TFrmHwnd::SendToBack1);
  p.Field("Properties1", &TFrmHwnd::Properties1);
  p.Field("N3", &TFrmHwnd::N3);
  p.Field("Ole1", &TFrmHwnd::Ole1);
  p.Field("Properties2", &TFrmHwnd::Properties2);
  p.Field("InsertObjectDialog1", &TFrmHwnd::InsertObjectDialog1);
  p.Field("ClearObject1", &TFrmHwnd::ClearObject1);
  p.Method<&TFrmHwnd::Properties1Click>("Properties1Click");
  p.Method<&TFrmHwnd::Properties2Click>("Properties2Click");
  p.Method<&TFrmHwnd::XProp1Click>("XProp1Click");
  p.Method<&TFrmHwnd::InsertObjectDialog1Click>("InsertObjectDialog1Click");
  p.Method<&TFrmHwnd::ClearObject1Click>("ClearObject1Click");
  p.Method<&TFrmHwnd::AligntoGrid1Click>("AligntoGrid1Click");
  p.Method<&TFrmHwnd::BringToFront1Click>("BringToFront1Click");
  p.Method<&TFrmHwnd::SendToBack1Click>("SendToBack1Click");
}

namespace {

const char* const FrmHwndLayout = R"(object FrmHwnd: TFrmHwnd
  Left = 0
  Top = 0
  Width = 120
  Height = 40
  BorderStyle = bsNone
  Caption = 'Design events'
  Visible = False
  object RightPopUp: TPopupMenu
    object ObjectNone1: TMenuItem
      Caption = 'Object <None>'
      Enabled = False
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object AligntoGrid1: TMenuItem
      Caption = 'Align To Grid'
      OnClick = AligntoGrid1Click
    end
    object BringToFront1: TMenuItem
      Caption = 'Bring To Front'
      OnClick = BringToFront1Click
    end
    object SendToBack1: TMenuItem
      Caption = 'Send To Back'
      OnClick = SendToBack1Click
    end
    object N2: TMenuItem
      Caption = '-'
    end
    object Properties1: TMenuItem
      Caption = 'Properties'
      OnClick = Properties1Click
    end
    object N3: TMenuItem
      Caption = '-'
      Visible = False
    end
    object Ole1: TMenuItem
      Caption = 'Ole ...'
      Visible = False
      object Properties2: TMenuItem
        Caption = 'Properties'
        OnClick = Properties2Click
      end
      object N4: TMenuItem
        Caption = '-'
      end
    end
    object InsertObjectDialog1: TMenuItem
      Caption = 'Insert Object Dialog'
      OnClick = InsertObjectDialog1Click
    end
    object ClearObject1: TMenuItem
      Caption = 'Clear Object'
      Visible = False
      OnClick = ClearObject1Click
    end
  end
end)";

// Grid steps below 1 count as 1 wherever they divide.
int Step(int GridStep) { return std::max(GridStep, 1); }

// A windowless control's messages come in its parent's coordinates.
TPoint InOwnCoordinates(const TControl* Control, TPoint P) {
  if (Control->Is<TWinControl>()) return P;
  return {P.X - Control->Left(), P.Y - Control->Top()};
}

TRect Normalized(TRect R) {
  if (R.Left > R.Right) TFrmHwnd::SwapInt(R.Left, R.Right);
  if (R.Top > R.Bottom) TFrmHwnd::SwapInt(R.Top, R.Bottom);
  return R;
}

TRect WindowRectOf(TWinControl* Control) {
  TRect R{};
  GetWindowRect(Control->Handle(), &R);
  return R;
}

// While a handler pumps messages (a menu, a modal dialog) the designed forms get their mouse
// as at run time.
class THookPause {
public:
  THookPause() : FList(FormInfoList && FormInfoList->Enabled() ? FormInfoList : nullptr) {
    if (FList) FList->SetEnabled(false);
  }
  ~THookPause() {
    if (FList && FList == FormInfoList) FList->SetEnabled(true);
  }
  THookPause(const THookPause&) = delete;
  THookPause& operator=(const THookPause&) = delete;

private:
  TFormInfoList* FList;
};

// The window that takes the capture for a drag hears its release through the hook: a window
// the hook has not met yet would take the release only as its registration.
void CaptureForDrag(TWinControl* Control) {
  if (FormInfoList && !FormInfoList->FindWindowEntry(Control->Handle()))
    FormInfoList->RegisterOwnedWindow(Control->Handle());
  SetCaptureControl(Control);
}

// Keeps the pointer in the window during a drag, out of a form's caption. Only a drag confines:
// its capture brings the release that frees the pointer again, wherever the pointer is.
void ConfinePointer(TWinControl* Window) {
  TRect Clip = WindowRectOf(Window);
  Clip.Top = Clip.Bottom - Window->ClientHeight();
  ClipCursor(&Clip);
}

// What the designer edits: a form, or a control a form owns, as designed controls are. What a
// control makes for itself (a menu bar's buttons, owned by the bar) is part of its maker.
bool Designed(const TControl* Control) {
  return Control->Is<TForm>() || dyn_cast<TForm>(Control->Owner());
}

// The nearest of Control and its parents that is designed; nullptr when none is.
TWinControl* NearestDesigned(TWinControl* Control) {
  while (Control && !Designed(Control)) Control = Control->Parent();
  return Control;
}

// Whether Control is on the screen: visible, in a window that shows.
bool Shows(TControl* Control) {
  if (auto* Windowed = dyn_cast<TWinControl>(Control)) return Windowed->Showing();
  return Control->Visible() && Control->Parent() && Control->Parent()->Showing();
}

// A component drawn with a tool goes into the nearest container that takes controls: drawn over
// a button, it lands beside the button, not inside it.
TWinControl* ContainerFor(TWinControl* Control) {
  while (Control->Parent() && !Control->ControlStyle().Contains(csAcceptsControls))
    Control = Control->Parent();
  return Control;
}

// A control that sizes itself to its content takes that size at once, as it does when its saved
// layout is read back; the drawn rectangle gives it its place.
void FitAutoSize(TControl* Control) {
  const TPropInfo* Info = GetPropInfo(Control, "AutoSize");
  if (!Info || Info->PropType != TypeInfoOf<bool>() || !Info->IsWritable()) return;
  if (!GetOrdProp(Control, Info)) return;
  SetOrdProp(Control, Info, 0);
  SetOrdProp(Control, Info, 1);
}

void Spy(TComponent* Component) {
  if (IOmbrixIde* Ide = OmbrixIde()) Ide->SpyComponent(Component, !(IDE && IDE->SmartDesignActive));
}

}  // namespace

TFrmHwnd::TFrmHwnd(TComponent* AOwner) : TForm(AOwner) {}

// Initialises the state; the form marks itself as one of the designer's own.
void TFrmHwnd::AfterConstruction() {
  TForm::AfterConstruction();
  CanCreateObject = nullptr;
  if (IDE) IDE->SetCurrentForm(nullptr);
  FPartCursors = {crSizeNWSE, crSizeNS, crSizeNESW, crSizeWE, crSizeNWSE,
                  crSizeNS,   crSizeNESW, crSizeWE, Screen->Cursor()};
  FHitPart = -1;
  FFirstDraw = true;
  SetTag(NativeInt(this));
}

void RegisterFrmHw() {
  if (!FindLayout(TFrmHwnd::StaticClass())) RegisterLayout(TFrmHwnd::StaticClass(), FrmHwndLayout);
  RegisterClass(TFrmHwnd::StaticClass());
}

void TFrmHwnd::SwapInt(int& A, int& B) { std::swap(A, B); }

bool TFrmHwnd::HiddenFromInspector(const TComponent* Component) {
  if (Component->Tag() == NativeInt(Component)) return true;
  const std::string Class = Component->ClassName();
  if (Class == "TOmbrixManager" || Class == "TOmbrixFormEdit") return true;
  return Class == "TIde" && IDE && IDE->HideInBrowser();
}

void TFrmHwnd::Watch(TControl*& Field, TControl* Value) {
  Field = Value;
  if (Value) Value->FreeNotification(this);
}

void TFrmHwnd::Notification(TComponent* AComponent, TOperation Operation) {
  TForm::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FHitControl) FHitControl = nullptr;
  if (AComponent == FTargetControl) {
    FTargetControl = nullptr;
    FSizing = FSizingStarted = false;
  }
  if (AComponent == FNewOwner) FNewOwner = nullptr;
  if (AComponent == FNewParent) {
    FNewParent = nullptr;
    FBandDrag = false;
  }
}

TForm* TFrmHwnd::FormOf(TControl* Control) const {
  if (auto* Form = dyn_cast<TForm>(Control)) return Form;
  return Control ? dyn_cast<TForm>(Control->Owner()) : nullptr;
}

TStretcHandle* TFrmHwnd::SelectionOfForm(TForm* Form) const {
  TFormDesignInfo* Record = IDE && Form ? IDE->GetFormDesign(Form) : nullptr;
  return Record ? Record->Handles.get() : nullptr;
}

// ---- Entry ----------------------------------------------------------------------------------

bool TFrmHwnd::AMouseEvent(TFormInfo*, TWinControl* AControl, int WParam,
                           TMouseHookStruct& MSInfo) {
  if (!IDE || !AControl) return true;
  // The second press of a double click comes as its own message; passed on, it would reach
  // the designed control (a button would click), so it is a press like the first.
  if (WParam == WM_LBUTTONDBLCLK) WParam = WM_LBUTTONDOWN;
  const bool ClientHit = MSInfo.wHitTestCode == UINT(HTCLIENT);
  if (!FBandDrag && !FSizingStarted && (!ClientHit || GetCapture() == AControl->Handle()))
    return true;
  // A window inside a designed control that the control made for itself stands for it.
  AControl = NearestDesigned(AControl);
  if (!AControl) return true;
  TForm* Form = FormOf(AControl);
  if (WParam == WM_LBUTTONDOWN && Form) IDE->FormPressed(Form);
  TStretcHandle* H = SelectionOfForm(Form);
  if (!H) return true;
  // The IDE's buttons show the current form's flags, and its setters write them to the current
  // form: mirroring a form the pointer merely passes over would lock or unlock another one.
  if (Form == IDE->CurrentForm) {
    IDE->SetLockObject(H->Locked());
    IDE->SetMultiSelect(H->MultiSelect());
  }
  const TPoint M = MSInfo.pt;
  const TPoint P = AControl->ScreenToClient(M);
  if (!FBandDrag && !FSizing) {
    TControl* Child = AControl->ControlAtPos(P, true);
    Watch(FHitControl, Child && Designed(Child) ? Child : AControl);
  }
  // A drag always ends at its release, wherever the pointer is: passed on, it would leave the
  // capture, the confinement and the frame behind.
  const bool EndsDrag = WParam == WM_LBUTTONUP && Dragging();
  if (!EndsDrag && (!ClientHit || (AControl->Is<TCustomForm>() && P.Y <= 0 && !FBandDrag)))
    return true;
  switch (WParam) {
    case WM_MOUSEMOVE: {
      const bool Result = FSizing ? MoveSizing(*H, M) : MoveOther(*H, AControl, P);
      if (FHitControl) IDE->NotifyMousePos(M, FBandDrag, FHitControl);
      return Result;
    }
    case WM_LBUTTONDOWN: {
      const bool Result = LeftDown(*H, AControl, P);
      if (FHitControl) IDE->NotifyMousePos(M, true, FHitControl);
      return Result;
    }
    case WM_LBUTTONUP: {
      const bool Result = LeftUp(*H, AControl);
      if (FHitControl) IDE->NotifyMousePos(M, false, FHitControl);
      IDE->SelectionEdited();
      return Result;
    }
    case WM_RBUTTONDOWN:
      OpenRightPopUp(AControl, M);
      return true;
    case WM_RBUTTONUP:
      // The release would open the designed control's own context menu over the designer's.
      return false;
    default:
      return true;
  }
}

// ---- Hover ----------------------------------------------------------------------------------

void TFrmHwnd::Hover(const TStretcHandle& H, TPoint P) {
  FTargetControl = nullptr;
  if (!FHitControl || FHitControl->Is<TCustomForm>()) {
    FOverPart = false;
    FHitPart = -1;
  } else {
    FOverPart = false;
    FCursorSet = false;
    Watch(FTargetControl, FHitControl);
    P = InOwnCoordinates(FTargetControl, P);
    FHandleRects = H.HandleRectsOf(FTargetControl);
    int Part = 8;
    for (int I = 0; I < 8; ++I)
      if (FHandleRects[I].Contains(P)) {
        Part = I;
        break;
      }
    FOverPart = true;
    FCursorSet = Part == FHitPart;
    FHitPart = Part;
  }
  // The cursor in force before the first part cursor is the one put back; part cursors that
  // follow one another never replace it.
  if (!FCursorSet && FHitPart != -1) {
    if (!FPartCursorShown) FSavedCursor = Screen->Cursor();
    Screen->SetCursor(FPartCursors[FHitPart]);
    FCursorSet = FPartCursorShown = true;
  } else if (FHitPart == -1 && FPartCursorShown) {
    Screen->SetCursor(FSavedCursor);
    FCursorSet = FOverPart = FPartCursorShown = false;
  }
}

// ---- Press ----------------------------------------------------------------------------------

bool TFrmHwnd::LeftDown(TStretcHandle& H, TWinControl* AControl, TPoint P) {
  ReleaseCapture();
  const bool Tool = IDE->SelectedTool != nullptr;
  if (Tool && FHitControl == AControl) {  // the creation band runs in the container
    TWinControl* Container = ContainerFor(AControl);
    P = Container->ScreenToClient(AControl->ClientToScreen(P));
    AControl = Container;
    Watch(FHitControl, Container);
  }
  const bool Form = AControl->Is<TCustomForm>();

  const bool OnSelection =
      FHitControl && !FHitControl->Is<TCustomForm>() && H.IndexOf(FHitControl) >= 0;
  if (!H.MultiSelect() && !OnSelection) H.DetachAll();
  // The part under the pointer is taken afresh: the last hover may have been over another
  // window (a first message only registers a window with the hook, and the pointer may jump).
  if (!Tool) Hover(H, P);
  FSizing = FTargetControl && FOverPart && !Tool && !H.Locked();
  if (FSizing) {
    FSizingStarted = true;
    H.Attach(FTargetControl);
    FCurRect = H.GetMaxRect();
    P = InOwnCoordinates(FTargetControl, P);
    FDragOffset = {std::abs(FCurRect.Left - (FTargetControl->Left() + P.X)),
                   std::abs(FCurRect.Top - (FTargetControl->Top() + P.Y))};
    TWinControl* Parent = FTargetControl->Parent();
    const TPoint TL = Parent->ClientToScreen(FCurRect.TopLeft());
    const TPoint BR = Parent->ClientToScreen(FCurRect.BottomRight());
    FCurRect = FStartRect = {TL.X, TL.Y, BR.X, BR.Y};
    CaptureForDrag(Parent);
    ConfinePointer(!Form && AControl->Parent() ? AControl->Parent() : AControl);
    FFirstDraw = true;
    Spy(FTargetControl);
    return false;
  }
  if (!Tool) H.Attach(AControl);
  FNewParent = AControl;
  AControl->FreeNotification(this);
  FNewOwner = Form ? static_cast<TForm*>(AControl) : dyn_cast<TForm>(AControl->Owner());
  if (FNewOwner) FNewOwner->FreeNotification(this);
  if (FHitControl) Spy(FHitControl);
  if (FHitControl == AControl) {
    const TPoint D = ClientOffset(AControl);
    CaptureForDrag(AControl);
    ConfinePointer(AControl);
    FBandDrag = true;
    FFirstDraw = true;
    FCurRect.Left = P.X + D.X;
    FCurRect.Top = P.Y + D.Y;
  }
  return false;
}

// ---- Moves ----------------------------------------------------------------------------------

bool TFrmHwnd::MoveSizing(TStretcHandle& H, TPoint M) {
  if (!FTargetControl || !FSizingStarted) return false;
  const auto [L, T, R, B] = FCurRect;
  const int mx = M.X, my = M.Y;
  TRect N;
  switch (FHitPart) {
    case 0: N = {mx, my, R, B}; break;
    case 1: N = {L, my, R, B}; break;
    case 2: N = {L, my, mx, B}; break;
    case 3: N = {L, T, mx, B}; break;
    case 4: N = {L, T, mx, my}; break;
    case 5: N = {L, T, R, my}; break;
    case 6: N = {mx, T, R, my}; break;
    case 7: N = {mx, T, R, B}; break;
    default: {
      const int X = mx - FDragOffset.X, Y = my - FDragOffset.Y;
      N = {X, Y, X + (R - L), Y + (B - T)};
    }
  }
  if (H.SnapToGrid) {
    TWinControl* Parent = FTargetControl->Parent();
    TPoint C = Parent->ScreenToClient(N.TopLeft());
    const int SX = Step(H.GridStepX), SY = Step(H.GridStepY);
    C.X = int(std::lrint(double(C.X) / SX)) * SX;
    C.Y = int(std::lrint(double(C.Y) / SY)) * SY;
    const TPoint S = Parent->ClientToScreen(C);
    N.Left = S.X;
    N.Top = S.Y;
    if (FHitPart == 8) {
      N.Right = N.Left + (R - L);
      N.Bottom = N.Top + (B - T);
    }
  }
  if (!FFirstDraw) DrawScreenFrame(FCurRect);
  FFirstDraw = false;
  FCurRect = N;
  DrawScreenFrame(FCurRect);
  return false;
}

bool TFrmHwnd::MoveOther(TStretcHandle& H, TWinControl* AControl, TPoint P) {
  if (!IDE->SelectedTool) Hover(H, P);
  if (FBandDrag && FHitControl == AControl) {
    const TPoint D = ClientOffset(AControl);
    if (!FFirstDraw) DrawBand(AControl, FCurRect);
    FFirstDraw = false;
    FCurRect = {FCurRect.Left, FCurRect.Top, P.X + D.X, P.Y + D.Y};
    DrawBand(AControl, FCurRect);
  }
  return false;
}

// ---- Release --------------------------------------------------------------------------------

bool TFrmHwnd::LeftUp(TStretcHandle& H, TWinControl* AControl) {
  ClipCursor(nullptr);
  if (FSizingStarted) {
    EndResize(H);
  } else if (FBandDrag) {
    EndBand(H, AControl);
  } else {
    FSizing = false;
  }
  return false;
}

// A press released with no frame drawn is a click: it selects and changes nothing. A move
// shifts the selection by the frame's travel, so a drag of D pixels moves it by D, or with
// snapping puts the frame's corner on the grid point nearest to where it was dragged.
void TFrmHwnd::EndResize(TStretcHandle& H) {
  const bool Dragged = !FFirstDraw;
  if (Dragged) DrawScreenFrame(FCurRect);
  FFirstDraw = true;
  FSizing = false;
  if (TControl* Target = FTargetControl; Target && Dragged) {
    TWinControl* Parent = Target->Parent();
    const TPoint CurTL = Parent->ScreenToClient(FCurRect.TopLeft());
    const TPoint CurBR = Parent->ScreenToClient(FCurRect.BottomRight());
    const TPoint Start = Parent->ScreenToClient(FStartRect.TopLeft());
    const TRect Cur = Normalized({CurTL.X, CurTL.Y, CurBR.X, CurBR.Y});
    const int DX = Cur.Left - Start.X, DY = Cur.Top - Start.Y;
    if (FHitPart == 8) {
      for (int I = 0; I < H.Count(); ++I) {
        TControl* C = H.Controls(I);
        C->SetBounds(C->Left() + DX, C->Top() + DY, C->Width(), C->Height());
      }
    } else if (H.Count() == 1) {
      Target->SetBoundsRect(Cur);
      Target->Refresh();
      H.DrawHandles({Target});
    }
  }
  FSizingStarted = false;
  FHitPart = -1;
  FTargetControl = nullptr;
  ReleaseCapture();
  FBandDrag = false;
}

void TFrmHwnd::EndBand(TStretcHandle& H, TWinControl* AControl) {
  FBandDrag = false;
  if (FFirstDraw) {
    ReleaseCapture();
    return;
  }
  const TPoint D = ClientOffset(AControl);
  DrawBand(AControl, FCurRect);
  FCurRect = {FCurRect.Left - D.X, FCurRect.Top - D.Y, FCurRect.Right - D.X, FCurRect.Bottom - D.Y};
  ReleaseCapture();
  FFirstDraw = true;
  if (!FNewParent) return;
  if (TControlRef* Tool = IDE->SelectedTool) {
    if (!CanCreateObject || CanCreateObject(FNewOwner, FNewParent, Tool, FCurRect))
      CreateNewObject();
  } else {
    BandSelect(H);
  }
}

// A designed child is picked when one of its corners lies inside the band (right and bottom
// excluded).
void TFrmHwnd::BandSelect(TStretcHandle& H) {
  if (!H.MultiSelect()) H.DetachAll();
  const TRect Band = Normalized(FCurRect);
  for (int I = 0; I < FNewParent->ControlCount(); ++I) {
    TControl* C = FNewParent->Controls(I);
    if (!Designed(C)) continue;
    const int L = C->Left(), T = C->Top(), R = L + C->Width(), B = T + C->Height();
    for (TPoint Corner : {TPoint{L, T}, TPoint{L, B}, TPoint{R, B}, TPoint{R, T}})
      if (Band.Contains(Corner)) {
        H.Attach(C);
        break;
      }
  }
  H.Refresh();
}

// ---- Frames ---------------------------------------------------------------------------------

// Mode 0 is the band (a focus rectangle, filled when the IDE asks), mode 1 the one-pixel
// inverted outline of moves and resizes; each is its own inverse.
void TFrmHwnd::DrawFrame(HDC Dc, TRect R, int Mode) const {
  R = Normalized(R);
  const int W = R.Right - R.Left, Ht = R.Bottom - R.Top;
  if (Mode == 0) {
    DrawFocusRect(Dc, &R);
    if (IDE && IDE->FillRect) PatBlt(Dc, R.Left, R.Top, W, Ht, DSTINVERT);
    return;
  }
  PatBlt(Dc, R.Left, R.Top, W, 1, DSTINVERT);
  PatBlt(Dc, R.Left, R.Bottom - 1, W, 1, DSTINVERT);
  PatBlt(Dc, R.Left, R.Top + 1, 1, Ht - 2, DSTINVERT);
  PatBlt(Dc, R.Right - 1, R.Top + 1, 1, Ht - 2, DSTINVERT);
}

void TFrmHwnd::DrawScreenFrame(TRect R) const {
  HDC Dc = GetDC(nullptr);
  DrawFrame(Dc, R, 1);
  ReleaseDC(nullptr, Dc);
}

void TFrmHwnd::DrawBand(TWinControl* AControl, TRect R) const {
  HDC Dc = GetWindowDC(AControl->Handle());
  DrawFrame(Dc, R, 0);
  ReleaseDC(AControl->Handle(), Dc);
}

// ---- Creation -------------------------------------------------------------------------------

TComponent* TFrmHwnd::CreateNewObject() {
  TControlRef* Tool = IDE ? IDE->SelectedTool : nullptr;
  if (!Tool || !Tool->ClassRef() || !FNewOwner) return nullptr;
  const TRect R = Normalized(FCurRect);
  ++Tool->CreatedCount;
  TComponent* Component = CreateComponent(Tool->ClassRef(), FNewOwner);
  TComponent* Scope = FNewOwner;
  while (auto* Outer = dyn_cast<TForm>(static_cast<TForm*>(Scope)->Parent())) Scope = Outer;
  const std::string Entry = Tool->Name.empty() ? std::string(Tool->ClassRef()->Name) : Tool->Name;
  Component->SetName(GetValidName(Scope, Entry.substr(std::min<size_t>(1, Entry.size()))));
  auto* Control = dyn_cast<TControl>(Component);
  if (Control && FNewParent) {
    Control->SetParent(FNewParent);
    Control->SetBoundsRect(R);
    FitAutoSize(Control);
    Control->SetVisible(true);
  }
  TComponentGuard Guard(Component);
  if (auto* Ole = dyn_cast<TOleContainer>(Component)) {
    THookPause Pause;
    Ole->InsertObjectDialog();
  }
  // Through the command when the table is filled (it has a main window), else directly.
  IDE->CmdManager->Execute(OmPref::ID_BAR_TOOLSELECTED, {nullptr, nullptr});
  if (IDE->SelectedTool) IDE->SelectTool({nullptr, nullptr});
  if (!Guard.Alive()) return nullptr;
  if (auto* Windowed = dyn_cast<TWinControl>(Component)) {
    if (auto* Form = dyn_cast<TForm>(Windowed)) IDE->InitForm(Form);
    if (FormInfoList)
      FormInfoList->AddWinControl(Windowed)->OnMouseEvent = Bind<&TFrmHwnd::AMouseEvent>(this);
  }
  Spy(Component);
  if (OnCreateNewObject.Assigned()) {
    TForm* Owner = FNewOwner;
    OnCreateNewObject(this, Control, Owner);
    if (Control != dyn_cast<TControl>(Component)) Component = Control;
  }
  if (IOmbrixIde* Ide = OmbrixIde()) Ide->RefreshList();
  return Component;
}

// ---- Context menu ---------------------------------------------------------------------------

void TFrmHwnd::PrepareRightPopUp(TWinControl* Control) {
  PrepareVerbItems(Control);
  Properties1->SetTag(NativeInt(Control));
  for (TMenuItem* Item : {N3, Ole1, ClearObject1, InsertObjectDialog1}) Item->SetVisible(false);
  Ole1->SetTag(NativeInt(Control));
  ObjectNone1->SetCaption(Control->Name() + ": " + Control->ClassName());
  auto* Ole = dyn_cast<TOleContainer>(Control);
  if (!Ole) return;
  const bool Empty = Ole->Empty();
  N3->SetVisible(true);
  Ole1->SetVisible(!Empty);
  ClearObject1->SetVisible(!Empty);
  InsertObjectDialog1->SetVisible(Empty);
  if (Empty) return;
  Properties2->SetTag(NativeInt(Ole));
  while (Ole1->Count() > 2) delete Ole1->Items(Ole1->Count() - 1);
  const TStrings* Verbs = Ole->ObjectVerbs();
  for (int I = 0; I < Verbs->Count(); ++I)
    Ole1->Add(NewPopUpItem(Verbs->Strings(I), Bind<&TFrmHwnd::XProp1Click>(this), I));
}

// The items above the menu's own first one are the last opening's verbs.
void TFrmHwnd::PrepareVerbItems(TWinControl* Control) {
  TMenuItem* Root = RightPopUp->Items();
  while (Root->Items(0) != ObjectNone1) delete Root->Items(0);
  const std::unique_ptr<TDesignComponentEditor> Editor = NewComponentEditor(Control);
  const int Count = Editor ? Editor->VerbCount() : 0;
  if (Count == 0) return;
  for (int I = 0; I < Count; ++I)
    Root->Insert(I, NewPopUpItem(Editor->Verb(I), Bind<&TFrmHwnd::ComponentVerbClick>(this), I));
  Root->Insert(Count, NewPopUpItem("-", {}, 0));
}

TMenuItem* TFrmHwnd::NewPopUpItem(const std::string& Caption, const TNotifyEvent& OnClick, int Tag) {
  auto* Item = new TMenuItem(RightPopUp);
  Item->SetCaption(Caption);
  Item->OnClick = OnClick;
  Item->SetTag(NativeInt(Tag));
  return Item;
}

void TFrmHwnd::OpenRightPopUp(TWinControl* Control, TPoint ScreenPos) {
  PrepareRightPopUp(Control);
  THookPause Pause;
  RightPopUp->Popup(ScreenPos.X, ScreenPos.Y);
}

namespace {

// The control a menu item holds in its Tag, when it is still alive: the items are prepared
// for one control and the menu's command may run after it is gone. Found by identity among
// the live controls, so a freed one is never looked at.
TControl* LiveControl(const TObject* Object, TWinControl* Parent) {
  if (Object == Parent) return Parent;
  for (int I = 0; I < Parent->ControlCount(); ++I) {
    TControl* C = Parent->Controls(I);
    if (Object == C) return C;
    if (auto* W = dyn_cast<TWinControl>(C))
      if (TControl* Found = LiveControl(Object, W)) return Found;
  }
  return nullptr;
}

template <class T>
T* TaggedControl(const TMenuItem* Item) {
  const auto* Object = reinterpret_cast<const TObject*>(Item->Tag());
  if (!Object || !ApplicationExists()) return nullptr;
  for (int I = 0; I < Screen->FormCount(); ++I)
    if (TControl* Found = LiveControl(Object, Screen->Forms(I))) return dyn_cast<T>(Found);
  return nullptr;
}

}  // namespace

// The verb whose index is the item's Tag, run by a fresh editor on the control the menu was
// opened for.
void TFrmHwnd::ComponentVerbClick(TObject* Sender) {
  auto* Item = dyn_cast<TMenuItem>(Sender);
  TControl* Control = Item ? TaggedControl<TControl>(Properties1) : nullptr;
  const std::unique_ptr<TDesignComponentEditor> Editor = NewComponentEditor(Control);
  if (!Editor) return;
  TForm* Form = FormOf(Control);
  const int Before = Form ? Form->ComponentCount() : 0;
  TComponentGuard ControlAlive(Control), FormAlive(Form);
  Editor->ExecuteVerb(int(Item->Tag()));
  ShowVerbResult(ControlAlive.Alive() ? Control : nullptr, FormAlive.Alive() ? Form : nullptr, Before);
}

// After a verb the selection keeps only what still shows (a page stepped away from hides), the
// inspector shows what the verb made, the form's newest component, or else the control, and the
// browser lists the form anew.
void TFrmHwnd::ShowVerbResult(TControl* Control, TForm* Form, int ComponentsBefore) {
  if (TStretcHandle* H = SelectionOfForm(Form)) {
    for (int I = H->Count() - 1; I >= 0; --I)
      if (!Shows(H->Controls(I))) H->Detach(H->Controls(I));
    H->Refresh();
  }
  if (Form && Form->ComponentCount() > ComponentsBefore)
    Spy(Form->Components(Form->ComponentCount() - 1));
  else if (Control)
    Spy(Control);
  if (IOmbrixIde* Ide = OmbrixIde()) Ide->RefreshList();
}

void TFrmHwnd::Properties1Click(TObject*) {
  if (auto* Control = TaggedControl<TControl>(Properties1)) Spy(Control);
}

void TFrmHwnd::Properties2Click(TObject*) {
  if (auto* Ole = TaggedControl<TOleContainer>(Properties2)) Ole->ObjectPropertiesDialog();
}

void TFrmHwnd::XProp1Click(TObject* Sender) {
  auto* Item = dyn_cast<TMenuItem>(Sender);
  if (auto* Ole = Item ? TaggedControl<TOleContainer>(Properties2) : nullptr)
    Ole->DoVerb(int(Item->Tag()));
}

void TFrmHwnd::InsertObjectDialog1Click(TObject*) {
  if (auto* Ole = TaggedControl<TOleContainer>(Ole1)) {
    THookPause Pause;
    Ole->InsertObjectDialog();
  }
}

void TFrmHwnd::ClearObject1Click(TObject*) {
  if (auto* Ole = TaggedControl<TOleContainer>(Ole1)) Ole->DestroyObject();
}

// The three commands act on the selection of the right-clicked control's form.
void TFrmHwnd::AligntoGrid1Click(TObject*) {
  TStretcHandle* H = SelectionOfForm(FormOf(TaggedControl<TControl>(Properties1)));
  if (!H) return;
  const int SX = Step(H->GridStepX), SY = Step(H->GridStepY);
  for (int I = 0; I < H->Count(); ++I) {
    TControl* C = H->Controls(I);
    C->SetBounds(C->Left() / SX * SX, C->Top() / SY * SY, C->Width(), C->Height());
  }
}

void TFrmHwnd::BringToFront1Click(TObject*) {
  if (TStretcHandle* H = SelectionOfForm(FormOf(TaggedControl<TControl>(Properties1))))
    H->AlignControls(alBringToFront);
}

void TFrmHwnd::SendToBack1Click(TObject*) {
  if (TStretcHandle* H = SelectionOfForm(FormOf(TaggedControl<TControl>(Properties1))))
    H->AlignControls(alSendToBack);
}

}  // namespace ombrix
