// Tests of the start-up window: its layout, its shape (the letters and the progress strip
// only), the timer's steps, and its life during the start-up.
#include <gtest/gtest.h>

#include "DesignerFixtures.h"
#include "framework/controls/ComCtrls.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/win/Windows.h"
#include "ide/Splash.h"

namespace {

using namespace fw;
using namespace ombrix;
using namespace designer_fixtures;

class Splash_ : public TDesignerTest {};

TEST_F(Splash_, TheWindowIsCutToTheLettersAndTheProgressStrip) {
  auto* Splash = Create<TFrmSplash>(Application);
  EXPECT_EQ(Splash->ClientWidth(), 416);
  EXPECT_EQ(Splash->ClientHeight(), 159);
  EXPECT_EQ(Splash->BorderStyle(), bsNone);
  EXPECT_EQ(Splash->FormStyle(), fsStayOnTop);
  EXPECT_EQ(Splash->P1->Top(), 142);
  EXPECT_EQ(Splash->Animate4->CommonAVI(), aviFindComputer);
  EXPECT_EQ(Splash->Timer1->Interval(), 200u);
  Splash->Show();
  test::PumpMessages();
  test::SaveWindowScreenshot(Splash->Handle(), test::ScreenshotPath("ide-splash"));
  HRGN Region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(Splash->Handle(), Region), ERROR) << "the window has a region";
  // The strip is inside; the corner right of the letters and the gap below them are not.
  EXPECT_TRUE(PtInRegion(Region, 200, 150));
  EXPECT_FALSE(PtInRegion(Region, 414, 2));
  EXPECT_FALSE(PtInRegion(Region, 208, 138));
  int Inside = 0;
  for (int X = 0; X < 416; ++X) Inside += PtInRegion(Region, X, 60) ? 1 : 0;
  EXPECT_GT(Inside, 40) << "the letters cross the middle row";
  EXPECT_LT(Inside, 380) << "with gaps between them";
  DeleteObject(Region);
  const int Before = Splash->P1->Position();
  Splash->Timer1->SetEnabled(true);
  test::AdvanceTime(200);
  EXPECT_EQ(Splash->P1->Position(), Before + 5);
}

TEST_F(Splash_, TheStartUpShowsTheWindowWhileItRunsAndFreesItAtTheEnd) {
  auto* Ide = new TIde(nullptr);
  bool ShownDuringInitialize = false;
  Ide->OnInitialize = [&](TObject*) { ShownDuringInitialize = FrmSplash && FrmSplash->Visible(); };
  TIde::StartIDE();
  EXPECT_TRUE(ShownDuringInitialize);
  EXPECT_EQ(FrmSplash, nullptr) << "freed at the end";
  EXPECT_EQ(Application->MainForm(), nullptr) << "the start-up window is no main form";
  EXPECT_EQ(StartPassCount(), 351 + 301 + 301 + 501);
  delete Ide;
}

}  // namespace
