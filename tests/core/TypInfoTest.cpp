// Type information: declared types, published tables, accessors, events.
#include <gtest/gtest.h>
#include <strings.h>

#include <memory>

#include "FilerFixtures.h"
#include "framework/core/Classes.h"

namespace typinfo_test {
using namespace fw;

// Checks run-time type information from declaration to use. The FW_ macros describe a few small
// types, and TSample and TSampleChild publish members under names. The tests then read those
// descriptions and tables back, and get, set, bind and call members through them by name. A sample
// is created inside the test that uses it, so its fields and its write counter start from their
// initial values.
enum TShade : uint8_t { shRed, shGreen, shBlue };
FW_ENUM(TShade, shRed, shGreen, shBlue)
using TShades = TSet<TShade>;
FW_SET(TShades, TShade)
enum TTint : int32_t {};
FW_INTEGER_TYPE(TTint)

struct TPairEvent : TEvent<void(TObject* Sender, int& Count)> {
  using TEvent::TEvent;
};
// The text supplies the parameter names, which a C++ function type does not carry. The tests
// expect "var" to come back as pfVar and the object parameter as pfAddress.
FW_METHOD_TYPE(TPairEvent, "Sender: TObject; var Count: Integer")
struct TAskEvent : TEvent<bool(TObject* Sender)> {
  using TEvent::TEvent;
};
// The text names no result, so the "Boolean" expected below has to come from the bool in the C++
// signature.
FW_METHOD_TYPE(TAskEvent, "Sender: TObject")

class TSample : public TComponent {
  FW_COMPONENT(TSample, TComponent)
public:
  using TComponent::TComponent;
  int Width() const { return FWidth; }
  // Counts its calls, so a test can tell a write through the setter from one straight into the
  // field.
  void SetWidth(int V) { FWidth = V * 1; ++Writes; }
  // The caption "skip" is the one value that makes the property report itself as not stored.
  bool IsCaptionStored() const { return FCaption != "skip"; }
  void Clicked(TObject*, int& Count) { Count += 10; }

