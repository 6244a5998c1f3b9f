// The window-manager half of the emulated windowing API: classes, windows, messages and the
// queue, hooks, mouse and keyboard, timers, painting requests, metrics and input injection.
#pragma once

#include <functional>
#include <string>

#include "framework/win/WinProc.h"
#include "framework/win/WinTypes.h"

namespace fw {

// ---- Window classes -------------------------------------------------------------------------

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  HBRUSH hbrBackground = nullptr;   // a brush, or (HBRUSH)(COLOR_x + 1) for a system colour
  LPCSTR lpszMenuName = nullptr;
  LPCSTR lpszClassName = nullptr;
};

struct WNDCLASSEX {
  UINT cbSize = sizeof(WNDCLASSEX);
  UINT style = 0;
  WNDPROC lpfnWndProc;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  HBRUSH hbrBackground = nullptr;
  LPCSTR lpszMenuName = nullptr;
  LPCSTR lpszClassName = nullptr;
  HICON hIconSm = nullptr;
};

// Class names compare without case; built in are "STATIC" and "#32770" (dialog), both with
// DefWindowProc, the arrow cursor and the button-face background.
ATOM RegisterClass(const WNDCLASS* Class);
ATOM RegisterClassEx(const WNDCLASSEX* Class);
BOOL UnregisterClass(LPCSTR ClassName, HINSTANCE Instance);   // FALSE while windows use it
BOOL GetClassInfo(HINSTANCE Instance, LPCSTR ClassName, WNDCLASS* Class);
int GetClassName(HWND Wnd, LPSTR Buffer, int MaxCount);
ULONG_PTR GetClassLongPtr(HWND Wnd, int Index);
ULONG_PTR SetClassLongPtr(HWND Wnd, int Index, LONG_PTR Value);
DWORD GetClassLong(HWND Wnd, int Index);

// ---- Windows ------------------------------------------------------------------------------

HWND CreateWindowEx(DWORD ExStyle, LPCSTR ClassName, LPCSTR WindowName, DWORD Style, int X,
                    int Y, int Width, int Height, HWND Parent, HMENU Menu, HINSTANCE Instance,
                    LPVOID Param);
HWND CreateWindow(LPCSTR ClassName, LPCSTR WindowName, DWORD Style, int X, int Y, int Width,
                  int Height, HWND Parent, HMENU Menu, HINSTANCE Instance, LPVOID Param);
BOOL DestroyWindow(HWND Wnd);
BOOL IsWindow(HWND Wnd);
HWND GetDesktopWindow();

// Geometry
BOOL MoveWindow(HWND Wnd, int X, int Y, int Width, int Height, BOOL Repaint);
BOOL SetWindowPos(HWND Wnd, HWND InsertAfter, int X, int Y, int Cx, int Cy, UINT Flags);
BOOL BringWindowToTop(HWND Wnd);
BOOL GetWindowRect(HWND Wnd, RECT* Rect);      // screen coordinates
BOOL GetClientRect(HWND Wnd, RECT* Rect);      // (0, 0, width, height) of the client area
BOOL ClientToScreen(HWND Wnd, POINT* Point);
BOOL ScreenToClient(HWND Wnd, POINT* Point);
int MapWindowPoints(HWND From, HWND To, POINT* Points, UINT Count);   // MAKELONG(dx, dy)
BOOL AdjustWindowRect(RECT* Rect, DWORD Style, BOOL Menu);
BOOL AdjustWindowRectEx(RECT* Rect, DWORD Style, BOOL Menu, DWORD ExStyle);
BOOL GetWindowPlacement(HWND Wnd, WINDOWPLACEMENT* Placement);
BOOL SetWindowPlacement(HWND Wnd, const WINDOWPLACEMENT* Placement);

