// TReader, the component side: component records, properties of every kind, references
// resolved after the root, handlers bound by name. Part of the Filer unit (Filer.h).
//
// Sections: the root · component records · properties · references · defined properties ·
// references to roots not read yet.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <unordered_set>

#include "framework/core/Collections.h"
#include "framework/core/Filer.h"
#include "framework/core/FilerConsts.h"
#include "framework/core/FilerDetail.h"
#include "framework/core/Streams.h"

namespace fw {

using namespace filer_detail;

namespace {

// Pending references to components of roots that were not there yet, resolved when such a
// root has been read. The guard hears when a component holding one is deleted.
struct TPendingFixup {
  TComponent* Component;
  TPersistent* Instance;
  const TPropInfo* Prop;
  std::string Name;
};

class TPendingGuard : public TComponent {
  FW_COMPONENT(TPendingGuard, TComponent)
public:
  using TComponent::TComponent;
  std::vector<TPendingFixup> Items;
protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    inherited::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    Items.erase(std::remove_if(Items.begin(), Items.end(),
                               [&](const TPendingFixup& F) { return F.Component == AComponent; }),
                Items.end());
  }
};

TPendingGuard& PendingFixups() {
  static TPendingGuard* Guard = new TPendingGuard(nullptr);   // lives as long as the process
  return *Guard;
}

}  // namespace

FW_PUBLISHED(TPendingGuard) {}

// ---------------------------------------------------------------------------------------------
// The root

TComponent* TReader::ReadRootComponent(TComponent* ARoot) {
  ReadSignature();
  TComponent* CreatedRoot = nullptr;
  try {
    TFilerFlags Flags;
    int ChildPos;
    ReadPrefix(Flags, ChildPos);
    std::string ClassName = ReadStr();
    std::string Name = ReadStr();
    if (!ARoot) {
      TClass C = FindComponentClass(ClassName, Name);
      if (!C->Construct) Error(Format(SNotAComponentClass, ClassName));
      ARoot = CreatedRoot = ConstructForReader(C, nullptr, false);
    }
    FRoot = FLookupRoot = FOwner = ARoot;
    FParent = nullptr;
    FCurrent = ARoot;
    ARoot->SetComponentStateFlag(csLoading, true);
    ARoot->SetComponentStateFlag(csReading, true);
    FLoaded.push_back(ARoot);
    ReadRootName(Name);
    ARoot->ReadState(this);
    ARoot->SetComponentStateFlag(csReading, false);
    FinishRoot();
  } catch (...) {
    AbandonRoot(CreatedRoot);
    throw;
  }
  return ARoot;
}

// The stream's name is taken unless the root is being designed; a root owned by a component
// that already owns another of that name gets Name_1, Name_2 ... as the classic reader does.
void TReader::ReadRootName(const std::string& Name) {
  if (FRoot->IsDesigning() || Name.empty() || SameText(Name, FRoot->Name())) return;
  std::string Unique = Name;
  if (TComponent* Owner = FRoot->Owner())
    for (int N = 1; Owner->FindComponent(Unique) && Owner->FindComponent(Unique) != FRoot; ++N)
      Unique = Name + "_" + std::to_string(N);
  try {
    FRoot->SetName(Unique);
  } catch (const EFilerError&) {
    throw;
  } catch (const Exception& E) {
    Error(Format(SBadName, E.Message()));
  }
}

// csReading ends with each component's record; csLoading lasts until its Loaded. References
// are resolved first, so Loaded sees a complete tree; Loaded then runs on the root first and
// on the other components in stream order, as in the classic reader.
void TReader::FinishRoot() {
  ResolveFixups();
  FCurrent = nullptr;
  FPropPath.clear();
  std::vector<TComponent*> Loaded;
  Loaded.swap(FLoaded);
  FCreated.clear();
  // In a large tree the first components read left the cache long ago: fetch a few ahead.
  constexpr size_t Ahead = 8;
  for (size_t I = 0; I < Loaded.size(); ++I) {
    if (I + Ahead < Loaded.size()) __builtin_prefetch(Loaded[I + Ahead]);
    Loaded[I]->Loaded();
  }
  ResolvePendingFixups(FRoot);
}

