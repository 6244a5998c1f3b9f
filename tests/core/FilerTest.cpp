// Component streams: the bytes the writer produces, round trips of every value kind, what the
// reader binds after loading, layouts, and what it refuses.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>

#include "FilerFixtures.h"
#include "framework/core/Streams.h"

namespace filer_test {
using namespace fw;
using namespace filer_fixtures;

// Counts what operator new hands out while Counting is set (replaced below, for this program).
std::atomic<bool> CountingAllocations{false};
// Atomic like the flag, since the replaced operators serve whichever thread allocates. The test
// that uses the counter sets it to zero first.
std::atomic<size_t> Allocations{0};
}  // namespace filer_test

// Every plain form of new and delete, so that all of them pair malloc with free (the
// sanitizers check that what one form allocated another does not free).
namespace {
// Shared by the throwing and the nothrow forms. A request for zero bytes asks malloc for one,
// because malloc(0) may return null, which the callers would take for a lack of memory.
void* CountedAllocation(size_t Size) noexcept {
  if (filer_test::CountingAllocations) ++filer_test::Allocations;
  return std::malloc(Size ? Size : 1);
}
// The throwing forms may not return null, so a failed malloc becomes std::bad_alloc here; the
// nothrow forms pass the null on.
void* CheckedAllocation(size_t Size) {
  if (void* P = CountedAllocation(Size)) return P;
  throw std::bad_alloc();
}
}  // namespace
void* operator new(size_t Size) { return CheckedAllocation(Size); }
void* operator new[](size_t Size) { return CheckedAllocation(Size); }
void* operator new(size_t Size, const std::nothrow_t&) noexcept { return CountedAllocation(Size); }
void* operator new[](size_t Size, const std::nothrow_t&) noexcept { return CountedAllocation(Size); }
void operator delete(void* P) noexcept { std::free(P); }
void operator delete[](void* P) noexcept { std::free(P); }
// The sized forms ignore the size, as free finds it by itself.
void operator delete(void* P, size_t) noexcept { std::free(P); }
void operator delete[](void* P, size_t) noexcept { std::free(P); }
void operator delete(void* P, const std::nothrow_t&) noexcept { std::free(P); }
void operator delete[](void* P, const std::nothrow_t&) noexcept { std::free(P); }

