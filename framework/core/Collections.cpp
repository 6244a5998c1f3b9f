// Collections: items joining and leaving their collection, ordering, IDs, update batches and
// the name paths the inspector and the streams use.
#include "framework/core/Collections.h"

#include <algorithm>

#include "framework/core/RtlConsts.h"

namespace fw {

FW_PUBLISHED(TCollectionItem) {}
FW_PUBLISHED(TCollection) {}
FW_PUBLISHED(TOwnedCollection) {}

// ---------------------------------------------------------------------------------------------
// TCollectionItem

TCollectionItem::TCollectionItem(TCollection* ACollection) {
  // The class cannot be checked here: during a base constructor the object is not yet of its
  // final class. Add makes items of the right class; SetCollection checks moves.
  if (ACollection) ACollection->InsertItem(this);
}

TCollectionItem::~TCollectionItem() {
  if (FCollection) FCollection->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection* Value) {
  if (Value == FCollection) return;
  if (Value && !InheritsFrom(Value->ItemClass()))
    throw EListError(Format(SInvalidItemClass, ClassName(), Value->ItemClass()->Name));
  if (FCollection) FCollection->RemoveItem(this);
  if (Value) Value->InsertItem(this);
}

int TCollectionItem::Index() const {
  if (!FCollection) return -1;
  const auto& Items = FCollection->FItems;
  const auto It = std::find(Items.begin(), Items.end(), this);
  return It == Items.end() ? -1 : int(It - Items.begin());
}

void TCollectionItem::SetIndex(int Value) {
  const int Current = Index();
  if (Current < 0 || Current == Value) return;
  auto& Items = FCollection->FItems;
  if (Value < 0 || Value >= int(Items.size())) throw EListError(Format(SListIndexError, Value));
  Items.erase(Items.begin() + Current);
  Items.insert(Items.begin() + Value, this);
  Changed(true);
}

std::string TCollectionItem::DisplayName() const { return ClassName(); }

void TCollectionItem::SetDisplayName(const std::string&) { Changed(false); }

std::string TCollectionItem::GetNamePath() const {
  if (!FCollection) return ClassName();
  return Format("%s[%d]", FCollection->GetNamePath(), Index());
}

TPersistent* TCollectionItem::GetOwner() const { return FCollection; }

void TCollectionItem::Changed(bool AllItems) {
  if (FCollection && FCollection->FUpdateCount == 0) FCollection->Update(AllItems ? nullptr : this);
}

// ---------------------------------------------------------------------------------------------
// TCollection

TCollection::TCollection(TCollectionItemClass AItemClass) : FItemClass(AItemClass) {
  FW_ASSERT(FItemClass.Class && FItemClass.Create, "a collection needs an item class");
}

TCollection::~TCollection() {
  // No notifications while the collection goes away: its subclass part is gone already.
  while (!FItems.empty()) {
    TCollectionItem* Item = FItems.back();
    FItems.pop_back();
    Item->FCollection = nullptr;
    delete Item;
  }
}

TCollectionItem* TCollection::Items(int Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(Format(SListIndexError, Index));
  return FItems[size_t(Index)];
}

void TCollection::SetItems(int Index, TCollectionItem* Value) { Items(Index)->Assign(Value); }

TCollectionItem* TCollection::Add() {
  const bool Outer = !FInAdd;
  FInAdd = true;
  TCollectionItem* Item;
  try {
    Item = FItemClass.Create(this);
  } catch (...) {
    if (Outer) FInAdd = false;
    throw;
  }
  if (Outer) FInAdd = false;
  Notify(Item, cnAdded);
  Changed();
  return Item;
}

TCollectionItem* TCollection::Insert(int Index) {
  if (Index < 0 || Index > Count()) throw EListError(Format(SListIndexError, Index));
  BeginUpdate();
  TCollectionItem* Item;
  try {
    Item = Add();
    Item->SetIndex(Index);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
  return Item;
}

// Items leave the collection before they are deleted, so that Notify still sees the whole
// item (once its destructor runs, only the TCollectionItem part is left).
void TCollection::Delete(int Index) {
  TCollectionItem* Item = Items(Index);
  Notify(Item, cnDeleting);
  RemoveItem(Item);
  delete Item;
}

void TCollection::Clear() {
  if (FItems.empty()) return;
  BeginUpdate();
  // Last first, and re-reading the list each time: an item's destructor may delete others.
  while (!FItems.empty()) {
    TCollectionItem* Item = FItems.back();
    RemoveItem(Item);
    delete Item;
  }
  EndUpdate();
}

TCollectionItem* TCollection::FindItemID(int ID) const {
  const auto It = std::find_if(FItems.begin(), FItems.end(), [&](TCollectionItem* I) { return I->ID() == ID; });
  return It == FItems.end() ? nullptr : *It;
}

void TCollection::Assign(TPersistent* Source) {
  auto* Other = dyn_cast<TCollection>(Source);
  if (!Other) {
    TPersistent::Assign(Source);
    return;
  }
  if (Other == this) return;
  BeginUpdate();
  try {
    Clear();
    for (TCollectionItem* Item : Other->FItems) Add()->Assign(Item);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TCollection::BeginUpdate() { ++FUpdateCount; }

void TCollection::EndUpdate() {
  FW_ASSERT(FUpdateCount > 0, "EndUpdate without BeginUpdate");
  --FUpdateCount;
  Changed();
}

void TCollection::Changed() {
  if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::InsertItem(TCollectionItem* Item) {
  FItems.push_back(Item);
  Item->FCollection = this;
  Item->FID = FNextID++;
  if (FInAdd) return;   // Add notifies once the item is complete
  Notify(Item, cnAdded);
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item) {
  Notify(Item, cnExtracting);
  FItems.erase(std::remove(FItems.begin(), FItems.end(), Item), FItems.end());
  Item->FCollection = nullptr;
  Changed();
}

std::string TCollection::PropName() const {
  const TPersistent* Owner = GetOwner();
  if (!Owner) return {};
  for (const TPropInfo* Prop : GetPropList(Owner->ClassType(), TTypeKinds{tkClass}))
    if (GetObjectProp(Owner, Prop) == this) return Prop->Name;
  return {};
}

std::string TCollection::GetNamePath() const {
  const TPersistent* Owner = GetOwner();
  if (!Owner) return ClassName();
  const std::string OwnerPath = Owner->GetNamePath();
  const std::string Prop = PropName();
  if (OwnerPath.empty() || Prop.empty()) return ClassName();
  return OwnerPath + "." + Prop;
}

}  // namespace fw
