// The selection of one designed form: its list, its handles, the form's replaced window
// procedure that keeps the handles on the screen, and the alignment of the selection.
#include "design/THandles.h"

#include <algorithm>

#include "framework/ui/Controls.h"
#include "framework/ui/Forms.h"
#include "framework/win/WinGdi.h"
#include "framework/win/WinUser.h"
#include "shell/Util.h"

namespace ombrix {

using namespace fw;

FW_PUBLISHED(TStretcHandle) {}

// ---- Geometry -----------------------------------------------------------------------------------

std::array<TRect, 8> HandleRects(int W, int H, int HW, int HH) {
  const int MX = W / 2 - HW / 2, MX2 = W / 2 + HW / 2;
  const int MY = H / 2 - HH / 2, MY2 = H / 2 + HH / 2;
  return {{{0, 0, HW, HH},
           {MX, 0, MX2, HH},
           {W - HW, 0, W, HH},
           {W - HW, MY, W, MY2},
           {W - HW, H - HH, W, H},
           {MX, H - HH, MX2, H},
           {0, H - HH, HW, H},
           {0, MY, HW, MY2}}};
}

TPoint ClientOffset(TWinControl* Control) {
  TRect Window{};
  GetWindowRect(Control->Handle(), &Window);
  const TPoint Origin = Control->ClientOrigin();
  return {Origin.X - Window.Left, Origin.Y - Window.Top};
}

TPoint HandleOrigin(TControl* Control, HWND& Wnd) {
  if (auto* Windowed = dyn_cast<TWinControl>(Control)) {
    Wnd = Windowed->Handle();
    return {0, 0};
  }
  TWinControl* Parent = Control->Parent();
  Wnd = Parent->Handle();
  const TPoint Offset = ClientOffset(Parent);
  return {Control->Left() + Offset.X, Control->Top() + Offset.Y};
}

// ---- Life ---------------------------------------------------------------------------------------

TStretcHandle::TStretcHandle(TWinControl* AOwner)
    : ControlList(std::make_unique<TStringList>()),
      FOwner(AOwner),
      FOwnerHandle(AOwner->Handle()),
      FWatch(std::make_unique<TComponentWatcher>([this](TComponent* C) { ControlDestroyed(C); })) {}

TStretcHandle::~TStretcHandle() {
  if (FHooked) {
    FHooked = false;
    struct TReleaseInstance {
      WNDPROC Proc;
      ~TReleaseInstance() { FreeObjectInstance(Proc); }
    } Release{FObjectInstance};
    SetWindowLongPtr(FOwnerHandle, GWL_WNDPROC, LONG_PTR(FOldWndProc));
  }
}

// ---- Selection ----------------------------------------------------------------------------------

int TStretcHandle::Attach(TControl* Control) {
  if (!Control || Control->Is<TCustomForm>()) return -1;
  DrawHandles({Control});
  if (IndexOf(Control) < 0) {
    ControlList->AddObject(Control->Name(), Control);
    FWatch->Watch(Control);
  }
  if (Count() > 1)
    for (int I = Count() - 1; I >= 0; --I)
      if (TControl* C = Controls(I); C->Parent() != Control->Parent()) Detach(C);
  if (!FHooked) Hook();
  return IndexOf(Control);
}

void TStretcHandle::Detach(TControl* Control) {
  if (const int Index = IndexOf(Control); Index >= 0) {
    RemoveEntry(Index);
    FWatch->Unwatch(Control);
    EraseHandles(Control);
  }
  if (FHooked && Count() == 0) Unhook();
}

// Handles lie on a windowed control's border too (they are drawn from its outer corner), so
// its frame is repainted with its client area. A windowless control smaller than its handles
// has them reach out of its bounds into the parent, which repaints all they cover.
void TStretcHandle::EraseHandles(TControl* Control) {
  if (auto* Windowed = dyn_cast<TWinControl>(Control)) {
    if (Windowed->HandleAllocated())
      RedrawWindow(Windowed->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    return;
  }
  Control->Invalidate();
  TWinControl* Parent = Control->Parent();
  if (!Parent || !Parent->HandleAllocated()) return;
  TRect Area = Control->BoundsRect();
  for (const TRect& R : HandleRectsOf(Control)) {
    Area.Left = std::min(Area.Left, Control->Left() + R.Left);
    Area.Top = std::min(Area.Top, Control->Top() + R.Top);
    Area.Right = std::max(Area.Right, Control->Left() + R.Right);
    Area.Bottom = std::max(Area.Bottom, Control->Top() + R.Bottom);
  }
  InvalidateRect(Parent->Handle(), &Area, TRUE);
}

// An entry removed before the selected one leaves SelectedIndex as it is.
void TStretcHandle::RemoveEntry(int Index) {
  if (Index == FSelectedIndex) FSelectedIndex = -1;
  ControlList->Delete(Index);
}

void TStretcHandle::DetachAll() {
  FDetachingAll = true;
  for (int I = Count() - 1; I >= 0; --I) Detach(Controls(I));
  FDetachingAll = false;
}

// A destroyed control leaves at once. It is told from its component part's destructor, so it
// is no control any more and is not touched.
void TStretcHandle::ControlDestroyed(TComponent* Control) {
  const int Index = ControlList->IndexOfObject(Control);
  if (Index < 0) return;
  RemoveEntry(Index);
  if (FHooked && Count() == 0) Unhook();
  // Half destroyed, the control can no longer say where its handles were: the whole form
  // repaints, which a control freed while selected rarely costs.
  if (FOwner->HandleAllocated())
    RedrawWindow(FOwner->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

int TStretcHandle::IndexOf(const TControl* Control) const {
  return ControlList->IndexOfObject(const_cast<TControl*>(Control));
}

TControl* TStretcHandle::Controls(int Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return static_cast<TControl*>(ControlList->Objects(Index));
}

void TStretcHandle::SetSelectedIndex(int Index) {
  if (Index != FSelectedIndex && Index >= 0 && Index < Count()) FSelectedIndex = Index;
}

TRect TStretcHandle::GetMaxRect() const {
  if (Count() == 0) return {0, 0, 0, 0};
  TRect R = Controls(0)->BoundsRect();
  for (int I = 1; I < Count(); ++I) {
    const TRect B = Controls(I)->BoundsRect();
    R.Left = std::min(R.Left, B.Left);
    R.Top = std::min(R.Top, B.Top);
    R.Right = std::max(R.Right, B.Right);
    R.Bottom = std::max(R.Bottom, B.Bottom);
  }
  return R;
}

void TStretcHandle::SetLocked(bool Value) {
  if (Value == FLocked) return;
  FLocked = Value;
  Refresh();
}

// ---- The form's window procedure ----------------------------------------------------------------

void TStretcHandle::Hook() {
  FOwnerHandle = FOwner->Handle();
  FHooked = true;
  FOldWndProc = WNDPROC(GetWindowLongPtr(FOwnerHandle, GWL_WNDPROC));
  FObjectInstance = MakeObjectInstance(this, &TStretcHandle::WndProc);
  SetWindowLongPtr(FOwnerHandle, GWL_WNDPROC, LONG_PTR(FObjectInstance));
}

void TStretcHandle::Unhook() {
  FHooked = false;
  SetWindowLongPtr(FOwner->Handle(), GWL_WNDPROC, LONG_PTR(FOldWndProc));
  FreeObjectInstance(FObjectInstance);
  FObjectInstance = nullptr;
}

// Windowed controls are repainted before their handles go on, and so is the parent of a
// windowless one inside a panel: their own windows would paint over handles drawn into them.
// The message may end design mode and free this object (a key that closes the designer): its
// window procedure is then released, and nothing of the object is touched afterwards.
void TStretcHandle::WndProc(TMessage& Message) {
  const WNDPROC Self = FObjectInstance;
  Message.Result =
      CallWindowProc(FOldWndProc, FOwnerHandle, Message.Msg, Message.WParam, Message.LParam);
  if (!IsWindowProcAlive(Self) || FDetachingAll || Message.Msg != WM_PAINT) return;
  for (int I = 0; I < Count(); ++I) {
    TControl* C = Controls(I);
    if (C->Is<TWinControl>())
      C->Refresh();
    else if (C->Parent() && C->Parent() != FOwner)
      C->Parent()->Update();
    DrawHandles({C});
  }
}

std::array<TRect, 8> TStretcHandle::HandleRectsOf(const TControl* Control) const {
  return HandleRects(Control->Width(), Control->Height(), HandleWidth, HandleHeight);
}

// ---- Painting -----------------------------------------------------------------------------------

void TStretcHandle::Refresh() {
  std::vector<TControl*> List;
  for (int I = 0; I < Count(); ++I) List.push_back(Controls(I));
  DrawHandles(List);
}

void TStretcHandle::Repaint() {
  if (FHooked && FOwner->HandleAllocated())
    RedrawWindow(FOwner->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

TColor TStretcHandle::HandleColor() const {
  if (FLocked) return LockedColor;
  return Count() > 1 ? MultiSelectColor : SingleColor;
}

void TStretcHandle::DrawHandles(const std::vector<TControl*>& List) {
  const COLORREF Fill = COLORREF(ColorToRGB(HandleColor()));
  for (TControl* Control : List) {
    HWND Wnd = nullptr;
    const TPoint Origin = HandleOrigin(Control, Wnd);
    HDC Dc = GetWindowDC(Wnd);
    HBRUSH Brush = CreateSolidBrush(Fill);
    HGDIOBJ OldBrush = SelectObject(Dc, Brush);
    for (const TRect& R : HandleRectsOf(Control))
      Rectangle(Dc, Origin.X + R.Left, Origin.Y + R.Top, Origin.X + R.Right, Origin.Y + R.Bottom);
    SelectObject(Dc, OldBrush);
    DeleteObject(Brush);
    ReleaseDC(Wnd, Dc);
  }
}

// ---- Alignment ----------------------------------------------------------------------------------

void TStretcHandle::AlignControls(TAlignControls Align) {
  if (Count() == 0) return;
  const TRect R = GetMaxRect();
  const int W = R.Right - R.Left, H = R.Bottom - R.Top;
  for (int I = 0; I < Count(); ++I) {
    TControl* C = Controls(I);
    const bool Inner = Count() > 2 && I > 0 && I < Count() - 1;
    switch (Align) {
      case alLeft: C->SetLeft(R.Left); break;
      case alTop: C->SetTop(R.Top); break;
      case alRight: C->SetLeft(R.Right - C->Width()); break;
      case alBottom: C->SetTop(R.Top + H - C->Height()); break;
      case alCenterHor: C->SetLeft(W / 2 + R.Left - C->Width() / 2); break;
      case alCenterVer: C->SetTop(H / 2 + R.Top - C->Height() / 2); break;
      case alSpaceHor:
        if (Inner) C->SetLeft(W / (Count() - 1) * I + R.Left);
        break;
      case alSpaceVer:
        if (Inner) C->SetTop(H / (Count() - 1) * I + R.Top);
        break;
      // Centred where children can be: a form's frame, caption and menu bar are not.
      case alCenterInWinHor: C->SetLeft((C->Parent()->ClientWidth() - C->Width()) / 2); break;
      case alCenterInWinVer: C->SetTop((C->Parent()->ClientHeight() - C->Height()) / 2); break;
      case alBringToFront: C->BringToFront(); break;
      case alSendToBack: C->SendToBack(); break;
    }
  }
}

}  // namespace ombrix
