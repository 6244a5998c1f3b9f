// Tests of the lists: TList operations and errors, TStrings text forms (Text, CommaText,
// DelimitedText, name=value), files and streams, and TStringList sorting with objects,
// duplicates, case and change events.
#include "framework/core/Lists.h"

#include <gtest/gtest.h>

#include <functional>

#include "CoreTestSupport.h"
#include "framework/core/Streams.h"
#include "framework/core/TextForm.h"

namespace fw {
namespace {

using test::TTempDir;

// Reads the list back through Count and Strings alone, so a check compares what a caller sees by
// index, and gtest can print both vectors when they differ.
std::vector<std::string> StringsOf(const TStrings& L) {
  std::vector<std::string> R;
  for (int I = 0; I < L.Count(); ++I) R.push_back(L.Strings(I));
  return R;
}

// Appends to the list it is given and hands the same pointer back. It neither clears the list nor
// takes ownership, so delimiters, case or sorting set beforehand stay in force and strings already
// there are kept.
TStringList* Make(std::initializer_list<const char*> Items, TStringList* L) {
  for (const char* S : Items) L->Add(S);
  return L;
}

// ---------------------------------------------------------------------------------------------
// TList

TEST(TList, AddInsertMoveExchangeRemove) {
  // TList holds bare pointers. These are locals, so the list must not free them; their addresses
  // serve as identities and their values matter only to the sort below.
  int A = 1, B = 2, C = 3, D = 4;
  TList L;
  EXPECT_EQ(L.Add(&A), 0);
  L.Add(&B);
  L.Insert(0, &C);      // C A B
  // An index equal to Count is valid for Insert and appends: the list holds three items here, so 3
  // is the end.
  L.Insert(3, &D);      // C A B D
  EXPECT_EQ(L.List(), (std::vector<void*>{&C, &A, &B, &D}));
  // The target index counts after the item has been taken out: C leaves A B D behind, then goes in
  // at 3, the end.
  L.Move(0, 3);         // A B D C
  L.Exchange(0, 1);     // B A D C
  EXPECT_EQ(L.List(), (std::vector<void*>{&B, &A, &D, &C}));
  EXPECT_EQ(L.First(), &B);
  EXPECT_EQ(L.Last(), &C);
  EXPECT_EQ(L.IndexOf(&D), 2);
  // Remove gives the index the item had, or -1 when it is not there. Extract gives the pointer
  // itself, or null, so the two report "not found" differently.
  EXPECT_EQ(L.Remove(&A), 1);
  EXPECT_EQ(L.Remove(&A), -1);
  EXPECT_EQ(L.Extract(&D), &D);
  EXPECT_EQ(L.Extract(&D), nullptr);
  // B and C are left at this point. Growing the count to 4 fills places 2 and 3 with null, and
  // Pack then drops the nulls without changing the order of the rest.
  L.SetCount(4);
  EXPECT_EQ(L.Items(3), nullptr);
  L.Pack();
  EXPECT_EQ(L.List(), (std::vector<void*>{&B, &C}));
  // The comparison gets the stored pointers and subtracts the first value from the second, which
  // sorts downwards: for B and C it gives 3 - 2 = 1, so B goes after C.
  L.Sort([](void* X, void* Y) { return *static_cast<int*>(Y) - *static_cast<int*>(X); });
  EXPECT_EQ(L.List(), (std::vector<void*>{&C, &B}));
  L.Clear();
  EXPECT_EQ(L.Count(), 0);
}

TEST(TList, BadIndexesRaise) {
  TList L;
  int X;
  L.Add(&X);
  // With one item in the list, index 1 is already out of range, while Insert would still take 0
  // and 1. The calls are wrapped in lambdas so that each runs inside its own EXPECT_THROW.
  const std::function<void()> Calls[] = {
      [&] { L.Items(1); },  [&] { L.Items(-1); }, [&] { L.Delete(5); },    [&] { L.Insert(3, &X); },
      [&] { L.Exchange(0, 1); }, [&] { L.Move(0, 1); }, [&] { L.SetItems(2, &X); },
  };
  for (const auto& Call : Calls) EXPECT_THROW(Call(), EListError);
  try {
    L.Items(7);
  } catch (const EListError& E) {
    EXPECT_EQ(E.Message(), "List index out of bounds (7)");
  }
  TList Empty;
  // An empty list has no first or last item to return, and the answer is an exception, not null,
  // since null can be a stored item.
  EXPECT_THROW(Empty.First(), EListError);
  EXPECT_THROW(Empty.Last(), EListError);
}

// ---------------------------------------------------------------------------------------------
// TStrings text forms

TEST(TStrings, TextSplitsEveryLineBreakAndEndsEachLine) {
  // One list serves all the cases, so SetText must also replace what the case before left behind;
  // the empty text has to leave it with no strings.
  TStringList L;
  // CR, LF and CR LF each count as one break. In "a\r\r\nb" the first CR ends "a", the CR LF pair
  // ends an empty line, and "b" follows, which makes three strings. A break at the very end adds
  // no further string, so "\n" is one empty string.
  const struct { const char* Text; std::vector<std::string> Lines; } Cases[] = {
      {"a\nb", {"a", "b"}},          {"a\r\nb\r\n", {"a", "b"}}, {"a\rb\r", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},    {"a\r\r\nb", {"a", "", "b"}}, {"", {}},
      {"\n", {""}},                  {"x\n\n", {"x", ""}},
  };
  for (const auto& C : Cases) {
    L.SetText(C.Text);
    EXPECT_EQ(StringsOf(L), C.Lines) << '"' << C.Text << '"';
  }
  // Text ends the last line too, so the result is one break longer than the input. Reading it back
  // still gives three strings because a final break only closes a line.
  L.SetText("one\n\nthree");
  EXPECT_EQ(L.Text(), "one\n\nthree\n");
  L.SetText(L.Text());
  EXPECT_EQ(StringsOf(L), (std::vector<std::string>{"one", "", "three"})) << "Text reads back";
}

TEST(TStrings, CommaTextQuotesWhatNeedsItAndReadsBack) {
  // Blanks, commas, quotes and control characters force quoting, and inner quotes are doubled; "é"
  // needs none. An empty string between others is written as nothing, but a lone one must be
  // written as a pair of quotes, because the empty text already stands for the empty list.
  const struct { std::vector<std::string> Lines; const char* Comma; } Cases[] = {
      {{"a", "b", "c"}, "a,b,c"},
      {{"with space", "x"}, "\"with space\",x"},
      {{"say \"hi\"", "a,b"}, "\"say \"\"hi\"\"\",\"a,b\""},
      {{"a", "", "b"}, "a,,b"},
      {{""}, "\"\""},
      {{}, ""},
      {{"tab\there", "é"}, "\"tab\there\",é"},
      {{"", ""}, ","},
  };
  for (const auto& C : Cases) {
    TStringList L;
    for (const auto& S : C.Lines) L.Add(S);
    EXPECT_EQ(L.CommaText(), C.Comma);
    TStringList Back;
    Back.SetCommaText(L.CommaText());
    EXPECT_EQ(StringsOf(Back), C.Lines) << C.Comma;
  }
  TStringList L;
  // Blanks around items are skipped, but a blank between two unquoted words separates them, so "a
  // b" gives two strings. Inside quotes both the comma and the blank are kept.
  L.SetCommaText("  a b , \"c, d\" ,e,");
  EXPECT_EQ(StringsOf(L), (std::vector<std::string>{"a", "b", "c, d", "e", ""}))
      << "unquoted blanks split, a trailing comma adds an empty string";
  // A quote that is never closed runs to the end of the text and raises nothing.
  L.SetCommaText("\"open");
  EXPECT_EQ(StringsOf(L), (std::vector<std::string>{"open"}));
}

TEST(TStrings, DelimitedTextUsesDelimiterAndQuoteChar) {
  TStringList L;
  // Quoting follows the characters set here: "a;b" holds the delimiter, "it's" holds the quote
  // character and has it doubled, and "c,d" stays bare because the comma has no special meaning
  // now.
  L.SetDelimiter(';');
  L.SetQuoteChar('\'');
  Make({"a;b", "it's", "c,d"}, &L);
  EXPECT_EQ(L.DelimitedText(), "'a;b';'it''s';c,d");
  TStringList Back;
  // The text does not say which characters it was written with, so the reading list needs the same
  // two set before SetDelimitedText.
  Back.SetDelimiter(';');
  Back.SetQuoteChar('\'');
  Back.SetDelimitedText(L.DelimitedText());
  EXPECT_EQ(StringsOf(Back), StringsOf(L));
}

TEST(TStrings, NamesAndValues) {
  TStringList L;
  Make({"Left=10", "Caption=a=b", "NoValue", "Empty="}, &L);
  EXPECT_EQ(L.Names(0), "Left");
  EXPECT_EQ(L.Names(2), "");
  EXPECT_EQ(L.Values("caption"), "a=b") << "names ignore case; the first '=' splits";
  EXPECT_EQ(L.ValueFromIndex(1), "a=b");
  // A name that is not there and a name with an empty value both read as an empty string;
  // IndexOfName is what tells them apart.
  EXPECT_EQ(L.Values("Missing"), "");
  EXPECT_EQ(L.IndexOfName("EMPTY"), 3);
  // Three outcomes of one call: "Left" is replaced where it stands, "Top" is appended because the
  // name is new, and "Caption" is removed by its empty value. "Empty=" survives because it came in
  // through Add.
  L.SetValues("Left", "20");
  L.SetValues("Top", "5");
  L.SetValues("Caption", "");
  EXPECT_EQ(StringsOf(L), (std::vector<std::string>{"Left=20", "NoValue", "Empty=", "Top=5"}))
      << "an empty value deletes the name";
}

TEST(TStrings, AssignAddStringsEqualsAndObjects) {
  TObject A, B;
  TStringList Src;
  Src.AddObject("x", &A);
  Src.AddObject("y", &B);
  TStringList Dest;
  Dest.Add("old");
  // Assign replaces the old content and brings the object pointers along. The objects themselves
  // are shared, not copied, as the pointer comparison shows.
  Dest.Assign(&Src);
  EXPECT_EQ(StringsOf(Dest), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(Dest.Objects(1), &B);
  EXPECT_TRUE(Dest.Equals(&Src));
  Dest.SetStrings(0, "X");
  EXPECT_FALSE(Dest.Equals(&Src)) << "Equals counts case";
  EXPECT_EQ(Dest.IndexOf("x"), 0) << "IndexOf does not";
  EXPECT_EQ(Dest.IndexOfObject(&B), 1);
  EXPECT_EQ(Dest.IndexOfObject(nullptr), -1);
  // AddStrings appends after the two strings already there, so the first source object turns up
  // again at index 2.
  Dest.AddStrings(&Src);
  EXPECT_EQ(Dest.CommaText(), "X,y,x,y");
  EXPECT_EQ(Dest.Objects(2), &A);
  TPersistent NotStrings;
  EXPECT_THROW(Dest.Assign(&NotStrings), EConvertError);
}

TEST(TStrings, FilesAndStreams) {
  TTempDir Temp;
  TStringList L;
  // The empty last string shows up in the file as one more line break, and that break is what lets
  // loading tell three strings from two.
  Make({"first", "zweite é", ""}, &L);
  L.SaveToFile(Temp / "lines.txt");
  EXPECT_EQ(TTempDir::ReadFile(Temp / "lines.txt"), "first\nzweite é\n\n");
  TStringList Back;
  Back.LoadFromFile(Temp / "lines.txt");
  EXPECT_TRUE(Back.Equals(&L));

  // The mark's three bytes must not become part of "one". The hex escape ends at "o", which is no
  // hex digit; a text starting with a letter from a to f would be swallowed by the escape.
  TTempDir::WriteFile(Temp / "bom.txt", "\xEF\xBB\xBFone\r\ntwo");
  Back.LoadFromFile(Temp / "bom.txt");
  EXPECT_EQ(StringsOf(Back), (std::vector<std::string>{"one", "two"}));
  EXPECT_THROW(Back.LoadFromFile(Temp / "missing.txt"), EFOpenError);

  TStringStream S("skip|a\nb\n");
  // "skip|" is five bytes long, so loading starts at "a"; the stream is not rewound first.
  S.SetPosition(5);
  Back.LoadFromStream(&S);
  EXPECT_EQ(StringsOf(Back), (std::vector<std::string>{"a", "b"})) << "from the position on";
  TStringStream Out;
  Back.SaveToStream(&Out);
  EXPECT_EQ(Out.DataString(), "a\nb\n");
}

// ---------------------------------------------------------------------------------------------
// TStringList

TEST(TStringList, SortedListsKeepObjectsWithTheirStrings) {
  TObject Objs[4];
  TStringList L;
  L.AddObject("pear", &Objs[0]);
  L.AddObject("Apple", &Objs[1]);
  L.AddObject("banana", &Objs[2]);
  // Turning sorting on reorders the strings already in the list, and each object must move with
  // its string: "pear" goes from 0 to 2 and takes Objs[0] along.
  L.SetSorted(true);
  EXPECT_EQ(L.CommaText(), "Apple,banana,pear");
  EXPECT_EQ(L.Objects(0), &Objs[1]);
  EXPECT_EQ(L.Objects(2), &Objs[0]);
  EXPECT_EQ(L.AddObject("cherry", &Objs[3]), 2) << "added in order";
  EXPECT_EQ(L.Objects(2), &Objs[3]);
  // Find sets Index in both cases. On a miss it is the insertion point: "blueberry" belongs after
  // "banana" at 1 and before "cherry", hence 2.
  int Index;
  EXPECT_TRUE(L.Find("BANANA", Index));
  EXPECT_EQ(Index, 1);
  EXPECT_FALSE(L.Find("blueberry", Index));
  EXPECT_EQ(Index, 2) << "where it would go";
  EXPECT_EQ(L.IndexOf("PEAR"), 3);
  EXPECT_EQ(L.IndexOf("kiwi"), -1);
  // These calls would put a string at a place of the caller's choosing and could break the order
  // that Find relies on. All the indexes are valid for four strings, so the error comes from the
  // sorting and not from the range check.
  for (const auto& Refused : std::vector<std::function<void()>>{
           [&] { L.Insert(0, "x"); }, [&] { L.SetStrings(0, "x"); }, [&] { L.Exchange(0, 1); },
           [&] { L.Move(0, 1); }}) {
    try {
      Refused();
      ADD_FAILURE() << "a sorted list took an unsorted change";
    } catch (const EStringListError& E) {
      EXPECT_EQ(E.Message(), "Operation not allowed on sorted string list");
    }
  }
  L.SetObjects(0, nullptr);   // objects may change
  L.Delete(0);
  EXPECT_EQ(L.CommaText(), "banana,cherry,pear");
}

TEST(TStringList, DuplicatesInSortedLists) {
  TStringList L;
  L.SetSorted(true);
  L.Add("b");
  L.Add("a");
  // Case is ignored by default, so "B" equals the "b" at index 1; nothing is added and the
  // spelling stays as it was.
  EXPECT_EQ(L.Add("B"), 1) << "dupIgnore returns the existing string";
  EXPECT_EQ(L.CommaText(), "a,b");
  L.SetDuplicates(dupError);
  try {
    L.Add("A");
    FAIL() << "no exception";
  } catch (const EStringListError& E) {
    EXPECT_EQ(E.Message(), "String list does not allow duplicates");
  }
  L.SetDuplicates(dupAccept);
  TObject First, Second;
  // New equal strings go in behind the ones present: "b" lands at 2 and "B" at 3. Find must still
  // go back to the lowest of the three, not stop at whichever it meets first.
  L.AddObject("b", &First);
  L.AddObject("B", &Second);
  EXPECT_EQ(L.CommaText(), "a,b,b,B") << "equal strings keep the order they came in";
  EXPECT_EQ(L.Objects(3), &Second);
  int Index;
  EXPECT_TRUE(L.Find("b", Index));
  EXPECT_EQ(Index, 1) << "Find gives the first equal string";
}

TEST(TStringList, CaseSensitivity) {
  TStringList L;
  Make({"b", "B", "a", "A"}, &L);
  EXPECT_EQ(L.IndexOf("A"), 2) << "case ignored by default";
  L.SetCaseSensitive(true);
  EXPECT_EQ(L.IndexOf("A"), 3);
  L.SetSorted(true);
  // This is not byte order, which would put both capitals first. Letters are compared first, and
  // case only decides between equal letters, lower case before upper.
  EXPECT_EQ(L.CommaText(), "a,A,b,B");
  L.SetCaseSensitive(false);
  EXPECT_EQ(L.CommaText(), "a,A,b,B") << "resorted, stable";
  // With sorting off, Add appends "0" at the end, and Sort then orders the list once on request.
  L.SetSorted(false);
  L.Add("0");
  L.Sort();
  EXPECT_EQ(L.CommaText(), "0,a,A,b,B");
}

TEST(TStringList, CustomSortComparesByIndex) {
  TStringList L;
  Make({"ccc", "a", "bb"}, &L);
  TObject O;
  L.SetObjects(0, &O);
  // The callback gets indexes, not strings, so the list has to stay readable by those indexes
  // while the sort runs. The sizes are cast before subtracting because an unsigned difference
  // could not go below zero.
  L.CustomSort([](TStringList* List, int I1, int I2) {
    return int(List->Strings(I1).size()) - int(List->Strings(I2).size());
  });
  EXPECT_EQ(L.CommaText(), "a,bb,ccc");
  EXPECT_EQ(L.Objects(2), &O);
}

TEST(TStringList, ChangeEventsFireAroundChangesAndOnceInABatch) {
  struct TCounter {
    std::string Log;
    void Changing(TObject*) { Log += "<"; }
    void Change(TObject*) { Log += ">"; }
  } Counter;
  // Declared after Counter and so destroyed before it: an event fired while the list goes away
  // still reaches a live object.
  TStringList L;
  L.OnChanging = Bind<&TCounter::Changing>(&Counter);
  L.OnChange = Bind<&TCounter::Change>(&Counter);
  L.Add("a");
  L.SetStrings(0, "b");
  L.Delete(0);
  EXPECT_EQ(Counter.Log, "<><><>");
  Counter.Log.clear();
  L.Clear();
  EXPECT_EQ(Counter.Log, "") << "clearing an empty list changes nothing";
  L.BeginUpdate();
  L.Add("x");
  L.Add("y");
  // Batches are counted. The inner EndUpdate leaves the outer batch open, so the closing ">"
  // appears only after the last EndUpdate.
  L.BeginUpdate();
  L.Exchange(0, 1);
  L.EndUpdate();
  EXPECT_EQ(Counter.Log, "<") << "nested batches report once";
  L.EndUpdate();
  EXPECT_EQ(Counter.Log, "<>");
  Counter.Log.clear();
  // Replacing the old strings with three new ones is several changes, yet it reports one pair of
  // events, as an explicit batch does.
  L.SetCommaText("p,q,r");
  EXPECT_EQ(Counter.Log, "<>");
}

TEST(TStringList, BadIndexesRaise) {
  TStringList L;
  L.Add("only");
  // The same range rules as in TList, but the class raised is EStringListError. Names raises for
  // an index past the end, although a valid line without "=" only gives an empty name.
  const std::function<void()> Calls[] = {
      [&] { L.Strings(1); },       [&] { L.Objects(-1); },          [&] { L.Delete(1); },
      [&] { L.Insert(2, "x"); },   [&] { L.SetStrings(1, "x"); },   [&] { L.Exchange(0, 3); },
      [&] { L.Names(4); },         [&] { L.Move(0, 1); },
  };
  for (const auto& Call : Calls) EXPECT_THROW(Call(), EStringListError);
  try {
    L.Strings(3);
  } catch (const EStringListError& E) {
    EXPECT_EQ(E.Message(), "List index out of bounds (3)");
  }
}

// ---------------------------------------------------------------------------------------------
// Streaming

class TLinesHolder : public TComponent {
  FW_COMPONENT(TLinesHolder, TComponent)
public:
  // The holder makes its list up front and owns it until the destructor, so reading a component
  // fills an existing list and never has to create one.
  explicit TLinesHolder(TComponent* AOwner) : TComponent(AOwner), FLines(new TStringList) {}
  ~TLinesHolder() override { delete FLines; }
  TStringList* FLines;
};
FW_PUBLISHED(TLinesHolder) { p.Property("Lines", &TLinesHolder::FLines); }

TEST(TStrings, StreamsAsTheStringsListProperty) {
  std::unique_ptr<TLinesHolder> Holder(Create<TLinesHolder>(nullptr));
  Holder->SetName("Memo1");
  const std::string Empty = ComponentToText(Holder.get());
  EXPECT_EQ(Empty.find("Strings"), std::string::npos) << "no list for no strings:\n" << Empty;
  // The long string comes from a temporary that lives until the end of this whole statement, so
  // its characters are still there while Make adds them.
  Make({"first", "it's", std::string(300, 'x').c_str()}, Holder->FLines);
  const std::string Text = ComponentToText(Holder.get());
  EXPECT_NE(Text.find("Lines.Strings = (\n"), std::string::npos) << Text;
  EXPECT_NE(Text.find("'it''s'"), std::string::npos) << Text;

  std::unique_ptr<TLinesHolder> Back(Create<TLinesHolder>(nullptr));
  // Reading must replace this string; if it were appended to, the lists would not be equal.
  Back->FLines->Add("replaced");
  TextToComponent(Text, Back.get());
  EXPECT_TRUE(Back->FLines->Equals(Holder->FLines)) << Back->FLines->Text();
}

}  // namespace
}  // namespace fw