  int FWidth = 0;
  std::string FCaption;
  bool FFlag = false;
  TShade FShade = shRed;
  TShades FShades;
  double FRatio = 0;
  float FSingle = 0;
  char FChar = 'A';
  // TTint has no enumerators; the empty braces give it the value 0.
  TTint FTint{};
  int64_t FBig = 0;
  std::u16string FWide;
  TComponent* FBuddy = nullptr;
  TPairEvent FOnPair;
  TSample* Child1 = nullptr;
  int Writes = 0;
};

FW_PUBLISHED(TSample) {
  p.Property("Width", &TSample::Width, &TSample::SetWidth).Default(0);
  p.Property("Caption", &TSample::FCaption).Stored(&TSample::IsCaptionStored);
  p.Property("Flag", &TSample::FFlag).Default(false);
  p.Property("Shade", &TSample::FShade).Default(shRed);
  // Published without a default on purpose of contrast with Shade: StoredTestsAndDefaults expects
  // HasDefault to be false here.
  p.Property("Shades", &TSample::FShades);
  p.Property("Ratio", &TSample::FRatio);
  p.Property("Single", &TSample::FSingle);
  p.Property("Char", &TSample::FChar);
  p.Property("Tint", &TSample::FTint);
  p.Property("Big", &TSample::FBig);
  p.Property("Wide", &TSample::FWide);
  p.Property("Buddy", &TSample::FBuddy);
  // The single event of the class, counting inherited ones: the tkMethods filter is expected to
  // return exactly this entry.
  p.Event("OnPair", &TSample::FOnPair);
  p.Field("Child1", &TSample::Child1);
  p.Method<&TSample::Clicked>("Clicked");
}

class TSampleChild : public TSample {
  FW_COMPONENT(TSampleChild, TSample)
public:
  using TSample::TSample;
  // Getter and setter of Height use different fields: writing 21 puts 42 into FHeight, while
  // reading returns FWidth. That shows which accessor of which class was called.
  void SetHeightDoubled(int V) { FHeight = 2 * V; }
  int FHeight = 0;
};
FW_PUBLISHED(TSampleChild) {
  // Republishing keeps the inherited place in the declaration order.
  p.Property("Width", &TSample::FWidth).Default(5);
  // A getter of an ancestor with a setter of this class.
  p.Property("Height", &TSample::Width, &TSampleChild::SetHeightDoubled);
}

TEST(TypInfo, DeclaredTypesCarryKindNameAndData) {
  struct Case { const TTypeInfo* Type; TTypeKind Kind; const char* Name; };
  // TShade and TTint are both C++ enums, but the declaring macro decides the kind: tkEnumeration
  // for one, tkInteger for the other. NativeInt is expected as tkInt64, so the table assumes a
  // 64-bit platform.
  const Case Cases[] = {
      {TypeInfoOf<int>(), tkInteger, "Integer"},   {TypeInfoOf<bool>(), tkEnumeration, "Boolean"},
      {TypeInfoOf<char>(), tkChar, "Char"},        {TypeInfoOf<char16_t>(), tkWChar, "WideChar"},
      {TypeInfoOf<double>(), tkFloat, "Double"},   {TypeInfoOf<std::string>(), tkLString, "string"},
      {TypeInfoOf<TShade>(), tkEnumeration, "TShade"}, {TypeInfoOf<TShades>(), tkSet, "TShades"},
      {TypeInfoOf<TTint>(), tkInteger, "TTint"},   {TypeInfoOf<int64_t>(), tkInt64, "Int64"},
      {TypeInfoOf<TComponent*>(), tkClass, "TComponent"},
      {TypeInfoOf<TPairEvent>(), tkMethod, "TPairEvent"}, {NativeIntTypeInfo(), tkInt64, "NativeInt"},
      {ShortStringTypeInfo(20), tkString, "string[20]"},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(C.Type->Kind, C.Kind) << C.Name;
    EXPECT_EQ(C.Type->Name, C.Name);
  }
  EXPECT_EQ(GetTypeData(TypeInfoOf<int8_t>())->OrdType, otSByte);
  EXPECT_EQ(GetTypeData(TypeInfoOf<uint16_t>())->MaxValue, 65535);
  EXPECT_EQ(GetTypeData(TypeInfoOf<TShades>())->CompType, TypeInfoOf<TShade>());
  EXPECT_EQ(GetTypeData(ShortStringTypeInfo(20))->MaxLength, 20);
  EXPECT_EQ(GetEnumName(TypeInfoOf<TShade>(), 2), "shBlue");
  // The ordinals run from 0 to 2, so 3 is the first one outside the range and yields an empty name
  // instead of an error.
  EXPECT_EQ(GetEnumName(TypeInfoOf<TShade>(), 3), "");
  // Names are matched without regard to case; an unknown name gives -1, which is no ordinal of the
  // type.
  EXPECT_EQ(GetEnumValue(TypeInfoOf<TShade>(), "SHGREEN"), 1);
  EXPECT_EQ(GetEnumValue(TypeInfoOf<TShade>(), "shPink"), -1);
}

TEST(TypInfo, MethodTypesRecordParametersWithFlags) {
  const TTypeData* D = GetTypeData(TypeInfoOf<TPairEvent>());
  // Has to stop the test on failure, because the lines below index the list at 0 and 1.
  ASSERT_EQ(D->ParamList.size(), 2u);
  EXPECT_EQ(D->MethodKind, mkProcedure);
  EXPECT_EQ(D->ParamList[0].Name, "Sender");
  EXPECT_EQ(D->ParamList[0].TypeName, "TObject");
  EXPECT_EQ(D->ParamList[0].Flags, TParamFlags{pfAddress});
  EXPECT_EQ(D->ParamList[1].Flags, TParamFlags{pfVar});
  EXPECT_EQ(D->ParamList[1].TypeName, "Integer");
  EXPECT_EQ(D->ResultType, "");
  const TTypeData* F = GetTypeData(TypeInfoOf<TAskEvent>());
  EXPECT_EQ(F->MethodKind, mkFunction);
  EXPECT_EQ(F->ResultType, "Boolean");
}

TEST(TypInfo, PropListIsSortedAndFiltersKinds) {
  auto All = GetPropList(TSample::StaticClass());
  // An empty list would pass the loop below without a single comparison.
  ASSERT_FALSE(All.empty());
  // The strict comparison of neighbours also rules out two entries whose names differ only in
  // case.
  for (size_t I = 1; I < All.size(); ++I)
    EXPECT_LT(strcasecmp(All[I - 1]->Name.c_str(), All[I]->Name.c_str()), 0);
  auto Events = GetPropList(TSample::StaticClass(), tkMethods);
  ASSERT_EQ(Events.size(), 1u);
  EXPECT_EQ(Events[0]->Name, "OnPair");
  // Inherited Name and Tag come first in declaration order.
  const auto& Order = TSample::StaticClass()->Table().Props;
  // The class table keeps declaration order with the ancestors' entries first, unlike the sorted
  // list from GetPropList.
  EXPECT_EQ(Order[0]->Name, "Name");
  EXPECT_EQ(Order[1]->Name, "Tag");
  EXPECT_EQ(Order[2]->Name, "Width");
}

TEST(TypInfo, AccessorsReadAndWriteEveryKind) {
  TSample S(nullptr);
  SetOrdProp(&S, "width", 42);
  EXPECT_EQ(S.FWidth, 42);
  // One write proves that the accessor went through SetWidth, and did so once.
  EXPECT_EQ(S.Writes, 1);
  EXPECT_EQ(GetOrdProp(&S, "Width"), 42);
  SetEnumProp(&S, "Shade", "shBlue");
  EXPECT_EQ(S.FShade, shBlue);
  // A set passes through the ordinal accessor as its bits.
  SetOrdProp(&S, "Shades", TShades{shRed, shBlue}.Bits());
  EXPECT_TRUE(S.FShades.Contains(shBlue));
  SetFloatProp(&S, GetPropInfo(&S, "Ratio"), 1.25L);
  EXPECT_EQ(S.FRatio, 1.25);
  SetStrProp(&S, "Caption", "hi");
  EXPECT_EQ(S.FCaption, "hi");
  // The input is UTF-8 and the property UTF-16: C3 BC becomes U+00FC and C3 9F becomes U+00DF.
  SetStrProp(&S, GetPropInfo(&S, "Wide"), "Gr\xC3\xBC\xC3\x9F");
  EXPECT_EQ(S.FWide, u"Gr\u00FC\u00DF");
  // This value needs more than 32 bits, so a narrowing anywhere on the way would lose it.
  SetOrdProp(&S, "Big", int64_t(1) << 40);
  EXPECT_EQ(S.FBig, int64_t(1) << 40);
  SetOrdProp(&S, "Char", 'Z');
  EXPECT_EQ(S.FChar, 'Z');
  SetObjectProp(&S, GetPropInfo(&S, "Buddy"), &S);
  EXPECT_EQ(S.FBuddy, &S);
  // Tag must be wide enough to hold a pointer.
  SetOrdProp(&S, "Tag", NativeInt(&S));
  EXPECT_EQ(S.Tag(), NativeInt(&S));
  // The accessors throw both for a property of the wrong kind and for an unknown name, whereas
  // GetPropInfo answers an unknown name with null.
  EXPECT_THROW(GetStrProp(&S, "Width"), EPropertyError);
  EXPECT_THROW(GetOrdProp(&S, "Missing"), EPropertyError);
  EXPECT_EQ(GetPropInfo(&S, "Missing"), nullptr);
}

// A short string longer than its declared length would be saved and never read back.
TEST(TypInfo, AShortStringPropertyRefusesAValueLongerThanItsLength) {
  filer_fixtures::RegisterFixtureClasses();
  filer_fixtures::TKinds K(nullptr);
  const TPropInfo* Short = GetPropInfo(&K, "Short");   // string[10]
  SetStrProp(&K, Short, "0123456789");
  // A try block instead of EXPECT_THROW, because the message is checked too; FAIL catches the case
  // where nothing is thrown.
  try {
    SetStrProp(&K, Short, "0123456789A");
    FAIL() << "an 11-byte value was taken";
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), "A string of 11 bytes does not fit string[10]");
  }
  // The limit counts UTF-8 bytes, not characters: ten digits plus two bytes for the accented
  // letter.
  EXPECT_THROW(SetWideStrProp(&K, Short, u"0123456789é"), EConvertError) << "12 bytes in UTF-8";
  // A refused write leaves the earlier value in place.
  EXPECT_EQ(K.Short, "0123456789");
  SetStrProp(&K, "Text", std::string(1000, 'x'));   // a long string has no limit
}

