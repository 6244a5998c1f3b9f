// Menus: the menu bar of a form. The windowing layer knows no menus, so the form passes its
// non-client messages here: the bar takes SM_CYMENU off the top of the client area, is painted
// after the frame, answers HTMENU to hit tests and starts a tracking session when pressed or
// opened from the keyboard. Shortcuts of focused controls pass here too (IsMenuKey).
#include <algorithm>

#include "framework/ui/Forms.h"
#include "framework/ui/MenusDetail.h"
#include "framework/win/WinGdi.h"

namespace fw {

namespace menus_detail {

TMainMenu* BarMenuOf(const TCustomForm* Form) {
  auto* Menu = Form ? Form->Menu() : nullptr;
  if (!Menu || !Menu->HasVisibleItems()) return nullptr;
  auto* Self = const_cast<TCustomForm*>(Form);
  // A child window has no menu bar, as in the classic window manager.
  if (Self->HandleAllocated()) return (GetWindowLong(Self->Handle(), GWL_STYLE) & WS_CHILD) ? nullptr : Menu;
  return Form->Parent() || Form->ParentWindow() ? nullptr : Menu;
}

void RedrawBar(TCustomForm* Form, int Hot, bool Open) {
  TMainMenu* Menu = BarMenuOf(Form);
  if (!Menu || !Form->HandleAllocated() || !IsWindowVisible(Form->Handle())) return;
  const TRect Bar = MenuBarRect(Form);
  if (Bar.IsEmpty()) return;
  const HDC Dc = GetWindowDC(Form->Handle());
  PaintBar(Dc, Menu, Bar, Hot, Open);
  ReleaseDC(Form->Handle(), Dc);
}

void MenuBarRowChanged(TMainMenu* Menu) {
  if (!ApplicationExists() || Menu->IsLoading()) return;
  for (int I = 0; I < Screen->CustomFormCount(); ++I) {
    TCustomForm* Form = Screen->CustomForms(I);
    if (Form->Menu() == Menu && !Form->IsDestroying()) Form->Perform(CM_MENUCHANGED, 0, 0);
  }
}

void RedrawMenuBars(TMainMenu* Menu) {
  if (!ApplicationExists() || Menu->IsLoading()) return;
  for (int I = 0; I < Screen->CustomFormCount(); ++I) {
    TCustomForm* Form = Screen->CustomForms(I);
    if (Form->Menu() != Menu || Form->IsDestroying()) continue;
    int Hot = -1;
    bool Open = false;
    TrackedBarState(Form, Hot, Open);
    RedrawBar(Form, Hot, Open);
  }
}

}  // namespace menus_detail

using namespace menus_detail;

namespace {

// The form window whose Alt key went down with nothing else since: its release opens the bar.
HWND GAltPending = nullptr;

constexpr LPARAM KeyRepeatBit = LPARAM(1) << 30;

TPoint WindowOrigin(TCustomForm* Form) {
  RECT Window;
  GetWindowRect(Form->Handle(), &Window);
  return {Window.Left, Window.Top};
}

void RunBar(TCustomForm* Form, TMainMenu* Menu, int Index, TBarStart Start, bool Open) {
  TMenuItem* Chosen = TrackBar(Form, Menu, Index, Start, Open);
  if (Chosen) Chosen->Click();
}

void StartFromKeyboard(TCustomForm* Form, TMainMenu* Menu) {
  const int First = NextSelectable(Menu->Items(), -1, 1);
  if (First >= 0) RunBar(Form, Menu, First, TBarStart::Keyboard, false);
}

// The top item under a screen point of the bar; -1 between items.
int BarItemAt(TCustomForm* Form, TMainMenu* Menu, TPoint Screen) {
  const TPoint O = WindowOrigin(Form);
  const std::vector<TRect> Items = LayoutBar(Menu, MenuBarRect(Form));
  for (int I = 0; I < int(Items.size()); ++I)
    if (Items[size_t(I)].Offset(O.X, O.Y).Contains(Screen)) return I;
  return -1;
}

bool AltHeld(LPARAM KeyData) { return (KeyData & (LPARAM(1) << 29)) || GetKeyState(VK_MENU) < 0; }

// The form whose CM_DIALOGCHAR is being handled by the form itself, first.
TCustomForm* GFormHasDialogChar = nullptr;

// Alt with a character: the form's own handling (its controls' accelerators) comes first, then
// the top item the character names opens.
bool BarAccelerator(TCustomForm* Form, TMainMenu* Menu, TMessage& Message) {
  if (GFormHasDialogChar == Form) return false;
  TCustomForm* Outer = GFormHasDialogChar;
  GFormHasDialogChar = Form;
  TComponentGuard FormAlive(Form);
  LRESULT Taken = 0;
  try {
    Taken = Form->Perform(CM_DIALOGCHAR, Message.WParam, Message.LParam);
  } catch (...) {
    GFormHasDialogChar = Outer;
    throw;
  }
  GFormHasDialogChar = Outer;
  Message.Result = Taken;
  if (Taken != 0 || !FormAlive.Alive()) return true;
  const int Index = FindAccelerator(Menu->Items(), char(Message.WParam));
  if (Index >= 0) {
    Message.Result = 1;
    RunBar(Form, Menu, Index, TBarStart::Keyboard, true);
  }
  return true;
}

}  // namespace

int MenuBarHeight(const TCustomForm* Form) { return BarMenuOf(Form) ? GetSystemMetrics(SM_CYMENU) : 0; }

TRect MenuBarRect(TCustomForm* Form) {
  if (!BarMenuOf(Form) || !Form->HandleAllocated()) return {};
  const HWND Wnd = Form->Handle();
  POINT Client{0, 0};
  ClientToScreen(Wnd, &Client);
  RECT ClientRect;
  GetClientRect(Wnd, &ClientRect);
  const TPoint O = WindowOrigin(Form);
  const int Left = Client.X - O.X, Bottom = Client.Y - O.Y;
  return {Left, Bottom - GetSystemMetrics(SM_CYMENU), Left + ClientRect.Width(), Bottom};
}

TRect MenuItemRect(const TMenuItem* Item) {
  const TRect InPopup = TrackedItemRect(Item);
  if (!InPopup.IsEmpty() || !ApplicationExists() || !Item->Parent()) return InPopup;
  TMenu* Menu = Item->GetParentMenu();
  if (!Menu || Item->Parent() != Menu->Items()) return {};
  for (int I = 0; I < Screen->CustomFormCount(); ++I) {
    TCustomForm* Form = Screen->CustomForms(I);
    if (BarMenuOf(Form) != Menu || !Form->HandleAllocated()) continue;
    const std::vector<TRect> Items = LayoutBar(static_cast<TMainMenu*>(Menu), MenuBarRect(Form));
    const int Index = Item->MenuIndex();
    if (Index >= int(Items.size()) || Items[size_t(Index)].IsEmpty()) continue;
    const TPoint O = WindowOrigin(Form);
    return Items[size_t(Index)].Offset(O.X, O.Y);
  }
  return {};
}

bool MenuBarMessage(TCustomForm* Form, TMessage& Message) {
  if (Message.Msg == CM_MENUCHANGED) {
    if (Form->HandleAllocated())
      SetWindowPos(Form->Handle(), nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return false;
  }
  TMainMenu* Menu = BarMenuOf(Form);
  if (!Menu || !Form->HandleAllocated()) return false;
  TControl* Base = Form;   // the window's default handling, before the bar is added
  switch (Message.Msg) {
    case WM_NCCALCSIZE: {
      Base->DefaultHandler(Message);
      if (auto* R = reinterpret_cast<RECT*>(Message.LParam))
        R->Top = std::min(R->Top + GetSystemMetrics(SM_CYMENU), R->Bottom);
      return true;
    }
    case WM_NCPAINT: {
      Base->DefaultHandler(Message);
      int Hot = -1;
      bool Open = false;
      TrackedBarState(Form, Hot, Open);
      RedrawBar(Form, Hot, Open);
      return true;
    }
    case WM_NCHITTEST: {
      const TPoint O = WindowOrigin(Form);
      const TPoint P{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
      if (!MenuBarRect(Form).Offset(O.X, O.Y).Contains(P)) return false;
      Message.Result = HTMENU;
      return true;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
      if (Message.WParam != WPARAM(HTMENU)) return false;
      const int Index = BarItemAt(Form, Menu, {GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
      Message.Result = 0;
      if (Index >= 0) RunBar(Form, Menu, Index, TBarStart::Mouse, true);
      return true;
    }
    case CM_DIALOGCHAR:
      return AltHeld(Message.LParam) && BarAccelerator(Form, Menu, Message);
    default:
      return false;
  }
}

bool IsMenuKey(TWinControl* Control, const TWMKey& Message) {
  if (!Control || Control->IsDesigning()) return false;
  TCustomForm* Form = GetParentForm(Control);
  TMainMenu* Bar = BarMenuOf(Form);
  const WORD Key = WORD(Message.CharCode);
  switch (Message.Msg) {
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN: {
      const bool AltAlone = Key == VK_MENU && !(Message.KeyData & KeyRepeatBit);
      GAltPending = AltAlone && Bar ? Form->Handle() : nullptr;
      if (Key == VK_MENU || Key == VK_SHIFT || Key == VK_CONTROL) return false;
      for (TControl* C = Control; C; C = C->Parent()) {
        auto* Popup = C->PopupMenu();
        if (Popup && Popup->IsShortCut(Message)) return true;
      }
      auto* Menu = Form ? Form->Menu() : nullptr;
      if (Menu && Menu->IsShortCut(Message)) return true;
      const bool PlainF10 = Key == VK_F10 && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0;
      if (!PlainF10 || !Bar) return false;
      StartFromKeyboard(Form, Bar);
      return true;
    }
    case CN_KEYUP:
    case CN_BASE + WM_SYSKEYUP: {
      const bool Pending = Bar && Key == VK_MENU && GAltPending == Form->Handle();
      GAltPending = nullptr;
      if (!Pending) return false;
      StartFromKeyboard(Form, Bar);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace fw
