// Painting: invalidation, the paint cycle of a windowed control (its window, then its windowless
// children with the origin moved and the clip narrowed), the background, and the canvases.
#include "framework/ui/Controls.h"

#include "framework/ui/UiConsts.h"
#include "framework/win/WinGdi.h"

namespace fw {

namespace {

// Saves a device context's state and puts it back when it goes, also on an exception.
class TDCState {
public:
  // SaveDC gives 0 when it fails, and the destructor then restores nothing. Otherwise the number
  // names the saved level, so RestoreDC also drops any state saved after it and not yet put back.
  explicit TDCState(HDC DC) : FDC(DC), FSaved(SaveDC(DC)) {}
  ~TDCState() {
    if (FSaved) RestoreDC(FDC, FSaved);
  }
  TDCState(const TDCState&) = delete;
  TDCState& operator=(const TDCState&) = delete;

private:
  HDC FDC;
  int FSaved;
};

// A paint begun for a WM_PAINT that brought no context, ended whatever happens in between
// (a window left invalid would be painted, and fail, again and again).
class TPaintScope {
public:
  // A context that came with the message belongs to the sender and is only passed on. FOwn records
  // which case applies, because FDC alone cannot tell a given context from a begun one.
  TPaintScope(HWND Wnd, HDC Given) : FWnd(Wnd), FDC(Given) {
    if (!FDC) {
      FDC = BeginPaint(FWnd, &FPaint);
      FOwn = true;
    }
  }
  ~TPaintScope() {
    if (FOwn) EndPaint(FWnd, &FPaint);
  }
  TPaintScope(const TPaintScope&) = delete;
  TPaintScope& operator=(const TPaintScope&) = delete;
  HDC DC() const { return FDC; }

private:
  HWND FWnd;
  HDC FDC;
  PAINTSTRUCT FPaint{};
  bool FOwn = false;
};

// Moves the logical origin to (DX, DY) of the current one.
void MoveWindowOrg(HDC DC, int DX, int DY) {
  // The window origin works backwards: lowering it moves the drawing right and down. For a child
  // at (20, 10) and an origin of (0, 0), the new origin is (-20, -10), so the child's (0, 0) lands
  // on the parent's (20, 10). Starting from the present origin lets the moves add up.
  TPoint Org;
  GetWindowOrgEx(DC, &Org);
  SetWindowOrgEx(DC, Org.X - DX, Org.Y - DY, nullptr);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TControl

void TControl::Invalidate() { InvalidateControl(IsVisibleOrDesigned(), FControlStyle.Contains(csOpaque)); }

// A windowless control has no window of its own, so its rectangle is invalidated in the parent's.
// The flag is passed in rather than read here because a control just hidden must still have its
// old place repainted. The background is erased only when neither the control nor the parent is
// opaque.
void TControl::InvalidateControl(bool IsVisible, bool IsOpaque) {
  if (!IsVisible || !FParent || !FParent->HandleAllocated()) return;
  const TRect R = BoundsRect();
  const bool Erase = !(IsOpaque || FParent->ControlStyle().Contains(csOpaque));
  InvalidateRect(FParent->Handle(), &R, Erase ? TRUE : FALSE);
}

// This brings the parent's whole pending paint forward, not just the part this control covers.
void TControl::Update() {
  if (FParent) FParent->Update();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

// The parent's context is narrowed to this control: first the origin, then the clip, whose
// rectangle is read in the moved coordinates. WindowHandle comes back as the parent's window,
// which is the one the context must be released with.
HDC TControl::GetDeviceContext(HWND& WindowHandle) {
  if (!FParent) throw EInvalidOperation(Format(SParentRequired, Name()));
  HDC DC = FParent->GetDeviceContext(WindowHandle);
  SetViewportOrgEx(DC, FLeft, FTop, nullptr);
  IntersectClipRect(DC, 0, 0, FWidth, FHeight);
  return DC;
}

// ---------------------------------------------------------------------------------------------
// TWinControl

void TWinControl::Invalidate() {
  if (FHandle) InvalidateRect(FHandle, nullptr, ControlStyle().Contains(csOpaque) ? FALSE : TRUE);
}

void TWinControl::Update() {
  if (FHandle) UpdateWindow(FHandle);
}

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

// At design time the context is asked for without clipping child windows, so drawing can go over
// them.
HDC TWinControl::GetDeviceContext(HWND& WindowHandle) {
  WindowHandle = Handle();
  return IsDesigning() ? GetDCEx(WindowHandle, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS) : GetDC(WindowHandle);
}

void TWinControl::WMPaint(TWMPaint& Message) { PaintHandler(Message); }

// The window's own painting leaves out what opaque windowless children cover; they paint
// themselves after it, bottom first.
void TWinControl::PaintHandler(TWMPaint& Message) {
  TPaintScope Paint(FHandle, Message.DC);
  const HDC DC = Paint.DC();
  if (FControls.empty()) {
    PaintWindow(DC);
  } else {
    // The exclusions below must be undone before PaintControls runs, or the opaque children would
    // be clipped out of their own places.
    TDCState Saved(DC);
    // With no opaque child the loop never sets Clip, and this start value lets the window paint.
    int Clip = SIMPLEREGION;
    for (TControl* C : FControls)
      if (C->IsVisibleOrDesigned() && C->ControlStyle().Contains(csOpaque)) {
        Clip = ExcludeClipRect(DC, C->Left(), C->Top(), C->Left() + C->Width(), C->Top() + C->Height());
        if (Clip == NULLREGION) break;
      }
    if (Clip != NULLREGION) PaintWindow(DC);
  }
  PaintControls(DC, nullptr);
}

// Paints nothing by itself; TCustomControl overrides it to call Paint on its canvas.
void TWinControl::PaintWindow(HDC) {}

// Painting starts at First, or at the bottom child when First is null or not in the list. Going up
// the list puts later children over earlier ones.
void TWinControl::PaintControls(HDC DC, TControl* First) {
  size_t I = 0;
  if (First) {
    auto It = std::find(FControls.begin(), FControls.end(), First);
    if (It != FControls.end()) I = size_t(It - FControls.begin());
  }
  for (; I < FControls.size(); ++I) {
    TControl* C = FControls[I];
    if (!C->IsVisibleOrDesigned()) continue;
    const TRect R = C->BoundsRect();
    // The test must come before the origin moves, since R is in the parent's coordinates.
    if (!RectVisible(DC, &R)) continue;
    TDCState Saved(DC);
    // The clip is given in the child's coordinates, so the origin has to move first. Saved undoes
    // both before the next child.
    MoveWindowOrg(DC, C->Left(), C->Top());
    IntersectClipRect(DC, 0, 0, C->Width(), C->Height());
    C->Perform(WM_PAINT, WPARAM(DC), 0);
  }
}

void TWinControl::WMEraseBkgnd(TWMEraseBkgnd& Message) {
  TRect R;
  GetClientRect(FHandle, &R);
  FillRect(Message.DC, &R, Brush()->Handle());
  // A nonzero result tells Windows that the background is done.
  Message.Result = 1;
}

// ---------------------------------------------------------------------------------------------
// TGraphicControl

FW_PUBLISHED(TGraphicControl) {}

namespace {

// The canvas is made on first use and then kept by the control, so one that never draws has none.
TControlCanvas* CanvasOf(std::unique_ptr<TControlCanvas>& Canvas, const TControl* Control) {
  if (!Canvas) {
    Canvas = std::make_unique<TControlCanvas>();
    Canvas->SetControl(const_cast<TControl*>(Control));
  }
  return Canvas.get();
}

}  // namespace

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

TGraphicControl::~TGraphicControl() = default;

TCanvas* TGraphicControl::Canvas() const { return CanvasOf(FCanvas, this); }

void TGraphicControl::Paint() {}

void TGraphicControl::WndProc(TMessage& Message) {
  // Only a WM_PAINT that carries a context, as PaintControls sends it, leads to Paint.
  if (Message.Msg == WM_PAINT && Message.WParam) {
    controls_detail::TCanvasOnContext OnContext(Canvas(), reinterpret_cast<HDC>(Message.WParam));
    Paint();
    return;
  }
  TControl::WndProc(Message);
}

// ---------------------------------------------------------------------------------------------
// TCustomControl

FW_PUBLISHED(TCustomControl) {}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

TCustomControl::~TCustomControl() = default;

TCanvas* TCustomControl::Canvas() const { return CanvasOf(FCanvas, this); }

void TCustomControl::Paint() {}

void TCustomControl::PaintWindow(HDC DC) {
  controls_detail::TCanvasOnContext OnContext(Canvas(), DC);
  Paint();
}

// ---------------------------------------------------------------------------------------------
// TControlCanvas

FW_PUBLISHED(TControlCanvas) {}

TControlCanvas::~TControlCanvas() { FreeHandle(); }

// The context held belongs to the old control's window, so it is given back before the control
// changes.
void TControlCanvas::SetControl(TControl* Value) {
  if (FControl == Value) return;
  FreeHandle();
  FControl = Value;
}

// A context once taken is kept and used again until FreeHandle. Without a control no handle is
// set.
void TControlCanvas::CreateHandle() {
  if (!FControl) return;
  if (!FDeviceContext) {
    FDeviceContext = FControl->GetDeviceContext(FWindowHandle);
    controls_detail::CanvasGotContext(this);
  }
  SetHandle(FDeviceContext);
}

void TControlCanvas::FreeHandle() {
  if (!FDeviceContext) return;
  // The canvas lets go of the context before Windows takes it back, so it never holds a released
  // one.
  SetHandle(nullptr);
  ReleaseDC(FWindowHandle, FDeviceContext);
  FDeviceContext = nullptr;
  controls_detail::CanvasLostContext(this);
}

}  // namespace fw
