// Menus: shortcuts and their texts, TMenuItem (sub-items, state, radio groups, streaming),
// TMenu and its shortcuts, TMainMenu, TPopupMenu and the published part of each.
#include "framework/ui/Menus.h"

#include "framework/ui/UiConsts.h"
#include "framework/ui/Forms.h"
#include "framework/ui/MenusDetail.h"
#include "framework/core/Utf8.h"

namespace fw {

// ---------------------------------------------------------------------------------------------
// Shortcuts

namespace {

// Turns keys into shortcut words, those words into text and back, and keeps the tree of items
// behind a menu. The tree hangs from a root item whose FMenu points at its menu; other items find
// the menu by climbing to that root. Setters that change what is shown report upward: the item's
// MenuChanged calls the menu's, which tells the tracking code, fires OnChange and, for a main
// menu, redraws the bars. Commands run through Click, reached from IsShortCut or Popup; handlers
// called on the way may delete items or the menu, so both hold guards and test them before going
// on.
struct TKeyName {
  WORD Key;
  const char* Name;
};

// The keys with a name of their own; letters, digits and function keys are made up below.
constexpr TKeyName KeyNames[] = {
    {VK_BACK, SmkcBkSp},       {VK_TAB, SmkcTab},          {VK_RETURN, SmkcEnter},
    {VK_ESCAPE, SmkcEsc},      {VK_SPACE, SmkcSpace},      {VK_PRIOR, SmkcPgUp},
    {VK_NEXT, SmkcPgDn},       {VK_END, SmkcEnd},          {VK_HOME, SmkcHome},
    {VK_LEFT, SmkcLeft},       {VK_UP, SmkcUp},            {VK_RIGHT, SmkcRight},
    {VK_DOWN, SmkcDown},       {VK_INSERT, SmkcIns},       {VK_DELETE, SmkcDel},
    {VK_OEM_1, ";"},           {VK_OEM_PLUS, "="},         {VK_OEM_COMMA, ","},
    {VK_OEM_MINUS, "-"},       {VK_OEM_PERIOD, "."},       {VK_OEM_2, "/"},
    {VK_OEM_3, "`"},           {VK_OEM_4, "["},            {VK_OEM_5, "\\"},
    {VK_OEM_6, "]"},           {VK_OEM_7, "'"},
};

// The numeric keypad after VK_NUMPAD0: the digits, then * + separator - . /
constexpr const char NumPadNames[] = "0123456789*+,-./";

// The table is searched first, then the ranges whose names can be computed. An empty result means
// the key has no name, and both text conversions below rely on that.
std::string KeyName(WORD Key) {
  for (const TKeyName& K : KeyNames)
    if (K.Key == Key) return K.Name;
  // Virtual-key codes of digits and letters equal their ASCII codes, so the code itself is the
  // character.
  if ((Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z')) return std::string(1, char(Key));
  // These are 16 consecutive codes, one for each character of NumPadNames: VK_MULTIPLY gives 0x6A
  // - 0x60 = 10, the '*'.
  if (Key >= VK_NUMPAD0 && Key <= VK_DIVIDE)
    return std::string(SmkcNum) + NumPadNames[Key - VK_NUMPAD0];
  if (Key >= VK_F1 && Key <= VK_F24) return "F" + IntToStr(Key - VK_F1 + 1);
  return {};
}

// Takes Prefix off the front of Text when it is there (any case).
bool TakePrefix(std::string_view& Text, std::string_view Prefix) {
  if (Text.size() < Prefix.size() || !SameText(Text.substr(0, Prefix.size()), Prefix)) return false;
  Text.remove_prefix(Prefix.size());
  return true;
}

}  // namespace

// The key has to fit the low byte, or it would run into the modifier bits. 'S' (0x53) with Shift
// and Ctrl gives 0x53 | 0x2000 | 0x4000 = 0x6053. Key 0 gives scNone even with modifiers held, and
// other members of Shift are ignored.
TShortCut ShortCut(WORD Key, TShiftState Shift) {
  if (Key == 0 || Key > 0xFF) return scNone;
  uint16_t Result = Key;
  if (Shift.Contains(ssShift)) Result |= scShift;
  if (Shift.Contains(ssCtrl)) Result |= scCtrl;
  if (Shift.Contains(ssAlt)) Result |= scAlt;
  return TShortCut(Result);
}

// Both outputs are overwritten, so scNone comes back as key 0 with an empty Shift.
void ShortCutToKey(TShortCut ShortCut, WORD& Key, TShiftState& Shift) {
  Key = WORD(ShortCut & 0xFF);
  Shift = {};
  if (ShortCut & scShift) Shift.Include(ssShift);
  if (ShortCut & scCtrl) Shift.Include(ssCtrl);
  if (ShortCut & scAlt) Shift.Include(ssAlt);
}

// Modifiers alone make no text: without a key name the result is empty whatever bits are set. The
// prefixes come out in a fixed order, Shift, Ctrl, Alt.
std::string ShortCutToText(TShortCut ShortCut) {
  const std::string Name = KeyName(WORD(ShortCut & 0xFF));
  if (Name.empty()) return {};
  std::string Result;
  if (ShortCut & scShift) Result += SmkcShift;
  if (ShortCut & scCtrl) Result += SmkcCtrl;
  if (ShortCut & scAlt) Result += SmkcAlt;
  return Result + Name;
}

TShortCut TextToShortCut(std::string_view Text) {
  uint16_t Modifiers = 0;
  // Passes repeat until one takes nothing off, so modifiers are accepted in any order, and a
  // repeated one only sets its bit again.
  for (bool Found = true; Found;) {
    Found = false;
    for (auto [Prefix, Bit] : {std::pair{SmkcShift, scShift}, {SmkcCtrl, scCtrl}, {SmkcAlt, scAlt}})
      if (TakePrefix(Text, Prefix)) {
        Modifiers |= Bit;
        Found = true;
      }
  }
  // Text that held nothing but modifiers names no key.
  if (Text.empty()) return scNone;
  // KeyName is tried on every code instead of keeping a reverse table, so the two directions
  // cannot drift apart. If two codes share a name, the lower one wins.
  for (WORD Key = 1; Key <= 0xFF; ++Key) {
    const std::string Name = KeyName(Key);
    if (!Name.empty() && SameText(Name, Text)) return TShortCut(Modifiers | Key);
  }
  return scNone;
}

// Each '&' is skipped and the character after it is copied unseen, which is how "&&" leaves one
// '&': "&Save && E&xit" becomes "Save & Exit". A single '&' at the end is dropped.
std::string StripHotkey(std::string_view Caption) {
  std::string Result;
  Result.reserve(Caption.size());
  for (size_t I = 0; I < Caption.size(); ++I) {
    if (Caption[I] == '&') {
      if (++I == Caption.size()) break;
    }
    Result += Caption[I];
  }
  return Result;
}

char GetHotkey(std::string_view Caption) {
  for (size_t I = 0; I + 1 < Caption.size(); ++I) {
    if (Caption[I] != '&') continue;
    if (Caption[I + 1] != '&') {
      return AsciiUpper(Caption[I + 1]);
    }
    ++I;   // "&&" is a plain '&'
  }
  return '\0';
}

// ---------------------------------------------------------------------------------------------
// TMenuItem

FW_PUBLISHED(TMenuItem) {
  // The defaults here repeat the initial values of the fields in the class, so a change to one
  // needs the same change to the other.
  p.Property("AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck).Default(false);
  // Reading Bitmap creates the object, so IsBitmapStored looks at the field directly and an unused
  // bitmap stays unmade.
  p.Property("Bitmap", &TMenuItem::Bitmap, &TMenuItem::SetBitmap).Stored(&TMenuItem::IsBitmapStored);
  p.Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption).Type(CaptionTypeInfo());
  p.Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Default(false);
  p.Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true);
  p.Property("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex).Default(0);
  p.Property("HelpContext", &TMenuItem::HelpContext, &TMenuItem::SetHelpContext).Default(0);
  p.Property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint);
  p.Property("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex).Default(-1);
  p.Property("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem).Default(false);
  p.Property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut).Default(scNone);
  p.Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Default(true);
  p.Event("OnClick", &TMenuItem::OnClick);
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

// The item leaves its parent first, so the parent's list never holds a deleted item, and then
// deletes its sub-items from the last to the first.
TMenuItem::~TMenuItem() {
  Destroying();
  if (FParent) FParent->Remove(this);
  while (!FItems.empty()) {
    TMenuItem* Item = FItems.back();
    FItems.pop_back();
    // With its parent cleared, the sub-item's destructor does not call Remove on this
    // half-destroyed item, whose list no longer has it.
    Item->FParent = nullptr;
    delete Item;
  }
}

// ---- Sub-items ----------------------------------------------------------------------------------

TMenuItem* TMenuItem::Items(int Index) const {
  if (Index < 0 || Index >= Count()) throw EMenuError(Format(SMenuIndexError, Index, GetNamePath()));
  return FItems[size_t(Index)];
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

void TMenuItem::CheckInsert(const TMenuItem* Item) const {
  FW_ASSERT(Item != nullptr, "a menu item to insert");
  if (Item->FMenu) throw EMenuError(Format(SMenuRootInserted, Item->FMenu->Name()));
  if (Item->FParent) throw EMenuError(Format(SMenuReinserted, Item->Name()));
  // The walk starts at this item and goes up through its parents, so it catches both an item put
  // into itself and one put below itself. Such a cycle would make GetParentMenu loop forever.
  for (const TMenuItem* P = this; P; P = P->FParent)
    if (P == Item) throw EMenuError(Format(SMenuIntoItself, Item->Name()));
}

// Both checks come before the first change, so a refused insert leaves the tree as it was. Index
// may equal Count(), which appends.
void TMenuItem::Insert(int Index, TMenuItem* Item) {
  CheckInsert(Item);
  if (Index < 0 || Index > Count()) throw EMenuError(Format(SMenuIndexError, Index, GetNamePath()));
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
  // A checked radio item brought in from outside wins over the one already checked in its group.
  // FParent must be set by now, since TurnSiblingsOff finds the siblings through it.
  if (Item->FChecked && Item->FRadioItem) Item->TurnSiblingsOff();
  MenuChanged(true);
}

void TMenuItem::Delete(int Index) {
  // Items raises on a bad index before anything is changed.
  TMenuItem* Item = Items(Index);
  FItems.erase(FItems.begin() + Index);
  Item->FParent = nullptr;
  // The notice goes out from the parent, because the removed item can no longer reach the menu.
  MenuChanged(true);
}

void TMenuItem::Remove(TMenuItem* Item) {
  const int Index = IndexOf(Item);
  // A null Item is not found either, and is reported with an empty name.
  if (Index < 0) throw EMenuError(Format(SMenuNotFound, Item ? Item->Name() : std::string(), GetNamePath()));
  Delete(Index);
}

void TMenuItem::Clear() {
  while (!FItems.empty()) delete FItems.back();   // each takes itself out
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
  for (size_t I = 0; I < FItems.size(); ++I)
    if (FItems[I] == Item) return int(I);
  return -1;
}

TMenuItem* TMenuItem::Find(std::string_view ACaption) const {
  const std::string Wanted = StripHotkey(ACaption);
  for (TMenuItem* Item : FItems)
    if (AnsiSameText(StripHotkey(Item->FCaption), Wanted)) return Item;
  return nullptr;
}

int TMenuItem::MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }

// Value is the final position, counted after the item has been taken out: moving A to 2 in A, B, C
// leaves B, C and then gives B, C, A. That is why Count() itself is out of range here, unlike in
// Insert. Without a parent the call does nothing.
void TMenuItem::SetMenuIndex(int Value) {
  if (!FParent) return;
  if (Value < 0 || Value >= FParent->Count())
    throw EMenuError(Format(SMenuIndexError, Value, FParent->GetNamePath()));
  auto& Siblings = FParent->FItems;
  Siblings.erase(Siblings.begin() + MenuIndex());
  Siblings.insert(Siblings.begin() + Value, this);
  FParent->MenuChanged(true);
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* Item = this;
  while (Item->FParent) Item = Item->FParent;
  return Item->FMenu;
}

// ---- Text and state -------------------------------------------------------------------------------

void TMenuItem::SetCaption(const std::string& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  MenuChanged(true);
}

void TMenuItem::SetChecked(bool Value) {
  if (FChecked == Value) return;
  FChecked = Value;
  // FChecked is already set here. The siblings are switched off with SetChecked(false), which does
  // not come back to this branch, so the calls do not recurse; their change notices go out before
  // this item's own.
  if (Value && FRadioItem) TurnSiblingsOff();
  MenuChanged(false);
}

void TMenuItem::TurnSiblingsOff() {
  if (!FParent) return;
  for (TMenuItem* Sibling : FParent->FItems)
    if (Sibling != this && Sibling->FRadioItem && Sibling->FGroupIndex == FGroupIndex)
      Sibling->SetChecked(false);
}

void TMenuItem::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  MenuChanged(false);
}

void TMenuItem::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  MenuChanged(true);
}

void TMenuItem::SetRadioItem(bool Value) {
  if (FRadioItem == Value) return;
  FRadioItem = Value;
  // Checked, RadioItem and GroupIndex can be set in any order, as when properties are loaded one
  // by one, so each of the three setters enforces one checked item per group.
  if (FChecked && FRadioItem) TurnSiblingsOff();
  MenuChanged(false);
}

void TMenuItem::SetGroupIndex(uint8_t Value) {
  if (FGroupIndex == Value) return;
  FGroupIndex = Value;
  // The group number sends no notice of its own; siblings that get unchecked send theirs.
  if (FChecked && FRadioItem) TurnSiblingsOff();
}

bool TMenuItem::IsReachable() const {
  // The walk stops at the menu's root item, whose own Enabled and Visible do not count. An item in
  // no menu can still be reachable, so callers that need a menu check GetParentMenu as well.
  for (const TMenuItem* Item = this; Item && !Item->FMenu; Item = Item->FParent)
    if (!Item->FEnabled || !Item->FVisible) return false;
  return true;
}

bool TMenuItem::IsShortCutEnabled() const {
  for (const TMenuItem* Item = this; Item && !Item->FMenu; Item = Item->FParent)
    if (!Item->FEnabled) return false;
  return true;
}

void TMenuItem::SetShortCut(TShortCut Value) {
  if (FShortCut == Value) return;
  FShortCut = Value;
  MenuChanged(true);
}

TBitmap* TMenuItem::Bitmap() const {
  if (!FBitmap) FBitmap = std::make_unique<TBitmap>();
  return FBitmap.get();
}

// Going through Bitmap() makes sure there is an object to assign to; the pointer passed in is not
// kept.
void TMenuItem::SetBitmap(TBitmap* Value) { Bitmap()->Assign(Value); }

bool TMenuItem::HasBitmap() const { return FBitmap && !FBitmap->Empty(); }

bool TMenuItem::IsBitmapStored() const { return HasBitmap(); }

// ---- Behaviour ------------------------------------------------------------------------------------

void TMenuItem::Click() {
  // The check mark changes before OnClick, so the handler sees the new state. An item with
  // sub-items is never checked by a click. Click does not test Enabled or Visible; IsShortCut does
  // that before it runs the item.
  if (FAutoCheck && FItems.empty()) SetChecked(FRadioItem ? true : !FChecked);
  if (OnClick.Assigned()) OnClick(this);
}

void TMenuItem::MenuChanged(bool Rebuild) {
  TMenu* Menu = GetParentMenu();
  // Items outside a menu have nobody to tell, and nothing is reported once the item or its menu
  // has begun to go.
  if (Menu && !Menu->IsDestroying() && !IsDestroying()) Menu->MenuChanged(this, Rebuild);
}

// ---- Streaming ------------------------------------------------------------------------------------

TComponent* TMenuItem::GetParentComponent() const {
  // A top item's real parent is the root item, which is internal to the menu, so the menu is named
  // in its place. SetParentComponent makes the reverse step through Menu->Items().
  if (FParent && FParent->FMenu) return FParent->FMenu;
  return FParent;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
  // The old parent has to be left first, because Add refuses an item that still has one.
  if (FParent) FParent->Remove(this);
  if (auto* Menu = dyn_cast<TMenu>(Value)) Menu->Items()->Add(this);
  else if (auto* Item = dyn_cast<TMenuItem>(Value)) Item->Add(this);
}

void TMenuItem::GetChildren(const TGetChildProc& Proc, TComponent*) {
  for (size_t I = 0; I < FItems.size(); ++I) Proc(FItems[I]);
}

// ---------------------------------------------------------------------------------------------
// TMenu

FW_PUBLISHED(TMenu) {}

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr)) {
  // This link marks the item as the root: CheckInsert, GetParentMenu, IsReachable and
  // GetParentComponent all depend on it.
  FItems->FMenu = this;
}

