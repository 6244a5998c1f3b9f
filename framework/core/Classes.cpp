// The component model: ownership with a case-insensitive name index, free notification,
// the class registry and registered layouts.
#include "framework/core/Classes.h"

#include <algorithm>
#include <map>

#include "framework/core/Filer.h"
#include "framework/core/RtlConsts.h"
#include "framework/core/SysUtils.h"

namespace fw {

namespace {

std::string UpperName(std::string_view S) { return UpperCase(S); }

std::string DuplicateName(const std::string& Name) {
  return "A component named " + Name + " already exists";
}

// Words the stream has value tags for: a reference to a component of such a name would be
// written as the tag and read back as True, False, nil or Null instead of the component.
bool IsStreamKeyword(std::string_view S) {
  if (S.size() < 3 || S.size() > 5) return false;
  for (std::string_view Word : {"True", "False", "nil", "Null"})
    if (SameText(S, Word)) return true;
  return false;
}

// ASCII only, with digits allowed after the first character: OrderList and _1 pass, 1st and an
// empty text fail.
bool IsIdent(const std::string& S) {
  if (S.empty()) return false;
  auto Letter = [](char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; };
  if (!Letter(S[0])) return false;
  return std::all_of(S.begin() + 1, S.end(), [&](char C) { return Letter(C) || (C >= '0' && C <= '9'); });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TPersistent

FW_PUBLISHED(TPersistent) {}

// The copying is left to the source's AssignTo; a source class that does not override it ends in
// the base version, which throws.
void TPersistent::Assign(TPersistent* Source) {
  if (Source) Source->AssignTo(this);
  else AssignTo(this);   // reports the failure with this class's names
}

void TPersistent::AssignTo(TPersistent* Dest) {
  // Dest equal to this stands for a null source passed to Assign, so the message then says nil.
  std::string From = Dest == this ? std::string("nil") : ClassName();
  throw EConvertError("Cannot assign a " + From + " to a " + Dest->ClassName());
}

std::string TPersistent::GetNamePath() const { return ClassName(); }

void TPersistent::DefineProperties(TFiler*) {}

// ---------------------------------------------------------------------------------------------
// TComponent

FW_PUBLISHED(TComponent) {
  p.Property("Name", &TComponent::Name, &TComponent::SetName)
      .Type(TypeAlias(TypeInfoOf<std::string>(), "TComponentName"))
      .Stored(false);
  p.Property("Tag", &TComponent::FTag).Type(NativeIntTypeInfo()).Default(0).Stored(&TComponent::IsTagStored);
}

TComponent::TComponent(TComponent* AOwner) {
  // The component has no name yet, so the owner's published field is not filled here but later, by
  // SetName.
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  Destroying();
  // Tell every component that asked, then forget them in both directions.
  while (!FFreeNotifies.empty()) {
    TComponent* Other = FFreeNotifies.back();
    // Both sides are unlinked before the call, so Other cannot later notify an object that is
    // gone.
    FFreeNotifies.pop_back();
    auto& Theirs = Other->FFreeNotifies;
    Theirs.erase(std::remove(Theirs.begin(), Theirs.end(), this), Theirs.end());
    Other->Notification(this, opRemove);
  }
  DestroyComponents();
  // FOwner is already null when the owner itself is deleting this component, because
  // DestroyComponents detaches it first.
  if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::AfterConstruction() {
  ReadRegisteredLayouts(this);
  // Set last, so it stays false when reading a layout throws.
  FConstructed = true;
}

void TComponent::BeforeDestruction() { Destroying(); }

void TComponent::Destroying() {
  // The flag also stops the recursion: a subtree already marked is not walked again.
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  for (TComponent* C : FComponents) C->Destroying();
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FComponents[size_t(Index)];
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  const auto& List = FOwner->FComponents;
  // Searches from the back, where new components are added. In a list of 5, a match at index 3
  // gives rend - It = 4, and 4 - 1 = 3.
  auto It = std::find(List.rbegin(), List.rend(), this);
  return It == List.rend() ? -1 : int(List.rend() - It) - 1;
}

void TComponent::SetComponentIndex(int Value) {
  if (!FOwner) return;
  auto& List = FOwner->FComponents;
  int Current = ComponentIndex();
  // Positions out of range move to the nearest end: 10 in a list of 4 becomes 3.
  Value = std::clamp(Value, 0, int(List.size()) - 1);
  if (Current < 0 || Current == Value) return;
  List.erase(List.begin() + Current);
  // Value is the final position, counted after the erase: moving B from 1 to 3 in A B C D gives A
  // C D B.
  List.insert(List.begin() + Value, this);
}

TComponent* TComponent::FindComponent(std::string_view AName) const { return FNameIndex.Find(AName); }

void TComponent::InsertComponent(TComponent* AComponent) {
  // The checks come before the first change, so a refused component stays with its old owner. The
  // holder of the name may be the component itself, when it is inserted again into the same owner.
  if (!AComponent->FName.empty()) {
    ValidateRename(AComponent, "", AComponent->FName);
    TComponent* Existing = FindComponent(AComponent->FName);
    if (Existing && Existing != AComponent) throw EComponentError(DuplicateName(AComponent->FName));
  }
  ValidateInsert(AComponent);
  if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
  Insert(AComponent);
  // Needs the FOwner that Insert has just set.
  AComponent->SetReference(true);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (AComponent->FOwner != this) return;
  Notification(AComponent, opRemove);
  // Has to precede Remove, which clears the FOwner that SetReference uses to find the field.
  AComponent->SetReference(false);
  Remove(AComponent);
}

void TComponent::DestroyComponents() {
  // Each deleted component removes itself from the list, and its destructor may delete
  // siblings: always take the current last one. The names go all at once.
  FNameIndex.Clear();
  while (!FComponents.empty()) {
    TComponent* Last = FComponents.back();
    // As a classic Free: a form's OnDestroy runs while the whole object still exists. The
    // handler may free the component itself or add others; the list is looked at again.
    Last->BeforeDestruction();
    if (FComponents.empty() || FComponents.back() != Last) continue;
    // Detaching first makes the destructor skip RemoveComponent, which would notify this owner and
    // update its published field.
    Remove(Last);
    delete Last;
  }
}

void TComponent::Insert(TComponent* AComponent) {
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
  FNameIndex.Add(AComponent, AComponent->FName);
}

void TComponent::Remove(TComponent* AComponent) {
  FNameIndex.Remove(AComponent, AComponent->FName);
  auto It = std::find(FComponents.rbegin(), FComponents.rend(), AComponent);
  // std::next(It).base() is the forward iterator to the same element that It points to.
  if (It != FComponents.rend()) FComponents.erase(std::next(It).base());
  AComponent->FOwner = nullptr;
}

void TComponent::SetName(const std::string& NewName) {
  if (FName == NewName) return;
  if (!NewName.empty() && (!IsIdent(NewName) || IsStreamKeyword(NewName)))
    throw EComponentError(Format(SInvalidName, NewName));
  if (FOwner) FOwner->ValidateRename(this, FName, NewName);
  else ValidateRename(nullptr, FName, NewName);
  if (FOwner) {
    // Take the old name out first so that a change of case only finds no clash.
    TNameIndex& Index = FOwner->FNameIndex;
    Index.Remove(this, FName);
    TComponent* Holder = Index.Add(this, NewName);
    if (Holder != this) {
      Index.Add(this, FName);
      throw EComponentError(DuplicateName(NewName));
    }
  }
  if (!FName.empty()) SetReference(false);
  FName = NewName;
  SetReference(true);
}

// The designer marks a component with its own address in Tag: a run-time marker, which would
// mean nothing in a saved file (a different number every run).
bool TComponent::IsTagStored() const { return FTag != NativeInt(reinterpret_cast<intptr_t>(this)); }

// A hook for owners that refuse some names; uniqueness is checked where names are indexed.
void TComponent::ValidateRename(TComponent*, const std::string&, const std::string&) {}

std::string TComponent::GetNamePath() const { return FName; }

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  SetComponentStateFlag(csDesigning, Value);
  if (SetChildren)
    for (TComponent* C : FComponents) C->SetDesigning(Value, true);
}

void TComponent::SetComponentStateFlag(TComponentState Flag, bool On) {
  if (On) FComponentState.Include(Flag);
  else FComponentState.Exclude(Flag);
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  auto Add = [](std::vector<TComponent*>& List, TComponent* C) {
    if (std::find(List.begin(), List.end(), C) == List.end()) List.push_back(C);
  };
  // The link goes both ways and is entered once on each side, so whichever component is destroyed
  // first tells the other.
  Add(FFreeNotifies, AComponent);
  Add(AComponent->FFreeNotifies, this);
  FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  auto Drop = [](std::vector<TComponent*>& List, TComponent* C) {
    List.erase(std::remove(List.begin(), List.end(), C), List.end());
  };
  Drop(FFreeNotifies, AComponent);
  Drop(AComponent->FFreeNotifies, this);
}

// Only the owner and the components that asked for free notification hear of an insertion
// or removal: telling every owned component as well would make building a large tree
// quadratic, and components that keep references register for free notification anyway.
void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent) RemoveFreeNotification(AComponent);
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

// A root's children are the components it owns that have no parent component; controls
// add their own children on top of this.
void TComponent::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  if (Root != this) return;
  // Reads the size on each turn and uses an index, so the loop survives Proc adding components to
  // the list.
  for (size_t I = 0; I < FComponents.size(); ++I) {
    TComponent* C = FComponents[I];
    if (!C->HasParent()) Proc(C);
  }
}

void TComponent::SetReference(bool Enable) {
  if (!FOwner || FName.empty() || FOwner->ClassType()->Table().Fields.empty()) return;
  const TFieldInfo* Field = GetFieldInfo(FOwner->ClassType(), FName);
  if (!Field) return;
  if (!Enable) {
    // Clears the field only if it still points here; a field that now holds another component is
    // left alone.
    if (Field->Get(*Field, FOwner) == this) Field->Set(*Field, FOwner, nullptr);
  } else if (InheritsFrom(Field->FieldClass)) {
    // Reached only when this class descends from the field's class. A TEdit named OrderList would
    // leave a TListBox field as it is, since the typed pointer must not refer to a different
    // class.
    Field->Set(*Field, FOwner, this);
  }
}

// ---------------------------------------------------------------------------------------------
// TComponentWatcher

namespace {
// The component a watcher registers for free notification with the components it watches.
class TWatcherLink : public TComponent {
  FW_COMPONENT(TWatcherLink, TComponent)
public:
  explicit TWatcherLink(TComponentWatcher::TDestroyedProc OnDestroyed)
      : TComponent(nullptr), FOnDestroyed(std::move(OnDestroyed)) {}
  bool Watches(TComponent* AComponent) const {
    return std::find(FWatched.begin(), FWatched.end(), AComponent) != FWatched.end();
  }
  void Watch(TComponent* AComponent) {
    if (Watches(AComponent)) return;
    FWatched.push_back(AComponent);
    FreeNotification(AComponent);
  }
  void Unwatch(TComponent* AComponent) {
    FWatched.erase(std::remove(FWatched.begin(), FWatched.end(), AComponent), FWatched.end());
    RemoveFreeNotification(AComponent);
  }
protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    inherited::Notification(AComponent, Operation);
    if (Operation != opRemove || !Watches(AComponent)) return;
    Unwatch(AComponent);
    // The callback may destroy the watcher, and this link with it: nothing of it is used after.
    TComponentWatcher::TDestroyedProc Proc = FOnDestroyed;
    if (Proc) Proc(AComponent);
  }
private:
  TComponentWatcher::TDestroyedProc FOnDestroyed;
  std::vector<TComponent*> FWatched;
};
}  // namespace