namespace filer_test {

// Names too long for a string's inline buffer: a lookup that made a string would allocate.
enum TLongEnum : uint8_t { leTheFirstRatherLongValueName, leTheSecondRatherLongValueName };
FW_ENUM(TLongEnum, leTheFirstRatherLongValueName, leTheSecondRatherLongValueName)
using TLongEnums = TSet<TLongEnum>;
FW_SET(TLongEnums, TLongEnum)

class TLongNames : public TComponent {
  FW_COMPONENT(TLongNames, TComponent)
public:
  using TComponent::TComponent;
  // None of the properties below declares a Default, so the integers and the enumeration go into
  // the stream whatever they hold, and reading must look their names up.
  int32_t A = 1, B = 2, C = 3;
  TLongEnum E = leTheSecondRatherLongValueName;
  TLongEnums S{leTheFirstRatherLongValueName, leTheSecondRatherLongValueName};
};
FW_PUBLISHED(TLongNames) {
  p.Property("TheFirstRatherLongPropertyName", &TLongNames::A);
  p.Property("TheSecondRatherLongPropertyName", &TLongNames::B);
  p.Property("TheThirdRatherLongPropertyName", &TLongNames::C);
  p.Property("TheEnumeratedRatherLongProperty", &TLongNames::E);
  p.Property("TheSetOfRatherLongValueNames", &TLongNames::S);
}

class Filer : public ::testing::Test {
protected:
  // Runs before each test of this fixture, so the registration is repeated many times and has to
  // stand that.
  void SetUp() override { RegisterFixtureClasses(); }
};

TEST_F(Filer, WritesTheFormatsExampleRecordByteForByte) {
  TItem Item(nullptr);
  Item.SetName("Item1");
  Item.X = 100;
  Item.S = "hello";
  Item.B = true;
  Item.E = cBlue;
  Item.ASet = {cRed, cBlue};
  Item.F = 1.5;
  // Names and short strings carry a length byte, and 02 64 is 100 in one byte. The set lists its
  // members' names and ends with an empty one. 1.5 is stored as a ten-byte float: mantissa
  // C000000000000000, then 3FFF, low bytes first. The last two zeros end the properties and the
  // children.
  std::string Expected = Bytes(
      "'TPF0' 05 'TItem' 05 'Item1'"
      "01 'X' 02 64   01 'S' 06 05 'hello'   01 'B' 09   01 'E' 07 05 'cBlue'"
      "04 'ASet' 0B 04 'cRed' 05 'cBlue' 00"
      "01 'F' 05 00 00 00 00 00 00 00 C0 FF 3F   00 00");
  std::string Written = ComponentToBinary(&Item);
  // The hex form is compared instead of the raw strings so that a failure prints something
  // readable.
  EXPECT_EQ(Hex(Written), Hex(Expected));
}

TEST_F(Filer, DefaultsAreNotWrittenButPropertiesWithoutDefaultsAre) {
  TKinds K(nullptr);
  // TKinds declares defaults for everything but Int (ordinal without default: always written);
  // floats default to 0, strings to empty, the nested object and lists to their defaults.
  std::string Expected = Bytes("'TPF0' 06 'TKinds' 00  03 'Int' 02 00  04 'Rows' 0E 00  00 00");
  // The 00 after the class name is the empty component name. Rows appears as 0E 00 although it has
  // no items: an empty collection is still written, unlike empty Lines.
  EXPECT_EQ(Hex(ComponentToBinary(&K)), Hex(Expected));
}

TEST_F(Filer, EveryValueKindSurvivesARoundTrip) {
  std::unique_ptr<TTestRoot> Root(BuildAllKindsTree());
  std::string First = ComponentToBinary(Root.get());
  // A fresh root, so whatever the checks below find away from its default can only have come from
  // the stream.
  std::unique_ptr<TTestRoot> Copy(Create<TTestRoot>(nullptr));
  BinaryToComponent(First, Copy.get());
  ASSERT_NE(Copy->Kinds1, nullptr) << "the published field is bound to the read component";
  TKinds* K = Copy->Kinds1;
  EXPECT_EQ(K->Int, -100000);
  EXPECT_EQ(K->WithDefault, 0);
  EXPECT_EQ(K->Small, -5);
  EXPECT_EQ(K->Unsigned, 0xFFFFFFF0u);
  EXPECT_EQ(K->Big, int64_t(1) << 40);
  EXPECT_EQ(K->Shade, shWhite);
  EXPECT_EQ(K->Letter, '\n');
  EXPECT_EQ(K->WideLetter, u'\u00FC');
  EXPECT_TRUE(K->Flag);
  EXPECT_EQ(K->Colour, cBlue);
  EXPECT_EQ(K->Colours, (TColours{cRed, cBlue}));
  EXPECT_EQ(K->Single, 0.25f);
  // A third has no exact binary form, so equality here demands that all bits survive the way
  // through the ten-byte float. That works because its 64-bit mantissa holds the 53 bits of a
  // double.
  EXPECT_EQ(K->Double, -1.0 / 3);
  EXPECT_EQ(K->Ext, std::numeric_limits<long double>::denorm_min());
  EXPECT_EQ(K->Short, "ten chars!");
  EXPECT_EQ(K->Text, std::string(300, 'x') + "Grüße");
  EXPECT_EQ(K->Wide, u"Wide \u20AC");
  EXPECT_EQ(K->Pen->Name, "Dash");
  EXPECT_EQ(K->Pen->Width, 3);
  EXPECT_EQ(K->Pen->Style, TColours{cGreen});
  // The list's text ends each line, the last included, with a newline.
  EXPECT_EQ(K->Lines->Text(), "one\nit's two\n");
  ASSERT_EQ(K->Rows->Count(), 2);
  EXPECT_EQ(static_cast<TLine*>(K->Rows->Items(0))->Caption, "first");
  EXPECT_EQ(static_cast<TLine*>(K->Rows->Items(0))->Target, Copy->Item1) << "a reference inside an item";
  EXPECT_EQ(K->Blob, std::string("\x00\x01\xFF", 3));
  EXPECT_EQ(K->Buddy, Copy->Item1) << "a reference to a component later in the stream";
  int Count = 0;
  // Counted adds one to its by-reference argument, so 1 shows both that the call arrived and that
  // the reference was passed through.
  K->OnCount(K, Count);
  EXPECT_EQ(Count, 1) << "the handler is bound to the new root";
  K->OnChange(K);
  EXPECT_EQ(Copy->Changes, 1);
  EXPECT_EQ(MethodName(Copy.get(), K->OnChange.Method()), "Changed");
  // The second write covers what the single checks above pass over, such as the order of the
  // records and the second, empty item.
  EXPECT_EQ(Hex(ComponentToBinary(Copy.get())), Hex(First)) << "writing the copy gives the same bytes";
}

TEST_F(Filer, ValuesAreWrittenInTheirSmallestOrNamedForm) {
  struct Case {
    const char* What;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*Set)(TKinds&);
    const char* Bytes;
  };
  // Each case sets one property and gives the bytes it must produce. 300 is 012C and does not fit
  // one byte, so it takes tag 03 and 2C 01. -70000 is FFFEEE90 and needs four bytes under tag 04.
  // A cardinal of FFFFFFFF has the bits of -1, so a single FF does.
  const Case Cases[] = {
      {"Int16", [](TKinds& K) { K.Small = 0, K.Int = 300; }, "03 'Int' 03 2C 01"},
      {"Int32", [](TKinds& K) { K.Int = -70000; }, "03 'Int' 04 90 EE FE FF"},
      {"Cardinal as its signed bits", [](TKinds& K) { K.Unsigned = 0xFFFFFFFFu; }, "08 'Unsigned' 02 FF"},
      {"Int64 beyond 32 bits", [](TKinds& K) { K.Big = int64_t(1) << 32; }, "03 'Big' 13 00 00 00 00 01 00 00 00"},
      {"Int64 within 32 bits", [](TKinds& K) { K.Big = 5; }, "03 'Big' 02 05"},
      {"named constant", [](TKinds& K) { K.Shade = shWhite; }, "05 'Shade' 07 07 'shWhite'"},
      {"unnamed constant", [](TKinds& K) { K.Shade = TShade(5); }, "05 'Shade' 02 05"},
      {"control character", [](TKinds& K) { K.Letter = '\t'; }, "06 'Letter' 06 01 09"},
      {"wide character", [](TKinds& K) { K.WideLetter = u'B'; }, "0A 'WideLetter' 12 01 00 00 00 42 00"},
      {"Boolean", [](TKinds& K) { K.Flag = true; }, "04 'Flag' 09"},
      {"set in ordinal order", [](TKinds& K) { K.Colours = {cBlue, cRed}; }, "07 'Colours' 0B 04 'cRed' 05 'cBlue' 00"},
      {"reference to the root", [](TKinds& K) { K.Buddy = K.Owner(); }, "05 'Buddy' 07 05 'Owner'"},
  };
  for (const Case& C : Cases) {
    // A new root for each case keeps values of an earlier one out of the bytes. It has no name,
    // which is why the reference to it is spelled Owner.
    TTestRoot Root(nullptr);
    auto* K = Create<TKinds>(&Root);
    C.Set(*K);
    std::string Written = ComponentToBinary(&Root);
    std::string Want = Bytes(C.Bytes);
    // Only a part of the stream is looked for, as the record also holds Int, Rows and the root
    // around it.
    EXPECT_NE(Written.find(Want), std::string::npos) << C.What << ": " << Hex(Written);
  }
}

