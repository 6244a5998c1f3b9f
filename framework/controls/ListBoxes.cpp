// List controls: the items of list boxes and combo boxes (sorted insertion, objects and
// selection travelling with their strings), the drawing of one item, and the registration of
// the list, grid and common control classes.
#include "framework/controls/ListBoxes.h"

#include <algorithm>

#include "framework/core/RtlConsts.h"
#include "framework/controls/ComCtrls.h"
#include "framework/controls/Grids.h"
#include "framework/controls/ImgList.h"
#include "framework/ui/ControlKit.h"
#include "framework/win/WinUser.h"

namespace fw {

// ---------------------------------------------------------------------------------------------
// TListControlItems

FW_PUBLISHED(TListControlItems) {}

int TListControlItems::AddObject(const std::string& S, TObject* AObject) {
  int Index = Count();
  if (FControl->Sorted()) {
    // After the equal ones, so that equal strings keep the order they came in.
    auto At = std::upper_bound(FItems.begin(), FItems.end(), S, [](const std::string& Key, const TItem& Item) {
      return AnsiCompareText(Key, Item.Text) < 0;
    });
    Index = int(At - FItems.begin());
  }
  InsertObject(Index, S, AObject);
  return Index;
}

void TListControlItems::InsertObject(int Index, const std::string& S, TObject* AObject) {
  if (Index < 0 || Index > Count()) Error(SListIndexError, Index);
  FItems.insert(FItems.begin() + Index, TItem{S, AObject});
  Notify(TCustomListControl::TItemChange::Inserted, Index);
}

void TListControlItems::Delete(int Index) {
  CheckIndex(Index);
  FItems.erase(FItems.begin() + Index);
  Notify(TCustomListControl::TItemChange::Deleted, Index);
}

void TListControlItems::Clear() {
  if (FItems.empty()) return;
  FItems.clear();
  Notify(TCustomListControl::TItemChange::Cleared, -1);
}

void TListControlItems::Exchange(int Index1, int Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  std::swap(FItems[size_t(Index1)], FItems[size_t(Index2)]);
  Notify(TCustomListControl::TItemChange::Reordered, -1);
}

void TListControlItems::Move(int CurIndex, int NewIndex) {
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  if (CurIndex == NewIndex) return;
  TItem Item = std::move(FItems[size_t(CurIndex)]);
  FItems.erase(FItems.begin() + CurIndex);
  FItems.insert(FItems.begin() + NewIndex, std::move(Item));
  Notify(TCustomListControl::TItemChange::Reordered, -1);
}

int TListControlItems::IndexOf(const std::string& S) const {
  for (size_t I = 0; I < FItems.size(); ++I)
    if (AnsiCompareText(FItems[I].Text, S) == 0) return int(I);
  return -1;
}

void TListControlItems::Sort() {
  std::stable_sort(FItems.begin(), FItems.end(), [](const TItem& A, const TItem& B) {
    return AnsiCompareText(A.Text, B.Text) < 0;
  });
  Notify(TCustomListControl::TItemChange::Reordered, -1);
}

std::string TListControlItems::Get(int Index) const {
  CheckIndex(Index);
  return FItems[size_t(Index)].Text;
}

// The text changes in place: the object and the selection stay, and a sorted control does not
// move the item (as the classic lists do).
void TListControlItems::Put(int Index, const std::string& S) {
  CheckIndex(Index);
  FItems[size_t(Index)].Text = S;
  FItems[size_t(Index)].Height = -1;
  Notify(TCustomListControl::TItemChange::Changed, Index);
}

TObject* TListControlItems::GetObject(int Index) const {
  CheckIndex(Index);
  return FItems[size_t(Index)].Object;
}

void TListControlItems::PutObject(int Index, TObject* AObject) {
  CheckIndex(Index);
  FItems[size_t(Index)].Object = AObject;
}

void TListControlItems::SetUpdateState(bool Updating) {
  if (Updating || !FChangedInUpdate) return;
  FChangedInUpdate = false;
  FControl->ItemsChanged(TCustomListControl::TItemChange::Changed, -1);
}

void TListControlItems::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count()) Error(SListIndexError, Index);
}

void TListControlItems::Notify(TCustomListControl::TItemChange Change, int Index) {
  if (UpdateCount() > 0) FChangedInUpdate = true;
  FControl->ItemsChanged(Change, Index);
}

// ---------------------------------------------------------------------------------------------
// TCustomListControl

FW_PUBLISHED(TCustomListControl) {}

TCustomListControl::TCustomListControl(TComponent* AOwner)
    : TCustomControl(AOwner), FItems(std::make_unique<TListControlItems>(this)) {}

TCustomListControl::~TCustomListControl() = default;

TStrings* TCustomListControl::Items() const { return FItems.get(); }

