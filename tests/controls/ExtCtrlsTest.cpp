// Tests of the extra controls: panels and their client areas, splitters dragged with the mouse,
// timers on the test clock, images, shapes, bevels, paint boxes and radio groups.
#include <gtest/gtest.h>

#include "framework/core/TextForm.h"
#include "framework/controls/ExtCtrls.h"
#include "tests/controls/StdCtrlsTestForm.h"

namespace fw {
namespace {

using test::TStdFormTest;

// ---- Panels -----------------------------------------------------------------------------------------

class PanelTest : public TStdFormTest {};

TEST_F(PanelTest, AClientAlignedChildFillsThePanelInsideItsBevelsAndBorder) {
  struct TCase {
    TPanelBevel Outer;
    TPanelBevel Inner;
    int BevelWidth;
    int BorderWidth;
    // The distance from each of the panel's four edges to the child.
    int Inset;
  };
  // The inset is the bevel width once for each bevel that is not bvNone, plus the border. Raised
  // and lowered with width 2 and border 3 give 2 + 2 + 3 = 7, and bvSpace with width 3 and border
  // 1 gives 3 + 1 = 4, as it takes up room like a drawn bevel.
  const TCase Cases[] = {
      {bvNone, bvNone, 1, 0, 0},  {bvRaised, bvNone, 1, 0, 1},   {bvRaised, bvLowered, 1, 0, 2},
      {bvRaised, bvLowered, 2, 3, 7}, {bvSpace, bvNone, 3, 1, 4},
  };
  auto* Panel = Add<TPanel>(Bounds(10, 10, 200, 100));
  auto* Child = Add<TPanel>(Bounds(0, 0, 10, 10), Panel);
  Child->SetAlign(alClient);
  ShowForm();
  for (const TCase& Case : Cases) {
    Panel->SetBevelOuter(Case.Outer);
    Panel->SetBevelInner(Case.Inner);
    Panel->SetBevelWidth(Case.BevelWidth);
    Panel->SetBorderWidth(Case.BorderWidth);
    // Read straight after the setters, so each of them has to realign the child at once. An inset
    // of 7 gives 7, 7, 193, 93.
    EXPECT_EQ(Child->BoundsRect(), Rect(Case.Inset, Case.Inset, 200 - Case.Inset, 100 - Case.Inset))
        << "outer " << int(Case.Outer) << " inner " << int(Case.Inner) << " bevel " << Case.BevelWidth
        << " border " << Case.BorderWidth;
  }
}

TEST_F(PanelTest, ARaisedBevelIsLightAboveAndDarkBelow) {
  auto* Panel = Add<TPanel>(Bounds(10, 10, 200, 100));
  ShowForm();
  // Rows 0 and 99 are the first and last of a panel 100 pixels high.
  EXPECT_EQ(test::PixelOf(Panel, {50, 0}), test::PixelOfColor(clBtnHighlight));
  EXPECT_EQ(test::PixelOf(Panel, {50, 99}), test::PixelOfColor(clBtnShadow));
  Panel->SetBevelOuter(bvLowered);
  // The bevel's new look is on the screen only after the repaint has run.
  test::PumpMessages();
  EXPECT_EQ(test::PixelOf(Panel, {50, 0}), test::PixelOfColor(clBtnShadow));
}

// ---- Splitters --------------------------------------------------------------------------------------

class SplitterTest : public TStdFormTest {
protected:
  // A left (or right) pane, the splitter beside it and a client pane.
  void Build(TAlign Side) {
    Pane = Add<TPanel>(Bounds(0, 0, 100, 100));
    Pane->SetAlign(Side);
    // Placed on the inner side of the pane: 100 is the right edge of a left pane 100 wide.
    Splitter = Add<TSplitter>(Bounds(Side == alLeft ? 100 : 300, 0, 4, 100));
    Splitter->SetAlign(Side);
    Splitter->OnMoved = [this](TObject*) { ++Moves; };
    Rest = Add<TPanel>(Bounds(0, 0, 10, 10));
    // The client pane takes what the pane and the splitter leave over.
    Rest->SetAlign(alClient);
    ShowForm();
  }
  // Grabs the bar at the middle of its 4 pixels. The points are relative to the splitter, so a
  // second drag starts from where the first one left it. A negative DX moves left.
  void DragSplitterBy(int DX) {
    test::Drag(Splitter, {2, 50}, {2 + DX, 50});
  }
  TPanel* Pane = nullptr;
  TSplitter* Splitter = nullptr;
  TPanel* Rest = nullptr;
  // Counts the OnMoved calls, one for each finished drag.
  int Moves = 0;
};

TEST_F(SplitterTest, DraggingResizesThePaneBeforeItAndTheRestFollows) {
  Build(alLeft);
  ASSERT_EQ(Splitter->ResizeControl(), Pane);
  DragSplitterBy(40);
  // 100 + 40 = 140 for the pane, and the rest begins after the 4 pixel bar at 144. The second drag
  // starts from there: 140 - 60 = 80.
  EXPECT_EQ(Pane->Width(), 140);
  EXPECT_EQ(Splitter->Left(), 140);
  EXPECT_EQ(Rest->Left(), 144);
  EXPECT_EQ(Moves, 1);
  DragSplitterBy(-60);
  EXPECT_EQ(Pane->Width(), 80);
  EXPECT_EQ(Moves, 2);
}

TEST_F(SplitterTest, APaneAlignedRightGrowsWhenTheSplitterMovesLeft) {
  Build(alRight);
  // The pane's outer edge must stay put, so the 30 pixels are added on its left side.
  const int Right = Pane->Left() + Pane->Width();
  DragSplitterBy(-30);
  EXPECT_EQ(Pane->Width(), 130);
  EXPECT_EQ(Pane->Left() + Pane->Width(), Right);
}

TEST_F(SplitterTest, MinSizeHoldsOnBothSidesAndAutoSnapClosesThePane) {
  Build(alLeft);
  // Snapping is off for the first two drags, as it would close the pane where MinSize is expected
  // to hold. The first asks for 100 - 90 = 10 and is held at 50.
  Splitter->SetAutoSnap(false);
  Splitter->SetMinSize(50);
  DragSplitterBy(-90);
  EXPECT_EQ(Pane->Width(), 50) << "not below MinSize";
  DragSplitterBy(1000);
  EXPECT_EQ(Pane->Width(), Form->ClientWidth() - 4 - 50) << "MinSize left for the rest";
  Splitter->SetAutoSnap(true);
  DragSplitterBy(-1000);
  EXPECT_EQ(Pane->Width(), 0) << "dragged onto the minimum, the pane snaps shut";
}

TEST_F(SplitterTest, TheDraggedLineIsInvertedAndGoneAfterTheDrag) {
  Build(alLeft);
  for (TResizeStyle Style : {rsLine, rsPattern, rsUpdate}) {
    SCOPED_TRACE(int(Style));
    Splitter->SetResizeStyle(Style);
    // Read again for each style, because every round leaves the pane 20 pixels wider: 100, 120,
    // then 140.
    const int Before = Pane->Width();
    // Where the line shows after a 20 pixel move, over the pane beside: two pixels, as the
    // pattern inverts every other one.
    const TPoint Probe{Before + 20 + 1, 50};
    // Packs the two neighbouring pixels into one number, so a single comparison notices a change
    // in either.
    const auto Sample = [&] { return uint64_t(test::PixelOf(Form, Probe)) << 32 | test::PixelOf(Form, {Probe.X + 1, 50}); };
    const uint64_t Untouched = Sample();
    // The drag is done in separate moves here, because the sample must be taken while the button
    // is still down.
    test::MoveMouseTo(Splitter, {2, 50});
    test::MouseDown();
    test::MoveMouseTo(Splitter, {22, 50});
    // This style draws no line and resizes the pane during the drag, so the width is checked
    // instead.
    if (Style == rsUpdate) EXPECT_EQ(Pane->Width(), Before + 20) << "the pane follows the mouse";
    else EXPECT_NE(Sample(), Untouched) << "the line shows";
    test::MouseUp();
    test::PumpMessages();
    EXPECT_EQ(Pane->Width(), Before + 20);
    // The point is 30 pixels into the rest pane, past the moved splitter: 100 + 20 + 4 + 30 = 154
    // in the first round.
    EXPECT_EQ(test::PixelOf(Form, {Before + 20 + 4 + 30, 50}), test::PixelOfColor(clBtnFace))
        << "no trace of the line is left";
  }
}

// ---- Timers -----------------------------------------------------------------------------------------

class TimerTest : public test::TUiTest {};

TEST_F(TimerTest, FiresEveryIntervalWhileEnabled) {
  auto* Timer = new TTimer(Application);
  int Ticks = 0;
  Timer->OnTimer = [&](TObject*) { ++Ticks; };
  Timer->SetInterval(100);
  // Stops one millisecond short of the interval, and the next call completes it, so the first tick
  // is pinned to exactly 100.
  test::AdvanceTime(99);
  EXPECT_EQ(Ticks, 0);
  test::AdvanceTime(1);
  EXPECT_EQ(Ticks, 1);
  test::AdvanceTime(100);
  EXPECT_EQ(Ticks, 2);
  Timer->SetEnabled(false);
  test::AdvanceTime(500);
  EXPECT_EQ(Ticks, 2);
  Timer->SetEnabled(true);
  // The timer is enabled again here, so the interval alone must keep it still.
  Timer->SetInterval(0);
  test::AdvanceTime(500);
  EXPECT_EQ(Ticks, 2) << "an interval of 0 stops the timer";
  Timer->SetInterval(50);
  // Enabled and with an interval of 50, it would tick twice in the next 100 milliseconds if it
  // were not being designed.
  Timer->SetDesigning(true);
  test::AdvanceTime(100);
  EXPECT_EQ(Ticks, 2) << "no ticks while designed";
  delete Timer;
  // Time goes on after the deletion, so a tick still pending for the timer would show up here.
  test::AdvanceTime(100);
}

TEST_F(TimerTest, AHandlerThatRaisesDoesNotStopTheTimer) {
  auto* Timer = new TTimer(Application);
  Timer->SetInterval(10);
  int Ticks = 0;
  Timer->OnTimer = [&](TObject*) {
    ++Ticks;
    throw EInvalidOperation("tick failed");
  };
  // Takes the exceptions that leave the handler, so they end here and the second tick can follow.
  Application->OnException = [](TObject*, const Exception&) {};
  test::AdvanceTime(10);
  test::AdvanceTime(10);
  EXPECT_EQ(Ticks, 2);
}

// ---- Images, shapes, bevels, paint boxes ------------------------------------------------------------

class GraphicControlsTest : public TStdFormTest {};

TEST_F(GraphicControlsTest, AnImagePlacesItsPictureAsAskedAndAutoSizeTakesItsSize) {
  auto* Image = Add<TImage>(Bounds(10, 10, 100, 50));
  // Asking for the Bitmap gives the empty picture one, which needs only a size for the placement
  // to be worked out.
  TBitmap* Bitmap = Image->Picture()->Bitmap();
  Bitmap->SetSize(40, 20);
  struct TCase {
    bool Stretch, Proportional, Center;
    TRect Expected;
  };
  // Centred, the 40 x 20 picture starts at (100 - 40) / 2 = 30 and (50 - 20) / 2 = 15. Stretched,
  // it fills 100 x 50 with or without Proportional, as both shapes are 2 to 1.
  const TCase Cases[] = {
      {false, false, false, {0, 0, 40, 20}},  {false, false, true, {30, 15, 70, 35}},
      {true, false, false, {0, 0, 100, 50}},  {true, true, false, {0, 0, 100, 50}},
      {true, true, true, {0, 0, 100, 50}},
  };
  for (const TCase& Case : Cases) {
    Image->SetStretch(Case.Stretch);
    Image->SetProportional(Case.Proportional);
    Image->SetCenter(Case.Center);
    EXPECT_EQ(Image->DestRect(), Case.Expected);
  }
  // Stretch is still on from the last row. A height of 30 allows a scale of 1.5, so the picture is
  // 60 wide and centred from 20 to 80.
  Image->SetBounds(10, 10, 100, 30);
  Image->SetProportional(true);
  Image->SetCenter(true);
  EXPECT_EQ(Image->DestRect(), Rect(20, 0, 80, 30)) << "proportional: the whole picture fits";
  Image->SetAutoSize(true);
  EXPECT_EQ(Image->Width(), 40);
  EXPECT_EQ(Image->Height(), 20);
}

TEST_F(GraphicControlsTest, DrawingOnAnImagesCanvasShowsOnTheForm) {
  auto* Image = Add<TImage>(Bounds(10, 10, 60, 40));
  TCanvas* Canvas = Image->Canvas();
  Canvas->Brush()->SetColor(clRed);
  Canvas->FillRect(Rect(0, 0, 60, 40));
  ShowForm();
  EXPECT_EQ(test::PixelOf(Image, {30, 20}), test::PixelOfColor(clRed));
  // Drops the bitmap, and asking for the Icon then makes the picture hold one, which has no canvas
  // to offer.
  Image->Picture()->SetGraphic(nullptr);
  Image->Picture()->Icon();
  EXPECT_THROW(Image->Canvas(), EInvalidOperation) << "only a bitmap can be drawn on";
}

TEST_F(GraphicControlsTest, ShapesFillWithTheBrushInsideThePen) {
  auto* Circle = Add<TShape>(Bounds(10, 10, 60, 40));
  Circle->SetShape(stCircle);
  Circle->Brush()->SetColor(clYellow);
  Circle->Pen()->SetColor(clBlue);
  ShowForm();
  // The circle takes the shorter side, 40, as its diameter and sits in the middle, from x = 10 to
  // 50. Its centre is at 30, 20, its top at 30, 0, and the point 2, 2 lies outside it.
  EXPECT_EQ(test::PixelOf(Circle, {30, 20}), test::PixelOfColor(clYellow));
  EXPECT_EQ(test::PixelOf(Circle, {30, 0}), test::PixelOfColor(clBlue)) << "the top of the circle";
  EXPECT_EQ(test::PixelOf(Circle, {2, 2}), test::PixelOfColor(clBtnFace)) << "a circle leaves the corners";
  Circle->SetShape(stRectangle);
  test::PumpMessages();
  EXPECT_EQ(test::PixelOf(Circle, {2, 2}), test::PixelOfColor(clYellow));
}

TEST_F(GraphicControlsTest, BevelsDrawTheirLinesInShadowAndHighlight) {
  struct TCase {
    TBevelShape Shape;
    TBevelStyle Style;
    TPoint Shadow;
    TPoint Highlight;
  };
  // The bevel is 40 x 20, so its last column is 39 and its last row 19. Raised swaps the two
  // colours of lowered. The single lines are two pixels thick, one of each colour, such as rows 18
  // and 19 for the bottom line.
  const TCase Cases[] = {
      {bsBox, bsLowered, {10, 0}, {10, 19}},       {bsBox, bsRaised, {10, 19}, {10, 0}},
      {bsTopLine, bsLowered, {10, 0}, {10, 1}},    {bsBottomLine, bsLowered, {10, 18}, {10, 19}},
      {bsLeftLine, bsLowered, {0, 10}, {1, 10}},   {bsRightLine, bsRaised, {39, 10}, {38, 10}},
      {bsFrame, bsLowered, {10, 0}, {10, 1}},
  };
  auto* Bevel = Add<TBevel>(Bounds(10, 10, 40, 20));
  ShowForm();
  for (const TCase& Case : Cases) {
    Bevel->SetShape(Case.Shape);
    Bevel->SetStyle(Case.Style);
    test::PumpMessages();
    EXPECT_EQ(test::PixelOf(Bevel, Case.Shadow), test::PixelOfColor(clBtnShadow)) << int(Case.Shape);
    EXPECT_EQ(test::PixelOf(Bevel, Case.Highlight), test::PixelOfColor(clBtnHighlight)) << int(Case.Shape);
  }
}

TEST_F(GraphicControlsTest, APaintBoxIsPaintedByItsOnPaint) {
  auto* Box = Add<TPaintBox>(Bounds(10, 10, 50, 50));
  int Paints = 0;
  Box->OnPaint = [&](TObject*) {
    ++Paints;
    Box->Canvas()->Brush()->SetColor(clGreen);
    Box->Canvas()->FillRect(Box->ClientRect());
  };
  ShowForm();
  // A lower bound, since the window system may ask for more than one paint.
  EXPECT_GE(Paints, 1);
  EXPECT_EQ(test::PixelOf(Box, {25, 25}), test::PixelOfColor(clGreen));
}

// ---- Radio groups -----------------------------------------------------------------------------------

class RadioGroupTest : public TStdFormTest {};

TEST_F(RadioGroupTest, ItemsMakeButtonsAndItemIndexFollowsTheChoice) {
  auto* Group = Add<TRadioGroup>(Bounds(10, 10, 200, 100));
  Group->Items()->Add("Red");
  Group->Items()->Add("Green");
  Group->Items()->Add("Blue");
  int Clicks = 0;
  Group->OnClick = [&](TObject*) { ++Clicks; };
  ShowForm();
  ASSERT_EQ(Group->ButtonCount(), 3);
  EXPECT_EQ(Group->Buttons(1)->Caption(), "Green");
  // Adding items chooses none of them.
  EXPECT_EQ(Group->ItemIndex(), -1);
  test::Click(Group->Buttons(2));
  EXPECT_EQ(Group->ItemIndex(), 2);
  EXPECT_EQ(Clicks, 1);
  // Setting the index checks the new button and clears the one clicked before, without raising
  // OnClick.
  Group->SetItemIndex(0);
  EXPECT_TRUE(Group->Buttons(0)->Checked());
  EXPECT_FALSE(Group->Buttons(2)->Checked());
  EXPECT_EQ(Clicks, 1) << "the program's choice is no click";
  Group->SetItemIndex(7);
  EXPECT_EQ(Group->ItemIndex(), 0) << "an index outside the items is ignored";
  Group->Items()->Delete(0);
  EXPECT_EQ(Group->ButtonCount(), 2);
  Group->SetColumns(2);
  EXPECT_EQ(Group->Buttons(1)->Top(), Group->Buttons(0)->Top()) << "two columns side by side";
}

TEST_F(RadioGroupTest, AStreamedGroupGetsItsItemsAndChoiceButNotItsButtons) {
  auto* Group = Add<TRadioGroup>(Bounds(10, 10, 200, 100));
  // Both get names because the copy is searched by name after reading.
  Form->SetName("SourceForm");
  Group->SetName("Group1");
  Group->Items()->SetText("One\nTwo\n");
  Group->SetItemIndex(1);
  const std::string Text = ComponentToText(Form);
  EXPECT_NE(Text.find("ItemIndex = 1"), std::string::npos) << Text;
  EXPECT_EQ(Text.find("TRadioButton"), std::string::npos) << "the buttons are made from Items";
  // Has no owner, so the unique_ptr alone frees it.
  std::unique_ptr<TForm> Copy(new TForm(nullptr));
  TextToComponent(Text, Copy.get());
  auto* Read = dyn_cast<TRadioGroup>(Copy->FindComponent("Group1"));
  ASSERT_NE(Read, nullptr);
  // The buttons are not in the text, so both must have been made from the items as they were read,
  // with the streamed index then checking the second.
  ASSERT_EQ(Read->ButtonCount(), 2);
  EXPECT_EQ(Read->ItemIndex(), 1);
  EXPECT_TRUE(Read->Buttons(1)->Checked());
}

}  // namespace
}  // namespace fw