TEST_F(Filer, HandlersThatAreNotPublishedMethodsOfTheRootAreNotWritten) {
  TTestRoot Root(nullptr);
  auto* K = Create<TKinds>(&Root);
  K->OnChange = [](TObject*) {};                      // a lambda has no published name
  // The same class as Root, so Counted is a published method there too; only the object it is
  // bound to differs. A writer that looked at the code address alone would write the name.
  TTestRoot Other(nullptr);
  K->OnCount = Bind<&TTestRoot::Counted>(&Other);     // a method of another object
  std::string Written = ComponentToBinary(&Root);
  EXPECT_EQ(Written.find("OnChange"), std::string::npos);
  EXPECT_EQ(Written.find("OnCount"), std::string::npos);
}

TEST_F(Filer, SkipValueStepsOverEveryKindAndReadersStopWhereTheirStreamEnds) {
  std::unique_ptr<TTestRoot> Root(BuildAllKindsTree());
  std::string One = ComponentToBinary(Root.get());
  // Two streams back to back: a reader that takes more than its own record, or leaves some of it,
  // spoils the position at which the second has to start.
  TStringStream Stream(One + One);
  {
    // The reader lives in its own block because it buffers ahead. The stream's position is checked
    // after the block, when the reader has handed back what it did not use.
    TReader Reader(&Stream);
    Reader.ReadSignature();
    // Walks the records with SkipValue for every property value.
    std::function<void()> SkipRecord = [&] {
      TFilerFlags Flags;
      int Pos;
      Reader.ReadPrefix(Flags, Pos);
      // The two strings are the class name and the component name. Neither matters here, but both
      // have to be consumed to reach the properties.
      Reader.ReadStr();
      Reader.ReadStr();
      // A record holds two lists one after the other: name and value pairs, then child records.
      // EndOfList only looks at the closing zero, so ReadListEnd must take it before the next list
      // can be read.
      while (!Reader.EndOfList()) {
        Reader.ReadStr();
        Reader.SkipValue();
      }
      Reader.ReadListEnd();
      while (!Reader.EndOfList()) SkipRecord();
      Reader.ReadListEnd();
    };
    SkipRecord();
    // Offset counts what was consumed, not what was buffered, so it equals the length of the first
    // stream even though a second one follows.
    EXPECT_EQ(Reader.Offset(), int64_t(One.size()));
  }
  EXPECT_EQ(Stream.Position(), int64_t(One.size())) << "the reader gives back what it buffered";
  TTestRoot Second(nullptr);
  ReadComponentFromStream(&Stream, &Second);
  EXPECT_EQ(Stream.Position(), int64_t(2 * One.size()));
  EXPECT_EQ(Second.ComponentCount(), 2);
}

TEST_F(Filer, ReferencesAreBoundBeforeLoadedWhichRunsRootFirst) {
  TTestRoot Root(nullptr);
  Root.SetName("Root1");
  auto* A = Create<TLogged>(&Root);
  A->SetName("A");
  auto* B = Create<TLogged>(&Root);
  B->SetName("B");
  A->Buddy = B;   // a reference forward in the stream
  B->Buddy = A;
  std::string Stream = ComponentToBinary(&Root);

  std::vector<std::string> Log;
  // TLogged::Log is a reference to TTestRoot::Log, so this one assignment makes the root and both
  // children write to the same list.
  TLogged::Log = &Log;
  TTestRoot Copy(nullptr);
  BinaryToComponent(Stream, &Copy);
  // The pointer is static and the vector local, so it must be cleared before the test ends, or
  // later loads would write to a dead list.
  TLogged::Log = nullptr;
  // A comes before B in the stream, so its buddy did not exist when A was read. The entry A->B
  // therefore shows that references wait for the whole tree and are still bound before the first
  // Loaded.
  EXPECT_EQ(Log, (std::vector<std::string>{"Root1", "A->B", "B->A"}));
  EXPECT_FALSE(Copy.IsLoading());
  EXPECT_FALSE(Copy.Components(0)->ComponentState().Contains(csReading));
  EXPECT_FALSE(Copy.Components(1)->IsLoading());
}

TEST_F(Filer, ReadingIntoARootWithComponentsOfTheSameNameFails) {
  std::unique_ptr<TTestRoot> Root(BuildAllKindsTree());
  std::string Stream = ComponentToBinary(Root.get());
  try {
    // The records are written as new objects, not inherited ones, so reading them into the tree
    // they came from tries to make Kinds1 a second time.
    BinaryToComponent(Stream, Root.get());
    FAIL() << "a duplicate name must be refused";
  } catch (const EReadError& E) {
    EXPECT_NE(std::string(E.what()).find("Kinds1"), std::string::npos) << E.what();
  }
  // The two components left are the original ones; a failed read may free only what it made
  // itself.
  EXPECT_EQ(Root->ComponentCount(), 2) << "what the failed read made is gone";
}

