// The menu bar on a docking toolbar: it mirrors a main menu as drop-down buttons, one per top
// item, each opening a popup menu of copies of that item's sub-items at every depth.
#pragma once

#include <string>
#include <vector>

#include "framework/toolbars/TB97.h"
#include "framework/ui/Menus.h"

namespace ombrix {

// The bitmaps of the menu items, as their design-time editor stores them with the menu bar:
// kept as the bytes read, written back unchanged.
class TMenuItemBitmaps : public fw::TPersistent {
  FW_OBJECT(TMenuItemBitmaps, fw::TPersistent)
public:
  void Assign(fw::TPersistent* Source) override;
  void DefineProperties(fw::TFiler* Filer) override;

  const std::string& Data() const { return FData; }
  void SetData(const std::string& Value) { FData = Value; }

private:
  std::string FData;
};

// A toolbar that shows Menu as a row of drop-down buttons. Building (assigning Menu, or
// Rebuild) makes, for each top item, a button with its caption and a popup menu; the popup's
// items are copies of the top item's sub-items, and their sub-items copies in turn. Each copy,
// the top items' included, is a component owned by the toolbar's owner, named "_" followed by
// its source's name (unnamed when the source is, or when the owner already has that name), and
// carries its source's caption, enabled state, check mark, radio item and group, auto check,
// shortcut, hint, help context, image index, Tag, visibility and click handler as they are at
// that moment: the copies do not follow later changes of the menu. A top item without
// sub-items runs its copy's click when its button is clicked.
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

  // The bitmaps of the menu items, a stored setting.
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
  const TEntry& Entry(int Index) const;

  fw::TMainMenu* FMenu = nullptr;
  std::vector<TEntry> FEntries;
  std::unique_ptr<TMenuItemBitmaps> FBitmaps;
};

}  // namespace ombrix
