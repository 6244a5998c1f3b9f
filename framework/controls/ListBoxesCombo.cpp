// Combo boxes: the selection field (an edit or the chosen item), the button, the keyboard and
// the mouse, and the drop-down list: a popup list box below the box that holds the mouse while
// it is open and draws its items through the combo box.
#include <algorithm>

#include "framework/core/RtlConsts.h"
#include "framework/ui/Forms.h"
#include "framework/controls/ListBoxes.h"
#include "framework/ui/ControlKit.h"
#include "framework/win/WinGdi.h"

namespace fw {

namespace {

// Posted to the list when the capture should come back after its scroll bar was dragged.
constexpr UINT CM_RECAPTURE = WM_USER + 0x3C1;

}  // namespace

// ---------------------------------------------------------------------------------------------
// TComboDropDown

// The list of a combo box while it is dropped down: a popup above everything, owned by the
// combo box's form, that never takes the focus. It holds the mouse capture so that a click
// anywhere reaches it: on an item it picks, outside it closes the list.
class TComboDropDown final : public TCustomListBox {
  FW_COMPONENT(TComboDropDown, TCustomListBox)
public:
  explicit TComboDropDown(TCustomComboBox* Combo) : TCustomListBox(nullptr), FCombo(Combo) {
    // The list keeps the capture itself while it is open: the press and release of the
    // control's own mouse handling must not take it away.
    SetControlStyle(ControlStyle() - TControlStyle{csCaptureMouse});
    SetBorderStyle(bsNone);
    SetTabStop(false);
  }

  // Takes the combo box's items, looks and choice, and shows the list at Bounds (screen).
  void Open(const TRect& Bounds);
  void Close();
  // Moves the highlighted item as the keys do while the list is open.
  void MoveHighlight(int Index) { SelectByUser(Index, TSelectHow::Only); }
  int Highlight() const { return ItemIndex(); }
  int ListHeight(int Rows);

protected:
  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;
  void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;
  void MeasureItem(int Index, int& Height) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
  bool InClient(int X, int Y) const { return X >= 0 && Y >= 0 && X < ClientWidth() && Y < ClientHeight(); }

  TCustomComboBox* FCombo;
  bool FOpen = false;
  bool FBarTracking = false;   // the scroll bar has the mouse; the capture comes back after
};

FW_PUBLISHED(TComboDropDown) {}

void TComboDropDown::CreateParams(TCreateParams& Params) {
  TCustomListBox::CreateParams(Params);
  Params.Style = WS_POPUP | WS_BORDER | WS_CLIPSIBLINGS;
  Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  TCustomForm* Form = GetParentForm(FCombo);
  Params.WndParent = Form && Form->HandleAllocated() ? Form->Handle() : nullptr;
}

int TComboDropDown::ListHeight(int Rows) {
  int Height = 0;
  for (int I = 0; I < std::min(Rows, Count()); ++I) Height += HeightOfItem(I);
  return std::max(Height, ItemHeight()) + 2;   // the border
}

void TComboDropDown::Open(const TRect& Bounds) {
  SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
  HandleNeeded();
  SetWindowPos(Handle(), HWND_TOPMOST, Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height(),
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  UpdateScrollBar();
  MakeVisible(ItemIndex());
  FOpen = true;
  SetCapture(Handle());
}

void TComboDropDown::Close() {
  if (!FOpen) return;
  FOpen = false;
  FBarTracking = false;
  if (HandleAllocated()) {
    if (GetCapture() == Handle()) ReleaseCapture();
    ShowWindow(Handle(), SW_HIDE);
  }
}

void TComboDropDown::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_MOUSEACTIVATE:
      Message.Result = MA_NOACTIVATE;
      return;
    case WM_CAPTURECHANGED:
      if (!FOpen) break;
      if (FBarTracking) PostMessage(Handle(), CM_RECAPTURE, 0, 0);
      else FCombo->CloseList(false);
      return;
    case CM_RECAPTURE:
      FBarTracking = false;
      if (FOpen && GetCapture() != Handle()) SetCapture(Handle());
      return;
    default:
      break;
  }
  TCustomListBox::WndProc(Message);
}