// Visibility and state
BOOL ShowWindow(HWND Wnd, int Command);        // the previous visibility
BOOL IsWindowVisible(HWND Wnd);                // it and all its ancestors have WS_VISIBLE
BOOL IsIconic(HWND Wnd);
BOOL IsZoomed(HWND Wnd);
BOOL EnableWindow(HWND Wnd, BOOL Enable);      // TRUE when it was disabled before
BOOL IsWindowEnabled(HWND Wnd);
BOOL LockWindowUpdate(HWND Wnd);               // 0 unlocks; only one window at a time

// Relations
HWND GetParent(HWND Wnd);                      // the parent of a child, the owner of a popup
HWND SetParent(HWND Child, HWND NewParent);    // the old parent; 0 NewParent = the desktop
HWND GetWindow(HWND Wnd, UINT Command);
HWND GetTopWindow(HWND Wnd);
HWND GetAncestor(HWND Wnd, UINT Flags);
BOOL IsChild(HWND Parent, HWND Wnd);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
BOOL EnumChildWindows(HWND Parent, WNDENUMPROC Proc, LPARAM Param);   // all descendants
BOOL EnumWindows(WNDENUMPROC Proc, LPARAM Param);                     // top-level windows
HWND WindowFromPoint(POINT Point);
HWND ChildWindowFromPoint(HWND Parent, POINT Point);                  // client coordinates
HWND ChildWindowFromPointEx(HWND Parent, POINT Point, UINT Flags);

// Window data
LONG GetWindowLong(HWND Wnd, int Index);
LONG SetWindowLong(HWND Wnd, int Index, LONG Value);
LONG_PTR GetWindowLongPtr(HWND Wnd, int Index);
LONG_PTR SetWindowLongPtr(HWND Wnd, int Index, LONG_PTR Value);
int GetWindowText(HWND Wnd, LPSTR Buffer, int MaxCount);
int GetWindowTextLength(HWND Wnd);
BOOL SetWindowText(HWND Wnd, LPCSTR Text);
std::string GetWindowTextString(HWND Wnd);     // the whole text, through WM_GETTEXT
int SetWindowRgn(HWND Wnd, HRGN Region, BOOL Redraw);   // takes over Region; 0 removes
int GetWindowRgn(HWND Wnd, HRGN Region);       // copies into Region; ERROR when none
BOOL SetProp(HWND Wnd, LPCSTR Name, HANDLE Data);
HANDLE GetProp(HWND Wnd, LPCSTR Name);
HANDLE RemoveProp(HWND Wnd, LPCSTR Name);
DWORD GetWindowThreadProcessId(HWND Wnd, DWORD* ProcessId);
DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();
HINSTANCE GetModuleHandle(LPCSTR ModuleName);

// Activation and focus
HWND SetActiveWindow(HWND Wnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND Wnd);
HWND GetForegroundWindow();
HWND SetFocus(HWND Wnd);                       // the previous focus window
HWND GetFocus();

// ---- Painting requests --------------------------------------------------------------------

HDC BeginPaint(HWND Wnd, PAINTSTRUCT* Paint);
BOOL EndPaint(HWND Wnd, const PAINTSTRUCT* Paint);
BOOL InvalidateRect(HWND Wnd, const RECT* Rect, BOOL Erase);   // 0 window = every window
BOOL InvalidateRgn(HWND Wnd, HRGN Region, BOOL Erase);
BOOL ValidateRect(HWND Wnd, const RECT* Rect);
BOOL ValidateRgn(HWND Wnd, HRGN Region);
BOOL GetUpdateRect(HWND Wnd, RECT* Rect, BOOL Erase);
int GetUpdateRgn(HWND Wnd, HRGN Region, BOOL Erase);
BOOL UpdateWindow(HWND Wnd);
BOOL RedrawWindow(HWND Wnd, const RECT* Update, HRGN UpdateRegion, UINT Flags);
BOOL ScrollWindow(HWND Wnd, int DX, int DY, const RECT* Scroll, const RECT* Clip);
int ScrollWindowEx(HWND Wnd, int DX, int DY, const RECT* Scroll, const RECT* Clip,
                   HRGN UpdateRegion, RECT* UpdateRect, UINT Flags);

