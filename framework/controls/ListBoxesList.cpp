// List boxes: selection (single, multiple, extended) with the mouse and the keyboard, the layout
// of fixed and variable items, scrolling with the vertical bar and the wheel, and painting.
#include <algorithm>

#include "framework/core/RtlConsts.h"
#include "framework/controls/ListBoxes.h"
#include "framework/controls/ScrollBox.h"
#include "framework/ui/ControlKit.h"
#include "framework/win/WinGdi.h"

namespace fw {

FW_PUBLISHED(TCustomListBox) {}

FW_PUBLISHED(TListBox) {
  PublishControlProps(p);
  p.Property("BorderStyle", &TListBox::BorderStyle, &TListBox::SetBorderStyle)
      .Type(BorderStyleTypeInfo())
      .Default(bsSingle);
  p.Property("Color", &TControl::Color, &TControl::SetColor).Stored(&TListBox::IsColorStored);
  p.Property("ExtendedSelect", &TListBox::ExtendedSelect, &TListBox::SetExtendedSelect).Default(true);
  p.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TListBox::IsFontStored);
  p.Property("ItemHeight", &TListBox::ItemHeight, &TListBox::SetItemHeight).Default(16);
  p.Property("Items", &TListBox::Items, &TListBox::SetItems);
  p.Property("MultiSelect", &TListBox::MultiSelect, &TListBox::SetMultiSelect).Default(false);
  p.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(false);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TListBox::IsShowHintStored);
  p.Property("Sorted", &TListBox::Sorted, &TListBox::SetSorted).Default(false);
  p.Property("Style", &TListBox::Style, &TListBox::SetStyle).Default(lbStandard);
  PublishTabProps(p, true);
  PublishMouseEvents(p);
  p.Event("OnDrawItem", &TListBox::OnDrawItem);
  PublishKeyEvents(p);
  p.Event("OnMeasureItem", &TListBox::OnMeasureItem);
}

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TCustomListControl(AOwner),
      FScrollBars(std::make_unique<TWindowScrollBars>(
          this, [this](TScrollBarKind Kind, TScrollCode Code, int Pos) { Scroll(Kind, Code, Pos); })) {
  SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks, csOpaque});
  SetBounds(Left(), Top(), 121, 97);
  SetTabStop(true);
  SetColor(clWindow);
}

TCustomListBox::~TCustomListBox() = default;

// ---- Selection --------------------------------------------------------------------------------

void TCustomListBox::SetItemIndex(int Value) {
  if (Value < -1 || Value >= Count()) {
    if (IsLoading()) return;
    throw EListError(Format(SListIndexError, Value));
  }
  if (!FMultiSelect) {
    if (FItemIndex >= 0) SetItemSelected(FItemIndex, false);
    if (Value >= 0) SetItemSelected(Value, true);
  }
  FItemIndex = Value;
  FAnchor = Value;
  MakeVisible(Value);
  Invalidate();
}

bool TCustomListBox::Selected(int Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(Format(SListIndexError, Index));
  return ItemSelected(Index);
}

void TCustomListBox::SetSelected(int Index, bool Value) {
  if (Index < 0 || Index >= Count()) throw EListError(Format(SListIndexError, Index));
  if (!FMultiSelect) {
    if (Value) SetItemIndex(Index);
    else if (FItemIndex == Index) SetItemIndex(-1);
    return;
  }
  if (ItemSelected(Index) == Value) return;
  SetItemSelected(Index, Value);
  InvalidateItem(Index);
}

int TCustomListBox::SelCount() const {
  if (!FMultiSelect) return -1;
  int N = 0;
  for (int I = 0; I < Count(); ++I)
    if (ItemSelected(I)) ++N;
  return N;
}

void TCustomListBox::ClearSelection() {
  if (!FMultiSelect) {
    SetItemIndex(-1);
    return;
  }
  for (int I = 0; I < Count(); ++I) SetItemSelected(I, false);
  Invalidate();
}

void TCustomListBox::SelectAll() {
  if (!FMultiSelect) return;
  for (int I = 0; I < Count(); ++I) SetItemSelected(I, true);
  Invalidate();
}

void TCustomListBox::DeleteSelected() {
  Items()->BeginUpdate();
  for (int I = Count() - 1; I >= 0; --I)
    if (ItemSelected(I)) Items()->Delete(I);
  Items()->EndUpdate();
}

