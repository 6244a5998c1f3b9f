// Internal to framework/win: the non-client area of windows with the classic metrics, its
// geometry (frame, caption, caption buttons), hit testing and painting.
#pragma once

#include "framework/win/WinState.h"

namespace fw::detail {

// Thickness of the border on each side, client edges included.
struct TNcFrame {
  int X = 0;
  int Y = 0;
};

TNcFrame NcFrameOf(DWORD Style, DWORD ExStyle);
int NcCaptionHeight(DWORD Style, DWORD ExStyle);   // 0 without a caption; the line below included
TRect NcClientRect(DWORD Style, DWORD ExStyle, const TRect& Window);   // what WM_NCCALCSIZE gives
bool ClampsToTrackSize(DWORD Style);

TRect NcCaptionBar(const TWindow* W);               // window coordinates; empty without caption
TRect NcButtonRect(const TWindow* W, LRESULT Hit);  // HTCLOSE, HTMAXBUTTON, HTMINBUTTON
LRESULT NcHitTest(const TWindow* W, TPoint Screen);
void NcPaint(TWindow* W);
void NcPaintButton(TWindow* W, LRESULT Hit, bool Pushed);

}  // namespace fw::detail
