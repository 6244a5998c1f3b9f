// The message methods of controls: mouse messages (routed by a windowed parent to its
// windowless children), keys (the form's preview, the events, dialog keys), cursors, context
// menus and the component messages that keep colour, font and hints in step with the parent.
#include "framework/ui/Controls.h"

#include "framework/ui/Forms.h"
#include "framework/ui/Menus.h"
#include "framework/win/WinGdi.h"

namespace fw {

namespace {

bool IsMouseMessage(UINT Msg) { return Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST && Msg != WM_MOUSEWHEEL; }
bool IsKeyMessage(UINT Msg) { return Msg >= WM_KEYFIRST && Msg <= WM_KEYLAST; }

// Without csDoubleClicks a second click is an ordinary press.
UINT PlainButtonMessage(UINT Msg) {
  switch (Msg) {
    case WM_LBUTTONDBLCLK: return WM_LBUTTONDOWN;
    case WM_RBUTTONDBLCLK: return WM_RBUTTONDOWN;
    case WM_MBUTTONDBLCLK: return WM_MBUTTONDOWN;
    default: return Msg;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TControl

void TControl::WndProc(TMessage& Message) {
  const UINT Msg = Message.Msg;
  if ((IsMouseMessage(Msg) || IsKeyMessage(Msg)) && !FEnabled && !IsDesigning()) return;
  if (IsMouseMessage(Msg)) {
    WMMouse(Message);
    return;
  }
  switch (Msg) {
    case WM_SETTEXT:
      FText = Message.LParam ? reinterpret_cast<const char*>(Message.LParam) : "";
      DefaultHandler(Message);
      break;
    case WM_CONTEXTMENU: {
      TWMContextMenu M(Message);
      WMContextMenu(M);
      break;
    }
    case CM_VISIBLECHANGED:
      InvalidateControl(true, FVisible && FControlStyle.Contains(csOpaque));
      break;
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
      Invalidate();
      break;
    case CM_PARENTCOLORCHANGED:
      if (FParentColor && (Message.WParam || FParent)) {
        SetColor(Message.WParam ? TColor(Message.LParam) : FParent->FColor);
        FParentColor = true;
      }
      break;
    case CM_PARENTFONTCHANGED:
      if (FParentFont && (Message.WParam || FParent)) {
        // A font not made yet copies the parent's when it is made; nothing has used it so far,
        // and neither have the children that follow it.
        if (Message.WParam) SetFont(reinterpret_cast<TFont*>(Message.LParam));
        else if (FFont) SetFont(FParent->Font());
        FParentFont = true;
      }
      break;
    case CM_PARENTSHOWHINTCHANGED:
      if (FParentShowHint && FParent) {
        SetShowHint(FParent->FShowHint);
        FParentShowHint = true;
      }
      break;
    case CM_HITTEST:
      Message.Result = HTCLIENT;
      break;
    case CM_CURSORCHANGED: {
      // Show the new cursor at once when the mouse is over this control.
      TPoint P;
      GetCursorPos(&P);
      if (!GetCapture() && FindDragTarget(P, true) == this)
        if (HWND Wnd = WindowFromPoint(P))
          SendMessage(Wnd, WM_SETCURSOR, WPARAM(Wnd), MAKELPARAM(WORD(HTCLIENT), WORD(WM_MOUSEMOVE)));
      break;
    }
    default:
      DefaultHandler(Message);
      break;
  }
}

void TControl::WMMouse(TMessage& Message) {
  if (!FControlStyle.Contains(csDoubleClicks)) Message.Msg = PlainButtonMessage(Message.Msg);
  const UINT Msg = Message.Msg;
  TWMMouse M(Message);
  TShiftState Shift = KeysToShiftState(WORD(M.Keys));
  const bool StdEvents = !FControlStyle.Contains(csNoStdEvents);
  const bool Double = Msg == WM_LBUTTONDBLCLK || Msg == WM_RBUTTONDBLCLK || Msg == WM_MBUTTONDBLCLK;
  if (Double) Shift.Include(ssDouble);
  // Click handlers may delete this control (a button closing its form): look before going on.
  TComponentGuard Guard(this);
  switch (Msg) {
    case WM_MOUSEMOVE:
      if (ApplicationExists()) Application->HintMouseMessage(this, Message);
      DefaultHandler(Message);
      if (StdEvents) MouseMove(Shift, M.XPos, M.YPos);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      FControlState.Include(csLButtonDown);
      DefaultHandler(Message);
      if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
      if (FControlStyle.Contains(csClickEvents)) {
        if (Double) DblClick();
        else FControlState.Include(csClicked);
      }
      if (Guard.Alive() && StdEvents) MouseDown(mbLeft, Shift, M.XPos, M.YPos);
      break;
    case WM_LBUTTONUP:
      FControlState.Exclude(csLButtonDown);
      DefaultHandler(Message);
      if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
      if (FControlState.Contains(csClicked)) {
        FControlState.Exclude(csClicked);
        if (ClientRect().Contains(M.Pos())) Click();
      }
      if (Guard.Alive() && StdEvents) MouseUp(mbLeft, Shift, M.XPos, M.YPos);
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      DefaultHandler(Message);
      if (StdEvents) MouseDown(mbRight, Shift, M.XPos, M.YPos);
      break;
    case WM_RBUTTONUP: {
      // The context menu is asked for here rather than by the window's default handling, so
      // that windowless controls get it the same way.
      if (StdEvents) MouseUp(mbRight, Shift, M.XPos, M.YPos);
      if (!Guard.Alive() || IsDesigning()) break;
      const TPoint P = ClientToScreen(M.Pos());
      Perform(WM_CONTEXTMENU, 0, PointToLParam(P.X, P.Y));
      break;
    }
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      DefaultHandler(Message);
      if (StdEvents) MouseDown(mbMiddle, Shift, M.XPos, M.YPos);
      break;
    case WM_MBUTTONUP:
      DefaultHandler(Message);
      if (StdEvents) MouseUp(mbMiddle, Shift, M.XPos, M.YPos);
      break;
    default:
      DefaultHandler(Message);
      break;
  }
}

// The popup menu of this control, else of the nearest parent that has one.
void TControl::WMContextMenu(TWMContextMenu& Message) {
  if (Message.Result != 0 || IsDesigning()) return;
  TPoint P{Message.XPos, Message.YPos};
  if (P.X == -1 && P.Y == -1) P = ClientToScreen({0, 0});
  if (FPopupMenu && FPopupMenu->AutoPopup()) {
    FPopupMenu->SetPopupComponent(this);
    FPopupMenu->Popup(P.X, P.Y);
    Message.Result = 1;
    return;
  }
  if (FParent) Message.Result = FParent->Perform(WM_CONTEXTMENU, Message.Message.WParam, Message.Message.LParam);
}

// ---------------------------------------------------------------------------------------------
// TWinControl

void TWinControl::WndProc(TMessage& Message) {
  const UINT Msg = Message.Msg;
  if ((IsMouseMessage(Msg) || IsKeyMessage(Msg)) && !Enabled() && !IsDesigning()) return;
  if (IsMouseMessage(Msg) && IsControlMouseMsg(Message)) return;
  switch (Msg) {
    case WM_PAINT: {
      TWMPaint M(Message);
      WMPaint(M);
      break;
    }
    case WM_ERASEBKGND: {
      TWMEraseBkgnd M(Message);
      WMEraseBkgnd(M);
      break;
    }
    case WM_WINDOWPOSCHANGED:
    case WM_SIZE:
    case WM_MOVE:
      DefaultHandler(Message);
      UpdateBounds();
      break;
    case WM_SETCURSOR: {
      TWMSetCursor M(Message);
      WMSetCursor(M);
      break;
    }
    case WM_SETFOCUS: {
      TWMSetFocus M(Message);
      WMSetFocus(M);
      break;
    }
    case WM_KILLFOCUS: {
      TWMKillFocus M(Message);
      WMKillFocus(M);
      break;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      TWMKey M(Message);
      if (!DoKeyDown(M)) DefaultHandler(Message);
      break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      TWMKey M(Message);
      if (!DoKeyUp(M)) DefaultHandler(Message);
      break;
    }
    case WM_CHAR: {
      TWMKey M(Message);
      if (!DoKeyPress(M)) DefaultHandler(Message);
      break;
    }
    case WM_NCDESTROY:
      WMNCDestroy(Message);
      break;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN: {
      TWMKey M(Message);
      CNKeyDown(M);
      break;
    }
    case CN_KEYUP:
    case CN_BASE + WM_SYSKEYUP: {
      TWMKey M(Message);
      Message.Result = IsMenuKey(this, M) ? 1 : 0;   // Alt released alone opens the menu bar
      break;
    }
    case CN_CHAR:
    case CN_SYSCHAR: {
      TWMKey M(Message);
      CNChar(M);
      break;
    }
    case CM_DIALOGKEY: {
      TWMKey M(Message);
      CMDialogKey(M);
      break;
    }
    case CM_DIALOGCHAR: {
      TWMKey M(Message);
      CMDialogChar(M);
      break;
    }
    case CM_CHILDKEY:
      if (Parent()) Message.Result = Parent()->Perform(Msg, Message.WParam, Message.LParam);
      break;
    case CM_ENTER:
      DoEnter();
      break;
    case CM_EXIT:
      DoExit();
      break;
    case CM_COLORCHANGED:
      TControl::WndProc(Message);
      if (FBrush) FBrush->SetColor(Color());
      NotifyControls(CM_PARENTCOLORCHANGED);
      break;
    case CM_FONTCHANGED:
      TControl::WndProc(Message);
      NotifyControls(CM_PARENTFONTCHANGED);
      break;
    case CM_SHOWHINTCHANGED:
      NotifyControls(CM_PARENTSHOWHINTCHANGED);
      break;
    case CM_ENABLEDCHANGED:
      if (!Enabled() && Parent()) RemoveFocus(false);
      if (FHandle && !IsDesigning()) EnableWindow(FHandle, Enabled() ? TRUE : FALSE);
      TControl::WndProc(Message);
      break;
    case CM_VISIBLECHANGED:
      if (!Visible() && Parent()) RemoveFocus(false);
      if (!IsDesigning() || ControlStyle().Contains(csNoDesignVisible)) UpdateControlState();
      break;
    case CM_SHOWINGCHANGED:
      ShowingChanged();
      break;
    default:
      TControl::WndProc(Message);
      break;
  }
}

// Mouse messages over a windowless child go to the topmost one under the point, in its own
// coordinates; while a windowless child holds the capture (a button is down on it), to it.
bool TWinControl::IsControlMouseMsg(TMessage& Message) {
  const TPoint Pos{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  TControl* Control = nullptr;
  if (FHandle && GetCapture() == FHandle) {
    TControl* Captured = GetCaptureControl();
    if (Captured && Captured != this && Captured->Parent() == this) Control = Captured;
  } else {
    Control = ControlAtPos(Pos, false);
  }
  if (!Control) return false;
  Message.Result = Control->Perform(Message.Msg, Message.WParam,
                                    PointToLParam(Pos.X - Control->Left(), Pos.Y - Control->Top()));
  return true;
}

// The client area shows the screen's cursor, else that of the windowless child under the
// mouse, else this control's; crDefault all the way leaves it to the window's default.
void TWinControl::WMSetCursor(TWMSetCursor& Message) {
  if (Message.CursorWnd == FHandle && Message.HitTest == HTCLIENT) {
    TCursor Shown = Screen->Cursor();
    if (Shown == crDefault) {
      TPoint P;
      GetCursorPos(&P);
      if (TControl* Child = ControlAtPos(ScreenToClient(P), false)) Shown = Child->Cursor();
      if (Shown == crDefault) Shown = Cursor();
    }
    if (Shown != crDefault) {
      ::fw::SetCursor(Screen->Cursors(Shown));
      Message.Result = 1;
      return;
    }
  }
  DefaultHandler(Message.Message);
}

// ---- Keys ---------------------------------------------------------------------------------------

void TWinControl::KeyDown(WORD& Key, TShiftState Shift) {
  if (OnKeyDown.Assigned()) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(WORD& Key, TShiftState Shift) {
  if (OnKeyUp.Assigned()) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key) {
  if (OnKeyPress.Assigned()) OnKeyPress(this, Key);
}

namespace {

// The form whose dialog keys and accelerators a control's keys are: the nearest one up the
// parent chain, so a form placed inside another window (a tool window inside a main window)
// keeps Enter, Escape, Tab and its accelerators among its own controls.
TCustomForm* DialogForm(TWinControl* Control) {
  for (TControl* C = Control; C; C = C->Parent())
    if (auto* Form = dyn_cast<TCustomForm>(C)) return Form;
  return nullptr;
}

// The form that previews this control's keys: the nearest one around it with KeyPreview set, so
// a form inside another window (the designer's work area) previews its own controls' keys. That
// form's own preview goes first to the form around it, so the outermost previews first. nullptr
// when none does.
TCustomForm* PreviewForm(TWinControl* Control) {
  for (TWinControl* C = Control->Parent(); C; C = C->Parent())
    if (auto* Form = dyn_cast<TCustomForm>(C); Form && Form->KeyPreview()) return Form;
  return nullptr;
}

}  // namespace

bool TWinControl::DoKeyDown(TWMKey& Message) {
  if (TCustomForm* Form = PreviewForm(this); Form && Form->DoKeyDown(Message)) return true;
  if (ControlStyle().Contains(csNoStdEvents)) return false;
  WORD Key = WORD(Message.CharCode);
  KeyDown(Key, KeyDataToShiftState(Message.KeyData));
  Message.CharCode = Key;
  return Key == 0;
}

bool TWinControl::DoKeyUp(TWMKey& Message) {
  if (TCustomForm* Form = PreviewForm(this); Form && Form->DoKeyUp(Message)) return true;
  if (ControlStyle().Contains(csNoStdEvents)) return false;
  WORD Key = WORD(Message.CharCode);
  KeyUp(Key, KeyDataToShiftState(Message.KeyData));
  Message.CharCode = Key;
  return Key == 0;
}

// Only ASCII characters pass through OnKeyPress (a Char is one byte of UTF-8); the others go
// on as they are.
bool TWinControl::DoKeyPress(TWMKey& Message) {
  if (TCustomForm* Form = PreviewForm(this); Form && Form->DoKeyPress(Message)) return true;
  if (ControlStyle().Contains(csNoStdEvents) || Message.CharCode > 0x7F) return false;
  char Key = char(Message.CharCode);
  KeyPress(Key);
  Message.CharCode = WPARAM(static_cast<unsigned char>(Key));
  return Key == '\0';
}

// A key on its way to this (focused) control: a menu shortcut runs its item; Tab, arrows, Enter
// and Escape become dialog keys of the form unless the control wants them. Result 1 keeps the
// key from being dispatched.
void TWinControl::CNKeyDown(TWMKey& Message) {
  Message.Result = 1;
  if (IsMenuKey(this, Message)) return;   // a menu's shortcut, F10 or Alt for the bar
  if (!IsDesigning()) {
    if (Perform(CM_CHILDKEY, Message.CharCode, ObjectToLParam(this)) != 0) return;
    LRESULT Mask = 0;
    switch (Message.CharCode) {
      case VK_TAB: Mask = DLGC_WANTTAB; break;
      case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: Mask = DLGC_WANTARROWS; break;
      case VK_RETURN: case VK_EXECUTE: case VK_ESCAPE: case VK_CANCEL: Mask = DLGC_WANTALLKEYS; break;
      default: break;
    }
    if (Mask != 0 && Perform(CM_WANTSPECIALKEY, Message.CharCode, Message.KeyData) == 0 &&
        (Perform(WM_GETDLGCODE, 0, 0) & Mask) == 0)
      if (TCustomForm* Form = DialogForm(this);
          Form && Form->Perform(CM_DIALOGKEY, Message.CharCode, Message.KeyData) != 0)
        return;
  }
  Message.Result = 0;
}

// A character for a control that does not take characters (or one typed with Alt) may be an
// accelerator of some control on the form.
void TWinControl::CNChar(TWMKey& Message) {
  Message.Result = 1;
  if (!IsDesigning()) {
    const bool Sys = Message.Msg == CN_SYSCHAR;
    if (Sys || (Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) == 0)
      if (TCustomForm* Form = DialogForm(this);
          Form && Form->Perform(CM_DIALOGCHAR, Message.CharCode, Message.KeyData) != 0)
        return;
  }
  Message.Result = 0;
}

void TWinControl::CMDialogKey(TWMKey& Message) { Broadcast(Message.Message); }

void TWinControl::CMDialogChar(TWMKey& Message) { Broadcast(Message.Message); }

void TWinControl::DoEnter() {
  if (OnEnter.Assigned()) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit.Assigned()) OnExit(this);
}

}  // namespace fw
