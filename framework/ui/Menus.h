// Menus: menu items with sub-items, check marks, radio groups and shortcuts; the main menu a form
// shows as a bar in its non-client area and the popup menus controls show on a right click.
//
// Sections: types · shortcuts · TMenuItem · TMenu · TMainMenu · TPopupMenu · what forms and
// controls call.
//
// Sources: Menus.cpp (items, menus, shortcuts, the published part), MenusTrack.cpp (the popup
// windows and the modal tracking loop), MenusBar.cpp (the menu bar of a form).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Classes.h"
#include "framework/graphics/Graphics.h"
#include "framework/ui/Forward.h"
#include "framework/ui/Messages.h"

namespace fw {

FW_DECLARE_EXCEPTION(EMenuError, Exception)

// ---- Types ------------------------------------------------------------------------------------

// A key with its modifiers in one word: the virtual key in the low byte, scShift, scCtrl and
// scAlt above it; 0 (scNone) is no shortcut.
enum TShortCut : uint16_t {};
FW_INTEGER_TYPE(TShortCut)
constexpr TShortCut scNone = TShortCut(0);
constexpr uint16_t scShift = 0x2000;
constexpr uint16_t scCtrl = 0x4000;
constexpr uint16_t scAlt = 0x8000;

enum TPopupAlignment : uint8_t { paLeft, paRight, paCenter };
FW_ENUM(TPopupAlignment, paLeft, paRight, paCenter)

// tbRightButton: either button chooses an item; tbLeftButton: only the left one.
enum TTrackButton : uint8_t { tbRightButton, tbLeftButton };
FW_ENUM(TTrackButton, tbRightButton, tbLeftButton)

// ---- Shortcuts ----------------------------------------------------------------------------------

TShortCut ShortCut(WORD Key, TShiftState Shift);
void ShortCutToKey(TShortCut ShortCut, WORD& Key, TShiftState& Shift);
// "Ctrl+X", "Shift+Ctrl+S", "F5", "Del", "Ins", "Alt+BkSp" ...; empty for scNone or a key
// without a name.
std::string ShortCutToText(TShortCut ShortCut);
// The inverse of ShortCutToText, ignoring case; scNone for text that names no shortcut.
TShortCut TextToShortCut(std::string_view Text);

// A caption without its '&' accelerator marks ("&&" stays one '&').
std::string StripHotkey(std::string_view Caption);
// The accelerator character of a caption, upper-cased; '\0' when it has none.
char GetHotkey(std::string_view Caption);

// The caption that makes an item a separator line.
inline constexpr const char cLineCaption[] = "-";

// ---- TMenuItem --------------------------------------------------------------------------------

// One entry of a menu: a command, a separator ("-") or the parent of a sub-menu. Items are
// components owned by the form (streamed as children of their menu and parent item); an item
// deletes its sub-items when it goes, and leaves its parent.
class TMenuItem : public TComponent {
  FW_COMPONENT(TMenuItem, TComponent)
public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  // Sub-items. A bad index raises EMenuError; so does adding an item that already has a
  // parent, or an item to itself or to one of its own sub-items.
  int Count() const { return int(FItems.size()); }
  TMenuItem* Items(int Index) const;
  void Add(TMenuItem* Item);
  void Insert(int Index, TMenuItem* Item);
  // Delete and Remove take the item out without freeing it; Clear frees every sub-item.
  void Delete(int Index);
  void Remove(TMenuItem* Item);
  void Clear();
  int IndexOf(const TMenuItem* Item) const;   // -1 when not a sub-item
  // The first sub-item whose caption without accelerators equals ACaption (any case); nullptr
  // when none.
  TMenuItem* Find(std::string_view ACaption) const;
  TMenuItem* Parent() const { return FParent; }
  // The position among the parent's sub-items; -1 without a parent.
  int MenuIndex() const;
  void SetMenuIndex(int Value);
  // The menu this item is in (through its parents); nullptr when it is in none.
  TMenu* GetParentMenu() const;

