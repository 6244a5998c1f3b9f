// Device contexts: window, screen and memory DCs, their attributes and saved states, the
// coordinate origins, and clipping (the visible region, paint region and clip region combined).
#include <algorithm>

#include "framework/win/GdiState.h"
#include "framework/win/WinState.h"

namespace fw::detail {
namespace {

// The table is built on the first call and owns the device contexts added to it. A TDc pointer
// from FindDc is therefore borrowed, and must not be used once its handle has been removed.
THandleTable<TDc>& Dcs() {
  static THandleTable<TDc> Table{THandleKind::Dc};
  return Table;
}

// Pairs each stock handle with the data behind it: SelectObject hands back the handle, while
// drawing reads the data. The lookups are dereferenced unchecked, so the stock objects must exist
// before the first DC is made.
TDcState DefaultState() {
  TDcState S;
  S.PenHandle = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  S.Pen = FindGdi(S.PenHandle)->Pen;
  S.BrushHandle = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  S.Brush = FindGdi(S.BrushHandle)->Brush;
  S.FontHandle = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  S.Font = FindGdi(S.FontHandle)->Font;
  return S;
}

// The raw pointer is taken before the move, because the handle is only known once the table owns
// the DC and still has to be written into it.
HDC AddDc(std::unique_ptr<TDc> Dc) {
  TDc* Raw = Dc.get();
  Raw->Handle = MakeHandle<HDC>(Dcs().Add(std::move(Dc)));
  return Raw->Handle;
}

HDC NewDc(TDcKind Kind) {
  auto Dc = std::make_unique<TDc>();
  Dc->Kind = Kind;
  Dc->S = DefaultState();
  return AddDc(std::move(Dc));
}

// Gives up the claim on the bitmap so that another memory DC can select it. The state's own handle
// and pointer stay as they are, so callers overwrite or discard the state afterwards.
void ReleaseBitmap(TDcState& S) {
  if (S.Bitmap && S.Bitmap->SelectedIn) S.Bitmap->SelectedIn = nullptr;
}

// Builds the clip in surface coordinates and, as a side effect, refreshes Dc.Origin. Screen and
// memory DCs keep the zero origin set at the start. A vanished window or a missing bitmap gives an
// empty region, which stops drawing.
TRegionData ComputeClip(TDc& Dc) {
  TRegionData Base;
  Dc.Origin = {};
  switch (Dc.Kind) {
    case TDcKind::Window: {
      TWindow* W = FindWindowRec(Dc.Wnd);
      if (!W) return {};
      Dc.Origin = (Dc.DcxFlags & DCX_WINDOW) ? WindowOrigin(W) : ClientOrigin(W);
      TRegionData Scratch;
      Base = DcVisibleRegion(W, Dc.DcxFlags, Scratch);
      break;
    }
    case TDcKind::Screen: Base = TRegionData(ScreenSurface().Bounds()); break;
    case TDcKind::Memory:
      if (!Dc.S.Bitmap) return {};
      Base = TRegionData(TRect{0, 0, Dc.S.Bitmap->Width, Dc.S.Bitmap->Height});
      break;
  }
  // These two regions are applied without an offset, so they must already be in surface
  // coordinates, unlike the clip region below.
  if (Dc.Intersect) Base = Base.Intersect(*Dc.Intersect);
  if (Dc.Exclude) Base = Base.Subtract(*Dc.Exclude);
  // The clip region is stored relative to the DC's origin and shifted on a copy, so it follows a
  // window that moves. With the origin at (100,50), a stored clip of 0,0-10,10 covers
  // 100,50-110,60 on the surface.
  if (Dc.S.HasClip) {
    TRegionData C = Dc.S.Clip;
    C.Offset(Dc.Origin.X, Dc.Origin.Y);
    Base = Base.Intersect(C);
  }
  return Base;
}

// The device area a clip rectangle call starts from when there is no clip region yet.
TRegionData WholeDevice() { return TRegionData(TRect{-32768, -32768, 32767, 32767}); }

// Reports on the combined region, not on the clip region alone, and recomputes it first if it is
// out of date.
int ClipComplexity(TDc& Dc) { return RegionComplexity(EffectiveClip(Dc)); }

// Sorts the converted corners, so a rectangle given right to left or bottom to top still yields a
// proper region.
TRect LogicalToDeviceRect(const TDcState& S, int Left, int Top, int Right, int Bottom) {
  const TPoint A = LogicalToDevice(S, Left, Top), B = LogicalToDevice(S, Right, Bottom);
  return {std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X), std::max(A.Y, B.Y)};
}

// Region is in device coordinates. RGN_COPY with null removes the clip region; the other modes
// need a region and return ERROR without one.
int CombineClip(TDc& Dc, const TRegionData* Region, int Mode) {
  TDcState& S = Dc.S;
  if (Mode == RGN_COPY) {
    S.HasClip = Region != nullptr;
    S.Clip = Region ? *Region : TRegionData();
  } else {
    if (!Region) return ERROR;
    // Having no clip region counts as clipping to the whole device. RGN_AND then gives the new
    // region within those bounds, RGN_DIFF gives everything but it, and RGN_OR leaves the whole
    // device because there is nothing to add.
    const TRegionData Current = S.HasClip ? S.Clip : WholeDevice();
    switch (Mode) {
      case RGN_AND: S.Clip = Current.Intersect(*Region); break;
      case RGN_OR: S.Clip = S.HasClip ? Current.Union(*Region) : Current; break;
      case RGN_XOR: S.Clip = Current.Xor(*Region); break;
      case RGN_DIFF: S.Clip = Current.Subtract(*Region); break;
      // Leaves before HasClip is set, so an unknown mode changes nothing in the DC.
      default: return ERROR;
    }
    S.HasClip = true;
  }
  // Has to come before the complexity is taken, or the result would describe the cached region
  // from before the change.
  ClipChanged(Dc);
  return ClipComplexity(Dc);
}

}  // namespace

