// Tests of dragging toolbars through the real input path: by the grip between docks, into new
// rows and out to float, by the floating caption back onto a dock, the outline on the screen,
// Escape, double clicks and what DockMode and CanDockLeftRight forbid.
#include <gtest/gtest.h>

#include "framework/win/WinGdi.h"
#include "toolbars/ToolbarTestForm.h"

namespace fw {
namespace {

using Lines = std::vector<std::string>;
using test::MouseDown;
using test::MouseUp;
using test::MoveMouse;

// Builds two docks and puts Bar and Other in the top one; each test then drives the mouse in
// screen coordinates and compares the log and the docking state with what the drag should have
// done. Left starts without a toolbar, so it has no width and a drop has to aim at its edge. Other
// is not watched, so a dock change of its own would not show in the log.
class DragTest : public test::TToolbarTest {
protected:
  void SetUp() override {
    TToolbarTest::SetUp();
    Top = AddDock("Top", dpTop);
    Left = AddDock("Left", dpLeft);
    Bar = AddToolbar("Bar", Top, 3, 0, 0);
    Other = AddToolbar("Other", Top, 2, 0, 200);
    ShowForm();
    // The handlers are attached only now, after the toolbars are docked and the form is shown, so
    // the insertions made by the setup stay out of the log and a test starts with an empty one.
    Watch(Top);
    Watch(Left);
    Watch(Bar);
  }

  // Presses at From, moves through the way to To and releases there (screen coordinates).
  static void DragOnScreen(TPoint From, TPoint To) {
    MoveMouse(From);
    MouseDown();
    // Integer division rounds the quarter steps, but the last one (I = 4) gives exactly To, so the
    // release happens there. From X 10 to 31 the moves go to 15, 20, 25 and 31.
    for (int I = 1; I <= 4; ++I) MoveMouse({From.X + (To.X - From.X) * I / 4, From.Y + (To.Y - From.Y) * I / 4});
    MouseUp();
  }
  // Worked out anew on every call, so after a drag it gives the grip's new place.
  TPoint Grip() const { return Bar->ClientToScreen(GripPoint(Bar)); }
  // A point of the form's client area well away from every dock.
  TPoint OpenSpace() const { return Form->ClientToScreen({300, 220}); }
  // The pixels of the form's window on the screen.
  std::vector<uint32_t> FormPixels() const {
    std::vector<uint32_t> Pixels;
    // The pixels are read from the screen, not from the form's canvas, so whatever is drawn over
    // the form counts too. Two results can be compared only while the form keeps its place and
    // size.
    const TRect R = Form->BoundsRect();
    for (int Y = R.Top; Y < R.Bottom; ++Y)
      for (int X = R.Left; X < R.Right; ++X) Pixels.push_back(test::ScreenPixelAt({X, Y}));
    return Pixels;
  }