TMenu::~TMenu() {
  Destroying();
  // MenuGoing is called while the items still exist; they are deleted only afterwards.
  menus_detail::MenuGoing(this);
  FItems.reset();
}

namespace {

TMenuItem* FindShortCutIn(const TMenuItem* Parent, TShortCut Value) {
  for (int I = 0; I < Parent->Count(); ++I) {
    TMenuItem* Item = Parent->Items(I);
    if (!Item->Enabled()) continue;
    if (Item->ShortCut() == Value) return Item;
    if (TMenuItem* Found = FindShortCutIn(Item, Value)) return Found;
  }
  return nullptr;
}

}  // namespace

TMenuItem* TMenu::FindShortCut(TShortCut Value) const {
  // Items without a shortcut hold scNone, so a search for it would return the first of them.
  return Value == scNone ? nullptr : FindShortCutIn(FItems.get(), Value);
}

// The parents of the item hear their click first, top down, as when their sub-menus open: a
// handler there may update the item (or disable it) before it runs.
bool TMenu::IsShortCut(const TWMKey& Message) {
  const TShortCut Key = ShortCut(WORD(Message.CharCode), KeyDataToShiftState(Message.KeyData));
  TMenuItem* Item = FindShortCut(Key);
  if (!Item) return false;
  // Handlers may move or delete anything: each parent is watched, and the item checked again.
  std::vector<std::pair<TMenuItem*, std::unique_ptr<TComponentGuard>>> Parents;
  for (TMenuItem* P = Item->Parent(); P && P != FItems.get(); P = P->Parent())
    Parents.emplace(Parents.begin(), P, std::make_unique<TComponentGuard>(P));
  TComponentGuard ItemAlive(Item);
  for (auto& [Parent, Alive] : Parents) {
    if (Alive->Alive()) Parent->Click();
    if (!ItemAlive.Alive()) return true;
  }
  if (Item->GetParentMenu() != this || !Item->IsShortCutEnabled() || Item->ShortCut() != Key) return true;
  Item->Click();
  return true;
}