void TCustomListBox::SetMultiSelect(bool Value) {
  if (FMultiSelect == Value) return;
  FMultiSelect = Value;
  for (int I = 0; I < Count(); ++I) SetItemSelected(I, !Value && I == FItemIndex);
  Invalidate();
}

// Selects From..To (in either order); Exclusive drops every other selected item. True when
// anything changed.
bool TCustomListBox::SelectRange(int From, int To, bool Exclusive) {
  const int Low = std::min(From, To), High = std::max(From, To);
  bool Changed = false;
  for (int I = 0; I < Count(); ++I) {
    const bool Want = (I >= Low && I <= High) || (!Exclusive && ItemSelected(I));
    if (ItemSelected(I) == Want) continue;
    SetItemSelected(I, Want);
    Changed = true;
  }
  return Changed;
}

bool TCustomListBox::SelectByUser(int Index, TSelectHow How) {
  if (Count() == 0) return false;
  Index = std::clamp(Index, 0, Count() - 1);
  bool Changed = Index != FItemIndex;
  if (!FMultiSelect) {
    if (FItemIndex >= 0) SetItemSelected(FItemIndex, false);
    SetItemSelected(Index, true);
    FAnchor = Index;
  } else {
    switch (How) {
      case TSelectHow::Only:
        Changed = SelectRange(Index, Index, true) || Changed;
        FAnchor = Index;
        break;
      case TSelectHow::Extend:
        Changed = SelectRange(FAnchor < 0 ? Index : FAnchor, Index, true) || Changed;
        break;
      case TSelectHow::Toggle:
        SetItemSelected(Index, !ItemSelected(Index));
        FAnchor = Index;
        Changed = true;
        break;
      case TSelectHow::Keep:
        break;
    }
  }
  FItemIndex = Index;
  MakeVisible(Index);
  Invalidate();
  return Changed;
}

// ---- Layout -----------------------------------------------------------------------------------

void TCustomListBox::SetTopIndex(int Value) {
  Value = std::clamp(Value, 0, MaxTopIndex());
  if (Value == FTopIndex) return;
  FTopIndex = Value;
  FScrollBars->SetPosition(sbVertical, Value);
  Invalidate();
}

int TCustomListBox::ItemAtPos(TPoint Pos, bool Existing) {
  if (Pos.Y >= 0) {
    int Y = 0;
    for (int I = FTopIndex; I < Count(); ++I) {
      Y += HeightOfItem(I);
      if (Pos.Y < Y) return I;
    }
  } else {
    int Y = 0;
    for (int I = FTopIndex - 1; I >= 0; --I) {
      Y -= HeightOfItem(I);
      if (Pos.Y >= Y) return I;
    }
  }
  return Existing ? -1 : Count();
}

TRect TCustomListBox::ItemRect(int Index) {
  const int Width = ClientWidth();
  if (Index < 0 || Index >= Count()) return {};
  int Y = 0;
  if (Index >= FTopIndex)
    for (int I = FTopIndex; I < Index; ++I) Y += HeightOfItem(I);
  else
    for (int I = Index; I < FTopIndex; ++I) Y -= HeightOfItem(I);
  return {0, Y, Width, Y + HeightOfItem(Index)};
}

// The items from FromIndex on (or up to it, backwards) that fit in the client area; at least 1.
int TCustomListBox::PageItemCount(int FromIndex, bool Downward) {
  const int Room = ClientHeight();
  int Used = 0, N = 0;
  for (int I = FromIndex; I >= 0 && I < Count(); I += Downward ? 1 : -1) {
    Used += HeightOfItem(I);
    if (Used > Room) break;
    ++N;
  }
  return std::max(1, N);
}

int TCustomListBox::VisibleItemCount() { return Count() == 0 ? 0 : PageItemCount(FTopIndex, true); }

int TCustomListBox::MaxTopIndex() {
  if (Count() == 0) return 0;
  return std::max(0, Count() - PageItemCount(Count() - 1, false));
}

void TCustomListBox::MakeVisible(int Index) {
  if (Index < 0 || Index >= Count()) return;
  if (Index < FTopIndex) {
    SetTopIndex(Index);
    return;
  }
  const int Last = FTopIndex + PageItemCount(FTopIndex, true) - 1;
  if (Index > Last) SetTopIndex(Index - PageItemCount(Index, false) + 1);
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  ItemsChanged(TItemChange::Changed, -1);
}

