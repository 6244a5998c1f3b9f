// Painting requests: invalidating and validating update regions, BeginPaint/EndPaint with
// WM_NCPAINT and WM_ERASEBKGND, synchronous updates (UpdateWindow, RDW_UPDATENOW), scrolling.
#include "framework/win/GdiState.h"
#include "framework/win/WinGdi.h"
#include "framework/win/WinState.h"

namespace fw {
namespace detail {
namespace {

// Keeps the pending paint state of windows: an update region in window coordinates plus the
// EraseNeeded and InternalPaint flags. RedrawWindow turns a request into screen coordinates, then
// invalidates, validates and updates in that order, and the Invalidate, Validate and UpdateWindow
// calls are wrappers around it. BeginPaint hands the client part of the region to the painter as a
// clip and clears the state. Sent messages can destroy the window, so the code holds the handle
// and looks the record up again before going on.
enum class TChildren { None, Default, All };

// RDW_ALLCHILDREN is tested first and wins when both flags are given.
TChildren ChildrenFor(UINT Flags) {
  if (Flags & RDW_ALLCHILDREN) return TChildren::All;
  if (Flags & RDW_NOCHILDREN) return TChildren::None;
  return TChildren::Default;
}

// The style is tested anew at each level, so in Default mode a WS_CLIPCHILDREN window ends the
// walk for everything below it.
bool IncludesChildren(const TWindow* W, TChildren Mode) {
  return Mode == TChildren::All || (Mode == TChildren::Default && !(W->Style & WS_CLIPCHILDREN));
}

// The frame part of the update region is painted with WM_NCPAINT and leaves the region.
void PaintInvalidFrame(TWindow* W) {
  if (W->Update.IsEmpty()) return;
  if (W->Update.Subtract(TRegionData(W->Client)).IsEmpty()) return;
  // Cut before sending, so that whatever the WM_NCPAINT handler invalidates is kept. With a client
  // of {4,24,96,76}, an update of {0,0,50,50} shrinks to {4,24,50,50}. The caller must look W up
  // again afterwards.
  W->Update = W->Update.Intersect(W->Client);
  SendTo(W, WM_NCPAINT, 1, 0);
}

void EraseNow(TWindow* W) {
  const HWND H = W->Handle;
  PaintInvalidFrame(W);
  if (!(W = FindWindowRec(H)) || !W->EraseNeeded) return;
  // Cleared before the message, so an erase requested by the handler stays pending. The update
  // region is left alone, because WM_PAINT still has to cover it.
  W->EraseNeeded = false;
  TRegionData Clip = W->Update.Intersect(W->Client);
  const TPoint O = WindowOrigin(W);
  Clip.Offset(O.X, O.Y);
  const HDC Dc = CreateWindowDc(W, 0, &Clip);
  SendTo(W, WM_ERASEBKGND, WPARAM(Dc), 0);
  // Released through the saved handle, since W may be gone after the message.
  ReleaseDC(H, Dc);
}

void UpdateNow(TWindow* W, TChildren Mode, bool EraseOnly) {
  const HWND H = W->Handle;
  if (IsShown(W) && NeedsPaint(W)) {
    if (EraseOnly)
      EraseNow(W);
    else
      SendTo(W, WM_PAINT, 0, 0);
  }
  // Reached even when W itself had nothing to paint, as a child can have its own pending region.
  if (!(W = FindWindowRec(H)) || !IncludesChildren(W, Mode)) return;
  // Handles are copied first because painting can create or destroy children, which would upset a
  // walk over the live list.
  std::vector<HWND> Children;
  for (auto It = W->Children.rbegin(); It != W->Children.rend(); ++It)
    Children.push_back((*It)->Handle);
  for (HWND C : Children)
    if (TWindow* Child = FindWindowRec(C)) UpdateNow(Child, Mode, EraseOnly);
}

// Adds the screen area to W (limited to its client unless Frame) and to the children the
// mode includes. Children are clipped to their own visible parts, frames included.
void InvalidateArea(TWindow* W, const TRegionData& ScreenArea, bool Frame, bool Erase,
                    TChildren Mode) {
  if (!IsShown(W)) return;
  TRegionData Part = ScreenArea.Intersect(Frame ? WindowBase(W) : ClientBase(W));
  const TPoint O = WindowOrigin(W);
  Part.Offset(-O.X, -O.Y);
  AddToUpdate(W, Part, Erase);
  if (!IncludesChildren(W, Mode)) return;
  // Children get the original ScreenArea rather than Part, since each one clips it to its own
  // area.
  for (TWindow* C : W->Children) InvalidateArea(C, ScreenArea, true, Erase, Mode);
}

// A null ScreenArea stands for the whole window. Unlike InvalidateArea this neither clips nor
// stops at hidden windows: subtracting too much does no harm, and hidden windows give up their
// regions too.
void ValidateArea(TWindow* W, const TRegionData* ScreenArea, UINT Flags, TChildren Mode) {
  if (ScreenArea) {
    TRegionData Part = *ScreenArea;
    const TPoint O = WindowOrigin(W);
    Part.Offset(-O.X, -O.Y);
    W->Update = W->Update.Subtract(Part);
  } else {
    W->Update = (Flags & RDW_NOFRAME) ? W->Update.Subtract(TRegionData(W->Client)) : TRegionData();
  }
  // Emptying the region does not cancel a pending erase or internal paint; each needs its own
  // flag.
  if (Flags & RDW_NOERASE) W->EraseNeeded = false;
  if (Flags & RDW_NOINTERNALPAINT) W->InternalPaint = false;
  if (!IncludesChildren(W, Mode)) return;
  for (TWindow* C : W->Children) ValidateArea(C, ScreenArea, Flags, Mode);
}

}  // namespace
}  // namespace detail

using namespace detail;

BOOL RedrawWindow(HWND Wnd, const RECT* Update, HRGN UpdateRegion, UINT Flags) {
  TWindow* W = Wnd ? FindWindowRec(Wnd) : Wm().Desktop;
  if (!W) return FALSE;
  const TChildren Mode = ChildrenFor(Flags);
  const TPoint O = ClientOrigin(W);
  bool Whole = false;
  TRegionData Area;
  // A region takes precedence over a rectangle; with neither, the whole window is meant. An
  // unknown region fails before anything has changed.
  if (UpdateRegion) {
    const TRegionData* Data = RegionDataOf(UpdateRegion);
    if (!Data) return FALSE;
    Area = *Data;
  } else if (Update) {
    Area = TRegionData(*Update);
  } else {
    Whole = true;
    Area = TRegionData((Flags & RDW_FRAME) ? ScreenRect(W) : ClientScreenRect(W));
  }
  // Caller areas are in client coordinates, while the whole-window area is already on the screen.
  // With the client origin at (110,130), {0,0,20,10} becomes {110,130,130,140}.
  if (!Whole) Area.Offset(O.X, O.Y);

  if (Flags & RDW_INVALIDATE) InvalidateArea(W, Area, Flags & RDW_FRAME, Flags & RDW_ERASE, Mode);
  if (Flags & RDW_INTERNALPAINT) {
    W->InternalPaint = true;
    Wm().PaintMaybePending = true;
  }
  if (Flags & RDW_VALIDATE) ValidateArea(W, Whole ? nullptr : &Area, Flags, Mode);
  // Runs last so that the messages see the regions as changed above. RDW_UPDATENOW wins over
  // RDW_ERASENOW.
  if (Flags & (RDW_UPDATENOW | RDW_ERASENOW))
    UpdateNow(W, Mode, !(Flags & RDW_UPDATENOW));
  return TRUE;
}

BOOL InvalidateRect(HWND Wnd, const RECT* Rect, BOOL Erase) {
  if (!Wnd)   // every window on the screen
    return RedrawWindow(nullptr, nullptr, nullptr,
                        RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME | (Erase ? RDW_ERASE : 0));
  return RedrawWindow(Wnd, Rect, nullptr, RDW_INVALIDATE | (Erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND Wnd, HRGN Region, BOOL Erase) {
  return RedrawWindow(Wnd, nullptr, Region, RDW_INVALIDATE | (Erase ? RDW_ERASE : 0));
}

// A null Rect clears the whole region, frame part included. Children keep theirs because of
// RDW_NOCHILDREN.
BOOL ValidateRect(HWND Wnd, const RECT* Rect) {
  return RedrawWindow(Wnd, Rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND Wnd, HRGN Region) {
  return RedrawWindow(Wnd, nullptr, Region, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL UpdateWindow(HWND Wnd) {
  if (!FindWindowRec(Wnd)) return FALSE;
  return RedrawWindow(Wnd, nullptr, nullptr, RDW_UPDATENOW);
}

BOOL GetUpdateRect(HWND Wnd, RECT* Rect, BOOL Erase) {
  TWindow* W = FindWindowRec(Wnd);
  if (!W) return FALSE;
  const TRegionData Client = W->Update.Intersect(W->Client);
  // Goes from window to client coordinates: with the client at (4,24), bounds of {4,24,50,50} are
  // reported as {0,0,46,26}. The region was read before the erase below, so the result describes
  // the state on entry.
  if (Rect) *Rect = Client.IsEmpty() ? TRect{} : Client.Bounds().Offset(-W->Client.Left, -W->Client.Top);
  if (Erase && W->EraseNeeded && !Client.IsEmpty()) EraseNow(W);
  return Client.IsEmpty() ? FALSE : TRUE;
}

int GetUpdateRgn(HWND Wnd, HRGN Region, BOOL Erase) {
  TWindow* W = FindWindowRec(Wnd);
  if (!W) return ERROR;
  TRegionData Client = W->Update.Intersect(W->Client);
  Client.Offset(-W->Client.Left, -W->Client.Top);
  if (!SetRegionData(Region, Client)) return ERROR;
  if (Erase && W->EraseNeeded && !Client.IsEmpty()) EraseNow(W);
  return RegionComplexity(Client);
}

HDC BeginPaint(HWND Wnd, PAINTSTRUCT* Paint) {
  TWindow* W = FindWindowRec(Wnd);
  if (!W || !Paint) return nullptr;
  // Must come before the region is emptied, or the invalid frame part would be lost unpainted.
  PaintInvalidFrame(W);
  if (!(W = FindWindowRec(Wnd))) return nullptr;
  CaretBeforePaint(Wnd);
  TRegionData Clip = W->Update.Intersect(W->Client);
  const bool Erase = W->EraseNeeded;
  // State is reset before WM_ERASEBKGND goes out, so an invalidation made by that handler leads to
  // another paint instead of being wiped.
  W->Update = {};
  W->EraseNeeded = false;
  W->InternalPaint = false;
  const TPoint O = WindowOrigin(W);
  Clip.Offset(O.X, O.Y);
  const HDC Dc = CreateWindowDc(W, 0, &Clip);
  *Paint = {};
  Paint->hdc = Dc;
  const TPoint C = ClientOrigin(W);
  // Clip is in screen coordinates by now, hence the client origin is subtracted and not W->Client.
  Paint->rcPaint = Clip.IsEmpty() ? TRect{} : Clip.Bounds().Offset(-C.X, -C.Y);
  // A handler that returns 0 did not erase, so fErase tells the painter to do it.
  if (Erase) Paint->fErase = SendTo(W, WM_ERASEBKGND, WPARAM(Dc), 0) ? FALSE : TRUE;
  return Dc;
}

BOOL EndPaint(HWND Wnd, const PAINTSTRUCT* Paint) {
  if (!Paint) return FALSE;
  ReleaseDC(Wnd, Paint->hdc);
  CaretAfterPaint(Wnd);
  return TRUE;
}

int ScrollWindowEx(HWND Wnd, int DX, int DY, const RECT* Scroll, const RECT*, HRGN UpdateRegion,
                   RECT* UpdateRect, UINT Flags) {
  TWindow* W = FindWindowRec(Wnd);
  if (!W) return ERROR;
  // The exposed and the moved parts are repainted rather than copied on the screen: simpler,
  // and always right when other windows overlap.
  if (Flags & SW_SCROLLCHILDREN) {
    // Moving a child sends messages that can change the list, so handles are copied. The moves use
    // SWP_NOREDRAW; the invalidation below, which includes children, does the repainting.
    std::vector<HWND> Children;
    for (TWindow* C : W->Children) Children.push_back(C->Handle);
    for (HWND C : Children)
      if (TWindow* Child = FindWindowRec(C))
        SetWindowPosCore(Child, nullptr, Child->Rect.Left + DX, Child->Rect.Top + DY, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
  if (!(W = FindWindowRec(Wnd))) return ERROR;
  const TRect Area = Scroll ? *Scroll : TRect{0, 0, W->Client.Width(), W->Client.Height()};
  if (Flags & SW_INVALIDATE)
    RedrawWindow(Wnd, &Area, nullptr,
                 RDW_INVALIDATE | RDW_ALLCHILDREN | ((Flags & SW_ERASE) ? RDW_ERASE : 0));
  if (UpdateRect) *UpdateRect = Area;
  if (UpdateRegion) SetRegionData(UpdateRegion, TRegionData(Area));
  return SIMPLEREGION;
}

BOOL ScrollWindow(HWND Wnd, int DX, int DY, const RECT* Scroll, const RECT* Clip) {
  // Without a scroll rectangle the whole client area moves, so the children move along.
  const UINT Flags = SW_INVALIDATE | SW_ERASE | (Scroll ? 0 : SW_SCROLLCHILDREN);
  return ScrollWindowEx(Wnd, DX, DY, Scroll, Clip, nullptr, nullptr, Flags) != ERROR;
}

}  // namespace fw