void TCustomListControl::SetItems(TStrings* Value) { FItems->Assign(Value); }

int TCustomListControl::Count() const { return FItems->Count(); }

void TCustomListControl::AddItem(const std::string& Item, TObject* AObject) { FItems->AddObject(Item, AObject); }

void TCustomListControl::Clear() { FItems->Clear(); }

void TCustomListControl::SetSorted(bool Value) {
  if (FSorted == Value) return;
  FSorted = Value;
  if (Value) FItems->Sort();
}

int TCustomListControl::ItemHeight() const { return OwnerDrawn() ? FItemHeight : FontItemHeight(); }

void TCustomListControl::SetItemHeight(int Value) {
  if (Value <= 0 || FItemHeight == Value) return;
  FItemHeight = Value;
  for (auto& Item : FItems->FItems) Item.Height = -1;
  ItemsChanged(TItemChange::Changed, -1);
}

int TCustomListControl::FontItemHeight() const { return fw::FontHeight(Font()); }

int TCustomListControl::HeightOfItem(int Index) {
  if (!VariableHeight()) return ItemHeight();
  auto& Item = FItems->FItems[size_t(Index)];
  if (Item.Height < 0) {
    int Height = ItemHeight();
    MeasureItem(Index, Height);
    Item.Height = std::max(1, Height);
  }
  return Item.Height;
}

int TCustomListControl::FindPrefix(const std::string& Prefix, int Start) const {
  const int N = Count();
  if (N == 0 || Prefix.empty()) return -1;
  for (int Step = 1; Step <= N; ++Step) {
    const int I = ((Start < 0 ? -1 : Start) + Step) % N;
    const std::string& Text = FItems->FItems[size_t(I)].Text;
    if (Text.size() >= Prefix.size() && AnsiCompareText(std::string_view(Text).substr(0, Prefix.size()), Prefix) == 0)
      return I;
  }
  return -1;
}

int TCustomListControl::SearchTyped(char Key, int Current) {
  constexpr DWORD SearchPause = 1000;
  const DWORD Now = GetTickCount();
  if (Now - FSearchTime > SearchPause) FSearch.clear();
  FSearchTime = Now;
  FSearch += Key;
  const bool Repeated = std::all_of(FSearch.begin(), FSearch.end(), [&](char C) { return C == FSearch[0]; });
  if (Repeated) return FindPrefix(FSearch.substr(0, 1), Current);
  return FindPrefix(FSearch, Current - 1);   // a longer prefix may stay on the current item
}

bool TCustomListControl::ItemSelected(int Index) const { return FItems->FItems[size_t(Index)].Selected; }

void TCustomListControl::SetItemSelected(int Index, bool Value) { FItems->FItems[size_t(Index)].Selected = Value; }

void TCustomListControl::ItemsChanged(TItemChange, int) { Invalidate(); }

// ---- Drawing ----------------------------------------------------------------------------------

void TCustomListControl::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
  if (OnDrawItem.Assigned()) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  TCanvas* C = Canvas();
  C->FillRect(Rect);
  if (Index < 0 || Index >= Count()) return;
  const std::string Text = FItems->Get(Index);
  const int Top = Rect.Top + (Rect.Height() - C->TextHeight(Text)) / 2;
  C->TextRect(Rect, Rect.Left + 2, Top, Text);
}

void TCustomListControl::MeasureItem(int Index, int& Height) {
  if (OnMeasureItem.Assigned()) OnMeasureItem(this, Index, Height);
}

void TCustomListControl::PaintItem(TCanvas* ACanvas, int Index, const TRect& Rect, TOwnerDrawState State) {
  ACanvas->SetFont(Font());
  if (State.Contains(odSelected)) {
    ACanvas->Brush()->SetColor(clHighlight);
    ACanvas->Font()->SetColor(clHighlightText);
  } else {
    ACanvas->Brush()->SetColor(State.Contains(odDisabled) ? clBtnFace : Color());
    if (State.Contains(odDisabled)) ACanvas->Font()->SetColor(clGrayText);
  }
  DrawItem(Index, Rect, State);
  if (State.Contains(odFocused) && !State.Contains(odNoFocusRect)) {
    // Reset the colours the focus rectangle inverts against, as the classic lists do.
    ACanvas->Brush()->SetColor(clWindow);
    ACanvas->Font()->SetColor(clWindowText);
    ACanvas->DrawFocusRect(Rect);
  }
}

void TCustomListControl::WndProc(TMessage& Message) {
  TCustomControl::WndProc(Message);
  if (Message.Msg == CM_FONTCHANGED) {
    for (auto& Item : FItems->FItems) Item.Height = -1;
    ItemsChanged(TItemChange::Changed, -1);
  }
}

}  // namespace fw