TDc* FindDc(HDC Dc) { return Dcs().Find(HandleValue(Dc)); }

// W must not be null. Its handle is stored instead of the pointer, so ComputeClip looks the window
// up again each time and finds out when it is gone. Intersect is copied and must be in surface
// coordinates.
HDC CreateWindowDc(TWindow* W, DWORD DcxFlags, const TRegionData* Intersect) {
  auto Dc = std::make_unique<TDc>();
  Dc->Kind = TDcKind::Window;
  Dc->Wnd = W->Handle;
  Dc->DcxFlags = DcxFlags;
  if (Intersect) Dc->Intersect = *Intersect;
  Dc->S = DefaultState();
  return AddDc(std::move(Dc));
}

void ClipChanged(TDc& Dc) { Dc.ClipDirty = true; }

// Caches the combined region. A window DC is recomputed when the window tree's stamp has moved on;
// other kinds use a constant stamp and rely on ClipChanged. The returned reference points into the
// DC, so a later recomputation changes what it refers to.
const TRegionData& EffectiveClip(TDc& Dc) {
  const uint64_t Stamp = Dc.Kind == TDcKind::Window ? Wm().TreeStamp : 0;
  if (Dc.ClipDirty || Dc.ClipStamp != Stamp) {
    Dc.Effective = ComputeClip(Dc);
    Dc.ClipStamp = Stamp;
    Dc.ClipDirty = false;
  }
  return Dc.Effective;
}

