// List controls: the list box (single, multiple and extended selection, owner-drawn items,
// scrolling) and the combo box (an edit or a selection field with a drop-down list).
//
// Sections: types · TCustomListControl · TCustomListBox/TListBox · TCustomComboBox/TComboBox ·
// registration.
//
// Sources: ListBoxes.cpp (the items and the shared drawing), ListBoxesList.cpp (list boxes),
// ListBoxesCombo.cpp (combo boxes and their drop-down list); the edit part of editable combo
// boxes is EditLine.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/Lists.h"
#include "framework/ui/Controls.h"
#include "framework/controls/EditLine.h"

namespace fw {

class TWindowScrollBars;
enum TScrollBarKind : uint8_t;
enum class TScrollCode : uint8_t;

// ---- Types ------------------------------------------------------------------------------------

// The state of an item an owner-drawn control asks its handler to draw. odComboBoxEdit marks
// the selection field of a combo box (as opposed to an item of its list).
enum TOwnerDrawStateFlag : uint8_t {
  odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odHotLight, odInactive,
  odNoAccel, odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit
};
FW_ENUM(TOwnerDrawStateFlag, odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault,
        odHotLight, odInactive, odNoAccel, odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit)
using TOwnerDrawState = TSet<TOwnerDrawStateFlag>;
FW_SET(TOwnerDrawState, TOwnerDrawStateFlag)

// Rect is in the coordinates of the canvas the handler draws on (the control's Canvas).
struct TDrawItemEvent
    : TEvent<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TDrawItemEvent, "Control: TWinControl; Index: Integer; Rect: TRect; State: TOwnerDrawState")

struct TMeasureItemEvent : TEvent<void(TWinControl* Control, int Index, int& Height)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TMeasureItemEvent, "Control: TWinControl; Index: Integer; var Height: Integer")

enum TListBoxStyle : uint8_t { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
FW_ENUM(TListBoxStyle, lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable)

// csSimple is kept for streams and behaves as csDropDown (its list drops down instead of
// staying open below the edit).
enum TComboBoxStyle : uint8_t { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
FW_ENUM(TComboBoxStyle, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable)

// ---- TCustomListControl -------------------------------------------------------------------------

class TListControlItems;

// What list boxes and combo boxes share: the items (strings with objects, kept in order when
// Sorted), their heights, and the drawing of one item, which owner-drawn styles give to
// OnDrawItem. Sorting compares without case; objects travel with their strings.
class TCustomListControl : public TCustomControl {
  FW_COMPONENT(TCustomListControl, TCustomControl)
public:
  explicit TCustomListControl(TComponent* AOwner);
  ~TCustomListControl() override;

  // Items
  TStrings* Items() const;
  void SetItems(TStrings* Value);
  int Count() const;
  void AddItem(const std::string& Item, TObject* AObject);
  virtual void Clear();
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);

  // The item chosen: -1 for none. Setting it fires no event.
  virtual int ItemIndex() const = 0;
  virtual void SetItemIndex(int Value) = 0;

  // The height of the items of the owner-drawn fixed styles; the standard styles take the
  // height of a line of their font, and the variable styles ask OnMeasureItem per item.
  int ItemHeight() const;
  void SetItemHeight(int Value);

  // Events
  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

protected:
  friend class TListControlItems;
  // The change the items went through, for the controls to follow it (selection, scrolling).
  enum class TItemChange : uint8_t { Inserted, Deleted, Cleared, Changed, Reordered };
  virtual void ItemsChanged(TItemChange Change, int Index);

  // Drawing one item with the canvas's brush and font: OnDrawItem when assigned, else the
  // brush's fill and the item's text. The caller has set the selected colours in the canvas.
  virtual void DrawItem(int Index, TRect Rect, TOwnerDrawState State);
  // OnMeasureItem when assigned; Height comes in as ItemHeight.
  virtual void MeasureItem(int Index, int& Height);
  // Prepares the canvas (font, selected or normal colours) and calls DrawItem; odFocused
  // draws the focus rectangle afterwards.
  void PaintItem(TCanvas* ACanvas, int Index, const TRect& Rect, TOwnerDrawState State);
  virtual bool OwnerDrawn() const = 0;
  virtual bool VariableHeight() const = 0;
  // The height of an item: measured once per item for the variable styles.
  int HeightOfItem(int Index);
  // The height of a line of the control's font.
  int FontItemHeight() const;
  // The next item after Start (wrapping) whose text starts with Prefix, any case; -1 for none.
  int FindPrefix(const std::string& Prefix, int Start) const;
  // The item the letters typed so far lead to from Current: a prefix search of the letters
  // typed within a second of each other, or, when they are one letter repeated, the next item
  // starting with it. -1 for none.
  int SearchTyped(char Key, int Current);

  void WndProc(TMessage& Message) override;