TEST(TypInfo, StoredTestsAndDefaults) {
  TSample S(nullptr);
  const TPropInfo* Caption = GetPropInfo(&S, "Caption");
  EXPECT_TRUE(IsStoredProp(&S, Caption));
  // The stored test is evaluated on each call, so the same property record now gives the other
  // answer.
  S.FCaption = "skip";
  EXPECT_FALSE(IsStoredProp(&S, Caption));
  EXPECT_FALSE(IsStoredProp(&S, GetPropInfo(&S, "Name")));
  EXPECT_TRUE(GetPropInfo(&S, "Shade")->HasDefault);
  EXPECT_FALSE(GetPropInfo(&S, "Shades")->HasDefault);
}

TEST(TypInfo, RepublishedPropertyKeepsItsPlace) {
  const auto& Order = TSampleChild::StaticClass()->Table().Props;
  EXPECT_EQ(Order[2]->Name, "Width");
  EXPECT_EQ(Order[2]->Default, 5);
  // Width replaces the inherited entry and only Height is added, hence one more than the parent.
  EXPECT_EQ(Order.size(), TSample::StaticClass()->Table().Props.size() + 1);
  TSampleChild C(nullptr);
  SetOrdProp(&C, "Height", 21);
  EXPECT_EQ(C.FHeight, 42);
  C.FWidth = 7;
  // The inherited getter reads FWidth, so the result is 7 and not the 42 in FHeight.
  EXPECT_EQ(GetOrdProp(&C, "Height"), 7);
}