// Fills T for drawing and returns whether there is anything to draw on. T.Clip points into the
// DC's cache, so T is for use within one call. An empty clip still fills T completely; a missing
// bitmap or empty surface leaves it incomplete.
bool PrepareTarget(TDc& Dc, TTarget& T) {
  // Comes first because it may update Dc.Origin, which the offsets below depend on.
  const TRegionData& Clip = EffectiveClip(Dc);
  if (Dc.Kind == TDcKind::Memory) {
    if (!Dc.S.Bitmap) return false;
    T.Surface = Dc.S.Bitmap->Surface();
  } else {
    T.Surface = ScreenSurface();
  }
  if (T.Surface.IsEmpty()) return false;
  T.Clip = &Clip;
  T.Device = Dc.Origin;
  // Folds the origins into one logical-to-surface shift. With an origin of (100,50), a viewport
  // origin of (10,0) and a window origin of (5,0), logical (0,0) lands on surface (105,50).
  T.Offset = {Dc.Origin.X + Dc.S.ViewportOrg.X - Dc.S.WindowOrg.X,
              Dc.Origin.Y + Dc.S.ViewportOrg.Y - Dc.S.WindowOrg.Y};
  T.Screen = Dc.Kind != TDcKind::Memory;
  return !Clip.IsEmpty();
}

// Marks the part of the rectangle within the clip's bounding box, which can be more than the
// pixels really touched. Memory targets have no screen area to refresh.
void MarkDrawn(const TTarget& T, const TRect& SurfaceRect) {
  if (T.Screen && T.Clip) MarkScreenDirty(IntersectRect(SurfaceRect, T.Clip->Bounds()));
}

void ResetDcs() { Dcs().Clear(); }

}  // namespace fw::detail

