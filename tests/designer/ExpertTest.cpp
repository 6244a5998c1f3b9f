// The source generator and the component walk, on a small tree of owned components.
#include "tools/Expert.h"

#include <fstream>
#include <sstream>

#include "DesignerFixtures.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/StdCtrls.h"
#include "framework/core/SysUtils.h"

namespace {

using namespace fw;
using namespace ombrix;
using designer_fixtures::TDesignedForm;
using designer_fixtures::TDesignerTest;

// The writers keep what they were last given, as real writers tell the passes apart.
int LastIndex = -1;
std::string SectionLine;

// Data is the output file handed through as an untyped pointer, so each component visited gives
// one line with its name.
void WriteName(TComponent* Component, void* Data) {
  static_cast<TTextFile*>(Data)->WriteLn(Component->Name());
}
void WriteHeader(TTextFile& File) { File.WriteLn("head"); }
// The footer starts with AddReturn, which gives the empty line before "foot" in the expected
// texts.
void WriteFooter(TTextFile& File) {
  AddReturn(File);
  File.WriteLn("foot");
}
// A section reaches the file in two ways: "#" is written directly, while the text left in Line is
// written by the generator afterwards, which gives "#section0" on one line.
void WriteSection(int Index, TTextFile& File, std::string& Line) {
  LastIndex = Index;
  File.Write("#");
  Line = SectionLine + std::to_string(Index);
}
// Line stays empty here, and the generator then writes no line for it, not even a blank one.
void WriteEmptySection(int Index, TTextFile&, std::string&) { LastIndex = Index; }
void FailingWriter(TComponent*, void*) { throw EInvalidOperation("writer failed"); }

// Binary mode keeps the "\r\n" pairs as they are on disk. A file that can't be opened reads as an
// empty string.
std::string ReadFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

class ExpertTest : public TDesignerTest {
protected:
  // Form owns Button1 and Panel; Panel owns Inner, a button placed on the form.
  void SetUp() override {
    TDesignerTest::SetUp();
    Form = NewForm<TDesignedForm>(false);
    Form->SetName("Form");
    auto* Panel = new TPanel(Form);
    Panel->SetName("Panel");
    Panel->SetParent(Form);
    auto* Inner = new TButton(Panel);
    Inner->SetName("Inner");
    Inner->SetParent(Form);
    // Both variables outlive a test, so they are set anew for each one.
    LastIndex = -1;
    SectionLine = "section";
  }
  std::string Generate(int LastSection, TFileWriter Header, TFileWriter Footer,
                       TSectionWriter Section) {
    GenerateOutpuFile(TempDir() + "/", "Out.pas", LastSection, Form, WriteName, Header, Footer,
                      Section);
    return ReadFile(TempDir() + "/Out.pas");
  }
  TDesignedForm* Form = nullptr;
};

TEST_F(ExpertTest, WalkFollowsOwnershipDepthFirstParentFirst) {
  std::string Names;
  IterateComponent(
      Form, [](TComponent* C, void* Data) { *static_cast<std::string*>(Data) += C->Name() + " "; },
      &Names);
  // Form itself is not visited. Inner is reached through its owner Panel, though its parent is the
  // form.
  EXPECT_EQ(Names, "Button1 Panel Inner ");
}

// LastSection is the last index and is included: 1 means sections 0 and 1, with one more pass over
// the tree before them, and -1 leaves that first pass alone.
TEST_F(ExpertTest, FileLayouts) {
  const std::string Pass = "Button1\r\nPanel\r\nInner\r\n";
  struct Case {
    const char* What;
    int LastSection;
    TFileWriter Header, Footer;
    TSectionWriter Section;
    std::string Expected;
  } Cases[] = {
      {"no section", -1, WriteHeader, WriteFooter, WriteSection,
       "head\r\n" + Pass + "\r\nfoot\r\n"},
      {"two sections", 1, WriteHeader, WriteFooter, WriteSection,
       "head\r\n" + Pass + "#section0\r\n" + Pass + "#section1\r\n" + Pass + "\r\nfoot\r\n"},
      {"empty section lines", 1, nullptr, nullptr, WriteEmptySection, Pass + Pass + Pass},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(Generate(C.LastSection, C.Header, C.Footer, C.Section), C.Expected) << C.What;
    // LastIndex is not reset between cases, so the case without sections has to come first, while
    // the value is still -1.
    EXPECT_EQ(LastIndex, C.LastSection) << C.What;
  }
}

TEST_F(ExpertTest, RewritesAnExistingFile) {
  { std::ofstream(TempDir() + "/Out.pas") << "a much longer old content than the new one\n"; }
  // The exact match shows that nothing of the longer old text is left. The header, footer and
  // section writers may all be null.
  EXPECT_EQ(Generate(-1, nullptr, nullptr, nullptr), "Button1\r\nPanel\r\nInner\r\n");
}

TEST_F(ExpertTest, ErrorsEndTheCall) {
  EXPECT_THROW(GenerateOutpuFile(TempDir() + "/missing/", "Out.pas", 0, Form, WriteName,
                                 WriteHeader, WriteFooter, WriteSection),
               EFCreateError);
  EXPECT_THROW(GenerateOutpuFile(TempDir() + "/", "Out.pas", 0, Form, FailingWriter,
                                 WriteHeader, WriteFooter, WriteSection),
               EInvalidOperation);
  // The writer fails on the first component, so the file holds the header but no footer, and it
  // can be read back at once after the exception.
  EXPECT_EQ(ReadFile(TempDir() + "/Out.pas"), "head\r\n");
}

}  // namespace