TEST(TypInfo, EventsBindByNameWithTheSameIdentityAsBind) {
  TSample S(nullptr);
  TMethod ByName = MethodAddress(&S, "clicked");
  ASSERT_NE(ByName.Code, nullptr);
  // A method found by name must equal one bound in code, or comparing handlers would depend on how
  // they were assigned.
  EXPECT_EQ(ByName, Bind<&TSample::Clicked>(&S));
  SetMethodProp(&S, GetPropInfo(&S, "OnPair"), ByName);
  ASSERT_TRUE(S.FOnPair.Assigned());
  int Count = 1;
  S.FOnPair(&S, Count);
  // Clicked adds 10 to the caller's variable through the reference: 1 becomes 11.
  EXPECT_EQ(Count, 11);
  EXPECT_EQ(MethodName(&S, GetMethodProp(&S, GetPropInfo(&S, "OnPair"))), "Clicked");
  // A plain callable runs but has no published name.
  S.FOnPair = [](TObject*, int& C) { C = -1; };
  S.FOnPair(&S, Count);
  EXPECT_EQ(Count, -1);
  EXPECT_EQ(MethodName(&S, S.FOnPair.Method()), "");
  EXPECT_EQ(MethodAddress(&S, "Nothing").Code, nullptr);
}

// A plain callable lives as long as the last copy of its handler, wherever the copies went.
TEST(TypInfo, AHandlerThatIsACallableLivesAsLongAsItsLastCopy) {
  auto Captured = std::make_shared<int>(5);
  // Observes the captured value without keeping it alive, so its expiry shows when the callable is
  // destroyed.
  std::weak_ptr<int> Watch = Captured;
  TSample S(nullptr);
  {
    S.FOnPair = [Captured](TObject*, int& C) { C = *Captured; };
    // From here on the closure inside the handler is the sole owner of the value.
    Captured.reset();
    const TMethod Copy = GetMethodProp(&S, GetPropInfo(&S, "OnPair"));
    S.FOnPair.Clear();
    EXPECT_FALSE(Watch.expired()) << "the copy holds it";
    // Hands the callable back before Copy leaves the scope; otherwise it would be destroyed at the
    // closing brace.
    S.FOnPair.SetMethod(Copy);
  }
  int Value = 0;
  S.FOnPair(&S, Value);
  EXPECT_EQ(Value, 5);
  TMethod Taken = S.FOnPair.Method();
  S.FOnPair.Clear();
  // Taken stays in scope to the end, so the move must leave no share behind in it, or the final
  // expiry check would fail.
  TMethod Moved = std::move(Taken);
  EXPECT_FALSE(Watch.expired());
  Moved = TMethod{};
  EXPECT_TRUE(Watch.expired()) << "the last copy frees it";
}

}  // namespace typinfo_test
