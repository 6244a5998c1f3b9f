// Scrolling: the scroll bars a window draws in its non-client area and tracks with the mouse,
// the scroll bar settings of scrolling controls, and the scroll box whose range follows its
// children.
//
// Sections: types · TWindowScrollBars · TControlScrollBar · TScrollingWinControl ·
// TScrollBox.
//
// Sources: ScrollBars.cpp (TWindowScrollBars), ScrollBox.cpp (the rest).
#pragma once

#include <functional>
#include <memory>

#include "framework/ui/Controls.h"

namespace fw {

// ---- Types ------------------------------------------------------------------------------------

enum TScrollBarKind : uint8_t { sbHorizontal, sbVertical };
FW_ENUM(TScrollBarKind, sbHorizontal, sbVertical)

// What the user did to a scroll bar.
enum class TScrollCode : uint8_t {
  LineUp, LineDown, PageUp, PageDown,   // the arrows and the areas beside the thumb
  Track,                                // the thumb is being dragged to Pos
  Position,                             // the thumb was let go at Pos
  EndScroll                             // the mouse button came up
};

// ---- TWindowScrollBars ----------------------------------------------------------------------------

// The horizontal and vertical scroll bar of a windowed control, in its non-client area: each
// with a range (Min..Max), the size of the visible part (Page) and the position of that part.
// The control passes its messages through HandleMessage; a click or drag on a bar reaches the
// control's scroll procedure, which moves the content and sets the new position.
class TWindowScrollBars {
public:
  using TScrollProc = std::function<void(TScrollBarKind Kind, TScrollCode Code, int Pos)>;

  TWindowScrollBars(TWinControl* Control, TScrollProc OnScroll);
  ~TWindowScrollBars();
  TWindowScrollBars(const TWindowScrollBars&) = delete;
  TWindowScrollBars& operator=(const TWindowScrollBars&) = delete;

  // State. Showing or hiding a bar changes the control's client area at once.
  void SetRange(TScrollBarKind Kind, int Min, int Max, int Page);
  void SetPosition(TScrollBarKind Kind, int Pos);   // clamped to Min..Max-Page+1
  void SetVisible(TScrollBarKind Kind, bool Value);
  int Position(TScrollBarKind Kind) const { return Bar(Kind).Pos; }
  int Min(TScrollBarKind Kind) const { return Bar(Kind).Min; }
  int Max(TScrollBarKind Kind) const { return Bar(Kind).Max; }
  int Page(TScrollBarKind Kind) const { return Bar(Kind).Page; }
  bool Visible(TScrollBarKind Kind) const { return Bar(Kind).Visible; }
  // The largest position: Max - Page + 1, never below Min.
  int MaxPosition(TScrollBarKind Kind) const;

  // The messages of the bars: the non-client size, painting and hit testing, and the mouse
  // while a bar is being pressed or dragged. Inherited is the control's own handling, which
  // the frame messages build on. False for messages that are not the bars'.
  bool HandleMessage(TMessage& Message, const std::function<void(TMessage&)>& Inherited);
  bool Tracking() const { return FTrack.Part != TPart::None; }

  // The rectangle of a bar in window coordinates (the window's top-left corner is 0, 0); empty
  // when the bar is hidden.
  TRect BarRect(TScrollBarKind Kind) const;

private:
  enum class TPart : uint8_t { None, LineUp, PageUp, Thumb, PageDown, LineDown };
  struct TBarState {
    int Min = 0;
    int Max = 0;
    int Page = 0;
    int Pos = 0;
    bool Visible = false;
  };
  struct TTrackState {
    TScrollBarKind Kind = sbVertical;
    TPart Part = TPart::None;
    bool Over = false;         // the mouse is over the part being pressed
    int GrabOffset = 0;        // from the thumb's start to the mouse, while dragging it
    int TrackPos = 0;          // the position the dragged thumb shows
    TPoint Mouse;              // window coordinates
  };

  const TBarState& Bar(TScrollBarKind Kind) const { return Kind == sbVertical ? FVert : FHorz; }
  TBarState& Bar(TScrollBarKind Kind) { return Kind == sbVertical ? FVert : FHorz; }
  bool Enabled(TScrollBarKind Kind) const;

  // Geometry along a bar: the arrows are square, the thumb at least MinThumb long.
  TRect ClientInWindow() const;
  TRect PartRect(TScrollBarKind Kind, TPart Part) const;
  void ThumbExtent(TScrollBarKind Kind, int Pos, int& Start, int& Length) const;
  TPart PartAt(TScrollBarKind Kind, TPoint WindowPoint) const;
  int PosOfThumbStart(TScrollBarKind Kind, int Start) const;
  TPoint ToWindow(TPoint ScreenPoint) const;

  // Messages
  void NCCalcSize(TMessage& Message);
  LRESULT NCHitTest(TPoint ScreenPoint) const;
  void StartTracking(TScrollBarKind Kind, TPoint ScreenPoint);
  void TrackMouse(TPoint WindowPoint);
  void StopTracking();
  void RepeatPress();
  void Fire(TScrollCode Code, int Pos);
  void FrameChanged();

