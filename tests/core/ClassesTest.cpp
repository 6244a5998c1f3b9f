// The component model: ownership, names, free notification, the class registry.
#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include "framework/core/Classes.h"

namespace classes_test {
using namespace fw;

// Records the order in which components die and what it was told.
std::vector<std::string>* Deaths = nullptr;

class TProbe : public TComponent {
  FW_COMPONENT(TProbe, TComponent)
public:
  using TComponent::TComponent;
  // The name goes into the log before the sibling is deleted, so the log shows the deleting probe
  // ahead of the deleted one. Outside a test that sets Deaths the pointer is null and nothing is
  // logged.
  ~TProbe() override {
    if (Deaths) Deaths->push_back(Name());
    delete FSibling;   // a destructor that deletes a sibling must not upset the owner
  }
  TProbe* FSibling = nullptr;
  TComponent* FWatched = nullptr;
  TProbe* Probe1 = nullptr;
protected:
  // The base part runs first, then the reference is dropped only when the very component it points
  // to is being removed. Other operations, and the removal of other components, leave FWatched
  // alone.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FWatched) FWatched = nullptr;
  }
};
FW_PUBLISHED(TProbe) { p.Field("Probe1", &TProbe::Probe1); }

class TAbstractish : public TComponent {
  FW_COMPONENT(TAbstractish, TComponent)
public:
  using TComponent::TComponent;
  virtual void Pure() = 0;
};
FW_PUBLISHED(TAbstractish) {}

// The probe joins its owner in Create, before it has a name. When SetName refuses the name, the
// exception leaves that nameless probe in the owner, as its last component, and the caller has to
// remove it as the lookup test does.
TProbe* NewProbe(TComponent* Owner, const std::string& Name) {
  auto* P = Create<TProbe>(Owner);
  P->SetName(Name);
  return P;
}

TEST(TComponent, OwnerFreesLastCreatedFirstEvenWhenDestructorsDeleteSiblings) {
  std::vector<std::string> Order;
  Deaths = &Order;
  {
    TComponent Root(nullptr);
    TProbe* A = NewProbe(&Root, "A");
    NewProbe(&Root, "B");
    TProbe* C = NewProbe(&Root, "C");
    // Root starts with C, the last one created. C logs itself and deletes A, which logs itself and
    // leaves the owner, so only B is left: C, A, B instead of C, B, A.
    C->FSibling = A;
    EXPECT_EQ(Root.ComponentCount(), 3);
  }
  Deaths = nullptr;
  EXPECT_EQ(Order, (std::vector<std::string>{"C", "A", "B"}));
}

TEST(TComponent, NamesAreValidatedUniqueAndFoundWithoutCase) {
  TComponent Root(nullptr);
  TProbe* A = NewProbe(&Root, "Button1");
  EXPECT_EQ(Root.FindComponent("BUTTON1"), A);
  auto* Second = Create<TProbe>(&Root);
  EXPECT_THROW(Second->SetName("button1"), EComponentError);
  EXPECT_EQ(Second->Name(), "") << "a refused name must not be taken";
  EXPECT_EQ(Root.FindComponent("Button1"), A);
  delete Second;
  // The stream's keywords too: a reference to such a component would be written as the tag.
  for (const char* Bad : {"1abc", "a b", "a-b", "ä", "True", "FALSE", "nil", "null"})
    EXPECT_THROW(A->SetName(Bad), EComponentError) << Bad;
  try {
    A->SetName("Nil");
  } catch (const EComponentError& E) {
    EXPECT_EQ(E.Message(), "'Nil' is not a valid component name");
  }
  EXPECT_EQ(A->Name(), "Button1");
  for (const char* Good : {"Truth", "Nil1", "NullBox"}) {
    A->SetName(Good);
    EXPECT_EQ(A->Name(), Good);
  }
  A->SetName("Button1");
  A->SetName("BUTTON1");   // a change of case only is no clash
  A->SetName("Other");
  EXPECT_EQ(Root.FindComponent("Button1"), nullptr);
  EXPECT_EQ(Root.FindComponent("other"), A);
  A->SetName("");
  EXPECT_EQ(Root.FindComponent(""), nullptr);
  delete A;
  EXPECT_EQ(Root.ComponentCount(), 0);
}

// The owner's name index through growth and many removals (slots left behind by removed names
// must neither hide later names nor keep freed ones), checked against a plain map.
TEST(TComponent, NameLookupStaysRightThroughGrowthRenamesAndRemovals) {
  TComponent Root(nullptr);
  std::map<std::string, TComponent*> Expected;   // upper-cased name -> component
  auto Upper = [](std::string S) {
    for (char& C : S) C = char(std::toupper(static_cast<unsigned char>(C)));
    return S;
  };
  uint32_t Seed = 12345;
  auto Next = [&Seed] { return Seed = Seed * 1664525u + 1013904223u; };
  for (int Round = 0; Round < 6000; ++Round) {
    const std::string Name = (Next() % 2 ? "Label" : "label") + std::to_string(Next() % 3000);
    auto Found = Expected.find(Upper(Name));
    const uint32_t Action = Next() % 3;
    if (Found == Expected.end()) {
      Expected[Upper(Name)] = NewProbe(&Root, Name);
    } else if (Action == 0) {
      delete Found->second;
      Expected.erase(Found);
    } else if (Action == 1 && !Expected.count(Upper(Name + "x"))) {
      TComponent* C = Found->second;
      C->SetName(Name + "x");
      Expected.erase(Found);
      Expected[Upper(Name + "x")] = C;
    } else {
      EXPECT_THROW(NewProbe(&Root, Name), EComponentError);
      delete Root.Components(Root.ComponentCount() - 1);   // the nameless one that was refused
    }
  }
  EXPECT_EQ(size_t(Root.ComponentCount()), Expected.size());
  for (int I = 0; I < 3000; ++I)
    for (const std::string& Name : {"LABEL" + std::to_string(I), "LABEL" + std::to_string(I) + "X"}) {
      auto Found = Expected.find(Name);
      EXPECT_EQ(Root.FindComponent(Name), Found == Expected.end() ? nullptr : Found->second) << Name;
    }
}

