// Run-time type information: type kinds and type data, published properties, fields and
// methods, the generic property accessors, sets, events and the macros that declare them.
//
// Sections: type kinds and data · sets · methods and events · type information of C++ types ·
// property information · the published table and its builder · accessors · declaring macros.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/System.h"
#include "framework/core/Types.h"

namespace fw {

using Extended = long double;   // the 80-bit float of the stream format

// ---------------------------------------------------------------------------------------------
// Sets: at most 32 members of an enumeration, kept as a bit mask.

template <class E> class TSet {
public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> Members) {
    for (E M : Members) FBits |= Bit(M);
  }
  static constexpr TSet FromBits(uint32_t Bits) { TSet S; S.FBits = Bits; return S; }

  constexpr bool Contains(E M) const { return (FBits & Bit(M)) != 0; }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr uint32_t Bits() const { return FBits; }
  constexpr TSet& Include(E M) { FBits |= Bit(M); return *this; }
  constexpr TSet& Exclude(E M) { FBits &= ~Bit(M); return *this; }

  constexpr TSet operator+(TSet B) const { return FromBits(FBits | B.FBits); }
  constexpr TSet operator-(TSet B) const { return FromBits(FBits & ~B.FBits); }
  constexpr TSet operator*(TSet B) const { return FromBits(FBits & B.FBits); }
  constexpr TSet& operator+=(TSet B) { FBits |= B.FBits; return *this; }
  constexpr TSet& operator-=(TSet B) { FBits &= ~B.FBits; return *this; }
  constexpr bool operator<=(TSet B) const { return (FBits & ~B.FBits) == 0; }
  friend constexpr bool operator==(TSet A, TSet B) { return A.FBits == B.FBits; }

private:
  static constexpr uint32_t Bit(E M) { return uint32_t(1) << static_cast<unsigned>(M); }
  uint32_t FBits = 0;
};

// ---------------------------------------------------------------------------------------------
// Type kinds and type data.

enum TTypeKind : uint8_t {
  tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass, tkMethod,
  tkWChar, tkLString, tkWString, tkVariant, tkArray, tkRecord, tkInterface, tkInt64, tkDynArray,
  tkUString
};
using TTypeKinds = TSet<TTypeKind>;
inline const TTypeKinds tkAny = TTypeKinds::FromBits(0xFFFFFFFFu);
inline const TTypeKinds tkProperties = tkAny - TTypeKinds{tkMethod};
inline const TTypeKinds tkMethods{tkMethod};

enum TOrdType : uint8_t { otSByte, otUByte, otSWord, otUWord, otSLong, otULong };
enum TFloatType : uint8_t { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };
enum TMethodKind : uint8_t {
  mkProcedure, mkFunction, mkConstructor, mkDestructor, mkClassProcedure, mkClassFunction,
  mkSafeProcedure, mkSafeFunction
};
enum TParamFlag : uint8_t { pfVar, pfConst, pfArray, pfAddress, pfReference, pfOut };
using TParamFlags = TSet<TParamFlag>;

struct TParamInfo {
  TParamFlags Flags;
  std::string Name;
  std::string TypeName;
};

struct TTypeInfo;

// What a type's kind needs: only the members of its kind are meaningful.
struct TTypeData {
  // Ordinal kinds (integer, character, enumeration, set element) and 64-bit integers.
  TOrdType OrdType = otSLong;
  int64_t MinValue = 0;
  int64_t MaxValue = 0;
  // Enumerations: the value names, MinValue..MaxValue; BaseType is the type itself.
  const TTypeInfo* BaseType = nullptr;
  std::vector<std::string> NameList;
  // Sets: the element type.
  const TTypeInfo* CompType = nullptr;
  // Floats.
  TFloatType FloatType = ftDouble;
  // Short strings: the declared maximum length.
  int MaxLength = 255;
  // Classes.
  TClass ClassType = nullptr;
  // Methods.
  TMethodKind MethodKind = mkProcedure;
  std::vector<TParamInfo> ParamList;
  std::string ResultType;
  const void* Signature = nullptr;   // identifies the C++ signature, for binding handlers
};

struct TTypeInfo {
  TTypeKind Kind = tkUnknown;
  std::string Name;
  TTypeData Data;
};

inline const TTypeData* GetTypeData(const TTypeInfo* TypeInfo) { return &TypeInfo->Data; }

// The name of an enumeration value; empty for a value outside the type's range.
std::string GetEnumName(const TTypeInfo* TypeInfo, int64_t Value);
// The value of a name compared without case; -1 when the type has no such name.
int GetEnumValue(const TTypeInfo* TypeInfo, std::string_view Name);

// ---------------------------------------------------------------------------------------------
// Methods and events.