void TCustomListBox::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  RecreateWnd();
}

// ---- Scrolling --------------------------------------------------------------------------------

void TCustomListBox::UpdateScrollBar() {
  if (Items()->UpdateCount() > 0) return;
  const int MaxTop = MaxTopIndex();
  FScrollBars->SetRange(sbVertical, 0, std::max(0, Count() - 1), std::max(1, Count() - MaxTop));
  FScrollBars->SetVisible(sbVertical, MaxTop > 0);
  FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
  FScrollBars->SetPosition(sbVertical, FTopIndex);
}

void TCustomListBox::Scroll(TScrollBarKind Kind, TScrollCode Code, int Pos) {
  if (Kind != sbVertical) return;
  switch (Code) {
    case TScrollCode::LineUp: SetTopIndex(FTopIndex - 1); break;
    case TScrollCode::LineDown: SetTopIndex(FTopIndex + 1); break;
    case TScrollCode::PageUp: SetTopIndex(FTopIndex - PageItemCount(FTopIndex, false)); break;
    case TScrollCode::PageDown: SetTopIndex(FTopIndex + PageItemCount(FTopIndex, true)); break;
    case TScrollCode::Track:
    case TScrollCode::Position: SetTopIndex(Pos); break;
    case TScrollCode::EndScroll: break;
  }
}

// Three items a notch, as the classic list box scrolls.
void TCustomListBox::WMMouseWheel(TMessage& Message) {
  TWMMouseWheel M(Message);
  SetTopIndex(FTopIndex - M.WheelDelta / WHEEL_DELTA * 3);
  Message.Result = 1;
}

// ---- Messages ---------------------------------------------------------------------------------

void TCustomListBox::CreateParams(TCreateParams& Params) {
  TCustomListControl::CreateParams(Params);
  if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomListBox::CreateWnd() {
  TCustomListControl::CreateWnd();
  UpdateScrollBar();
}

void TCustomListBox::WndProc(TMessage& Message) {
  if (FScrollBars->HandleMessage(Message, [this](TMessage& M) { TCustomListControl::WndProc(M); }))
    return;
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      return;
    case WM_MOUSEWHEEL:
      WMMouseWheel(Message);
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      TCustomListControl::WndProc(Message);
      if (Count() == 0) Invalidate();   // the focus rectangle of an empty list
      else InvalidateItem(FItemIndex);
      return;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
      FDragging = false;
      break;
    default:
      break;
  }
  TCustomListControl::WndProc(Message);
}

void TCustomListBox::Resize() {
  TCustomListControl::Resize();
  UpdateScrollBar();
}

void TCustomListBox::ItemsChanged(TItemChange Change, int Index) {
  const auto Shift = [&](int& Ref, int By) {
    if (Ref >= Index) Ref = std::max(-1, Ref + By);
  };
  switch (Change) {
    case TItemChange::Inserted:
      Shift(FItemIndex, 1);
      Shift(FAnchor, 1);
      break;
    case TItemChange::Deleted:
      if (FItemIndex == Index) FItemIndex = -1;
      else Shift(FItemIndex, -1);
      if (FAnchor == Index) FAnchor = -1;
      else Shift(FAnchor, -1);
      break;
    case TItemChange::Cleared:
      FItemIndex = FAnchor = -1;
      FTopIndex = 0;
      break;
    case TItemChange::Reordered:
      // The single selection lives with its item: find where the item went.
      if (!FMultiSelect) {
        FItemIndex = -1;
        for (int I = 0; I < Count(); ++I)
          if (ItemSelected(I)) FItemIndex = I;
      }
      FAnchor = FItemIndex;
      break;
    case TItemChange::Changed:
      break;
  }
  UpdateScrollBar();
  Invalidate();
}

void TCustomListBox::InvalidateItem(int Index) {
  if (!HandleAllocated() || Index < 0 || Index >= Count()) return;
  const TRect R = ItemRect(Index);
  InvalidateRect(Handle(), &R, FALSE);
}

// ---- Painting ---------------------------------------------------------------------------------

