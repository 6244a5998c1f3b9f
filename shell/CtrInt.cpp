// Class references, control groups and the global class directory.
#include "shell/CtrInt.h"

#include <algorithm>
#include <vector>

#include "framework/ui/Controls.h"
#include "shell/Util.h"

namespace ombrix {

using namespace fw;

FW_PUBLISHED(TControlRef) {}
FW_PUBLISHED(TControlGroup) {}

// ---- The global class directory -----------------------------------------------------------------

namespace {

// Name is a copy taken when the reference is added; changing the reference's Name later does not
// change what the lookup finds.
struct TClassDirEntry {
  std::string Name;
  TControlGroup* Group;
  TControlRef* Ref;
};

// Every reference added to a group, in the order of adding. A group that goes takes its
// entries with it, so a lookup never hands out a freed reference.
std::vector<TClassDirEntry>& ClassDirectory() {
  static std::vector<TClassDirEntry> Directory;
  return Directory;
}

void ForgetGroup(const TControlGroup* Group) {
  auto& Directory = ClassDirectory();
  std::erase_if(Directory, [Group](const TClassDirEntry& E) { return E.Group == Group; });
}

}  // namespace

TControlInfo ControlInfo(const std::string& Name, const std::string& Caption, TClass ClassRef,
                         void* Data) {
  // The braces follow the field order of TControlInfo, not the parameter order. Caption and Name
  // are both strings, so swapping them would still compile.
  return TControlInfo{Data, Caption, Name, ClassRef};
}

bool GlobalFindClass(const std::string& Name, TControlRef*& Ref) {
  for (const TClassDirEntry& Entry : ClassDirectory())
    if (SameText(Entry.Name, Name)) {
      Ref = Entry.Ref;
      return true;
    }
  Ref = nullptr;
  return false;
}

// ---- TControlRef -------------------------------------------------------------------------------

TControlRef::TControlRef(TObject* AOwner)
    : FOwner(AOwner),
      FComponents(std::make_unique<TStringList>()),
      FWatch(std::make_unique<TComponentWatcher>([this](TComponent* C) { ControlDestroyed(C); })) {}

TControlRef::~TControlRef() = default;

void TControlRef::SetClassRef(TClass Value) {
  if (Value == FClassRef) return;
  FClassRef = Value;
  if (!Value) return;
  if (Name.empty()) Name = Value->Name;
  // A class named TButton gives Name TButton and Caption Button when both were empty. The test on
  // Name matters because substr(1) throws on an empty string.
  if (Caption.empty() && !Name.empty()) Caption = Name.substr(1);
  try {
    if (!GetClass(Value->Name)) RegisterClass(Value);
  } catch (const Exception&) {
    // Another class of that name holds the registry: the stream keeps that one.
  }
}

void TControlRef::AddComponent(TControl* Control) {
  if (!Control) return;
  FComponents->AddObject(Control->Name(), Control);
  FWatch->Watch(Control);
}

void TControlRef::ControlDestroyed(TComponent* Control) {
  // A control added twice has two entries, so the loop goes on until none is left; a remaining one
  // would be a dangling pointer.
  for (int Index; (Index = FComponents->IndexOfObject(Control)) >= 0;) FComponents->Delete(Index);
}

void TControlRef::AddComponents(std::initializer_list<TControl*> Controls) {
  for (TControl* Control : Controls) AddComponent(Control);
}

void TControlRef::RemoveComponent(TControl* Control) {
  const int Index = FComponents->IndexOfObject(Control);
  // The watch on the control stays. If the control is destroyed later, ControlDestroyed simply
  // finds no entry.
  if (Index >= 0) FComponents->Delete(Index);
}

TControl* TControlRef::GetComponent(int Index) const {
  if (Index < 0 || Index >= GetComponentsCount()) return nullptr;
  return static_cast<TControl*>(FComponents->Objects(Index));
}

bool TControlRef::ChangeState(TState State, bool Value) {
  bool& Flag = State == TState::Enabled ? FEnabled : FVisible;
  if (Value == Flag) return false;
  // Stored before the push, so code that a control runs in response already reads the new state.
  Flag = Value;
  for (int I = 0; I < GetComponentsCount(); ++I) {
    TControl* Control = GetComponent(I);
    if (State == TState::Enabled)
      Control->SetEnabled(Value);
    else
      Control->SetVisible(Value);
  }
  return true;
}

void TControlRef::SetEnabled(bool Value) { ChangeState(TState::Enabled, Value); }
void TControlRef::SetVisible(bool Value) { ChangeState(TState::Visible, Value); }

// ---- TControlGroup -----------------------------------------------------------------------------

TControlGroup::TControlGroup(TObject* AOwner)
    : TControlRef(AOwner), FRefs(std::make_unique<TStringList>()) {}

TControlGroup::~TControlGroup() {
  // The directory drops its entries first, so it holds no pointer to a reference that the loop
  // below deletes.
  ForgetGroup(this);
  for (int I = 0; I < FRefs->Count(); ++I) delete FRefs->Objects(I);
}

TControlRef* TControlGroup::Add(const std::string& AName, const std::string& ACaption, TClass AClass) {
  auto Ref = std::make_unique<TControlRef>(this);
  Ref->Name = AName;
  Ref->Caption = ACaption;
  // Must come before the directory entry, because it fills an empty Name. The two lists use
  // different keys: a reference named Push for class TButton is found by GlobalFindClass as Push
  // and by FindControlRef as TButton.
  Ref->SetClassRef(AClass);
  ClassDirectory().push_back({Ref->Name, this, Ref.get()});
  FRefs->AddObject(AClass ? AClass->Name : "", Ref.get());
  return Ref.release();
}

void TControlGroup::Adds(std::initializer_list<TControlInfo> Infos) {
  for (const TControlInfo& Info : Infos) Add(Info.Name, Info.Caption, Info.ClassRef)->Data = Info.Data;
}

TControlRef* TControlGroup::GetControlRef(int Index) const {
  if (Index < 0 || Index >= GetControlsRefCount()) return nullptr;
  return static_cast<TControlRef*>(FRefs->Objects(Index));
}

int TControlGroup::IndexOfControlsRef(const std::string& ClassName) const {
  return FRefs->IndexOf(ClassName);
}

TControlRef* TControlGroup::FindControlRef(const std::string& AName, TClass AClass) const {
  const std::string Key = !AName.empty() ? AName : AClass ? std::string(AClass->Name) : std::string();
  // An unknown key gives -1, which GetControlRef turns into nullptr.
  return GetControlRef(IndexOfControlsRef(Key));
}

void TControlGroup::SetEnabled(bool Value) {
  // References hear of it only when the group's own value changes. If the group is enabled and one
  // reference was disabled on its own, setting the group enabled again leaves that reference
  // disabled.
  if (!ChangeState(TState::Enabled, Value)) return;
  for (int I = 0; I < GetControlsRefCount(); ++I) GetControlRef(I)->SetEnabled(Value);
}

void TControlGroup::SetVisible(bool Value) {
  if (!ChangeState(TState::Visible, Value)) return;
  for (int I = 0; I < GetControlsRefCount(); ++I) GetControlRef(I)->SetVisible(Value);
}

}  // namespace ombrix