// Names the writer would save as the True, False, nil and Null tags never get in from a stream.
TEST_F(Filer, AComponentNamedAsAStreamKeywordIsRefusedWhenRead) {
  // The letter case varies because the check must not depend on it.
  for (const char* Keyword : {"True", "false", "NIL", "Null"}) {
    // The conversion from text takes these names without complaint and stands outside the try
    // block, so the refusal has to come from reading the binary stream.
    std::string Stream = TextToBinary(std::string("object Root1: TTestRoot\n  object ") + Keyword +
                                      ": TItem\n  end\nend\n");
    TTestRoot Root(nullptr);
    try {
      BinaryToComponent(Stream, &Root);
      ADD_FAILURE() << Keyword << " was taken as a name";
    } catch (const EReadError& E) {
      EXPECT_NE(E.Message().find(std::string("Invalid component name: '") + Keyword + "' is not a valid"),
                std::string::npos) << E.Message();
    }
    EXPECT_EQ(Root.ComponentCount(), 0) << Keyword;
  }
}

// The designer marks components with their own address in Tag: a marker of this run only.
TEST_F(Filer, ATagHoldingTheComponentsOwnAddressIsNotWritten) {
  TTestRoot Root(nullptr);
  Root.SetName("Root1");
  auto* Item = Create<TItem>(&Root);
  Item->SetName("Item1");
  Item->SetTag(NativeInt(reinterpret_cast<intptr_t>(Item)));
  Root.SetTag(NativeInt(reinterpret_cast<intptr_t>(Item)));   // another's address is a value
  const std::string Text = BinaryToText(ComponentToBinary(&Root));
  // The first and last occurrence being the same means that Tag appears at most once, and the next
  // check finds it at the root. The item's own address is therefore missing.
  EXPECT_EQ(Text.find("Tag"), Text.rfind("Tag")) << Text;
  EXPECT_NE(Text.find("object Root1: TTestRoot\n  Tag = "), std::string::npos) << Text;
  // An ordinary number in the same component is written, so the rule concerns the value and not
  // the property. The four blanks looked for below are the indentation of a child's properties.
  Item->SetTag(42);
  EXPECT_NE(BinaryToText(ComponentToBinary(&Root)).find("    Tag = 42\n"), std::string::npos);
}

// A saved host form opened without the host's handlers, as a designer opens it into a plain
// root: OnFindMethod leaves what the root lacks unset, and sees what it has.
TEST_F(Filer, OnFindMethodCanLeaveHandlersTheRootLacksUnset) {
  const std::string Stream = TextToBinary(R"(object Form1: TTestRoot
  object Kinds1: TKinds
    OnChange = Changed
    OnCount = HostOnlyHandler
    Int = 5
  end
end
)");
  TComponent Plain(nullptr);
  // A plain TComponent publishes no method called Changed, so the first handler already stops the
  // read.
  EXPECT_THROW(BinaryToComponent(Stream, &Plain), EReadError) << "without the event";
  EXPECT_EQ(Plain.ComponentCount(), 0);
  std::vector<std::string> Asked;
  // The setup receives the reader, so the events can be put in place although BinaryToComponent
  // makes the reader itself. The same setup serves both roots below.
  const TReaderSetup Lenient = [&](TReader& Reader) {
    // Called for methods that were found as well as for missing ones. Code is null and Error
    // already true when the root has no such method; clearing Error lets the read go on with the
    // handler unset.
    Reader.OnFindMethod = [&](TReader*, const std::string& Name, TMethod& Address, bool& Error) {
      Asked.push_back(Name + (Address.Code ? ": found" : ": missing") + (Error ? ", error" : ""));
      Error = false;
    };
  };
  BinaryToComponent(Stream, &Plain, Lenient);
  // Found by name because a plain TComponent has no Kinds1 field to be bound.
  auto* Kinds = dyn_cast<TKinds>(Plain.FindComponent("Kinds1"));
  ASSERT_NE(Kinds, nullptr);
  EXPECT_EQ(Kinds->Int, 5) << "reading went on after the handlers";
  EXPECT_FALSE(Kinds->OnChange.Assigned());
  EXPECT_FALSE(Kinds->OnCount.Assigned());
  EXPECT_EQ(Asked, (std::vector<std::string>{"Changed: missing, error", "HostOnlyHandler: missing, error"}));

  // The lambda keeps a reference to Asked, so the list must be emptied before the second read to
  // hold that read's names alone.
  Asked.clear();
  TTestRoot Host(nullptr);
  BinaryToComponent(Stream, &Host, Lenient);
  EXPECT_TRUE(Host.Kinds1->OnChange.Assigned()) << "a method the root has is bound as always";
  EXPECT_FALSE(Host.Kinds1->OnCount.Assigned());
  EXPECT_EQ(Asked, (std::vector<std::string>{"Changed: found", "HostOnlyHandler: missing, error"}));
}