  // The per-item state the list box keeps (selection) lives with the item.
  bool ItemSelected(int Index) const;
  void SetItemSelected(int Index, bool Value);

private:
  std::unique_ptr<TListControlItems> FItems;
  int FItemHeight = 16;
  bool FSorted = false;
  std::string FSearch;           // the letters typed in a row
  DWORD FSearchTime = 0;
};

// The strings of a list control. Adding to a sorted control puts a string where it belongs;
// Insert puts it at the index given, sorted or not, as the classic lists do.
class TListControlItems : public TStrings {
  FW_OBJECT(TListControlItems, TStrings)
public:
  explicit TListControlItems(TCustomListControl* AControl) : FControl(AControl) {}

  int Count() const override { return int(FItems.size()); }
  int Add(const std::string& S) override { return AddObject(S, nullptr); }
  int AddObject(const std::string& S, TObject* AObject) override;
  void Insert(int Index, const std::string& S) override { InsertObject(Index, S, nullptr); }
  void InsertObject(int Index, const std::string& S, TObject* AObject) override;
  void Delete(int Index) override;
  void Clear() override;
  void Exchange(int Index1, int Index2) override;
  void Move(int CurIndex, int NewIndex) override;
  int IndexOf(const std::string& S) const override;
  // Orders the items by their text, stably; objects and selection go along.
  void Sort();

protected:
  std::string Get(int Index) const override;
  void Put(int Index, const std::string& S) override;
  TObject* GetObject(int Index) const override;
  void PutObject(int Index, TObject* AObject) override;
  void SetUpdateState(bool Updating) override;

private:
  friend class TCustomListControl;
  struct TItem {
    std::string Text;
    TObject* Object = nullptr;
    bool Selected = false;
    int Height = -1;   // measured height; -1 until asked for
  };
  void CheckIndex(int Index) const;
  void Notify(TCustomListControl::TItemChange Change, int Index);

  TCustomListControl* FControl;
  std::vector<TItem> FItems;
  bool FChangedInUpdate = false;
};

// ---- TCustomListBox / TListBox ------------------------------------------------------------------

// A list of items in a sunken box that scrolls vertically. One item is selected, or with
// MultiSelect any number: with ExtendedSelect a click selects one item, Shift extends from the
// anchor and Ctrl toggles; without it every click toggles. The arrows, Page Up/Down, Home, End
// and first letters move the current item. OnClick follows every selection the user makes.
class TCustomListBox : public TCustomListControl {
  FW_COMPONENT(TCustomListBox, TCustomListControl)
public:
  explicit TCustomListBox(TComponent* AOwner);
  ~TCustomListBox() override;

  // Selection. ItemIndex is the selected item, or with MultiSelect the current (focused) one.
  int ItemIndex() const override { return FItemIndex; }
  void SetItemIndex(int Value) override;
  // EListError for an index out of range.
  bool Selected(int Index) const;
  void SetSelected(int Index, bool Value);
  // The number of selected items; -1 without MultiSelect, as the classic list box answers.
  int SelCount() const;
  void ClearSelection();
  void SelectAll();
  void DeleteSelected();
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value);
  bool ExtendedSelect() const { return FExtendedSelect; }
  void SetExtendedSelect(bool Value) { FExtendedSelect = Value; }

  // Layout, in client coordinates
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int Value);
  // The item at Pos; with Existing -1 below the last item, else Count.
  int ItemAtPos(TPoint Pos, bool Existing);
  TRect ItemRect(int Index);
  TListBoxStyle Style() const { return FStyle; }
  void SetStyle(TListBoxStyle Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // The items that fit in the client area from TopIndex on.
  int VisibleItemCount();
  // Scrolls the least needed for Index to show.
  void MakeVisible(int Index);

protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void WndProc(TMessage& Message) override;
  void Paint() override;
  void Resize() override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void ItemsChanged(TItemChange Change, int Index) override;
  bool OwnerDrawn() const override { return FStyle != lbStandard; }
  bool VariableHeight() const override { return FStyle == lbOwnerDrawVariable; }

  // Moves the current item as the user does: selects it (and with Extend the range from the
  // anchor), scrolls it into view and fires OnClick when the selection changed.
  enum class TSelectHow : uint8_t { Only, Extend, Toggle, Keep };
  bool SelectByUser(int Index, TSelectHow How);
  // The scroll bar's state after a change of the items, the size or the top item.
  void UpdateScrollBar();

private:
  void Scroll(TScrollBarKind Kind, TScrollCode Code, int Pos);
  void WMMouseWheel(TMessage& Message);
  int MaxTopIndex();
  int PageItemCount(int FromIndex, bool Downward);
  void InvalidateItem(int Index);
  bool SelectRange(int From, int To, bool Exclusive);

  std::unique_ptr<TWindowScrollBars> FScrollBars;
  TListBoxStyle FStyle = lbStandard;
  TBorderStyle FBorderStyle = bsSingle;
  int FItemIndex = -1;
  int FAnchor = -1;              // where Shift ranges start
  int FTopIndex = 0;
  bool FMultiSelect = false;
  bool FExtendedSelect = true;
  bool FDragging = false;        // the left button is down and drags the selection
};

