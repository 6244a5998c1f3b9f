// Tests of the option box: a click turns Checked over before OnClick, the box shows the mark,
// the flat frame shows under the mouse, and the class is known to the stream.
#include <gtest/gtest.h>

#include "components/OptionBox97.h"
#include "framework/ui/Forms.h"
#include "framework/controls/Glyphs.h"
#include "support/UiTestSupport.h"

namespace ombrix {
namespace {

using namespace fw;

// Each test starts with the form on screen and the box on a docked toolbar, then works the box
// with a simulated mouse and reads its pixels back.
class OptionBox97Test : public test::TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    Form = new TForm(Application);
    Form->SetBounds(100, 80, 400, 200);
    auto* Dock = new TDock97(Form);
    Dock->SetParent(Form);
    Toolbar = new TToolbar97(Form);
    Toolbar->SetDockedTo(Dock);
    Box = new TOptionBox97(Form);
    Box->SetCaption("Snap to grid");
    Box->SetParent(Toolbar);
    Form->Show();
    test::PumpMessages();
  }
  // The pixels of the check box's square.
  std::vector<uint32_t> BoxPixels() const {
    std::vector<uint32_t> Pixels;
    // The square starts 4 pixels in from the box's left and top. Reading it row by row in a fixed
    // order lets two results be compared as whole vectors.
    for (int Y = 4; Y < 4 + CheckBoxSize; ++Y)
      for (int X = 4; X < 4 + CheckBoxSize; ++X) Pixels.push_back(test::PixelOf(Box, {X, Y}));
    return Pixels;
  }

  TForm* Form = nullptr;
  TToolbar97* Toolbar = nullptr;
  TOptionBox97* Box = nullptr;
};

TEST_F(OptionBox97Test, AClickTurnsCheckedOverBeforeOnClick) {
  std::vector<bool> Seen;
  // Checked is read inside the handler, so the order shows: turning it over after the event would
  // give false, true instead.
  Box->OnClick = TNotifyEvent([&](TObject*) { Seen.push_back(Box->Checked()); });
  test::Click(Box);
  test::Click(Box);
  EXPECT_EQ(Seen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(Box->Down()) << "it is not held down like a group button";
}

TEST_F(OptionBox97Test, TheBoxShowsTheMarkAndTheCaptionFollowsIt) {
  const std::vector<uint32_t> Unchecked = BoxPixels();
  EXPECT_EQ(test::PixelOf(Box, {4 + CheckBoxSize / 2, 4 + CheckBoxSize / 2}), test::PixelOfColor(clWindow));
  Box->SetChecked(true);
  test::PumpMessages();
  EXPECT_NE(BoxPixels(), Unchecked) << "the check mark";
  int Text = 0;
  // Counting starts 4 pixels to the right of the square, so neither the box nor its mark can pass
  // for the caption.
  for (int Y = 0; Y < Box->Height(); ++Y)
    for (int X = 4 + CheckBoxSize + 4; X < Box->Width(); ++X)
      Text += test::PixelOf(Box, {X, Y}) != test::PixelOfColor(clBtnFace) ? 1 : 0;
  EXPECT_GT(Text, 0) << "the caption beside the box";
  EXPECT_EQ(test::PixelOf(Box, {0, 0}), test::PixelOfColor(clBtnFace)) << "flat while the mouse is elsewhere";
  // The corner is read before and after this move while Checked stays true, so the frame can come
  // from the mouse alone.
  test::MoveMouseTo(Box);
  EXPECT_EQ(test::PixelOf(Box, {0, 0}), test::PixelOfColor(clBtnHighlight)) << "the toolbar button's hover frame";
}

TEST_F(OptionBox97Test, TheStreamKnowsTheClassAndItsCheckedState) {
  EXPECT_EQ(GetClass("TOptionBox97"), TOptionBox97::StaticClass());
  const TPropInfo* Checked = GetPropInfo(TOptionBox97::StaticClass(), "Checked");
  ASSERT_NE(Checked, nullptr);
  EXPECT_TRUE(Checked->HasDefault);
  EXPECT_EQ(Checked->Default, 0);
  // The value goes in through the property information, as 1 for true, and must arrive in the
  // state that Checked() reads.
  SetOrdProp(Box, Checked, 1);
  EXPECT_TRUE(Box->Checked());
  EXPECT_NE(GetPropInfo(TOptionBox97::StaticClass(), "Caption"), nullptr) << "the button's properties too";
}

}  // namespace
}  // namespace ombrix
