// Files move between us and the Free Pascal Classes unit in both directions: a small Pascal
// program (tests/data/streams/Interop.pas) declares the same classes, and the test compiles it
// with fpc into a temporary folder (skipped where fpc is not installed). A file it wrote is
// kept in tests/data/streams/fpc-written.res for machines without fpc.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "FilerFixtures.h"

namespace fpcinterop_test {
using namespace fw;
using namespace filer_fixtures;

// Checks that component trees keep their bytes and their text when they pass between two stream
// implementations. The three classes publish properties of many kinds, BuildTree fills one fixed
// tree with them, and small helpers cut a resource file down to its stream or turn it into text.
// The fixture compiles the Pascal program once for the suite and shares Folder and Compiled as
// static members; its tests then exchange files in that folder. A value changed in BuildTree must
// also change in Interop.pas and in fpc-written.res, or the comparisons fail.
class TInteropLine : public TCollectionItem {
  FW_OBJECT(TInteropLine, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;
  std::string Caption;
  int32_t Size = 0;
};
FW_PUBLISHED(TInteropLine) {
  p.Property("Caption", &TInteropLine::Caption);
  p.Property("Size", &TInteropLine::Size).Default(0);
}

class TInteropItem : public TComponent {
  FW_COMPONENT(TInteropItem, TComponent)
public:
  // Both lists are made here and freed in the destructor, so callers of the getters must not
  // delete them. Rows is given its item class so that Add creates a TInteropLine.
  explicit TInteropItem(TComponent* AOwner)
      : TComponent(AOwner), Lines(new TStringList), Rows(new TCollection(TCollectionItemClass::Of<TInteropLine>())) {}
  ~TInteropItem() override {
    delete Rows;
    delete Lines;
  }
  TStringList* GetLines() const { return Lines; }
  TCollection* GetRows() const { return Rows; }

