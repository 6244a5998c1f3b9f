// The scroll bars of a window, drawn by us in its non-client area: their geometry, painting in
// the classic look, hit testing and the tracking of presses and thumb drags.
#include "framework/controls/ScrollBox.h"

#include "framework/win/WinGdi.h"

namespace fw {

namespace {

// Tells the repeat timer from other timers of the same window, whose WM_TIMER messages are passed
// on.
constexpr UINT_PTR RepeatTimerId = 0x5B01;
constexpr UINT FirstRepeatMs = 350;   // how long a pressed arrow waits before it repeats
constexpr UINT RepeatMs = 50;
// Serves twice: as the shortest thumb, and as the shortest track that gets a thumb at all.
constexpr int MinThumb = 8;

// UpdateScrollBars of the scrolling control reads the same two metrics to work out the client size
// without bars, so the two places must agree.
int BarWidth(TScrollBarKind Kind) {
  return GetSystemMetrics(Kind == sbVertical ? SM_CXVSCROLL : SM_CYHSCROLL);
}

// The coordinate of a point along the bar, and the extent of a rectangle along it.
int Along(TScrollBarKind Kind, TPoint P) { return Kind == sbVertical ? P.Y : P.X; }
int AlongStart(TScrollBarKind Kind, const TRect& R) { return Kind == sbVertical ? R.Top : R.Left; }
int AlongEnd(TScrollBarKind Kind, const TRect& R) { return Kind == sbVertical ? R.Bottom : R.Right; }

// A part of the bar from Start to End along it, the bar's full width across.
TRect Span(TScrollBarKind Kind, const TRect& Bar, int Start, int End) {
  return Kind == sbVertical ? TRect{Bar.Left, Start, Bar.Right, End} : TRect{Start, Bar.Top, End, Bar.Bottom};
}

// The system owns the brushes of GetSysColorBrush, so they are not deleted here.
void FillSys(HDC DC, const TRect& R, int ColorIndex) { FillRect(DC, &R, GetSysColorBrush(ColorIndex)); }

// One ring of a 3D frame: TopLeft along the top and left, BottomRight along the right and
// bottom, which also take the corners they share. R shrinks by the ring.
void Ring(HDC DC, TRect& R, int TopLeft, int BottomRight) {
  FillSys(DC, {R.Left, R.Top, R.Right - 1, R.Top + 1}, TopLeft);
  FillSys(DC, {R.Left, R.Top, R.Left + 1, R.Bottom - 1}, TopLeft);
  FillSys(DC, {R.Right - 1, R.Top, R.Right, R.Bottom}, BottomRight);
  FillSys(DC, {R.Left, R.Bottom - 1, R.Right, R.Bottom}, BottomRight);
  // Shrinking the caller's rectangle lets a second call draw the next ring inside the first.
  R = R.Inflate(-1, -1);
}

// The raised face of an arrow button or the thumb.
void RaisedFace(HDC DC, TRect R) {
  Ring(DC, R, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
  Ring(DC, R, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
  FillSys(DC, R, COLOR_BTNFACE);
}

// A solid triangle four rows deep pointing along the bar, centred on Center.
void Triangle(HDC DC, TPoint Center, TScrollBarKind Kind, bool Up, int ColorIndex) {
  for (int Row = 0; Row < 4; ++Row) {
    const int Half = Row;   // rows of 1, 3, 5, 7 pixels
    // Places the rows at -2 to 1 from the centre. Pointing up, the one-pixel tip lies at -2 and
    // the widest row at 1; pointing down, the tip lies at 1 and the widest row at -2.
    const int Depth = (Up ? Row : 3 - Row) - 2;
    if (Kind == sbVertical)
      FillSys(DC, {Center.X - Half, Center.Y + Depth, Center.X + Half + 1, Center.Y + Depth + 1}, ColorIndex);
    else
      FillSys(DC, {Center.X + Depth, Center.Y - Half, Center.X + Depth + 1, Center.Y + Half + 1}, ColorIndex);
  }
}

}  // namespace

// This object only draws the bars and reports through OnScroll what the user does. It never moves
// the content: the receiver has to answer with SetPosition, or the thumb returns to the old
// position when a drag ends.
TWindowScrollBars::TWindowScrollBars(TWinControl* Control, TScrollProc OnScroll)
    : FControl(Control), FOnScroll(std::move(OnScroll)) {}

TWindowScrollBars::~TWindowScrollBars() = default;

// ---- State --------------------------------------------------------------------------------------

void TWindowScrollBars::SetRange(TScrollBarKind Kind, int Min, int Max, int Page) {
  // Max is inclusive. A Max below Min is raised to Min and a negative Page becomes 0, so the later
  // arithmetic can rely on an ordered range.
  TBarState& B = Bar(Kind);
  Max = std::max(Min, Max);
  Page = std::max(0, Page);
  if (B.Min == Min && B.Max == Max && B.Page == Page) return;
  B.Min = Min;
  B.Max = Max;
  B.Page = Page;
  // Comes after the three assignments because MaxPosition reads them. A position cut off by a
  // smaller range is not reported through OnScroll.
  B.Pos = std::clamp(B.Pos, Min, MaxPosition(Kind));
  Paint();
}

// Does not call OnScroll, so the receiver of a scroll event can set the position from inside its
// handler without causing another event.
void TWindowScrollBars::SetPosition(TScrollBarKind Kind, int Pos) {
  TBarState& B = Bar(Kind);
  Pos = std::clamp(Pos, B.Min, MaxPosition(Kind));
  if (B.Pos == Pos) return;
  B.Pos = Pos;
  Paint();
}

void TWindowScrollBars::SetVisible(TScrollBarKind Kind, bool Value) {
  TBarState& B = Bar(Kind);
  if (B.Visible == Value) return;
  B.Visible = Value;
  // A hidden bar can no longer be held, so a press on it ends here, with its closing events,
  // before the frame is recalculated.
  if (!Value && FTrack.Part != TPart::None && FTrack.Kind == Kind) StopTracking();
  FrameChanged();
}

int TWindowScrollBars::MaxPosition(TScrollBarKind Kind) const {
  const TBarState& B = Bar(Kind);
  // The last position still shows a full page: for 0 to 99 with page 20 it is 99 - 20 + 1 = 80.
  // Page 0 counts as 1, giving 99, and the result never falls below Min.
  return std::max(B.Min, B.Max - std::max(B.Page, 1) + 1);
}

// False also for a visible bar whose whole range fits on one page; such a bar is painted disabled
// and ignores presses.
bool TWindowScrollBars::Enabled(TScrollBarKind Kind) const {
  const TBarState& B = Bar(Kind);
  return B.Visible && MaxPosition(Kind) > B.Min;
}

void TWindowScrollBars::FrameChanged() {
  if (!FControl->HandleAllocated()) return;
  // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE, where NCCalcSize takes the room for the
  // bars from the client area or leaves it there.
  SetWindowPos(FControl->Handle(), nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- Geometry -----------------------------------------------------------------------------------

TRect TWindowScrollBars::ClientInWindow() const {
  if (!FControl->HandleAllocated()) return {};
  const HWND Wnd = FControl->Handle();
  TRect Window, Client;
  GetWindowRect(Wnd, &Window);
  GetClientRect(Wnd, &Client);
  TPoint Origin;
  ClientToScreen(Wnd, &Origin);
  // Gives the client area in window coordinates, those of the DC from GetWindowDC. With the window
  // at (100, 100) and the client origin at (102, 102) on screen, the offset is (2, 2).
  return Client.Offset(Origin.X - Window.Left, Origin.Y - Window.Top);
}

// The bars lie just outside the client area, in the strip that NCCalcSize took from it. Neither
// bar covers the corner where the two strips meet.
TRect TWindowScrollBars::BarRect(TScrollBarKind Kind) const {
  if (!Bar(Kind).Visible) return {};
  const TRect C = ClientInWindow();
  if (Kind == sbVertical) return {C.Right, C.Top, C.Right + BarWidth(sbVertical), C.Bottom};
  return {C.Left, C.Bottom, C.Right, C.Bottom + BarWidth(sbHorizontal)};
}

// Needs an allocated handle, unlike ClientInWindow, which checks for one itself.
TPoint TWindowScrollBars::ToWindow(TPoint ScreenPoint) const {
  TRect Window;
  GetWindowRect(FControl->Handle(), &Window);
  return {ScreenPoint.X - Window.Left, ScreenPoint.Y - Window.Top};
}

// The thumb's start and length along the bar for a position; Length 0 when it has no room or
// the bar has nothing to scroll.
void TWindowScrollBars::ThumbExtent(TScrollBarKind Kind, int Pos, int& Start, int& Length) const {
  // Only the arrows may be asked for here: PartRect returns them before it calls ThumbExtent,
  // while any other part would recurse without end.
  const TRect Up = PartRect(Kind, TPart::LineUp);
  const TRect Down = PartRect(Kind, TPart::LineDown);
  const int TrackStart = AlongEnd(Kind, Up);
  const int TrackLength = AlongStart(Kind, Down) - TrackStart;
  const TBarState& B = Bar(Kind);
  Start = TrackStart;
  Length = 0;
  if (!Enabled(Kind) || TrackLength < MinThumb) return;
  // 64-bit arithmetic keeps a wide range from overflowing, both here and in the products below.
  const int64_t Total = int64_t(B.Max) - B.Min + 1;
  // The thumb takes the page's share of the track: a track of 100 pixels, range 0 to 199 and page
  // 50 give 100 * 50 / 200 = 25.
  Length = std::max(MinThumb, int(int64_t(TrackLength) * std::max(B.Page, 1) / Total));
  if (Length >= TrackLength) {
    Length = 0;
    return;
  }
  // Cannot be zero, because Enabled has already required MaxPosition to lie above Min. With the
  // numbers above it is 150, and position 75 puts the thumb 75 * 75 / 150 = 37 pixels into the
  // track.
  const int Span = MaxPosition(Kind) - B.Min;
  Start = TrackStart + int(int64_t(TrackLength - Length) * (std::clamp(Pos, B.Min, MaxPosition(Kind)) - B.Min) / Span);
}

// The inverse of ThumbExtent, used while the thumb is dragged.
int TWindowScrollBars::PosOfThumbStart(TScrollBarKind Kind, int Start) const {
  int TrackStart, Length;
  // At the lowest position the thumb starts where the track does, so one call gives both the
  // track's start and the thumb's length.
  ThumbExtent(Kind, Bar(Kind).Min, TrackStart, Length);
  const int TrackLength = AlongStart(Kind, PartRect(Kind, TPart::LineDown)) - TrackStart - Length;
  if (TrackLength <= 0) return Bar(Kind).Min;
  const int Span = MaxPosition(Kind) - Bar(Kind).Min;
  const int Offset = std::clamp(Start - TrackStart, 0, TrackLength);
  // Half the divisor is added to round to the nearest position: travel 75, span 30 and offset 4
  // give (120 + 37) / 75 = 2, where plain division would give 1.
  return Bar(Kind).Min + int((int64_t(Offset) * Span + TrackLength / 2) / TrackLength);
}

// The arrows are square, smaller only when the bar is too short for two of them.
TRect TWindowScrollBars::PartRect(TScrollBarKind Kind, TPart Part) const {
  const TRect B = BarRect(Kind);
  if (B.IsEmpty()) return {};
  const int Start = AlongStart(Kind, B);
  const int End = AlongEnd(Kind, B);
  // With 17-pixel arrows, a bar 20 pixels long gets two of 10, so they meet but never overlap.
  const int Arrow = std::min(BarWidth(Kind), (End - Start) / 2);
  switch (Part) {
    case TPart::LineUp: return Span(Kind, B, Start, Start + Arrow);
    case TPart::LineDown: return Span(Kind, B, End - Arrow, End);
    default: break;
  }
  // A dragged thumb is placed by TrackPos, so it follows the mouse even when the receiver leaves
  // the bar's position unchanged until the button comes up.
  const int Pos = FTrack.Part == TPart::Thumb && FTrack.Kind == Kind ? FTrack.TrackPos : Bar(Kind).Pos;
  int ThumbStart, ThumbLength;
  ThumbExtent(Kind, Pos, ThumbStart, ThumbLength);
  switch (Part) {
    case TPart::Thumb: return ThumbLength ? Span(Kind, B, ThumbStart, ThumbStart + ThumbLength) : TRect{};
    // Without a thumb both page parts are empty as well, so the track of such a bar answers to no
    // press.
    case TPart::PageUp: return Span(Kind, B, Start + Arrow, ThumbLength ? ThumbStart : Start + Arrow);
    case TPart::PageDown:
      return Span(Kind, B, ThumbLength ? ThumbStart + ThumbLength : End - Arrow, End - Arrow);
    default: return {};
  }
}

TWindowScrollBars::TPart TWindowScrollBars::PartAt(TScrollBarKind Kind, TPoint WindowPoint) const {
  for (TPart Part : {TPart::LineUp, TPart::LineDown, TPart::Thumb, TPart::PageUp, TPart::PageDown})
    if (PartRect(Kind, Part).Contains(WindowPoint)) return Part;
  return TPart::None;
}

// ---- Messages -------------------------------------------------------------------------------------

bool TWindowScrollBars::HandleMessage(TMessage& Message, const std::function<void(TMessage&)>& Inherited) {
  // True means the message is finished and the caller must stop; false means it still has to go
  // through the normal handling. Where both are needed, Inherited is called from here.
  switch (Message.Msg) {
    case WM_NCCALCSIZE:
      // The base goes first so that its borders are already off the rectangle; the bars then take
      // their room from what is left.
      Inherited(Message);
      NCCalcSize(Message);
      return true;
    case WM_NCPAINT:
      // The bars go on top of whatever the base paints in the non-client area.
      Inherited(Message);
      Paint();
      return true;
    case WM_NCHITTEST: {
      // The coordinate macros keep the sign, which matters on monitors left of or above the
      // primary one.
      const LRESULT Hit = NCHitTest({GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
      if (Hit == HTNOWHERE) return false;
      Message.Result = Hit;
      return true;
    }
    case WM_NCLBUTTONDOWN:
    // The second of two quick presses arrives as a double click and has to step the bar like any
    // other press.
    case WM_NCLBUTTONDBLCLK:
      if (Message.WParam != WPARAM(HTVSCROLL) && Message.WParam != WPARAM(HTHSCROLL)) return false;
      StartTracking(Message.WParam == WPARAM(HTVSCROLL) ? sbVertical : sbHorizontal,
                    {GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
      return true;
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
      return Message.WParam == WPARAM(HTVSCROLL) || Message.WParam == WPARAM(HTHSCROLL);
    default:
      break;
  }
  // The messages below belong to the bar only during a press, when the capture turns mouse input
  // into client messages.
  if (FTrack.Part == TPart::None) return false;
  switch (Message.Msg) {
    case WM_MOUSEMOVE: {
      // Client messages count from the client corner, but the parts are in window coordinates, so
      // the client's origin is added.
      const TPoint Origin = ClientInWindow().TopLeft();
      TrackMouse({GET_X_LPARAM(Message.LParam) + Origin.X, GET_Y_LPARAM(Message.LParam) + Origin.Y});
      return true;
    }
    case WM_LBUTTONUP:
      StopTracking();
      return true;
    case WM_TIMER:
      if (Message.WParam != RepeatTimerId) return false;
      RepeatPress();
      return true;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
      StopTracking();
      Inherited(Message);
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return true;   // the bar holds the mouse until its button comes up
    default:
      return false;
  }
}

void TWindowScrollBars::NCCalcSize(TMessage& Message) {
  // With a nonzero WParam the message carries NCCALCSIZE_PARAMS, whose first rectangle is the one
  // to shrink; otherwise LParam points to the rectangle itself.
  RECT* R = Message.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0]
                           : reinterpret_cast<RECT*>(Message.LParam);
  // In a window narrower than the bar the client width stops at zero instead of turning negative.
  if (FVert.Visible) R->Right = std::max(R->Left, R->Right - BarWidth(sbVertical));
  if (FHorz.Visible) R->Bottom = std::max(R->Top, R->Bottom - BarWidth(sbHorizontal));
}

LRESULT TWindowScrollBars::NCHitTest(TPoint ScreenPoint) const {
  if (!FControl->HandleAllocated()) return HTNOWHERE;
  const TPoint P = ToWindow(ScreenPoint);
  if (BarRect(sbVertical).Contains(P)) return HTVSCROLL;
  if (BarRect(sbHorizontal).Contains(P)) return HTHSCROLL;
  if (FVert.Visible && FHorz.Visible) {
    const TRect V = BarRect(sbVertical);
    const TRect H = BarRect(sbHorizontal);
    // The corner between the bars takes its columns from the vertical bar and its rows from the
    // horizontal one. HTBORDER keeps a press there from scrolling.
    if (TRect{V.Left, H.Top, V.Right, H.Bottom}.Contains(P)) return HTBORDER;
  }
  return HTNOWHERE;
}

void TWindowScrollBars::StartTracking(TScrollBarKind Kind, TPoint ScreenPoint) {
  if (!Enabled(Kind) || FTrack.Part != TPart::None) return;
  const TPoint P = ToWindow(ScreenPoint);
  const TPart Part = PartAt(Kind, P);
  if (Part == TPart::None) return;
  // Set before anything is fired, since Fire takes the kind of bar from FTrack. The tracking
  // position starts at the current one, so a click on the thumb without movement changes nothing.
  FTrack = {Kind, Part, true, 0, Bar(Kind).Pos, P};
  const HWND Wnd = FControl->Handle();
  // Without the capture, a button released outside the window would not be seen and the press
  // would never end.
  SetCapture(Wnd);
  if (Part == TPart::Thumb) {
    // Remembers where the thumb was grabbed so that it does not jump: grabbed at 46 with its start
    // at 40 the offset is 6, and a mouse at 60 puts the start at 54.
    FTrack.GrabOffset = Along(Kind, P) - AlongStart(Kind, PartRect(Kind, TPart::Thumb));
  } else {
    Fire(Part == TPart::LineUp ? TScrollCode::LineUp
         : Part == TPart::LineDown ? TScrollCode::LineDown
         : Part == TPart::PageUp ? TScrollCode::PageUp
                                 : TScrollCode::PageDown,
         0);
    // The handler just called may have hidden the bar and so ended the press; a timer started then
    // would have no press to serve.
    if (FTrack.Part != TPart::None) SetTimer(Wnd, RepeatTimerId, FirstRepeatMs, nullptr);
  }
  Paint();
}

void TWindowScrollBars::TrackMouse(TPoint WindowPoint) {
  // Stored on each move, even when nothing visible changes, because RepeatPress tests this point.
  FTrack.Mouse = WindowPoint;
  const TScrollBarKind Kind = FTrack.Kind;
  if (FTrack.Part == TPart::Thumb) {
    const int Pos = PosOfThumbStart(Kind, Along(Kind, WindowPoint) - FTrack.GrabOffset);
    if (Pos == FTrack.TrackPos) return;
    FTrack.TrackPos = Pos;
    // The thumb is redrawn before the event goes out, so it moves whether or not the receiver
    // follows.
    Paint();
    Fire(TScrollCode::Track, Pos);
    return;
  }
  // Moving off a held part lifts its pressed look without ending the press; moving back restores
  // it.
  const bool Over = PartAt(Kind, WindowPoint) == FTrack.Part;
  if (Over == FTrack.Over) return;
  FTrack.Over = Over;
  Paint();
}

// A held arrow keeps stepping; a held page area steps until the thumb reaches the mouse.
void TWindowScrollBars::RepeatPress() {
  // Setting a timer with the same id replaces it, which turns the long first delay into the short
  // one. It keeps running while the mouse is off the part, so stepping resumes when the mouse
  // returns.
  if (FControl->HandleAllocated()) SetTimer(FControl->Handle(), RepeatTimerId, RepeatMs, nullptr);
  if (PartAt(FTrack.Kind, FTrack.Mouse) != FTrack.Part) return;
  switch (FTrack.Part) {
    case TPart::LineUp: Fire(TScrollCode::LineUp, 0); break;
    case TPart::LineDown: Fire(TScrollCode::LineDown, 0); break;
    case TPart::PageUp: Fire(TScrollCode::PageUp, 0); break;
    case TPart::PageDown: Fire(TScrollCode::PageDown, 0); break;
    default: break;
  }
}

void TWindowScrollBars::StopTracking() {
  if (FTrack.Part == TPart::None) return;
  const TTrackState Track = FTrack;
  // Only Part is cleared; Kind has to stay, because the two calls of Fire below still read it.
  FTrack.Part = TPart::None;   // before the capture goes: its message comes back here
  if (FControl->HandleAllocated()) {
    KillTimer(FControl->Handle(), RepeatTimerId);
    // The capture may already belong to another window, which must not lose it.
    if (GetCapture() == FControl->Handle()) ReleaseCapture();
  }
  // However a drag ends, its last position is reported. EndScroll follows and carries the position
  // the bar has once the receiver has dealt with Position.
  if (Track.Part == TPart::Thumb) Fire(TScrollCode::Position, Track.TrackPos);
  Fire(TScrollCode::EndScroll, Bar(Track.Kind).Pos);
  Paint();
}

// Pos means something for Track, Position and EndScroll; the line and page codes pass 0, and the
// receiver chooses the step.
void TWindowScrollBars::Fire(TScrollCode Code, int Pos) {
  if (FOnScroll) FOnScroll(FTrack.Kind, Code, Pos);
}

// ---- Painting -------------------------------------------------------------------------------------

void TWindowScrollBars::Paint() {
  if (!FControl->HandleAllocated() || (!FVert.Visible && !FHorz.Visible)) return;
  const HWND Wnd = FControl->Handle();
  // This DC covers the whole window with its origin at the window's corner, matching the part
  // rectangles. It has to be given back with ReleaseDC.
  const HDC DC = GetWindowDC(Wnd);
  if (!DC) return;
  if (FVert.Visible) PaintBar(DC, sbVertical);
  if (FHorz.Visible) PaintBar(DC, sbHorizontal);
  if (FVert.Visible && FHorz.Visible) {
    const TRect V = BarRect(sbVertical);
    const TRect H = BarRect(sbHorizontal);
    FillSys(DC, {V.Left, H.Top, V.Right, H.Bottom}, COLOR_BTNFACE);
  }
  ReleaseDC(Wnd, DC);
}

void TWindowScrollBars::PaintBar(HDC DC, TScrollBarKind Kind) {
  const bool Active = Enabled(Kind);
  const bool Tracked = FTrack.Part != TPart::None && FTrack.Kind == Kind && FTrack.Over;
  const auto Pressed = [&](TPart Part) { return Tracked && FTrack.Part == Part; };
  PaintArrow(DC, PartRect(Kind, TPart::LineUp), Kind, true, Pressed(TPart::LineUp), Active);
  PaintArrow(DC, PartRect(Kind, TPart::LineDown), Kind, false, Pressed(TPart::LineDown), Active);
  const TRect Thumb = PartRect(Kind, TPart::Thumb);
  // With no thumb the page parts are empty, so the stretch between the arrows is painted as one
  // piece.
  if (Thumb.IsEmpty()) {
    const TRect Up = PartRect(Kind, TPart::LineUp);
    const TRect Down = PartRect(Kind, TPart::LineDown);
    PaintTrack(DC, Span(Kind, BarRect(Kind), AlongEnd(Kind, Up), AlongStart(Kind, Down)), false);
    return;
  }
  PaintTrack(DC, PartRect(Kind, TPart::PageUp), Pressed(TPart::PageUp));
  PaintTrack(DC, PartRect(Kind, TPart::PageDown), Pressed(TPart::PageDown));
  PaintThumb(DC, Thumb);
}

void TWindowScrollBars::PaintArrow(HDC DC, TRect Rect, TScrollBarKind Kind, bool Up, bool Pressed, bool Enabled) {
  if (Rect.IsEmpty()) return;
  TPoint Center{(Rect.Left + Rect.Right) / 2, (Rect.Top + Rect.Bottom) / 2};
  if (Pressed) {
    TRect Inner = Rect;
    Ring(DC, Inner, COLOR_BTNSHADOW, COLOR_BTNSHADOW);
    FillSys(DC, Inner, COLOR_BTNFACE);
    // The arrow moves one pixel right and down with the press, inside a flat frame.
    Center = {Center.X + 1, Center.Y + 1};
  } else {
    RaisedFace(DC, Rect);
  }
  if (Enabled) {
    Triangle(DC, Center, Kind, Up, COLOR_BTNTEXT);
  } else {
    // The light copy goes first, one pixel lower right, and the dark one over it; this order gives
    // the engraved look of a disabled arrow.
    Triangle(DC, {Center.X + 1, Center.Y + 1}, Kind, Up, COLOR_BTNHIGHLIGHT);
    Triangle(DC, Center, Kind, Up, COLOR_BTNSHADOW);
  }
}

// The track is a checker of the face and highlight colours, darker where it is held down.
void TWindowScrollBars::PaintTrack(HDC DC, const TRect& Rect, bool Pressed) {
  if (Rect.IsEmpty()) return;
  const HBRUSH Checker = CreateHalftoneBrush();
  // A monochrome pattern brush takes its two colours from the DC's text and background colours, so
  // both are set for the fill and put back for whatever is painted next.
  const COLORREF OldText = SetTextColor(DC, GetSysColor(Pressed ? COLOR_3DDKSHADOW : COLOR_BTNFACE));
  const COLORREF OldBack = SetBkColor(DC, GetSysColor(Pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
  FillRect(DC, &Rect, Checker);
  SetTextColor(DC, OldText);
  SetBkColor(DC, OldBack);
  // The brush is made anew on each call and has to be deleted here, or each repaint would leak
  // one.
  DeleteObject(Checker);
}

void TWindowScrollBars::PaintThumb(HDC DC, const TRect& Rect) { RaisedFace(DC, Rect); }

}  // namespace fw
