// The non-client area: classic frame and caption metrics, the caption buttons, hit testing
// of frame, caption and buttons, and painting it all in the active or inactive colours.
#include <algorithm>

#include "framework/win/GdiState.h"
#include "framework/win/NonClient.h"
#include "framework/win/WinGdi.h"

namespace fw {
namespace detail {
namespace {

// Derives the frame thickness, caption height and button places of a window from its style bits
// and the system metrics, then hit tests and paints with them. Frame kind and outer width feed
// every frame calculation, and hit testing and painting take the buttons from the same rectangles,
// so a click lands on what was drawn. Positions inside a window are relative to its top left
// corner. The client area is read from the window as stored, not recomputed from the styles, when
// testing and painting.
enum class TFrameKind { None, Border, Dialog, Thick };

// The order of the tests matters: WS_CAPTION contains both the WS_BORDER and WS_DLGFRAME bits, so
// a captioned window without WS_THICKFRAME gets the dialog frame, and a plain border needs
// WS_BORDER without WS_DLGFRAME.
TFrameKind FrameKind(DWORD Style, DWORD ExStyle) {
  if (Style & WS_THICKFRAME) return TFrameKind::Thick;
  if ((Style & WS_DLGFRAME) || (ExStyle & WS_EX_DLGMODALFRAME)) return TFrameKind::Dialog;
  if (Style & WS_BORDER) return TFrameKind::Border;
  return TFrameKind::None;
}

int OuterWidth(TFrameKind Kind, bool Vertical) {
  switch (Kind) {
    case TFrameKind::Thick: return GetSystemMetrics(Vertical ? SM_CYFRAME : SM_CXFRAME);
    case TFrameKind::Dialog: return GetSystemMetrics(Vertical ? SM_CYDLGFRAME : SM_CXDLGFRAME);
    case TFrameKind::Border: return GetSystemMetrics(Vertical ? SM_CYBORDER : SM_CXBORDER);
    default: return 0;
  }
}

// The two edge styles add up: a window with both has 3 pixels of edge on each side.
int EdgeWidth(DWORD ExStyle) {
  return ((ExStyle & WS_EX_CLIENTEDGE) ? 2 : 0) + ((ExStyle & WS_EX_STATICEDGE) ? 1 : 0);
}

UINT ButtonState(const TWindow* W, LRESULT Hit, bool Pushed) {
  UINT State = Pushed ? DFCS_PUSHED : 0;
  switch (Hit) {
    case HTCLOSE:
      return State | DFCS_CAPTIONCLOSE | ((W->Class->Style & CS_NOCLOSE) ? DFCS_INACTIVE : 0);
    case HTMAXBUTTON:
      return State | ((W->Style & WS_MAXIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX) |
             ((W->Style & WS_MAXIMIZEBOX) ? 0 : DFCS_INACTIVE);
    // HTMINBUTTON ends up here, as does any other code that is not close or maximize.
    default:
      return State | DFCS_CAPTIONMIN | ((W->Style & WS_MINIMIZEBOX) ? 0 : DFCS_INACTIVE);
  }
}

// The sizing edge or corner under a point of a sizeable frame; corners reach along the
// edges as far as a caption is high.
LRESULT FrameHit(const TWindow* W, TPoint L) {
  const int FX = OuterWidth(TFrameKind::Thick, false), FY = OuterWidth(TFrameKind::Thick, true);
  const int Width = W->Rect.Width(), Height = W->Rect.Height();
  // With a caption of 19 and a frame of 4, Corner is 23: the point (10, 2) is on the top edge and
  // within 23 of the left side, so it sizes the top left corner, while (30, 2) in a wide window
  // gives HTTOP.
  const int Corner = GetSystemMetrics(SM_CYCAPTION) + FY;
  const bool Left = L.X < FX, Right = L.X >= Width - FX, Top = L.Y < FY, Bottom = L.Y >= Height - FY;
  const bool NearLeft = L.X < Corner, NearRight = L.X >= Width - Corner;
  const bool NearTop = L.Y < Corner, NearBottom = L.Y >= Height - Corner;
  if (Top || Bottom) {
    if (NearLeft) return Top ? HTTOPLEFT : HTBOTTOMLEFT;
    if (NearRight) return Top ? HTTOPRIGHT : HTBOTTOMRIGHT;
    return Top ? HTTOP : HTBOTTOM;
  }
  if (Left || Right) {
    if (NearTop) return Left ? HTTOPLEFT : HTTOPRIGHT;
    if (NearBottom) return Left ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
    return Left ? HTLEFT : HTRIGHT;
  }
  return HTNOWHERE;
}

}  // namespace

TNcFrame NcFrameOf(DWORD Style, DWORD ExStyle) {
  const TFrameKind Kind = FrameKind(Style, ExStyle);
  return {OuterWidth(Kind, false) + EdgeWidth(ExStyle), OuterWidth(Kind, true) + EdgeWidth(ExStyle)};
}

int NcCaptionHeight(DWORD Style, DWORD ExStyle) {
  // WS_CAPTION is two bits, so the whole mask is compared; a border or dialog frame alone must not
  // produce a caption.
  if ((Style & WS_CAPTION) != WS_CAPTION) return 0;
  return GetSystemMetrics((ExStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
}

TRect NcClientRect(DWORD Style, DWORD ExStyle, const TRect& Window) {
  const TNcFrame F = NcFrameOf(Style, ExStyle);
  TRect C{Window.Left + F.X, Window.Top + F.Y + NcCaptionHeight(Style, ExStyle),
          Window.Right - F.X, Window.Bottom - F.Y};
  // A window smaller than its frame gets an empty client area, not an inverted one: at height 20
  // from 0, with frame 4 and caption 19, top is 23 and bottom 16, which is raised to 23.
  C.Right = std::max(C.Right, C.Left);
  C.Bottom = std::max(C.Bottom, C.Top);
  return C;
}

// True for sizeable windows and for overlapped ones, meaning neither popup nor child.
bool ClampsToTrackSize(DWORD Style) {
  return (Style & WS_THICKFRAME) || !(Style & (WS_POPUP | WS_CHILD));
}

TRect NcCaptionBar(const TWindow* W) {
  const int Caption = NcCaptionHeight(W->Style, W->ExStyle);
  if (!Caption) return {};
  const TFrameKind Kind = FrameKind(W->Style, W->ExStyle);
  // Client edges are left out because they surround the client area, below the caption, and do not
  // push the caption inwards.
  const int FX = OuterWidth(Kind, false), FY = OuterWidth(Kind, true);
  return {FX, FY, W->Rect.Width() - FX, FY + Caption - 1};
}

TRect NcButtonRect(const TWindow* W, LRESULT Hit) {
  const TRect Bar = NcCaptionBar(W);
  if (Bar.IsEmpty() || !(W->Style & WS_SYSMENU)) return {};
  // For a caption of 19 the buttons are 14 high and 16 wide, leaving 2 pixels above and below in
  // the 18 rows of the bar. If the bar ends at x 196, close spans 178 to 194, maximize 160 to 176
  // and minimize 144 to 160.
  const int H = NcCaptionHeight(W->Style, W->ExStyle) - 5, Wd = H + 2;
  const int Top = Bar.Top + 2;
  const TRect Close{Bar.Right - 2 - Wd, Top, Bar.Right - 2, Top + H};
  if (Hit == HTCLOSE) return Close;
  // Either box style reserves room for both buttons; ButtonState greys the one whose style is
  // absent.
  const bool Boxes = (W->Style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX)) && !(W->ExStyle & WS_EX_TOOLWINDOW);
  if (!Boxes) return {};
  const TRect Max{Close.Left - 2 - Wd, Top, Close.Left - 2, Top + H};
  if (Hit == HTMAXBUTTON) return Max;
  if (Hit == HTMINBUTTON) return {Max.Left - Wd, Top, Max.Left, Top + H};
  return {};
}

LRESULT NcHitTest(const TWindow* W, TPoint Screen) {
  const TRect R = ScreenRect(W);
  if (!R.Contains(Screen)) return HTNOWHERE;
  const TPoint L{Screen.X - R.Left, Screen.Y - R.Top};
  // The region is tested in window coordinates, and points outside it do not belong to the window
  // even within its rectangle.
  if (W->HasRegion && !W->Region.Contains(L.X, L.Y)) return HTNOWHERE;
  if (W->Client.Contains(L)) return HTCLIENT;
  // Whatever lies outside the client area of a minimized window acts as caption, so no buttons or
  // sizing edges are reported.
  if (W->Style & WS_MINIMIZE) return HTCAPTION;
  if (NcCaptionBar(W).Contains(L)) {
    // Buttons go before the caption, as they lie inside its bar.
    for (LRESULT B : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON})
      if (NcButtonRect(W, B).Contains(L)) return B;
    return HTCAPTION;
  }
  // A maximized window keeps its thick frame but cannot be sized by it, so its frame reports
  // HTBORDER.
  if (FrameKind(W->Style, W->ExStyle) == TFrameKind::Thick && !(W->Style & WS_MAXIMIZE)) {
    const LRESULT Hit = FrameHit(W, L);
    if (Hit != HTNOWHERE) return Hit;
  }
  return HTBORDER;
}

void NcPaint(TWindow* W) {
  const HWND H = W->Handle;
  if (W == Wm().Desktop) return;
  const HDC Dc = GetWindowDC(H);
  // R shrinks as each layer of the frame is drawn, so that afterwards it is the area inside the
  // frame where the caption starts.
  TRect R = LocalBounds(W);
  const bool Active = W->CaptionActive;
  switch (FrameKind(W->Style, W->ExStyle)) {
    case TFrameKind::Thick: {
      DrawEdge(Dc, &R, EDGE_RAISED, BF_RECT | BF_ADJUST);
      const HBRUSH Border = GetSysColorBrush(Active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
      // The raised edge already took 2 pixels and BF_ADJUST moved R past them; a frame of 4 thus
      // gets two more rings here.
      for (int I = 0; I < OuterWidth(TFrameKind::Thick, false) - 2; ++I) {
        FrameRect(Dc, &R, Border);
        R = R.Inflate(-1, -1);
      }
      break;
    }
    case TFrameKind::Dialog:
      DrawEdge(Dc, &R, EDGE_RAISED, BF_RECT | BF_ADJUST);
      FrameRect(Dc, &R, GetSysColorBrush(COLOR_BTNFACE));
      R = R.Inflate(-1, -1);
      break;
    case TFrameKind::Border:
      FrameRect(Dc, &R, GetSysColorBrush(COLOR_WINDOWFRAME));
      R = R.Inflate(-1, -1);
      break;
    case TFrameKind::None: break;
  }
  if (const int Caption = NcCaptionHeight(W->Style, W->ExStyle)) {
    const TRect Bar{R.Left, R.Top, R.Right, R.Top + Caption - 1};
    FillRect(Dc, &Bar, GetSysColorBrush(Active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    // The last row of the caption height is a separator in the button face colour, which is why
    // the bar is one pixel shorter.
    const TRect Line{R.Left, Bar.Bottom, R.Right, Bar.Bottom + 1};
    FillRect(Dc, &Line, GetSysColorBrush(COLOR_BTNFACE));
    int TextRight = Bar.Right - 2;
    for (LRESULT B : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
      TRect Button = NcButtonRect(W, B);
      if (Button.IsEmpty()) continue;
      DrawFrameControl(Dc, &Button, DFC_CAPTION, ButtonState(W, B, false));
      // The title ends 2 pixels before the leftmost button present, so long text gets its ellipsis
      // there.
      TextRight = std::min(TextRight, Button.Left - 2);
    }
    const HGDIOBJ OldFont = SelectObject(Dc, CaptionFont(W->ExStyle & WS_EX_TOOLWINDOW));
    SetTextColor(Dc, GetSysColor(Active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    SetBkMode(Dc, TRANSPARENT);
    TRect Text{Bar.Left + 2, Bar.Top, TextRight, Bar.Bottom};
    DrawText(Dc, W->Text.c_str(), int(W->Text.size()), &Text,
             DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | DT_LEFT);
    // The previous font goes back before the context is released, so the caption font does not
    // stay selected in it.
    SelectObject(Dc, OldFont);
  }
  // The edges hug the client area as it is, wherever WM_NCCALCSIZE put it (a menu bar above).
  TRect Edge = W->Client.Inflate(EdgeWidth(W->ExStyle), EdgeWidth(W->ExStyle));
  // Inflating an empty client area would yield a real rectangle, 4 pixels wide from a width of 0
  // with a client edge, so it is reset.
  if (W->Client.IsEmpty()) Edge = {};
  if (W->ExStyle & WS_EX_CLIENTEDGE) DrawEdge(Dc, &Edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  // With both styles, BF_ADJUST above has moved Edge in by 2, and this edge fills the remaining
  // pixel next to the client area.
  if (W->ExStyle & WS_EX_STATICEDGE) DrawEdge(Dc, &Edge, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  ReleaseDC(H, Dc);
}

// Redraws one button without the rest of the frame; a button the window does not have is skipped
// before a context is taken.
void NcPaintButton(TWindow* W, LRESULT Hit, bool Pushed) {
  TRect Button = NcButtonRect(W, Hit);
  if (Button.IsEmpty()) return;
  const HDC Dc = GetWindowDC(W->Handle);
  DrawFrameControl(Dc, &Button, DFC_CAPTION, ButtonState(W, Hit, Pushed));
  ReleaseDC(W->Handle, Dc);
}

}  // namespace detail

using namespace detail;

// The inverse of NcClientRect, plus room for one menu row: with frame 4, caption 19 and no menu, a
// client of (0, 0, 100, 50) becomes (-4, -23, 104, 54). Rect is changed in place.
BOOL AdjustWindowRectEx(RECT* Rect, DWORD Style, BOOL Menu, DWORD ExStyle) {
  if (!Rect) return FALSE;
  const TNcFrame F = NcFrameOf(Style, ExStyle);
  const int Top = NcCaptionHeight(Style, ExStyle) + (Menu ? GetSystemMetrics(SM_CYMENU) : 0);
  *Rect = {Rect->Left - F.X, Rect->Top - F.Y - Top, Rect->Right + F.X, Rect->Bottom + F.Y};
  return TRUE;
}

BOOL AdjustWindowRect(RECT* Rect, DWORD Style, BOOL Menu) {
  return AdjustWindowRectEx(Rect, Style, Menu, 0);
}

}  // namespace fw
