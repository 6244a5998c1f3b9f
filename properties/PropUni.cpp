// The property engine: text conversion of every published property kind, the property list of
// one component, the write routing and the registries of editors and filters.
//
// Sections: message texts · reading · entry conversion and event text · writing · the
// property list · clearing handlers · registries.
#include "properties/PropUni.h"

#include <cfloat>
#include <cmath>

#include "framework/core/Classes.h"
#include "framework/core/Lists.h"
#include "framework/core/RtlConsts.h"
#include "framework/graphics/Graphics.h"
#include "framework/ui/Forms.h"

namespace ombrix {

using namespace fw;

FW_PUBLISHED(TEProperty) {}
FW_PUBLISHED(TComponentProperties) {}

namespace {

// ---------------------------------------------------------------------------------------------
// Message texts

constexpr const char SNotAnEnumValue[] = "'%s' is not a value of %s";
// Format fills the places in order, so each text must keep the argument order of the call that
// raises it: here the rejected text first, then the type name.
constexpr const char SNotACharCode[] = "'%s' is not a character code of %s";
constexpr const char SOutOfRange[] = "'%s' is out of the range of %s";
constexpr const char SNotAComponentOf[] =
    "'%s' is not the identity of a component of %s that fits property '%s' (%s)";
constexpr const char SForeignPropInfo[] = "Property '%s' is not published by %s";
constexpr const char SNoEditProc[] = "No editor procedure given for type '%s'";
constexpr const char SEmptyName[] = "The name of %s (%s) cannot be empty";

// ---------------------------------------------------------------------------------------------
// Reading

// Integers whose property name speaks of a colour or a cursor show the constant names.
enum class TIntegerStyle : uint8_t { Decimal, Color, Cursor };

// The match is a plain substring test on the upper-cased name, with colour tested first, so a name
// holding both words counts as a colour. Reading, entry conversion and writing all ask this
// function, which keeps a property in the same style in both directions.
TIntegerStyle IntegerStyle(const TPropInfo* P) {
  std::string Upper = UpperCase(P->Name);
  if (Upper.find("COLOR") != std::string::npos) return TIntegerStyle::Color;
  if (Upper.find("CURSOR") != std::string::npos) return TIntegerStyle::Cursor;
  return TIntegerStyle::Decimal;
}

// The ordinal is narrowed to the width of a colour or cursor value before its name is looked up.
// WriteInteger uses the same routine for its result, so a written value reads exactly as a listed
// one.
std::string IntegerText(const TPropInfo* P, int64_t V) {
  switch (IntegerStyle(P)) {
    case TIntegerStyle::Color: return ColorToString(TColor(int32_t(V)));
    case TIntegerStyle::Cursor: return CursorToString(TCursor(int16_t(V)));
    case TIntegerStyle::Decimal: break;
  }
  return IntToStr(V);
}

// The type is recognised by its name alone, in any case. An enumeration under another name takes
// the general path and shows its value names.
bool IsBooleanType(const TTypeInfo* T) { return SameText(T->Name, "Boolean"); }

bool IsStringKind(TTypeKind Kind) { return Kind == tkString || Kind == tkLString || Kind == tkWString; }

// Codes 32 to 127 appear as the character itself and others as a number: 65 gives "A", 10 gives
// "#10" and 200 gives "#200". CharCode reads the "#" form back.
std::string CharText(int64_t V) {
  if (V < 32 || V > 127) return "#" + IntToStr(V);
  return std::string(1, char(V));
}

// The number of significant digits follows the storage size, 8 for a single, 16 for a double and
// 20 for any other float type, so the text does not show digits the property cannot hold.
std::string FloatText(TFloatType FloatType, Extended V) {
  int Precision = FloatType == ftSingle ? 8 : FloatType == ftDouble ? 16 : 20;
  return FloatToStrF(V, ffGeneral, Precision, 0);
}

// A set is handled as a 32-bit mask, so only ordinals 0 to 31 have a bit. The test also protects
// the shifts in SetText and ParseSet from a negative or too large count.
bool InSetRange(int64_t Ordinal) { return Ordinal >= 0 && Ordinal <= 31; }

// Walks the element type's range from low to high and names each bit that is set, so the order is
// that of the ordinals. With elements a, b, c at 0, 1, 2, the mask 5 gives "[a,c]" and the mask 0
// gives "[]".
std::string SetText(const TTypeInfo* SetType, int64_t Bits) {
  const TTypeInfo* Element = SetType->Data.CompType;
  std::string Text = "[";
  for (int64_t Ord = Element->Data.MinValue; Ord <= Element->Data.MaxValue; ++Ord) {
    if (!InSetRange(Ord) || !((uint64_t(Bits) >> Ord) & 1)) continue;
    // The text starts as "[" with size 1, so a greater size means a member is already there and
    // needs a comma after it.
    if (Text.size() > 1) Text += ',';
    Text += GetEnumName(Element, Ord);
  }
  return Text + "]";
}

std::string ClassText(const TPropInfo* P) { return "(" + P->PropType->Name + ")"; }

// The reading side for both GetPropetyVal and the entries of a list. A class-typed property yields
// only its type name in parentheses; ConvertPropertyEntry keeps the object's identity apart, in
// OrdValue. Kinds without a case, events among them, give an empty text.
std::string ReadText(const TObject* I, const TPropInfo* P) {
  const TTypeInfo* T = P->PropType;
  switch (T->Kind) {
    case tkInteger: return IntegerText(P, GetOrdProp(I, P));
    case tkInt64: return IntToStr(GetInt64Prop(I, P));
    case tkChar:
    case tkWChar: return CharText(GetOrdProp(I, P));
    case tkEnumeration:
      // Boolean has to be caught before the general enumeration line, so that every non-zero
      // ordinal reads "True" instead of being looked up as a value name.
      if (IsBooleanType(T)) return GetOrdProp(I, P) != 0 ? "True" : "False";
      return GetEnumName(T, GetOrdProp(I, P));
    case tkFloat: return FloatText(T->Data.FloatType, GetFloatProp(I, P));
    case tkString:
    case tkLString:
    case tkWString: return GetStrProp(I, P);
    case tkSet: return SetText(T, GetOrdProp(I, P));
    case tkClass: return ClassText(P);
    default: return {};
  }
}

// ---------------------------------------------------------------------------------------------
// Entry conversion and event text

uint16_t OrdinalLength(TOrdType OrdType) {
  switch (OrdType) {
    case otSByte: return 4;    // "-128"
    case otUByte: return 3;
    case otSWord: return 6;
    case otUWord: return 5;
    case otSLong: return 11;
    case otULong: return 10;
  }
  return 0;
}

void SetRange(TEProperty& Entry, const TTypeInfo* T) {
  Entry.MinValue = T->Data.MinValue;
  Entry.MaxValue = T->Data.MaxValue;
}

// Fills the text first, then the limits the kind calls for. Whatever a case leaves alone keeps the
// defaults of TEProperty, so a MaxLength of 0 means no limit and a range of 0 to 0 means none was
// given.
void ConvertPropertyEntry(const TObject* I, TEProperty& Entry) {
  const TPropInfo* P = Entry.PropInfo;
  const TTypeInfo* T = P->PropType;
  Entry.Value = ReadText(I, P);
  switch (T->Kind) {
    case tkInteger:
      // Colours and cursors are entered by constant name, so the digit count and the numeric range
      // of the integer type are not applied to them.
      if (IntegerStyle(P) != TIntegerStyle::Decimal) break;
      Entry.MaxLength = OrdinalLength(T->Data.OrdType);
      SetRange(Entry, T);
      break;
    case tkInt64:
      Entry.MaxLength = 20;   // "-9223372036854775808"
      SetRange(Entry, T);
      break;
    case tkChar:
    case tkWChar: Entry.MaxLength = 4; break;
    case tkEnumeration:
      if (!IsBooleanType(T)) SetRange(Entry, T);
      break;
    case tkFloat: Entry.MaxLength = 22; break;
    case tkString: Entry.MaxLength = uint16_t(T->Data.MaxLength); break;
    // The range comes from the element type, because it is the members that have ordinals.
    case tkSet: SetRange(Entry, T->Data.CompType); break;
    // The pointer is kept as a bare number. It records which object the property referred to when
    // the entry was converted and does not keep that object alive.
    case tkClass: Entry.OrdValue = NativeInt(GetOrdProp(I, P)); break;
    default: break;
  }
  // A component name is an identifier of at most 63 characters, whatever its string type.
  if (IsStringKind(T->Kind) && P->Name == "Name") Entry.MaxLength = 63;
}

// Each text begins with the bracket that closes the type name and ends with the one that opens the
// parameters; MethodText supplies the other two.
const char* MethodKindText(TMethodKind Kind) {
  switch (Kind) {
    case mkProcedure: return ") Procedure ( ";
    case mkFunction: return ") Function ( ";
    case mkConstructor: return ") Constructor ( ";
    case mkDestructor: return ") Destructor ( ";
    case mkClassProcedure: return ") Class Procedure ( ";
    case mkClassFunction: return ") Class Function ( ";
    case mkSafeProcedure: return ") Safe Procedure ( ";
    case mkSafeFunction: return ") Safe Function ( ";
  }
  return ") Procedure ( ";
}

// "(TNotifyEvent) Procedure ( Address Sender: TObject ) [Assigned]"
std::string MethodText(const TObject* I, const TPropInfo* P) {
  static const std::pair<TParamFlag, const char*> FlagWords[] = {
      {pfVar, "Var "},         {pfConst, "Const "},         {pfArray, "Array "},
      {pfAddress, "Address "}, {pfReference, "Reference "}, {pfOut, "Out "}};
  const TTypeData& D = P->PropType->Data;
  // Without parameters the text is the opening part followed directly by " )", as in "(TFoo)
  // Procedure (  )" with two blanks inside.
  std::string Text = "(" + P->PropType->Name + MethodKindText(D.MethodKind);
  for (size_t K = 0; K < D.ParamList.size(); ++K) {
    const TParamInfo& Param = D.ParamList[K];
    // The words follow the order of the table, not the order of declaration, and a parameter with
    // several flags gets all of their words.
    for (const auto& [Flag, Word] : FlagWords)
      if (Param.Flags.Contains(Flag)) Text += Word;
    Text += Param.Name + ": " + Param.TypeName;
    if (K + 1 < D.ParamList.size()) Text += "; ";
  }
  Text += " )";
  if (GetMethodProp(I, P).Code) Text += " [Assigned]";
  return Text;
}

// ---------------------------------------------------------------------------------------------
// Writing

// A number the property's type cannot hold would be stored cut to its size.
int64_t IntegerValue(const TTypeInfo* T, std::string_view Value) {
  int64_t V = StrToInt64(Value);
  if (V < T->Data.MinValue || V > T->Data.MaxValue) throw EConvertError(Format(SOutOfRange, Value, T->Name));
  return V;
}

// Like the other write routines, this one reads the property back after setting it, so the result
// shows what the property now holds rather than what was typed. Conversion comes before the setter
// call, so a rejected text leaves the property untouched.
std::string WriteInteger(TObject* I, const TPropInfo* P, std::string_view Value) {
  switch (IntegerStyle(P)) {
    case TIntegerStyle::Color: SetOrdProp(I, P, int32_t(StringToColor(Value))); break;
    case TIntegerStyle::Cursor: SetOrdProp(I, P, int16_t(StringToCursor(Value))); break;
    case TIntegerStyle::Decimal: SetOrdProp(I, P, IntegerValue(P->PropType, Value)); break;
  }
  return IntegerText(P, GetOrdProp(I, P));
}

// The code a character text stands for: blanks are dropped, then "#65" is the code 65, an
// empty text the code 0 and anything else the code of its first character. A lone "#" is the
// character itself, as it reads.
int64_t CharCode(const TPropInfo* P, std::string_view Value) {
  std::string Text;
  for (char C : Value)
    if (C != ' ') Text += C;
  if (Text.empty()) return 0;
  int64_t Code = 0;
  // For "#65" the rest "65" is converted as a number. The size test lets a lone "#" fall through
  // to the character branches, where it gives its own code 35.
  if (Text[0] == '#' && Text.size() > 1) Code = StrToInt(std::string_view(Text).substr(1));
  else if (P->PropType->Kind == tkWChar) Code = Utf8ToUtf16(Text)[0];
  else Code = static_cast<unsigned char>(Text[0]);
  // A wide character takes codes up to 65535 and a narrow one up to 255, so "#256" is accepted for
  // the first and refused for the second.
  int64_t MaxCode = P->PropType->Kind == tkWChar ? 0xFFFF : 0xFF;
  if (Code < 0 || Code > MaxCode) throw EConvertError(Format(SNotACharCode, Value, P->PropType->Name));
  return Code;
}

std::string WriteChar(TObject* I, const TPropInfo* P, std::string_view Value) {
  SetOrdProp(I, P, CharCode(P, Value));
  return CharText(GetOrdProp(I, P));
}

std::string WriteEnumeration(TObject* I, const TPropInfo* P, std::string_view Value) {
  const TTypeInfo* T = P->PropType;
  if (IsBooleanType(T)) {
    // The comparison is exact and matches the spelling ReadText produces.
    SetOrdProp(I, P, Value == "True" ? 1 : 0);
    return (GetOrdProp(I, P) & 0xFF) != 0 ? "True" : "False";
  }
  int Ordinal = GetEnumValue(T, Value);
  // A negative ordinal is the sign that the name is unknown. It must be stopped here, before it is
  // stored as a value.
  if (Ordinal < 0) throw EConvertError(Format(SNotAnEnumValue, Value, T->Name));
  SetOrdProp(I, P, Ordinal);
  return GetEnumName(T, GetOrdProp(I, P));
}

// A finite value beyond the property's float size would be stored as an infinity.
void CheckFloatRange(const TTypeInfo* T, std::string_view Value, Extended V) {
  Extended Max = T->Data.FloatType == ftSingle ? Extended(FLT_MAX)
               : T->Data.FloatType == ftDouble ? Extended(DBL_MAX)
                                               : LDBL_MAX;
  if (std::isfinite(V) && std::fabs(V) > Max) throw EConvertError(Format(SOutOfRange, Value, T->Name));
}

std::string WriteFloat(TObject* I, const TPropInfo* P, std::string_view Value) {
  Extended V = StrToFloat(Value);
  CheckFloatRange(P->PropType, Value, V);
  SetFloatProp(I, P, V);
  return FloatToStr(GetFloatProp(I, P));
}

// "[a,b]" or "a,b": members that are no value names (a blank around one included) are skipped.
uint32_t ParseSet(const TTypeInfo* SetType, std::string_view Value) {
  std::string Text;
  for (char C : Value)
    if (C != '[' && C != ']') Text += C;
  uint32_t Bits = 0;
  std::string_view Rest(Text);
  while (!Rest.empty()) {
    size_t Comma = Rest.find(',');
    // When no comma is left, Comma is npos and substr takes the whole remainder; the next line
    // then empties Rest, which ends the loop.
    int Ordinal = GetEnumValue(SetType->Data.CompType, Rest.substr(0, Comma));
    Rest = Comma == std::string_view::npos ? std::string_view() : Rest.substr(Comma + 1);
    // Unknown names come back as a negative ordinal and are dropped by the same test that drops
    // ordinals above 31.
    if (InSetRange(Ordinal)) Bits |= uint32_t(1) << Ordinal;
  }
  return Bits;
}

std::string WriteSet(TObject* I, const TPropInfo* P, std::string_view Value) {
  SetOrdProp(I, P, ParseSet(P->PropType, Value));
  return SetText(P->PropType, GetOrdProp(I, P));
}

// Where the components Instance may refer to live: the nearest form or data module up its
// chain of owners (Instance itself included), else the last component below the application.
// The application is never the root: it owns every form, so through it a component would
// accept the components of another form, that form, or the application itself.
TComponent* RootOf(TObject* Instance) {
  TComponent* Last = nullptr;
  for (TPersistent* P = dyn_cast<TPersistent>(Instance); P; P = P->GetOwner()) {
    if (P->Is<TCustomForm>() || P->Is<TDataModule>()) return static_cast<TComponent*>(P);
    // This test has to stand before Last is updated, or a chain that ends at the application would
    // return the application itself.
    if (P->Is<TApplication>()) break;
    if (auto* C = dyn_cast<TComponent>(P)) Last = C;
  }
  return Last;
}

// The component of that identity among those Root owns, directly or further down; the
// identity is only compared, never followed.
TComponent* FindOwned(TComponent* Root, NativeInt Identity) {
  for (int K = 0; K < Root->ComponentCount(); ++K) {
    TComponent* C = Root->Components(K);
    if (NativeInt(C) == Identity) return C;
    if (TComponent* Found = FindOwned(C, Identity)) return Found;
  }
  return nullptr;
}

// A reference written from an identity may only name a live component of the instance's root
// (or the root itself) of the property's class: any other integer would become a pointer.
TComponent* ComponentOfIdentity(TObject* I, const TPropInfo* P, std::string_view Value) {
  NativeInt Identity = NativeInt(StrToInt64(Value));
  TComponent* Root = RootOf(I);
  TComponent* Found = nullptr;
  if (Root) Found = NativeInt(Root) == Identity ? Root : FindOwned(Root, Identity);
  if (!Found || !Found->InheritsFrom(P->PropType->Data.ClassType))
    throw EConvertError(Format(SNotAComponentOf, Value, Root ? Root->Name() : std::string("its root"),
                               P->Name, P->PropType->Name));
  return Found;
}

// A registered editor takes over completely: it works on the property itself and Value is not
// used. Only without an editor is Value read as the identity of a component.
std::string WriteClass(TObject* I, const TPropInfo* P, std::string_view Value) {
  if (TPropertyEdit* Editor = FindEditor(P->PropType->Name)) {
    std::string Text = P->PropType->Name;
    Editor->Edit(I, P, Text);
  } else {
    SetOrdProp(I, P, int64_t(NativeInt(ComponentOfIdentity(I, P, Value))));
  }
  return ClassText(P);
}

// The framework lets a component be unnamed, but an unnamed component on a designed form loses
// its field and its references when the form is saved: a rename to nothing is refused, as a
// rename to a name already taken is. A component without a name may keep it.
void CheckNameNotEmpty(TObject* I, const TPropInfo* P, std::string_view Value) {
  if (!Value.empty() || P->Name != "Name") return;
  if (auto* C = dyn_cast<TComponent>(I); C && !C->Name().empty())
    throw EConvertError(Format(SEmptyName, C->Name(), C->ClassName()));
}

// The name check has to run before the setter, so that a refused rename changes nothing.
std::string WriteString(TObject* I, const TPropInfo* P, std::string_view Value) {
  CheckNameNotEmpty(I, P, Value);
  SetStrProp(I, P, std::string(Value));
  return GetStrProp(I, P);
}

// A property description handed in by a caller may belong to an unrelated class, and accessing
// Instance through it would reach data that Instance does not have. A description without an owner
// class is not checked.
void CheckPublishedBy(const TObject* Instance, const TPropInfo* P) {
  if (P->Owner && !Instance->InheritsFrom(P->Owner))
    throw EPropertyError(Format(SForeignPropInfo, P->Name, Instance->ClassName()));
}

}  // namespace

// Error is set to 1 before the lookup and cleared only once the property is found, so the early
// return already reports the failure.
void GetPropetyVal(TObject* Instance, std::string_view PropName, int32_t& Error, std::string& Value) {
  Value.clear();
  Error = 1;
  const TPropInfo* P = GetPropInfo(Instance, PropName);
  if (!P) return;
  Error = 0;
  Value = ReadText(Instance, P);
}

void SetPropetyVal(TObject* Instance, std::string_view PropName, std::string_view Value,
                   const TPropInfo* PropInfo, std::string& Result) {
  Result.clear();
  const TPropInfo* P = PropInfo ? PropInfo : GetPropInfo(Instance, PropName);
  if (!P || !Instance) return;
  // Ownership is checked before the dispatch, so no write routine runs with a property of a
  // foreign class.
  CheckPublishedBy(Instance, P);
  switch (P->PropType->Kind) {
    case tkString:
    case tkLString:
    case tkWString: Result = WriteString(Instance, P, Value); break;
    case tkChar:
    case tkWChar: Result = WriteChar(Instance, P, Value); break;
    case tkEnumeration: Result = WriteEnumeration(Instance, P, Value); break;
    case tkInteger: Result = WriteInteger(Instance, P, Value); break;
    case tkInt64:
      // The 64-bit kind shares the range check of the decimal integers but is stored and read
      // through its own accessors.
      SetInt64Prop(Instance, P, IntegerValue(P->PropType, Value));
      Result = IntToStr(GetInt64Prop(Instance, P));
      break;
    case tkFloat: Result = WriteFloat(Instance, P, Value); break;
    case tkSet: Result = WriteSet(Instance, P, Value); break;
    case tkClass: Result = WriteClass(Instance, P, Value); break;
    default: break;
  }
}

// MethodInfo is looked at first, so an entry with both pointers set is treated as an event. With
// neither set the entry stays as it is.
void ConvertEntry(TObject* Instance, TEProperty& Entry) {
  if (Entry.MethodInfo) Entry.Value = MethodText(Instance, Entry.MethodInfo);
  else if (Entry.PropInfo) ConvertPropertyEntry(Instance, Entry);
}

// ---------------------------------------------------------------------------------------------
// The property list

TComponentProperties::TComponentProperties(TComponent* AComponent) {
  TClass Class = AComponent->ClassType();
  std::vector<const TPropInfo*> Events = GetPropList(Class, tkMethods);
  std::vector<const TPropInfo*> Properties = GetPropList(Class, tkProperties - TTypeKinds{tkUnknown});
  FMethodCount = int(Events.size());
  FPropCount = int(Properties.size());
  FEntries.reserve(Events.size() + Properties.size());
  // Properties are read before events, each list in the type information's order.
  FProps = BuildList(AComponent, Properties, TListKind::Properties);
  FMethods = BuildList(AComponent, Events, TListKind::Events);
}

// Defined here because the header only forward-declares TStringList, while destroying the two list
// pointers needs the complete type.
TComponentProperties::~TComponentProperties() = default;

// Strings holds the names with plain pointers to the entries, while FEntries owns the entries. If
// a conversion raises, the unfinished list and the current entry are released by their unique
// pointers.
std::unique_ptr<TStringList> TComponentProperties::BuildList(
    TComponent* AComponent, const std::vector<const TPropInfo*>& List, TListKind Kind) {
  if (List.empty()) return nullptr;
  auto Strings = std::make_unique<TStringList>();
  for (const TPropInfo* P : List) {
    auto Entry = std::make_unique<TEProperty>();
    if (Kind == TListKind::Events) {
      Entry->MethodInfo = P;
    } else {
      Entry->Filter = FindFilter(P->Name);
      Entry->Editor = FindEditor(P->PropType->Name);
      Entry->PropInfo = P;
    }
    ConvertEntry(AComponent, *Entry);
    // The plain pointer stays valid after the move on the next line, since moving a unique pointer
    // does not move the entry itself.
    Strings->AddObject(P->Name, Entry.get());
    FEntries.push_back(std::move(Entry));
  }
  return Strings;
}

TEProperty* TComponentProperties::PropEntry(int Index) const {
  // The bound is the number of properties, not the size of FEntries, so an index past the last
  // property cannot silently return an event.
  if (Index < 0 || Index >= FPropCount) throw EListError(Format(SListIndexError, Index));
  return FEntries[size_t(Index)].get();
}

TEProperty* TComponentProperties::MethodEntry(int Index) const {
  if (Index < 0 || Index >= FMethodCount) throw EListError(Format(SListIndexError, Index));
  // With 12 properties and 3 events, event 0 is entry 12 and event 2 is entry 14.
  return FEntries[size_t(FPropCount + Index)].get();
}

void TComponentProperties::SetPropetyValue(TObject* Instance, std::string_view PropName,
                                           std::string_view Value, const TPropInfo* PropInfo,
                                           std::string& Result) {
  // The write procedure is used only if a check is installed, the check answers true and a
  // procedure is installed. When one of these fails, the normal write takes place, even if the
  // check had asked for the other route.
  if (FFilterCheck && FFilterCheck(Instance, PropName, Value, PropInfo) && FFilter)
    FFilter(Instance, PropName, Value, PropInfo, Result);
  else
    SetPropetyVal(Instance, PropName, Value, PropInfo, Result);
}

// ---------------------------------------------------------------------------------------------
// Clearing handlers

void ClearMethodList(TObject* Instance) {
  if (!Instance) return;
  // Only handlers with code are overwritten, so the setter of an event that is already empty is
  // not called.
  for (const TPropInfo* P : GetPropList(Instance->ClassType(), tkMethods))
    if (GetMethodProp(Instance, P).Code) SetMethodProp(Instance, P, TMethod{});
}

// ---------------------------------------------------------------------------------------------
// Registries

TPropertyEdit* PropertyEditStart = nullptr;
// These four pointers have constant initial values, so they are valid empty lists before any
// start-up code runs, including that of other units.
TPropertyEdit* PropertyEditEnd = nullptr;
TFilteredProp* FilteredPropStart = nullptr;
TFilteredProp* FilteredPropEnd = nullptr;

// The position in the array is the modal result's value, so the order must not change: value 2
// shows "mrCancel". The highest index, 10, is also the upper bound given when the filter is
// registered.
const std::string CModalResultStr[11] = {"mrNone",  "mrOk", "mrCancel", "mrAbort",
                                         "mrRetry", "mrIgnore", "mrYes", "mrNo",
                                         "mrAll",   "mrNoToAll", "mrYesToAll"};

namespace {

// Start and End are references to the list's own pointers. Both are null for an empty list, and
// the first record then becomes start and end at once. Adding at the end lets the earliest
// registration win in the Find functions.
template <class R> void Append(R* Record, R*& Start, R*& End) {
  Record->Prev = End;
  if (End) End->Next = Record;
  else Start = Record;
  End = Record;
}

template <class R> void ReleaseAll(R*& Start, R*& End) {
  while (Start) {
    // Next has to be read before the record is deleted.
    R* Next = Start->Next;
    delete Start;
    Start = Next;
  }
  End = nullptr;
}

// The shared path of AddFilter and the start-up registration. Only the address of Values is kept,
// so the array must outlive the filter. A null GetValue is replaced here, so FilteredValueText can
// call it without a test.
TFilteredProp* AppendFilter(std::string_view PropName, const TMaxArray& Values, int MinIndex,
                            int MaxIndex, TGetValueProc GetValue) {
  auto* Filter = new TFilteredProp;
  Filter->GetValue = GetValue ? GetValue : &GenGetVal;
  Filter->PropName = std::string(PropName);
  Filter->MinIndex = MinIndex;
  Filter->MaxIndex = MaxIndex;
  Filter->Values = &Values;
  Append(Filter, FilteredPropStart, FilteredPropEnd);
  return Filter;
}

// The unit's start-up registers the modal-result filter before anything else is registered,
// whichever unit's start-up reaches the registries first; shut-down releases the records.
struct TRegistries {
  // AppendFilter is called directly because AddFilter would call StartUnit again while its static
  // object is still being constructed. The names may not be constructed yet at this point, which
  // does no harm as only their address is stored.
  TRegistries() { AppendFilter("ModalResult", CModalResultStr, 0, 10, nullptr); }
  ~TRegistries() {
    ReleaseAll(FilteredPropStart, FilteredPropEnd);
    ReleaseAll(PropertyEditStart, PropertyEditEnd);
  }
};

// The local static is constructed on the first call and only then, so every registry function can
// call this without registering the filter twice.
void StartUnit() { static TRegistries Registries; }

// Forces the registration during start-up even if no other unit touches the registries; the
// variable exists only for that effect.
[[maybe_unused]] const bool UnitStarted = (StartUnit(), true);

}  // namespace

TPropertyEdit* AddEditor(std::string_view TypeName, TPropEditProc Edit) {
  // Refusing a null procedure here lets WriteClass call the procedure of any editor added this way
  // without testing it.
  if (!Edit) throw EInvalidOperation(Format(SNoEditProc, TypeName));
  StartUnit();
  auto* Editor = new TPropertyEdit;
  Editor->TypeName = std::string(TypeName);
  Editor->Edit = Edit;
  Append(Editor, PropertyEditStart, PropertyEditEnd);
  return Editor;
}

TPropertyEdit* FindEditor(std::string_view TypeName) {
  StartUnit();
  for (TPropertyEdit* E = PropertyEditStart; E; E = E->Next)
    if (SameText(E->TypeName, TypeName)) return E;
  return nullptr;
}

TFilteredProp* AddFilter(std::string_view PropName, const TMaxArray& Values, int MinIndex,
                         int MaxIndex, TGetValueProc GetValue) {
  StartUnit();
  return AppendFilter(PropName, Values, MinIndex, MaxIndex, GetValue);
}

TFilteredProp* FindFilter(std::string_view PropName) {
  // Starting the unit first means that even a lookup made during another unit's start-up finds the
  // modal-result filter.
  StartUnit();
  for (TFilteredProp* F = FilteredPropStart; F; F = F->Next)
    if (SameText(F->PropName, PropName)) return F;
  return nullptr;
}

void GenGetVal(int Index, const TFilteredProp* Filter, std::string& Text) {
  // The index is tested before the array is touched, because the array carries no length of its
  // own.
  if (Index < Filter->MinIndex || Index > Filter->MaxIndex) Text = IntToStr(Index);
  else Text = (*Filter->Values)[Index];
}

std::string FilteredValueText(const TFilteredProp* Filter, std::string_view ValueText) {
  int Index = 0;
  // The range is tested before GetValue is called, so a filter's own procedure receives only
  // indexes within its bounds. For the modal results "2" becomes "mrCancel", while "11" and "abc"
  // come back unchanged.
  if (!TryStrToInt(ValueText, Index) || Index < Filter->MinIndex || Index > Filter->MaxIndex)
    return std::string(ValueText);
  std::string Text;
  Filter->GetValue(Index, Filter, Text);
  return Text;
}

}  // namespace ombrix