// The combo box draws the items, on this list's canvas, so that its own DrawItem and its
// OnDrawItem handler serve both the field and the list.
void TComboDropDown::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
  auto* ComboCanvas = static_cast<TControlCanvas*>(FCombo->Canvas());
  ComboCanvas->FreeHandle();
  ComboCanvas->Lock();
  ComboCanvas->SetHandle(Canvas()->Handle());
  ComboCanvas->SetBrush(Canvas()->Brush());
  ComboCanvas->SetFont(Canvas()->Font());
  try {
    FCombo->DrawItem(Index, Rect, State);
  } catch (...) {
    ComboCanvas->SetHandle(nullptr);
    ComboCanvas->Unlock();
    throw;
  }
  ComboCanvas->SetHandle(nullptr);
  ComboCanvas->Unlock();
}

void TComboDropDown::MeasureItem(int Index, int& Height) { FCombo->MeasureItem(Index, Height); }

void TComboDropDown::MouseDown(TMouseButton, TShiftState, int X, int Y) {
  if (InClient(X, Y)) {
    const int Index = ItemAtPos({X, Y}, true);
    if (Index >= 0) MoveHighlight(Index);
    return;
  }
  // The scroll bar of the list takes its press itself; anywhere else the list closes and the
  // press goes nowhere.
  TPoint Screen = ClientToScreen({X, Y});
  const LRESULT Hit = SendMessage(Handle(), WM_NCHITTEST, 0, PointToLParam(Screen.X, Screen.Y));
  if (Hit == HTVSCROLL) {
    FBarTracking = true;
    ReleaseCapture();
    SendMessage(Handle(), WM_NCLBUTTONDOWN, WPARAM(Hit), PointToLParam(Screen.X, Screen.Y));
    return;
  }
  FCombo->CloseList(false);
}

void TComboDropDown::MouseMove(TShiftState, int X, int Y) {
  if (!InClient(X, Y)) return;
  const int Index = ItemAtPos({X, Y}, true);
  if (Index >= 0 && Index != ItemIndex()) MoveHighlight(Index);
}

void TComboDropDown::MouseUp(TMouseButton Button, TShiftState, int X, int Y) {
  if (Button != mbLeft) return;
  const bool OpeningPress = FCombo->FDropOnPress;
  FCombo->FDropOnPress = false;
  const int Index = InClient(X, Y) ? ItemAtPos({X, Y}, true) : -1;
  if (Index >= 0) {
    MoveHighlight(Index);
    FCombo->CloseList(true);
  } else if (!OpeningPress && !InClient(X, Y)) {
    FCombo->CloseList(false);
  }
}

// ---------------------------------------------------------------------------------------------
// TCustomComboBox

FW_PUBLISHED(TCustomComboBox) {}

