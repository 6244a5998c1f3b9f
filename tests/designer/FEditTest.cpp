// The source viewer through its window: the highlighted file, the caret indicator and find.
#include "tools/FEdit.h"

#include <fstream>

#include "DesignerFixtures.h"
#include "framework/controls/ComCtrls.h"
#include "framework/controls/Dialogs.h"
#include "framework/controls/ListBoxes.h"
#include "framework/controls/StdCtrls.h"
#include "framework/toolbars/TB97.h"
#include "framework/win/Windows.h"

namespace {

using namespace fw;
using namespace ombrix;
using designer_fixtures::TDesignerTest;

// "Me" starts at position 30 in the editor: 12 characters and a break, 9 and a break, then 7 more.
// A line break counts as one there, though the file holds two bytes for it.
const char Source[] = "unit Orders;\r\ninterface\r\n{ find Me here }\r\nend.\r\n";

class FEditTest : public TDesignerTest {
protected:
  void SetUp() override {
    TDesignerTest::SetUp();
    const std::string File = TempDir() + "/Orders.pas";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the viewer reads it.
    std::ofstream(File, std::ios::binary) << Source;
    Viewer = NewForm<TFrmEdit>(false);
    Viewer->ShowSourceFile(File);
    test::PumpMessages();
  }
  std::string CaretText() const { return Viewer->StatusBar->Panels()->Items(0)->Text(); }
  // Types Text into the find dialog and presses Find Next.
  void FindThroughDialog(const std::string& Text) {
    // DialogForm is null until the dialog has been opened, so a test must open it first. A failed
    // ASSERT here leaves this helper but not the calling test.
    TCustomForm* Window = Viewer->FindDialog1->DialogForm();
    ASSERT_NE(Window, nullptr);
    dyn_cast<TEdit>(Window->FindComponent("FindEdit"))->SetText(Text);
    test::Click(dyn_cast<TControl>(Window->FindComponent("FindNextButton")));
  }
  TFrmEdit* Viewer = nullptr;
};

TEST_F(FEditTest, ShowsTheFileHighlightedAndMarksItsOwnWindow) {
  EXPECT_TRUE(Viewer->Visible());
  EXPECT_EQ(FrmEdit, Viewer);
  EXPECT_EQ(Viewer->Tag(), NativeInt(Viewer));
  // The break after "end." does not count as a fifth, empty line.
  EXPECT_EQ(Viewer->Editor->Lines()->Count(), 4);
  EXPECT_EQ(Viewer->Editor->Lines()->Strings(1), "interface");
  // Position 0 lies in the keyword "unit" and position 5 is the first letter of "Orders".
  const TCharFormat Keyword = Viewer->Editor->FormatAt(0);
  EXPECT_EQ(Keyword.Color, clNavy);
  EXPECT_TRUE(Keyword.Style.Contains(fsBold));
  EXPECT_FALSE(Viewer->Editor->FormatAt(5).Style.Contains(fsBold)) << "the unit's name";
  test::SaveWindowScreenshot(Viewer->Handle(), test::ScreenshotPath("FEdit-viewer"));
  Viewer->SetWidth(500);
  // The message list follows the width of the window, less 5.
  EXPECT_EQ(Viewer->ListMsg->Width(), 495);
}

TEST_F(FEditTest, CaretIndicatorIsOneBasedAndRightAligned) {
  // The click gives the editor the focus with the caret in the first line. Down and End then put
  // it behind the nine letters of "interface", which is column 10; both numbers are padded to four
  // places.
  test::Click(Viewer->Editor, {2, 2});
  test::PressKey(VK_DOWN);
  test::PressKey(VK_END);
  EXPECT_EQ(CaretText(), "Line:   2   Col:  10");
  test::PressKey(VK_HOME, {ssCtrl});
  EXPECT_EQ(CaretText(), "Line:   1   Col:   1");
}

// As in MDI editing, where the viewer stands in the main window's work area.
TEST_F(FEditTest, CtrlFOpensTheFindDialogInsideAnotherWindow) {
  auto* Frame = NewForm<TForm>();
  Frame->SetBounds(0, 0, 700, 500);
  Viewer->SetParent(Frame);
  Viewer->SetBounds(10, 10, 500, 300);
  // Keys go to the control with the focus, so the editor is clicked before Ctrl+F is pressed.
  test::Click(Viewer->Editor, {2, 2});
  test::PressKey('F', {ssCtrl});
  EXPECT_NE(Viewer->FindDialog1->DialogForm(), nullptr);
}

TEST_F(FEditTest, FindSelectsTheFirstOccurrenceCountingCase) {
  test::PressKey('F', {ssCtrl});
  ASSERT_NE(Viewer->FindDialog1->DialogForm(), nullptr) << "Ctrl+F opens the dialog";
  struct Case {
    const char* Text;
    int SelStart, SelLength;
  } Cases[] = {
      {"unit", 0, 4},        // at the very start
      {"unit", 0, 4},        // again: the same, first occurrence
      {"Me", 30, 2},
      {"absent", 30, 2},     // nothing changes
      {"me", 30, 2},         // case counts, whatever the options say
  };
  // The rows build on each other: a search without a match keeps the selection of the row before,
  // so "absent" and "me" still show 30 and 2 from "Me". The search starts from the top each time,
  // not from the caret.
  for (const Case& C : Cases) {
    FindThroughDialog(C.Text);
    EXPECT_EQ(Viewer->Editor->SelStart(), C.SelStart) << C.Text;
    EXPECT_EQ(Viewer->Editor->SelLength(), C.SelLength) << C.Text;
  }
  EXPECT_EQ(Viewer->ActiveControl(), Viewer->Editor) << "the editor takes the focus";
}

TEST_F(FEditTest, TheToolbarButtonOpensTheFindDialog) {
  // The dialog window must not exist yet, or the check after the click would prove nothing.
  ASSERT_EQ(Viewer->FindDialog1->DialogForm(), nullptr);
  EXPECT_FALSE(Viewer->ToolbarButton971->Glyph()->Empty()) << "our own glyph";
  test::Click(Viewer->ToolbarButton971);
  ASSERT_NE(Viewer->FindDialog1->DialogForm(), nullptr);
  EXPECT_TRUE(Viewer->FindDialog1->DialogForm()->Visible());
}

}  // namespace