// After an error: the components this reader made are deleted, last made first; the root the
// caller passed in and components read into (inherited ones) stay, out of the loading state.
void TReader::AbandonRoot(TComponent* CreatedRoot) {
  FFixups.clear();
  for (TComponent* C : FLoaded) {
    C->SetComponentStateFlag(csLoading, false);
    C->SetComponentStateFlag(csReading, false);
  }
  FLoaded.clear();
  if (CreatedRoot) {
    FCreated.clear();
    delete CreatedRoot;
    return;
  }
  std::unordered_set<TComponent*> Doomed(FCreated.begin(), FCreated.end());
  FCreated.clear();
  TComponent* Owner = FOwner;
  if (!Owner) return;
  // A destructor may take others along (a control its children): look again after each.
  for (int I = Owner->ComponentCount() - 1; I >= 0 && !Doomed.empty();
       I = std::min(I, Owner->ComponentCount()) - 1) {
    TComponent* C = Owner->Components(I);
    if (Doomed.erase(C)) delete C;
  }
}

// ---------------------------------------------------------------------------------------------
// Component records

TComponent* TReader::ReadComponent(TComponent* Component) { return ReadComponentRecord(Component); }

TComponent* TReader::ReadComponentRecord(TComponent* Component) {
  TDepthGuard Depth(FDepth, [this] { Error(Format(STooDeep, MaxStreamNesting)); });
  TFilerFlags Flags;
  int ChildPos;
  ReadPrefix(Flags, ChildPos);
  std::string ClassName = ReadStr();
  std::string Name = ReadStr();
  // Making the instance takes long enough to hide the memory latency of naming it.
  if (FOwner && !Component) FOwner->FNameIndex.Prefetch(Name);
  TComponent* Instance = Component;
  if (!Instance && Flags.Contains(ffInherited)) {
    Instance = FOwner ? FOwner->FindComponent(Name) : nullptr;
    if (!Instance) Error(Format(SNoInheritedComponent, Name));
  }
  if (!Instance) Instance = MakeComponent(ClassName, Name, Flags);
  TComponent* Outer = FCurrent;
  // A record inside a property's data (rare) keeps that property for messages afterwards;
  // FPropPath itself keeps its capacity, so that reading names allocates nothing.
  std::string OuterPath;
  if (!FPropPath.empty()) OuterPath = FPropPath;
  FPropPath.clear();
  FCurrent = Instance;
  Instance->SetComponentStateFlag(csLoading, true);
  Instance->SetComponentStateFlag(csReading, true);
  if (Flags.Contains(ffInline)) Instance->SetComponentStateFlag(csInline, true);
  if (!Component) FLoaded.push_back(Instance);
  if (!Flags.Contains(ffInherited) && !Component) NameComponent(Instance, Name);
  try {
    if (FParent && FParent != Instance) Instance->SetParentComponent(FParent);
    if (Flags.Contains(ffChildPos)) Instance->SetComponentIndex(ChildPos);
  } catch (const EFilerError&) {
    throw;
  } catch (const Exception& E) {
    Error(E.Message());
  }
  Instance->ReadState(this);
  Instance->SetComponentStateFlag(csReading, false);
  FCurrent = Outer;
  FPropPath.assign(OuterPath);
  return Instance;
}

// The registered class of that name, or what OnFindComponentClass puts in its place.
TClass TReader::FindComponentClass(const std::string& ClassName, const std::string& Name) {
  TClass C = GetClass(ClassName);
  if (OnFindComponentClass.Assigned()) OnFindComponentClass(this, ClassName, C);
  if (!C) throw EClassNotFound(Format(SClassNotFoundAt, ClassName, Name, Offset()));
  if (!C->InheritsFrom(TComponent::StaticClass())) Error(Format(SNotAComponentClass, ClassName));
  return C;
}

TComponent* TReader::MakeComponent(const std::string& ClassName, const std::string& Name,
                                   TFilerFlags Flags) {
  TClass C = FindComponentClass(ClassName, Name);
  TComponent* Instance = nullptr;
  try {
    if (OnCreateComponent.Assigned()) OnCreateComponent(this, C, Instance);
    if (!Instance && !C->Construct) Error(Format(SNotAComponentClass, ClassName));
    // An inline component (a frame) is made whole by its class and then adjusted by the record.
    if (!Instance) Instance = ConstructForReader(C, FOwner, Flags.Contains(ffInline));
  } catch (const EFilerError&) {
    throw;
  } catch (const Exception& E) {
    Error(E.Message());
  }
  FCreated.push_back(Instance);
  return Instance;
}

