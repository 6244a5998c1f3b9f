// TMainMenu97: a docking toolbar of drop-down buttons mirroring a main menu through copies of
// its items, and the stored bitmaps of those items.
#include "components/MainMenu97.h"

#include <functional>

#include "components/ComponentsConsts.h"
#include "framework/core/Filer.h"
#include "framework/core/RtlConsts.h"
#include "framework/core/Streams.h"
#include "framework/core/SysUtils.h"

namespace ombrix {

using namespace fw;

// ---------------------------------------------------------------------------------------------
// TMenuItemBitmaps

FW_PUBLISHED(TMenuItemBitmaps) {}

void TMenuItemBitmaps::Assign(TPersistent* Source) {
  if (auto* Other = dyn_cast<TMenuItemBitmaps>(Source)) {
    FData = Other->FData;
    return;
  }
  TPersistent::Assign(Source);
}

void TMenuItemBitmaps::DefineProperties(TFiler* Filer) {
  Filer->DefineBinaryProperty(
      "Data",
      [this](TStream* Stream) {
        FData.resize(size_t(Stream->Size() - Stream->Position()));
        if (!FData.empty()) Stream->ReadBuffer(FData.data(), int64_t(FData.size()));
      },
      [this](TStream* Stream) {
        if (!FData.empty()) Stream->WriteBuffer(FData.data(), int64_t(FData.size()));
      },
      !FData.empty());
}

// ---------------------------------------------------------------------------------------------
// TMainMenu97

FW_PUBLISHED(TMainMenu97) {
  p.Property("Bitmaps", &TMainMenu97::Bitmaps, &TMainMenu97::SetBitmaps);
  p.Property("Menu", &TMainMenu97::Menu, &TMainMenu97::SetMenu);
}

TMainMenu97::TMainMenu97(TComponent* AOwner)
    : TToolbar97(AOwner), FBitmaps(std::make_unique<TMenuItemBitmaps>()) {
  SetCaption(SMenuBarCaption);
}

TMainMenu97::~TMainMenu97() {
  Destroying();
  Clear();
  SetMenu(nullptr);
}

// Every assignment builds the bar, the same menu again included.
void TMainMenu97::SetMenu(TMainMenu* Value) {
  if (FMenu != Value) {
    if (FMenu) FMenu->RemoveFreeNotification(this);
    FMenu = Value;
    if (Value) Value->FreeNotification(this);
  }
  if (!IsDestroying()) Rebuild();
}

void TMainMenu97::Notification(TComponent* AComponent, TOperation Operation) {
  TToolbar97::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FMenu) FMenu = nullptr;
  for (TEntry& E : FEntries) {
    if (E.Top == AComponent) E.Top = nullptr;
    if (E.Button == AComponent) E.Button = nullptr;
    if (E.Popup == AComponent) E.Popup = nullptr;
  }
}

// A stream sets Menu before the menu's items are read: the bar is built once all is there.
void TMainMenu97::Loaded() {
  TToolbar97::Loaded();
  Rebuild();
}

// ---- What the bar holds -------------------------------------------------------------------------

const TMainMenu97::TEntry& TMainMenu97::Entry(int Index) const {
  if (Index < 0 || Index >= MenuCount()) throw EListError(Format(SListIndexError, Index));
  return FEntries[size_t(Index)];
}

TToolbarButton97* TMainMenu97::Buttons(int Index) const { return Entry(Index).Button; }
TPopupMenu* TMainMenu97::Menus(int Index) const { return Entry(Index).Popup; }
TMenuItem* TMainMenu97::TopItems(int Index) const { return Entry(Index).Top; }

TMenuItem* TMainMenu97::FindItemCopy(const std::string& AName) const {
  std::function<TMenuItem*(TMenuItem*)> Find = [&](TMenuItem* Item) -> TMenuItem* {
    for (int I = 0; I < Item->Count(); ++I) {
      TMenuItem* Sub = Item->Items(I);
      if (SameText(Sub->Name(), AName)) return Sub;
      if (TMenuItem* Found = Find(Sub)) return Found;
    }
    return nullptr;
  };
  for (const TEntry& E : FEntries)
    if (E.Top && SameText(E.Top->Name(), AName)) return E.Top;
  for (const TEntry& E : FEntries)
    if (E.Popup)
      if (TMenuItem* Found = Find(E.Popup->Items())) return Found;
  return nullptr;
}

// ---- Building -----------------------------------------------------------------------------------

void TMainMenu97::Clear() {
  std::vector<TEntry> Entries;
  Entries.swap(FEntries);
  for (TEntry& E : Entries) {
    delete E.Button;
    delete E.Popup;   // its items go with it
    delete E.Top;
  }
}

void TMainMenu97::Rebuild() {
  if (IsLoading()) return;
  Clear();
  if (!FMenu) return;
  TMenuItem* Root = FMenu->Items();
  for (int I = 0; I < Root->Count(); ++I) {
    const TMenuItem* Source = Root->Items(I);
    TEntry E;
    E.Top = CopyItem(Source);
    E.Top->FreeNotification(this);
    E.Popup = new TPopupMenu(this);
    CopySubItems(Source, E.Popup->Items());
    E.Button = new TToolbarButton97(this);
    E.Button->SetCaption(Source->Caption());
    E.Button->SetDisplayMode(dmTextOnly);
    E.Button->SetDropdownArrow(false);
    E.Button->SetHint(Source->Hint());
    E.Button->SetEnabled(Source->Enabled());
    E.Button->SetVisible(Source->Visible());
    if (Source->Count() > 0) E.Button->SetDropdownMenu(E.Popup);
    E.Button->OnClick = Bind<&TMainMenu97::ButtonClick>(this);
    E.Button->SetParent(this);
    FEntries.push_back(E);
  }
}

void TMainMenu97::CopySubItems(const TMenuItem* Source, TMenuItem* Dest) {
  for (int I = 0; I < Source->Count(); ++I) {
    TMenuItem* Copy = CopyItem(Source->Items(I));
    Dest->Add(Copy);
    CopySubItems(Source->Items(I), Copy);
  }
}

// The copy's settings are made before it joins its parent, so that its check mark turns no
// radio sibling off.
TMenuItem* TMainMenu97::CopyItem(const TMenuItem* Source) {
  TComponent* Home = Owner() ? Owner() : this;
  auto* Copy = new TMenuItem(Home);
  const std::string CopyName = Source->Name().empty() ? std::string() : SMenuCopyPrefix + Source->Name();
  if (!CopyName.empty() && !Home->FindComponent(CopyName)) Copy->SetName(CopyName);
  Copy->SetCaption(Source->Caption());
  Copy->SetRadioItem(Source->RadioItem());
  Copy->SetGroupIndex(Source->GroupIndex());
  Copy->SetChecked(Source->Checked());
  Copy->SetAutoCheck(Source->AutoCheck());
  Copy->SetEnabled(Source->Enabled());
  Copy->SetVisible(Source->Visible());
  Copy->SetShortCut(Source->ShortCut());
  Copy->SetHint(Source->Hint());
  Copy->SetHelpContext(Source->HelpContext());
  Copy->SetImageIndex(Source->ImageIndex());
  Copy->SetTag(Source->Tag());
  Copy->OnClick = Source->OnClick;
  return Copy;
}

void TMainMenu97::ButtonClick(TObject* Sender) {
  for (const TEntry& E : FEntries)
    if (E.Button == Sender && E.Top && E.Popup && E.Popup->Items()->Count() == 0) {
      E.Top->Click();
      return;
    }
}

}  // namespace ombrix