void TCustomListBox::Paint() {
  TCanvas* C = Canvas();
  const TRect Client = ClientRect();
  const bool HasFocus = Focused();
  int Y = 0;
  for (int I = FTopIndex; I < Count() && Y < Client.Bottom; ++I) {
    const int H = HeightOfItem(I);
    const TRect R{0, Y, Client.Right, Y + H};
    Y += H;
    if (!C->HandleAllocated() || RectVisible(C->Handle(), &R) == FALSE) continue;
    TOwnerDrawState State;
    if (ItemSelected(I)) State.Include(odSelected);
    if (HasFocus && I == FItemIndex) State.Include(odFocused);
    if (!Enabled()) State.Include(odDisabled);
    PaintItem(C, I, R, State);
  }
  if (Y < Client.Bottom) {
    C->Brush()->SetColor(Color());
    C->FillRect({0, Y, Client.Right, Client.Bottom});
  }
  // An empty list shows where the focus is by a focus rectangle where its first item would be.
  if (HasFocus && Count() == 0) {
    C->Brush()->SetColor(clWindow);
    C->Font()->SetColor(clWindowText);
    C->DrawFocusRect({0, 0, Client.Right, ItemHeight()});
  }
}

// ---- Keyboard ---------------------------------------------------------------------------------

void TCustomListBox::KeyDown(WORD& Key, TShiftState Shift) {
  TCustomListControl::KeyDown(Key, Shift);
  if (Key == 0 || Count() == 0) return;
  const int Current = std::max(FItemIndex, 0);
  int Target;
  switch (Key) {
    case VK_UP: Target = FItemIndex < 0 ? 0 : Current - 1; break;
    case VK_DOWN: Target = FItemIndex < 0 ? 0 : Current + 1; break;
    case VK_PRIOR: Target = Current - PageItemCount(Current, false) + 1; break;
    case VK_NEXT: Target = Current + PageItemCount(Current, true) - 1; break;
    case VK_HOME: Target = 0; break;
    case VK_END: Target = Count() - 1; break;
    case VK_SPACE:
      if (!FMultiSelect) return;
      Key = 0;
      if (SelectByUser(Current, TSelectHow::Toggle)) Click();
      return;
    default:
      return;
  }
  Key = 0;
  TSelectHow How = TSelectHow::Only;
  if (FMultiSelect && !FExtendedSelect) How = TSelectHow::Keep;
  else if (FMultiSelect && Shift.Contains(ssShift)) How = TSelectHow::Extend;
  else if (FMultiSelect && Shift.Contains(ssCtrl)) How = TSelectHow::Keep;
  if (SelectByUser(Target, How)) Click();
}

void TCustomListBox::KeyPress(char& Key) {
  TCustomListControl::KeyPress(Key);
  if (static_cast<unsigned char>(Key) < 0x20 || Count() == 0) return;
  const int Found = SearchTyped(Key, FItemIndex);
  Key = '\0';
  if (Found >= 0 && SelectByUser(Found, TSelectHow::Only)) Click();
}

// ---- Mouse ------------------------------------------------------------------------------------

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    if (CanFocus() && !Focused()) SetFocus();
    const int Index = ItemAtPos({X, Y}, true);
    if (Index >= 0) {
      TSelectHow How = TSelectHow::Only;
      if (FMultiSelect && !FExtendedSelect) How = TSelectHow::Toggle;
      else if (FMultiSelect && Shift.Contains(ssShift)) How = TSelectHow::Extend;
      else if (FMultiSelect && Shift.Contains(ssCtrl)) How = TSelectHow::Toggle;
      SelectByUser(Index, How);
      FDragging = How != TSelectHow::Toggle;
      // The selection the user makes is the click; the handlers may free the control.
      TComponentGuard Guard(this);
      Click();
      if (!Guard.Alive()) return;
      if (Shift.Contains(ssDouble)) {
        DblClick();
        if (!Guard.Alive()) return;
      }
    }
  }
  TCustomListControl::MouseDown(Button, Shift, X, Y);
}

void TCustomListBox::MouseMove(TShiftState Shift, int X, int Y) {
  if (FDragging && Count() > 0) {
    int Index = ItemAtPos({X, Y}, false);
    if (Y < 0) Index = std::max(0, FTopIndex - 1);
    const TSelectHow How = FMultiSelect ? TSelectHow::Extend : TSelectHow::Only;
    if (SelectByUser(std::min(Index, Count() - 1), How)) Click();
  }
  TCustomListControl::MouseMove(Shift, X, Y);
}

void TCustomListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) FDragging = false;
  TCustomListControl::MouseUp(Button, Shift, X, Y);
}

}  // namespace fw
