// The menu bar on a docking toolbar: it mirrors a main menu as drop-down buttons, one per top
// item, each opening a popup menu of copies of that item's sub-items at every depth.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/toolbars/TB97.h"
#include "framework/ui/Menus.h"

namespace ombrix {

// The bitmaps of the menu items, one per item at most, keyed by the source item's name (any
// case), as their design-time editor stores them with the menu bar. "Data" holds them in our own
// format (docs/components.md). Bytes that do not carry our signature and version (written by
// another implementation) are kept as read and written back unchanged until the bitmaps are
// edited; a damaged blob of ours raises EReadError and changes nothing.
class TMenuItemBitmaps : public fw::TPersistent {
  FW_OBJECT(TMenuItemBitmaps, fw::TPersistent)
public:
  TMenuItemBitmaps();
  ~TMenuItemBitmaps() override;
  void Assign(fw::TPersistent* Source) override;
  void DefineProperties(fw::TFiler* Filer) override;

  // Entries, in the order they were first set
  int Count() const { return int(FEntries.size()); }
  const std::string& Names(int Index) const;   // EListError for a bad index
  // The bitmap kept for the item of that name (any case); nullptr when none.
  fw::TBitmap* Bitmap(const std::string& ItemName) const;
  // Keeps a copy of Value for the item; nullptr or an empty bitmap clears the item's entry.
  // EInvalidOperation for an empty name (an unnamed item cannot be found again) or one longer
  // than the stored form holds (65535 bytes).
  void SetBitmap(const std::string& ItemName, fw::TBitmap* Value);
  void ClearBitmap(const std::string& ItemName) { SetBitmap(ItemName, nullptr); }
  void Clear();

  // The stored form: empty without entries. SetData replaces everything (EReadError, and no
  // change, for a damaged blob of ours).
  std::string Data() const;
  void SetData(const std::string& Value);
  // The bytes kept as read because they are not ours; empty when the entries are all there is.
  const std::string& ForeignData() const { return FForeign; }

  // Fired after every change of the entries or the data.
  const fw::TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const fw::TNotifyEvent& Value) { FOnChange = Value; }

private:
  struct TEntry {
    std::string Name;
    std::unique_ptr<fw::TBitmap> Bitmap;
  };

  int IndexOf(const std::string& ItemName) const;   // -1 when none
  void Changed();

  std::vector<TEntry> FEntries;
  std::string FForeign;
  fw::TNotifyEvent FOnChange;
};

// A toolbar that shows Menu as a row of drop-down buttons. Building (assigning Menu, or
// Rebuild) makes, for each top item, a button with its caption and a popup menu; the popup's
// items are copies of the top item's sub-items, and their sub-items copies in turn. Each copy,
// the top items' included, is a component owned by the toolbar's owner, named "_" followed by
// its source's name (unnamed when the source is, or when the owner already has that name), and
// carries the bitmap Bitmaps keeps for its source's name, and its source's caption, enabled
// state, check mark, radio item and group, auto check, shortcut, hint, help context, image
// index, Tag, visibility and click handler as they are at that moment: the copies do not follow
// later changes of the menu. A top item without sub-items runs its copy's click when its button
// is clicked.
class TMainMenu97 : public fw::TToolbar97 {
  FW_COMPONENT(TMainMenu97, fw::TToolbar97)
public:
  explicit TMainMenu97(fw::TComponent* AOwner);
  ~TMainMenu97() override;

  // The menu mirrored (kept with free notification); assigning builds the bar.
  fw::TMainMenu* Menu() const { return FMenu; }
  void SetMenu(fw::TMainMenu* Value);
  // Builds the bar again from the menu as it is now; without a menu the bar is empty.
  void Rebuild();

  // What the bar holds, one entry per top item of the menu.
  int MenuCount() const { return int(FEntries.size()); }
  fw::TToolbarButton97* Buttons(int Index) const;   // EListError for a bad index
  fw::TPopupMenu* Menus(int Index) const;
  fw::TMenuItem* TopItems(int Index) const;         // the copy of the top item
  // The first copy of that name (any case), top items first then depth first through each
  // popup; nullptr when none.
  fw::TMenuItem* FindItemCopy(const std::string& AName) const;

  // The bitmaps of the menu items; every change builds the bar again.
  TMenuItemBitmaps* Bitmaps() const { return FBitmaps.get(); }
  void SetBitmaps(TMenuItemBitmaps* Value) { FBitmaps->Assign(Value); }

protected:
  void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
  void Loaded() override;

private:
  struct TEntry {
    fw::TToolbarButton97* Button = nullptr;   // owned by the bar
    fw::TPopupMenu* Popup = nullptr;          // owned by the bar
    fw::TMenuItem* Top = nullptr;             // owned by the bar's owner; cleared by Notification
  };

  void Clear();
  fw::TMenuItem* CopyItem(const fw::TMenuItem* Source);
  void CopySubItems(const fw::TMenuItem* Source, fw::TMenuItem* Dest);
  void ButtonClick(fw::TObject* Sender);
  void BitmapsChanged(fw::TObject* Sender);
  const TEntry& Entry(int Index) const;

  fw::TMainMenu* FMenu = nullptr;
  std::vector<TEntry> FEntries;
  std::unique_ptr<TMenuItemBitmaps> FBitmaps;
};

}  // namespace ombrix