  // Text
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  bool IsLine() const { return FCaption == cLineCaption; }
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value) { FHint = Value; }

  // State. Checking a RadioItem unchecks the radio items of its GroupIndex among its siblings.
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool Value);
  uint8_t GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(uint8_t Value);
  // A click toggles Checked (a radio item only ever checks itself).
  bool AutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool Value) { FAutoCheck = Value; }
  // This item and every parent are enabled and visible: what a click needs.
  bool IsReachable() const;
  // This item and every parent are enabled: what a shortcut needs. Hidden items keep theirs, as
  // in the classic menus (a window that hides its menu bar still answers its keys).
  bool IsShortCutEnabled() const;

  // Shortcut
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value);

  // The picture a popup shows in the item's check column (its bottom-left pixel's colour is
  // left out); a checked item with one shows it framed as pressed instead of the mark.
  TBitmap* Bitmap() const;
  void SetBitmap(TBitmap* Value);
  bool HasBitmap() const;
  // Stored settings for toolbars and editors that draw their own menus
  int HelpContext() const { return FHelpContext; }
  void SetHelpContext(int Value) { FHelpContext = Value; }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value) { FImageIndex = Value; }

  // Runs the item's command: AutoCheck, then OnClick.
  virtual void Click();

  // Streaming: an item's parent component is its parent item, or the menu for a top item.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

  // Events
  TNotifyEvent OnClick;

protected:
  // Something shown about the item changed: its menu redraws (a bar, an open popup).
  virtual void MenuChanged(bool Rebuild);
  bool IsBitmapStored() const;

private:
  friend class TMenu;
  void CheckInsert(const TMenuItem* Item) const;
  void TurnSiblingsOff();

  std::vector<TMenuItem*> FItems;   // not owned as components: deleted with this item
  TMenuItem* FParent = nullptr;
  TMenu* FMenu = nullptr;           // set on a menu's root item only
  std::string FCaption;
  std::string FHint;
  TShortCut FShortCut = scNone;
  int FHelpContext = 0;
  int FImageIndex = -1;
  mutable std::unique_ptr<TBitmap> FBitmap;   // made on first use
  uint8_t FGroupIndex = 0;
  bool FChecked = false;
  bool FEnabled = true;
  bool FVisible = true;
  bool FRadioItem = false;
  bool FAutoCheck = false;
};

// ---- TMenu ------------------------------------------------------------------------------------

// What main and popup menus share: the root item holding the top items, shortcuts.
class TMenu : public TComponent {
  FW_COMPONENT(TMenu, TComponent)
public:
  explicit TMenu(TComponent* AOwner);
  ~TMenu() override;

  // The root item: its sub-items are the menu's top items. It has no name and is owned by the
  // menu alone.
  TMenuItem* Items() const { return FItems.get(); }

  // Shortcuts: the item with that shortcut whose shortcut is enabled (IsShortCutEnabled), found
  // depth first; nullptr when none.
  TMenuItem* FindShortCut(TShortCut Value) const;
  // Runs the item whose shortcut is the key of Message with the modifiers held now; true when
  // one ran.
  bool IsShortCut(const TWMKey& Message);

  // Streaming: the top items are the menu's children.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

  // Events: any change of an item of the menu (after it is made).
  TNotifyEvent OnChange;

protected:
  // An item of this menu changed; Rebuild when items came, went or were shown or hidden.
  virtual void MenuChanged(TMenuItem* Source, bool Rebuild);

private:
  friend class TMenuItem;
  std::unique_ptr<TMenuItem> FItems;
};

// ---- TMainMenu ----------------------------------------------------------------------------------