// OnError may skip a property whose value fails (an unknown property or enumeration value, a
// setter's refusal, an unresolved reference); what it declines raises as before.
TEST_F(Filer, OnErrorSkipsFailingPropertiesAndReadingGoesOn) {
  const std::string Stream = TextToBinary(R"(object Form1: TTestRoot
  object Kinds1: TKinds
    Nope = (1 2 3)
    Colour = cPurple
    Short = 'far too long for it'
    Buddy = Nobody
    Rows = <item Caption = 'kept' Size = 'no number' end>
    Int = 5
  end
end
)");
  std::vector<std::string> Errors;
  // Captured by reference, so changing it later turns the same setup from skipping errors to
  // declining them.
  bool Handle = true;
  const TReaderSetup Setup = [&](TReader& Reader) {
    Reader.OnError = [&](TReader*, const std::string& Message, bool& Handled) {
      Errors.push_back(Message);
      Handled = Handle;
    };
  };
  TTestRoot Root(nullptr);
  BinaryToComponent(Stream, &Root, Setup);
  ASSERT_NE(Root.Kinds1, nullptr);
  EXPECT_EQ(Root.Kinds1->Int, 5);
  // A skipped property keeps the value the constructor gave it; the same holds for Short and Buddy
  // below.
  EXPECT_EQ(Root.Kinds1->Colour, cRed);
  EXPECT_EQ(Root.Kinds1->Short, "");
  EXPECT_EQ(Root.Kinds1->Buddy, nullptr);
  // Only the Size of the item fails. The item itself and its Caption stay, so skipping works on
  // the single property and not on the collection around it.
  ASSERT_EQ(Root.Kinds1->Rows->Count(), 1);
  EXPECT_EQ(static_cast<TLine*>(Root.Kinds1->Rows->Items(0))->Caption, "kept");
  // An ASSERT, since the loop below indexes five entries.
  ASSERT_EQ(Errors.size(), 5u);
  // In stream order; a reference is resolved once the whole root is read.
  const char* Expected[] = {"The class TKinds has no property 'Nope'", "'cPurple' is not a value of TColour",
                            "A string of 19 bytes does not fit string[10]", "An integer expected, found a String",
                            "No component named Nobody (property 'Buddy' of Kinds1"};
  for (size_t I = 0; I < 5; ++I) EXPECT_NE(Errors[I].find(Expected[I]), std::string::npos) << Errors[I];

  Errors.clear();
  Handle = false;
  TTestRoot Strict(nullptr);
  try {
    BinaryToComponent(Stream, &Strict, Setup);
    FAIL() << "a declined error must raise";
  } catch (const EReadError& E) {
    // With the errors declined the read ends at Nope, the first of the five. The list holds one
    // entry with the text of the exception, so the message is neither offered again on the way out
    // nor altered.
    EXPECT_EQ(Errors, std::vector<std::string>{E.Message()}) << "offered once, raised unchanged";
  }
  EXPECT_EQ(Strict.ComponentCount(), 0);
}

// A host's own classes are unknown to a plain designer: OnFindComponentClass stands another in,
// and OnCreateComponent may make the component itself.
TEST_F(Filer, ComponentClassesCanBeFoundAndComponentsMadeByTheEvents) {
  const std::string Stream = TextToBinary(R"(object Form1: TTestRoot
  object Button1: THostButton
    X = 3
  end
  object Item2: TItem
  end
end
)");
  TTestRoot Plain(nullptr);
  EXPECT_THROW(BinaryToComponent(Stream, &Plain), EClassNotFound);
  std::vector<std::string> Classes;
  TComponent* Made = nullptr;
  BinaryToComponent(Stream, &Plain, [&](TReader& Reader) {
    // Called for known classes too, with ComponentClass already filled in; it is null only for an
    // unregistered one. The question mark in the log records that case, and TItem is put in its
    // place.
    Reader.OnFindComponentClass = [&](TReader*, const std::string& ClassName, TClass& ComponentClass) {
      Classes.push_back(ClassName + (ComponentClass ? "" : "?"));
      if (!ComponentClass) ComponentClass = TItem::StaticClass();
    };
    // Leaving Component null lets the reader make the component in its usual way. Made is set by
    // the first call, so Button1 comes from here and Item2 from the reader.
    Reader.OnCreateComponent = [&](TReader* R, TClass ComponentClass, TComponent*& Component) {
      if (Made) return;
      Component = Made = CreateComponent(ComponentClass, R->Owner());
    };
  });
  EXPECT_EQ(Classes, (std::vector<std::string>{"THostButton?", "TItem"}));
  ASSERT_EQ(Plain.ComponentCount(), 2);
  EXPECT_EQ(Plain.Components(0), Made);
  // The event made the component without a name, so the name and X below were set by the reader
  // from the record.
  EXPECT_EQ(Made->Name(), "Button1");
  EXPECT_EQ(static_cast<TItem*>(Made)->X, 3);
}

// Property, enumeration and set member names are looked up where they lie in the reader's
// buffer: what a read allocates grows with the components, not with their properties.
TEST_F(Filer, ReadingMakesNoStringPerNameLookedUp) {
  // Registered here because RegisterFixtureClasses does not know this class.
  RegisterClass(TLongNames::StaticClass());
  // Returns how many allocations one read of Count components needs. Source and the stream are
  // made before counting starts, and the flag is cleared before the checks, so only
  // BinaryToComponent is measured.
  auto AllocationsToRead = [](int Count) {
    TComponent Source(nullptr);
    // Names such as C0 or C199 are short enough for a string's inline buffer, so the component
    // names add no allocations of their own.
    for (int I = 0; I < Count; ++I) Create<TLongNames>(&Source)->SetName("C" + std::to_string(I));
    const std::string Stream = ComponentToBinary(&Source);
    TComponent Copy(nullptr);
    Allocations = 0;
    CountingAllocations = true;
    BinaryToComponent(Stream, &Copy);
    CountingAllocations = false;
    EXPECT_EQ(Copy.ComponentCount(), Count);
    return double(Allocations);
  };
  // The difference cancels what a read costs once: if it takes F + N * C allocations, then (F +
  // 200C - F - 100C) / 100 leaves C. An allocation for each property name would add at least five
  // to it.
  const double PerComponent = (AllocationsToRead(200) - AllocationsToRead(100)) / 100;
  // The component itself and the amortised growth of the reader's and the owner's lists; seven
  // names are looked up in each record.
  EXPECT_LT(PerComponent, 2.0);
}

