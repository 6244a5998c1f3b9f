// Collections: owned lists of persistent items of one class (status panels, header sections,
// columns) that streams write as a list of items with their published properties.
#pragma once

#include <string>
#include <vector>

#include "framework/core/Classes.h"

namespace fw {

class TCollection;
class TCollectionItem;

// The class of a collection's items and how to make one: TCollectionItemClass::Of<TMyItem>().
struct TCollectionItemClass {
  TClass Class = nullptr;
  TCollectionItem* (*Create)(TCollection* Collection) = nullptr;

  template <class T> static TCollectionItemClass Of() {
    static_assert(std::is_base_of_v<TCollectionItem, T>, "collection items derive from TCollectionItem");
    return {T::StaticClass(), [](TCollection* C) -> TCollectionItem* { return new T(C); }};
  }
};

// One item of a collection. Its collection owns it; deleting an item removes it from there.
class TCollectionItem : public TPersistent {
  FW_OBJECT(TCollectionItem, TPersistent)
public:
  // Joins ACollection (when not nullptr) as its last item.
  explicit TCollectionItem(TCollection* ACollection);
  ~TCollectionItem() override;

  // Place in the collection
  TCollection* Collection() const { return FCollection; }
  // Moves the item to another collection (nullptr: to none); EListError when that collection
  // holds another item class.
  void SetCollection(TCollection* Value);
  int Index() const;   // -1 outside a collection
  void SetIndex(int Value);
  // Unique in the collection and never reused, so that references survive reordering.
  int ID() const { return FID; }

  // Naming
  virtual std::string DisplayName() const;   // the class name unless a subclass names items
  virtual void SetDisplayName(const std::string& Value);
  std::string GetNamePath() const override;  // "StatusBar1.Panels[2]"
  TPersistent* GetOwner() const override;

protected:
  // Reports a change of this item (or, with AllItems, of every item) to the collection.
  virtual void Changed(bool AllItems);

private:
  friend class TCollection;
  TCollection* FCollection = nullptr;
  int FID = 0;
};

enum TCollectionNotification : uint8_t { cnAdded, cnExtracting, cnDeleting };

// An owned list of items of one class. A bad index raises EListError.
class TCollection : public TPersistent {
  FW_OBJECT(TCollection, TPersistent)
public:
  explicit TCollection(TCollectionItemClass AItemClass);
  ~TCollection() override;

  // Items
  int Count() const { return int(FItems.size()); }
  TCollectionItem* Items(int Index) const;
  void SetItems(int Index, TCollectionItem* Value);   // assigns Value to the item there
  TClass ItemClass() const { return FItemClass.Class; }
  TCollectionItem* Add();                   // a new item of the item class, last
  TCollectionItem* Insert(int Index);       // a new item at Index
  void Delete(int Index);
  void Clear();
  TCollectionItem* FindItemID(int ID) const;   // nullptr when no item has that ID
  // Makes this collection a copy of Source's items (each assigned from Source's).
  void Assign(TPersistent* Source) override;

  // Updates: Update runs once when the outermost EndUpdate ends.
  virtual void BeginUpdate();
  virtual void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

  // Naming: the owner's name path and the name of its property holding this collection.
  std::string GetNamePath() const override;
  std::string PropName() const;   // empty when no published property of the owner holds it

protected:
  // A change of Item, or of the whole collection when Item is nullptr.
  virtual void Update(TCollectionItem* Item);
  // Items added, leaving (cnExtracting) or deleted through Delete (cnDeleting, then
  // cnExtracting). An item deleted directly leaves from its destructor, when only its
  // TCollectionItem part is left: use dyn_cast there, not static_cast.
  virtual void Notify(TCollectionItem* Item, TCollectionNotification Action);
  void Changed();

private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* Item);
  void RemoveItem(TCollectionItem* Item);

  TCollectionItemClass FItemClass;
  std::vector<TCollectionItem*> FItems;   // owned, in order
  int FNextID = 0;
  int FUpdateCount = 0;
  // Set while Add makes an item: notifications wait until the item is fully constructed.
  bool FInAdd = false;
};

// A collection whose owner (a component, usually) gives it its name path.
class TOwnedCollection : public TCollection {
  FW_OBJECT(TOwnedCollection, TCollection)
public:
  TOwnedCollection(TPersistent* AOwner, TCollectionItemClass AItemClass)
      : TCollection(AItemClass), FOwner(AOwner) {}
  TPersistent* GetOwner() const override { return FOwner; }

private:
  TPersistent* FOwner;
};

}  // namespace fw
