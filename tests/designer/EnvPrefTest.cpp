// The preferences dialog, shown modally over a started IDE and driven through its controls.
#include "tools/EnvPref.h"

#include "DesignerFixtures.h"
#include "components/colorcombo.h"
#include "framework/controls/StdCtrls.h"
#include "framework/core/SysUtils.h"

namespace {

using namespace fw;
using namespace ombrix;
using designer_fixtures::TDesignerTest;

// The fixture gives the IDE settings that can be told apart, steps 6 and 7, a navy grid and no
// vertical ruler, so a test can compare whole settings as text.
class EnvPrefTest : public TDesignerTest {
protected:
  void SetUp() override {
    TDesignerTest::SetUp();
    UseStandInWindows();
    TIde::StartIDE();
    ASSERT_NE(IDE, nullptr);
    IDE->SetGridStepX(6);
    IDE->SetGridStepY(7);
    IDE->GridColor = clNavy;
    IDE->SetShowRulerY(false);
    // The dialog is made last, since the tests expect its controls to show the values set above.
    Dialog = Create<TFrmPref>(Application);
  }
  void TearDown() override {
    // The dialog goes before the base fixture winds down, while the pointer is still good whatever
    // happens there to what Application owns.
    delete Dialog;
    TDesignerTest::TearDown();
  }
  // A fresh dialog each time, as the main window makes one per showing.
  void Reopen() {
    delete Dialog;
    Dialog = Create<TFrmPref>(Application);
  }
  TModalResult Run(std::vector<test::TStep> Steps) { return test::RunModalWith(Dialog, std::move(Steps)); }
  // Every setting the dialog writes, as one text.
  static std::string Settings() {
    // The colour prints as hexadecimal with blue in the high byte, so clNavy reads 800000 and
    // clRed reads FF.
    return Format("grid %d snap %d fill %d colour %x steps %d,%d rulers %d,%d", int(IDE->ShowGrid()),
                  int(IDE->SnapToGrid()), int(IDE->FillRect), unsigned(IDE->GridColor),
                  IDE->GridStepX(), IDE->GridStepY(), int(IDE->ShowRulerX()),
                  int(IDE->ShowRulerY()));
  }
  TFrmPref* Dialog = nullptr;
};

TEST_F(EnvPrefTest, ShowsTheIdeSettingsAndMarksItself) {
  EXPECT_EQ(Dialog->Tag(), NativeInt(Dialog));
  EXPECT_EQ(Dialog->E1->Text(), "6");
  EXPECT_EQ(Dialog->E2->Text(), "7");
  EXPECT_TRUE(Dialog->DispGrid->Checked());
  EXPECT_TRUE(Dialog->SRX->Checked());
  EXPECT_FALSE(Dialog->SRY->Checked());
  EXPECT_EQ(Dialog->CC1->Selection(), clNavy);
  // Items count from 0, so clNone is the nineteenth entry and a count above 19 means more entries
  // come after it.
  EXPECT_EQ(Dialog->CC1->Items()->Strings(18), "clNone");
  EXPECT_GT(Dialog->CC1->Items()->Count(), 19) << "the colour table follows the designed entries";
}

TEST_F(EnvPrefTest, OkAppliesAndCancelAppliesNothing) {
  const std::string Before = Settings();
  auto Edit = [this] {
    test::Click(Dialog->SnapGrid);
    test::Click(Dialog->SRY);
    Dialog->E1->SetText("12");
    Dialog->CC1->SetSelection(clRed);
  };
  EXPECT_EQ(Run({Edit, [this] { test::Click(Dialog->Button2); }}), mrCancel);
  EXPECT_EQ(Settings(), Before);
  // The cancelled dialog still holds the edited values, so confirming it would apply them; a new
  // one starts from the settings.
  Reopen();
  EXPECT_EQ(Run({[this] { test::Click(Dialog->Button1); }}), mrOk);
  EXPECT_EQ(Settings(), Before) << "confirming the values shown changes nothing";
  Reopen();
  EXPECT_EQ(Run({Edit, [this] { test::Click(Dialog->Button1); }}), mrOk);
  // Edit turns snap and the vertical ruler from 0 to 1, the first step from 6 to 12 and the colour
  // to red; the second step keeps its 7.
  EXPECT_EQ(Settings(), "grid 1 snap 1 fill 0 colour FF steps 12,7 rulers 1,1");
}

TEST_F(EnvPrefTest, ACustomColourShowsNoEntryAndConfirmsAsBlack) {
  IDE->GridColor = TColor(0x123456);
  Reopen();
  EXPECT_EQ(Dialog->CC1->ItemIndex(), -1);
  EXPECT_EQ(Run({[this] { test::Click(Dialog->Button1); }}), mrOk);
  EXPECT_EQ(IDE->GridColor, TColor(0));
}

TEST_F(EnvPrefTest, AGridStepBelowOneIsRefusedBesideItsBox) {
  const std::string Before = Settings();
  TModalResult Result = Run({
      [this] {
        test::Click(Dialog->SnapGrid);
        Dialog->E2->SetText("0");
        test::Click(Dialog->Button1);
      },
      [this, Before] {
        EXPECT_TRUE(Dialog->Visible()) << "the dialog stays open";
        EXPECT_TRUE(Dialog->StepError2->Visible());
        EXPECT_FALSE(Dialog->StepError1->Visible());
        EXPECT_EQ(Settings(), Before) << "nothing applied";
        // Now both boxes are wrong, which shows that a bad first box does not end the check before
        // the second.
        Dialog->E2->SetText("-3");
        Dialog->E1->SetText("0");
        test::Click(Dialog->Button1);
      },
      [this] {
        EXPECT_TRUE(Dialog->StepError1->Visible() && Dialog->StepError2->Visible());
        test::SaveWindowScreenshot(Dialog->Handle(), test::ScreenshotPath("EnvPref-refused"));
        Dialog->E1->SetText("4");
        Dialog->E2->SetText("4");
        test::Click(Dialog->Button1);
      },
  });
  EXPECT_EQ(Result, mrOk);
  EXPECT_FALSE(Dialog->StepError1->Visible() || Dialog->StepError2->Visible());
  EXPECT_EQ(IDE->GridStepX(), 4);
  // The box ticked in the first step kept its tick through both refusals.
  EXPECT_TRUE(IDE->SnapToGrid());
}

TEST_F(EnvPrefTest, AStepThatIsNoNumberStopsAfterTheFirstSettings) {
  Dialog->DispGrid->SetChecked(false);
  Dialog->FillRect->SetChecked(true);
  Dialog->SRX->SetChecked(false);
  Dialog->E1->SetText("ten");
  Dialog->E2->SetText("9");
  // The handler is called directly, so the exception reaches EXPECT_THROW with no message loop in
  // between.
  EXPECT_THROW(Dialog->Button1Click(Dialog->Button1), EConvertError);
  // The settings go in one after another with no way back: grid and fill have changed, but the
  // steps stay 6,7 although the second box held a valid 9, and ruler X stays 1 although it was
  // unticked.
  EXPECT_EQ(Settings(), "grid 0 snap 0 fill 1 colour 800000 steps 6,7 rulers 1,0");
}

}  // namespace