FW_PUBLISHED(TWatcherLink) {}

TComponentWatcher::TComponentWatcher(TDestroyedProc OnDestroyed)
    : FLink(std::make_unique<TWatcherLink>(std::move(OnDestroyed))) {}

TComponentWatcher::~TComponentWatcher() = default;

void TComponentWatcher::Watch(TComponent* AComponent) {
  if (AComponent) static_cast<TWatcherLink*>(FLink.get())->Watch(AComponent);
}

void TComponentWatcher::Unwatch(TComponent* AComponent) {
  if (AComponent) static_cast<TWatcherLink*>(FLink.get())->Unwatch(AComponent);
}

bool TComponentWatcher::Watches(TComponent* AComponent) const {
  return AComponent && static_cast<const TWatcherLink*>(FLink.get())->Watches(AComponent);
}

// ---------------------------------------------------------------------------------------------
// The virtual constructor

TComponent* CreateComponent(TClass AClass, TComponent* AOwner) {
  if (!AClass || !AClass->Construct)
    throw EComponentError(std::string("Cannot create an instance of ") +
                          (AClass ? AClass->Name : "a nil class"));
  TComponent* Instance = AClass->Construct(AOwner);
  try {
    // Runs after the constructor has returned, so virtual calls reach the finished class.
    Instance->AfterConstruction();
  } catch (...) {
    // The destructor also takes the instance out of its owner, so the failure leaves no dangling
    // entry there.
    delete Instance;
    throw;
  }
  return Instance;
}