void TReader::NameComponent(TComponent* Instance, const std::string& Name) {
  try {
    Instance->SetName(Name);
  } catch (const EFilerError&) {
    throw;
  } catch (const Exception& E) {
    Error(Format(SBadName, E.Message()));
  }
  TComponent* Owner = Instance->Owner();
  if (!Owner || Name.empty()) return;
  const TFieldInfo* Field = GetFieldInfo(Owner->ClassType(), Name);
  if (Field && !Instance->InheritsFrom(Field->FieldClass))
    Error(Format(SFieldClass, Name, Instance->ClassName(), Field->Name, Owner->ClassName(),
                 Field->FieldClass->Name));
}

void TReader::ReadData(TComponent* Instance) {
  TComponent* Outer = FCurrent;
  FCurrent = Instance;
  FPrevProp = nullptr;
  while (!EndOfList()) ReadProperty(Instance);
  ReadListEnd();
  FPropPath.clear();
  ReadChildren(Instance);
  FCurrent = Outer;
}

void TReader::ReadChildren(TComponent* Instance) {
  TComponent* OuterParent = FParent;
  FParent = Instance;
  while (!EndOfList()) ReadComponentRecord(nullptr);
  ReadListEnd();
  FParent = OuterParent;
}

// ---------------------------------------------------------------------------------------------
// Properties

// A property that fails is offered to OnError, which may skip its value and go on.
void TReader::ReadProperty(TPersistent* Instance) {
  FPropPath.assign(ReadStrView());
  FErrorRefused = false;
  const int64_t ValueStart = Offset();
  try {
    ReadPropertyValue(Instance);
  } catch (const EReadError& E) {
    if (FErrorRefused || !FCanHandleErrors || !ErrorHandled(E.Message())) throw;
    SeekTo(ValueStart);
    SkipValue();
  }
}

const TPropInfo* TReader::FindProperty(TPersistent* Instance, std::string_view Name) {
  const TClass C = Instance->ClassType();
  const size_t Slot = ((reinterpret_cast<uintptr_t>(FPrevProp) ^ reinterpret_cast<uintptr_t>(C)) *
                       0x9E3779B97F4A7C15ull) >> 58;
  TPropHint& Hint = FPropHints[Slot];
  const TPropInfo* Prop;
  if (Hint.Class == C && Hint.After == FPrevProp && typinfo_detail::SameName(Hint.Next->Name, Name)) {
    Prop = Hint.Next;
  } else {
    Prop = GetPropInfo(C, Name);
    if (Prop) Hint = TPropHint{C, FPrevProp, Prop};
  }
  FPrevProp = Prop;
  return Prop;
}

void TReader::ReadPropertyValue(TPersistent* Instance) {
  // Most names are the instance's own properties: no dots to look for.
  if (const TPropInfo* Prop = FindProperty(Instance, FPropPath)) {
    ReadPropValue(Instance, Prop);
    return;
  }
  TPersistent* Target = Instance;
  std::string_view Path = FPropPath;
  // "Font.Name": walk the nested objects to the last part.
  for (size_t Dot = Path.find('.'); Dot != std::string_view::npos; Dot = Path.find('.')) {
    std::string_view Part = Path.substr(0, Dot);
    Path.remove_prefix(Dot + 1);
    const TPropInfo* Prop = GetPropInfo(Target, Part);
    if (!Prop) Error(Format(SUnknownProperty, Target->ClassName(), Part));
    TObject* Sub = Prop->PropType->Kind == tkClass ? GetObjectProp(Target, Prop) : nullptr;
    auto* Nested = dyn_cast<TPersistent>(Sub);
    auto* AsComponent = dyn_cast<TComponent>(Sub);
    if (!Nested || (AsComponent && !AsComponent->ComponentStyle().Contains(csSubComponent)))
      Error(Format(SNotSubObject, Part));
    Target = Nested;
  }
  std::string_view Last = Path;
  if (const TPropInfo* Prop = Target != Instance ? GetPropInfo(Target, Last) : nullptr) {
    ReadPropValue(Target, Prop);
    return;
  }
  FDefinedName.assign(Last);
  // A class's own data cannot be skipped safely once it has started reading it.
  FCanHandleErrors = false;
  try {
    Target->DefineProperties(this);
  } catch (...) {
    FCanHandleErrors = true;
    FErrorRefused = true;
    throw;
  }
  FCanHandleErrors = true;
  if (!FDefinedName.empty()) Error(Format(SUnknownProperty, Target->ClassName(), FDefinedName));
}

