// Tests of the controls of toolbars: button groups, the flat look and what a button shows, the
// dropdown menu, separators across the bar and the flat edit's border.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/controls/Buttons.h"
#include "framework/ui/Menus.h"
#include "framework/win/WinGdi.h"
#include "toolbars/ToolbarTestForm.h"

namespace fw {
namespace {

using test::PixelOf;
using test::PixelOfColor;

// These tests put real buttons, separators and edits on a toolbar that starts empty in a dock at
// the top of the form, drive them with injected input and judge the result by state and by pixels.
// Controls are set up first, then ShowForm puts them on the screen. Input helpers pump the queue
// themselves, but a property set by the program needs PumpMessages before a pixel is read. Colours
// are compared through PixelOfColor, so no test depends on a particular palette.
class ButtonTest : public test::TToolbarTest {
protected:
  void SetUp() override {
    TToolbarTest::SetUp();
    Top = AddDock("Top", dpTop);
    Bar = AddToolbar("Bar", Top, 0);
  }
  std::vector<TToolbarButton97*> Group(int GroupIndex, int Count) {
    std::vector<TToolbarButton97*> Buttons;
    for (int I = 0; I < Count; ++I) {
      Buttons.push_back(AddButton(Bar, test::TTestGlyph::New));
      Buttons.back()->SetGroupIndex(GroupIndex);
    }
    return Buttons;
  }
  // Counts them all instead of stopping at the first, so a group with two buttons down gives 2 and
  // fails a test that expects 1.
  static int DownCount(const std::vector<TToolbarButton97*>& Buttons) {
    int N = 0;
    for (const TToolbarButton97* B : Buttons) N += B->Down() ? 1 : 0;
    return N;
  }
  // How many pixels of the control show the colour.
  static int CountPixels(const TControl* Control, TColor Color) {
    int N = 0;
    for (int Y = 0; Y < Control->Height(); ++Y)
      for (int X = 0; X < Control->Width(); ++X) N += PixelOf(Control, {X, Y}) == PixelOfColor(Color) ? 1 : 0;
    return N;
  }
  // How many pixels of the control are of none of the face's colours nor red: the caption's.
  static int CountTextPixels(const TControl* Control) {
    // Whatever is not one of these four colours counts as text, so the result means something only
    // for a button whose glyph is plain red on a transparent ground. A glyph with any other colour
    // would be counted as caption.
    const uint32_t Face[] = {PixelOfColor(clBtnFace), PixelOfColor(clBtnHighlight), PixelOfColor(clBtnShadow),
                             PixelOfColor(clRed)};
    int N = 0;
    for (int Y = 0; Y < Control->Height(); ++Y)
      for (int X = 0; X < Control->Width(); ++X)
        N += std::find(std::begin(Face), std::end(Face), PixelOf(Control, {X, Y})) == std::end(Face) ? 1 : 0;
    return N;
  }
  // The left edge of the first red pixel of a row; -1 when none.
  static int FirstRed(const TControl* Control, int Y) {
    // The scan runs from the left, so the result is the picture's left edge in that row, and -1
    // doubles as "no red picture here".
    for (int X = 0; X < Control->Width(); ++X)
      if (PixelOf(Control, {X, Y}) == PixelOfColor(clRed)) return X;
    return -1;
  }

