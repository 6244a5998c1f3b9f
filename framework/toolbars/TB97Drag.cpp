// Dragging toolbars: from the grip of a docked toolbar or the caption of a floating one, the
// outline of where it would go (a dock's row, a new row, or floating) and the drop there.
#include "framework/toolbars/TB97.h"

#include <algorithm>
#include <climits>

#include "framework/toolbars/TB97Detail.h"
#include "framework/ui/Forms.h"

namespace fw {

using namespace toolbars_detail;

namespace {

TRect ScreenRectOf(const TControl* Control) {
  const TPoint O = Control->ClientToScreen({0, 0});
  return Bounds(O.X, O.Y, Control->Width(), Control->Height());
}

TPoint ScreenPointOf(HWND Wnd, LPARAM LParam) {
  POINT P{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
  ClientToScreen(Wnd, &P);
  return P;
}

}  // namespace

// ---- The toolbar's side -------------------------------------------------------------------------

// A drag from the caption takes the mouse itself; one from a docked toolbar has it already, as
// a press on a control does.
void TToolbar97::BeginDrag(TPoint ScreenPos, bool FromCaption) {
  if (FDrag || IsDesigning()) return;
  if (FromCaption) SetCapture(FFloatParent->Handle());
  FDrag = std::make_unique<TToolbarDrag>(this, ScreenPos, FromCaption);
}

bool TToolbar97::DragMessage(TMessage& Message, HWND Wnd) {
  if (!FDrag) return false;
  switch (Message.Msg) {
    case WM_MOUSEMOVE:
      FDrag->Move(ScreenPointOf(Wnd, Message.LParam));
      return true;
    case WM_LBUTTONUP:
      EndDrag(TDragEnd::Drop, ScreenPointOf(Wnd, Message.LParam));
      return true;
    case WM_RBUTTONDOWN:
      EndDrag(TDragEnd::Cancel, {});
      return true;
    case WM_CAPTURECHANGED:
      EndDrag(TDragEnd::Cancel, {});
      return false;
    default: return false;
  }
}

// The drag is over before the toolbar moves: the outline is off the screen and the mouse free
// when the docks and OnDockChanged hear of the move.
void TToolbar97::EndDrag(TDragEnd How, TPoint ScreenPos) {
  std::unique_ptr<TToolbarDrag> Drag = std::move(FDrag);
  if (!Drag) return;
  const TDropTarget Target = How == TDragEnd::Drop ? Drag->Release(ScreenPos) : TDropTarget{};
  Drag.reset();
  const HWND Capture = GetCapture();
  const bool Ours = Capture && ((HandleAllocated() && Capture == Handle()) ||
                                (FFloatParent && FFloatParent->HandleAllocated() && Capture == FFloatParent->Handle()));
  if (Ours) ReleaseCapture();
  SetControlState(ControlState() - TControlState{csLButtonDown, csClicked});
  Drop(Target);
}

void TToolbar97::Drop(const TDropTarget& Target) {
  switch (Target.Kind) {
    case TDropTarget::TKind::Float:
      FFloatingPosition = Target.Outline.TopLeft();
      FFloatingPositionSet = true;
      if (Floating()) UpdateFloatingWindow(TRaise::No);
      else Float();
      break;
    case TDropTarget::TKind::Dock:
      PlaceInDock(Target.Dock, Target.Row, Target.Pos, Target.NewRow ? TNewRow::Yes : TNewRow::No);
      break;
    case TDropTarget::TKind::None: break;
  }
}

namespace toolbars_detail {

// ---- TToolbarDrag -------------------------------------------------------------------------------

// Taken by the caption, the toolbar keeps the mouse where it was on its window; taken docked, a
// floating window would come up with the mouse on its caption, as far along as it was taken.
TToolbarDrag::TToolbarDrag(TToolbar97* Toolbar, TPoint ScreenPos, bool FromCaption)
    : FToolbar(Toolbar), FStart(ScreenPos) {
  const TRect Frame = FloatingFrame(Toolbar->CloseButton(), Toolbar->Resizable());
  if (FromCaption) {
    const TRect Window = Toolbar->FloatingWindowRect();
    FFloatGrab = {ScreenPos.X - Window.Left, ScreenPos.Y - Window.Top};
    FGrabAlong = FFloatGrab.X + Frame.Left;
  } else {
    const TPoint Local = Toolbar->ScreenToClient(ScreenPos);
    FGrabAlong = Toolbar->Orientation() == TToolbarOrientation::Horizontal ? Local.X : Local.Y;
    const int FloatWidth = Toolbar->FloatingSize().cx;
    FFloatGrab = {std::clamp(FGrabAlong - Frame.Left, 0, std::max(0, FloatWidth - 1)),
                  -Frame.Top - GetSystemMetrics(SM_CYSMCAPTION) / 2};
  }
  FKeyHook = SetWindowsHookCallback(WH_KEYBOARD, [this](int Code, WPARAM WParam, LPARAM LParam) {
    return KeyHook(Code, WParam, LParam);
  });
}

TToolbarDrag::~TToolbarDrag() {
  InvertOutline(FShown, FShownThickness);
  if (FKeyHook) UnhookWindowsHookEx(FKeyHook);
}

// Escape ends the drag (and with it this object) without a change.
LRESULT TToolbarDrag::KeyHook(int Code, WPARAM WParam, LPARAM LParam) {
  if (Code == HC_ACTION && WParam == WPARAM(VK_ESCAPE)) {
    const bool KeyDown = (DWORD(LParam) & 0x80000000u) == 0;
    if (KeyDown) FToolbar->EndDrag(TToolbar97::TDragEnd::Cancel, {});
    return 1;
  }
  return CallNextHookEx(FKeyHook, Code, WParam, LParam);
}

void TToolbarDrag::Move(TPoint ScreenPos) {
  if (!FMoved && ScreenPos == FStart) return;
  FMoved = true;
  ShowOutline(TargetAt(ScreenPos));
}

TDropTarget TToolbarDrag::Release(TPoint ScreenPos) const {
  return FMoved ? TargetAt(ScreenPos) : TDropTarget{};
}

TDropTarget TToolbarDrag::TargetAt(TPoint ScreenPos) const {
  if (TDock97* Dock = DockAt(ScreenPos)) return DockTarget(Dock, ScreenPos);
  if (FToolbar->DockMode() == dmCanFloat) return FloatTarget(ScreenPos);
  return {};
}

// The docks on the toolbar's form that it may go to: one under the point wins, else the nearest
// whose zone (its rows and NewRowZone on both sides across them) holds the point.
TDock97* TToolbarDrag::DockAt(TPoint P) const {
  TCustomForm* Form = FToolbar->HomeForm();
  if (!Form) return nullptr;
  TDock97* Current = FToolbar->DockedTo();
  TDock97* Nearest = nullptr;
  int NearestDistance = INT_MAX;
  for (TDock97* Dock : LiveDocks()) {
    if (GetParentForm(Dock) != Form || !Dock->HandleAllocated() || !IsWindowVisible(Dock->Handle())) continue;
    if (!FToolbar->CanDockTo(Dock)) continue;
    if (FToolbar->DockMode() == dmCannotFloatOrChangeDocks && Dock != Current) continue;
    const TRect R = ScreenRectOf(Dock);
    if (R.Contains(P)) return Dock;
    const bool Horizontal = Dock->Orientation() == TToolbarOrientation::Horizontal;
    const TRect Zone = Horizontal ? R.Inflate(0, NewRowZone) : R.Inflate(NewRowZone, 0);
    if (!Zone.Contains(P)) continue;
    const int Distance = Horizontal ? (P.Y < R.Top ? R.Top - P.Y : P.Y - R.Bottom + 1)
                                    : (P.X < R.Left ? R.Left - P.X : P.X - R.Right + 1);
    if (Distance < NearestDistance) {
      Nearest = Dock;
      NearestDistance = Distance;
    }
  }
  return Nearest;
}

// Along the row the toolbar keeps the mouse where it was taken. Across, the point picks a row;
// before the first or after the last it asks for a new row there (one row only with
// LimitToOneRow). The outline of a new row straddles the edge it would open at.
TDropTarget TToolbarDrag::DockTarget(TDock97* Dock, TPoint P) const {
  TDropTarget T;
  T.Kind = TDropTarget::TKind::Dock;
  T.Dock = Dock;
  const bool Horizontal = Dock->Orientation() == TToolbarOrientation::Horizontal;
  const TRect Inner = Dock->InnerRect();
  const TPoint O = Dock->ClientToScreen({0, 0});
  const TSize Size = FToolbar->DockedSize(Dock->Orientation());
  const int Length = Horizontal ? Size.cx : Size.cy;
  const int Thickness = Horizontal ? Size.cy : Size.cx;
  const int AlongStart = Horizontal ? Inner.Left : Inner.Top;
  const int Along = (Horizontal ? P.X - O.X : P.Y - O.Y) - AlongStart;
  const int Across = Horizontal ? P.Y - O.Y : P.X - O.X;
  T.Pos = std::max(0, Along - std::clamp(FGrabAlong, 0, std::max(0, Length - 1)));
  const std::vector<TDock97::TRowBand>& Rows = Dock->FRows;
  int RowStart;
  if (Rows.empty()) {
    const bool FarEdge = Dock->Position() == dpBottom || Dock->Position() == dpRight;
    RowStart = FarEdge ? (Horizontal ? Inner.Bottom : Inner.Right) - Thickness : (Horizontal ? Inner.Top : Inner.Left);
  } else if (Dock->LimitToOneRow()) {
    T.Row = Rows.front().Row;
    RowStart = Rows.front().Start;
  } else if (Across < Rows.front().Start) {
    T.Row = Rows.front().Row;
    T.NewRow = true;
    RowStart = Rows.front().Start - Thickness / 2;
  } else if (Across >= Rows.back().Start + Rows.back().Size) {
    T.Row = Rows.back().Row + 1;
    T.NewRow = true;
    RowStart = Rows.back().Start + Rows.back().Size - Thickness / 2;
  } else {
    const auto Band = std::find_if(Rows.begin(), Rows.end(), [Across](const TDock97::TRowBand& B) {
      return Across < B.Start + B.Size;
    });
    T.Row = Band->Row;
    RowStart = Band->Start;
  }
  T.Outline = Horizontal ? Bounds(O.X + AlongStart + T.Pos, O.Y + RowStart, Length, Thickness)
                         : Bounds(O.X + RowStart, O.Y + AlongStart + T.Pos, Thickness, Length);
  return T;
}

TDropTarget TToolbarDrag::FloatTarget(TPoint P) const {
  TDropTarget T;
  T.Kind = TDropTarget::TKind::Float;
  const TSize Size = FToolbar->FloatingSize();
  T.Outline = Bounds(P.X - FFloatGrab.X, P.Y - FFloatGrab.Y, Size.cx, Size.cy);
  return T;
}

void TToolbarDrag::ShowOutline(const TDropTarget& Target) {
  const TRect R = Target.Kind == TDropTarget::TKind::None ? TRect{} : Target.Outline;
  const int Thickness = Target.Kind == TDropTarget::TKind::Float ? FloatingOutline : DockedOutline;
  if (R == FShown && Thickness == FShownThickness) return;
  InvertOutline(FShown, FShownThickness);
  InvertOutline(R, Thickness);
  FShown = R;
  FShownThickness = Thickness;
}

}  // namespace toolbars_detail
}  // namespace fw
