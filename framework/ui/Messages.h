// The messages of the control layer: the component messages (CM_*), the reflected notifications
// (CN_*), dialog codes, message box flags and the typed records handlers read messages through.
#pragma once

#include "framework/core/TypInfo.h"
#include "framework/win/WinProc.h"
#include "framework/win/WinTypes.h"

namespace fw {

class TControl;
class TWinControl;

// The modifier keys and mouse buttons held during an input message.
enum TShiftStateFlag : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
FW_ENUM(TShiftStateFlag, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble)
using TShiftState = TSet<TShiftStateFlag>;
FW_SET(TShiftState, TShiftStateFlag)

// ---- Component messages ---------------------------------------------------------------------
// Sent between controls of this layer (never by the windowing layer); the values are the
// classic ones so that code ported from the classic framework keeps its numbers.

constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_ACTIVATE = CM_BASE + 0;
constexpr UINT CM_DEACTIVATE = CM_BASE + 1;
constexpr UINT CM_GOTFOCUS = CM_BASE + 2;
constexpr UINT CM_LOSTFOCUS = CM_BASE + 3;
constexpr UINT CM_CANCELMODE = CM_BASE + 4;
constexpr UINT CM_DIALOGKEY = CM_BASE + 5;          // WParam key, LParam key data; Result 1 = used
constexpr UINT CM_DIALOGCHAR = CM_BASE + 6;         // WParam character; Result 1 = used
constexpr UINT CM_FOCUSCHANGED = CM_BASE + 7;       // LParam the TWinControl* now focused
constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr UINT CM_HITTEST = CM_BASE + 10;           // LParam client point; Result 0 = not here
constexpr UINT CM_VISIBLECHANGED = CM_BASE + 11;
constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 12;
constexpr UINT CM_COLORCHANGED = CM_BASE + 13;
constexpr UINT CM_FONTCHANGED = CM_BASE + 14;
constexpr UINT CM_CURSORCHANGED = CM_BASE + 15;
constexpr UINT CM_TEXTCHANGED = CM_BASE + 18;
constexpr UINT CM_MOUSEENTER = CM_BASE + 19;        // LParam the TControl* entered
constexpr UINT CM_MOUSELEAVE = CM_BASE + 20;        // LParam the TControl* left
constexpr UINT CM_MENUCHANGED = CM_BASE + 21;
constexpr UINT CM_BUTTONPRESSED = CM_BASE + 24;     // WParam group index, LParam the TControl*
constexpr UINT CM_SHOWINGCHANGED = CM_BASE + 25;
constexpr UINT CM_ENTER = CM_BASE + 26;
constexpr UINT CM_EXIT = CM_BASE + 27;
constexpr UINT CM_DESIGNHITTEST = CM_BASE + 28;
constexpr UINT CM_ICONCHANGED = CM_BASE + 29;
constexpr UINT CM_WANTSPECIALKEY = CM_BASE + 30;    // WParam key; Result 1 = the control takes it
constexpr UINT CM_RELEASE = CM_BASE + 33;
constexpr UINT CM_SHOWHINTCHANGED = CM_BASE + 34;
constexpr UINT CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;
constexpr UINT CM_SYSCOLORCHANGE = CM_BASE + 36;
constexpr UINT CM_TABSTOPCHANGED = CM_BASE + 40;
constexpr UINT CM_CONTROLLISTCHANGE = CM_BASE + 44; // WParam the TControl*, LParam 1 inserted
constexpr UINT CM_CHILDKEY = CM_BASE + 46;          // WParam key, LParam the TWinControl* focused
constexpr UINT CM_HINTSHOW = CM_BASE + 48;          // LParam a THintInfo*; Result 1 = no hint
constexpr UINT CM_RECREATEWND = CM_BASE + 51;
constexpr UINT CM_INVALIDATE = CM_BASE + 52;
constexpr UINT CM_CONTROLCHANGE = CM_BASE + 54;     // WParam the TControl*, LParam 1 inserted
constexpr UINT CM_MOUSEWHEEL = CM_BASE + 67;

// Notifications reflected back to the control they are about, and keys offered to the focused
// control before they are dispatched (CN_KEYDOWN: Result 1 = handled, do not dispatch).
constexpr UINT CN_BASE = 0xBC00;
constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
constexpr UINT CN_KEYDOWN = CN_BASE + WM_KEYDOWN;
constexpr UINT CN_KEYUP = CN_BASE + WM_KEYUP;
constexpr UINT CN_CHAR = CN_BASE + WM_CHAR;
constexpr UINT CN_SYSKEYDOWN = CN_BASE + WM_SYSKEYDOWN;
constexpr UINT CN_SYSCHAR = CN_BASE + WM_SYSCHAR;

// WM_GETDLGCODE answers: which keys a control handles itself instead of the dialog navigation.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

// ---- Message boxes ----------------------------------------------------------------------------

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFMASK = 0x0F00;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDCLOSE = 8;
constexpr int IDHELP = 9;

// ---- Typed message records ----------------------------------------------------------------------
// Each record is a view of the TMessage being dispatched: fields are decoded from WParam and
// LParam, and Result writes through to the message. Fields a handler may change in place
// (a key code it consumes) are references into the message too.

struct TWMNoParams {
  explicit TWMNoParams(TMessage& M) : Message(M), Msg(M.Msg), Result(M.Result) {}
  TMessage& Message;
  UINT Msg;
  LRESULT& Result;
};
using TWMClose = TWMNoParams;
using TWMDestroy = TWMNoParams;
using TWMCancelMode = TWMNoParams;

// Mouse messages in client coordinates (WM_MOUSEMOVE, WM_xBUTTONxxx).
struct TWMMouse : TWMNoParams {
  explicit TWMMouse(TMessage& M)
      : TWMNoParams(M), Keys(M.WParam), XPos(GET_X_LPARAM(M.LParam)), YPos(GET_Y_LPARAM(M.LParam)) {}
  WPARAM Keys;
  int XPos;
  int YPos;
  TPoint Pos() const { return {XPos, YPos}; }
};

// WM_MOUSEWHEEL and CM_MOUSEWHEEL: screen coordinates.
struct TWMMouseWheel : TWMNoParams {
  explicit TWMMouseWheel(TMessage& M)
      : TWMNoParams(M), Keys(GET_KEYSTATE_WPARAM(M.WParam)),
        WheelDelta(GET_WHEEL_DELTA_WPARAM(M.WParam)), XPos(GET_X_LPARAM(M.LParam)),
        YPos(GET_Y_LPARAM(M.LParam)) {}
  WORD Keys;
  int WheelDelta;
  int XPos;
  int YPos;
};

// Keys and characters (WM_KEYDOWN/UP, WM_CHAR, WM_SYSxxx, CN_xxx, CM_DIALOGKEY/CHAR,
// CM_WANTSPECIALKEY): setting CharCode to 0 consumes the key.
struct TWMKey : TWMNoParams {
  explicit TWMKey(TMessage& M) : TWMNoParams(M), CharCode(M.WParam), KeyData(M.LParam) {}
  WPARAM& CharCode;
  LPARAM KeyData;
};
using TWMChar = TWMKey;
using TWMKeyDown = TWMKey;
using TWMKeyUp = TWMKey;
using TCMDialogKey = TWMKey;
using TCMDialogChar = TWMKey;
using TCMWantSpecialKey = TWMKey;

struct TWMPaint : TWMNoParams {
  explicit TWMPaint(TMessage& M) : TWMNoParams(M), DC(reinterpret_cast<HDC>(M.WParam)) {}
  HDC DC;   // nullptr: the handler begins and ends the paint itself
};

struct TWMEraseBkgnd : TWMNoParams {
  explicit TWMEraseBkgnd(TMessage& M) : TWMNoParams(M), DC(reinterpret_cast<HDC>(M.WParam)) {}
  HDC DC;
};

struct TWMSetCursor : TWMNoParams {
  explicit TWMSetCursor(TMessage& M)
      : TWMNoParams(M), CursorWnd(reinterpret_cast<HWND>(M.WParam)),
        HitTest(SHORT(LOWORD(DWORD_PTR(M.LParam)))), MouseMsg(HIWORD(DWORD_PTR(M.LParam))) {}
  HWND CursorWnd;
  SHORT HitTest;
  WORD MouseMsg;
};

struct TWMSize : TWMNoParams {
  explicit TWMSize(TMessage& M)
      : TWMNoParams(M), SizeType(M.WParam), Width(LOWORD(DWORD_PTR(M.LParam))),
        Height(HIWORD(DWORD_PTR(M.LParam))) {}
  WPARAM SizeType;   // SIZE_RESTORED, SIZE_MINIMIZED, SIZE_MAXIMIZED
  int Width;
  int Height;
};

struct TWMWindowPosMsg : TWMNoParams {
  explicit TWMWindowPosMsg(TMessage& M)
      : TWMNoParams(M), WindowPos(reinterpret_cast<WINDOWPOS*>(M.LParam)) {}
  WINDOWPOS* WindowPos;
};
using TWMWindowPosChanged = TWMWindowPosMsg;
using TWMWindowPosChanging = TWMWindowPosMsg;

struct TWMFocus : TWMNoParams {
  explicit TWMFocus(TMessage& M) : TWMNoParams(M), FocusedWnd(reinterpret_cast<HWND>(M.WParam)) {}
  HWND FocusedWnd;   // the window losing (WM_SETFOCUS) or getting (WM_KILLFOCUS) the focus
};
using TWMSetFocus = TWMFocus;
using TWMKillFocus = TWMFocus;

struct TWMActivate : TWMNoParams {
  explicit TWMActivate(TMessage& M)
      : TWMNoParams(M), Active(LOWORD(M.WParam)), Minimized(HIWORD(M.WParam) != 0),
        ActiveWindow(reinterpret_cast<HWND>(M.LParam)) {}
  WORD Active;       // WA_INACTIVE, WA_ACTIVE, WA_CLICKACTIVE
  bool Minimized;
  HWND ActiveWindow;
};

struct TWMTimer : TWMNoParams {
  explicit TWMTimer(TMessage& M) : TWMNoParams(M), TimerID(M.WParam) {}
  UINT_PTR TimerID;
};

struct TWMContextMenu : TWMNoParams {
  explicit TWMContextMenu(TMessage& M)
      : TWMNoParams(M), Wnd(reinterpret_cast<HWND>(M.WParam)), XPos(GET_X_LPARAM(M.LParam)),
        YPos(GET_Y_LPARAM(M.LParam)) {}
  HWND Wnd;
  int XPos;   // screen coordinates; -1, -1 when the menu key asked for it
  int YPos;
};

// CM_HITTEST: a point in the control's client coordinates.
struct TCMHitTest : TWMNoParams {
  explicit TCMHitTest(TMessage& M)
      : TWMNoParams(M), XPos(GET_X_LPARAM(M.LParam)), YPos(GET_Y_LPARAM(M.LParam)) {}
  int XPos;
  int YPos;
};

// Component messages that carry a control.
struct TCMControl : TWMNoParams {
  explicit TCMControl(TMessage& M)
      : TWMNoParams(M), Control(reinterpret_cast<TControl*>(M.LParam)) {}
  TControl* Control;
};
using TCMMouseEnter = TCMControl;
using TCMMouseLeave = TCMControl;

// Packing pointers into message parameters.
template <class T> LPARAM ObjectToLParam(T* Object) {
  return LPARAM(reinterpret_cast<std::intptr_t>(Object));
}
template <class T> WPARAM ObjectToWParam(T* Object) {
  return WPARAM(reinterpret_cast<std::uintptr_t>(Object));
}

}  // namespace fw
