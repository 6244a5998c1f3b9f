// Tests of the buttons with pictures: speed button groups, the flat look, bitmap button kinds
// with their captions, results and roles, their streaming and their glyphs.
#include <gtest/gtest.h>

#include "framework/core/TextForm.h"
#include "framework/controls/Buttons.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/Glyphs.h"
#include "tests/controls/StdCtrlsTestForm.h"

namespace fw {
namespace {

using test::TStdFormTest;

// ---- Speed buttons ----------------------------------------------------------------------------------

class SpeedButtonTest : public TStdFormTest {
protected:
  // Three buttons of group 1 side by side on Parent.
  std::vector<TSpeedButton*> Group(TWinControl* Parent, int Top) {
    std::vector<TSpeedButton*> Buttons;
    for (int I = 0; I < 3; ++I) {
      auto* B = Add<TSpeedButton>(Bounds(10 + I * 30, Top, 25, 22), Parent);
      B->SetGroupIndex(1);
      Buttons.push_back(B);
    }
    return Buttons;
  }
  static int DownCount(const std::vector<TSpeedButton*>& Buttons) {
    int N = 0;
    for (TSpeedButton* B : Buttons) N += B->Down() ? 1 : 0;
    return N;
  }
};

TEST_F(SpeedButtonTest, AGroupKeepsAtMostOneButtonDown) {
  const auto Buttons = Group(Form, 10);
  // The edit holds the focus during the clicks; a button that took it would be caught by the last
  // check.
  auto* Edit = Add<TEdit>(Bounds(10, 60, 100, 21));
  int Clicks = 0;
  for (TSpeedButton* B : Buttons) B->OnClick = [&](TObject*) { ++Clicks; };
  ShowForm();
  Edit->SetFocus();
  test::Click(Buttons[0]);
  EXPECT_TRUE(Buttons[0]->Down());
  test::Click(Buttons[2]);
  EXPECT_TRUE(Buttons[2]->Down());
  EXPECT_EQ(DownCount(Buttons), 1);
  // This click changes nothing in the group yet still fires OnClick, which makes it the third of
  // the three counted.
  test::Click(Buttons[2]);
  EXPECT_TRUE(Buttons[2]->Down()) << "without AllowAllUp the down button stays down";
  EXPECT_EQ(Clicks, 3);
  Buttons[1]->SetDown(true);
  EXPECT_EQ(DownCount(Buttons), 1);
  EXPECT_TRUE(Buttons[1]->Down());
  EXPECT_TRUE(Edit->Focused()) << "speed buttons never take the focus";
}

TEST_F(SpeedButtonTest, AllowAllUpLetsTheDownButtonComeUpForTheWholeGroup) {
  const auto Buttons = Group(Form, 10);
  // Set on the first button, read on the third and put to use by the second, the setting has to
  // reach the whole group.
  Buttons[0]->SetAllowAllUp(true);
  ShowForm();
  EXPECT_TRUE(Buttons[2]->AllowAllUp()) << "the group shares AllowAllUp";
  test::Click(Buttons[1]);
  test::Click(Buttons[1]);
  EXPECT_EQ(DownCount(Buttons), 0);
}

TEST_F(SpeedButtonTest, ADownButtonJoiningAParentTakesTheGroupAndShowsItsState) {
  auto* Panel = Add<TPanel>(Bounds(0, 100, 200, 50));
  const auto Buttons = Group(Panel, 10);
  Buttons[1]->SetDown(true);
  // It goes down while still outside the panel, where it does not meet the panel's group of the
  // same index. The conflict with Buttons[1] arises in SetParent, and the button that arrives
  // wins.
  auto* Newcomer = Add<TSpeedButton>(Bounds(10, 10, 25, 22));
  Newcomer->SetGroupIndex(1);
  Newcomer->SetDown(true);
  Newcomer->SetParent(Panel);
  EXPECT_EQ(DownCount(Buttons), 0);
  EXPECT_EQ(Buttons[1]->State(), bsUp) << "the button that came up shows it";
  EXPECT_EQ(Newcomer->State(), bsExclusive);
}

TEST_F(SpeedButtonTest, GroupsOfDifferentParentsAndIndexesAreApart) {
  auto* Panel = Add<TPanel>(Bounds(0, 100, 200, 50));
  // Both groups have index 1, so the parent is what keeps them apart.
  const auto Here = Group(Form, 10);
  const auto There = Group(Panel, 10);
  auto* Alone = Add<TSpeedButton>(Bounds(150, 10, 25, 22));
  ShowForm();
  test::Click(Here[0]);
  test::Click(There[1]);
  EXPECT_TRUE(Here[0]->Down());
  EXPECT_TRUE(There[1]->Down());
  test::Click(Alone);
  EXPECT_FALSE(Alone->Down()) << "a button without a group springs back";
  // No group index was set, so even an assignment from code does not hold it down.
  Alone->SetDown(true);
  EXPECT_FALSE(Alone->Down());
}

TEST_F(SpeedButtonTest, APressedButtonLooksSunkUntilReleasedAndAFlatOneShowsItsBevelOnHover) {
  auto* Button = Add<TSpeedButton>(Bounds(10, 10, 40, 22));
  auto* Flat = Add<TSpeedButton>(Bounds(60, 10, 40, 22));
  Flat->SetFlat(true);
  ShowForm();
  // Point (5, 0) is on the top edge: highlight there means raised, dark shadow means pressed.
  EXPECT_EQ(test::PixelOf(Button, {5, 0}), test::PixelOfColor(clBtnHighlight));
  test::MoveMouseTo(Button);
  // The click is split into its halves so that the state can be read while the mouse is held.
  test::MouseDown();
  EXPECT_EQ(Button->State(), bsDown);
  EXPECT_EQ(test::PixelOf(Button, {5, 0}), test::PixelOfColor(cl3DDkShadow));
  test::MouseUp();
  EXPECT_EQ(Button->State(), bsUp);

  // The mouse is still over the first button, which ends at 50, so the flat one starting at 60 has
  // no hover yet.
  EXPECT_EQ(test::PixelOf(Flat, {5, 0}), test::PixelOfColor(clBtnFace)) << "flat: no bevel";
  test::MoveMouseTo(Flat);
  EXPECT_TRUE(Flat->MouseInControl());
  EXPECT_EQ(test::PixelOf(Flat, {5, 0}), test::PixelOfColor(clBtnHighlight)) << "the bevel shows on hover";
  test::MoveMouse({5, 5});
  EXPECT_FALSE(Flat->MouseInControl());
}

// ---- Bitmap buttons ---------------------------------------------------------------------------------

class BitBtnTest : public TStdFormTest {};

TEST_F(BitBtnTest, EachKindHasItsCaptionResultAndRole) {
  struct TCase {
    TBitBtnKind Kind;
    const char* Caption;
    TModalResult Result;
    bool Default;
    bool Cancel;
  };
  // OK and Yes answer Enter as default buttons, Cancel and No answer Escape. Help and Close carry
  // mrNone, as they give no result to a modal form; what Close does instead has a test below.
  const TCase Cases[] = {
      {bkOK, "OK", mrOk, true, false},          {bkCancel, "Cancel", mrCancel, false, true},
      {bkHelp, "&Help", mrNone, false, false},  {bkYes, "&Yes", mrYes, true, false},
      {bkNo, "&No", mrNo, false, true},         {bkClose, "&Close", mrNone, false, false},
      {bkAbort, "Abort", mrAbort, false, false}, {bkRetry, "&Retry", mrRetry, false, false},
      {bkIgnore, "&Ignore", mrIgnore, false, false}, {bkAll, "&All", mrAll, false, false},
  };
  for (const TCase& Case : Cases) {
    // A fresh button for each kind keeps a caption or result of the previous kind from satisfying
    // the next case.
    auto* Button = Add<TBitBtn>(Bounds(10, 10, 75, 25));
    Button->SetKind(Case.Kind);
    EXPECT_EQ(Button->Kind(), Case.Kind);
    EXPECT_EQ(Button->Caption(), Case.Caption);
    EXPECT_EQ(Button->ModalResult(), Case.Result) << Case.Caption;
    EXPECT_EQ(Button->Default(), Case.Default) << Case.Caption;
    EXPECT_EQ(Button->Cancel(), Case.Cancel) << Case.Caption;
    EXPECT_FALSE(Button->Glyph()->Empty()) << Case.Caption;
    delete Button;
  }
}

TEST_F(BitBtnTest, ChangingWhatAKindGaveMakesTheButtonCustom) {
  auto* Button = Add<TBitBtn>(Bounds(10, 10, 75, 25));
  Button->SetKind(bkOK);
  Button->SetCaption("Fine");
  EXPECT_EQ(Button->Kind(), bkOK) << "a caption of its own keeps the kind";
  // bkOK gave mrOk; with mrYes the button no longer matches its kind, so Kind reads bkCustom.
  Button->SetModalResult(mrYes);
  EXPECT_EQ(Button->Kind(), bkCustom);
}

TEST_F(BitBtnTest, AStandardKindStreamsAsItsKindAlone) {
  Form->SetName("KindsForm");
  auto* Button = Add<TBitBtn>(Bounds(10, 10, 75, 25));
  Button->SetName("OkButton");
  Button->SetKind(bkOK);
  const std::string Text = ComponentToText(Form);
  EXPECT_NE(Text.find("Kind = bkOK"), std::string::npos) << Text;
  // These parts must be absent because reading the kind back restores them; the copy below shows
  // that from the text alone.
  EXPECT_EQ(Text.find("Glyph.Data"), std::string::npos) << "the kind's glyph is not written";
  EXPECT_EQ(Text.find("Caption = 'OK'"), std::string::npos);
  EXPECT_EQ(Text.find("ModalResult"), std::string::npos);

  // The copy has no owner, so the unique_ptr holds it. The button found in it belongs to it and
  // goes with it.
  std::unique_ptr<TForm> Copy(new TForm(nullptr));
  TextToComponent(Text, Copy.get());
  auto* Read = dyn_cast<TBitBtn>(Copy->FindComponent("OkButton"));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->Kind(), bkOK);
  EXPECT_EQ(Read->Caption(), "OK");
  EXPECT_EQ(Read->ModalResult(), mrOk);
  EXPECT_TRUE(Read->Default());
}

TEST_F(BitBtnTest, ACustomGlyphStreamsWithTheButton) {
  Form->SetName("GlyphForm");
  auto* Button = Add<TBitBtn>(Bounds(10, 10, 75, 25));
  Button->SetName("Custom");
  Button->SetCaption("Go");
  const std::unique_ptr<TBitmap> Picture = CreateStdGlyph(TStdGlyph::Retry);
  // The test keeps ownership of Picture, which is read again at the end to compare pixels.
  Button->SetGlyph(Picture.get());
  const std::string Text = ComponentToText(Form);
  EXPECT_NE(Text.find("Glyph.Data"), std::string::npos) << Text;
  std::unique_ptr<TForm> Copy(new TForm(nullptr));
  TextToComponent(Text, Copy.get());
  auto* Read = dyn_cast<TBitBtn>(Copy->FindComponent("Custom"));
  ASSERT_NE(Read, nullptr);
  ASSERT_EQ(Read->Glyph()->Width(), 16);
  // The mask drops the top byte and compares the 24 colour bits.
  EXPECT_EQ(Read->Glyph()->ScanLine(5)[3] & 0xFFFFFF, Picture->ScanLine(5)[3] & 0xFFFFFF);
}

TEST_F(BitBtnTest, TheGlyphIsDrawnTransparentlyBesideTheCaption) {
  auto* Button = Add<TBitBtn>(Bounds(10, 10, 90, 30));
  Button->SetKind(bkCancel);
  ShowForm();
  // The glyph's pixels in red somewhere left of the middle, and no olive background.
  int Red = 0, Olive = 0;
  for (int Y = 2; Y < 28; ++Y)
    for (int X = 2; X < 45; ++X) {
      const uint32_t P = test::PixelOf(Button, {X, Y});
      Red += P == 0xFF0000;
      Olive += P == StdGlyphBackground;
    }
  EXPECT_GT(Red, 20);
  EXPECT_EQ(Olive, 0) << "the glyph's background is left out";
}

TEST_F(BitBtnTest, LayoutPutsTheGlyphOnItsSideOfTheCaption) {
  auto* Button = Add<TBitBtn>(Bounds(10, 10, 100, 60));
  Button->SetKind(bkCancel);
  ShowForm();
  struct TCase {
    TButtonLayout Layout;
    bool Left, Right, Above, Below;   // where the glyph is from the button's middle
  };
  const TCase Cases[] = {
      {blGlyphLeft, true, false, false, false},
      {blGlyphRight, false, true, false, false},
      {blGlyphTop, false, false, true, false},
      {blGlyphBottom, false, false, false, true},
  };
  for (const TCase& Case : Cases) {
    Button->SetLayout(Case.Layout);
    test::PumpMessages();
    // The rectangle starts inside out so that the first red pixel sets all four sides: one at (20,
    // 25) gives 20, 25, 21, 26, right and bottom being exclusive. With no red pixel Left stays
    // 1000 and Right -1, and the assertion below stops the test.
    TRect Red{1000, 1000, -1, -1};
    for (int Y = 0; Y < 60; ++Y)
      for (int X = 0; X < 100; ++X)
        if (test::PixelOf(Button, {X, Y}) == 0xFF0000)
          Red = {std::min(Red.Left, X), std::min(Red.Top, Y), std::max(Red.Right, X + 1), std::max(Red.Bottom, Y + 1)};
    ASSERT_LT(Red.Left, Red.Right) << "the glyph shows";
    // The middle of the 100 by 60 button is (50, 30). A glyph beside the caption crosses the
    // middle height: red rows 22 to 37 would give Top 22 and Bottom 38, so neither Above nor Below
    // holds.
    EXPECT_EQ(Red.Right <= 50, Case.Left) << int(Case.Layout);
    EXPECT_EQ(Red.Left >= 50, Case.Right) << int(Case.Layout);
    EXPECT_EQ(Red.Bottom <= 30, Case.Above) << int(Case.Layout);
    EXPECT_EQ(Red.Top >= 30, Case.Below) << int(Case.Layout);
  }
}

TEST_F(BitBtnTest, ACloseButtonClosesItsForm) {
  auto* Button = Add<TBitBtn>(Bounds(10, 10, 75, 25));
  // bkClose has the result mrNone and this form is not modal, so the closing must come from the
  // kind itself.
  Button->SetKind(bkClose);
  ShowForm();
  test::Click(Button);
  EXPECT_FALSE(Form->Visible());
}

TEST_F(BitBtnTest, AnOkKindEndsAModalFormWithItsResult) {
  auto* Edit = Add<TEdit>(Bounds(10, 50, 100, 21));
  auto* Button = Add<TBitBtn>(Bounds(10, 10, 75, 25));
  Button->SetKind(bkOK);
  // The steps run while the form is modal. With the focus in the edit, Enter reaches the OK button
  // by its Default role, and its ModalResult ends the form.
  EXPECT_EQ(test::RunModalWith(Form, {[&] { Edit->SetFocus(); }, [] { test::PressKey(VK_RETURN); }}), mrOk);
}

}  // namespace
}  // namespace fw