FW_PUBLISHED(TComboBox) {
  p.Property("Style", &TComboBox::Style, &TComboBox::SetStyle).Default(csDropDown);
  PublishControlProps(p);
  p.Property("Color", &TControl::Color, &TControl::SetColor).Stored(&TComboBox::IsColorStored);
  p.Property("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount).Default(8);
  p.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TComboBox::IsFontStored);
  p.Property("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight).Default(16);
  p.Property("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex).Default(-1);
  p.Property("MaxLength", &TComboBox::MaxLength, &TComboBox::SetMaxLength).Default(0);
  p.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(false);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TComboBox::IsShowHintStored);
  p.Property("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted).Default(false);
  PublishTabProps(p, true);
  p.Property("Text", &TControl::Text, &TControl::SetText).Type(CaptionTypeInfo());
  p.Event("OnChange", &TComboBox::OnChange);
  p.Event("OnClick", &TControl::OnClick);
  p.Event("OnCloseUp", &TComboBox::OnCloseUp);
  p.Event("OnDblClick", &TControl::OnDblClick);
  p.Event("OnDrawItem", &TComboBox::OnDrawItem);
  p.Event("OnDropDown", &TComboBox::OnDropDown);
  PublishKeyEvents(p);
  p.Event("OnMeasureItem", &TComboBox::OnMeasureItem);
  p.Property("Items", &TComboBox::Items, &TComboBox::SetItems);
}

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TCustomListControl(AOwner), FEditor(std::make_unique<TEditLine>()) {
  SetControlStyle(TControlStyle{csCaptureMouse, csSetCaption, csDoubleClicks, csOpaque});
  SetColor(clWindow);
  SetTabStop(true);
  SetBounds(Left(), Top(), 145, FixedHeight());
}

TCustomComboBox::~TCustomComboBox() {
  Destroying();
  delete FDropDown;
}

// ---- Selection --------------------------------------------------------------------------------

void TCustomComboBox::SelectItem(int Index) {
  if (FItemIndex >= 0 && FItemIndex < Count()) SetItemSelected(FItemIndex, false);
  FItemIndex = Index;
  if (Index >= 0) SetItemSelected(Index, true);
}

void TCustomComboBox::SetItemIndex(int Value) {
  if (IsLoading()) {   // the items come later in the stream: Loaded applies it
    FItemIndex = Value;
    return;
  }
  if (Value < -1 || Value >= Count()) throw EListError(Format(SListIndexError, Value));
  SelectItem(Value);
  UpdateTextFromItem();
  if (DroppedDown()) FDropDown->SetItemIndex(Value);
  Invalidate();
}

void TCustomComboBox::UpdateTextFromItem() {
  const std::string Text = FItemIndex >= 0 ? Items()->Strings(FItemIndex) : std::string();
  FSyncing = true;
  try {
    FEditor->SetText(Text);
    SetText(Text);
  } catch (...) {
    FSyncing = false;
    throw;
  }
  FSyncing = false;
  if (Editable() && Focused()) FEditor->SelectAll();
}

void TCustomComboBox::ChooseByUser(int Index) {
  if (Index < 0 || Index >= Count() || Index == FItemIndex) return;
  SelectItem(Index);
  UpdateTextFromItem();
  Invalidate();
  TComponentGuard Guard(this);
  Click();
  if (Guard.Alive()) Change();
}

void TCustomComboBox::Clear() {
  TCustomListControl::Clear();
  FItemIndex = -1;
  UpdateTextFromItem();
}

// The program's text: the list styles take it only as the text of an item, which they choose;
// the edit styles show it and choose the item of that text if there is one.
bool TCustomComboBox::FilterSetText(TMessage& Message, std::string& ItemText) {
  if (FSyncing || IsLoading()) return true;
  const std::string Value = Message.LParam ? reinterpret_cast<const char*>(Message.LParam) : "";
  const int Found = Items()->IndexOf(Value);
  if (!Editable()) {
    if (Found < 0) return false;
    SelectItem(Found);
    ItemText = Items()->Strings(Found);
    FEditor->SetText(ItemText);
    Message.LParam = LPARAM(ItemText.c_str());
    return true;
  }
  SelectItem(Found);
  FEditor->SetText(Value);
  return true;
}

void TCustomComboBox::Loaded() {
  TCustomListControl::Loaded();
  const int Wanted = FItemIndex;
  FItemIndex = -1;
  if (Wanted >= 0 && Wanted < Count()) {
    SelectItem(Wanted);
    UpdateTextFromItem();
  } else if (!Editable()) {
    SelectItem(Items()->IndexOf(Text()));
    UpdateTextFromItem();
  } else {
    FEditor->SetText(Text());
  }
  AdjustHeight();
}

void TCustomComboBox::ItemsChanged(TItemChange Change, int Index) {
  // A stream gives ItemIndex before the items: Loaded puts the two together.
  if (IsLoading()) return;
  switch (Change) {
    case TItemChange::Inserted:
      if (FItemIndex >= Index) ++FItemIndex;
      break;
    case TItemChange::Deleted:
      if (FItemIndex == Index) {
        FItemIndex = -1;
        if (!Editable()) UpdateTextFromItem();
      } else if (FItemIndex > Index) {
        --FItemIndex;
      }
      break;
    case TItemChange::Cleared:
      FItemIndex = -1;
      UpdateTextFromItem();
      break;
    case TItemChange::Reordered:
      // The choice lives with its item: find where the item went.
      FItemIndex = -1;
      for (int I = 0; I < Count(); ++I)
        if (ItemSelected(I)) FItemIndex = I;
      break;
    case TItemChange::Changed:
      if (Index >= 0 && Index == FItemIndex && !Editable()) UpdateTextFromItem();
      if (Index < 0) AdjustHeight();
      break;
  }
  if (DroppedDown()) CloseList(false);
  Invalidate();
}

// ---- The edit part ------------------------------------------------------------------------------

void TCustomComboBox::SetSelStart(int Value) {
  FEditor->SetSelection(Value, 0);
  Invalidate();
}

void TCustomComboBox::SetSelLength(int Value) {
  FEditor->SetSelection(FEditor->SelStart(), Value);
  Invalidate();
}

void TCustomComboBox::SetSelText(const std::string& Value) {
  if (!Editable()) return;
  EditResult(FEditor->ReplaceSelection(Value, 0));
}

void TCustomComboBox::SelectAll() {
  FEditor->SelectAll();
  Invalidate();
}

// After an input to the edit: a changed text is the control's text, chooses no item (or, with
// the list open, highlights the first item it starts), and fires OnChange.
void TCustomComboBox::EditResult(TEditLine::TResult Result) {
  if (Result == TEditLine::TResult::None) return;
  Invalidate();
  if (Result != TEditLine::TResult::Changed) return;
  FSyncing = true;
  try {
    SetText(FEditor->Text());
  } catch (...) {
    FSyncing = false;
    throw;
  }
  FSyncing = false;
  SelectItem(-1);
  if (DroppedDown()) {
    const int Found = FindPrefix(FEditor->Text(), -1);
    if (Found >= 0) FDropDown->MoveHighlight(Found);
  }
  Change();
}

// ---- The drop-down list ------------------------------------------------------------------------

TCustomListBox* TCustomComboBox::DropDownList() const { return FDropDown; }

void TCustomComboBox::SetDropDownCount(int Value) { FDropDownCount = std::max(1, Value); }

void TCustomComboBox::SetDroppedDown(bool Value) {
  if (Value == FDroppedDown) return;
  if (!Value) {
    CloseList(false);
    return;
  }
  TComponentGuard Guard(this);
  DropDown();   // OnDropDown may fill the items, or free the box
  if (!Guard.Alive() || !HandleAllocated() || !Showing()) return;
  if (!FDropDown) FDropDown = new TComboDropDown(this);
  FDropDown->SetStyle(FStyle == csOwnerDrawFixed      ? lbOwnerDrawFixed
                      : FStyle == csOwnerDrawVariable ? lbOwnerDrawVariable
                                                      : lbStandard);
  FDropDown->SetFont(Font());
  FDropDown->SetColor(Color());
  FDropDown->SetItemHeight(ItemHeight());
  FDropDown->Items()->Assign(Items());
  int Highlight = FItemIndex;
  if (Highlight < 0 && Editable() && !FEditor->Text().empty()) Highlight = FindPrefix(FEditor->Text(), -1);
  FDropDown->SetItemIndex(Highlight);
  // Below the box, or above it when the screen ends first.
  TRect Box;
  GetWindowRect(Handle(), &Box);
  const int ListHeight = FDropDown->ListHeight(FDropDownCount);
  int Top = Box.Bottom;
  if (Top + ListHeight > Screen->Height() && Box.Top - ListHeight >= 0) Top = Box.Top - ListHeight;
  FDroppedDown = true;
  FDropDown->Open(Bounds(Box.Left, Top, Box.Width(), ListHeight));
  Invalidate();
}

void TCustomComboBox::CloseList(bool Pick) {
  if (!FDroppedDown) return;
  FDroppedDown = false;
  FDropOnPress = false;
  const int Picked = FDropDown->Highlight();
  FDropDown->Close();
  Invalidate();
  TComponentGuard Guard(this);
  if (Pick && Picked >= 0) ChooseByUser(Picked);
  if (Guard.Alive()) CloseUp();
}

void TCustomComboBox::Change() {
  if (OnChange.Assigned()) OnChange(this);
}

void TCustomComboBox::DropDown() {
  if (OnDropDown.Assigned()) OnDropDown(this);
}

void TCustomComboBox::CloseUp() {
  if (OnCloseUp.Assigned()) OnCloseUp(this);
}

// ---- Settings and geometry ----------------------------------------------------------------------

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
  if (FStyle == Value) return;
  CloseList(false);
  FStyle = Value;
  if (!Editable() && !IsLoading()) {
    SelectItem(Items()->IndexOf(Text()));
    UpdateTextFromItem();
  }
  AdjustHeight();
  Invalidate();
}

int TCustomComboBox::FixedHeight() const {
  // A line of text with two pixels of room above and below inside the sunken frame; the
  // owner-drawn field is ItemHeight high inside a one-pixel margin.
  return OwnerDrawn() ? ItemHeight() + 6 : FontItemHeight() + 8;
}

bool TCustomComboBox::CanResize(int& NewWidth, int& NewHeight) {
  NewHeight = FixedHeight();
  return TCustomListControl::CanResize(NewWidth, NewHeight);
}

void TCustomComboBox::AdjustHeight() {
  if (Height() != FixedHeight()) SetBounds(Left(), Top(), Width(), FixedHeight());
}

TRect TCustomComboBox::ButtonRect() const {
  const TRect Client = ClientRect();
  const int W = GetSystemMetrics(SM_CXVSCROLL);
  return {Client.Right - W, Client.Top, Client.Right, Client.Bottom};
}

TRect TCustomComboBox::FieldRect() const {
  const TRect Client = ClientRect();
  const int Inset = OwnerDrawn() ? 1 : 2;
  return {Client.Left + Inset, Client.Top + Inset, ButtonRect().Left - Inset, Client.Bottom - Inset};
}

// ---- Messages -------------------------------------------------------------------------------------

void TCustomComboBox::CreateParams(TCreateParams& Params) {
  TCustomListControl::CreateParams(Params);
  Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomComboBox::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETTEXT: {
      std::string ItemText;   // what the text becomes, alive while the message goes on
      if (FilterSetText(Message, ItemText)) TCustomListControl::WndProc(Message);
      return;
    }
    case WM_GETDLGCODE:
      Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (FDroppedDown ? DLGC_WANTALLKEYS : 0);
      return;
    case WM_CHAR:
      // Characters beyond ASCII do not pass through OnKeyPress; the edit takes them here.
      if (Message.WParam > 0x7F && Editable()) {
        EditResult(FEditor->Char(char32_t(Message.WParam), FMaxLength));
        return;
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      TCustomListControl::WndProc(Message);
      if (Message.Msg == WM_KILLFOCUS) CloseList(false);
      Invalidate();
      return;
    case WM_CANCELMODE:
      CloseList(false);
      break;
    case CM_FONTCHANGED:
      TCustomListControl::WndProc(Message);
      AdjustHeight();
      return;
    default:
      break;
  }
  TCustomListControl::WndProc(Message);
}

void TCustomComboBox::DoEnter() {
  if (Editable()) FEditor->SelectAll();
  Invalidate();
  TCustomListControl::DoEnter();
}

void TCustomComboBox::DoExit() {
  CloseList(false);
  Invalidate();
  TCustomListControl::DoExit();
}

// ---- Keyboard ---------------------------------------------------------------------------------

void TCustomComboBox::MoveChoice(WORD Key) {
  const int Current = FDroppedDown ? FDropDown->Highlight() : FItemIndex;
  const int Page = std::max(1, FDropDownCount - 1);
  int Target;
  switch (Key) {
    case VK_UP: Target = Current - 1; break;
    case VK_DOWN: Target = Current + 1; break;
    case VK_PRIOR: Target = Current - Page; break;
    case VK_NEXT: Target = Current + Page; break;
    case VK_HOME: Target = 0; break;
    default: Target = Count() - 1; break;
  }
  if (Count() == 0) return;
  Target = std::clamp(Current < 0 && Key == VK_UP ? 0 : Target, 0, Count() - 1);
  if (FDroppedDown) FDropDown->MoveHighlight(Target);
  else ChooseByUser(Target);
}

void TCustomComboBox::KeyDown(WORD& Key, TShiftState Shift) {
  TCustomListControl::KeyDown(Key, Shift);
  if (Key == 0) return;
  const bool Alt = Shift.Contains(ssAlt);
  if (Key == VK_F4 || (Alt && (Key == VK_DOWN || Key == VK_UP))) {
    Key = 0;
    SetDroppedDown(!FDroppedDown);
    return;
  }
  if (FDroppedDown) {
    switch (Key) {
      case VK_RETURN: Key = 0; CloseList(true); return;
      case VK_ESCAPE: Key = 0; CloseList(false); return;
      default: break;
    }
  }
  const bool ListKey = Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT ||
                       (!Editable() && (Key == VK_HOME || Key == VK_END));
  if (ListKey) {
    const WORD Moved = Key;
    Key = 0;
    MoveChoice(Moved);
    return;
  }
  if (Editable()) {
    const TEditLine::TResult Result = FEditor->KeyDown(Key, Shift, FMaxLength);
    if (Result != TEditLine::TResult::None) Key = 0;
    EditResult(Result);
  }
}

void TCustomComboBox::KeyPress(char& Key) {
  TCustomListControl::KeyPress(Key);
  if (static_cast<unsigned char>(Key) < 0x20) return;
  if (Editable()) {
    EditResult(FEditor->Char(char32_t(static_cast<unsigned char>(Key)), FMaxLength));
  } else if (const int Found = SearchTyped(Key, FDroppedDown ? FDropDown->Highlight() : FItemIndex); Found >= 0) {
    if (FDroppedDown) FDropDown->MoveHighlight(Found);
    else ChooseByUser(Found);
  }
  Key = '\0';
}

// ---- Mouse ------------------------------------------------------------------------------------

void TCustomComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    if (CanFocus() && !Focused()) SetFocus();
    const bool OnButton = ButtonRect().Contains({X, Y});
    if (Editable() && !OnButton) {
      Canvas()->SetFont(Font());
      FEditor->MouseDown(Canvas(), X, Shift.Contains(ssShift));
      FSelecting = true;
      Invalidate();
    } else if (!FDroppedDown) {
      TComponentGuard Guard(this);
      FDropOnPress = true;
      SetDroppedDown(true);
      if (!Guard.Alive()) return;
      if (!FDroppedDown) FDropOnPress = false;
    }
  }
  TCustomListControl::MouseDown(Button, Shift, X, Y);
}