TEST(TComponent, FreeNotificationClearsReferencesBothWays) {
  auto* Watcher = new TProbe(nullptr);
  auto* Target = new TProbe(nullptr);
  Watcher->FWatched = Target;
  Target->FreeNotification(Watcher);
  delete Target;
  EXPECT_EQ(Watcher->FWatched, nullptr);
  // The other way round: the watcher dies first and the target must not call it later.
  auto* Target2 = new TProbe(nullptr);
  Target2->FreeNotification(Watcher);
  delete Watcher;
  delete Target2;
}

// A plain object hears when a component it refers to goes, however it goes, and the watcher
// may go first or be destroyed by its own callback.
TEST(TComponentWatcher, TellsOfEachWatchedComponentDestroyedAndIsSafeToDestroyFirst) {
  std::vector<std::string> Heard;
  auto Root = std::make_unique<TComponent>(nullptr);
  TProbe* A = NewProbe(Root.get(), "A");
  TProbe* B = NewProbe(Root.get(), "B");
  TProbe* C = NewProbe(Root.get(), "C");
  TComponentWatcher Watcher([&](TComponent* Gone) {
    EXPECT_TRUE(Gone->IsDestroying());
    Heard.push_back(Gone->Name());
  });
  for (TComponent* X : std::initializer_list<TComponent*>{A, A, B, C, nullptr}) Watcher.Watch(X);
  Watcher.Unwatch(C);
  delete A;
  EXPECT_EQ(Heard, std::vector<std::string>{"A"}) << "once, though watched twice";
  EXPECT_TRUE(Watcher.Watches(B));
  EXPECT_FALSE(Watcher.Watches(C));
  {
    TComponentWatcher Early([&](TComponent*) { Heard.push_back("early"); });
    Early.Watch(B);
    Early.Watch(C);
  }
  TComponentWatcher* SelfDestroying = nullptr;
  SelfDestroying = new TComponentWatcher([&](TComponent*) {
    delete SelfDestroying;
    SelfDestroying = nullptr;
  });
  SelfDestroying->Watch(B);
  SelfDestroying->Watch(C);
  Root.reset();   // the owner frees C, then B
  EXPECT_EQ(Heard, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(SelfDestroying, nullptr) << "destroyed by its callback when C went";
}

TEST(TComponent, PublishedFieldFollowsTheOwnedComponentOfItsName) {
  // Root is a TProbe because the published field under test belongs to the owner. The field is
  // filled when an owned component takes the name Probe1 and goes back to null when that component
  // is renamed or deleted.
  TProbe Root(nullptr);
  TProbe* P = NewProbe(&Root, "Probe1");
  EXPECT_EQ(Root.Probe1, P);
  P->SetName("Renamed");
  EXPECT_EQ(Root.Probe1, nullptr);
  P->SetName("Probe1");
  delete P;
  EXPECT_EQ(Root.Probe1, nullptr);
}

TEST(TComponent, ComponentIndexAndMoving) {
  TComponent Root(nullptr);
  TProbe* A = NewProbe(&Root, "A");
  TProbe* B = NewProbe(&Root, "B");
  EXPECT_EQ(B->ComponentIndex(), 1);
  B->SetComponentIndex(0);
  EXPECT_EQ(Root.Components(0), B);
  EXPECT_EQ(A->ComponentIndex(), 1);
  EXPECT_THROW(Root.Components(2), EListError);
}

TEST(ClassRegistry, FindsRegisteredClassesWithoutCase) {
  RegisterClass(TProbe::StaticClass());
  EXPECT_EQ(GetClass("tprobe"), TProbe::StaticClass());
  EXPECT_EQ(GetClass("TNothing"), nullptr);
  EXPECT_THROW(FindClass("TNothing"), EClassNotFound);
  TComponent Root(nullptr);
  TComponent* Made = CreateComponent(FindClass("TProbe"), &Root);
  EXPECT_TRUE(Made->Is<TProbe>());
  EXPECT_TRUE(Made->Constructed());
  EXPECT_EQ(Made->Owner(), &Root);
  // An abstract class has class data but no instance can be made of it, so creation is refused by
  // exception.
  EXPECT_THROW(CreateComponent(TAbstractish::StaticClass(), &Root), EComponentError);
  EXPECT_EQ(dyn_cast<TProbe>(static_cast<TObject*>(&Root)), nullptr);
}

}  // namespace classes_test