// Keeps a plain callable used as a handler alive, shared by the copies of its event. One
// pointer where a shared_ptr takes two: every event of every control carries one.
class TCallableHolder {
public:
  TCallableHolder(std::nullptr_t = nullptr) {}
  TCallableHolder(const TCallableHolder& Other) : FBlock(Other.FBlock) {
    if (FBlock) FBlock->Refs.fetch_add(1, std::memory_order_relaxed);
  }
  TCallableHolder(TCallableHolder&& Other) noexcept : FBlock(std::exchange(Other.FBlock, nullptr)) {}
  TCallableHolder& operator=(TCallableHolder Other) noexcept {
    std::swap(FBlock, Other.FBlock);
    return *this;
  }
  ~TCallableHolder() {
    if (FBlock && FBlock->Refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete FBlock;
  }

  // A holder of its own copy of Callable; Data is where that copy lives.
  template <class Fn> static TCallableHolder Hold(Fn Callable, void*& Data) {
    auto* Block = new TBlockOf<Fn>(std::move(Callable));
    Data = &Block->Callable;
    return TCallableHolder(Block);
  }

private:
  struct TBlock {
    virtual ~TBlock() = default;
    std::atomic<int> Refs{1};
  };
  template <class Fn> struct TBlockOf : TBlock {
    explicit TBlockOf(Fn F) : Callable(std::move(F)) {}
    Fn Callable;
  };
  explicit TCallableHolder(TBlock* Block) : FBlock(Block) {}
  TBlock* FBlock = nullptr;
};

// A handler: the code identity and the object it is bound to. A plain callable keeps itself
// alive in Holder (such handlers cannot be streamed: no published method has their code).
struct TMethod {
  void* Code = nullptr;
  void* Data = nullptr;
  TCallableHolder Holder;
  friend bool operator==(const TMethod& A, const TMethod& B) {
    return A.Code == B.Code && A.Data == B.Data;
  }
};

// The untyped part of every event, which the property accessors move as a TMethod.
class TEventBase {
public:
  bool Assigned() const { return FMethod.Code != nullptr; }
  const TMethod& Method() const { return FMethod; }
  void SetMethod(const TMethod& M) { FMethod = M; }
  void Clear() { FMethod = TMethod{}; }
protected:
  TMethod FMethod;
};

template <class Signature> const void* SignatureId() {
  static const char Id = 0;
  return &Id;
}

template <class Signature> class TEvent;

// An event of one signature. Concrete event types derive from it (TNotifyEvent) so that two
// types with one signature stay apart in the type information.
template <class R, class... A> class TEvent<R(A...)> : public TEventBase {
public:
  using Signature = R(A...);
  using Invoker = R (*)(void* Data, A...);

  TEvent() = default;
  TEvent(std::nullptr_t) {}
  TEvent(const TMethod& M) { FMethod = M; }
  // A plain callable (a lambda): convenient in code, not streamable.
  template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, A...> &&
                                              !std::is_base_of_v<TEventBase, std::decay_t<F>>>>
  TEvent(F&& Callable) {
    using Fn = std::decay_t<F>;
    FMethod.Holder = TCallableHolder::Hold(Fn(std::forward<F>(Callable)), FMethod.Data);
    FMethod.Code = reinterpret_cast<void*>(&CallCallable<Fn>);
  }

  R operator()(A... Args) const {
    return reinterpret_cast<Invoker>(FMethod.Code)(FMethod.Data, std::forward<A>(Args)...);
  }

private:
  template <class Fn> static R CallCallable(void* Data, A... Args) {
    return (*static_cast<Fn*>(Data))(std::forward<A>(Args)...);
  }
};

// The code identity of a member function used as a handler: the same for Bind and for a
// published method found by name.
template <auto F> struct TMethodThunk;
template <class C, class R, class... A, R (C::*F)(A...)> struct TMethodThunk<F> {
  using Class = C;
  using Signature = R(A...);
  static R Call(void* Data, A... Args) { return (static_cast<C*>(Data)->*F)(std::forward<A>(Args)...); }
  static void* Code() { return reinterpret_cast<void*>(&Call); }
};

// A handler made of a member function and its object: Button1->OnClick = Bind<&TForm1::Click>(this).
template <auto F> TMethod Bind(typename TMethodThunk<F>::Class* Object) {
  return TMethod{TMethodThunk<F>::Code(), static_cast<void*>(Object), nullptr};
}

// ---------------------------------------------------------------------------------------------
// Type information of C++ types. Named types declare theirs with the macros at the end; class
// pointers and the built-in types are known here.

namespace typinfo_detail {
const TTypeInfo* OrdinalType(const char* Name, TTypeKind Kind, TOrdType Ord, int64_t Min, int64_t Max);
const TTypeInfo* Int64Type(const char* Name, int64_t Min, int64_t Max);
const TTypeInfo* FloatType(const char* Name, TFloatType Float);
const TTypeInfo* StringType(const char* Name, TTypeKind Kind, int MaxLength);
const TTypeInfo* EnumType(const char* Name, const char* CommaSeparatedNames);
const TTypeInfo* SetType(const char* Name, const TTypeInfo* Element);
const TTypeInfo* MethodType(const char* Name, TMethodKind Kind, const char* ParamText,
                            std::vector<TParamFlags> DerivedFlags, std::string ResultType,
                            const void* Signature);
template <class T> constexpr TOrdType OrdTypeOf() {
  if constexpr (sizeof(T) == 1) return std::is_signed_v<T> ? otSByte : otUByte;
  else if constexpr (sizeof(T) == 2) return std::is_signed_v<T> ? otSWord : otUWord;
  else return std::is_signed_v<T> ? otSLong : otULong;
}
template <class T> struct IsSet : std::false_type {};
template <class E> struct IsSet<TSet<E>> : std::true_type {};
}  // namespace typinfo_detail

// Overloads found for the built-in types; named types add theirs through argument-dependent
// lookup (the macros declare them beside the type).
const TTypeInfo* FwTypeInfo(bool*);
const TTypeInfo* FwTypeInfo(char*);
const TTypeInfo* FwTypeInfo(char16_t*);
const TTypeInfo* FwTypeInfo(int8_t*);
const TTypeInfo* FwTypeInfo(uint8_t*);
const TTypeInfo* FwTypeInfo(int16_t*);
const TTypeInfo* FwTypeInfo(uint16_t*);
const TTypeInfo* FwTypeInfo(int32_t*);
const TTypeInfo* FwTypeInfo(uint32_t*);
const TTypeInfo* FwTypeInfo(int64_t*);
const TTypeInfo* FwTypeInfo(uint64_t*);
const TTypeInfo* FwTypeInfo(float*);
const TTypeInfo* FwTypeInfo(double*);
const TTypeInfo* FwTypeInfo(long double*);
const TTypeInfo* FwTypeInfo(std::string*);
const TTypeInfo* FwTypeInfo(std::u16string*);

template <class T> const TTypeInfo* TypeInfoOf() {
  using U = std::remove_cv_t<std::remove_reference_t<T>>;
  if constexpr (std::is_pointer_v<U> && std::is_base_of_v<TObject, std::remove_pointer_t<U>>)
    return std::remove_pointer_t<U>::StaticClass()->ClassTypeInfo();
  else
    return FwTypeInfo(static_cast<U*>(nullptr));
}

// The 64-bit pointer-sized integer of Tag (the same C++ type as Int64 here, named apart).
const TTypeInfo* NativeIntTypeInfo();
// A short string type of a declared length (string[N]).
const TTypeInfo* ShortStringTypeInfo(int MaxLength);
// A copy of a type under another name (TComponentName is a string, TCaption too).
const TTypeInfo* TypeAlias(const TTypeInfo* Base, const char* Name);

// ---------------------------------------------------------------------------------------------
// Property information.

struct TPropInfo;

// The type-erased accessors of one property; the ones of other value kinds are null.
struct TPropAccess {
  int64_t (*GetOrd)(const TPropInfo&, const TObject*) = nullptr;
  void (*SetOrd)(const TPropInfo&, TObject*, int64_t) = nullptr;
  Extended (*GetFloat)(const TPropInfo&, const TObject*) = nullptr;
  void (*SetFloat)(const TPropInfo&, TObject*, Extended) = nullptr;
  std::string (*GetStr)(const TPropInfo&, const TObject*) = nullptr;
  void (*SetStr)(const TPropInfo&, TObject*, const std::string&) = nullptr;
  std::u16string (*GetWStr)(const TPropInfo&, const TObject*) = nullptr;
  void (*SetWStr)(const TPropInfo&, TObject*, const std::u16string&) = nullptr;
  TMethod (*GetMethod)(const TPropInfo&, const TObject*) = nullptr;
  void (*SetMethod)(const TPropInfo&, TObject*, const TMethod&) = nullptr;
  bool (*IsStored)(const TPropInfo&, const TObject*) = nullptr;   // nullptr: StoredConst
};

struct TPropInfo {
  std::string Name;
  const TTypeInfo* PropType = nullptr;
  bool HasDefault = false;
  int64_t Default = 0;               // ordinal default, meaningful when HasDefault
  bool StoredConst = true;
  int Index = -1;
  int NameIndex = 0;                 // position in the class's declaration order
  TClass Owner = nullptr;            // the class that declared it
  TPropAccess Access;
  alignas(16) unsigned char Payload[48] = {};   // the member pointers the accessors use

