// Component resource files: the header bytes, files written and read back, damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FilerFixtures.h"

namespace resourcefile_test {
using namespace fw;
using namespace filer_fixtures;

// A root without published properties or children, so its stream is nothing but the signature, the
// two names and the end marks, which can be written out by hand.
class TRoot : public TComponent {
  FW_COMPONENT(TRoot, TComponent)
public:
  using TComponent::TComponent;
};
FW_PUBLISHED(TRoot) {}

class ResourceFile : public ::testing::Test {
protected:
  // Reading a file without a given root makes the component from its class name, so the classes
  // must be registered before a test reads.
  void SetUp() override {
    RegisterFixtureClasses();
    RegisterClass(TRoot::StaticClass());
    // The test name is part of the folder name, so tests of this fixture do not share files.
    FFolder = std::filesystem::temp_directory_path() /
              ("ombrix-res-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(FFolder);
  }
  void TearDown() override { std::filesystem::remove_all(FFolder); }
  std::string File(const char* Name) const { return (FFolder / Name).string(); }
  static std::string Load(const std::string& Name) {
    std::ifstream In(Name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
  }
  // The temporary stream closes at the end of the statement, so the data is in the file before a
  // caller opens it.
  static void Save(const std::string& Name, const std::string& Data) {
    std::ofstream(Name, std::ios::binary) << Data;
  }
  std::filesystem::path FFolder;
};

TEST_F(ResourceFile, HeaderIsTheFormatsExample) {
  TRoot Root(nullptr);
  Root.SetName("Root1");
  WriteComponentResFile(File("Root1.QSF"), &Root);
  std::string Stream = Bytes("'TPF0' 05 'TRoot' 05 'Root1' 00 00");
  // After the type, the upper-case name and the flags comes the stream size in four bytes, lowest
  // first. One char and three zeros are enough for a size below 256; here it is 4 + 6 + 6 + 2 =
  // 18.
  std::string Expected = Bytes("FF 0A 00 'TROOT' 00 30 10") + std::string(1, char(Stream.size())) +
                         std::string(3, '\0') + Stream;
  EXPECT_EQ(Hex(Load(File("Root1.QSF"))), Hex(Expected));
}

TEST_F(ResourceFile, FilesAreReadIntoARootOrMakeOne) {
  std::unique_ptr<TTestRoot> Tree(BuildAllKindsTree());
  std::string Name = File("Form1.QSF");
  // Leftovers of this text behind the new data would make the read fail, since bytes after the
  // component stream are refused.
  Save(Name, "an older file that is replaced whole");
  WriteComponentResFile(Name, Tree.get());
  TTestRoot Into(nullptr);
  EXPECT_EQ(ReadComponentResFile(Name, &Into), &Into);
  // The two trees are compared by writing both to binary, which covers every property and child
  // that is stored.
  EXPECT_EQ(Hex(ComponentToBinary(&Into)), Hex(ComponentToBinary(Tree.get())));
  // Without a root argument the caller owns the new component.
  std::unique_ptr<TComponent> Made(ReadComponentResFile(Name));
  ASSERT_TRUE(Made->Is<TTestRoot>()) << "the root is made by its registered class name";
  EXPECT_EQ(Made->ComponentCount(), 2);
  EXPECT_THROW(ReadComponentResFile(File("missing.QSF")), EFOpenError);
}

TEST_F(ResourceFile, DamagedFilesAreRefusedBeforeAnythingIsMade) {
  std::unique_ptr<TTestRoot> Tree(BuildAllKindsTree());
  TStringStream Good;
  WriteComponentRes(&Good, "TTESTROOT", Tree.get());
  const std::string Data = Good.DataString();
  std::string Inner = Data;   // the size claims one byte less: the record ends past it
  // The name has 9 characters, so the header is 3 + 9 + 3 = 15 bytes long and index 15 is the
  // lowest byte of the size. A class name of another length would move it.
  Inner[15] = char(uint8_t(Inner[15]) - 1);
  // The file is cut to match the smaller size. Otherwise the check for trailing bytes would
  // answer, and not the one for a record that runs past its end.
  Inner.pop_back();
  std::string Early = Data;   // the size claims one byte more than the record needs
  Early[15] = char(uint8_t(Early[15]) + 1);
  Early.push_back('\0');
  struct Case {
    const char* What;
    std::string Bytes;
    const char* Message;
  };
  // "no header" starts at byte 15, where the size field begins. Each case expects its own message,
  // so a file refused for the wrong reason fails the test.
  const Case Cases[] = {
      {"no header", Data.substr(15), "no resource header"},
      {"short", Data.substr(0, Data.size() - 1), "shorter than its size"},
      {"trailing", Data + "x", "1 bytes follow the component stream"},
      {"header cut", Data.substr(0, 8), "the header ends too soon"},
      {"record past its size", Inner, "ends too soon"},
      {"record before its size", Early, "1 bytes follow the component stream"},
  };
  for (const Case& C : Cases) {
    Save(File("bad.QSF"), C.Bytes);
    TTestRoot Root(nullptr);
    try {
      ReadComponentResFile(File("bad.QSF"), &Root);
      ADD_FAILURE() << C.What << ": read";
    } catch (const EReadError& E) {
      EXPECT_NE(std::string(E.what()).find(C.Message), std::string::npos) << C.What << ": " << E.what();
    }
    // The same file must also be refused when the reader would have to make the root itself.
    EXPECT_THROW(ReadComponentResFile(File("bad.QSF")), EReadError) << C.What;
  }
}

}  // namespace resourcefile_test