void TMenu::GetChildren(const TGetChildProc& Proc, TComponent* Root) { FItems->GetChildren(Proc, Root); }

void TMenu::MenuChanged(TMenuItem*, bool Rebuild) {
  menus_detail::MenuChangedWhileTracking(this, Rebuild);
  // Items streamed in during loading change the menu too, but OnChange stays silent until loading
  // is over.
  if (OnChange.Assigned() && !IsLoading()) OnChange(this);
}

// ---------------------------------------------------------------------------------------------
// TMainMenu

FW_PUBLISHED(TMainMenu) {
  // Items has no setter and is not stored: the items themselves are streamed as children through
  // GetChildren.
  p.Property("Items", &TMenu::Items, nullptr).Stored(false);
  p.Event("OnChange", &TMenu::OnChange);
}

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}

TMainMenu::~TMainMenu() = default;

bool TMainMenu::HasVisibleItems() const {
  for (int I = 0; I < Items()->Count(); ++I)
    if (Items()->Items(I)->Visible()) return true;
  return false;
}

void TMainMenu::MenuChanged(TMenuItem* Source, bool Rebuild) {
  TMenu::MenuChanged(Source, Rebuild);
  if (const bool Shown = HasVisibleItems(); Shown != FBarShown) {
    FBarShown = Shown;
    menus_detail::MenuBarRowChanged(this);
  }
  menus_detail::RedrawMenuBars(this);
}