class TListBox : public TCustomListBox {
  FW_COMPONENT(TListBox, TCustomListBox)
public:
  using TCustomListBox::TCustomListBox;
};

// ---- TCustomComboBox / TComboBox ----------------------------------------------------------------

class TComboDropDown;

// A box with a selection field and a button that drops a list of the items below it. The
// field is an edit (csDropDown, csSimple) or shows the chosen item (the other styles, whose
// owner-drawn forms draw it with odComboBoxEdit). The list opens with a click, Alt+Down or F4;
// a click or Enter picks, Escape or a click outside closes it. When closed, the arrows, Home,
// End and first letters choose items directly. Choosing fires OnClick, then OnChange; typing in
// the edit fires OnChange and leaves no item chosen. The height follows the font (or, when
// owner-drawn, ItemHeight).
class TCustomComboBox : public TCustomListControl {
  FW_COMPONENT(TCustomComboBox, TCustomListControl)
public:
  explicit TCustomComboBox(TComponent* AOwner);
  ~TCustomComboBox() override;

  // Selection. ItemIndex out of -1..Count-1 raises EListError. With the list styles the text
  // is always the chosen item's; setting Text chooses the item of that text (any case) and
  // leaves everything as it was when there is none.
  int ItemIndex() const override { return FItemIndex; }
  void SetItemIndex(int Value) override;
  // Removes the items and the text.
  void Clear() override;

  // The edit part (csDropDown, csSimple): the selection of its text, in characters.
  int SelStart() const { return FEditor->SelStart(); }
  void SetSelStart(int Value);
  int SelLength() const { return FEditor->SelLength(); }
  void SetSelLength(int Value);
  std::string SelText() const { return FEditor->SelText(); }
  void SetSelText(const std::string& Value);
  void SelectAll();
  // Characters the user may type; 0 for no limit.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value) { FMaxLength = Value; }

  // The drop-down list
  bool DroppedDown() const { return FDroppedDown; }
  void SetDroppedDown(bool Value);
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int Value);
  // The list window while it exists (after the first drop-down); nullptr before.
  TCustomListBox* DropDownList() const;

  // Settings. Style is virtual: a subclass may keep a style of its own.
  TComboBoxStyle Style() const { return FStyle; }
  virtual void SetStyle(TComboBoxStyle Value);

  // Events
  TNotifyEvent OnChange;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;

protected:
  friend class TComboDropDown;
  virtual void Change();
  virtual void DropDown();
  virtual void CloseUp();

  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;
  void Paint() override;
  void Loaded() override;
  bool CanResize(int& NewWidth, int& NewHeight) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void DoEnter() override;
  void DoExit() override;
  void ItemsChanged(TItemChange Change, int Index) override;
  bool OwnerDrawn() const override { return FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable; }
  bool VariableHeight() const override { return FStyle == csOwnerDrawVariable; }
  bool Editable() const { return FStyle == csDropDown || FStyle == csSimple; }

  // Geometry, in client coordinates: the selection field and the button.
  TRect FieldRect() const;
  TRect ButtonRect() const;
  // The height the style and the font give the control.
  int FixedHeight() const;
  // Chooses Index as the user does: the text follows, then OnClick and OnChange.
  void ChooseByUser(int Index);

private:
  void SelectItem(int Index);
  void UpdateTextFromItem();
  void EditResult(TEditLine::TResult Result);
  bool FilterSetText(TMessage& Message, std::string& ItemText);
  void CloseList(bool Pick);
  void MoveChoice(WORD Key);
  void PaintField(TCanvas* ACanvas);
  void AdjustHeight();

  std::unique_ptr<TEditLine> FEditor;
  TComboDropDown* FDropDown = nullptr;   // owned: the list window, made on first drop-down
  TComboBoxStyle FStyle = csDropDown;
  int FItemIndex = -1;
  int FDropDownCount = 8;
  int FMaxLength = 0;
  bool FDroppedDown = false;
  bool FDropOnPress = false;        // this press opened the list: its release keeps it open
  bool FSelecting = false;          // the left button drags the selection of the edit
  bool FSyncing = false;            // our own change of the text is under way
};

class TComboBox : public TCustomComboBox {
  FW_COMPONENT(TComboBox, TCustomComboBox)
public:
  using TCustomComboBox::TCustomComboBox;
};

// ---- Registration -------------------------------------------------------------------------------

}  // namespace fw