// ---------------------------------------------------------------------------------------------
// Class registry and layouts

namespace {
// A static inside a function is built on first use, so registration works even from static
// initializers that run early.
std::unordered_map<std::string, TClass>& ClassRegistry() {
  static std::unordered_map<std::string, TClass> Registry;
  return Registry;
}
std::unordered_map<TClass, const char*>& LayoutRegistry() {
  static std::unordered_map<TClass, const char*> Registry;
  return Registry;
}
}  // namespace

void RegisterClass(TClass AClass) {
  if (!AClass) return;
  // emplace keeps an existing entry, so the first class registered under a name wins.
  ClassRegistry().emplace(UpperName(AClass->Name), AClass);
}

void RegisterClasses(std::initializer_list<TClass> Classes) {
  for (TClass C : Classes) RegisterClass(C);
}

void RegisterClassAlias(TClass AClass, const std::string& Alias) {
  // Unlike RegisterClass, this replaces an earlier entry of the same name.
  if (AClass) ClassRegistry()[UpperName(Alias)] = AClass;
}

std::vector<TClass> RegisteredClasses() {
  std::vector<TClass> Classes;
  for (const auto& [Name, Class] : ClassRegistry())
    if (std::find(Classes.begin(), Classes.end(), Class) == Classes.end()) Classes.push_back(Class);
  return Classes;
}