void TReader::ReadPropValue(TPersistent* Instance, const TPropInfo* Prop) {
  TTypeKind Kind = Prop->PropType->Kind;
  if (Kind != tkClass && !Prop->IsWritable()) Error(Format(SReadOnlyProperty, Prop->Name));
  try {
    switch (Kind) {
      case tkInteger: ReadIntegerValue(Instance, Prop); break;
      case tkChar: SetOrdProp(Instance, Prop, uint8_t(ReadChar())); break;
      case tkWChar: SetOrdProp(Instance, Prop, ReadWideChar()); break;
      case tkEnumeration: ReadEnumValue(Instance, Prop); break;
      case tkSet: ReadSetValue(Instance, Prop); break;
      case tkInt64: ReadInt64Value(Instance, Prop); break;
      case tkFloat: ReadFloatValue(Instance, Prop); break;
      case tkString: case tkLString: case tkUString: ReadStringValue(Instance, Prop); break;
      case tkWString: SetWideStrProp(Instance, Prop, ReadWideString()); break;
      case tkClass: ReadClassValue(Instance, Prop); break;
      case tkMethod: ReadMethodValue(Instance, Prop); break;
      default: Error(Format(SUnstreamableProperty, Prop->Name));
    }
  } catch (const EFilerError&) {
    throw;
  } catch (const Exception& E) {
    Error(E.Message());   // a setter refused the value
  }
}

void TReader::ReadIntegerValue(TPersistent* Instance, const TPropInfo* Prop) {
  const TTypeData& D = Prop->PropType->Data;
  int64_t Value;
  if (NextValue() == vaIdent) {
    const TIntConstMap* Consts = FindIntegerConsts(Prop->PropType);
    if (!Consts || !Consts->IdentToInt) WrongValue("An integer");
    std::string_view Ident = ReadIdentView();
    int32_t V32;
    if (!Consts->IdentToInt(Ident, V32)) Error(Format(SNotIntConst, Ident, Prop->PropType->Name));
    Value = V32;
  } else {
    Value = ReadIntegerFor(Prop->PropType);
  }
  // An unsigned 32-bit value is written as its signed bits, as the classic writer does.
  if (D.OrdType == otULong && Value >= INT32_MIN && Value < 0) Value = int64_t(uint32_t(int32_t(Value)));
  if (Value < D.MinValue || Value > D.MaxValue)
    Error(Format(SOutOfRange, Value, Prop->PropType->Name));
  SetOrdProp(Instance, Prop, Value);
}

void TReader::ReadInt64Value(TPersistent* Instance, const TPropInfo* Prop) {
  const TTypeData& D = Prop->PropType->Data;
  int64_t Value = ReadIntegerFor(Prop->PropType);
  // A UInt64 takes every 64-bit pattern: a negative integer is the signed bits of a large value,
  // as the classic writer writes them (and ours, which stores them as they are).
  bool InRange = IsUInt64Type(Prop->PropType) || (Value >= D.MinValue && Value <= D.MaxValue);
  if (!InRange) Error(Format(SOutOfRange, Value, Prop->PropType->Name));
  SetInt64Prop(Instance, Prop, Value);
}

void TReader::ReadEnumValue(TPersistent* Instance, const TPropInfo* Prop) {
  if (IsBooleanType(Prop->PropType) && NextValue() != vaIdent) {
    SetOrdProp(Instance, Prop, ReadBoolean() ? 1 : 0);
    return;
  }
  if (NextValue() != vaIdent && NextValue() != vaFalse && NextValue() != vaTrue)
    WrongValue("An identifier");
  std::string_view Ident = ReadIdentView();
  int Value = GetEnumValue(Prop->PropType, Ident);
  if (Value < 0) Error(Format(SNotEnumValue, Ident, Prop->PropType->Name));
  SetOrdProp(Instance, Prop, Value);
}

