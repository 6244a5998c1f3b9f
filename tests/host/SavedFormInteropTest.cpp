// A saved form file goes through the Free Pascal Classes unit: its conversion to the text form
// says what ours says, and its conversion of that text back gives our component stream byte
// for byte. The small Pascal program is compiled with fpc into a temporary folder; the test is
// skipped where fpc is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "HostFixtures.h"
#include "framework/core/Filer.h"
#include "framework/core/Streams.h"
#include "framework/core/TextForm.h"

namespace {

using namespace fw;
using namespace host_fixtures;

const char* const ConverterSource = R"({ Converts a component resource file to the text form and
  back with the Classes unit:  convert text RES TXT  /  convert res TXT RES }
program convert;
{$mode objfpc}{$H+}
uses Classes, SysUtils;
var
  Input, Output: TStream;
begin
  Input := TFileStream.Create(ParamStr(2), fmOpenRead);
  Output := TFileStream.Create(ParamStr(3), fmCreate);
  if ParamStr(1) = 'text' then
    ObjectResourceToText(Input, Output)
  else
    ObjectTextToResource(Input, Output);
  Output.Free;
  Input.Free;
end.
)";

std::string Load(const std::filesystem::path& Name) {
  std::ifstream In(Name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

// The component stream inside a resource file.
std::string StreamOf(const std::string& Resource) {
  TStringStream Stream(Resource);
  ReadResourceHeader(&Stream);
  return Stream.DataString().substr(size_t(Stream.Position()));
}

class SavedFormInterop : public THostTest {
protected:
  static void SetUpTestSuite() {
    if (!std::filesystem::exists("/usr/bin/fpc")) return;
    Folder = std::filesystem::temp_directory_path() / ("ombrix-host-fpc-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Folder);
    std::ofstream(Folder / "convert.pas") << ConverterSource;
    const std::string Command = "/usr/bin/fpc -O1 -FE" + Folder.string() + " " + (Folder / "convert.pas").string() +
                                " > " + (Folder / "fpc.log").string() + " 2>&1";
    Compiled = std::system(Command.c_str()) == 0;
  }
  static void TearDownTestSuite() {
    if (!Folder.empty()) std::filesystem::remove_all(Folder);
  }
  void SetUp() override {
    if (Folder.empty()) GTEST_SKIP() << "fpc is not installed";
    ASSERT_TRUE(Compiled) << "fpc failed, see " << (Folder / "fpc.log");
    THostTest::SetUp();
  }
  static bool Convert(const char* How, const std::string& From, const std::filesystem::path& To) {
    return std::system(((Folder / "convert").string() + " " + How + " " + From + " " + To.string()).c_str()) == 0;
  }

  static inline std::filesystem::path Folder;
  static inline bool Compiled = false;
};

// Ours keeps UTF-8 text raw inside quotes; theirs spells each of its bytes as a code.
TEST_F(SavedFormInterop, TheirTextFormOfASavedFormIsOursButForNonAsciiText) {
  auto* Form = NewForm<TContactsForm>();
  Form->FormEdit1->SetUserName("clerk's");
  Form->FormEdit1->SetGlobalNotify(true);
  Form->NameEdit->SetText("Grüße");
  Form->FormEdit1->SaveForm();
  const std::string Saved = ombrix::SavedFormFileName(Form->Name());
  ASSERT_TRUE(Convert("text", Saved, Folder / "theirs.txt"));
  TStringStream In(Load(Saved));
  TStringStream OurText;
  ObjectResourceToText(&In, &OurText);
  std::string Ours = OurText.DataString();
  const std::string Raw = "Text = 'Grüße'\n";
  ASSERT_NE(Ours.find(Raw), std::string::npos) << Ours;
  EXPECT_EQ(Load(Folder / "theirs.txt"), Ours.replace(Ours.find(Raw), Raw.size(), "Text = 'Gr'#195#188#195#159'e'\n"));
}

// Their parser reads codes of 128 or more as characters, so only our text, with UTF-8 raw,
// comes back from it as our stream byte for byte.
TEST_F(SavedFormInterop, TheirBinaryOfOurTextIsOurStream) {
  auto* Form = NewForm<TContactsForm>();
  Form->FormEdit1->SetUserName("clerk's");
  Form->NameEdit->SetText("Grüße");
  Form->FormEdit1->SaveForm();
  const std::string Saved = ombrix::SavedFormFileName(Form->Name());
  TStringStream In(Load(Saved));
  TStringStream OurText;
  ObjectResourceToText(&In, &OurText);
  std::ofstream(Folder / "ours.txt", std::ios::binary) << OurText.DataString();
  ASSERT_TRUE(Convert("res", (Folder / "ours.txt").string(), Folder / "theirs.res"));
  EXPECT_EQ(StreamOf(Load(Folder / "theirs.res")), StreamOf(Load(Saved)));
}

}  // namespace