TEST_F(Filer, ARootIsMadeByItsClassNameWhenNoneIsGiven) {
  std::unique_ptr<TTestRoot> Root(BuildAllKindsTree());
  // Without a root the reader takes the class from the first record, which must be registered. The
  // caller owns the result.
  std::unique_ptr<TComponent> Made(BinaryToComponent(ComponentToBinary(Root.get())));
  ASSERT_TRUE(Made->Is<TTestRoot>());
  EXPECT_EQ(Made->Name(), "Root1");
  EXPECT_EQ(Made->ComponentCount(), 2);
  EXPECT_TRUE(Made->Constructed());
}

TEST_F(Filer, AnAncestorLeavesOutWhatItAlreadyHas) {
  std::unique_ptr<TTestRoot> Ancestor(BuildAllKindsTree());
  std::unique_ptr<TTestRoot> Descendant(BuildAllKindsTree());
  // The only difference between the two trees, which are otherwise built alike.
  Descendant->Kinds1->Int = 42;
  TStringStream Stream;
  {
    // The block ends the writer before the stream's data is taken below.
    TWriter Writer(&Stream);
    Writer.WriteDescendent(Descendant.get(), Ancestor.get());
  }
  // Buddy points to a different object in each tree, yet it is left out, so references are not
  // compared by address. Rows is written as a whole with both items, although they were built the
  // same way. Equal components still appear as empty inherited records.
  EXPECT_EQ(BinaryToText(Stream.DataString()),
            "inherited Root1: TTestRoot\n"
            "  inherited Kinds1: TKinds\n"
            "    Int = 42\n"
            "    Rows = <\n"
            "      item\n"
            "        Caption = 'first'\n"
            "        Size = 12\n"
            "        Target = Item1\n"
            "      end\n"
            "      item\n"
            "      end>\n"
            "  end\n"
            "  inherited Item1: TItem\n"
            "  end\n"
            "end\n");
  // Read over a copy of the ancestor, the inherited records change the existing components.
  std::unique_ptr<TTestRoot> Target(BuildAllKindsTree());
  // The count of two afterwards shows that the inherited records found Kinds1 and Item1 and made
  // nothing new.
  BinaryToComponent(Stream.DataString(), Target.get());
  EXPECT_EQ(Target->Kinds1->Int, 42);
  EXPECT_EQ(Target->ComponentCount(), 2);
}

// ---------------------------------------------------------------------------------------------
// What the reader refuses

