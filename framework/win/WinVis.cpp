// Visible regions and update regions: what each window may draw on the screen (cached until
// the window tree changes) and the bookkeeping that decides who gets WM_PAINT next.
#include <algorithm>

#include "framework/win/Screen.h"
#include "framework/win/WinState.h"

namespace fw::detail {
namespace {

// The pixels a shown window covers on the screen: its rectangle, cut by its window region.
TRegionData Shape(const TWindow* W, const TRect& ScreenR) {
  TRegionData R(ScreenR);
  if (W->HasRegion) {
    // The window region is stored relative to the window's top-left corner, so a copy is shifted
    // to the screen before the cut. Region pixel (5, 5) of a window at (100, 40) becomes screen
    // pixel (105, 45).
    TRegionData Rgn = W->Region;
    Rgn.Offset(ScreenR.Left, ScreenR.Top);
    R = R.Intersect(Rgn);
  }
  return R;
}

// Removes from Base what the given windows cover. Rectangular windows are gathered into one
// region first, so many siblings cost one subtraction instead of one each.
// Limit, when given, is where the windows can show at all (a parent's client area for its
// children): what of them lies outside it is not taken away.
template <class Range>
TRegionData SubtractWindows(TRegionData Base, const Range& Windows, const TRect* Limit = nullptr) {
  if (Base.IsEmpty()) return Base;
  // Whatever lies outside the bounds of Base cannot take anything from it, so such windows are
  // skipped before the costlier region work.
  const TRect Box = Base.Bounds();
  std::vector<TRect> Rects;
  for (const TWindow* S : Windows) {
    if (!(S->Style & WS_VISIBLE)) continue;
    const TRect Full = ScreenRect(S);
    const TRect R = Limit ? IntersectRect(Full, *Limit) : Full;
    if (IntersectRect(R, Box).IsEmpty()) continue;
    // A window with its own region covers only part of its rectangle, so it is subtracted by shape
    // and cannot join the batch of plain rectangles.
    if (S->HasRegion)
      Base = Base.Subtract(Limit ? Shape(S, Full).Intersect(*Limit) : Shape(S, Full));
    else
      Rects.push_back(R);
  }
  if (Rects.size() == 1)
    Base = Base.Subtract(TRegionData(Rects.front()));
  else if (!Rects.empty())
    Base = Base.Subtract(TRegionData::FromRects(Rects));
  return Base;
}

// A view of the first Count children, without a copy. Children are stored topmost first, so with
// Count = ZIndex(W) it holds exactly the siblings in front of W. It refers to the live vector and
// must not outlast a change to it.
struct TSiblingsAbove {
  const std::vector<TWindow*>& All;
  size_t Count;
  auto begin() const { return All.begin(); }
  auto end() const { return All.begin() + std::ptrdiff_t(Count); }
};

// Fills both cached regions in screen coordinates. The parent's client area comes through
// ClientBase, which refreshes stale ancestors first, so the recursion climbs only as far as stamps
// are out of date.
void ComputeBases(TWindow* W) {
  TWindowManager& M = Wm();
  W->BaseStamp = M.TreeStamp;
  if (W == M.Desktop) {
    W->WindowBase = TRegionData(LocalBounds(W));
    W->ClientBase = W->WindowBase;
    return;
  }
  if (IsRoot(W) || !IsShown(W)) {
    W->WindowBase = {};
    W->ClientBase = {};
    return;
  }
  TRegionData R = Shape(W, ScreenRect(W)).Intersect(ClientBase(W->Parent));
  // Top-level windows always lose what the windows in front of them cover. Children do so only
  // with WS_CLIPSIBLINGS; without it, overlapping siblings may draw over one another.
  if (IsTopLevel(W) || (W->Style & WS_CLIPSIBLINGS))
    R = SubtractWindows(std::move(R), TSiblingsAbove{W->Parent->Children, ZIndex(W)});
  W->WindowBase = std::move(R);
  W->ClientBase = W->WindowBase.Intersect(ClientScreenRect(W));
}

bool IsLockedOut(const TWindow* W, DWORD Flags) {
  const TWindow* Locked = FindWindowRec(Wm().Locked);
  return Locked && !(Flags & DCX_LOCKWINDOWUPDATE) && IsInside(Locked, W);
}

}  // namespace

// The reference points into W's cache and is overwritten when it is recomputed after a tree
// change. Callers that need the old region across such a change take a copy first.
const TRegionData& WindowBase(TWindow* W) {
  if (W->BaseStamp != Wm().TreeStamp) ComputeBases(W);
  return W->WindowBase;
}

const TRegionData& ClientBase(TWindow* W) {
  if (W->BaseStamp != Wm().TreeStamp) ComputeBases(W);
  return W->ClientBase;
}

// The result refers either to W's cache or to Scratch, so Scratch must live as long as the result
// is in use.
const TRegionData& DcVisibleRegion(TWindow* W, DWORD Flags, TRegionData& Scratch) {
  if (IsLockedOut(W, Flags)) {
    Scratch = {};
    return Scratch;
  }
  const bool WholeWindow = Flags & DCX_WINDOW;
  const bool StyleClipsChildren = W->Style & WS_CLIPCHILDREN;
  const bool ClipChildren = StyleClipsChildren || (Flags & DCX_CLIPCHILDREN);
  // In the other cases WindowBase has already removed the siblings, and doing it again would be
  // wasted work.
  const bool ForceSiblings =
      (Flags & DCX_CLIPSIBLINGS) && !(W->Style & WS_CLIPSIBLINGS) && !IsTopLevel(W);
  // Only the clipping that follows from the window's own style is cached. DCX_CLIPCHILDREN on a
  // window without WS_CLIPCHILDREN goes to Scratch, or later plain requests would get its narrower
  // region.
  const bool Standard = !ForceSiblings && ClipChildren == StyleClipsChildren;
  uint64_t& Stamp = WholeWindow ? W->WindowDcStamp : W->ClientDcStamp;
  TRegionData& Cached = WholeWindow ? W->WindowDcVis : W->ClientDcVis;
  if (Standard && Stamp == Wm().TreeStamp) return Cached;

  TRegionData R = WholeWindow ? WindowBase(W) : ClientBase(W);
  if (ForceSiblings && W->Parent)
    R = SubtractWindows(std::move(R), TSiblingsAbove{W->Parent->Children, ZIndex(W)});
  if (ClipChildren) {
    // A child shows only inside the client area, so one that reaches over the frame takes no frame
    // pixels from a whole-window context.
    const TRect Client = ClientScreenRect(W);
    R = SubtractWindows(std::move(R), W->Children, &Client);
  }
  if (!Standard) {
    Scratch = std::move(R);
    return Scratch;
  }
  Cached = std::move(R);
  Stamp = Wm().TreeStamp;
  return Cached;
}

// ---- Update regions -----------------------------------------------------------------------

void AddToUpdate(TWindow* W, const TRegionData& WindowRegion, bool Erase) {
  // Update regions are relative to the window's corner. The pending flag below has to be raised
  // with them, because FindWindowToPaint does not search while it is false.
  const TRegionData Part = WindowRegion.Intersect(LocalBounds(W));
  if (Part.IsEmpty()) return;
  W->Update = W->Update.IsEmpty() ? Part : W->Update.Union(Part);
  if (Erase) W->EraseNeeded = true;
  Wm().PaintMaybePending = true;
}

namespace {

// The cut with WindowBase happens in screen coordinates, before the shift to window coordinates,
// so pixels hidden by other windows never enter the update region.
void AddScreenPart(TWindow* W, const TRegionData& ScreenRegion) {
  TRegionData Part = ScreenRegion.Intersect(WindowBase(W));
  if (Part.IsEmpty()) return;
  const TPoint O = WindowOrigin(W);
  Part.Offset(-O.X, -O.Y);
  AddToUpdate(W, Part, true);
}

void InvalidateBelow(TWindow* W, const TRegionData& ScreenRegion) {
  if (!(W->Style & WS_VISIBLE)) return;
  if (!ScreenRegion.Intersects(ScreenRect(W)) && W != Wm().Desktop) return;
  AddScreenPart(W, ScreenRegion);
  for (TWindow* C : W->Children) InvalidateBelow(C, ScreenRegion);
}

// An empty base ends the descent: the children's bases are cut from this one and would be empty
// too.
void InvalidateWhole(TWindow* W) {
  if (!(W->Style & WS_VISIBLE)) return;
  TRegionData Part = WindowBase(W);
  if (Part.IsEmpty()) return;
  const TPoint O = WindowOrigin(W);
  Part.Offset(-O.X, -O.Y);
  AddToUpdate(W, Part, true);
  for (TWindow* C : W->Children) InvalidateWhole(C);
}

// A parent comes before its children, and the reverse walk takes the bottommost child first, so
// painting proceeds from back to front.
TWindow* FirstNeedingPaint(TWindow* W) {
  if (!(W->Style & WS_VISIBLE)) return nullptr;
  if (NeedsPaint(W)) return W;
  for (auto It = W->Children.rbegin(); It != W->Children.rend(); ++It)
    if (TWindow* Found = FirstNeedingPaint(*It)) return Found;
  return nullptr;
}

}  // namespace

void InvalidateScreenRegion(const TRegionData& ScreenRegion) {
  if (ScreenRegion.IsEmpty()) return;
  InvalidateBelow(Wm().Desktop, ScreenRegion);
}

void InvalidateTree(TWindow* W, const TRegionData* ScreenRegion) {
  // IsShown also answers for the ancestors; the walks below then need to test only each window's
  // own WS_VISIBLE.
  if (!IsShown(W)) return;
  if (ScreenRegion) {
    if (ScreenRegion->IsEmpty()) return;
    std::vector<TWindow*> Stack{W};
    while (!Stack.empty()) {
      TWindow* X = Stack.back();
      Stack.pop_back();
      if (!(X->Style & WS_VISIBLE)) continue;
      AddScreenPart(X, *ScreenRegion);
      for (TWindow* C : X->Children) Stack.push_back(C);
    }
    return;
  }
  InvalidateWhole(W);
}

bool NeedsPaint(const TWindow* W) { return !W->Update.IsEmpty() || W->InternalPaint; }

TWindow* FindWindowToPaint(const TWindow* Filter) {
  TWindowManager& M = Wm();
  // The flag is a hint that may be true with nothing left to paint. Only a full search that finds
  // nothing clears it; a filtered one says nothing about the other windows.
  if (!M.PaintMaybePending) return nullptr;
  if (Filter) {
    TWindow* W = const_cast<TWindow*>(Filter);
    return IsShown(W) && NeedsPaint(W) ? W : nullptr;
  }
  TWindow* Found = FirstNeedingPaint(M.Desktop);
  if (!Found) M.PaintMaybePending = false;
  return Found;
}

void ScreenResized() {
  TWindowManager& M = Wm();
  TWindow* D = M.Desktop;
  D->Rect = Bounds(0, 0, ScreenWidth(), ScreenHeight());
  D->Client = D->Rect;
  // The caches must be voided after the new rectangle is set and before InvalidateWhole reads
  // them, or only the old screen area would be invalidated.
  TreeChanged();
  InvalidateWhole(D);
  // Handlers of WM_DISPLAYCHANGE may create or destroy windows, so the loop runs over copied
  // handles and looks each one up when its turn comes.
  std::vector<HWND> TopLevels;
  for (TWindow* W : D->Children) TopLevels.push_back(W->Handle);
  for (HWND H : TopLevels)
    SendTo(FindWindowRec(H), WM_DISPLAYCHANGE, 32,
           MAKELPARAM(WORD(ScreenWidth()), WORD(ScreenHeight())));
}

}  // namespace fw::detail