void TReader::ReadSetValue(TPersistent* Instance, const TPropInfo* Prop) {
  CheckValue(vaSet);
  const TTypeInfo* Element = Prop->PropType->Data.CompType;
  uint32_t Bits = 0;
  for (std::string_view Name = ReadStrView(); !Name.empty(); Name = ReadStrView()) {
    int Value = Element ? GetEnumValue(Element, Name) : -1;
    if (Value < 0 || Value >= 32) Error(Format(SNotEnumValue, Name, Element ? Element->Name : Prop->PropType->Name));
    Bits |= uint32_t(1) << Value;
  }
  SetOrdProp(Instance, Prop, Bits);
}

void TReader::ReadFloatValue(TPersistent* Instance, const TPropInfo* Prop) {
  Extended Value = ReadFloat();
  // A finite value beyond the property's type would be undefined when narrowed.
  Extended Limit = Prop->PropType->Data.FloatType == ftSingle   ? Extended(FLT_MAX)
                   : Prop->PropType->Data.FloatType == ftExtended ? LDBL_MAX
                                                                  : Extended(DBL_MAX);
  if (std::isfinite(Value) && std::fabs(Value) > Limit)
    Error(Format(SFloatOutOfRange, Value, Prop->PropType->Name));
  SetFloatProp(Instance, Prop, Value);
}

// A short string's length is checked by SetStrProp.
void TReader::ReadStringValue(TPersistent* Instance, const TPropInfo* Prop) {
  SetStrProp(Instance, Prop, ReadString());
}

void TReader::ReadClassValue(TPersistent* Instance, const TPropInfo* Prop) {
  TClass C = Prop->PropType->Data.ClassType;
  if (C->InheritsFrom(TComponent::StaticClass())) {
    if (NextValue() == vaNil) {
      ReadValue();
      SetObjectProp(Instance, Prop, nullptr);
      return;
    }
    if (NextValue() != vaIdent) WrongValue("A component name");
    std::string Name = ReadIdent();
    FFixups.push_back(TFixup{Instance, Prop, Name, FCurrent, FPropPath, Offset()});
    return;
  }
  if (C->InheritsFrom(TCollection::StaticClass())) {
    auto* Collection = dyn_cast<TCollection>(GetObjectProp(Instance, Prop));
    if (!Collection) Error(Format(SNoCollection, Prop->Name));
    CheckValue(vaCollection);
    // Pending references into the items that are about to go would dangle.
    FFixups.erase(std::remove_if(FFixups.begin(), FFixups.end(),
                                 [&](const TFixup& F) {
                                   for (int I = 0; I < Collection->Count(); ++I)
                                     if (F.Instance == Collection->Items(I)) return true;
                                   return false;
                                 }),
                  FFixups.end());
    ReadCollection(Collection);
    return;
  }
  // A nested object has no value of its own: its properties come with dotted names.
  if (NextValue() != vaNil) WrongValue("nil");
  ReadValue();
}

void TReader::ReadMethodValue(TPersistent* Instance, const TPropInfo* Prop) {
  if (NextValue() == vaNil) {
    ReadValue();
    SetMethodProp(Instance, Prop, TMethod{});
    return;
  }
  if (NextValue() != vaIdent) WrongValue("A handler name");
  std::string Name = ReadIdent();
  const TMethodInfo* Method = GetMethodInfo(FRoot->ClassType(), Name);
  const bool Fits = Method && Method->Signature == Prop->PropType->Data.Signature;
  TMethod Handler = Fits ? TMethod{Method->Code, Method->DataOf(FRoot), nullptr} : TMethod{};
  bool Failed = !Fits;
  if (OnFindMethod.Assigned()) OnFindMethod(this, Name, Handler, Failed);
  if (Failed && Method && !Fits) Error(Format(SMethodMismatch, Method->Name, Prop->PropType->Name));
  if (Failed) Error(Format(SMethodNotFound, FRoot->ClassName(), Name));
  if (Handler.Code) SetMethodProp(Instance, Prop, Handler);   // none: the property stays unset
}

