// Run-time type information: the class tables, the type records of built-in and declared
// types, and the generic accessors.
#include "framework/core/TypInfo.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "framework/core/RtlConsts.h"
#include "framework/core/SysUtils.h"
#include "framework/core/Utf8.h"

namespace fw {

namespace {

// Creates the type records and class tables that describe types at run time, and reads and writes
// properties through them. Type records come from one pool through NewType, and function-level
// statics hand the same record out again on later calls. A class table starts as a copy of the
// parent's, is extended by the class's Declare callback and is then sorted by Finish. Lookups by
// name go to the table's indexes, and the accessors call the function pointers kept in the
// property record they are given. A missing pointer or an unknown property name ends in
// EPropertyError.
std::string UpperAscii(std::string_view S) { return UpperCase(S); }

// Orders names after folding both through AsciiUpper. When one name is a prefix of the other the
// shorter comes first, so "Tab" precedes "TabOrder".
bool LessNoCase(const std::string& A, const std::string& B) {
  size_t N = std::min(A.size(), B.size());
  for (size_t I = 0; I < N; ++I) {
    const char X = AsciiUpper(A[I]), Y = AsciiUpper(B[I]);
    // Comparing as unsigned char puts bytes from 0x80 up after ASCII, whether or not plain char is
    // signed.
    if (X != Y) return static_cast<unsigned char>(X) < static_cast<unsigned char>(Y);
  }
  return A.size() < B.size();
}

std::string TrimBlanks(std::string_view S) {
  size_t B = S.find_first_not_of(" \t\r\n");
  // Text made of blanks alone has no first character to keep; going on with npos would make substr
  // throw.
  if (B == std::string_view::npos) return {};
  size_t E = S.find_last_not_of(" \t\r\n");
  return std::string(S.substr(B, E - B + 1));
}

// Type records live for the whole process; they are made once per type. The pool itself is
// never destroyed, so records stay valid for static destructors and count as reachable.
TTypeInfo* NewType(TTypeKind Kind, std::string Name) {
  // The vector holds pointers rather than records, so a record keeps its address when the vector
  // grows.
  static auto* Pool = new std::vector<std::unique_ptr<TTypeInfo>>;
  auto* T = Pool->emplace_back(std::make_unique<TTypeInfo>()).get();
  T->Kind = Kind;
  T->Name = std::move(Name);
  return T;
}

// Splits a parameter list such as "var Key: Word; Sender: TObject". The first part loses "var "
// and gives Key of type Word with pfVar; the second gives Sender of type TObject. Derived holds
// the flags found from the C++ signature, matched to the parts by position.
std::vector<TParamInfo> ParseParams(const char* Text, const std::vector<TParamFlags>& Derived) {
  std::vector<TParamInfo> Params;
  std::string_view Rest(Text);
  while (!TrimBlanks(Rest).empty()) {
    size_t Semi = Rest.find(';');
    std::string Part = TrimBlanks(Rest.substr(0, Semi));
    Rest = Semi == std::string_view::npos ? std::string_view() : Rest.substr(Semi + 1);
    TParamInfo P;
    static const std::pair<const char*, TParamFlag> Keywords[] = {
        {"VAR ", pfVar}, {"CONST ", pfConst}, {"OUT ", pfOut}};
    // The blank that ends each keyword belongs to the match: "Variable: X" starts with "VARI", not
    // "VAR ", and keeps its name whole.
    for (const auto& [Word, Flag] : Keywords)
      if (UpperAscii(Part.substr(0, std::strlen(Word))) == Word) {
        P.Flags.Include(Flag);
        Part = TrimBlanks(Part.substr(std::strlen(Word)));
      }
    size_t Colon = Part.find(':');
    P.Name = TrimBlanks(Part.substr(0, Colon));
    if (Colon != std::string::npos) {
      P.TypeName = TrimBlanks(Part.substr(Colon + 1));
      // An open array is kept as a flag plus its element type, so "array of Byte" becomes pfArray
      // with the type name "Byte".
      if (UpperAscii(P.TypeName.substr(0, 9)) == "ARRAY OF ") {
        P.Flags.Include(pfArray);
        P.TypeName = TrimBlanks(P.TypeName.substr(9));
      }
    }
    size_t Index = Params.size();
    // Flags from the text and from the signature are united. A part beyond the end of Derived
    // keeps just what its text says.
    if (Index < Derived.size()) P.Flags += Derived[Index];
    Params.push_back(std::move(P));
  }
  return Params;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Names

size_t typinfo_detail::NameHash(std::string_view Name) noexcept {
  constexpr uint64_t Fold = 0x2020202020202020ull;
  auto Mix = [](uint64_t H, uint64_t Word) {
    // The multiplication pushes differences towards the high bits, and the shift in the next line
    // brings them back down. TNameTable picks its slot from the low bits, so it depends on this.
    H = (H ^ Word) * 0xFF51AFD7ED558CCDull;
    return H ^ (H >> 32);
  };
  const char* P = Name.data();
  size_t Left = Name.size();
  uint64_t H = uint64_t(Left) * 0x9E3779B97F4A7C15ull;
  for (; Left >= 8; P += 8, Left -= 8) {
    uint64_t Word;
    // memcpy reads the eight bytes at any alignment. The word follows the machine's byte order, so
    // the hash is meant for tables in memory, not for storage.
    std::memcpy(&Word, P, 8);
    H = Mix(H, Word | Fold);
  }
  if (Left > 0) {
    uint64_t Word = 0;
    // The tail is gathered byte by byte, so nothing past the end of the view is read. "Left" and
    // "LEFT" both give 0x7466656C here.
    for (size_t I = 0; I < Left; ++I) Word |= uint64_t(uint8_t(P[I]) | 0x20) << (8 * I);
    H = Mix(H, Word);
  }
  return size_t(H ^ (H >> 29));
}

// ---------------------------------------------------------------------------------------------
// Objects and classes

[[noreturn]] void AssertionFailed(const char* Function, const char* What) {
  std::fprintf(stderr, "fw: invariant broken in %s: %s\n", Function, What);
  std::abort();
}

// The root of the class chain: its null parent ends the walks up the ancestors. The address of the
// static is the identity of the class, which InheritsFrom compares.
TClass TObject::StaticClass() {
  static const TClassInfo Info = typinfo_detail::MakeClassInfo("TObject", nullptr, nullptr, nullptr);
  return &Info;
}

std::string TObject::ClassName() const { return ClassType()->Name; }

// A class counts as inheriting from itself. A null Ancestor gives false, because the loop stops
// before it would compare a null C.
bool TClassInfo::InheritsFrom(TClass Ancestor) const {
  for (TClass C = this; C; C = C->Parent)
    if (C == Ancestor) return true;
  return false;
}

// Builds the table from the parent's finished one, which Parent->Table() supplies. Only pointers
// to the inherited records are copied; the parent's table still owns them and must outlive this
// one.
const TClassTable& TClassInfo::BuildTable() const {
  auto T = std::make_unique<TClassTable>();
  T->Class = this;
  if (Parent) {
    const TClassTable& P = Parent->Table();
    T->Props = P.Props;
    T->Fields = P.Fields;
    T->Methods = P.Methods;
    T->PropIndex = P.PropIndex;
    T->FieldIndex = P.FieldIndex;
    T->MethodIndex = P.MethodIndex;
  }
  // Declare runs after the inherited members are in place, so that a republished name finds the
  // record it replaces, and before Finish, which sorts what has been declared.
  if (Declare) Declare(*T);
  T->Finish();
  // The table is stored last: if Declare throws, no half-filled table is left behind in FTable.
  FTable = std::move(T);
  return *FTable;
}

// Makes the class's type record on first use from its name and address alone. No table is built
// for it, so two classes can publish properties of each other's type without their tables needing
// one another.
const TTypeInfo* TClassInfo::ClassTypeInfo() const {
  if (!FTypeInfo) {
    FTypeInfo = std::make_unique<TTypeInfo>();
    FTypeInfo->Kind = tkClass;
    FTypeInfo->Name = Name;
    FTypeInfo->Data.ClassType = this;
  }
  return FTypeInfo.get();
}

// The result must reach its final address before its table or type record is made, because both
// keep a pointer to it. StaticClass meets this by storing it in a static.
TClassInfo typinfo_detail::MakeClassInfo(const char* Name, TClass Parent,
                                         TComponent* (*Construct)(TComponent*),
                                         void (*Declare)(TClassTable&)) {
  TClassInfo Info;
  Info.Name = Name;
  Info.Parent = Parent;
  Info.Construct = Construct;
  Info.Declare = Declare;
  return Info;
}

// Adds a property or replaces the one of the same name, keeping Props[N]->NameIndex equal to N.
// With five inherited properties, republishing the one at 2 gives the new record 2, and the next
// new name gets 5. Apart from the position nothing is taken over from the old record: default,
// stored setting and accessors start afresh.
TPropInfo& TClassTable::AddProp(std::unique_ptr<TPropInfo> Info) {
  // Ref names the record on the heap, so it stays valid after Info is moved into OwnProps; the
  // caller goes on setting the property up through it.
  TPropInfo& Ref = *Info;
  if (const TPropInfo* Found = PropIndex.Find(Info->Name)) {
    // A republished property takes the inherited one's place in the declaration order.
    Info->NameIndex = Found->NameIndex;
    Props[size_t(Info->NameIndex)] = Info.get();
  } else {
    Info->NameIndex = int(Props.size());
    Props.push_back(Info.get());
  }
  PropIndex.Put(Info.get());
  OwnProps.push_back(std::move(Info));
  return Ref;
}

void TClassTable::AddField(std::unique_ptr<TFieldInfo> Info) {
  // Fields carry no position of their own, so the old pointer is searched for and replaced where
  // it stands. This has to use Found before Put overwrites its slot in the index.
  if (const TFieldInfo* Found = FieldIndex.Find(Info->Name))
    std::replace(Fields.begin(), Fields.end(), Found, static_cast<const TFieldInfo*>(Info.get()));
  else
    Fields.push_back(Info.get());
  FieldIndex.Put(Info.get());
  OwnFields.push_back(std::move(Info));
}

void TClassTable::AddMethod(std::unique_ptr<TMethodInfo> Info) {
  if (const TMethodInfo* Found = MethodIndex.Find(Info->Name))
    std::replace(Methods.begin(), Methods.end(), Found, static_cast<const TMethodInfo*>(Info.get()));
  else
    Methods.push_back(Info.get());
  MethodIndex.Put(Info.get());
  OwnMethods.push_back(std::move(Info));
}

// Sorts a copy, leaving Props in declaration order. A property added after this call would be
// found by name but be missing from GetPropList.
void TClassTable::Finish() {
  SortedProps = Props;
  std::stable_sort(SortedProps.begin(), SortedProps.end(),
                   [](const TPropInfo* A, const TPropInfo* B) { return LessNoCase(A->Name, B->Name); });
}

// ---------------------------------------------------------------------------------------------
// Type records

const TTypeInfo* typinfo_detail::OrdinalType(const char* Name, TTypeKind Kind, TOrdType Ord,
                                             int64_t Min, int64_t Max) {
  TTypeInfo* T = NewType(Kind, Name);
  T->Data.OrdType = Ord;
  T->Data.MinValue = Min;
  T->Data.MaxValue = Max;
  return T;
}

const TTypeInfo* typinfo_detail::Int64Type(const char* Name, int64_t Min, int64_t Max) {
  TTypeInfo* T = NewType(tkInt64, Name);
  T->Data.MinValue = Min;
  T->Data.MaxValue = Max;
  return T;
}

const TTypeInfo* typinfo_detail::FloatType(const char* Name, TFloatType Float) {
  TTypeInfo* T = NewType(tkFloat, Name);
  T->Data.FloatType = Float;
  return T;
}

const TTypeInfo* typinfo_detail::StringType(const char* Name, TTypeKind Kind, int MaxLength) {
  TTypeInfo* T = NewType(Kind, Name);
  T->Data.MaxLength = MaxLength;
  return T;
}

// Turns "False, True" into the names False and True with the range 0 to 1. A name's position
// serves as its value, so the enumeration must count from 0 without gaps. An empty list gives a
// MaxValue of -1.
const TTypeInfo* typinfo_detail::EnumType(const char* Name, const char* CommaSeparatedNames) {
  TTypeInfo* T = NewType(tkEnumeration, Name);
  std::string_view Rest(CommaSeparatedNames);
  while (!Rest.empty()) {
    size_t Comma = Rest.find(',');
    std::string Item = TrimBlanks(Rest.substr(0, Comma));
    size_t Eq = Item.find('=');   // "alNone = 0" style lists keep only the name
    if (Eq != std::string::npos) Item = TrimBlanks(Item.substr(0, Eq));
    if (!Item.empty()) T->Data.NameList.push_back(Item);
    Rest = Comma == std::string_view::npos ? std::string_view() : Rest.substr(Comma + 1);
  }
  T->Data.MinValue = 0;
  T->Data.MaxValue = int64_t(T->Data.NameList.size()) - 1;
  // 256 names have 255 as their highest value, which still fits a byte; one more needs a word.
  T->Data.OrdType = T->Data.NameList.size() <= 256 ? otUByte : otUWord;
  T->Data.BaseType = T;
  return T;
}

const TTypeInfo* typinfo_detail::SetType(const char* Name, const TTypeInfo* Element) {
  TTypeInfo* T = NewType(tkSet, Name);
  T->Data.CompType = Element;
  // A set's ordinal is the 32-bit mask of TSet, whatever the size of its element type.
  T->Data.OrdType = otULong;
  return T;
}

const TTypeInfo* typinfo_detail::MethodType(const char* Name, TMethodKind Kind, const char* ParamText,
                                            std::vector<TParamFlags> DerivedFlags,
                                            std::string ResultType, const void* Signature) {
  TTypeInfo* T = NewType(tkMethod, Name);
  T->Data.MethodKind = Kind;
  T->Data.ParamList = ParseParams(ParamText, DerivedFlags);
  T->Data.ResultType = std::move(ResultType);
  T->Data.Signature = Signature;
  return T;
}

// Boolean is described as an enumeration, so GetEnumName and GetEnumValue translate between False
// or True and 0 or 1 with no case of their own.
const TTypeInfo* FwTypeInfo(bool*) {
  static const TTypeInfo* T = [] {
    TTypeInfo* B = const_cast<TTypeInfo*>(typinfo_detail::EnumType("Boolean", "False, True"));
    return B;
  }();
  return T;
}

// Each overload keeps its record in a static, so a C++ type has one record whose address can be
// compared. The limits come from the type itself: uint8_t gives 0 to 255, and the maximum of
// uint32_t still fits int64_t.
#define FW_ORDINAL_TYPE_INFO(CType, Name, Kind)                                                  \
  const TTypeInfo* FwTypeInfo(CType*) {                                                        \
    static const TTypeInfo* T = typinfo_detail::OrdinalType(                                   \
        Name, Kind, typinfo_detail::OrdTypeOf<CType>(), int64_t(std::numeric_limits<CType>::min()), \
        int64_t(std::numeric_limits<CType>::max()));                                           \
    return T;                                                                                  \
  }
FW_ORDINAL_TYPE_INFO(char, "Char", tkChar)
FW_ORDINAL_TYPE_INFO(int8_t, "ShortInt", tkInteger)
FW_ORDINAL_TYPE_INFO(uint8_t, "Byte", tkInteger)
FW_ORDINAL_TYPE_INFO(int16_t, "SmallInt", tkInteger)
FW_ORDINAL_TYPE_INFO(uint16_t, "Word", tkInteger)
FW_ORDINAL_TYPE_INFO(int32_t, "Integer", tkInteger)
FW_ORDINAL_TYPE_INFO(uint32_t, "Cardinal", tkInteger)
#undef FW_ORDINAL_TYPE_INFO

const TTypeInfo* FwTypeInfo(char16_t*) {
  static const TTypeInfo* T = typinfo_detail::OrdinalType("WideChar", tkWChar, otUWord, 0, 0xFFFF);
  return T;
}
const TTypeInfo* FwTypeInfo(int64_t*) {
  static const TTypeInfo* T = typinfo_detail::Int64Type(
      "Int64", std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
  return T;
}
const TTypeInfo* FwTypeInfo(uint64_t*) {
  // The stream and the accessors carry 64 bits signed; the range says what the type means.
  static const TTypeInfo* T = typinfo_detail::Int64Type("UInt64", 0, std::numeric_limits<int64_t>::max());
  return T;
}
const TTypeInfo* FwTypeInfo(float*) {
  static const TTypeInfo* T = typinfo_detail::FloatType("Single", ftSingle);
  return T;
}
const TTypeInfo* FwTypeInfo(double*) {
  static const TTypeInfo* T = typinfo_detail::FloatType("Double", ftDouble);
  return T;
}
const TTypeInfo* FwTypeInfo(long double*) {
  static const TTypeInfo* T = typinfo_detail::FloatType("Extended", ftExtended);
  return T;
}
const TTypeInfo* FwTypeInfo(std::string*) {
  static const TTypeInfo* T = typinfo_detail::StringType("string", tkLString, 0);
  return T;
}
const TTypeInfo* FwTypeInfo(std::u16string*) {
  static const TTypeInfo* T = typinfo_detail::StringType("WideString", tkWString, 0);
  return T;
}

const TTypeInfo* NativeIntTypeInfo() {
  static const TTypeInfo* T = typinfo_detail::Int64Type(
      "NativeInt", std::numeric_limits<NativeInt>::min(), std::numeric_limits<NativeInt>::max());
  return T;
}

const TTypeInfo* ShortStringTypeInfo(int MaxLength) {
  static std::map<int, const TTypeInfo*> Types;
  // The reference is to the map's own slot, null on the first request for a length, so assigning T
  // also stores the record. Length 40 is named "string[40]", and asking again returns the same
  // pointer.
  const TTypeInfo*& T = Types[MaxLength];
  if (!T) {
    std::string Name = MaxLength == 255 ? "ShortString" : "string[" + std::to_string(MaxLength) + "]";
    T = typinfo_detail::StringType(Name.c_str(), tkString, MaxLength);
  }
  return T;
}

// The key is the base together with the name, so repeating a request returns the same record,
// while one name over two bases gives two.
const TTypeInfo* TypeAlias(const TTypeInfo* Base, const char* Name) {
  static std::map<std::pair<const TTypeInfo*, std::string>, const TTypeInfo*> Types;
  const TTypeInfo*& T = Types[{Base, Name}];
  if (!T) {
    TTypeInfo* A = NewType(Base->Kind, Name);
    A->Data = Base->Data;
    // The copied BaseType would already lead to the base's own base; this makes the alias refer to
    // the type it was directly made from, whose NameList the enumeration functions read.
    if (A->Kind == tkEnumeration) A->Data.BaseType = Base;
    T = A;
  }
  return T;
}

// ---------------------------------------------------------------------------------------------
// Enumerations

std::string GetEnumName(const TTypeInfo* TypeInfo, int64_t Value) {
  const TTypeData& D = TypeInfo->Data;
  const TTypeInfo* Base = D.BaseType ? D.BaseType : TypeInfo;
  // The test for negative values comes before the cast to size_t. For Boolean, 1 gives "True" and
  // 2 gives an empty string.
  if (TypeInfo->Kind == tkEnumeration && Value >= 0 && Value < int64_t(Base->Data.NameList.size()))
    return Base->Data.NameList[size_t(Value)];
  if (TypeInfo->Kind == tkInteger) return std::to_string(Value);
  return {};
}

int GetEnumValue(const TTypeInfo* TypeInfo, std::string_view Name) {
  const TTypeInfo* Base = TypeInfo->Data.BaseType ? TypeInfo->Data.BaseType : TypeInfo;
  const auto& Names = Base->Data.NameList;
  for (size_t I = 0; I < Names.size(); ++I)
    if (SameText(Names[I], Name)) return int(I);
  return -1;
}

// ---------------------------------------------------------------------------------------------
// Lookups

const TPropInfo* GetPropInfo(TClass AClass, std::string_view PropName) {
  if (!AClass) return nullptr;
  return AClass->Table().PropIndex.Find(PropName);
}

const TPropInfo* GetPropInfo(const TObject* Instance, std::string_view PropName) {
  return Instance ? GetPropInfo(Instance->ClassType(), PropName) : nullptr;
}

// SortedProps is already in name order, so filtering it keeps the result sorted. The pointers
// belong to the class tables, not to the caller.
std::vector<const TPropInfo*> GetPropList(TClass AClass, TTypeKinds Kinds) {
  std::vector<const TPropInfo*> List;
  if (!AClass) return List;
  for (const TPropInfo* P : AClass->Table().SortedProps)
    if (Kinds.Contains(P->PropType->Kind)) List.push_back(P);
  return List;
}

const TFieldInfo* GetFieldInfo(TClass AClass, std::string_view Name) {
  if (!AClass) return nullptr;
  return AClass->Table().FieldIndex.Find(Name);
}

const TMethodInfo* GetMethodInfo(TClass AClass, std::string_view Name) {
  if (!AClass) return nullptr;
  return AClass->Table().MethodIndex.Find(Name);
}

std::string MethodName(const TObject* Instance, const TMethod& M) {
  if (!Instance || !M.Code) return {};
  TObject* Self = const_cast<TObject*>(Instance);
  for (const TMethodInfo* Info : Instance->ClassType()->Table().Methods)
    if (Info->Code == M.Code && Info->DataOf(Self) == M.Data) return Info->Name;
  return {};
}

TMethod MethodAddress(TObject* Instance, std::string_view Name) {
  const TMethodInfo* Info = Instance ? GetMethodInfo(Instance->ClassType(), Name) : nullptr;
  if (!Info) return {};
  // The holder stays empty: the handler refers to Instance without keeping it alive.
  return TMethod{Info->Code, Info->DataOf(Instance), nullptr};
}

// ---------------------------------------------------------------------------------------------
// Accessors. A property of another value kind than asked for is a caller's error.

[[noreturn]] void typinfo_detail::WrongKind(const TPropInfo* P, const char* Wanted) {
  throw EPropertyError("Property '" + P->Name + "' is not " + Wanted + " or cannot be accessed so");
}

namespace {
using typinfo_detail::WrongKind;
const TPropInfo* Need(const TObject* Instance, std::string_view Name) {
  // A null Instance also yields no property here and is reported as an unknown one.
  const TPropInfo* P = GetPropInfo(Instance, Name);
  if (!P) throw EPropertyError("Unknown property: '" + std::string(Name) + "'");
  return P;
}
}  // namespace

// 64-bit integers share the ordinal accessors, which carry every ordinal value as int64_t.
int64_t GetInt64Prop(const TObject* I, const TPropInfo* P) { return GetOrdProp(I, P); }
void SetInt64Prop(TObject* I, const TPropInfo* P, int64_t V) { SetOrdProp(I, P, V); }
Extended GetFloatProp(const TObject* I, const TPropInfo* P) {
  if (!P->Access.GetFloat) WrongKind(P, "readable as a float");
  return P->Access.GetFloat(*P, I);
}
void SetFloatProp(TObject* I, const TPropInfo* P, Extended V) {
  if (!P->Access.SetFloat) WrongKind(P, "writable as a float");
  P->Access.SetFloat(*P, I, V);
}
std::string GetStrProp(const TObject* I, const TPropInfo* P) {
  if (!P->Access.GetStr) WrongKind(P, "readable as a string");
  return P->Access.GetStr(*P, I);
}
// A short string longer than its declared length would be saved but never read back.
void SetStrProp(TObject* I, const TPropInfo* P, const std::string& V) {
  if (!P->Access.SetStr) WrongKind(P, "writable as a string");
  const TTypeInfo* T = P->PropType;
  // The limit counts bytes and is tested before the setter runs, so a refused value leaves the
  // property unchanged. With string[40], 40 bytes pass and 41 raise EConvertError. A MaxLength of
  // 0 means no limit.
  if (T->Kind == tkString && T->Data.MaxLength > 0 && V.size() > size_t(T->Data.MaxLength))
    throw EConvertError(Format(SStringTooLong, int64_t(V.size()), T->Name));
  P->Access.SetStr(*P, I, V);
}
std::u16string GetWideStrProp(const TObject* I, const TPropInfo* P) {
  // Wide properties are read directly, without a detour through UTF-8. Others fall through to
  // GetStrProp, which raises the error for a property that is no string at all.
  if (P->Access.GetWStr) return P->Access.GetWStr(*P, I);
  return Utf8ToUtf16(GetStrProp(I, P));
}
void SetWideStrProp(TObject* I, const TPropInfo* P, const std::u16string& V) {
  if (P->Access.SetWStr) return P->Access.SetWStr(*P, I, V);
  // Going through SetStrProp rather than the raw accessor keeps the length check for short
  // strings.
  SetStrProp(I, P, Utf16ToUtf8(V));
}
TMethod GetMethodProp(const TObject* I, const TPropInfo* P) {
  if (!P->Access.GetMethod) WrongKind(P, "an event");
  return P->Access.GetMethod(*P, I);
}
void SetMethodProp(TObject* I, const TPropInfo* P, const TMethod& V) {
  if (!P->Access.SetMethod) WrongKind(P, "a writable event");
  P->Access.SetMethod(*P, I, V);
}
TObject* GetObjectProp(const TObject* I, const TPropInfo* P) {
  // Integers and enumerations have an ordinal getter too; without this test their value would be
  // returned as an object pointer.
  if (P->PropType->Kind != tkClass) WrongKind(P, "of a class type");
  return reinterpret_cast<TObject*>(static_cast<intptr_t>(GetOrdProp(I, P)));
}
void SetObjectProp(TObject* I, const TPropInfo* P, TObject* V) {
  if (P->PropType->Kind != tkClass) WrongKind(P, "of a class type");
  SetOrdProp(I, P, static_cast<int64_t>(reinterpret_cast<intptr_t>(V)));
}
bool IsStoredProp(const TObject* I, const TPropInfo* P) {
  // A stored function takes precedence over the constant, which is true unless the declaration
  // changed it.
  return P->Access.IsStored ? P->Access.IsStored(*P, I) : P->StoredConst;
}

int64_t GetOrdProp(const TObject* I, std::string_view N) { return GetOrdProp(I, Need(I, N)); }
void SetOrdProp(TObject* I, std::string_view N, int64_t V) { SetOrdProp(I, Need(I, N), V); }
std::string GetStrProp(const TObject* I, std::string_view N) { return GetStrProp(I, Need(I, N)); }
void SetStrProp(TObject* I, std::string_view N, const std::string& V) { SetStrProp(I, Need(I, N), V); }
std::string GetEnumProp(const TObject* I, std::string_view N) {
  const TPropInfo* P = Need(I, N);
  return GetEnumName(P->PropType, GetOrdProp(I, P));
}
void SetEnumProp(TObject* I, std::string_view N, std::string_view V) {
  const TPropInfo* P = Need(I, N);
  int Value = GetEnumValue(P->PropType, V);
  // The name is resolved before anything is written, so an unknown one leaves the property as it
  // was.
  if (Value < 0) throw EPropertyError("Invalid property value: '" + std::string(V) + "'");
  SetOrdProp(I, P, Value);
}

// ---------------------------------------------------------------------------------------------
// UTF-8 and UTF-16

std::u16string Utf8ToUtf16(std::string_view S) {
  std::u16string R;
  R.reserve(S.size());
  for (size_t I = 0; I < S.size();) {
    char32_t CP = NextUtf8CodePoint(S, I);
    if (CP >= 0x10000) {
      // Code points above 0xFFFF take two units. U+1F600 leaves 0xF600, whose upper bits 0x3D give
      // 0xD83D and whose lower ten bits 0x200 give 0xDC00 + 0x200 = 0xDE00.
      CP -= 0x10000;
      R.push_back(char16_t(0xD800 + (CP >> 10)));
      R.push_back(char16_t(0xDC00 + (CP & 0x3FF)));
    } else {
      R.push_back(char16_t(CP));
    }
  }
  return R;
}

std::string Utf16ToUtf8(std::u16string_view S) {
  std::string R;
  // This is a starting size, not a bound: U+20AC is one unit here but three bytes in UTF-8, and
  // the string grows as needed.
  R.reserve(S.size());
  for (size_t I = 0; I < S.size(); ++I) {
    char32_t CP = S[I];
    // The length is tested before S[I + 1] is read, so a high surrogate at the very end counts as
    // a lone one.
    if (CP >= 0xD800 && CP <= 0xDBFF && I + 1 < S.size() && S[I + 1] >= 0xDC00 && S[I + 1] <= 0xDFFF) {
      CP = 0x10000 + ((CP - 0xD800) << 10) + (S[I + 1] - 0xDC00);
      ++I;
    }
    AppendUtf8(R, CP);   // a lone surrogate becomes U+FFFD
  }
  return R;
}

}  // namespace fw