// Device contexts of windows (drawing itself is in WinGdi.h)
HDC GetDC(HWND Wnd);                           // client area; 0 = the whole screen, over all
HDC GetDCEx(HWND Wnd, HRGN Clip, DWORD Flags);
HDC GetWindowDC(HWND Wnd);                     // origin at the window's outer corner
int ReleaseDC(HWND Wnd, HDC Dc);

// ---- Messages and the queue ---------------------------------------------------------------

LRESULT SendMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
// PostMessage may be called from any thread; from one other than the queue's (the thread that
// first used it or last reset the window system) the window is checked when the message is read.
BOOL PostMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);    // 0 window: thread message
BOOL PostThreadMessage(DWORD ThreadId, UINT Msg, WPARAM WParam, LPARAM LParam);
void PostQuitMessage(int ExitCode);
// Order: posted messages, input, WM_QUIT, WM_PAINT, WM_TIMER. WM_PAINT stays until the
// window is validated; a mouse message passes the WH_MOUSE hooks when it is removed.
BOOL PeekMessage(MSG* Msg, HWND Wnd, UINT FilterMin, UINT FilterMax, UINT RemoveFlags);
// FALSE for WM_QUIT; -1 on the manual clock without a presenter when nothing is queued.
BOOL GetMessage(MSG* Msg, HWND Wnd, UINT FilterMin, UINT FilterMax);
BOOL TranslateMessage(const MSG* Msg);         // posts WM_CHAR for character keys
LRESULT DispatchMessage(const MSG* Msg);
LRESULT DefWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
BOOL InSendMessage();
DWORD GetMessageTime();
DWORD GetMessagePos();                         // MAKELONG(x, y) of the last retrieved message
LPARAM GetMessageExtraInfo();
BOOL GetInputState();                          // input is waiting

// Waiting. MsgWaitForInput returns at once when a message is ready; otherwise it presents the
// screen and lets the presenter wait for real input, at most TimeoutMs and never past the next
// timer. Without a presenter it blocks on the real clock until a timer is due or another thread
// posts (using no processor time meanwhile), and returns at once on the manual clock.
bool MsgWaitForInput(DWORD TimeoutMs);         // true when a message is ready
BOOL WaitMessage();

// ---- Timers and the clock -----------------------------------------------------------------

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
UINT_PTR SetTimer(HWND Wnd, UINT_PTR Id, UINT ElapseMs, TIMERPROC Proc);
BOOL KillTimer(HWND Wnd, UINT_PTR Id);
DWORD GetTickCount();

// Tests drive time by hand: in Manual mode the clock moves only through AdvanceClock.
enum class TClockMode { Real, Manual };
void SetClockMode(TClockMode Mode);
TClockMode GetClockMode();
void AdvanceClock(DWORD Ms);

// ---- Hooks --------------------------------------------------------------------------------

using HOOKPROC = LRESULT (*)(int Code, WPARAM WParam, LPARAM LParam);
using THookCallback = std::function<LRESULT(int Code, WPARAM WParam, LPARAM LParam)>;
// WH_MOUSE and WH_KEYBOARD of this thread (ThreadId 0 or GetCurrentThreadId()).
HHOOK SetWindowsHookExA(int IdHook, HOOKPROC Proc, HINSTANCE Module, DWORD ThreadId);
HHOOK SetWindowsHookEx(int IdHook, HOOKPROC Proc, HINSTANCE Module, DWORD ThreadId);
HHOOK SetWindowsHookCallback(int IdHook, THookCallback Callback);
LRESULT CallNextHookEx(HHOOK Hook, int Code, WPARAM WParam, LPARAM LParam);
BOOL UnhookWindowsHookEx(HHOOK Hook);          // safe inside the hook procedure itself

// ---- Mouse, cursor and keyboard -----------------------------------------------------------

