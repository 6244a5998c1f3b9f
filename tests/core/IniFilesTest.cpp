// Tests of the ini files: round trips, bare names in the profile folder, case, kept comments,
// names that could not read back, and how TIniFile and TMemIniFile meet the file.
#include "framework/core/IniFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

#include "CoreTestSupport.h"
#include "framework/core/AtomicFile.h"
#include "framework/core/Lists.h"

namespace fw {
namespace {

using test::TEnvVar;
using test::TTempDir;

// Runs the ini classes against real files in a temporary profile folder and compares the exact
// text left on disk. Most tests write through one object and read through another or straight from
// the file, so a value held in memory cannot hide a failed write. TIniFile goes to the file at
// each call, while TMemIniFile loads once and writes on UpdateFile or destruction. Later tests
// cover competing processes, pipes and devices, and a write that fails halfway.
class IniFilesTest : public ::testing::Test {
protected:
  TTempDir FTemp;
  // Must stay declared after FTemp, because members are initialised in declaration order and this
  // one uses the folder's path.
  TEnvVar FProfile{"OMBRIX_PROFILE_DIR", FTemp.Path().c_str()};
};

TEST_F(IniFilesTest, BareNamesLiveInTheProfileFolder) {
  EXPECT_EQ(TIniFile("Ombrix").FileName(), FTemp / "Ombrix.ini");
  EXPECT_EQ(TIniFile("tool.cfg").FileName(), FTemp / "tool.cfg") << "an extension stays";
  EXPECT_EQ(TIniFile("./local").FileName(), "./local") << "a name with a folder is used as it is";
  EXPECT_EQ(TIniFile("/abs/x").FileName(), "/abs/x");
  {
    // With the profile variable unset, the folder comes from XDG_CONFIG_HOME, and when that is
    // unset too, from .config under HOME.
    TEnvVar NoProfile("OMBRIX_PROFILE_DIR", nullptr);
    TEnvVar Xdg("XDG_CONFIG_HOME", "/xdg");
    EXPECT_EQ(ProfileFolder(), "/xdg");
    TEnvVar NoXdg("XDG_CONFIG_HOME", nullptr);
    TEnvVar Home("HOME", "/home/u");
    EXPECT_EQ(ProfileFolder(), "/home/u/.config");
  }

  // Neither "not" nor "not/yet" exists at this point, so the write below has to create both
  // levels.
  TEnvVar Nested("OMBRIX_PROFILE_DIR", (FTemp / "not/yet").c_str());
  TIniFile Ini("Ombrix");
  Ini.WriteString("Evironment", "MDI", "NO");
  EXPECT_EQ(TTempDir::ReadFile(FTemp / "not/yet/Ombrix.ini"), "[Evironment]\nMDI=NO\n")
      << "a missing profile folder is created";
}

TEST_F(IniFilesTest, ValuesRoundTripAndMissingOnesReadAsDefaults) {
  {
    TIniFile Ini("Settings");
    EXPECT_EQ(Ini.ReadString("Evironment", "MDI", "YES"), "YES");
    Ini.WriteString("Evironment", "MDI", "NO");
    Ini.WriteInteger("Window", "Left", -12);
    Ini.WriteBool("Window", "Maximized", true);
    Ini.WriteFloat("Window", "Zoom", 1.25);
    // The value contains both = and ;. A line is split at its first =, so everything after
    // "Title=" belongs to the value.
    Ini.WriteString("Window", "Title", "Orders = 2024 ; not a comment");
    Ini.WriteString("Window", "Empty", "");
  }
  // A new object after the block above, so these values come from the file.
  TIniFile Ini("Settings");
  EXPECT_EQ(Ini.ReadString("evironment", "mdi", "YES"), "NO") << "names ignore case";
  EXPECT_EQ(Ini.ReadInteger("Window", "Left", 0), -12);
  EXPECT_TRUE(Ini.ReadBool("Window", "Maximized", false));
  EXPECT_EQ(Ini.ReadFloat("Window", "Zoom", 0), 1.25);
  EXPECT_EQ(Ini.ReadString("Window", "Title", ""), "Orders = 2024 ; not a comment");
  EXPECT_EQ(Ini.ReadString("Window", "Empty", "dflt"), "") << "present but empty";
  // Title is present but holds text, so the numeric readers fall back to the default as if it were
  // missing.
  EXPECT_EQ(Ini.ReadInteger("Window", "Title", 5), 5) << "no number: the default";
  EXPECT_EQ(Ini.ReadFloat("Window", "Title", 2.5), 2.5);
  EXPECT_TRUE(Ini.ReadBool("Window", "Missing", true));
  EXPECT_TRUE(Ini.SectionExists("WINDOW"));
  EXPECT_FALSE(Ini.SectionExists("Nope"));
  EXPECT_TRUE(Ini.ValueExists("Window", "zoom"));
  EXPECT_FALSE(Ini.ValueExists("Window", "Top"));
  // Sections and keys stand in the order they were first written, with a blank line between
  // sections, and true is stored as 1.
  EXPECT_EQ(TTempDir::ReadFile(Ini.FileName()),
            "[Evironment]\nMDI=NO\n\n[Window]\nLeft=-12\nMaximized=1\nZoom=1.25\n"
            "Title=Orders = 2024 ; not a comment\nEmpty=\n");
}

TEST_F(IniFilesTest, ReadsFilesPeopleWroteAndKeepsWhatItDoesNotKnow) {
  const std::string Name = FTemp / "hand.ini";
  // The input starts with a UTF-8 byte order mark and has CRLF line ends, padded names, a repeated
  // key, a line without = and a second section that differs from the first in case alone.
  TTempDir::WriteFile(Name, "\xEF\xBB\xBF; top comment\r\n[ Main ]\r\n  Key1 =  spaced value  \r\n"
                            "; inner comment\r\njunk line\r\nKey1=second\r\n\r\n[main]\r\nOther=x\r\n");
  TIniFile Ini(Name);
  EXPECT_EQ(Ini.ReadString("MAIN", "key1", ""), "spaced value") << "the first of duplicates";
  EXPECT_EQ(Ini.ReadString("Main", "Other", "none"), "none") << "only the first section counts";
  TStringList L;
  Ini.ReadSections(&L);
  // Two headers match, yet the name is listed once, in the spelling of the first.
  EXPECT_EQ(L.CommaText(), "Main");
  Ini.ReadSection("Main", &L);
  // Repeated keys are both listed, although reading by name gives the first one. The earlier
  // content of L is replaced, not added to.
  EXPECT_EQ(L.CommaText(), "Key1,Key1");

  Ini.WriteString("Main", "Key2", "new");
  // Writing one key rewrites the file: the byte order mark and the padding around names and values
  // are gone, so "  Key1 =  spaced value  " becomes "Key1=spaced value".
  EXPECT_EQ(TTempDir::ReadFile(Name),
            "; top comment\r\n[Main]\r\nKey1=spaced value\r\n; inner comment\r\njunk line\r\n"
            "Key1=second\r\nKey2=new\r\n\r\n[main]\r\nOther=x\r\n")
      << "comments, unknown lines and line breaks stay; a new key follows the last one";
  Ini.EraseSection("MAIN");
  // Comments and unknown lines inside a section go with it; the top comment stays because it
  // stands before the first header.
  EXPECT_EQ(TTempDir::ReadFile(Name), "; top comment\r\n") << "every section of that name goes";
}

TEST_F(IniFilesTest, NamesThatWouldNotReadBackAreRefused) {
  TIniFile Ini("Strict");
  // Each case would be read as something else. Ident "a=b" with value "v" gives the line "a=b=v",
  // which reads as key a with value "b=v"; ";k" would turn into a comment, "[k" looks like a
  // header, and " pad" would lose its space.
  const struct { const char* Section; const char* Ident; const char* Value; } Cases[] = {
      {"", "k", "v"}, {"a]b", "k", "v"}, {"two\nlines", "k", "v"}, {" pad", "k", "v"},
      {"s", "", "v"}, {"s", "a=b", "v"}, {"s", ";k", "v"}, {"s", "[k", "v"}, {"s", "k\r", "v"},
      {"s", "k", "line\nbreak"}, {"s", "k", "cr\r"},
  };
  for (const auto& C : Cases)
    EXPECT_THROW(Ini.WriteString(C.Section, C.Ident, C.Value), EIniFileException)
        << "[" << C.Section << "] " << C.Ident << "=" << C.Value;
  // Names and values are checked before the file is touched, so a refused write does not even
  // create it.
  EXPECT_FALSE(FileExists(Ini.FileName())) << "nothing was written";
  try {
    Ini.WriteString("s", "k", "a\nb");
  } catch (const EIniFileException& E) {
    // The loop above covers the throw itself; this pins the message, which names the file and the
    // broken rule.
    EXPECT_EQ(E.Message(), "Ini file " + Ini.FileName() + ": a value may not contain a line break");
  }
}

TEST_F(IniFilesTest, SectionListsAndDeletion) {
  TIniFile Ini("Lists");
  Ini.WriteString("B", "x", "1");
  Ini.WriteString("A", "y", "2");
  // B already exists, so z joins it there instead of starting a second B section after A.
  Ini.WriteString("B", "z", "3");
  TStringList L;
  Ini.ReadSections(&L);
  EXPECT_EQ(L.CommaText(), "B,A") << "file order";
  Ini.ReadSectionValues("B", &L);
  EXPECT_EQ(L.CommaText(), "x=1,z=3");
  EXPECT_EQ(L.Values("z"), "3");
  Ini.DeleteKey("b", "X");
  Ini.ReadSection("B", &L);
  EXPECT_EQ(L.CommaText(), "z");
  // Deleting what is not there is no error.
  Ini.DeleteKey("Missing", "x");
  Ini.EraseSection("Missing");
  Ini.ReadSection("Missing", &L);
  // L still held "z" from the read before, so a missing section must clear the list.
  EXPECT_EQ(L.Count(), 0);
}

TEST_F(IniFilesTest, TwoIniFilesOnOneFileSeeEachOther) {
  TIniFile A("Shared"), B("Shared");
  // B reads before A writes, so a copy kept from this moment would show up in the next check.
  EXPECT_EQ(B.ReadString("S", "k", "none"), "none");
  A.WriteString("S", "k", "from A");
  EXPECT_EQ(B.ReadString("S", "k", ""), "from A");
  B.WriteString("S", "k2", "from B");
  EXPECT_EQ(A.ReadString("S", "k", ""), "from A") << "B's write kept A's value";
  EXPECT_EQ(A.ReadString("S", "k2", ""), "from B");
  DeleteFile(A.FileName());
  EXPECT_EQ(A.ReadString("S", "k", "gone"), "gone") << "a deleted file reads as empty";
}

// Each write reads the file, changes it and writes it back: without a lock between processes,
// two writers at once lose about half of each other's values.
TEST_F(IniFilesTest, TwoProcessesWritingOneSectionLoseNothing) {
  constexpr int Writes = 100;
  const std::string Name = FTemp / "shared.ini";
  ASSERT_TRUE(test::RunInProcesses(2, [&](int Process) {
    TIniFile Ini(Name);
    // The first process writes A0 to A99 and the second B0 to B99. No key is shared, so a count
    // below 200 means that one process overwrote the other's work.
    for (int I = 0; I < Writes; ++I) Ini.WriteInteger("Section", std::string(1, char('A' + Process)) + std::to_string(I), I);
  }));
  TIniFile Ini(Name);
  TStringList Keys;
  Ini.ReadSection("Section", &Keys);
  EXPECT_EQ(Keys.Count(), 2 * Writes);
  // B99 is the last key of the second process and carries its loop index as value.
  EXPECT_EQ(Ini.ReadInteger("Section", "B99", -1), 99);
}

// Reading a pipe would block and replacing a device (as root) would destroy it.
TEST_F(IniFilesTest, APipeOrDeviceIsRefusedAndLeftAsItIs) {
  const std::string Fifo = FTemp / "pipe.ini";
  ASSERT_EQ(::mkfifo(Fifo.c_str(), 0666), 0);
  const std::string Expected = "Ini file " + Fifo + " is no regular file (a device or a pipe): it is neither read nor replaced";
  try {
    TIniFile(Fifo).WriteString("S", "k", "v");
    FAIL() << "a pipe was taken";
  } catch (const EIniFileException& E) {
    EXPECT_EQ(E.Message(), Expected);
  }
  EXPECT_THROW(TIniFile(Fifo).ReadString("S", "k", ""), EIniFileException);
  // The constructor alone has to raise, since a memory ini file loads its content there.
  EXPECT_THROW(TMemIniFile("/dev/null"), EIniFileException);
  struct stat St;
  // lstat looks at the path itself without following a link, so this shows that the pipe was not
  // replaced by a regular file.
  ASSERT_EQ(::lstat(Fifo.c_str(), &St), 0);
  EXPECT_TRUE(S_ISFIFO(St.st_mode));
}

TEST_F(IniFilesTest, AFailedWriteRaisesAndKeepsTheFile) {
  TIniFile Ini("Fragile");
  Ini.WriteString("S", "k", "old");
  // The hook returns an error number to make a step fail and 0 to let it go on, so the write gets
  // as far as Sync and fails there with EIO.
  SetAtomicFaultHook([](TAtomicStep S) { return S == TAtomicStep::Sync ? EIO : 0; });
  EXPECT_THROW(Ini.WriteString("S", "k", "new"), EWriteError);
  // The hook is set outside the fixture and would also break writes in later tests. EXPECT_THROW
  // above does not end the test on failure, so this reset is still reached.
  SetAtomicFaultHook(nullptr);
  EXPECT_EQ(TTempDir::ReadFile(Ini.FileName()), "[S]\nk=old\n");
  EXPECT_EQ(TIniFile("Fragile").ReadString("S", "k", ""), "old");
}

TEST_F(IniFilesTest, MemIniFileWritesOnUpdateFileOrDestruction) {
  const std::string Name = FTemp / "Mem.ini";
  {
    TMemIniFile Mem("Mem");
    Mem.WriteString("S", "k", "v");
    EXPECT_FALSE(FileExists(Name)) << "nothing on disk before UpdateFile";
    Mem.UpdateFile();
    EXPECT_EQ(TTempDir::ReadFile(Name), "[S]\nk=v\n");
    // Left without UpdateFile on purpose, so that the destructor has a change to write.
    Mem.WriteInteger("S", "n", 3);
  }
  EXPECT_EQ(TTempDir::ReadFile(Name), "[S]\nk=v\nn=3\n") << "the destructor wrote the rest";
  {
    TMemIniFile Mem("Mem");
    EXPECT_EQ(Mem.ReadInteger("s", "N", 0), 3);
    // Mem has read the file but changed nothing, so its destructor must leave this outside edit
    // alone.
    TTempDir::WriteFile(Name, "[S]\nk=changed outside\n");
    EXPECT_EQ(Mem.ReadString("S", "k", ""), "v") << "a memory copy does not reread";
  }
  EXPECT_EQ(TTempDir::ReadFile(Name), "[S]\nk=changed outside\n") << "unchanged: not written";
  TMemIniFile Mem("Mem");
  // Clearing counts as a change: UpdateFile then leaves an empty file and does not delete it.
  Mem.Clear();
  Mem.UpdateFile();
  EXPECT_EQ(TTempDir::ReadFile(Name), "");
}

}  // namespace
}  // namespace fw