// ---------------------------------------------------------------------------------------------
// TPopupMenu

FW_PUBLISHED(TPopupMenu) {
  p.Property("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment).Default(paLeft);
  p.Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
  p.Property("Items", &TMenu::Items, nullptr).Stored(false);
  p.Property("TrackButton", &TPopupMenu::TrackButton, &TPopupMenu::SetTrackButton).Default(tbRightButton);
  p.Event("OnChange", &TMenu::OnChange);
  p.Event("OnPopup", &TPopupMenu::OnPopup);
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

TPopupMenu::~TPopupMenu() = default;

// Free notification is moved from the old component to the new one, so that Notification can clear
// the pointer when the component is deleted.
void TPopupMenu::SetPopupComponent(TComponent* Value) {
  if (FPopupComponent == Value) return;
  if (FPopupComponent) RemoveFreeNotification(FPopupComponent);
  FPopupComponent = Value;
  if (Value) Value->FreeNotification(this);
}

void TPopupMenu::DoPopup() {
  if (OnPopup.Assigned()) OnPopup(this);
}

void TPopupMenu::Popup(int X, int Y) {
  // The point is stored and the last choice cleared before OnPopup, so a handler sees this
  // opening's point and no stale item.
  FPopupPoint = {X, Y};
  if (FChosenItem) RemoveFreeNotification(FChosenItem);
  FChosenItem = nullptr;
  // OnPopup handlers and the tracking loop can both end in this menu being deleted, so the guard
  // is tested after each before a member is touched.
  TComponentGuard Alive(this);
  DoPopup();
  if (!Alive.Alive()) return;
  // Alignment and track button are read only now, so changes made in OnPopup still count for this
  // opening.
  TMenuItem* Chosen = menus_detail::TrackPopup(this, FPopupPoint, FAlignment, FTrackButton);
  if (!Alive.Alive() || !Chosen) return;
  // The choice is recorded and watched before the click, so the handler can read ChosenItem, and
  // the pointer is cleared if the handler deletes the item. Click comes last because it may delete
  // this menu as well.
  FChosenItem = Chosen;
  Chosen->FreeNotification(this);
  Chosen->Click();
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TMenu::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // Two separate tests, since one component can be both the popup component and the chosen item.
  if (AComponent == FPopupComponent) FPopupComponent = nullptr;
  if (AComponent == FChosenItem) FChosenItem = nullptr;
}

}  // namespace fw
