// Tests of collections: adding, inserting, deleting, indexes and IDs, moving items between
// collections, Assign, update batches and the name paths of items.
#include "framework/core/Collections.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/core/TextForm.h"

namespace fw {
namespace {

class TPanel : public TCollectionItem {
  FW_OBJECT(TPanel, TCollectionItem)
public:
  explicit TPanel(TCollection* ACollection) : TCollectionItem(ACollection) {}
  ~TPanel() override { ++Destroyed; }
  // An item without text falls back to the base's name, which the tests see as the class name.
  std::string DisplayName() const override { return FText.empty() ? TCollectionItem::DisplayName() : FText; }
  // Copies the published values only; index, ID and collection stay those of the receiving item. A
  // source of another class is left to the base.
  void Assign(TPersistent* Source) override {
    if (auto* P = dyn_cast<TPanel>(Source)) {
      FText = P->FText;
      FWidth = P->FWidth;
      return;
    }
    TCollectionItem::Assign(Source);
  }
  // A plain field: writing it tells the collection nothing, so tests can set it without adding to
  // the log.
  std::string FText;
  int FWidth = 50;
  // Counts over all tests in the process and is not reset, so a test has to compare with a value
  // it took before.
  static inline int Destroyed = 0;
};

FW_PUBLISHED(TPanel) {
  p.Property("Text", &TPanel::FText).NoDefault();
  // Repeats the initial value of FWidth. Change both together, since a reader that finds no Width
  // keeps what the constructor set.
  p.Property("Width", &TPanel::FWidth).Default(50);
}

class TOtherItem : public TCollectionItem {
  FW_OBJECT(TOtherItem, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;
};
FW_PUBLISHED(TOtherItem) {}

// Records what the collection reports, in order.
class TPanels : public TOwnedCollection {
  FW_OBJECT(TPanels, TOwnedCollection)
public:
  // The item class given here is what makes the static_casts below valid: Add creates TPanel
  // objects, and items of a foreign class are refused.
  explicit TPanels(TPersistent* AOwner) : TOwnedCollection(AOwner, TCollectionItemClass::Of<TPanel>()) {}
  // The items must go while this class is still whole. Once the base destructor runs, Notify and
  // Update no longer reach these overrides and Log is gone.
  ~TPanels() override { Clear(); }
  TPanel* Items(int Index) const { return static_cast<TPanel*>(TCollection::Items(Index)); }
  TPanel* Add() { return static_cast<TPanel*>(TCollection::Add()); }
  std::string Log;

protected:
  // A null Item means the collection as a whole changed and is logged as "u"; a single changed
  // item is logged with its text.
  void Update(TCollectionItem* Item) override {
    Log += Item ? "u(" + static_cast<TPanel*>(Item)->FText + ")" : "u";
  }
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override {
    // Indexed by the value of Action, so the order must match the enumeration: added, extracted,
    // deleted.
    static const char* Names[] = {"+", "x", "-"};
    // Width is set by TPanel's own constructor: seeing it proves the item was complete.
    const TPanel* P = dyn_cast<TPanel>(Item);
    Log += std::string(Names[Action]) + (P ? std::to_string(P->FWidth) : "?");
  }
};
FW_PUBLISHED(TPanels) {}

class TStatusBar : public TComponent {
  FW_COMPONENT(TStatusBar, TComponent)
public:
  explicit TStatusBar(TComponent* AOwner) : TComponent(AOwner), FPanels(new TPanels(this)) {}
  ~TStatusBar() override { delete FPanels; }
  TPanels* FPanels;
};
FW_PUBLISHED(TStatusBar) { p.Property("Panels", &TStatusBar::FPanels); }

// An item without text still gets its place, so "one" followed by an empty item gives "one,".
std::string Texts(const TPanels& C) {
  std::string R;
  for (int I = 0; I < C.Count(); ++I) R += (I ? "," : "") + C.Items(I)->FText;
  return R;
}

TEST(TCollection, AddInsertDeleteKeepIndexesAndIDs) {
  TPanels C(nullptr);
  for (const char* T : {"a", "b", "c"}) C.Add()->FText = T;
  EXPECT_EQ(C.Count(), 3);
  EXPECT_EQ(C.Items(2)->Index(), 2);
  EXPECT_EQ(C.Items(2)->ID(), 2);
  EXPECT_EQ(C.Items(0)->Collection(), &C);

  // The first three items took the IDs 0 to 2, so this one gets 3 although its index is 1. From
  // here on index and ID differ.
  auto* X = static_cast<TPanel*>(C.Insert(1));
  X->FText = "x";
  EXPECT_EQ(Texts(C), "a,x,b,c");
  EXPECT_EQ(X->ID(), 3);
  C.Delete(0);
  EXPECT_EQ(Texts(C), "x,b,c");
  C.Add()->FText = "d";
  EXPECT_EQ(C.Items(3)->ID(), 4) << "IDs are never reused";
  EXPECT_EQ(C.FindItemID(3), X);
  EXPECT_EQ(C.FindItemID(0), nullptr);

  // The index counts after the item is taken out: x leaves b,c,d and goes in at 2, which gives
  // b,c,x,d.
  X->SetIndex(2);
  EXPECT_EQ(Texts(C), "b,c,x,d");
  EXPECT_THROW(X->SetIndex(9), EListError);
  EXPECT_THROW(C.Items(4), EListError);
  EXPECT_THROW(C.Delete(-1), EListError);
  EXPECT_THROW(C.Insert(6), EListError);

  const int Before = TPanel::Destroyed;
  C.Log.clear();
  delete C.Items(0);
  EXPECT_EQ(Texts(C), "c,x,d") << "a deleted item leaves its collection";
  EXPECT_EQ(C.Log, "x?u") << "from the item's destructor, which only has the base part left";
  C.Clear();
  EXPECT_EQ(C.Count(), 0);
  // One item was deleted directly and three by Clear.
  EXPECT_EQ(TPanel::Destroyed - Before, 4);
}

TEST(TCollection, ItemsMoveBetweenCollectionsOfTheirClass) {
  TPanels A(nullptr), B(nullptr);
  TPanel* P = A.Add();
  P->FText = "p";
  P->SetCollection(&B);
  EXPECT_EQ(A.Count(), 0);
  EXPECT_EQ(B.Items(0), P);
  P->SetCollection(nullptr);
  EXPECT_EQ(B.Count(), 0);
  EXPECT_EQ(P->Index(), -1);
  // A detached item has no collection to free it. Back in A, it is destroyed along with A.
  P->SetCollection(&A);

  TCollection Others(TCollectionItemClass::Of<TOtherItem>());
  try {
    P->SetCollection(&Others);
    FAIL() << "a panel joined a collection of other items";
  } catch (const EListError& E) {
    EXPECT_EQ(E.Message(), "TPanel is not a TOtherItem: a collection holds items of its item class");
  }
  EXPECT_EQ(A.Items(0), P) << "it stayed where it was";
  EXPECT_EQ(Others.Add()->ClassName(), "TOtherItem");
}

TEST(TCollection, NotificationsSeeCompleteItemsAndUpdatesBatch) {
  TPanels C(nullptr);
  C.Add()->FText = "a";
  // Add has finished logging before the text is assigned, and the assignment itself adds nothing.
  EXPECT_EQ(C.Log, "+50u") << "added, then one update";
  C.Log.clear();
  C.BeginUpdate();
  C.Add();
  C.Add();
  C.Delete(0);
  // Two adds, then Delete(0) reports the item as deleted and as extracted. Notifications come at
  // once even inside a batch; only the update waits.
  EXPECT_EQ(C.Log, "+50+50-50x50");
  C.EndUpdate();
  EXPECT_EQ(C.Log, "+50+50-50x50u") << "one update at the end of the batch";
  C.Log.clear();
  C.Items(0)->FText = "t";
  // The text stays "t", as the log shows, yet the call still reports the item as changed.
  C.Items(0)->SetDisplayName("ignored");
  EXPECT_EQ(C.Log, "u(t)") << "a change of one item";
  C.Log.clear();
  C.Items(1)->SetIndex(0);
  EXPECT_EQ(C.Log, "u") << "reordering changes all";
}

TEST(TCollection, AssignCopiesItems) {
  TPanels Src(nullptr), Dest(nullptr);
  Src.Add()->FText = "one";
  Src.Add()->FWidth = 7;
  Dest.Add()->FText = "old";
  Dest.Assign(&Src);
  // The old item is gone, and the second copy has an empty text, hence the trailing comma.
  EXPECT_EQ(Texts(Dest), "one,");
  EXPECT_EQ(Dest.Items(1)->FWidth, 7);
  // The copies are objects of their own, so each collection can free its items.
  EXPECT_NE(Dest.Items(0), Src.Items(0));
  TPersistent Other;
  EXPECT_THROW(Dest.Assign(&Other), EConvertError);
}

TEST(TCollection, NamePathsAndDisplayNames) {
  auto* Bar = Create<TStatusBar>(nullptr);
  Bar->SetName("StatusBar1");
  TPanel* P0 = Bar->FPanels->Add();
  TPanel* P1 = Bar->FPanels->Add();
  EXPECT_EQ(Bar->FPanels->PropName(), "Panels");
  EXPECT_EQ(Bar->FPanels->GetNamePath(), "StatusBar1.Panels");
  EXPECT_EQ(P1->GetNamePath(), "StatusBar1.Panels[1]");
  EXPECT_EQ(P1->GetOwner(), Bar->FPanels);
  EXPECT_EQ(P0->DisplayName(), "TPanel");
  P0->FText = "Ready";
  EXPECT_EQ(P0->DisplayName(), "Ready");
  // Frees the panels too, through the bar's destructor, so P0 and P1 are invalid from here on.
  delete Bar;

  TPanels Loose(nullptr);
  // With no owner to supply a name, the path starts at the collection's class name.
  EXPECT_EQ(Loose.GetNamePath(), "TPanels");
  EXPECT_EQ(Loose.Add()->GetNamePath(), "TPanels[0]");
  TPanel Alone(nullptr);
  EXPECT_EQ(Alone.GetNamePath(), "TPanel");
}

TEST(TCollection, ItemsArePublishedForStreams) {
  TPanels C(nullptr);
  TPanel* P = C.Add();
  P->FText = "x";
  EXPECT_EQ(GetStrProp(P, "Text"), "x");
  EXPECT_EQ(GetOrdProp(P, "Width"), 50);
  EXPECT_EQ(C.ItemClass(), TPanel::StaticClass());
}

TEST(TCollection, StreamsAsAListOfItemsWithTheirProperties) {
  std::unique_ptr<TStatusBar> Bar(Create<TStatusBar>(nullptr));
  Bar->SetName("StatusBar1");
  Bar->FPanels->Add()->FText = "Ready";
  Bar->FPanels->Add()->FWidth = 120;
  const std::string Text = ComponentToText(Bar.get());
  EXPECT_NE(Text.find("Panels = <"), std::string::npos) << Text;
  EXPECT_NE(Text.find("Text = 'Ready'"), std::string::npos) << Text;
  EXPECT_NE(Text.find("Width = 120"), std::string::npos) << Text;

  std::unique_ptr<TStatusBar> Back(Create<TStatusBar>(nullptr));
  // Reading must replace this item, not append to it: the count below is 2, not 3.
  Back->FPanels->Add()->FText = "replaced";
  TextToComponent(Text, Back.get());
  ASSERT_EQ(Back->FPanels->Count(), 2);
  EXPECT_EQ(Back->FPanels->Items(0)->FText, "Ready");
  EXPECT_EQ(Back->FPanels->Items(0)->FWidth, 50);
  EXPECT_EQ(Back->FPanels->Items(1)->FWidth, 120);
}

}  // namespace
}  // namespace fw