void UnRegisterClass(TClass AClass) {
  auto& R = ClassRegistry();
  // Compares the class and not the name, so its aliases go too. erase returns the next iterator,
  // which keeps the loop valid.
  for (auto It = R.begin(); It != R.end();)
    It = It->second == AClass ? R.erase(It) : std::next(It);
}

TClass GetClass(std::string_view ClassName) {
  auto& R = ClassRegistry();
  auto Found = R.find(UpperName(ClassName));
  return Found == R.end() ? nullptr : Found->second;
}

TClass FindClass(std::string_view ClassName) {
  TClass C = GetClass(ClassName);
  if (!C) throw EClassNotFound("Class " + std::string(ClassName) + " not found");
  return C;
}

namespace {
std::unordered_map<const TTypeInfo*, TIntConstMap>& IntConstRegistry() {
  static std::unordered_map<const TTypeInfo*, TIntConstMap> Registry;
  return Registry;
}
}  // namespace

void RegisterIntegerConsts(const TTypeInfo* IntegerType, TIdentToInt IdentToInt, TIntToIdent IntToIdent) {
  IntConstRegistry()[IntegerType] = TIntConstMap{IdentToInt, IntToIdent};
}

const TIntConstMap* FindIntegerConsts(const TTypeInfo* IntegerType) {
  auto& R = IntConstRegistry();
  auto Found = R.find(IntegerType);
  // Points into the map. unordered_map does not move its elements as it grows, so the pointer
  // survives later registrations.
  return Found == R.end() ? nullptr : &Found->second;
}

// Keeps only the pointer, so the text must live as long as it may be read, as a string literal
// does. A second call for the same class replaces the first.
void RegisterLayout(TClass AClass, const char* TextForm) { LayoutRegistry()[AClass] = TextForm; }

const char* FindLayout(TClass AClass) {
  auto& R = LayoutRegistry();
  auto Found = R.find(AClass);
  return Found == R.end() ? nullptr : Found->second;
}

bool HasLayout(TClass AClass) {
  // Walks up the ancestors, so a class without a layout of its own still counts when a parent has
  // one.
  for (TClass C = AClass; C; C = C->Parent)
    if (FindLayout(C)) return true;
  return false;
}

}  // namespace fw
