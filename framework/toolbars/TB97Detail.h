// What the sources of the toolbar unit share: metrics, the live docks and toolbars, the drawing
// of edges, grips and drag outlines, the watch over forms' windows and the drag (details, not API).
#pragma once

#include <vector>

#include "framework/toolbars/TB97.h"
#include "framework/win/WinUser.h"

namespace fw::toolbars_detail {

// ---- Metrics ------------------------------------------------------------------------------------

inline constexpr int DockedBorder = 2;       // a docked toolbar's raised edge and the gap inside it
inline constexpr int FloatingBorder = 2;     // the gap around a floating toolbar's controls
inline constexpr int GripSize = 9;           // the grip's room along a docked toolbar
inline constexpr int MinContentSize = 16;    // what an empty toolbar holds
inline constexpr int BoundLineSize = 2;      // an etched line: shadow, then highlight
inline constexpr int DesignedEmptyDock = 9;  // an empty dock while designed, so it can be picked
inline constexpr int NewRowZone = 12;        // how far beyond a dock's rows a new row is offered
inline constexpr int DockedOutline = 1;      // the drag outline over a dock
inline constexpr int FloatingOutline = 3;    // the drag outline where the toolbar would float

// ---- Live docks and toolbars --------------------------------------------------------------------

// In the order they were made; each adds itself on construction and leaves on destruction.
std::vector<TDock97*>& LiveDocks();
std::vector<TToolbar97*>& LiveToolbars();

// ---- Drawing ------------------------------------------------------------------------------------

// One ring of an edge: TopLeft along the top and left, BottomRight along the bottom and right.
void DrawRing(TCanvas* Canvas, TRect Rect, TColor TopLeft, TColor BottomRight);
// An etched line across Rect: along its long side, shadow first, then highlight.
void DrawEtchedLine(TCanvas* Canvas, const TRect& Rect);
// The drag handle: two thin raised bars along the length of Rect.
void DrawGrip(TCanvas* Canvas, const TRect& Rect, TToolbarOrientation Orientation);
// An outline of Thickness pixels inverted through the halftone pattern on the whole screen:
// drawing it twice leaves the screen as it was.
void InvertOutline(const TRect& ScreenRect, int Thickness);

// ---- Floating windows ---------------------------------------------------------------------------

// What a floating window's frame and caption add to its client area (negative left and top).
TRect FloatingFrame(bool CloseButton, bool Resizable);
// Whether the floating toolbars of Form show: a form's window that is visible and not
// minimised (nullptr: no form to follow, they show).
bool FormShowsFloatingToolbars(TCustomForm* Form);
// Follows Form's window (through a window procedure put in front of its own) so that its
// floating toolbars show and hide with it and stay just above it. Does nothing for a form
// without a window or one already followed.
void WatchFormWindow(TCustomForm* Form);
// Brings the floating toolbars of Form in line after its window moved, was shown or hidden,
// changed its place in the z order (Reordered) or went.
void FormWindowChanged(TWinControl* Form, bool Reordered);
// Puts the floating window Wnd just above Form's top-level window in the z order (at the top
// without one).
void PlaceAboveForm(HWND Wnd, TCustomForm* Form);

// ---- Dragging -----------------------------------------------------------------------------------

// Where a dragged toolbar would go.
struct TDropTarget {
  enum class TKind : uint8_t { None, Dock, Float };
  TKind Kind = TKind::None;
  TDock97* Dock = nullptr;
  int Row = 0;
  int Pos = 0;
  bool NewRow = false;
  TRect Outline;   // screen coordinates: the toolbar docked there, or its floating window
};

// One drag of a toolbar by its grip or by its floating caption: an outline of where it would go
// follows the mouse (thin over a dock, thick where it would float) and the release puts it
// there. Escape ends it without a change. The toolbar owns the drag while it lasts.
class TToolbarDrag {
public:
  TToolbarDrag(TToolbar97* Toolbar, TPoint ScreenPos, bool FromCaption);
  ~TToolbarDrag();   // takes the outline off the screen and the key hook out
  TToolbarDrag(const TToolbarDrag&) = delete;
  TToolbarDrag& operator=(const TToolbarDrag&) = delete;

  void Move(TPoint ScreenPos);
  // Where the release at ScreenPos puts the toolbar: nowhere when the mouse never moved.
  TDropTarget Release(TPoint ScreenPos) const;

private:
  TDropTarget TargetAt(TPoint ScreenPos) const;
  // The dock under the point, or the nearest one whose zone holds it; nullptr when none.
  TDock97* DockAt(TPoint ScreenPos) const;
  TDropTarget DockTarget(TDock97* Dock, TPoint ScreenPos) const;
  TDropTarget FloatTarget(TPoint ScreenPos) const;
  void ShowOutline(const TDropTarget& Target);
  LRESULT KeyHook(int Code, WPARAM WParam, LPARAM LParam);

  TToolbar97* FToolbar;
  TPoint FStart;
  bool FMoved = false;
  int FGrabAlong = 0;     // where along the toolbar it was taken (grip or caption)
  TPoint FFloatGrab;      // the mouse's offset from the floating window's corner
  TRect FShown;           // the outline on the screen, empty when none
  int FShownThickness = 0;
  HHOOK FKeyHook = nullptr;
};

}  // namespace fw::toolbars_detail