HWND SetCapture(HWND Wnd);
BOOL ReleaseCapture();
HWND GetCapture();
BOOL ClipCursor(const RECT* Rect);             // 0 frees the cursor
BOOL GetClipCursor(RECT* Rect);
BOOL GetCursorPos(POINT* Point);
BOOL SetCursorPos(int X, int Y);               // moves the cursor as the mouse would
HCURSOR LoadCursor(HINSTANCE Instance, LPCSTR Name);   // the standard IDC_* cursors
HCURSOR SetCursor(HCURSOR Cursor);
HCURSOR GetCursor();
int ShowCursor(BOOL Show);
int GetCursorResourceId(HCURSOR Cursor);       // 32512 for IDC_ARROW ...; 0 for none
UINT GetDoubleClickTime();
BOOL SetDoubleClickTime(UINT Ms);
SHORT GetKeyState(int VirtualKey);             // as of the last message taken from the queue
SHORT GetAsyncKeyState(int VirtualKey);        // as of now
BOOL GetKeyboardState(BYTE* KeyState);         // 256 bytes
BOOL MessageBeep(UINT Type);

// Input injection: events enter the input queue and take the same road as real input
// (the queue, then the hooks, then routing to the window under the cursor or the capture).
enum class TMouseButtonId { Left, Right, Middle };
// Whether TranslateMessage makes WM_CHAR from printable keys, or the text arrives separately
// through InjectChar (as a presenter's text input does). Control characters always translate.
enum class TKeyText { Translate, Separate };
void InjectMouseMove(int X, int Y);            // screen coordinates, clamped to the clip cursor
void InjectMouseButton(TMouseButtonId Button, bool Down);
void InjectMouseWheel(int Delta);              // WHEEL_DELTA per notch, positive away from user
void InjectKey(int VirtualKey, bool Down, TKeyText Text = TKeyText::Translate);
void InjectChar(char32_t CodePoint);

// ---- Caret ----------------------------------------------------------------------------------
// One caret for the thread, drawn inverted over its window's client area and blinking on the
// clock; created hidden. BeginPaint takes it off the screen and EndPaint puts it back.

BOOL CreateCaret(HWND Wnd, HBITMAP Bitmap, int Width, int Height);   // 0 sizes: a thin line
BOOL DestroyCaret();
BOOL ShowCaret(HWND Wnd);                      // undoes one HideCaret
BOOL HideCaret(HWND Wnd);
BOOL SetCaretPos(int X, int Y);                // client coordinates of the caret's window
BOOL GetCaretPos(POINT* Point);
BOOL SetCaretBlinkTime(UINT Ms);
UINT GetCaretBlinkTime();

// ---- Metrics and colours ------------------------------------------------------------------

int GetSystemMetrics(int Index);
DWORD GetSysColor(int Index);
HBRUSH GetSysColorBrush(int Index);            // stock: never deleted
BOOL SetSysColors(int Count, const int* Indexes, const COLORREF* Colors);
BOOL SystemParametersInfo(UINT Action, UINT Param, void* Data, UINT WinIni);

// ---- Rectangles ---------------------------------------------------------------------------

BOOL SetRect(RECT* R, int Left, int Top, int Right, int Bottom);
BOOL SetRectEmpty(RECT* R);
BOOL CopyRect(RECT* Dst, const RECT* Src);
BOOL InflateRect(RECT* R, int DX, int DY);
BOOL OffsetRect(RECT* R, int DX, int DY);
BOOL IsRectEmpty(const RECT* R);
BOOL PtInRect(const RECT* R, POINT P);
BOOL EqualRect(const RECT* A, const RECT* B);
BOOL IntersectRect(RECT* Dst, const RECT* A, const RECT* B);
BOOL UnionRect(RECT* Dst, const RECT* A, const RECT* B);
BOOL SubtractRect(RECT* Dst, const RECT* A, const RECT* B);

// ---- The whole system ---------------------------------------------------------------------

// Destroys every window and class registration, empties the queue, hooks and timers, frees
// the capture and clip cursor and sets the screen to its default size: a fresh start for tests.
void ResetWindowSystem();

}  // namespace fw