namespace fw {

using namespace detail;

// ---- Getting and releasing ----------------------------------------------------------------

HDC GetDCEx(HWND Wnd, HRGN Clip, DWORD Flags) {
  // Null and the desktop both give a DC for the whole screen, and neither Clip nor Flags is looked
  // at on this path.
  if (!Wnd || Wnd == GetDesktopWindow()) return NewDc(TDcKind::Screen);
  TWindow* W = FindWindowRec(Wnd);
  if (!W) return nullptr;
  // Only the flags that shape the origin and visible region are kept in the DC. The two region
  // flags are used up below, where the region is copied into the DC.
  const HDC H = CreateWindowDc(W, Flags & (DCX_WINDOW | DCX_CLIPCHILDREN | DCX_CLIPSIBLINGS |
                                           DCX_LOCKWINDOWUPDATE),
                               nullptr);
  TDc* Dc = FindDc(H);
  if (const TRegionData* R = Clip ? RegionDataOf(Clip) : nullptr) {
    if (Flags & DCX_INTERSECTRGN) Dc->Intersect = *R;
    if (Flags & DCX_EXCLUDERGN) Dc->Exclude = *R;
  }
  return H;
}

HDC GetDC(HWND Wnd) { return GetDCEx(Wnd, nullptr, 0); }

HDC GetWindowDC(HWND Wnd) { return GetDCEx(Wnd, nullptr, DCX_WINDOW); }

// The window argument is not needed, as the DC knows its own. Memory DCs are refused and belong to
// DeleteDC; the kinds accepted here cannot hold a selected bitmap, so there is no claim to give
// up.
int ReleaseDC(HWND, HDC Dc) {
  TDc* D = FindDc(Dc);
  if (!D || D->Kind == TDcKind::Memory) return 0;
  Dcs().Remove(HandleValue(Dc));
  return 1;
}

// Starts with the stock bitmap selected, so the DC has a surface and a clip from the outset, and
// SelectObject has an old handle to return. As a stock object it is shared between DCs and gets no
// SelectedIn mark here.
HDC CreateCompatibleDC(HDC) {
  const HDC H = NewDc(TDcKind::Memory);
  TDc* Dc = FindDc(H);
  Dc->S.BitmapHandle = static_cast<HBITMAP>(StockObject(kDefaultBitmapStock));
  Dc->S.Bitmap = FindGdi(Dc->S.BitmapHandle)->Bitmap;
  return H;
}

BOOL DeleteDC(HDC Dc) {
  TDc* D = FindDc(Dc);
  if (!D) return FALSE;
  // Saved states can hold bitmaps as well as the current one. Both steps must precede Remove,
  // since D belongs to the table.
  ReleaseBitmap(D->S);
  for (TDcState& S : D->Saved) ReleaseBitmap(S);
  Dcs().Remove(HandleValue(Dc));
  return TRUE;
}

HWND WindowFromDC(HDC Dc) {
  const TDc* D = FindDc(Dc);
  return D && D->Kind == TDcKind::Window ? D->Wnd : nullptr;
}

// Stores both handle and data in the state and returns the previous handle, which callers pass
// back later to undo the selection. Null means that the DC or object is unknown, or that the
// bitmap was refused.
HGDIOBJ SelectObject(HDC Dc, HGDIOBJ Object) {
  TDc* D = FindDc(Dc);
  TGdiObject* O = FindGdi(Object);
  if (!D || !O) return nullptr;
  TDcState& S = D->S;
  HGDIOBJ Old = nullptr;
  switch (O->Type) {
    case TGdiType::Pen:
      Old = S.PenHandle;
      S.PenHandle = static_cast<HPEN>(Object);
      S.Pen = O->Pen;
      break;
    case TGdiType::Brush:
      Old = S.BrushHandle;
      S.BrushHandle = static_cast<HBRUSH>(Object);
      S.Brush = O->Brush;
      break;
    case TGdiType::Font:
      Old = S.FontHandle;
      S.FontHandle = static_cast<HFONT>(Object);
      S.Font = O->Font;
      break;
    case TGdiType::Bitmap: {
      if (D->Kind != TDcKind::Memory) return nullptr;
      TBitmapData& B = *O->Bitmap;
      // A bitmap can be drawn on through one DC at a time, except for stock bitmaps. The FindDc
      // test ignores a mark left by a DC that no longer exists.
      if (B.SelectedIn && B.SelectedIn != Dc && FindDc(B.SelectedIn) && !O->Stock) return nullptr;
      Old = S.BitmapHandle;
      // Must run before SelectedIn is set: when the bitmap already selected is chosen again, this
      // clears its mark and the code below puts it back.
      ReleaseBitmap(S);
      S.BitmapHandle = static_cast<HBITMAP>(Object);
      S.Bitmap = O->Bitmap;
      if (!O->Stock) B.SelectedIn = Dc;
      // A memory DC's visible area is its bitmap's size, so the cached clip no longer fits.
      ClipChanged(*D);
      break;
    }
    case TGdiType::Region:
      // Selecting a region copies its data and yields the complexity code dressed as a handle. It
      // is not an old object and must not be selected back.
      return reinterpret_cast<HGDIOBJ>(INT_PTR(CombineClip(*D, &O->Region, RGN_COPY)));
  }
  return Old;
}

HGDIOBJ GetCurrentObject(HDC Dc, UINT Type) {
  const TDc* D = FindDc(Dc);
  if (!D) return nullptr;
  switch (Type) {
    case OBJ_PEN: return D->S.PenHandle;
    case OBJ_BRUSH: return D->S.BrushHandle;
    case OBJ_FONT: return D->S.FontHandle;
    case OBJ_BITMAP: return D->S.BitmapHandle;
    default: return nullptr;
  }
}

// Returns the new depth, counted from 1, which RestoreDC accepts as a level.
int SaveDC(HDC Dc) {
  TDc* D = FindDc(Dc);
  if (!D) return 0;
  D->Saved.push_back(D->S);
  return int(D->Saved.size());
}

BOOL RestoreDC(HDC Dc, int SavedDc) {
  TDc* D = FindDc(Dc);
  if (!D) return FALSE;
  const int Levels = int(D->Saved.size());
  // Negative values count back from the newest state: with three levels, -1 gives 3 and -3 gives
  // 1. Zero fails the range check below.
  const int Level = SavedDc < 0 ? Levels + 1 + SavedDc : SavedDc;
  if (Level < 1 || Level > Levels) return FALSE;
  // Copied out first, because the resize destroys this level along with the newer ones.
  TDcState Restored = D->Saved[size_t(Level - 1)];
  D->Saved.resize(size_t(Level - 1));
  // If the bitmap is unchanged its mark stays. Otherwise the current one is freed and the restored
  // one is claimed, unless another DC has claimed it meanwhile.
  if (D->S.Bitmap != Restored.Bitmap) {
    ReleaseBitmap(D->S);
    if (Restored.Bitmap && !Restored.Bitmap->SelectedIn) Restored.Bitmap->SelectedIn = Dc;
  }
  D->S = std::move(Restored);
  ClipChanged(*D);
  return TRUE;
}

// ---- Attributes ---------------------------------------------------------------------------

namespace {

// Serves getters as well as setters: Swap runs on the DC's state, and an unknown handle gives
// Failure instead.
template <class T, class F> T SetAttr(HDC Dc, T Failure, F&& Swap) {
  TDc* D = FindDc(Dc);
  return D ? Swap(D->S) : Failure;
}

}  // namespace

COLORREF SetTextColor(HDC Dc, COLORREF Color) {
  // The top byte is cut off, so 0x02112233 is stored as 0x112233 and a stored colour cannot be
  // mistaken for CLR_INVALID.
  return SetAttr(Dc, CLR_INVALID, [&](TDcState& S) { return std::exchange(S.TextColor, Color & 0xFFFFFF); });
}
COLORREF GetTextColor(HDC Dc) {
  return SetAttr(Dc, CLR_INVALID, [](TDcState& S) { return S.TextColor; });
}
COLORREF SetBkColor(HDC Dc, COLORREF Color) {
  return SetAttr(Dc, CLR_INVALID, [&](TDcState& S) { return std::exchange(S.BkColor, Color & 0xFFFFFF); });
}
COLORREF GetBkColor(HDC Dc) {
  return SetAttr(Dc, CLR_INVALID, [](TDcState& S) { return S.BkColor; });
}
int SetBkMode(HDC Dc, int Mode) {
  if (Mode != TRANSPARENT && Mode != OPAQUE) return 0;
  return SetAttr(Dc, 0, [&](TDcState& S) { return std::exchange(S.BkMode, Mode); });
}
int GetBkMode(HDC Dc) {
  return SetAttr(Dc, 0, [](TDcState& S) { return S.BkMode; });
}
int SetROP2(HDC Dc, int Rop2) {
  // Out-of-range codes are refused here because drawing converts the stored value to a ternary
  // operation without checking it again.
  if (Rop2 < R2_BLACK || Rop2 > R2_WHITE) return 0;
  return SetAttr(Dc, 0, [&](TDcState& S) { return std::exchange(S.Rop2, Rop2); });
}
int GetROP2(HDC Dc) {
  return SetAttr(Dc, 0, [](TDcState& S) { return S.Rop2; });
}
UINT SetTextAlign(HDC Dc, UINT Align) {
  return SetAttr(Dc, GDI_ERROR, [&](TDcState& S) { return std::exchange(S.TextAlign, Align); });
}
UINT GetTextAlign(HDC Dc) {
  return SetAttr(Dc, GDI_ERROR, [](TDcState& S) { return S.TextAlign; });
}
int SetPolyFillMode(HDC Dc, int Mode) {
  if (Mode != ALTERNATE && Mode != WINDING) return 0;
  return SetAttr(Dc, 0, [&](TDcState& S) { return std::exchange(S.PolyFillMode, Mode); });
}
int GetPolyFillMode(HDC Dc) {
  return SetAttr(Dc, 0, [](TDcState& S) { return S.PolyFillMode; });
}
int SetStretchBltMode(HDC Dc, int Mode) {
  return SetAttr(Dc, 0, [&](TDcState& S) { return std::exchange(S.StretchMode, Mode); });
}
int SetTextCharacterExtra(HDC Dc, int Extra) {
  // Zero is a valid spacing, so failure needs a value of its own.
  return SetAttr(Dc, int(0x80000000), [&](TDcState& S) { return std::exchange(S.CharExtra, Extra); });
}
COLORREF SetDCBrushColor(HDC Dc, COLORREF Color) {
  return SetAttr(Dc, CLR_INVALID, [&](TDcState& S) { return std::exchange(S.DcBrushColor, Color & 0xFFFFFF); });
}
COLORREF SetDCPenColor(HDC Dc, COLORREF Color) {
  return SetAttr(Dc, CLR_INVALID, [&](TDcState& S) { return std::exchange(S.DcPenColor, Color & 0xFFFFFF); });
}
// Only MM_TEXT is accepted, so logical and device units stay the same size and the mapping is a
// plain shift. DPtoLP relies on this.
int SetMapMode(HDC Dc, int Mode) { return FindDc(Dc) && Mode == MM_TEXT ? MM_TEXT : 0; }

// ---- Origins ------------------------------------------------------------------------------

namespace {

// Field chooses which origin to change, and the old value is reported before the change. The clip
// cache stays valid, because clips are held in device coordinates and PrepareTarget works out the
// offset afresh.
BOOL SetPoint(HDC Dc, TPoint TDcState::*Field, TPoint Value, POINT* Old, bool Relative) {
  TDc* D = FindDc(Dc);
  if (!D) return FALSE;
  TPoint& P = D->S.*Field;
  if (Old) *Old = P;
  P = Relative ? TPoint{P.X + Value.X, P.Y + Value.Y} : Value;
  return TRUE;
}

}  // namespace

BOOL SetWindowOrgEx(HDC Dc, int X, int Y, POINT* Old) {
  return SetPoint(Dc, &TDcState::WindowOrg, {X, Y}, Old, false);
}
BOOL GetWindowOrgEx(HDC Dc, POINT* Org) {
  const TDc* D = FindDc(Dc);
  if (!D || !Org) return FALSE;
  *Org = D->S.WindowOrg;
  return TRUE;
}
BOOL SetViewportOrgEx(HDC Dc, int X, int Y, POINT* Old) {
  return SetPoint(Dc, &TDcState::ViewportOrg, {X, Y}, Old, false);
}
BOOL GetViewportOrgEx(HDC Dc, POINT* Org) {
  const TDc* D = FindDc(Dc);
  if (!D || !Org) return FALSE;
  *Org = D->S.ViewportOrg;
  return TRUE;
}
BOOL OffsetViewportOrgEx(HDC Dc, int DX, int DY, POINT* Old) {
  return SetPoint(Dc, &TDcState::ViewportOrg, {DX, DY}, Old, true);
}
BOOL OffsetWindowOrgEx(HDC Dc, int DX, int DY, POINT* Old) {
  return SetPoint(Dc, &TDcState::WindowOrg, {DX, DY}, Old, true);
}
BOOL SetBrushOrgEx(HDC Dc, int X, int Y, POINT* Old) {
  return SetPoint(Dc, &TDcState::BrushOrg, {X, Y}, Old, false);
}

// Device coordinates here are relative to the DC's own origin, not to the surface. A count of zero
// or less converts nothing and still succeeds.
BOOL LPtoDP(HDC Dc, POINT* Points, int Count) {
  const TDc* D = FindDc(Dc);
  if (!D || !Points) return FALSE;
  for (int I = 0; I < Count; ++I) Points[I] = LogicalToDevice(D->S, Points[I].X, Points[I].Y);
  return TRUE;
}

BOOL DPtoLP(HDC Dc, POINT* Points, int Count) {
  const TDc* D = FindDc(Dc);
  if (!D || !Points) return FALSE;
  // The mapping is a pure shift, so where logical (0,0) lands is enough to reverse it. If that is
  // (10,20), device (15,25) becomes logical (5,5).
  const TPoint Zero = LogicalToDevice(D->S, 0, 0);
  for (int I = 0; I < Count; ++I) Points[I] = {Points[I].X - Zero.X, Points[I].Y - Zero.Y};
  return TRUE;
}

// ---- Clipping -----------------------------------------------------------------------------

int SelectClipRgn(HDC Dc, HRGN Region) { return ExtSelectClipRgn(Dc, Region, RGN_COPY); }

int ExtSelectClipRgn(HDC Dc, HRGN Region, int Mode) {
  TDc* D = FindDc(Dc);
  if (!D) return ERROR;
  const TRegionData* R = Region ? RegionDataOf(Region) : nullptr;
  // Tells a bad handle from a null one. Without this, RGN_COPY with an invalid region would
  // silently remove the clipping.
  if (Region && !R) return ERROR;
  return CombineClip(*D, R, Mode);
}

// Takes logical coordinates, whereas ExtSelectClipRgn takes its region in device coordinates.
int IntersectClipRect(HDC Dc, int Left, int Top, int Right, int Bottom) {
  TDc* D = FindDc(Dc);
  if (!D) return ERROR;
  const TRegionData R(LogicalToDeviceRect(D->S, Left, Top, Right, Bottom));
  return CombineClip(*D, &R, RGN_AND);
}

int ExcludeClipRect(HDC Dc, int Left, int Top, int Right, int Bottom) {
  TDc* D = FindDc(Dc);
  if (!D) return ERROR;
  const TRegionData R(LogicalToDeviceRect(D->S, Left, Top, Right, Bottom));
  return CombineClip(*D, &R, RGN_DIFF);
}

// Moves the clip region alone, in device units; the window's visible region stays put. Without a
// clip region nothing moves, but the complexity is still reported.
int OffsetClipRgn(HDC Dc, int DX, int DY) {
  TDc* D = FindDc(Dc);
  if (!D) return ERROR;
  if (D->S.HasClip) {
    D->S.Clip.Offset(DX, DY);
    ClipChanged(*D);
  }
  return ClipComplexity(*D);
}

int GetClipBox(HDC Dc, RECT* Rect) {
  TDc* D = FindDc(Dc);
  if (!D || !Rect) return ERROR;
  TTarget T;
  // Called for T.Offset, which turns the surface box back into logical coordinates. With an offset
  // of (105,50), bounds 105,50-205,150 become 0,0-100,100. If preparation stops early for want of
  // a bitmap, the clip is empty and the offset goes unused.
  PrepareTarget(*D, T);
  const TRegionData& Clip = EffectiveClip(*D);
  *Rect = Clip.IsEmpty() ? TRect{} : Clip.Bounds().Offset(-T.Offset.X, -T.Offset.Y);
  return RegionComplexity(Clip);
}

// Returns -1 for a bad handle, 0 when no clip region is set, leaving Region untouched, and 1 after
// copying it. The visible region plays no part, and the result is in device coordinates.
int GetClipRgn(HDC Dc, HRGN Region) {
  const TDc* D = FindDc(Dc);
  if (!D || !RegionDataOf(Region)) return -1;
  if (!D->S.HasClip) return 0;
  SetRegionData(Region, D->S.Clip);
  return 1;
}

BOOL PtVisible(HDC Dc, int X, int Y) {
  TDc* D = FindDc(Dc);
  if (!D) return FALSE;
  TTarget T;
  PrepareTarget(*D, T);
  const TPoint P = T.ToSurface(X, Y);
  return EffectiveClip(*D).Contains(P.X, P.Y) ? TRUE : FALSE;
}

// True as soon as part of the rectangle meets the clip, even if most of it is hidden.
BOOL RectVisible(HDC Dc, const RECT* Rect) {
  TDc* D = FindDc(Dc);
  if (!D || !Rect) return FALSE;
  TTarget T;
  PrepareTarget(*D, T);
  return EffectiveClip(*D).Intersects(T.ToSurface(*Rect)) ? TRUE : FALSE;
}

}  // namespace fw