  bool IsReadable() const { return Access.GetOrd || Access.GetFloat || Access.GetStr || Access.GetMethod; }
  bool IsWritable() const { return Access.SetOrd || Access.SetFloat || Access.SetStr || Access.SetMethod; }
};

// A published field: a component pointer bound by the stream to the owned component of its name.
struct TFieldInfo {
  std::string Name;
  TClass FieldClass = nullptr;
  void (*Set)(const TFieldInfo&, TObject* Instance, TObject* Value) = nullptr;
  TObject* (*Get)(const TFieldInfo&, const TObject* Instance) = nullptr;
  alignas(16) unsigned char Payload[16] = {};
};

// A published method: a handler the stream binds by name.
struct TMethodInfo {
  std::string Name;
  void* Code = nullptr;
  const void* Signature = nullptr;
  void* (*DataOf)(TObject* Instance) = nullptr;   // the object pointer the thunk expects
};

namespace typinfo_detail {
// A hash of a name that ignores ASCII case, eight bytes at a time: setting bit 5 of every byte
// folds the letters and keeps digits and '_' apart, which is all identifiers hold (other bytes
// may collide, which the comparison settles).
size_t NameHash(std::string_view Name) noexcept;
// SameText, inline for the lookups of names.
inline bool SameName(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (size_t I = 0; I < A.size(); ++I) {
    const char X = A[I], Y = B[I];
    if (X != Y && ((X | 0x20) != (Y | 0x20) || (X | 0x20) < 'a' || (X | 0x20) > 'z')) return false;
  }
  return true;
}
}  // namespace typinfo_detail

// Records with a Name (properties, fields, methods) indexed by that name without ASCII case,
// looked up with a string view: the reader looks up every property name it reads, so a lookup
// makes no string and costs one hash and, mostly, one comparison. Open addressing, a power of
// two slots, at most half full.
template <class T> class TNameTable {
public:
  // nullptr when no record has that name.
  const T* Find(std::string_view Name) const {
    if (FSlots.empty()) return nullptr;
    const size_t H = typinfo_detail::NameHash(Name);
    for (size_t I = H & (FSlots.size() - 1);; I = (I + 1) & (FSlots.size() - 1)) {
      const TSlot& S = FSlots[I];
      if (!S.Record) return nullptr;
      if (S.Hash == H && SameName(S.Record->Name, Name)) return S.Record;
    }
  }
  // Adds Record, or puts it in the place of the record of the same name (a republished one).
  void Put(const T* Record) {
    if ((FCount + 1) * 2 > FSlots.size()) Grow();
    const size_t H = typinfo_detail::NameHash(Record->Name);
    size_t I = H & (FSlots.size() - 1);
    while (FSlots[I].Record && !(FSlots[I].Hash == H && SameName(FSlots[I].Record->Name, Record->Name)))
      I = (I + 1) & (FSlots.size() - 1);
    if (!FSlots[I].Record) ++FCount;
    FSlots[I] = TSlot{H, Record};
  }

private:
  struct TSlot {
    size_t Hash = 0;
    const T* Record = nullptr;
  };
  static bool SameName(std::string_view A, std::string_view B) { return typinfo_detail::SameName(A, B); }
  void Grow() {
    std::vector<TSlot> Old;
    Old.swap(FSlots);
    FSlots.resize(Old.empty() ? 16 : Old.size() * 2);
    FCount = 0;
    for (const TSlot& S : Old)
      if (S.Record) Put(S.Record);
  }
  std::vector<TSlot> FSlots;
  size_t FCount = 0;
};

// The published members of a class with the inherited ones; lookups ignore case.
struct TClassTable {
  std::vector<const TPropInfo*> Props;        // declaration order, base class first
  std::vector<const TFieldInfo*> Fields;
  std::vector<const TMethodInfo*> Methods;
  std::vector<std::unique_ptr<TPropInfo>> OwnProps;
  std::vector<std::unique_ptr<TFieldInfo>> OwnFields;
  std::vector<std::unique_ptr<TMethodInfo>> OwnMethods;
  TNameTable<TPropInfo> PropIndex;
  TNameTable<TFieldInfo> FieldIndex;
  TNameTable<TMethodInfo> MethodIndex;
  std::vector<const TPropInfo*> SortedProps;  // by name, for GetPropList
  TClass Class = nullptr;