  TDock97* Top = nullptr;
  TToolbar97* Bar = nullptr;
};

// ---- Groups -------------------------------------------------------------------------------------

TEST_F(ButtonTest, AGroupKeepsAtMostOneButtonDown) {
  const auto Buttons = Group(1, 3);
  const auto Others = Group(2, 2);
  TToolbarButton97* Alone = AddButton(Bar, test::TTestGlyph::Save);
  int Clicks = 0;
  // Only the first group counts its clicks; those on Others and Alone must not reach the total.
  for (TToolbarButton97* B : Buttons) B->OnClick = TNotifyEvent([&](TObject*) { ++Clicks; });
  ShowForm();
  test::Click(Buttons[0]);
  test::Click(Others[1]);
  EXPECT_TRUE(Buttons[0]->Down());
  test::Click(Buttons[2]);
  EXPECT_TRUE(Buttons[2]->Down());
  EXPECT_EQ(DownCount(Buttons), 1);
  test::Click(Buttons[2]);
  EXPECT_TRUE(Buttons[2]->Down()) << "without AllowAllUp the down button stays down";
  // The clicks on Buttons[0], Buttons[2] and Buttons[2] again make three: the last one changed
  // nothing, yet it still fires OnClick.
  EXPECT_EQ(Clicks, 3);
  // The rule holds for a change by the program as well as for a click: Buttons[2] has to come up.
  Buttons[1]->SetDown(true);
  EXPECT_EQ(DownCount(Buttons), 1);
  EXPECT_TRUE(Buttons[1]->Down());
  EXPECT_TRUE(Others[1]->Down()) << "another group index is another group";
  test::Click(Alone);
  Alone->SetDown(true);
  EXPECT_FALSE(Alone->Down()) << "a button without a group is never held down";
}

TEST_F(ButtonTest, AllowAllUpIsSharedByTheGroupAndLetsNoneBeDown) {
  const auto Buttons = Group(1, 3);
  // Set on the first button and read from the third, which shows that the group shares one value.
  Buttons[0]->SetAllowAllUp(true);
  ShowForm();
  EXPECT_TRUE(Buttons[2]->AllowAllUp());
  test::Click(Buttons[1]);
  EXPECT_EQ(DownCount(Buttons), 1);
  test::Click(Buttons[1]);
  EXPECT_EQ(DownCount(Buttons), 0);
  Buttons[2]->SetDown(true);
  Buttons[2]->SetDown(false);
  EXPECT_EQ(DownCount(Buttons), 0);
}

// A button set down before it joins a toolbar whose group has a down button used to leave both
// down. Speed buttons share the rule (one implementation), and a group may mix the two.
TEST_F(ButtonTest, ADownButtonJoiningAToolbarTakesTheGroupAndTheOtherComesUp) {
  const auto Buttons = Group(1, 2);
  Buttons[0]->SetDown(true);
  auto* Speed = new TSpeedButton(Form);
  Speed->SetGroupIndex(1);
  Speed->SetParent(Bar);
  // Speed was up when it joined, so joining alone must not put it down.
  EXPECT_FALSE(Speed->Down());
  auto* Newcomer = new TToolbarButton97(Form);
  Newcomer->SetGroupIndex(1);
  // Without a parent there are no neighbours to put up, so for a moment two buttons with index 1
  // are down. SetParent is where the clash has to be settled, in favour of the one that joins.
  Newcomer->SetDown(true);
  Newcomer->SetParent(Bar);
  EXPECT_TRUE(Newcomer->Down());
  EXPECT_EQ(DownCount(Buttons), 0) << "the button that was down comes up";
  Speed->SetDown(true);
  EXPECT_FALSE(Newcomer->Down()) << "a speed button of the group puts the toolbar button up";
  Speed->SetGroupIndex(0);
  EXPECT_FALSE(Speed->Down()) << "leaving the group, a button comes up";
}

// ---- The face -----------------------------------------------------------------------------------

TEST_F(ButtonTest, TheFrameShowsOnlyWhileTheMouseIsOverAndSinksWhenPressed) {
  TToolbarButton97* B = AddButton(Bar, test::TTestGlyph::RedSquare);
  ShowForm();
  const TPoint Last{B->Width() - 1, B->Height() - 1};
  EXPECT_EQ(PixelOf(B, {0, 0}), PixelOfColor(clBtnFace)) << "flat while the mouse is elsewhere";
  EXPECT_EQ(PixelOf(B, {4, 4}), PixelOfColor(clBtnFace)) << "the glyph's bottom-left colour is transparent";
  const int Y = B->Height() / 2;
  // The picture's left edge at rest, kept to measure how far it shifts when pressed.
  const int Up = FirstRed(B, Y);
  ASSERT_GE(Up, 0);

  test::MoveMouseTo(B);
  EXPECT_EQ(PixelOf(B, {0, 0}), PixelOfColor(clBtnHighlight)) << "a thin raised frame";
  EXPECT_EQ(PixelOf(B, Last), PixelOfColor(clBtnShadow));

  test::MouseDown();
  EXPECT_EQ(PixelOf(B, {0, 0}), PixelOfColor(clBtnShadow)) << "sunk while pressed";
  EXPECT_EQ(PixelOf(B, Last), PixelOfColor(clBtnHighlight));
  // The picture also moves down by one, so its old row Y is now at Y + 1. Reading there compares
  // the same row of the picture: an edge at column 7, say, must now be at 8.
  EXPECT_EQ(FirstRed(B, Y + 1), Up + 1) << "the picture moves down and right";
  test::MouseUp();
  // Releasing leaves the mouse over the button, which keeps its frame up, so the mouse has to go
  // elsewhere before the face can be flat again.
  test::MoveMouse(Form->ClientToScreen({300, 250}));
  EXPECT_EQ(PixelOf(B, {0, 0}), PixelOfColor(clBtnFace));

  // The group comes first, because a button without one refuses to stay down.
  B->SetGroupIndex(1);
  B->SetDown(true);
  test::PumpMessages();
  EXPECT_EQ(PixelOf(B, {0, 0}), PixelOfColor(clBtnShadow)) << "a down button is sunk";
  EXPECT_NE(PixelOf(B, {2, 2}), PixelOf(B, {3, 2})) << "with the checker behind it";

  // The button was set down just above and the mouse is moved onto it, so being disabled has to
  // win over both reasons for a frame.
  B->SetEnabled(false);
  test::MoveMouseTo(B);
  EXPECT_EQ(PixelOf(B, {0, 0}), PixelOfColor(clBtnFace)) << "a disabled button shows no frame";
  EXPECT_EQ(FirstRed(B, Y), -1) << "and its picture embossed";
}

TEST_F(ButtonTest, DisplayModeShowsThePictureTheCaptionOrBoth) {
  TToolbarButton97* B = AddButton(Bar, test::TTestGlyph::RedSquare);
  B->SetCaption("Go");
  B->SetWidth(60);
  B->SetOpaque(false);
  ShowForm();
  struct TCase {
    TButtonDisplayMode Mode;
    bool Picture;
    bool Text;
  };
  // One button goes through all three modes while shown, so each change has to repaint it and
  // clear what the mode before had drawn.
  for (const TCase& C : {TCase{dmBoth, true, true}, TCase{dmGlyphOnly, true, false}, TCase{dmTextOnly, false, true}}) {
    B->SetDisplayMode(C.Mode);
    test::PumpMessages();
    EXPECT_EQ(CountPixels(B, clRed) > 0, C.Picture) << GetEnumName(TypeInfoOf<TButtonDisplayMode>(), C.Mode);
    EXPECT_EQ(CountTextPixels(B) > 0, C.Text) << GetEnumName(TypeInfoOf<TButtonDisplayMode>(), C.Mode);
  }
}

TEST_F(ButtonTest, SeparatorsLieAcrossTheBarInRowsAndColumns) {
  TDock97* Left = AddDock("Left", dpLeft);
  AddButton(Bar, test::TTestGlyph::New);
  auto* Sep = new TToolbarSep97(Form);
  Sep->SetParent(Bar);
  AddButton(Bar, test::TTestGlyph::Save);
  ShowForm();
  const int W = Sep->Width(), H = Sep->Height();
  // The line is two pixels thick, dark then light, about the middle: in a separator 6 wide, say,
  // columns 2 and 3.
  EXPECT_EQ(PixelOf(Sep, {W / 2 - 1, H / 2}), PixelOfColor(clBtnShadow)) << "an upright etched line";
  EXPECT_EQ(PixelOf(Sep, {W / 2, H / 2}), PixelOfColor(clBtnHighlight));
  Bar->SetDockedTo(Left);
  test::PumpMessages();
  // Measured again, since the separator takes other dimensions when the bar turns into a column.
  const int W2 = Sep->Width(), H2 = Sep->Height();
  EXPECT_EQ(PixelOf(Sep, {W2 / 2, H2 / 2 - 1}), PixelOfColor(clBtnShadow)) << "a flat etched line in a column";
  EXPECT_EQ(PixelOf(Sep, {W2 / 2, H2 / 2}), PixelOfColor(clBtnHighlight));
}

// ---- Dropdown menu ------------------------------------------------------------------------------

TEST_F(ButtonTest, ADropdownMenuComesUpBelowTheButtonAndIsForgottenWhenFreed) {
  TToolbarButton97* B = AddButton(Bar, test::TTestGlyph::Open);
  auto* Menu = new TPopupMenu(Form);
  auto* Item = new TMenuItem(Form);
  Item->SetCaption("&Recent");
  Menu->Items()->Add(Item);
  B->SetDropdownMenu(Menu);
  // 23 is a button's usual width and the 9 are room for the arrow. The pixel read below is at 32 -
  // 5 = 27, inside that added strip.
  B->SetWidth(23 + 9);
  ShowForm();
  EXPECT_EQ(PixelOf(B, {B->Width() - 5, B->Height() / 2 - 1}), PixelOfColor(clBtnText)) << "the arrow shows";

  bool Opened = false;
  Menu->OnPopup = TNotifyEvent([&](TObject*) { Opened = true; });
  // The steps are in place before the click, because the menu is open while the click is still
  // being handled. The first looks at the button and presses Escape; the second is a way out, as
  // the script itself can end modal forms but not a menu that stays open.
  test::RunWithSteps(
      {[&] {
         EXPECT_TRUE(B->Pressed()) << "the button shows pressed while its menu is open";
         test::PressKey(VK_ESCAPE);
       },
       [] {
         if (MenuTracking()) {
           ADD_FAILURE() << "the menu is still open";
           CancelMenuTracking();
         }
       }},
      [&] {
        test::Click(B);
        return 0;
      });
  // The steps check nothing if they run without a menu, so this proves that it really came up.
  EXPECT_TRUE(Opened);
  EXPECT_FALSE(B->Pressed());

  // The menu goes before the button that refers to it, which must drop its pointer and repaint
  // without the arrow.
  delete Menu;
  EXPECT_EQ(B->DropdownMenu(), nullptr);
  test::PumpMessages();
  EXPECT_NE(PixelOf(B, {B->Width() - 5, B->Height() / 2 - 1}), PixelOfColor(clBtnText)) << "no menu, no arrow";
}

// ---- The flat edit --------------------------------------------------------------------------------

TEST_F(ButtonTest, TheFlatEditShowsARaisedFrameWhileHotOrFocused) {
  auto* Edit = new TEdit97(Form);
  Edit->SetParent(Bar);
  auto* Plain = new TEdit(Form);
  Plain->SetParent(Form);
  Plain->SetBounds(10, 200, 100, 21);
  ShowForm();
  // Focus goes to another control first; otherwise the edit could start with a raised frame.
  Plain->SetFocus();
  test::PumpMessages();
  // Takes the corner from the window's rectangle, border included, because client coordinates may
  // begin inside the border. It is worked out anew at each call.
  const auto Corner = [Edit] {
    RECT R;
    GetWindowRect(Edit->Handle(), &R);
    return test::ScreenPixelAt(R.TopLeft());
  };
  EXPECT_EQ(Corner(), PixelOfColor(clBtnFace)) << "flat";
  test::MoveMouseTo(Edit);
  EXPECT_EQ(Corner(), PixelOfColor(clBtnHighlight)) << "raised under the mouse";
  test::MoveMouseTo(Plain);
  EXPECT_EQ(Corner(), PixelOfColor(clBtnFace));
  // The mouse is still over Plain, so only the focus can raise the frame, and Hot answers True for
  // it too.
  Edit->SetFocus();
  test::PumpMessages();
  EXPECT_TRUE(Edit->Hot());
  EXPECT_EQ(Corner(), PixelOfColor(clBtnHighlight)) << "raised while focused";
}

}  // namespace
}  // namespace fw
