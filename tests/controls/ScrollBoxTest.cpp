// Tests of scrolling: the scroll box's ranges following its children, its bars showing when
// needed, scrolling by the arrows, the page areas, the thumb and the program, and the state
// the stream keeps.
#include <gtest/gtest.h>

#include "framework/core/TextForm.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/ScrollBox.h"
#include "framework/controls/StdCtrls.h"
#include "tests/controls/StdCtrlsTestForm.h"

namespace fw {
namespace {

using test::TStdFormTest;

// The thickness of a bar, which is also what the client area loses when one shows. The arrows at a
// bar's ends are as long, so offsets of less than 16 from an end hit an arrow.
constexpr int BarSize = 16;

// Holds a 200 x 150 scroll box on a shown form. Tests add children and then pump messages before
// they read ranges or aim at a bar, so that the box has settled its layout.
class ScrollBoxTest : public TStdFormTest {
protected:
  void SetUp() override {
    TStdFormTest::SetUp();
    Box = Add<TScrollBox>(Bounds(10, 10, 200, 150));
    ShowForm();
  }
  // A windowed child at Bounds inside the box.
  TPanel* Child(TRect Bounds) { return Add<TPanel>(Bounds, Box); }
  // A point on the box's vertical bar (screen coordinates), Along pixels below its top.
  TPoint OnVerticalBar(int Along) const { return Box->ClientToScreen({Box->ClientWidth() + BarSize / 2, Along}); }
  // Aims at the middle of the bar, 8 pixels below the client area, Along pixels from its left end.
  // The bar must already be showing: the point is derived from the current client height, which
  // shrinks by 16 when the bar appears.
  TPoint OnHorizontalBar(int Along) const {
    return Box->ClientToScreen({Along, Box->ClientHeight() + BarSize / 2});
  }
  // Moves first, since the press and release happen at the current mouse position.
  void PressAt(TPoint ScreenPos) {
    test::MoveMouse(ScreenPos);
    test::MouseDown();
    test::MouseUp();
  }
  TScrollBox* Box = nullptr;
};

TEST_F(ScrollBoxTest, BarsShowWhenTheChildrenReachBeyondTheClientArea) {
  struct TCase {
    const char* Name;
    TRect ChildBounds;
    bool Horizontal;
    bool Vertical;
  };
  // The client area is 196 x 146 inside the sunk border.
  const TCase Cases[] = {
      {"inside", Bounds(10, 10, 50, 50), false, false},
      {"to the right", Bounds(150, 10, 100, 50), true, false},
      {"below", Bounds(10, 100, 50, 100), false, true},
      {"both ways", Bounds(150, 100, 100, 100), true, true},
      {"right, then the bar's room needs the other", Bounds(10, 10, 250, 140), true, true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TPanel* C = Child(Case.ChildBounds);
    // A child in "below" ends at 200, past the 146 high client area, so the vertical bar shows and
    // leaves 180 of the width. Its right edge at 60 still fits there, so no horizontal bar
    // follows.
    test::PumpMessages();
    EXPECT_EQ(Box->HorzScrollBar()->IsScrollBarVisible(), Case.Horizontal);
    EXPECT_EQ(Box->VertScrollBar()->IsScrollBarVisible(), Case.Vertical);
    EXPECT_EQ(Box->ClientWidth(), 196 - (Case.Vertical ? BarSize : 0));
    EXPECT_EQ(Box->ClientHeight(), 146 - (Case.Horizontal ? BarSize : 0));
    // Removes the child so that the next case starts from an empty box without bars.
    delete C;
    test::PumpMessages();
  }
  EXPECT_EQ(Box->ClientWidth(), 196) << "the bars go with the last child";
}

TEST_F(ScrollBoxTest, TheArrowsAndThePageAreasScrollByIncrementAndByAPage) {
  // Far sets the range by its bottom edge, 400 + 30 = 430. Near stays close to the top to show
  // that the children all move by the same amount.
  TPanel* Far = Child(Bounds(10, 400, 50, 30));
  TPanel* Near = Child(Bounds(10, 10, 50, 30));
  test::PumpMessages();
  EXPECT_EQ(Box->VertScrollBar()->Range(), 430);
  PressAt(OnVerticalBar(Box->ClientHeight() - 4));   // the down arrow
  EXPECT_EQ(Box->VertScrollBar()->Position(), 8);
  // One arrow click is 8 pixels, so 10 becomes 2 here and 400 becomes 392 below.
  EXPECT_EQ(Near->Top(), 2) << "children move up by the increment";
  EXPECT_EQ(Far->Top(), 392);
  // 24 pixels from the bottom is 8 pixels above the arrow; the thumb is still near the top after
  // one small step, so the point lies below it.
  PressAt(OnVerticalBar(Box->ClientHeight() - 24));   // the page area below the thumb
  // A page is the client height, 146 here, which gives 154. That is below the largest position,
  // 430 - 146 = 284, so no limit hides a wrong step.
  EXPECT_EQ(Box->VertScrollBar()->Position(), 8 + Box->ClientHeight());
  PressAt(OnVerticalBar(4));   // the up arrow
  EXPECT_EQ(Box->VertScrollBar()->Position(), Box->ClientHeight());
}

TEST_F(ScrollBoxTest, HoldingAnArrowRepeats) {
  Child(Bounds(10, 400, 50, 30));
  test::PumpMessages();
  test::MoveMouse(OnVerticalBar(Box->ClientHeight() - 4));
  test::MouseDown();
  // The first wait is longer because the repeat starts after a delay; the later ones each cover
  // one interval. With the press itself that makes four steps, 32 pixels.
  test::AdvanceTime(350);
  test::AdvanceTime(50);
  test::AdvanceTime(50);
  test::MouseUp();
  EXPECT_EQ(Box->VertScrollBar()->Position(), 4 * 8) << "one step at the press, then one a repeat";
}

TEST_F(ScrollBoxTest, DraggingTheThumbToTheEndScrollsToTheLastChild) {
  // Reaches to 640, so with 196 pixels in view the largest position is 640 - 196 = 444.
  TPanel* Last = Child(Bounds(600, 10, 40, 30));
  test::PumpMessages();
  ASSERT_TRUE(Box->HorzScrollBar()->IsScrollBarVisible());
  const TPoint Start = OnHorizontalBar(BarSize + 4);   // on the thumb, just after the left arrow
  test::MoveMouse(Start);
  test::MouseDown();
  test::MoveMouse({Start.X + 100, Start.Y});
  EXPECT_EQ(Box->HorzScrollBar()->Position(), 0) << "without Tracking the content waits for the release";
  // 400 pixels is more than the whole bar is long, so the thumb must stop at its end and not run
  // past it.
  test::MoveMouse({Start.X + 400, Start.Y});
  test::MouseUp();
  EXPECT_EQ(Box->HorzScrollBar()->Position(), Box->HorzScrollBar()->MaxPosition());
  EXPECT_EQ(Last->Left() + Last->Width(), Box->ClientWidth()) << "the last child's right edge shows";

  Box->HorzScrollBar()->SetTracking(true);
  // The first drag left the thumb at the right end, so it is picked up there, just before the
  // right arrow, and pulled back to the left.
  test::MoveMouse(OnHorizontalBar(Box->ClientWidth() - BarSize - 4));
  test::MouseDown();
  test::MoveMouse(OnHorizontalBar(BarSize + 4));
  // Checked before the button is released, since after the release the position would have changed
  // without Tracking too.
  EXPECT_LT(Box->HorzScrollBar()->Position(), Box->HorzScrollBar()->MaxPosition()) << "tracking follows the thumb";
  test::MouseUp();
}

TEST_F(ScrollBoxTest, PositionAndScrollInViewMoveTheChildren) {
  TPanel* Target = Child(Bounds(300, 250, 40, 30));
  test::PumpMessages();
  Box->VertScrollBar()->SetPosition(100);
  EXPECT_EQ(Target->Top(), 150);
  // Far beyond the range on purpose: the bar takes its largest position instead of refusing the
  // value.
  Box->VertScrollBar()->SetPosition(100000);
  EXPECT_EQ(Box->VertScrollBar()->Position(), Box->VertScrollBar()->MaxPosition()) << "kept within the range";
  // Back to the top, so that the target at (300, 250) is outside the view in both directions when
  // ScrollInView is called.
  Box->VertScrollBar()->SetPosition(0);
  Box->ScrollInView(Target);
  EXPECT_GE(Target->Left(), 0);
  EXPECT_LE(Target->Left() + Target->Width(), Box->ClientWidth());
  EXPECT_LE(Target->Top() + Target->Height(), Box->ClientHeight());
  delete Target;
  test::PumpMessages();
  // ScrollInView had moved the box at least 160 pixels across, 340 less the 180 in view. With the
  // child gone that position would be out of range.
  EXPECT_EQ(Box->HorzScrollBar()->Position(), 0) << "with nothing to scroll the position comes back";
}

TEST_F(ScrollBoxTest, TheWheelOverAFocusedChildScrollsTheBox) {
  Child(Bounds(10, 400, 50, 30));
  auto* Edit = Add<TEdit>(Bounds(10, 10, 80, 21), Box);
  test::PumpMessages();
  // The wheel message goes to the focused control. The single-line edit has no use for it, so it
  // has to be passed on to the box.
  Edit->SetFocus();
  test::MoveMouseTo(Box, {20, 20});
  InjectMouseWheel(-WHEEL_DELTA);
  test::PumpMessages();
  // A negative delta scrolls down, and one notch is three steps of the 8 pixel increment.
  EXPECT_EQ(Box->VertScrollBar()->Position(), 3 * 8);
}

TEST_F(ScrollBoxTest, AFixedRangeIsStoredAndAnAutomaticOneIsNot) {
  // The names are needed to find the box again in the form that is read back.
  Form->SetName("BoxForm");
  Box->SetName("Box1");
  Child(Bounds(10, 400, 50, 30))->SetName("Panel1");
  test::PumpMessages();
  std::string Text = ComponentToText(Form);
  EXPECT_EQ(Text.find("VertScrollBar.Range"), std::string::npos) << Text;
  // While AutoScroll is on, the range follows from the children, 430 here, and is left out of the
  // text. Turned off, the range belongs to the program and has to be written.
  Box->SetAutoScroll(false);
  Box->VertScrollBar()->SetRange(1000);
  Box->VertScrollBar()->SetIncrement(20);
  Text = ComponentToText(Form);
  EXPECT_NE(Text.find("VertScrollBar.Range = 1000"), std::string::npos) << Text;
  EXPECT_NE(Text.find("VertScrollBar.Increment = 20"), std::string::npos) << Text;
  // Created without an owner, so the unique_ptr is the one that deletes it.
  std::unique_ptr<TForm> Copy(new TForm(nullptr));
  TextToComponent(Text, Copy.get());
  auto* Read = dyn_cast<TScrollBox>(Copy->FindComponent("Box1"));
  ASSERT_NE(Read, nullptr);
  // AutoScroll has to come back as off as well; otherwise the range would be worked out from the
  // panel again and the 1000 lost.
  EXPECT_FALSE(Read->AutoScroll());
  EXPECT_EQ(Read->VertScrollBar()->Range(), 1000);
  EXPECT_EQ(Read->VertScrollBar()->Increment(), 20);
}

}  // namespace
}  // namespace fw