  // Painting
  void Paint();
  void PaintBar(HDC DC, TScrollBarKind Kind);
  void PaintArrow(HDC DC, TRect Rect, TScrollBarKind Kind, bool Up, bool Pressed, bool Enabled);
  void PaintTrack(HDC DC, const TRect& Rect, bool Pressed);
  void PaintThumb(HDC DC, const TRect& Rect);

  TWinControl* FControl;
  TScrollProc FOnScroll;
  TBarState FHorz;
  TBarState FVert;
  TTrackState FTrack;
};

// ---- TControlScrollBar -------------------------------------------------------------------------

class TScrollingWinControl;

// The settings of one scroll bar of a scrolling control: Range is the extent of the content
// (pixels), Position how far it is scrolled, Increment the step of the arrows.
class TControlScrollBar : public TPersistent {
  FW_OBJECT(TControlScrollBar, TPersistent)
public:
  TControlScrollBar(TScrollingWinControl* Control, TScrollBarKind Kind);
  void Assign(TPersistent* Source) override;

  TScrollBarKind Kind() const { return FKind; }
  // Position moves the content: 0 up to Range less the client size.
  int Position() const { return FPosition; }
  void SetPosition(int Value);
  int Range() const { return FRange; }
  void SetRange(int Value);
  int Increment() const { return FIncrement; }
  void SetIncrement(int Value);   // 1 to 32767
  // Space kept after the last child when the range follows the children.
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  // The content follows the thumb while it is dragged (otherwise when it is let go).
  bool Tracking() const { return FTracking; }
  void SetTracking(bool Value) { FTracking = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

  // Whether the bar is shown: Visible and the content larger than the client area.
  bool IsScrollBarVisible() const;
  // The position the bar can reach: Range less the client size, at least 0.
  int MaxPosition() const;

protected:
  friend class TScrollingWinControl;
  bool IsRangeStored() const;
  void ScrollMessage(TScrollCode Code, int Pos);
  int ControlSize() const;   // the client width or height the bar scrolls

private:
  TScrollingWinControl* FControl;
  TScrollBarKind FKind;
  int FPosition = 0;
  int FRange = 0;
  int FIncrement = 8;
  int FMargin = 0;
  bool FTracking = false;
  bool FVisible = true;
};

// ---- TScrollingWinControl ----------------------------------------------------------------------------

// A windowed control whose children can extend beyond its client area: scroll bars show when
// they do (with AutoScroll the ranges follow the children's extent), and scrolling moves the
// children.
class TScrollingWinControl : public TWinControl {
  FW_COMPONENT(TScrollingWinControl, TWinControl)
public:
  explicit TScrollingWinControl(TComponent* AOwner);
  ~TScrollingWinControl() override;

  TControlScrollBar* HorzScrollBar() const { return FHorzScrollBar.get(); }
  void SetHorzScrollBar(TControlScrollBar* Value) { FHorzScrollBar->Assign(Value); }
  TControlScrollBar* VertScrollBar() const { return FVertScrollBar.get(); }
  void SetVertScrollBar(TControlScrollBar* Value) { FVertScrollBar->Assign(Value); }
  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool Value);

  // Scrolls so that AControl (a control inside) shows, as far as it fits.
  void ScrollInView(TControl* AControl);
  // Moves every child by (DX, DY) and repaints.
  void ScrollBy(int DX, int DY);

protected:
  friend class TControlScrollBar;
  void WndProc(TMessage& Message) override;
  void AlignControls(TControl* AControl, TRect& Rect) override;
  void AdjustClientRect(TRect& Rect) override;
  void CreateWnd() override;
  // The ranges from the children when AutoScroll, then the bars.
  void CalcAutoRange();
  void UpdateScrollBars();
  TWindowScrollBars* WindowScrollBars() const { return FWindowBars.get(); }

private:
  void Scroll(TScrollBarKind Kind, TScrollCode Code, int Pos);
  void WMMouseWheel(TWMMouseWheel& Message);

  std::unique_ptr<TControlScrollBar> FHorzScrollBar;
  std::unique_ptr<TControlScrollBar> FVertScrollBar;
  std::unique_ptr<TWindowScrollBars> FWindowBars;
  TControl* FRemoving = nullptr;   // the child being removed, while the range is recomputed
  bool FAutoScroll = true;
  bool FUpdatingBars = false;
  bool FScrolling = false;
};

// ---- TScrollBox ---------------------------------------------------------------------------------

// A sunk box of controls that scrolls when they do not fit.
class TScrollBox : public TScrollingWinControl {
  FW_COMPONENT(TScrollBox, TScrollingWinControl)
public:
  explicit TScrollBox(TComponent* AOwner);
  ~TScrollBox() override;

  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);

protected:
  void CreateParams(TCreateParams& Params) override;

private:
  TBorderStyle FBorderStyle = bsSingle;
};

}  // namespace fw