// ---------------------------------------------------------------------------------------------
// References

// "Owner" is the root; "Name" a component of the root (or another root); "Root2.Name" a
// component of another root, found through the global hook.
TComponent* TReader::FindReference(const std::string& Name) const {
  if (SameText(Name, "Owner")) return FRoot;
  std::string_view Path = Name;
  size_t Dot = Path.find('.');
  std::string_view First = Path.substr(0, Dot);
  TComponent* Start = SameText(First, FRoot->Name()) ? FRoot : nullptr;
  if (Dot == std::string_view::npos) {
    if (TComponent* Own = FRoot->FindComponent(First)) return Own;
    return Start ? Start : FindGlobalComponent(First);
  }
  if (!Start) Start = FRoot->FindComponent(First);   // a component's own ("Frame1.Button1")
  if (!Start) Start = FindGlobalComponent(First);
  return Start ? FindNestedComponent(Start, Path.substr(Dot + 1)) : nullptr;
}

TComponent* filer_detail::FindNestedComponent(TComponent* Start, std::string_view Path) {
  while (Start && !Path.empty()) {
    size_t Dot = Path.find('.');
    Start = Start->FindComponent(Path.substr(0, Dot));
    Path = Dot == std::string_view::npos ? std::string_view() : Path.substr(Dot + 1);
  }
  return Start;
}

void TReader::ResolveFixups() {
  std::vector<TFixup> Fixups;
  Fixups.swap(FFixups);
  for (const TFixup& F : Fixups) {
    FCurrent = F.Component;
    FPropPath = F.PropPath;
    try {
      ResolveFixup(F);
    } catch (const EReadError& E) {
      if (!ErrorHandled(E.Message())) throw;   // handled: the reference stays unset
    }
  }
}

void TReader::ResolveFixup(const TFixup& F) {
  TComponent* Target = FindReference(F.Name);
  if (!Target && F.Name.find('.') != std::string::npos) {
    // A root that is not there yet: bound when it has been read.
    PendingFixups().Items.push_back(TPendingFixup{F.Component, F.Instance, F.Prop, F.Name});
    PendingFixups().FreeNotification(F.Component);
    return;
  }
  if (!Target) Error(Format(SUnresolvedReference, F.Name));
  TClass Wanted = F.Prop->PropType->Data.ClassType;
  if (!Target->InheritsFrom(Wanted))
    Error(Format(SReferenceClass, F.Name, Target->ClassName(), Wanted->Name));
  SetObjectProp(F.Instance, F.Prop, Target);
}

// ---------------------------------------------------------------------------------------------
// Defined properties

void TReader::DefineProperty(const std::string& Name, const TReaderProc& ReadData,
                             const TWriterProc&, bool) {
  if (FDefinedName.empty() || !ReadData || !SameText(Name, FDefinedName)) return;
  FDefinedName.clear();
  ReadData(this);
}

void TReader::DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData,
                                   const TStreamProc&, bool) {
  if (FDefinedName.empty() || !ReadData || !SameText(Name, FDefinedName)) return;
  FDefinedName.clear();
  CheckValue(vaBinary);
  uint32_t Length = ReadLength("Binary data");
  TMemoryStream Data;
  Data.SetSize(Length);
  Read(Data.Memory(), Length);
  Data.SetPosition(0);
  ReadData(&Data);
}

// ---------------------------------------------------------------------------------------------
// References to roots not read yet

void filer_detail::ResolvePendingFixups(TComponent* Root) {
  auto& Items = PendingFixups().Items;
  for (size_t I = 0; I < Items.size();) {
    TPendingFixup F = Items[I];
    std::string_view Path = F.Name;
    size_t Dot = Path.find('.');
    std::string_view First = Path.substr(0, Dot);
    TComponent* Start = SameText(First, Root->Name()) ? Root : FindGlobalComponent(First);
    TComponent* Found = Start ? FindNestedComponent(Start, Path.substr(Dot + 1)) : nullptr;
    if (!Found || !Found->InheritsFrom(F.Prop->PropType->Data.ClassType)) {
      ++I;
      continue;
    }
    Items.erase(Items.begin() + std::ptrdiff_t(I));
    SetObjectProp(F.Instance, F.Prop, Found);
  }
}

}  // namespace fw
