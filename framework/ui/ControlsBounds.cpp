// Bounds of controls: positions and sizes, client areas and coordinates, anchors and the z
// order among siblings.
#include "framework/ui/Controls.h"

#include "framework/ui/Forms.h"

namespace fw {

namespace {

// Anchoring that equals this set needs no work: NeedsAlignment, UpdateAnchorRules and AnchorTo all
// test against it and skip the control.
const TAnchors DefaultAnchors{akLeft, akTop};

// The anchors an alignment implies: the edges an aligned control keeps to.
TAnchors AnchorsOfAlign(TAlign Align) {
  switch (Align) {
    case alNone: return DefaultAnchors;
    case alTop: return {akLeft, akTop, akRight};
    case alBottom: return {akLeft, akRight, akBottom};
    case alLeft: return {akLeft, akTop, akBottom};
    case alRight: return {akRight, akTop, akBottom};
    case alClient: return {akLeft, akTop, akRight, akBottom};
  }
  return DefaultAnchors;
}

// The frame a window of these styles puts around its client area (negative left and top).
TRect NonClientFrame(const TCreateParams& Params) {
  TRect R;
  AdjustWindowRectEx(&R, Params.Style, FALSE, Params.ExStyle);
  return R;
}

// Changes its arguments in place. Only the magnitude is limited, so a negative width or height
// comes through as negative.
void ClampBounds(int& ALeft, int& ATop, int& AWidth, int& AHeight) {
  ALeft = ClampControlBound(ALeft);
  ATop = ClampControlBound(ATop);
  AWidth = ClampControlBound(AWidth);
  AHeight = ClampControlBound(AHeight);
}

}  // namespace

// The parameter is 64 bits wide so that callers can add and subtract int bounds without overflow
// before the result is cut to the range.
int ClampControlBound(int64_t Value) { return int(std::clamp<int64_t>(Value, -MaxControlBound, MaxControlBound)); }

// ---------------------------------------------------------------------------------------------
// TControl

void TControl::SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
void TControl::SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
void TControl::SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
void TControl::SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }

void TControl::SetBoundsRect(const TRect& Rect) {
  SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  ClampBounds(ALeft, ATop, AWidth, AHeight);
  // A refused size keeps the old width and height, but the new position still goes through.
  if (!CanResize(AWidth, AHeight)) {
    AWidth = FWidth;
    AHeight = FHeight;
  }
  ApplyBounds(ALeft, ATop, AWidth, AHeight);
}

// Takes new bounds (a windowed control's after its window moved) and tells whoever depends on
// them: the parent's window where a windowless control was and is, the parent's alignment,
// the children's alignment and OnResize.
void TControl::ApplyBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const bool Moved = ALeft != FLeft || ATop != FTop;
  const bool Resized = AWidth != FWidth || AHeight != FHeight;
  // Stopping here when nothing differs ends the round trip through the parent's alignment, which
  // calls SetBounds on this control again, and makes repeated UpdateBounds calls harmless.
  if (!Moved && !Resized) return;
  auto* Win = dyn_cast<TWinControl>(this);
  // Must run while the fields still hold the old bounds, so that the area being left is repainted;
  // the Invalidate after the assignments covers the new one.
  if (!Win) InvalidateControl(IsVisibleOrDesigned(), false);
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  // Has to come before RequestAlign: the parent's pass calls FollowParent, which computes from the
  // recorded base and would put the control back at its old place if that were stale.
  UpdateAnchorRules();
  if (!Win) Invalidate();
  RequestAlign();
  if (Resized) {
    if (Win) Win->Realign();
    if (!IsLoading()) Resize();
  }
}

TRect TControl::ClientRect() const { return {0, 0, FWidth, FHeight}; }

void TControl::SetClientWidth(int Value) {
  // Whatever the width has beyond the client area is kept: with width 200, client width 192 and
  // Value 300, the result is 200 - 192 + 300 = 308.
  SetBounds(FLeft, FTop, ClampControlBound(int64_t(FWidth) - ClientWidth() + Value), FHeight);
}

void TControl::SetClientHeight(int Value) {
  SetBounds(FLeft, FTop, FWidth, ClampControlBound(int64_t(FHeight) - ClientHeight() + Value));
}