  TPropInfo& AddProp(std::unique_ptr<TPropInfo> Info);
  void AddField(std::unique_ptr<TFieldInfo> Info);
  void AddMethod(std::unique_ptr<TMethodInfo> Info);
  void Finish();
};

// ---------------------------------------------------------------------------------------------
// Generic access.

// nullptr when the class publishes no property of that name (any case).
const TPropInfo* GetPropInfo(TClass AClass, std::string_view PropName);
const TPropInfo* GetPropInfo(const TObject* Instance, std::string_view PropName);
// The published properties of the kinds asked for, sorted by name.
std::vector<const TPropInfo*> GetPropList(TClass AClass, TTypeKinds Kinds = tkAny);
// nullptr when none.
const TFieldInfo* GetFieldInfo(TClass AClass, std::string_view Name);
const TMethodInfo* GetMethodInfo(TClass AClass, std::string_view Name);

namespace typinfo_detail {
[[noreturn]] void WrongKind(const TPropInfo* P, const char* Wanted);
}
// The ordinal accessors are the hot path of streams and inspectors: inline.
inline int64_t GetOrdProp(const TObject* Instance, const TPropInfo* PropInfo) {
  if (!PropInfo->Access.GetOrd) [[unlikely]] typinfo_detail::WrongKind(PropInfo, "readable as an ordinal");
  return PropInfo->Access.GetOrd(*PropInfo, Instance);
}
inline void SetOrdProp(TObject* Instance, const TPropInfo* PropInfo, int64_t Value) {
  if (!PropInfo->Access.SetOrd) [[unlikely]] typinfo_detail::WrongKind(PropInfo, "writable as an ordinal");
  PropInfo->Access.SetOrd(*PropInfo, Instance, Value);
}
int64_t GetInt64Prop(const TObject* Instance, const TPropInfo* PropInfo);
void SetInt64Prop(TObject* Instance, const TPropInfo* PropInfo, int64_t Value);
Extended GetFloatProp(const TObject* Instance, const TPropInfo* PropInfo);
void SetFloatProp(TObject* Instance, const TPropInfo* PropInfo, Extended Value);
std::string GetStrProp(const TObject* Instance, const TPropInfo* PropInfo);
void SetStrProp(TObject* Instance, const TPropInfo* PropInfo, const std::string& Value);
std::u16string GetWideStrProp(const TObject* Instance, const TPropInfo* PropInfo);
void SetWideStrProp(TObject* Instance, const TPropInfo* PropInfo, const std::u16string& Value);
TMethod GetMethodProp(const TObject* Instance, const TPropInfo* PropInfo);
void SetMethodProp(TObject* Instance, const TPropInfo* PropInfo, const TMethod& Value);
TObject* GetObjectProp(const TObject* Instance, const TPropInfo* PropInfo);
void SetObjectProp(TObject* Instance, const TPropInfo* PropInfo, TObject* Value);
bool IsStoredProp(const TObject* Instance, const TPropInfo* PropInfo);
// By name; these raise EPropertyError when the class has no such property.
int64_t GetOrdProp(const TObject* Instance, std::string_view PropName);
void SetOrdProp(TObject* Instance, std::string_view PropName, int64_t Value);
std::string GetStrProp(const TObject* Instance, std::string_view PropName);
void SetStrProp(TObject* Instance, std::string_view PropName, const std::string& Value);
std::string GetEnumProp(const TObject* Instance, std::string_view PropName);
void SetEnumProp(TObject* Instance, std::string_view PropName, std::string_view Value);

// The published method of Instance's class whose code is M's and which is bound to Instance;
// empty when there is none.
std::string MethodName(const TObject* Instance, const TMethod& M);
// The handler of a published method bound to Instance; an unassigned TMethod when none.
TMethod MethodAddress(TObject* Instance, std::string_view Name);

// UTF-8 ↔ UTF-16, for wide-string properties and streams; invalid input is replaced, never thrown.
std::u16string Utf8ToUtf16(std::string_view Text);
std::string Utf16ToUtf8(std::u16string_view Text);

// ---------------------------------------------------------------------------------------------
// Building the published table of a class (used by FW_PUBLISHED; details, not API).

namespace typinfo_detail {

template <class T> int64_t ToOrd(const T& V) {
  if constexpr (std::is_same_v<T, bool>) return V ? 1 : 0;
  else if constexpr (IsSet<T>::value) return V.Bits();
  else if constexpr (std::is_pointer_v<T>) return static_cast<int64_t>(reinterpret_cast<intptr_t>(V));
  else if constexpr (std::is_same_v<T, char>) return static_cast<uint8_t>(V);
  else return static_cast<int64_t>(V);
}
template <class T> T FromOrd(int64_t V) {
  if constexpr (std::is_same_v<T, bool>) return V != 0;
  else if constexpr (IsSet<T>::value) return T::FromBits(static_cast<uint32_t>(V));
  else if constexpr (std::is_pointer_v<T>) return reinterpret_cast<T>(static_cast<intptr_t>(V));
  else return static_cast<T>(V);
}

template <class T> constexpr bool IsOrdinalValue =
    std::is_integral_v<T> || std::is_enum_v<T> || IsSet<T>::value || std::is_pointer_v<T>;
template <class T> constexpr bool IsEventValue = std::is_base_of_v<TEventBase, T>;

template <class P> P LoadPayload(const unsigned char* Payload) {
  P Value;
  std::memcpy(static_cast<void*>(&Value), Payload, sizeof(P));
  return Value;
}
template <class P> void StorePayload(unsigned char* Payload, const P& Value) {
  static_assert(sizeof(P) <= 48 && std::is_trivially_copyable_v<P>);
  std::memcpy(Payload, static_cast<const void*>(&Value), sizeof(P));
}

// How a property's value is read and written: Get(Instance) and Set(Instance, Value).
template <class C, class T> struct FieldAccessor {
  T C::*Field;
  using Value = T;
  T Get(const TObject* I) const { return static_cast<const C*>(I)->*Field; }
  void Set(TObject* I, const T& V) const { static_cast<C*>(I)->*Field = V; }
  static constexpr bool Writable = true;
};
// C is the publishing class: getter and setter may come from different ancestors of it.
template <class C, class G, class S> struct MethodAccessor {
  G Getter;
  S Setter;
  using Value = std::decay_t<decltype((std::declval<const C&>().*std::declval<G>())())>;
  Value Get(const TObject* I) const { return (static_cast<const C*>(I)->*Getter)(); }
  void Set(TObject* I, const Value& V) const {
    if constexpr (!std::is_same_v<S, std::nullptr_t>) (static_cast<C*>(I)->*Setter)(V);
  }
  static constexpr bool Writable = !std::is_same_v<S, std::nullptr_t>;
};

template <class A> A Acc(const TPropInfo& Info) { return LoadPayload<A>(Info.Payload); }

template <class A> void FillAccess(TPropInfo& P) {
  using T = typename A::Value;
  if constexpr (IsEventValue<T>) {
    P.Access.GetMethod = [](const TPropInfo& I, const TObject* O) { return Acc<A>(I).Get(O).Method(); };
    if constexpr (A::Writable)
      P.Access.SetMethod = [](const TPropInfo& I, TObject* O, const TMethod& M) {
        T V; V.SetMethod(M); Acc<A>(I).Set(O, V);
      };
  } else if constexpr (IsOrdinalValue<T>) {
    P.Access.GetOrd = [](const TPropInfo& I, const TObject* O) { return ToOrd<T>(Acc<A>(I).Get(O)); };
    if constexpr (A::Writable)
      P.Access.SetOrd = [](const TPropInfo& I, TObject* O, int64_t V) { Acc<A>(I).Set(O, FromOrd<T>(V)); };
  } else if constexpr (std::is_floating_point_v<T>) {
    P.Access.GetFloat = [](const TPropInfo& I, const TObject* O) { return Extended(Acc<A>(I).Get(O)); };
    if constexpr (A::Writable)
      P.Access.SetFloat = [](const TPropInfo& I, TObject* O, Extended V) { Acc<A>(I).Set(O, T(V)); };
  } else if constexpr (std::is_same_v<T, std::string>) {
    P.Access.GetStr = [](const TPropInfo& I, const TObject* O) { return Acc<A>(I).Get(O); };
    if constexpr (A::Writable)
      P.Access.SetStr = [](const TPropInfo& I, TObject* O, const std::string& V) { Acc<A>(I).Set(O, V); };
  } else if constexpr (std::is_same_v<T, std::u16string>) {
    P.Access.GetWStr = [](const TPropInfo& I, const TObject* O) { return Acc<A>(I).Get(O); };
    P.Access.GetStr = [](const TPropInfo& I, const TObject* O) { return Utf16ToUtf8(Acc<A>(I).Get(O)); };
    if constexpr (A::Writable) {
      P.Access.SetWStr = [](const TPropInfo& I, TObject* O, const std::u16string& V) { Acc<A>(I).Set(O, V); };
      P.Access.SetStr = [](const TPropInfo& I, TObject* O, const std::string& V) { Acc<A>(I).Set(O, Utf8ToUtf16(V)); };
    }
  } else {
    static_assert(sizeof(T) == 0,
                  "published property of a type the type information does not know: use an "
                  "integer, enumeration, TSet, float, std::string, std::u16string, event or "
                  "TObject-derived pointer");
  }
}

}  // namespace typinfo_detail

// Chained settings of one property being declared: .Default(x).Stored(false) ...
template <class C> class TPropBuilder {
public:
  explicit TPropBuilder(TPropInfo& Info) : FInfo(Info) {}
  template <class V> TPropBuilder& Default(const V& Value) {
    FInfo.HasDefault = true;
    FInfo.Default = typinfo_detail::ToOrd(Value);
    return *this;
  }
  TPropBuilder& NoDefault() { FInfo.HasDefault = false; return *this; }
  TPropBuilder& Stored(bool Value) { FInfo.StoredConst = Value; FInfo.Access.IsStored = nullptr; return *this; }
  template <class D> TPropBuilder& Stored(bool (D::*Fn)() const) {
    static_assert(std::is_base_of_v<D, C>);
    // The stored test needs its own slot: it lives behind the accessors' member pointers.
    using Fn_t = bool (D::*)() const;
    typinfo_detail::StorePayload(FInfo.Payload + 32, Fn);
    FInfo.Access.IsStored = [](const TPropInfo& I, const TObject* O) {
      Fn_t F = typinfo_detail::LoadPayload<Fn_t>(I.Payload + 32);
      return (static_cast<const D*>(static_cast<const C*>(O))->*F)();
    };
    return *this;
  }
  TPropBuilder& Type(const TTypeInfo* TypeInfo) { FInfo.PropType = TypeInfo; return *this; }
  TPropBuilder& Index(int AIndex) { FInfo.Index = AIndex; return *this; }
private:
  TPropInfo& FInfo;
};

// The object FW_PUBLISHED's body talks to as `p`.
template <class C> class TPublisher {
public:
  explicit TPublisher(TClassTable& Table) : FTable(Table) {}

  // A property read and written through a field.
  template <class D, class T> TPropBuilder<C> Property(const char* Name, T D::*Field) {
    static_assert(std::is_base_of_v<D, C>, "the field must belong to the class or a parent");
    return Add<typinfo_detail::FieldAccessor<D, T>>(Name, {Field});
  }
  // A property read through a getter and written through a setter (nullptr: read-only).
  template <class D, class G, class S>
  TPropBuilder<C> Property(const char* Name, G (D::*Getter)() const, S Setter) {
    static_assert(std::is_base_of_v<D, C>, "the getter must belong to the class or a parent");
    using A = typinfo_detail::MethodAccessor<C, G (D::*)() const, S>;
    return Add<A>(Name, A{Getter, Setter});
  }
  // An event: a field of a TEvent type.
  template <class D, class E> TPropBuilder<C> Event(const char* Name, E D::*Field) {
    static_assert(typinfo_detail::IsEventValue<E>, "Event() takes a field of an event type");
    return Property(Name, Field);
  }
  // A published field: a component pointer the stream binds by name.
  template <class D, class T> void Field(const char* Name, T* D::*Member) {
    static_assert(std::is_base_of_v<TObject, T>, "published fields hold TObject-derived pointers");
    auto Info = std::make_unique<TFieldInfo>();
    Info->Name = Name;
    Info->FieldClass = T::StaticClass();
    typinfo_detail::StorePayload(Info->Payload, Member);
    Info->Set = [](const TFieldInfo& F, TObject* I, TObject* V) {
      auto M = typinfo_detail::LoadPayload<T * D::*>(F.Payload);
      static_cast<D*>(static_cast<C*>(I))->*M = static_cast<T*>(V);
    };
    Info->Get = [](const TFieldInfo& F, const TObject* I) -> TObject* {
      auto M = typinfo_detail::LoadPayload<T * D::*>(F.Payload);
      return static_cast<const D*>(static_cast<const C*>(I))->*M;
    };
    FTable.AddField(std::move(Info));
  }
  // A published method: a handler bound by name.
  template <auto F> void Method(const char* Name) {
    using Thunk = TMethodThunk<F>;
    auto Info = std::make_unique<TMethodInfo>();
    Info->Name = Name;
    Info->Code = Thunk::Code();
    Info->Signature = SignatureId<typename Thunk::Signature>();
    Info->DataOf = [](TObject* I) -> void* {
      return static_cast<typename Thunk::Class*>(static_cast<C*>(I));
    };
    FTable.AddMethod(std::move(Info));
  }

private:
  template <class A> TPropBuilder<C> Add(const char* Name, const A& Accessor) {
    auto Info = std::make_unique<TPropInfo>();
    Info->Name = Name;
    Info->PropType = TypeInfoOf<typename A::Value>();
    Info->Owner = C::StaticClass();
    typinfo_detail::StorePayload(Info->Payload, Accessor);
    typinfo_detail::FillAccess<A>(*Info);
    return TPropBuilder<C>(FTable.AddProp(std::move(Info)));
  }
  TClassTable& FTable;
};

namespace typinfo_detail {
TClassInfo MakeClassInfo(const char* Name, TClass Parent, TComponent* (*Construct)(TComponent*),
                         void (*Declare)(TClassTable&));
template <class C> TComponent* ConstructInstance(TComponent* AOwner) {
  return new C(AOwner);
}
template <class C> constexpr auto ConstructorOf() -> TComponent* (*)(TComponent*) {
  if constexpr (std::is_base_of_v<TComponent, C> && !std::is_abstract_v<C> &&
                std::is_constructible_v<C, TComponent*>)
    return &ConstructInstance<C>;
  else
    return nullptr;
}
template <class T> std::vector<TParamFlags> DerivedParamFlags() { return {}; }
template <class T> TParamFlags FlagsOfParam() {
  using U = std::remove_reference_t<T>;
  TParamFlags Flags;
  if constexpr (std::is_lvalue_reference_v<T> && !std::is_const_v<U>) Flags.Include(pfVar);
  if constexpr (std::is_lvalue_reference_v<T> && std::is_const_v<U>) Flags.Include(pfConst);
  if constexpr (std::is_pointer_v<std::remove_cv_t<U>> &&
                std::is_class_v<std::remove_pointer_t<std::remove_cv_t<U>>>)
    Flags.Include(pfAddress);
  return Flags;
}
template <class Sig> struct SignatureTraits;
template <class R, class... A> struct SignatureTraits<R(A...)> {
  static constexpr TMethodKind Kind = std::is_void_v<R> ? mkProcedure : mkFunction;
  static std::vector<TParamFlags> Flags() { return {FlagsOfParam<A>()...}; }
  static std::string ResultType() {
    if constexpr (std::is_void_v<R>) return {};
    else return TypeInfoOf<R>()->Name;
  }
};
}  // namespace typinfo_detail

// ---------------------------------------------------------------------------------------------
// Declaring macros.

// In a source file: the published part of a class, in declaration order. The body adds
// members through `p`: p.Property("Left", &TControl::FLeft).Default(0); p.Event(...);
#define FW_PUBLISHED(Class)                                                                  \
  ::fw::TClass Class::StaticClass() {                                                        \
    static const ::fw::TClassInfo Info = ::fw::typinfo_detail::MakeClassInfo(               \
        #Class, Class::inherited::StaticClass(), ::fw::typinfo_detail::ConstructorOf<Class>(), \
        [](::fw::TClassTable& Table) {                                                       \
          ::fw::TPublisher<Class> Publisher(Table);                                          \
          Class::DeclarePublished(Publisher);                                                \
        });                                                                                  \
    return &Info;                                                                            \
  }                                                                                          \
  void Class::DeclarePublished([[maybe_unused]] ::fw::TPublisher<Class>& p)

// Beside an enumeration: FW_ENUM(TAlign, alNone, alTop, ...) — the value names in order.
#define FW_ENUM(Type, ...)                                                          \
  inline const ::fw::TTypeInfo* FwTypeInfo(Type*) {                                 \
    static const ::fw::TTypeInfo* Info = ::fw::typinfo_detail::EnumType(#Type, #__VA_ARGS__); \
    return Info;                                                                    \
  }

// Beside a set type alias: using TFontStyles = TSet<TFontStyle>; FW_SET(TFontStyles, TFontStyle)
#define FW_SET(Type, Element)                                                            \
  inline const ::fw::TTypeInfo* FwTypeInfo(::fw::TSet<Element>*) {                       \
    static const ::fw::TTypeInfo* Info =                                                 \
        ::fw::typinfo_detail::SetType(#Type, ::fw::TypeInfoOf<Element>());               \
    return Info;                                                                         \
  }

// Beside a named integer type: enum TColor : int32_t {}; FW_INTEGER_TYPE(TColor)
#define FW_INTEGER_TYPE(Type)                                                                \
  inline const ::fw::TTypeInfo* FwTypeInfo(Type*) {                                          \
    using U = std::underlying_type_t<Type>;                                                  \
    static const ::fw::TTypeInfo* Info = ::fw::typinfo_detail::OrdinalType(                  \
        #Type, ::fw::tkInteger, ::fw::typinfo_detail::OrdTypeOf<U>(),                        \
        int64_t(std::numeric_limits<U>::min()), int64_t(std::numeric_limits<U>::max()));    \
    return Info;                                                                             \
  }

// Beside an event type: the parameters as the inspector prints them ("Sender: TObject;
// var Control: TControl"); var, const and address flags also follow from the C++ signature.
#define FW_METHOD_TYPE(Type, ParamText) FW_METHOD_TYPE_KIND(Type, ParamText, -1)
#define FW_METHOD_TYPE_KIND(Type, ParamText, KindOverride)                                            \
  inline const ::fw::TTypeInfo* FwTypeInfo(Type*) {                                          \
    using Traits = ::fw::typinfo_detail::SignatureTraits<Type::Signature>;                   \
    static const ::fw::TTypeInfo* Info = ::fw::typinfo_detail::MethodType(                   \
        #Type, (KindOverride) < 0 ? Traits::Kind : ::fw::TMethodKind(KindOverride), ParamText, Traits::Flags(), \
        Traits::ResultType(), ::fw::SignatureId<Type::Signature>());                         \
    return Info;                                                                             \
  }

// The common event of the framework.
struct TNotifyEvent : TEvent<void(TObject* Sender)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TNotifyEvent, "Sender: TObject")

}  // namespace fw
