// Tests of the registry: round trips of every value type, keys and their enumeration, path
// safety, type errors, TRegIniFile defaults, and the value file on disk.
#include "framework/core/Registry.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "CoreTestSupport.h"
#include "framework/core/AtomicFile.h"
#include "framework/core/Lists.h"

namespace fw {
namespace {

using test::TEnvVar;
using test::TTempDir;

// Every test gets a registry folder of its own.
class RegistryTest : public ::testing::Test {
protected:
  TTempDir FTemp;
  // Declared after FTemp because its initialiser needs the folder's path. Members are built in
  // declaration order, so swapping the two would read a path that does not exist yet.
  TEnvVar FDir{"OMBRIX_REGISTRY_DIR", FTemp.Path().c_str()};
  // Takes the path with slashes, as it is on disk, not with the backslashes of key names. HKCU is
  // the folder of the root key a plain TRegistry starts with.
  std::string KeyFolder(const std::string& Path) const { return FTemp.Path() + "/HKCU/" + Path; }
};

TEST_F(RegistryTest, ValuesOfEveryTypeRoundTrip) {
  {
    // The inner block ends this registry before the second one opens the key, so what is read
    // below cannot come from this object's memory.
    TRegistry Reg;
    // A leading backslash starts at the root key and is not part of CurrentPath. The second
    // argument allows the whole chain of keys to be created.
    ASSERT_TRUE(Reg.OpenKey("\\Software\\Ketro\\Ombrix", true));
    EXPECT_EQ(Reg.CurrentPath(), "Software\\Ketro\\Ombrix");
    Reg.WriteString("Caption", "Orders \"2024\"\nline two\t\\ é");
    Reg.WriteExpandString("Path", "$HOME/x");
    // The lowest int has to be spelled as a subtraction: 2147483648 does not fit an int, and the
    // minus sign would only be applied afterwards.
    Reg.WriteInteger("Count", -2147483647 - 1);
    Reg.WriteBool("ShowGrid", true);
    Reg.WriteFloat("Zoom", 0.1);
    // Zero, a line break and a quote are the bytes most likely to upset a store kept as lines of
    // text.
    const unsigned char Bytes[] = {0, 1, 0xFF, '\n', '"'};
    Reg.WriteBinaryData("Data", Bytes, sizeof Bytes);
    Reg.WriteString("", "the default value");
    Reg.WriteString("Empty", "");
  }
  TRegistry Reg;
  ASSERT_TRUE(Reg.OpenKeyReadOnly("Software\\Ketro\\Ombrix"));
  EXPECT_EQ(Reg.ReadString("caption"), "Orders \"2024\"\nline two\t\\ é") << "names ignore case";
  EXPECT_EQ(Reg.ReadString("Path"), "$HOME/x");
  EXPECT_EQ(Reg.GetDataType("Path"), rdExpandString);
  EXPECT_EQ(Reg.ReadInteger("Count"), -2147483647 - 1);
  EXPECT_TRUE(Reg.ReadBool("ShowGrid"));
  // Compared exactly on purpose: 0.1 has no exact binary form, so the stored digits must be enough
  // to give the same double again.
  EXPECT_EQ(Reg.ReadFloat("Zoom"), 0.1);
  unsigned char Buf[16];
  // The result is the number of bytes stored, 5, not the 16 the buffer could hold.
  EXPECT_EQ(Reg.ReadBinaryData("Data", Buf, sizeof Buf), 5);
  // Both strings get an explicit length because the first byte is zero, which would otherwise end
  // them at once.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(Buf), 5), std::string("\0\1\xFF\n\"", 5));
  EXPECT_EQ(Reg.ReadString(""), "the default value");
  EXPECT_TRUE(Reg.ValueExists("Empty"));
  // An empty string has no characters plus one terminator, hence 1. A value that does not exist
  // gives -1, so it cannot be mistaken for one without data.
  EXPECT_EQ(Reg.GetDataSize("Empty"), 1) << "a string counts its terminator";
  EXPECT_EQ(Reg.GetDataSize("Count"), 4);
  EXPECT_EQ(Reg.GetDataSize("Missing"), -1);
  // Names come back in the order they were first written, not sorted, and the default value is
  // listed under its empty name.
  EXPECT_EQ(Reg.GetValueNames(),
            (std::vector<std::string>{"Caption", "Path", "Count", "ShowGrid", "Zoom", "Data", "", "Empty"}));
}

TEST_F(RegistryTest, OverwritingKeepsOrderAndDeletingRemoves) {
  TRegistry Reg;
  ASSERT_TRUE(Reg.OpenKey("K", true));
  Reg.WriteInteger("A", 1);
  Reg.WriteInteger("B", 2);
  // "a" is the same value as "A", so both its data and its type are replaced, while its place and
  // its spelling remain those of the first write.
  Reg.WriteString("a", "now a string");
  EXPECT_EQ(Reg.GetDataType("A"), rdString);
  EXPECT_EQ(Reg.GetValueNames(), (std::vector<std::string>{"A", "B"})) << "first spelling stays";
  // The result says whether something was removed, so the second call returns false and does not
  // raise.
  EXPECT_TRUE(Reg.DeleteValue("b"));
  EXPECT_FALSE(Reg.DeleteValue("b"));
  EXPECT_FALSE(Reg.ValueExists("B"));
}

TEST_F(RegistryTest, WrongTypesAndMissingValues) {
  TRegistry Reg;
  ASSERT_TRUE(Reg.OpenKey("K", true));
  Reg.WriteString("S", "12");
  Reg.WriteInteger("I", 12);
  // Integers, Booleans and floats have no spare result that could mean "nothing there", so a
  // missing value raises the same error as a wrong type. Strings and binary data do have one, and
  // below give an empty string and 0.
  const struct { const char* What; std::function<void()> Read; const char* Name; } Cases[] = {
      {"integer of a string", [&] { Reg.ReadInteger("S"); }, "S"},
      {"string of an integer", [&] { Reg.ReadString("I"); }, "I"},
      {"float of an integer", [&] { Reg.ReadFloat("I"); }, "I"},
      {"Boolean of a string", [&] { Reg.ReadBool("S"); }, "S"},
      {"missing integer", [&] { Reg.ReadInteger("None"); }, "None"},
      {"missing Boolean", [&] { Reg.ReadBool("None"); }, "None"},
      {"missing float", [&] { Reg.ReadFloat("None"); }, "None"},
      {"binary of a string", [&] { char B[8]; Reg.ReadBinaryData("S", B, 8); }, "S"},
  };
  for (const auto& C : Cases) {
    try {
      C.Read();
      ADD_FAILURE() << C.What << " did not raise";
    } catch (const ERegistryException& E) {
      EXPECT_EQ(E.Message(), std::string("Invalid data type for '") + C.Name + "'") << C.What;
    }
  }
  EXPECT_EQ(Reg.ReadString("None"), "");
  char B[1];
  EXPECT_EQ(Reg.ReadBinaryData("None", B, 1), 0);
  const char Two[] = {1, 2};
  Reg.WriteBinaryData("Two", Two, 2);
  // Two bytes do not fit into one, and the call raises instead of copying part of the data.
  EXPECT_THROW(Reg.ReadBinaryData("Two", B, 1), ERegistryException) << "too small a buffer";
}

TEST_F(RegistryTest, KeysCreateOpenEnumerateDelete) {
  TRegistry Reg;
  EXPECT_FALSE(Reg.KeyExists("Software"));
  EXPECT_FALSE(Reg.OpenKey("Software\\Ketro", false));
  EXPECT_EQ(Reg.CurrentPath(), "") << "a failed open keeps the current key";
  // Creates every level of the path but does not open it: the checks that follow still work from
  // the root.
  EXPECT_TRUE(Reg.CreateKey("Software\\Ketro\\Ombrix\\ToolBars"));
  EXPECT_TRUE(Reg.KeyExists("SOFTWARE\\ketro"));
  ASSERT_TRUE(Reg.OpenKey("software\\KETRO", false));
  EXPECT_TRUE(Reg.KeyExists("Ombrix")) << "relative to the current key";
  EXPECT_TRUE(Reg.KeyExists("\\Software\\Ketro")) << "from the root";
  ASSERT_TRUE(Reg.OpenKey("Ombrix", false));
  // CurrentPath repeats the spelling used to open each key, while the folders on disk keep the
  // spelling they were created with; comparing the two as exact strings would go wrong.
  EXPECT_EQ(Reg.CurrentPath(), "software\\KETRO\\Ombrix");
  EXPECT_TRUE(DirectoryExists(KeyFolder("Software/Ketro/Ombrix/ToolBars"))) << "first spelling on disk";

  // Created out of order and in mixed case. GetKeyNames sorts without regard to case; plain byte
  // order would put "Palette" before "b".
  for (const char* Name : {"b", "A", "c", "Palette"}) EXPECT_TRUE(Reg.CreateKey(std::string("ToolBars\\") + Name));
  ASSERT_TRUE(Reg.OpenKey("ToolBars", false));
  // A value stored in the key must not turn up among its subkeys.
  Reg.WriteInteger("NotAKey", 1);
  EXPECT_TRUE(Reg.HasSubKeys());
  EXPECT_EQ(Reg.GetKeyNames(), (std::vector<std::string>{"A", "b", "c", "Palette"}));
  TStringList Names;
  Reg.GetKeyNames(&Names);
  EXPECT_EQ(Names.CommaText(), "A,b,c,Palette");

  EXPECT_TRUE(Reg.DeleteKey("\\Software\\Ketro\\Ombrix\\ToolBars\\b"));
  EXPECT_FALSE(Reg.DeleteKey("b"));
  // Removes the key with all that lies below it, including the key this registry has open. The
  // write that follows must raise instead of quietly bringing the deleted key back.
  EXPECT_TRUE(Reg.DeleteKey("\\Software"));
  EXPECT_FALSE(Reg.KeyExists("\\Software"));
  EXPECT_THROW(Reg.WriteInteger("X", 1), ERegistryException) << "the open key was deleted";
  EXPECT_FALSE(Reg.DeleteKey("\\")) << "the root key stays";
  Reg.CloseKey();
  EXPECT_EQ(Reg.CurrentPath(), "");
}

TEST_F(RegistryTest, PathsNeverLeaveTheRegistryFolder) {
  TRegistry Reg;
  ASSERT_TRUE(Reg.OpenKey("Safe", true));
  // Refused are "." and ".." as a whole part of the path, a slash anywhere, and an empty part
  // between two backslashes. Reading, creating and deleting must all apply the same check, so each
  // name goes through four calls.
  for (const char* Bad : {"..\\x", "\\..", "a\\..\\..\\b", ".", "a\\.\\b", "/etc", "a/b", "a\\\\b",
                          "\\\\a", "..", "x\\..", "\\.\\"}) {
    EXPECT_THROW(Reg.OpenKey(Bad, true), ERegistryException) << Bad;
    EXPECT_THROW(Reg.KeyExists(Bad), ERegistryException) << Bad;
    EXPECT_THROW(Reg.CreateKey(Bad), ERegistryException) << Bad;
    EXPECT_THROW(Reg.DeleteKey(Bad), ERegistryException) << Bad;
  }
  // The length is given because the literal would otherwise end at the zero byte and pass as the
  // valid name "a".
  EXPECT_THROW(Reg.OpenKey(std::string("a\0b", 3), true), ERegistryException) << "NUL";
  try {
    Reg.OpenKey("..\\x", true);
  } catch (const ERegistryException& E) {
    EXPECT_EQ(E.Message(), "Invalid registry key name '..\\x'");
  }
  // The refused names were tried with creation allowed, so the listing also proves that none of
  // them left a folder behind before raising.
  EXPECT_EQ(TTempDir::ListFolder(FTemp.Path()), "HKCU");
  EXPECT_EQ(TTempDir::ListFolder(FTemp.Path() + "/HKCU"), "Safe");

  // Names that are odd but harmless are kept as they are, never as paths.
  ASSERT_TRUE(Reg.OpenKey("\\.hidden\\100%\\tab\tname\\...", true));
  // Back to the root, so that GetKeyNames lists the top-level keys. Three dots are an ordinary
  // name here; only one or two dots alone are refused.
  Reg.CloseKey();
  EXPECT_EQ(Reg.GetKeyNames(), (std::vector<std::string>{".hidden", "Safe"}));
  ASSERT_TRUE(Reg.OpenKey(".HIDDEN\\100%", false));
  EXPECT_EQ(Reg.GetKeyNames(), (std::vector<std::string>{"tab\tname"}));
  EXPECT_TRUE(Reg.KeyExists("tab\tname\\..."));
}

TEST_F(RegistryTest, RootKeysAreSeparateFolders) {
  TRegistry User;
  ASSERT_TRUE(User.OpenKey("Shared", true));
  User.WriteInteger("V", 1);
  TRegistry Machine(HKEY_LOCAL_MACHINE);
  EXPECT_FALSE(Machine.KeyExists("Shared"));
  ASSERT_TRUE(Machine.OpenKey("Shared", true));
  Machine.WriteInteger("V", 2);
  // Both roots hold a key "Shared" with a value "V"; writing 2 through one must not touch the 1 in
  // the other.
  EXPECT_EQ(User.ReadInteger("V"), 1);
  EXPECT_TRUE(DirectoryExists(FTemp.Path() + "/HKLM/Shared"));
  EXPECT_THROW(User.SetRootKey(0x1234), ERegistryException);
  User.SetRootKey(HKEY_LOCAL_MACHINE);
  EXPECT_EQ(User.CurrentPath(), "") << "changing the root closes the key";
}

TEST_F(RegistryTest, ReadOnlyKeysRefuseWrites) {
  TRegistry Reg;
  ASSERT_TRUE(Reg.CreateKey("K"));
  // Opening for reading never creates, so a key that is not there gives false.
  EXPECT_FALSE(Reg.OpenKeyReadOnly("Missing"));
  ASSERT_TRUE(Reg.OpenKeyReadOnly("K"));
  try {
    Reg.WriteString("X", "y");
    FAIL() << "wrote through a read-only key";
  } catch (const ERegistryException& E) {
    EXPECT_EQ(E.Message(), "Failed to set data for 'X'. the key is open for reading only");
  }
  EXPECT_FALSE(Reg.DeleteValue("X"));
}

TEST_F(RegistryTest, AFailedWriteKeepsTheOldValues) {
  TRegistry Reg;
  ASSERT_TRUE(Reg.OpenKey("K", true));
  Reg.WriteString("Keep", "old");
  // With lazy writing off, the failure is expected from WriteString itself and not from some later
  // write.
  Reg.SetLazyWrite(false);
  // The hook is asked at each step and returns an error number, or 0 to let the step go on. Here
  // only the write step fails, as if the disk were full.
  SetAtomicFaultHook([](TAtomicStep S) { return S == TAtomicStep::Write ? ENOSPC : 0; });
  EXPECT_THROW(Reg.WriteString("Keep", "new"), ERegistryException);
  // The hook is not tied to this registry, so it must be taken out before other code writes. The
  // check above is an EXPECT, which goes on after a failure and so always gets here; an ASSERT
  // would return early.
  SetAtomicFaultHook(nullptr);
  EXPECT_EQ(Reg.ReadString("Keep"), "old");
}

// The read-modify-write of a key's value file is serialised between processes: nothing lost.
TEST_F(RegistryTest, TwoProcessesWritingOneKeyLoseNothing) {
  constexpr int Writes = 100;
  ASSERT_TRUE(test::RunInProcesses(2, [&](int Process) {
    TRegistry Reg;
    if (!Reg.OpenKey("Shared", true)) throw ERegistryException("no key");
    // The two processes write different names, A0 to A99 and B0 to B99, into the same key. If one
    // wrote back a file it had read before the other's change, names would vanish and the total
    // would fall below 200.
    for (int I = 0; I < Writes; ++I) Reg.WriteInteger(std::string(1, char('A' + Process)) + std::to_string(I), I);
  }));
  TRegistry Reg;
  ASSERT_TRUE(Reg.OpenKey("Shared", false));
  EXPECT_EQ(Reg.GetValueNames().size(), size_t(2 * Writes));
  EXPECT_EQ(Reg.ReadInteger("B99"), 99);
}

TEST_F(RegistryTest, TheValueFileIsReadableTextAndDamageIsReported) {
  TRegistry Reg;
  ASSERT_TRUE(Reg.OpenKey("K", true));
  Reg.WriteString("Name", "a\"b");
  Reg.WriteInteger("Int", 42);
  const char Bin[] = {0x0A, char(0xFF)};
  Reg.WriteBinaryData("Bin", Bin, 2);
  // The values of a key live in one file inside its folder, one line each: a type word, the quoted
  // name, then the data. Quotes in strings get a backslash, and bytes are pairs of hex digits
  // without gaps.
  const std::string File = KeyFolder("K/.values");
  const std::string Text = TTempDir::ReadFile(File);
  EXPECT_NE(Text.find("string \"Name\" \"a\\\"b\"\n"), std::string::npos) << Text;
  EXPECT_NE(Text.find("integer \"Int\" 42\n"), std::string::npos) << Text;
  EXPECT_NE(Text.find("binary \"Bin\" 0AFF\n"), std::string::npos) << Text;

  // Among the damage: a word where a number belongs, an open quote, an odd count of hex digits,
  // two names that differ only in case, a name without quotes and leftover text after a value.
  for (const char* Damaged : {"integer \"I\" x\n", "string \"S\" \"open\n", "float \"F\" 1\n",
                              "binary \"B\" ABC\n", "string \"A\" \"1\"\nstring \"a\" \"2\"\n",
                              "string Name \"x\"\n", "integer \"I\" 1 2\n"}) {
    // The file changes behind the open registry, and the next read must notice. No case holds a
    // value "X", which alone would read as an empty string, so the exception comes from parsing
    // the whole file.
    TTempDir::WriteFile(File, Damaged);
    EXPECT_THROW(Reg.ReadString("X"), ERegistryException) << Damaged;
  }
}

// ---------------------------------------------------------------------------------------------
// TRegIniFile

TEST_F(RegistryTest, RegIniFileSectionsAreSubkeysWithDefaults) {
  {
    TRegIniFile Ini("\\Software\\Ketro\\Ombrix");
    // Nothing has been written yet. Reading with a default neither needs the section nor raises
    // because it is not there.
    EXPECT_TRUE(Ini.ReadBool("IDE", "ShowGrid", true)) << "missing section: the default";
    EXPECT_FALSE(Ini.ReadBool("IDE", "SnapToGrid", false));
    EXPECT_EQ(Ini.ReadInteger("IDE", "Grid", 8), 8);
    EXPECT_EQ(Ini.ReadString("IDE", "Name", "dflt"), "dflt");
    Ini.WriteBool("IDE", "ShowRulerX", false);
    Ini.WriteBool("IDE", "ShowGrid", true);
    Ini.WriteInteger("IDE", "Grid", 4);
    Ini.WriteString("Paths", "Last", "/tmp/x.qsf");
  }
  TRegIniFile Ini("Software\\Ketro\\Ombrix");
  EXPECT_EQ(Ini.FileName(), "Software\\Ketro\\Ombrix");
  // The default is the opposite of the stored value, so a true result would mean the value had not
  // been found. The names also differ in case from those written.
  EXPECT_FALSE(Ini.ReadBool("ide", "showrulerx", true));
  EXPECT_TRUE(Ini.ReadBool("IDE", "ShowGrid", false));
  EXPECT_EQ(Ini.ReadInteger("IDE", "Grid", 8), 4);
  EXPECT_EQ(Ini.ReadInteger("Paths", "Last", 7), 7) << "a string that is no number: the default";
  EXPECT_EQ(Ini.ReadBool("IDE", "Missing", true), true);

  TStringList L;
  // The same list is passed to each of the calls below, so every one of them must replace its
  // content and not append.
  Ini.ReadSections(&L);
  EXPECT_EQ(L.CommaText(), "IDE,Paths");
  Ini.ReadSection("IDE", &L);
  EXPECT_EQ(L.CommaText(), "ShowRulerX,ShowGrid,Grid");
  Ini.ReadSectionValues("IDE", &L);
  // Booleans are listed as 0 and 1, and the values keep the order in which they were first
  // written.
  EXPECT_EQ(L.CommaText(), "ShowRulerX=0,ShowGrid=1,Grid=4");

  // In this class DeleteKey takes a section and a name and removes that one value; EraseSection is
  // the call that removes the whole section.
  Ini.DeleteKey("IDE", "Grid");
  EXPECT_EQ(Ini.ReadInteger("IDE", "Grid", 8), 8);
  Ini.EraseSection("Paths");
  Ini.ReadSections(&L);
  EXPECT_EQ(L.CommaText(), "IDE");

  // A section may have been written as integers by TRegistry: both read.
  TRegistry Reg;
  ASSERT_TRUE(Reg.OpenKey("\\Software\\Ketro\\Ombrix\\IDE", false));
  // Written through another object while Ini exists, so Ini has to see changes it did not make.
  // The integer 1 then reads as true.
  Reg.WriteInteger("FillRect", 1);
  Reg.WriteBinaryData("Bin", "x", 1);
  EXPECT_TRUE(Ini.ReadBool("IDE", "FillRect", false));
  // The default covers a value that is absent or a string that is no number. Other types that do
  // not fit still raise, even though a default was passed.
  EXPECT_THROW(Ini.ReadInteger("IDE", "Bin", 0), ERegistryException) << "binary is no integer";
  EXPECT_THROW(Ini.ReadString("IDE", "FillRect", ""), ERegistryException) << "an integer is no string";
  EXPECT_THROW(Ini.ReadString("..\\x", "a", ""), ERegistryException) << "sections are checked paths";
}

TEST(RegistryFolder, ComesFromTheEnvironment) {
  TEnvVar Dir("OMBRIX_REGISTRY_DIR", "/reg/dir");
  EXPECT_EQ(RegistryFolder(), "/reg/dir");
  // A null value stands for a variable that is not set, which sends the lookup on to the next
  // source.
  TEnvVar NoDir("OMBRIX_REGISTRY_DIR", nullptr);
  TEnvVar Xdg("XDG_CONFIG_HOME", "/xdg");
  EXPECT_EQ(RegistryFolder(), "/xdg/ombrix/registry");
  // Only an absolute path is accepted here; otherwise the result would depend on the folder the
  // program was started in. The lookup falls back to .config under HOME.
  TEnvVar RelativeXdg("XDG_CONFIG_HOME", "relative");
  TEnvVar Home("HOME", "/home/someone");
  EXPECT_EQ(RegistryFolder(), "/home/someone/.config/ombrix/registry") << "a relative XDG path is ignored";
}

}  // namespace
}  // namespace fw
