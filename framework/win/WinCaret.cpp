// The system caret: a block inverted over the client area of its window, blinking on the
// clock; hidden while its window paints so the inverting never smears into new pixels.
#include "framework/win/WinGdi.h"
#include "framework/win/WinState.h"

namespace fw {
namespace detail {
namespace {

// Keeps the single caret and draws it by inverting its rectangle, so inverting the same rectangle
// again erases it. Drawn records which state the screen is in, and changes of visibility go
// through SetDrawn to keep the two in step. The clock tick, the paint hooks and the public calls
// all work on this one shared record.
struct TCaret {
  HWND Wnd = nullptr;
  TRect Shape;                        // client coordinates
  int HideCount = 1;                  // created hidden
  bool Drawn = false;                 // inverted on the screen right now
  UINT BlinkTime = 530;
  DWORD NextToggle = 0;
};

TCaret& Caret() {
  static TCaret C;
  return C;
}

void Invert(const TCaret& C) {
  const HDC Dc = GetDC(C.Wnd);
  InvertRect(Dc, &C.Shape);
  ReleaseDC(C.Wnd, Dc);
}

void SetDrawn(TCaret& C, bool Drawn) {
  // Skipping when the state already matches matters, as a second inversion would undo the first.
  if (C.Drawn == Drawn || !FindWindowRec(C.Wnd)) return;
  Invert(C);
  C.Drawn = Drawn;
}

void RestartBlink(TCaret& C) { C.NextToggle = GetTickCount() + C.BlinkTime; }

bool Blinking(const TCaret& C) { return C.Wnd && C.HideCount == 0 && FindWindowRec(C.Wnd); }

}  // namespace

void CaretTick() {
  TCaret& C = Caret();
  // The signed difference survives the tick counter wrapping: with a toggle due at 0x202 and the
  // clock at 0xFFFFFFF8 it is -522, so not due yet.
  if (!Blinking(C) || LONG(GetTickCount() - C.NextToggle) < 0) return;
  SetDrawn(C, !C.Drawn);
  RestartBlink(C);
}

DWORD MsUntilCaretBlink() {
  const TCaret& C = Caret();
  if (!Blinking(C)) return INFINITE;
  const LONG Left = LONG(C.NextToggle - GetTickCount());
  return Left > 0 ? DWORD(Left) : 0;
}

void CaretBeforePaint(HWND Wnd) {
  if (Caret().Wnd == Wnd) SetDrawn(Caret(), false);
}

void CaretAfterPaint(HWND Wnd) {
  TCaret& C = Caret();
  if (C.Wnd == Wnd && C.HideCount == 0) SetDrawn(C, true);
}

void CaretWindowGone(HWND Wnd) {
  // Forgets the caret without drawing, keeping only the blink time.
  if (Caret().Wnd == Wnd) Caret() = TCaret{nullptr, {}, 1, false, Caret().BlinkTime, 0};
}

void ResetCaret() { Caret() = TCaret(); }

}  // namespace detail

using namespace detail;

BOOL CreateCaret(HWND Wnd, HBITMAP, int Width, int Height) {
  if (!FindWindowRec(Wnd)) return FALSE;
  DestroyCaret();
  TCaret& C = Caret();
  C.Wnd = Wnd;
  C.Shape = Bounds(0, 0, Width > 0 ? Width : GetSystemMetrics(SM_CXBORDER),
                   Height > 0 ? Height : GetSystemMetrics(SM_CYBORDER));
  C.HideCount = 1;
  C.Drawn = false;
  return TRUE;
}

BOOL DestroyCaret() {
  TCaret& C = Caret();
  if (!C.Wnd) return FALSE;
  // Erase while Wnd and Shape are still known; the next call clears both.
  SetDrawn(C, false);
  CaretWindowGone(C.Wnd);
  return TRUE;
}

BOOL ShowCaret(HWND Wnd) {
  TCaret& C = Caret();
  if (!C.Wnd || (Wnd && Wnd != C.Wnd) || C.HideCount == 0) return FALSE;
  if (--C.HideCount == 0) {
    SetDrawn(C, true);
    RestartBlink(C);
  }
  return TRUE;
}

BOOL HideCaret(HWND Wnd) {
  TCaret& C = Caret();
  if (!C.Wnd || (Wnd && Wnd != C.Wnd)) return FALSE;
  // Hides add up: after two calls, two ShowCaret calls are needed before the caret appears.
  ++C.HideCount;
  SetDrawn(C, false);
  return TRUE;
}

BOOL SetCaretPos(int X, int Y) {
  TCaret& C = Caret();
  if (!C.Wnd) return FALSE;
  const bool Was = C.Drawn;
  // Must run before Shape changes, or the inversion would miss the old pixels.
  SetDrawn(C, false);
  C.Shape = Bounds(X, Y, C.Shape.Width(), C.Shape.Height());
  if (Was || C.HideCount == 0) {
    // A visible caret shows at once in its new place, even if it was in the off phase, and gets a
    // full blink interval.
    SetDrawn(C, C.HideCount == 0);
    RestartBlink(C);
  }
  return TRUE;
}

BOOL GetCaretPos(POINT* Point) {
  if (!Point || !Caret().Wnd) return FALSE;
  *Point = Caret().Shape.TopLeft();
  return TRUE;
}

BOOL SetCaretBlinkTime(UINT Ms) {
  Caret().BlinkTime = Ms ? Ms : 530;
  return TRUE;
}

UINT GetCaretBlinkTime() { return Caret().BlinkTime; }

}  // namespace fw