  int32_t Count = 0;
  std::string Caption;
  bool Enabled = true;
  TColour Colour = cRed;
  TColours Colours;
  double Ratio = 0;
  int64_t Big = 0;
  char Letter = 'A';
  std::u16string Wide;
  TComponent* Buddy = nullptr;
  TNotifyEvent OnClick;
  TStringList* Lines;
  TCollection* Rows;
};
// A value equal to its default is left out of the stream and the reader keeps what the constructor
// set, so a default must match the member's initial value, as true does for Enabled. Whole streams
// are compared, so a property added or renamed here needs the same change in the Pascal class.
FW_PUBLISHED(TInteropItem) {
  p.Property("Count", &TInteropItem::Count);
  p.Property("Caption", &TInteropItem::Caption);
  p.Property("Enabled", &TInteropItem::Enabled).Default(true);
  p.Property("Colour", &TInteropItem::Colour).Default(cRed);
  p.Property("Colours", &TInteropItem::Colours).Default(TColours{});
  p.Property("Ratio", &TInteropItem::Ratio);
  p.Property("Big", &TInteropItem::Big).Default(0);
  p.Property("Letter", &TInteropItem::Letter).Default('A');
  p.Property("Wide", &TInteropItem::Wide);
  p.Property("Buddy", &TInteropItem::Buddy);
  p.Event("OnClick", &TInteropItem::OnClick);
  // With no setter, reading has to fill the list object that the constructor made.
  p.Property("Lines", &TInteropItem::GetLines, nullptr);
  p.Property("Rows", &TInteropItem::GetRows, nullptr);
}

class TInteropRoot : public TComponent {
  FW_COMPONENT(TInteropRoot, TComponent)
public:
  using TComponent::TComponent;
  void RootClick(TObject*) {}
};
// Events are stored by method name, so RootClick must be published for OnClick to be written and
// found again.
FW_PUBLISHED(TInteropRoot) { p.Method<&TInteropRoot::RootClick>("RootClick"); }

// The tree the Pascal program builds, built here.
std::unique_ptr<TInteropRoot> BuildTree() {
  auto Root = std::unique_ptr<TInteropRoot>(Create<TInteropRoot>(nullptr));
  Root->SetName("Root1");
  // The root owns both items, so it is the one object the unique_ptr has to hold.
  auto* A = Create<TInteropItem>(Root.get());
  A->SetName("Item1");
  // -70000 lies below the 16-bit minimum of -32768, so the stream has to use a wider integer.
  A->Count = -70000;
  // The \t is a tab: with the apostrophe, the text form must cope with a quote and a control
  // character in one string.
  A->Caption = "It's \there";
  A->Enabled = false;
  A->Colour = cBlue;
  A->Colours = {cRed, cBlue};
  A->Ratio = 0.1;
  // 2^40 is 1099511627776, too large for 32 bits.
  A->Big = int64_t(1) << 40;
  A->Letter = 'Z';
  A->Wide = u"Wide\u20AC";
  A->Lines->Add("one");
  A->Lines->Add("two");
  A->OnClick = Bind<&TInteropRoot::RootClick>(Root.get());
  // The cast holds because Rows was constructed with TInteropLine as its item class.
  auto* Line = static_cast<TInteropLine*>(A->Rows->Add());
  Line->Caption = "first";
  Line->Size = 12;
  // This second row keeps its initial values, an empty Caption and Size 0, to cover an item with
  // nothing set.
  A->Rows->Add();
  auto* B = Create<TInteropItem>(Root.get());
  B->SetName("Item2");
  B->Count = 5;
  B->SetTag(300);
  // Item1 points forward to an item created after it, and Item2 points back to the root, so both
  // kinds of reference are covered.
  A->Buddy = B;
  B->Buddy = Root.get();
  return Root;
}

std::string Load(const std::string& Name) {
  std::ifstream In(Name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

void Save(const std::string& Name, std::string_view Data) {
  // The temporary stream closes at the end of the statement, so the data is on disk before the
  // Pascal program is started.
  std::ofstream(Name, std::ios::binary) << Data;
}

// The component stream inside a resource file.
std::string Body(const std::string& ResFile) {
  TStringStream Stream(Load(ResFile));
  // Reading the header moves Position to the first byte after it, which is where the substr below
  // starts.
  ReadResourceHeader(&Stream);
  return Stream.DataString().substr(size_t(Stream.Position()));
}

// Its Classes unit writes wide strings with the UnicodeString tag (21) where we write
// WString (18); the rest is the same byte for byte.
std::string WithWStringTag(std::string Stream) {
  // The pattern is the length byte 4, the four letters of the name and the tag 0x15 (21), six
  // bytes in all. The tag is therefore at offset 5, where 0x12 (18) replaces it. The first match
  // is enough, since BuildTree sets Wide on one item.
  std::string Theirs = std::string("\x04Wide\x15", 6);
  size_t At = Stream.find(Theirs);
  if (At != std::string::npos) Stream[At + 5] = '\x12';
  return Stream;
}

std::string TextOf(const std::string& ResFile) {
  TStringStream In(Load(ResFile));
  TStringStream Out;
  ObjectResourceToText(&In, &Out);
  return Out.DataString();
}

class FpcInterop : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    RegisterClassesOf<TInteropRoot, TInteropItem>();
    // Returning here leaves Folder empty, which SetUp takes as the sign to skip and
    // TearDownTestSuite as the sign that there is nothing to remove.
    if (!std::filesystem::exists("/usr/bin/fpc")) return;
    // The process id keeps test runs going on at the same time out of each other's folder.
    Folder = std::filesystem::temp_directory_path() / ("ombrix-fpc-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Folder);
    std::filesystem::copy_file(std::filesystem::path(OMBRIX_SOURCE_DIR) / "tests/data/streams/Interop.pas",
                               Folder / "interop.pas");
    // -FE puts the executable into Folder, where Pascal() expects it under the name interop.
    Compiled = Run("/usr/bin/fpc -O1 -FE" + Folder.string() + " " + (Folder / "interop.pas").string() +
                   " > " + (Folder / "fpc.log").string() + " 2>&1");
  }
  static void TearDownTestSuite() {
    if (!Folder.empty()) std::filesystem::remove_all(Folder);
  }
  void SetUp() override {
    if (Folder.empty()) GTEST_SKIP() << "fpc is not installed";
    ASSERT_TRUE(Compiled) << "fpc failed, see " << (Folder / "fpc.log");
  }

  static bool Run(const std::string& Command) { return std::system(Command.c_str()) == 0; }
  static bool Pascal(const std::string& Args) { return Run((Folder / "interop").string() + " " + Args); }
  static std::string Path(const char* Name) { return (Folder / Name).string(); }

  static inline std::filesystem::path Folder;
  static inline bool Compiled = false;
};

TEST_F(FpcInterop, TheyReadOurFilesAndWriteThemBackTheSame) {
  std::unique_ptr<TInteropRoot> Root = BuildTree();
  WriteComponentResFile(Path("ours.res"), Root.get());
  ASSERT_TRUE(Pascal("read " + Path("ours.res") + " " + Path("back.res")));
  EXPECT_EQ(Hex(WithWStringTag(Body(Path("back.res")))), Hex(Body(Path("ours.res"))));
  // No tag is changed here: the wide string has to print the same from either tag.
  EXPECT_EQ(TextOf(Path("back.res")), TextOf(Path("ours.res")));
  // Their text form of our file reads back into our bytes with our parser.
  ASSERT_TRUE(Pascal("text " + Path("ours.res") + " " + Path("theirs.txt")));
  EXPECT_EQ(Hex(TextToBinary(Load(Path("theirs.txt")))), Hex(Body(Path("ours.res")))) << Load(Path("theirs.txt"));
}

TEST_F(FpcInterop, WeReadTheirFilesAndWriteThemBackTheSame) {
  ASSERT_TRUE(Pascal("write " + Path("theirs.res")));
  std::unique_ptr<TInteropRoot> Root = BuildTree();
  WriteComponentResFile(Path("ours.res"), Root.get());
  // Equal text shows that the Pascal program built the same tree, before our reader is tried on
  // its file.
  EXPECT_EQ(TextOf(Path("theirs.res")), TextOf(Path("ours.res")));

  TInteropRoot Read(nullptr);
  ReadComponentResFile(Path("theirs.res"), &Read);
  auto* A = dyn_cast<TInteropItem>(Read.FindComponent("Item1"));
  ASSERT_NE(A, nullptr);
  EXPECT_EQ(A->Wide, u"Wide\u20AC");
  // Exact equality is meant: 0.1 passed through a single-precision float would come back as a
  // different double.
  EXPECT_EQ(A->Ratio, 0.1);
  // The reference must lead to the Item2 inside Read, which did not exist yet when Item1 was
  // created.
  EXPECT_EQ(A->Buddy, Read.FindComponent("Item2"));
  EXPECT_EQ(MethodName(&Read, A->OnClick.Method()), "RootClick");
  EXPECT_EQ(Hex(ComponentToBinary(&Read)), Hex(WithWStringTag(Body(Path("theirs.res")))));
}

// The string spellings of the text form through their converters, where they agree with ours
// (the table says where and why not).
TEST_F(FpcInterop, StringSpellingsConvertAsOursWhereTheyAgree) {
  for (const TStringSpelling& C : StringSpellings()) {
    std::string Stream = SpellingStream(C.Value);
    if (C.TheyRead) {
      Save(Path("spelling.txt"), SpellingForm(C.Text));
      ASSERT_TRUE(Pascal("to-binary " + Path("spelling.txt") + " " + Path("spelling.bin")));
      EXPECT_EQ(Hex(Load(Path("spelling.bin"))), Hex(Stream)) << C.Text;
    }
    if (C.TheyPrint) {
      Save(Path("spelling.bin"), Stream);
      ASSERT_TRUE(Pascal("to-text " + Path("spelling.bin") + " " + Path("spelling.txt")));
      // Their text goes through our parser instead of being compared as text, so another spelling
      // of the same value passes.
      EXPECT_EQ(Hex(TextToBinary(Load(Path("spelling.txt")))), Hex(Stream)) << Load(Path("spelling.txt"));
    }
  }
}

TEST(FpcInteropFile, AFileTheyWroteReadsAndWritesBackTheSame) {
  // This test does not use the fixture, so that it runs without fpc, and has to register the
  // classes itself.
  RegisterClassesOf<TInteropRoot, TInteropItem>();
  std::string Name = std::string(OMBRIX_SOURCE_DIR) + "/tests/data/streams/fpc-written.res";
  TInteropRoot Read(nullptr);
  ReadComponentResFile(Name, &Read);
  std::unique_ptr<TInteropRoot> Built = BuildTree();
  EXPECT_EQ(Hex(ComponentToBinary(&Read)), Hex(ComponentToBinary(Built.get())));
  EXPECT_EQ(Hex(ComponentToBinary(&Read)), Hex(WithWStringTag(Body(Name))));
}

}  // namespace fpcinterop_test
