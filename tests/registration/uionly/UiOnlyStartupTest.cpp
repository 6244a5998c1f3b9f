// A program that links the ui core and nothing above it: the ui library's own start-up registers
// graphics and ui, and the message boxes answer without the controls' dialog.
#include <gtest/gtest.h>

#include "framework/ui/Forms.h"

namespace {

using namespace fw;

TEST(UiOnlyStartup, RegistersTheLayersUpToUiAndAnswersMessageBoxesWithoutADialog) {
  InitApplication();
  for (const char* Name : {"TFont", "TBitmap", "TForm", "TPopupMenu", "TMenuItem"})
    EXPECT_NE(GetClass(Name), nullptr) << Name;
  EXPECT_EQ(GetClass("TButton"), nullptr) << "the controls library is not linked";
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Application->MessageBox("Save changes?", "", MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
  ::testing::internal::GetCapturedStderr();
  DoneApplication();
}

}  // namespace