TPoint TControl::ClientOrigin() const {
  if (!FParent) return {FLeft, FTop};
  TPoint P = FParent->ClientOrigin();
  return {P.X + FLeft, P.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint Point) const {
  TPoint O = ClientOrigin();
  return {Point.X + O.X, Point.Y + O.Y};
}

TPoint TControl::ScreenToClient(TPoint Point) const {
  TPoint O = ClientOrigin();
  return {Point.X - O.X, Point.Y - O.Y};
}

// ---- Alignment and anchors ----------------------------------------------------------------------

bool TControl::NeedsAlignment() const { return FAlign != alNone || !(FAnchors == DefaultAnchors); }

void TControl::SetAlign(TAlign Value) {
  if (FAlign == Value) return;
  const TAlign OldAlign = FAlign;
  // Taken before FAlign and FAnchors change, because the parent's count moves by the difference
  // between before and after; a wrong count could make AlignControls return early with children
  // still to place.
  const bool Before = NeedsAlignment();
  FAlign = Value;
  // Anchors set earlier are replaced by those the new alignment implies.
  FAnchors = AnchorsOfAlign(Value);
  if (FParent) FParent->AlignedChildChanged(Before, NeedsAlignment());
  // Turning a top or bottom bar into a side bar (or back) keeps its thickness.
  const auto Horizontal = [](TAlign A) { return A == alTop || A == alBottom; };
  const auto Vertical = [](TAlign A) { return A == alLeft || A == alRight; };
  // Width and height trade places: a top bar 400 wide and 30 high turned alLeft becomes 30 wide
  // and 400 high, and the alignment pass then keeps the 30 and sets the height itself.
  if (!IsLoading() && ((Horizontal(OldAlign) && Vertical(Value)) || (Vertical(OldAlign) && Horizontal(Value))))
    SetBounds(FLeft, FTop, FHeight, FWidth);
  RequestAlign();
}

void TControl::SetAnchors(TAnchors Value) {
  if (FAnchors == Value) return;
  const bool Before = NeedsAlignment();
  FAnchors = Value;
  if (FParent) FParent->AlignedChildChanged(Before, NeedsAlignment());
  // Records the present bounds as the base for the new anchors, as none were recorded while the
  // anchors were the default ones.
  UpdateAnchorRules();
}

bool TControl::IsAnchorsStored() const { return !(FAnchors == AnchorsOfAlign(FAlign)); }

void TControl::RequestAlign() {
  if (FParent) FParent->AlignControl(this);
}

// Anchors keep edges at their distance from the parent's edges as they were when the control
// was last placed by other means than anchoring; the common left-top anchoring needs no record.
void TControl::UpdateAnchorRules() {
  // During a move made by AnchorTo the old base stays, so each later parent size is measured from
  // the same start: halved deltas don't add up rounding errors, and a control squeezed to nothing
  // regains its size when the parent grows.
  if (FAnchorMove || !FParent || FAnchors == DefaultAnchors) return;
  FAnchorBase = BoundsRect();
  const TRect R = FParent->ClientRect();
  FAnchorParentSize = {R.Width(), R.Height()};
}

void TControl::FollowParent(int ParentClientWidth, int ParentClientHeight) {
  AnchorTo(ParentClientWidth, ParentClientHeight);
}

void TControl::AnchorTo(int ParentWidth, int ParentHeight) {
  if (FAnchors == DefaultAnchors || FAnchorBase.IsEmpty()) return;
  // Works out one axis from the base. With position 10, size 100 and a parent grown from 300 to
  // 340, Delta is 40: both edges give size 140, the high edge alone position 50, neither position
  // 30, and the low edge alone changes nothing.
  const auto Axis = [](bool Low, bool High, int Pos, int Size, int Delta, int& NewPos, int& NewSize) {
    NewPos = Pos;
    NewSize = Size;
    if (High && Low) NewSize = Size + Delta;
    else if (High) NewPos = Pos + Delta;
    else if (!Low) NewPos = Pos + Delta / 2;
  };
  int L, W, T, H;
  Axis(FAnchors.Contains(akLeft), FAnchors.Contains(akRight), FAnchorBase.Left, FAnchorBase.Width(),
       ParentWidth - FAnchorParentSize.cx, L, W);
  Axis(FAnchors.Contains(akTop), FAnchors.Contains(akBottom), FAnchorBase.Top, FAnchorBase.Height(),
       ParentHeight - FAnchorParentSize.cy, T, H);
  // Tells UpdateAnchorRules, reached through SetBounds, to leave the base alone. It is cleared on
  // an exception too, or later ordinary moves would no longer be recorded.
  FAnchorMove = true;
  try {
    SetBounds(L, T, std::max(W, 0), std::max(H, 0));
  } catch (...) {
    FAnchorMove = false;
    throw;
  }
  FAnchorMove = false;
}

// ---- Z order ----------------------------------------------------------------------------------

void TControl::BringToFront() { SetZOrder(true); }
void TControl::SendToBack() { SetZOrder(false); }

void TControl::SetZOrder(bool TopMost) {
  if (FParent) {
    FParent->SetChildZOrder(this, TopMost);
    return;
  }
  // Without a parent there is no sibling list to reorder, so only a control with an allocated
  // window has anything to do.
  auto* Win = dyn_cast<TWinControl>(this);
  if (Win && Win->HandleAllocated())
    SetWindowPos(Win->Handle(), TopMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// ---------------------------------------------------------------------------------------------
// TWinControl

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  ClampBounds(ALeft, ATop, AWidth, AHeight);
  if (!CanResize(AWidth, AHeight)) {
    AWidth = Width();
    AHeight = Height();
  }
  if (ALeft == Left() && ATop == Top() && AWidth == Width() && AHeight == Height()) return;
  // A minimised window isn't moved: the bounds go to the fields alone, as they do before the
  // window exists. UpdateBounds likewise ignores a minimised window, whose rectangle is not its
  // restored one.
  if (FHandle && !IsIconic(FHandle)) {
    SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateBounds();   // the window's messages did this already unless it refused the change
  } else {
    ApplyBounds(ALeft, ATop, AWidth, AHeight);
  }
}

// Takes the bounds from the window, in the parent's client coordinates for a child window.
void TWinControl::UpdateBounds() {
  if (!FHandle || IsIconic(FHandle)) return;
  TRect R;
  GetWindowRect(FHandle, &R);
  // GetWindowRect answers in screen coordinates, so a child's corner is converted while its size
  // stays: left 150 with the parent's client area starting at 100 becomes 50.
  if (GetWindowLong(FHandle, GWL_STYLE) & WS_CHILD) {
    if (HWND ParentWnd = GetParent(FHandle)) {
      TPoint TL = R.TopLeft();
      ::fw::ScreenToClient(ParentWnd, &TL);
      R = Bounds(TL.X, TL.Y, R.Width(), R.Height());
    }
  }
  ApplyBounds(R.Left, R.Top, R.Width(), R.Height());
}

TRect TWinControl::ClientRect() const {
  if (FHandle) {
    TRect R;
    GetClientRect(FHandle, &R);
    return R;
  }
  // With no window to ask, the frame is derived from the styles it would be created with.
  TCreateParams Params;
  const_cast<TWinControl*>(this)->CreateParams(Params);
  const TRect Frame = NonClientFrame(Params);
  // Frame.Width() counts both sides: a left of -3 and a right of 3 take 6 off the width. A control
  // smaller than its frame gets an empty client area, not a negative one.
  return {0, 0, std::max(0, Width() - Frame.Width()), std::max(0, Height() - Frame.Height())};
}

TPoint TWinControl::ClientOrigin() const {
  if (FHandle) {
    TPoint P;
    ::fw::ClientToScreen(FHandle, &P);
    return P;
  }
  TPoint P = TControl::ClientOrigin();
  TCreateParams Params;
  const_cast<TWinControl*>(this)->CreateParams(Params);
  const TRect Frame = NonClientFrame(Params);
  // Frame.Left and Frame.Top are zero or negative, so subtracting them moves the origin inwards
  // past the border.
  return {P.X - Frame.Left, P.Y - Frame.Top};
}

void TWinControl::SetChildZOrder(TControl* Control, bool TopMost) {
  // Windowed and windowless children are in separate lists, each running from back to front, so
  // the end is the topmost place and a child is reordered only among its own kind.
  if (auto* Win = dyn_cast<TWinControl>(Control)) {
    auto It = std::find(FWinControls.begin(), FWinControls.end(), Win);
    if (It == FWinControls.end()) return;
    FWinControls.erase(It);
    FWinControls.insert(TopMost ? FWinControls.end() : FWinControls.begin(), Win);
    if (Win->HandleAllocated())
      SetWindowPos(Win->Handle(), TopMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  } else {
    auto It = std::find(FControls.begin(), FControls.end(), Control);
    if (It == FControls.end()) return;
    FControls.erase(It);
    FControls.insert(TopMost ? FControls.end() : FControls.begin(), Control);
    // There is no window to restack for a windowless child, so the new order shows only once its
    // area is painted again.
    Control->Invalidate();
  }
}

}  // namespace fw