std::string ReadFile(const std::filesystem::path& Path) {
  // A file that cannot be opened gives an empty string, not an error, so callers have to check for
  // that.
  std::ifstream In(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

// Reads Bytes into a fresh root and returns the error message; the root must come out of it
// owning nothing and out of the loading state.
template <class E> std::string ReadFailure(const std::string& Data, const std::string& What) {
  // Declared outside the try block so that it is still alive in the handler, where its state after
  // the failure is examined.
  TTestRoot Root(nullptr);
  try {
    BinaryToComponent(Data, &Root);
  } catch (const E& Error) {
    EXPECT_EQ(Root.ComponentCount(), 0) << What << ": what the failed read made is freed";
    EXPECT_FALSE(Root.IsLoading()) << What;
    return Error.what();
  } catch (const std::exception& Other) {
    // Reached when the exception is not an E, as the first handler would have caught it. The
    // failure is added and not asserted, because a function that returns a value cannot use the
    // fatal macros.
    ADD_FAILURE() << What << ": wrong exception: " << Other.what();
    return {};
  }
  ADD_FAILURE() << What << ": read without error";
  return {};
}

TEST_F(Filer, ReaderRefusesMalformedStreamsSayingWhatAndWhere) {
  struct Case {
    const char* File;
    const char* Message;
  };
  // Each entry pairs a file with a fragment of the message it must cause. The fragments keep the
  // parts that help to find the fault, such as the property, its component and, in one case, the
  // offset.
  const Case Cases[] = {
      {"bad-signature", "signature"},
      {"unknown-tag", "Unknown value tag 48 (property 'Int' of Kinds1, offset 39)"},
      {"string-past-end", "A string of 2147483647 bytes reaches past the end"},
      {"wide-past-end", "A wide string of 2147483648 bytes reaches past the end"},
      {"binary-past-end", "of Kinds1"},
      {"unknown-property", "The class TKinds has no property 'Nope' (property 'Nope' of Kinds1"},
      {"wrong-kind", "An integer expected, found a String"},
      {"integer-for-boolean", "A Boolean expected, found an Int8"},
      {"unknown-enum", "'cPurple' is not a value of TColour"},
      {"unknown-set-member", "'cPink' is not a value of TColour"},
      {"missing-handler", "The root TTestRoot has no published method Nope"},
      {"handler-signature", "The method Counted does not fit the event type TNotifyEvent"},
      {"invalid-name", "Invalid component name: '1bad'"},
      {"duplicate-name", "A component named Twin already exists"},
      {"deep-components", "Nesting deeper than 256 levels"},
      {"out-of-range", "The value 1000 is out of the range of ShortInt"},
      {"unresolved-reference", "No component named Nobody (property 'Buddy' of Kinds1"},
      {"field-class", "Item1 is a TKinds, but the field Item1 of TTestRoot holds a TItem"},
      {"short-string-too-long", "A string of 12 bytes does not fit string[10]"},
      {"inherited-missing", "The inherited component Ghost does not exist"},
      {"truncated", "The stream ends too soon"},
      {"not-a-component-class", "Class TPen cannot be made by a stream"},
      {"nested-reference", "'Buddy' is no object whose properties a stream holds"},
      {"float-out-of-range", "out of the range of Single"},
  };
  std::filesystem::path Folder = std::filesystem::path(OMBRIX_SOURCE_DIR) / "tests/data/malformed";
  std::set<std::string> Covered;
  for (const Case& C : Cases) {
    // Kept for the check at the end, which compares these names with the files in the folder.
    Covered.insert(C.File);
    std::string Data = ReadFile(Folder / (std::string(C.File) + ".bin"));
    // A missing or empty file would also raise a read error, so it is ruled out before the message
    // is looked at.
    ASSERT_FALSE(Data.empty()) << C.File;
    std::string Message = ReadFailure<EReadError>(Data, C.File);
    EXPECT_NE(Message.find(C.Message), std::string::npos) << C.File << ": " << Message;
  }
  // Stands apart from the table because an unregistered class raises EClassNotFound, and
  // ReadFailure is tied to one exception type.
  std::string Message = ReadFailure<EClassNotFound>(ReadFile(Folder / "unregistered-class.bin"), "class");
  EXPECT_NE(Message.find("Class TNoSuchClass not found (component 'X1', offset"), std::string::npos) << Message;
  Covered.insert("unregistered-class");
  // The opposite direction of the table: a .bin file added to the folder without a case above
  // fails the test instead of going unnoticed.
  for (const auto& Entry : std::filesystem::directory_iterator(Folder)) {
    if (Entry.path().extension() != ".bin") continue;
    EXPECT_TRUE(Covered.count(Entry.path().stem().string())) << Entry.path() << " is not checked";
  }
}

TEST_F(Filer, AStreamCutAtAnyByteRaisesAndFreesWhatItMade) {
  std::unique_ptr<TTestRoot> Tree(BuildAllKindsTree());
  std::string Full = ComponentToBinary(Tree.get());
  // Cut runs from nothing at all to one byte short of the full stream; the full length is left out
  // because that stream is valid. ReadFailure also checks each time that the root ends up empty.
  for (size_t Cut = 0; Cut < Full.size(); ++Cut)
    ReadFailure<EReadError>(Full.substr(0, Cut), "cut at " + std::to_string(Cut));
  // Without a root given, the root made for the stream is freed too (the sanitizer build checks).
  for (size_t Cut = 0; Cut < Full.size(); Cut += 7)
    EXPECT_THROW(BinaryToComponent(Full.substr(0, Cut)), EReadError) << Cut;
}

TEST_F(Filer, ReferencesToAnotherRootResolveThroughTheGlobalHook) {
  TTestRoot Other(nullptr);
  Other.SetName("Other1");
  auto* Target = Create<TItem>(&Other);
  Target->SetName("Target");
  // Int = 0 and Rows = <> are spelled out because the writer puts both into the stream even when
  // empty. Without them the byte comparison at the end would fail.
  std::string Text =
      "object Root1: TTestRoot\n"
      "  object Kinds1: TKinds\n"
      "    Int = 0\n"
      "    Buddy = Other1.Target\n"
      "    Rows = <>\n"
      "  end\n"
      "end\n";
  // Not there yet: the reference waits for that root.
  TTestRoot Early(nullptr);
  // No hook is set yet, so Other1 cannot be found. A dotted name like this is kept waiting,
  // whereas a plain one such as Nobody is an error once its root has been read.
  TextToComponent(Text, &Early);
  EXPECT_EQ(Early.Kinds1->Buddy, nullptr);
  // The hook is global and holds a reference to the local Other, so it must be removed before this
  // test returns.
  SetFindGlobalComponent([&](std::string_view Name) -> TComponent* {
    return SameText(Name, "Other1") ? &Other : nullptr;
  });
  TTestRoot Root(nullptr);
  TextToComponent(Text, &Root);
  EXPECT_EQ(Root.Kinds1->Buddy, Target);
  EXPECT_EQ(Early.Kinds1->Buddy, Target) << "the waiting reference is bound by the next read";
  // Besides the bound pointer, this shows the way back: the writer spells a component of another
  // root with its root's name, as Other1.Target.
  EXPECT_EQ(Hex(ComponentToBinary(&Root)), Hex(TextToBinary(Text)));
  SetFindGlobalComponent(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Layouts

class TLayoutRoot : public TTestRoot {
  FW_COMPONENT(TLayoutRoot, TTestRoot)
public:
  using TTestRoot::TTestRoot;
  // Counts how often construction is completed, so that a test can tell whether reading a stream
  // makes one form or more.
  void AfterConstruction() override {
    ++Constructions;
    inherited::AfterConstruction();
  }
  static inline int Constructions = 0;
};
FW_PUBLISHED(TLayoutRoot) {}
FW_LAYOUT(TLayoutRoot, R"(object Form1: TLayoutRoot
  Tag = 3
  object Kinds1: TKinds
    Int = 5
    Buddy = Item1
    OnChange = Changed
  end
  object Item1: TItem
    X = 1
    S = ''
    B = False
    E = cRed
    ASet = []
    F = 0.0
  end
end)")

class TLayoutChild : public TLayoutRoot {
  FW_COMPONENT(TLayoutChild, TLayoutRoot)
public:
  using TLayoutRoot::TLayoutRoot;
};
FW_PUBLISHED(TLayoutChild) {}
// The inherited records change what the ancestor's layout made, while the object record adds a new
// component. Item1 is not mentioned and stays as the ancestor left it.
FW_LAYOUT(TLayoutChild, R"(inherited Form1: TLayoutChild
  inherited Kinds1: TKinds
    Int = 6
  end
  object Extra: TItem
    X = 2
    S = ''
    B = False
    E = cRed
    ASet = []
    F = 0.0
  end
end)")

class TBrokenLayout : public TTestRoot {
  FW_COMPONENT(TBrokenLayout, TTestRoot)
public:
  using TTestRoot::TTestRoot;
};
FW_PUBLISHED(TBrokenLayout) {}
FW_LAYOUT(TBrokenLayout, "object Form1: TBrokenLayout\n  Tag 3\nend\n")

TEST_F(Filer, ABrokenLayoutFailsTheConstructionNamingTheClassAndLine) {
  TComponent Owner(nullptr);
  try {
    Create<TBrokenLayout>(&Owner);
    FAIL() << "made";
  } catch (const EParserError& E) {
    EXPECT_STREQ(E.what(), "The layout of TBrokenLayout: Line 2, column 7: '=' expected but '3' found");
  }
  // The failed construction must also take the half-made component out of its owner's list.
  EXPECT_EQ(Owner.ComponentCount(), 0);
}

TEST_F(Filer, ARegisteredLayoutIsReadWhenTheClassIsMade) {
  // No stream is passed: making the object through Create is what reads the layout.
  std::unique_ptr<TLayoutRoot> Form(Create<TLayoutRoot>(nullptr));
  EXPECT_EQ(Form->Name(), "Form1");
  EXPECT_EQ(Form->Tag(), 3);
  ASSERT_NE(Form->Kinds1, nullptr);
  ASSERT_NE(Form->Item1, nullptr);
  EXPECT_EQ(Form->Kinds1->Int, 5);
  EXPECT_EQ(Form->Kinds1->Buddy, Form->Item1);
  // Called by hand with the form as sender; the counter belongs to the form, so it shows which
  // object the handler was bound to.
  Form->Kinds1->OnChange(Form.get());
  EXPECT_EQ(Form->Changes, 1) << "the handler is bound to this form";
  // A descendant reads its ancestor's layout first, then its own over it.
  std::unique_ptr<TLayoutChild> Child(Create<TLayoutChild>(nullptr));
  // The ancestor's layout sets Int to 5 and the child's own sets it to 6, so 6 proves the order. X
  // is 1 because only the ancestor's layout mentions Item1, and the three components are Kinds1,
  // Item1 and Extra.
  EXPECT_EQ(Child->Kinds1->Int, 6);
  EXPECT_EQ(Child->Item1->X, 1);
  EXPECT_NE(Child->FindComponent("Extra"), nullptr);
  EXPECT_EQ(Child->ComponentCount(), 3);
}

TEST_F(Filer, AComponentReadFromAStreamDoesNotReadItsLayoutAgain) {
  std::unique_ptr<TLayoutRoot> Form(Create<TLayoutRoot>(nullptr));
  // Differs from the 5 in the layout, so a layout read again over the saved values would show.
  Form->Kinds1->Int = 77;
  std::string Saved = ComponentToBinary(Form.get());
  int Before = TLayoutRoot::Constructions;
  std::unique_ptr<TComponent> Copy(BinaryToComponent(Saved));
  // Construction is still completed exactly once for the copy; only the reading of the layout is
  // left out.
  EXPECT_EQ(TLayoutRoot::Constructions, Before + 1);
  auto* Read = static_cast<TLayoutRoot*>(Copy.get());
  EXPECT_EQ(Read->ComponentCount(), 2) << "the layout did not add its components twice";
  EXPECT_EQ(Read->Kinds1->Int, 77);
  // Two forms of one class owned by one owner: the second gets a unique name.
  TComponent Owner(nullptr);
  Create<TLayoutRoot>(&Owner);
  TComponent* Second = Create<TLayoutRoot>(&Owner);
  // Both layouts ask for the name Form1, and an owner cannot hold two components of one name.
  EXPECT_EQ(Second->Name(), "Form1_1");
}

// ---------------------------------------------------------------------------------------------
// The 80-bit float

TEST(Extended, BytesAreTheClassicLayoutWithoutTheMachinesHelp) {
  struct Case {
    long double Value;
    const char* Bytes;
  };
  // The first eight bytes are the mantissa and the last two the exponent with the sign on top, low
  // bytes first. The leading one of the mantissa is stored, so -2.0 has mantissa 80 followed by
  // zeros, and its last two bytes are C000: exponent 4000 with the sign bit.
  const Case Cases[] = {
      {1.5L, "00 00 00 00 00 00 00 C0 FF 3F"},
      {-2.0L, "00 00 00 00 00 00 00 80 00 C0"},
      {0.0L, "00 00 00 00 00 00 00 00 00 00"},
      {std::numeric_limits<long double>::denorm_min(), "01 00 00 00 00 00 00 00 00 00"},
      {std::numeric_limits<long double>::max(), "FF FF FF FF FF FF FF FF FE 7F"},
      {std::numeric_limits<long double>::infinity(), "00 00 00 00 00 00 00 80 FF 7F"},
  };
  for (const Case& C : Cases) {
    uint8_t B[10];
    ExtendedToBytes(C.Value, B);
    EXPECT_EQ(Hex(std::string(reinterpret_cast<char*>(B), 10)), Hex(Bytes(C.Bytes))) << double(C.Value);
    EXPECT_EQ(BytesToExtended(B), C.Value);
  }
  // The two powers of ten lie far outside the range of a double, so a conversion that passed
  // through one would lose them as zero or infinity.
  for (long double V : {1e-4000L, 3.141592653589793238L, -1e4000L, 1.0L / 3}) {
    uint8_t B[10];
    ExtendedToBytes(V, B);
    EXPECT_EQ(BytesToExtended(B), V);
    // Only ten bytes are compared, because the rest of a long double in memory is padding with no
    // defined content.
    EXPECT_EQ(std::memcmp(B, &V, 10), 0) << "the same bits as the x87 format";
  }
  uint8_t B[10];
  ExtendedToBytes(std::numeric_limits<long double>::quiet_NaN(), B);
  // A NaN is not equal even to itself, so it cannot go through the table above and is tested by
  // its kind.
  EXPECT_TRUE(std::isnan(BytesToExtended(B)));
}

}  // namespace filer_test