// The menu of a form, shown as a bar under its caption (the form's Menu). The bar adds
// SM_CYMENU to the form's non-client area; a click on a top item opens its drop-down, Alt or F10
// puts the bar under the keyboard, and Alt with a top item's accelerator opens that item.
class TMainMenu : public TMenu {
  FW_COMPONENT(TMainMenu, TMenu)
public:
  explicit TMainMenu(TComponent* AOwner);
  ~TMainMenu() override;

  // Whether any top item is visible: a bar without one takes no row, while the hidden items'
  // shortcuts still run.
  bool HasVisibleItems() const;

protected:
  // Redraws the bar of every form showing this menu, and gives or takes its row when the first
  // top item shows or the last one hides.
  void MenuChanged(TMenuItem* Source, bool Rebuild) override;

private:
  bool FBarShown = false;
};

// ---- TPopupMenu ---------------------------------------------------------------------------------

// A menu shown at a point by Popup, or by a right click on a control whose PopupMenu it is.
class TPopupMenu : public TMenu {
  FW_COMPONENT(TPopupMenu, TMenu)
public:
  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;

  // Fires OnPopup, shows the menu with its corner at (X, Y) (screen coordinates, moved to stay
  // on the screen) and tracks the mouse and keyboard until it closes. The chosen item's click
  // runs before Popup returns, after the menu's windows are gone.
  virtual void Popup(int X, int Y);
  // The item the last Popup chose; nullptr when it was closed without a choice.
  TMenuItem* ChosenItem() const { return FChosenItem; }

  // The control the menu was last opened for by a right click (kept with free notification).
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* Value);
  TPoint PopupPoint() const { return FPopupPoint; }

  // Settings
  bool AutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool Value) { FAutoPopup = Value; }
  TPopupAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TPopupAlignment Value) { FAlignment = Value; }
  TTrackButton TrackButton() const { return FTrackButton; }
  void SetTrackButton(TTrackButton Value) { FTrackButton = Value; }

  // Events
  TNotifyEvent OnPopup;

protected:
  virtual void DoPopup();
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TComponent* FPopupComponent = nullptr;
  TMenuItem* FChosenItem = nullptr;   // cleared by Notification
  TPoint FPopupPoint;
  TPopupAlignment FAlignment = paLeft;
  TTrackButton FTrackButton = tbRightButton;
  bool FAutoPopup = true;
};

// ---- What forms and controls call -------------------------------------------------------------

// A key on its way to the focused Control (the CN_ message of a key going down or up). Going
// down, it runs the shortcut of an enabled item of the popup menus of Control and its parents,
// then of its form's main menu; F10, and Alt pressed and released alone, put the form's menu
// bar under the keyboard. True when the key was used that way; it is then consumed.
bool IsMenuKey(TWinControl* Control, const TWMKey& Message);

// A message to a form's window, offered to the form's main menu before the form handles it:
// WM_NCCALCSIZE, WM_NCPAINT and WM_NCHITTEST with the bar, presses on the bar, Alt with a top
// item's accelerator (CM_DIALOGCHAR, after the form's controls had their chance), and
// CM_MENUCHANGED (the frame is measured again). True when the message was handled here; a form
// without a main menu leaves every message but CM_MENUCHANGED alone.
bool MenuBarMessage(TCustomForm* Form, TMessage& Message);

// The height the menu bar adds to a form's non-client area: SM_CYMENU for a top-level form with
// a main menu, 0 otherwise.
int MenuBarHeight(const TCustomForm* Form);
// The menu bar's rectangle in the form window's coordinates (origin at its outer corner);
// empty without a bar or a window.
TRect MenuBarRect(TCustomForm* Form);

// Where an item shows on the screen: in an open popup, or as a top item in a form's menu bar;
// empty when it shows nowhere.
TRect MenuItemRect(const TMenuItem* Item);

// A menu is being tracked (a popup, or a form's bar under the mouse or the keyboard).
bool MenuTracking();
// Closes any menu being tracked, as if Escape had been pressed until none was left.
void CancelMenuTracking();

}  // namespace fw