void TCustomComboBox::MouseMove(TShiftState Shift, int X, int Y) {
  if (FSelecting) {
    Canvas()->SetFont(Font());
    FEditor->MouseDrag(Canvas(), X);
    Invalidate();
  }
  TCustomListControl::MouseMove(Shift, X, Y);
}

void TCustomComboBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) FSelecting = false;
  TCustomListControl::MouseUp(Button, Shift, X, Y);
}

// ---- Painting ---------------------------------------------------------------------------------

void TCustomComboBox::PaintField(TCanvas* ACanvas) {
  const TRect Field = FieldRect();
  const bool HasFocus = Focused() && !FDroppedDown;
  if (Editable()) {
    ACanvas->SetFont(Font());
    ACanvas->Brush()->SetColor(Enabled() ? Color() : clBtnFace);
    FEditor->Paint(ACanvas, Field, HasFocus, Enabled());
    return;
  }
  TOwnerDrawState State{odComboBoxEdit};
  if (HasFocus) State += TOwnerDrawState{odSelected, odFocused};
  if (!Enabled()) State.Include(odDisabled);
  if (FItemIndex >= 0) {
    PaintItem(ACanvas, FItemIndex, Field, State);
    return;
  }
  ACanvas->Brush()->SetColor(HasFocus ? clHighlight : Color());
  ACanvas->FillRect(Field);
  if (HasFocus) ACanvas->DrawFocusRect(Field);
}

void TCustomComboBox::Paint() {
  TCanvas* C = Canvas();
  const TRect Client = ClientRect();
  C->Brush()->SetColor(Enabled() ? Color() : clBtnFace);
  C->FillRect({Client.Left, Client.Top, ButtonRect().Left, Client.Bottom});
  PaintField(C);
  TRect Button = ButtonRect();
  UINT State = DFCS_SCROLLCOMBOBOX;
  if (FDroppedDown) State |= DFCS_PUSHED | DFCS_FLAT;
  if (!Enabled()) State |= DFCS_INACTIVE;
  DrawFrameControl(C->Handle(), &Button, DFC_SCROLL, State);
}

}  // namespace fw