  // Plain pointers set by SetUp; the fixture deletes none of them.
  TDock97* Top = nullptr;
  TDock97* Left = nullptr;
  TToolbar97* Bar = nullptr;
  TToolbar97* Other = nullptr;
};

TEST_F(DragTest, DraggingTheGripOntoAnotherDockDocksItThere) {
  const TRect L = ScreenRect(Left);
  ASSERT_EQ(L.Width(), 0) << "the left dock is empty";
  // The rectangle is 0 wide, so this point lies 4 pixels to the right of the dock: an empty dock
  // must accept a drop beside it.
  DragOnScreen(Grip(), {L.Left + 4, L.Top + 60});
  // Comparing whole vectors checks the order too: the old dock lets go, the new one takes the
  // toolbar, and the toolbar reports last.
  EXPECT_EQ(TakeLog(), (Lines{"Top removes Bar", "Left inserts Bar", "Bar dock changed"}));
  EXPECT_EQ(Bar->DockedTo(), Left);
  EXPECT_EQ(Bar->Orientation(), TToolbarOrientation::Vertical);
  EXPECT_EQ(Left->Width(), Bar->Width());
  EXPECT_EQ(Other->Left(), 200) << "the toolbar left behind stays where it was";
}

TEST_F(DragTest, DraggingItOutOfTheDocksFloatsItWithTheMouseOnItsCaption) {
  const TPoint Drop = OpenSpace();
  DragOnScreen(Grip(), Drop);
  // No dock inserts anything here, because a floating toolbar belongs to none.
  EXPECT_EQ(TakeLog(), (Lines{"Top removes Bar", "Bar dock changed"}));
  ASSERT_TRUE(Bar->Floating());
  const HWND Wnd = FloatingHandle(Bar);
  EXPECT_TRUE(IsWindowVisible(Wnd));
  EXPECT_EQ(SendMessage(Wnd, WM_NCHITTEST, 0, PointToLParam(Drop.X, Drop.Y)), HTCAPTION)
      << "the window comes up under the mouse, by its caption";
  EXPECT_EQ(Top->ToolbarCount(), 1);
}

TEST_F(DragTest, DraggingAFloatingCaptionOntoADockDocksItInThatRow) {
  // The place is given while the toolbar is still docked, so it is already known when the next
  // call makes it float.
  Bar->SetFloatingPosition(OpenSpace());
  Bar->SetDockedTo(nullptr);
  test::PumpMessages();
  // Throws away the events of the undocking above, so the comparison below sees only those of the
  // drag.
  TakeLog();
  const TRect T = ScreenRect(Top);
  DragOnScreen(CaptionPoint(Bar), {T.Left + 100, T.Top + T.Height() / 2});
  EXPECT_EQ(TakeLog(), (Lines{"Top inserts Bar", "Bar dock changed"}));
  EXPECT_EQ(Bar->DockedTo(), Top);
  EXPECT_EQ(Bar->DockRow(), Other->DockRow());
  EXPECT_EQ(Top->RowCount(), 1);
  EXPECT_FALSE(IsWindowVisible(FloatingHandle(Bar)));
  // Either toolbar may come first in the row; edges that touch are not an overlap.
  EXPECT_TRUE(Bar->Left() + Bar->Width() <= Other->Left() || Other->Left() + Other->Width() <= Bar->Left())
      << "the toolbars of a row do not overlap";
}

TEST_F(DragTest, DraggingAFloatingCaptionElsewhereMovesTheWindow) {
  Bar->SetFloatingPosition(OpenSpace());
  Bar->SetDockedTo(nullptr);
  test::PumpMessages();
  TakeLog();
  const TPoint From = CaptionPoint(Bar);
  DragOnScreen(From, {From.X + 40, From.Y + 30});
  EXPECT_TRUE(TakeLog().empty());
  // The window must move by the same 40 and 30 as the mouse, wherever on the caption it was taken.
  EXPECT_EQ(Bar->FloatingPosition(), (TPoint{OpenSpace().X + 40, OpenSpace().Y + 30}));
  RECT R;
  GetWindowRect(FloatingHandle(Bar), &R);
  // Compares the real window with the property, since either could change without the other.
  EXPECT_EQ(R.TopLeft(), Bar->FloatingPosition());
}

TEST_F(DragTest, DraggingBelowTheRowsOfItsDockMakesANewRow) {
  // Both the height and the rectangle are taken while the dock has one row; the expectations and
  // drop points further down are worked out from them.
  const int Row = Top->Height();
  const TRect T = ScreenRect(Top);
  // Five pixels below the dock still count as a new row of it and not as open space.
  DragOnScreen(Grip(), {Grip().X, T.Bottom + 5});
  EXPECT_TRUE(TakeLog().empty()) << "moving within a dock fires nothing";
  EXPECT_EQ(Bar->DockedTo(), Top);
  EXPECT_EQ(Bar->DockRow(), 1);
  EXPECT_EQ(Other->DockRow(), 0);
  EXPECT_EQ(Top->Height(), 2 * Row);

  // T.Top still holds although the dock has grown, since it grows downwards. The grip is asked for
  // again because the toolbar now sits in the second row.
  DragOnScreen(Bar->ClientToScreen(GripPoint(Bar)), {T.Left + 150, T.Top - 4});
  EXPECT_EQ(Bar->DockRow(), 0) << "above the first row: a new first row";
  EXPECT_EQ(Other->DockRow(), 1);

  Top->SetLimitToOneRow(true);
  // T is the rectangle of the single row, so T.Top + 2 * Row is the bottom edge of two rows and
  // the drop falls 5 pixels below it.
  DragOnScreen(Bar->ClientToScreen(GripPoint(Bar)), {T.Left + 150, T.Top + 2 * Row + 5});
  EXPECT_EQ(Top->RowCount(), 1) << "one row only";
}

TEST_F(DragTest, EscapeEndsTheDragAndTheOutlineLeavesNoTrace) {
  const std::vector<uint32_t> Before = FormPixels();
  MoveMouse(Grip());
  MouseDown();
  MoveMouse(OpenSpace());
  // Taken with the button still down, the only time the outline is on the screen.
  const std::vector<uint32_t> During = FormPixels();
  EXPECT_NE(During, Before) << "an outline shows where the toolbar would go";
  test::PressKey(VK_ESCAPE);
  // Compared before the button is released, so it is Escape that must remove the outline and not
  // the end of the drag.
  EXPECT_EQ(FormPixels(), Before) << "drawn twice, the outline is gone";
  // The release after a cancelled drag must not dock or float the toolbar.
  MouseUp();
  EXPECT_EQ(Bar->DockedTo(), Top);
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DragTest, APressWithoutMovingChangesNothing) {
  const int Pos = Bar->DockPos();
  test::Click(Bar, GripPoint(Bar));
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_EQ(Bar->DockPos(), Pos);
}

TEST_F(DragTest, DoubleClicksFloatAndDockAgain) {
  // Left is not the dock the toolbar starts in, so the last check can tell the default dock from
  // the one it came from.
  Bar->SetDefaultDock(Left);
  test::DoubleClick(Bar, GripPoint(Bar));
  EXPECT_TRUE(Bar->Floating()) << "a double click on the grip floats the toolbar";
  EXPECT_EQ(TakeLog(), (Lines{"Top removes Bar", "Bar dock changed"}));
  MoveMouse(CaptionPoint(Bar));
  // Both clicks are injected before any message is pumped, so they arrive close enough together to
  // make a double click. The caption belongs to the floating window and not to Bar, so the mouse
  // is placed by a screen point.
  for (int I = 0; I < 2; ++I) {
    InjectMouseButton(TMouseButtonId::Left, true);
    InjectMouseButton(TMouseButtonId::Left, false);
  }
  test::PumpMessages();
  EXPECT_EQ(Bar->DockedTo(), Left) << "a double click on the caption docks it where it prefers";
}

// ---- What the user may not do ---------------------------------------------------------------------

TEST_F(DragTest, WithoutCanDockLeftRightASideDockIsPassedOver) {
  Bar->SetCanDockLeftRight(false);
  const TRect L = ScreenRect(Left);
  // The same drop point docks the toolbar in the first test, so only the flag makes the
  // difference.
  DragOnScreen(Grip(), {L.Left + 4, L.Top + 60});
  EXPECT_NE(Bar->DockedTo(), Left);
  EXPECT_TRUE(Bar->Floating()) << "there it is in no dock: it floats";
}

TEST_F(DragTest, DockModeKeepsItDockedOrInItsDock) {
  Bar->SetDockMode(dmCannotFloat);
  DragOnScreen(Grip(), OpenSpace());
  EXPECT_EQ(Bar->DockedTo(), Top) << "dmCannotFloat: dropped outside the docks it stays";
  EXPECT_TRUE(TakeLog().empty());

  Bar->SetDockMode(dmCannotFloatOrChangeDocks);
  const TRect L = ScreenRect(Left);
  DragOnScreen(Grip(), {L.Left + 4, L.Top + 60});
  EXPECT_EQ(Bar->DockedTo(), Top) << "dmCannotFloatOrChangeDocks: only its own dock";
  const TRect T = ScreenRect(Top);
  // The same kind of drop that makes a new row without a dock mode; this mode must still allow it.
  DragOnScreen(Grip(), {Grip().X, T.Bottom + 5});
  EXPECT_EQ(Bar->DockRow(), 1) << "but it moves within it";
}

}  // namespace
}  // namespace fw
