// Tests of the design mouse through real input: clicks, moves and resizes with the grid, band
// selection, locked forms, creation with a tool, hover cursors, the inverted frame leaving the
// screen as it was, what a press selects inside controls that hold controls of their own, and
// the context menu with the component editor's verbs.
#include <gtest/gtest.h>

#include <fstream>

#include "DesignerFixtures.h"
#include "components/MainMenu97.h"
#include "components/PageControl98.h"
#include "design/FrmHw.h"
#include "design/THandles.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/ui/Menus.h"
#include "framework/controls/OleCtnrs.h"
#include "framework/controls/StdCtrls.h"
#include "framework/toolbars/TB97.h"
#include "framework/win/Screen.h"
#include "framework/win/WinUser.h"
#include "host/DesignEditors.h"
#include "host/FormsLst.h"
#include "host/IdeIntf.h"
#include "host/Register.h"
#include "properties/PEdit.h"
#include "shell/CtrInt.h"

namespace {

using namespace fw;
using namespace ombrix;
using namespace designer_fixtures;
using test::Click;
using test::Drag;
using test::MouseDown;
using test::MouseUp;
using test::MoveMouseTo;
using test::PumpMessages;

// The whole screen but the inspector's window, which shows whatever a press selects: what the
// design surface draws is compared, wherever it is.
std::vector<uint32_t> WholeScreen() {
  const TSurface S = ScreenSurface();
  const TRect Skip = IDE->PropertiesComp->Form()->BoundsRect();
  std::vector<uint32_t> Pixels;
  for (int Y = 0; Y < S.Height; ++Y)
    for (int X = 0; X < S.Width; ++X) Pixels.push_back(Skip.Contains({X, Y}) ? 0 : S.Row(Y)[X]);
  return Pixels;
}

// The smallest rectangle holding every pixel that differs between two whole screens.
TRect DiffBox(const std::vector<uint32_t>& A, const std::vector<uint32_t>& B) {
  const int W = ScreenWidth();
  // The box starts inside out, so the first differing pixel sets all four sides. Right and bottom
  // lie one past the last pixel: a single difference at (5, 2) gives (5, 2, 6, 3). Two equal
  // screens leave the box inside out.
  TRect Box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (size_t I = 0; I < A.size(); ++I)
    if (A[I] != B[I]) {
      const int X = int(I) % W, Y = int(I) / W;
      Box = {std::min(Box.Left, X), std::min(Box.Top, Y), std::max(Box.Right, X + 1),
             std::max(Box.Bottom, Y + 1)};
    }
  return Box;
}

// A designed white form (grid 8, no snapping) with a shape off the grid, a panel holding a
// shape, and a second shape; registered with the hook as design mode does it.
class Mouse_ : public TDesignerTest {
protected:
  // Prepares the IDE first, then the form and its controls, then the hook. The shapes have no
  // window of their own while the panel has one, a difference many tests turn on.
  void SetUp() override {
    TDesignerTest::SetUp();
    UseStandInWindows();
    TIde::StartIDE();
    ASSERT_NE(IDE, nullptr);
    Events = dyn_cast<TFrmHwnd>(IDE->FrmHwnd);
    ASSERT_NE(Events, nullptr) << "the IDE makes the design-event form";
    IDE->SetGridStepX(8);
    IDE->SetGridStepY(8);
    // Snapping is off at the start, so drags move by exact pixels; tests that need the grid turn
    // it on.
    IDE->SetSnapToGrid(false);
    IDE->SetShowGrid(false);
    Form = Create<TForm>(Application);
    Form->SetName("Form1");
    Form->SetBounds(60, 40, 420, 320);
    Form->SetColor(clWhite);
    Shape = Child<TShape>(Form, 13, 21, 40, 32);
    Other = Child<TShape>(Form, 96, 24, 32, 24);
    Panel = Child<TPanel>(Form, 200, 40, 180, 160);
    Inner = Child<TShape>(Panel, 16, 16, 40, 24);
    Form->Show();
    // InitForm comes before GetFormDesign below, which reads the form's design record. The hook
    // entry then sends the form's mouse messages to the designer.
    IDE->InitForm(Form);
    FormInfoList->AddWinControl(Form)->OnMouseEvent = OmbrixIde()->DesignMouseEvent();
    FormInfoList->SetEnabled(true);
    IDE->ShowInspector(true);  // as design mode shows it, out of the forms' way
    PumpMessages();
    H = IDE->GetFormDesign(Form)->Handles.get();
  }
  template <class T>
  T* Child(TWinControl* Parent, int L, int T_, int W, int H_) {
    T* C = Create<T>(Form);
    C->SetBounds(L, T_, W, H_);
    C->SetParent(Parent);
    return C;
  }
  // Checks that a finished gesture has released the mouse capture and that the pointer may again
  // move over the whole screen. After names the gesture in a failure message.
  void ExpectNothingHeld(const char* After) {
    EXPECT_EQ(GetCapture(), nullptr) << After;
    TRect Clip{};
    GetClipCursor(&Clip);
    EXPECT_EQ(Clip, TRect(0, 0, ScreenWidth(), ScreenHeight())) << After;
  }
  // Picks the tool for Class as a click in the palette would. A class the IDE already knows keeps
  // its reference, and otherwise one is added to the "Standard" palette, which is made if it is
  // missing.
  TControlRef* SelectTool(TClass Class) {
    TControlRef* Ref = IDE->FindClassRef(Class->Name);
    if (!Ref) {
      TControlGroup* Palette = IDE->FindPalette("Standard");
      Ref = (Palette ? Palette : IDE->AddPalette("Standard"))->Add("", "", Class);
    }
    IDE->SelectTool({IDE->MainElement<TControl>("ToolA"), Ref});
    return Ref;
  }
  TControlRef* ButtonTool() { return SelectTool(TButton::StaticClass()); }

  TFrmHwnd* Events = nullptr;
  TForm* Form = nullptr;
  TShape* Shape = nullptr;
  TShape* Other = nullptr;
  TPanel* Panel = nullptr;
  TShape* Inner = nullptr;
  TStretcHandle* H = nullptr;
};

// Shape lies off the grid at (13, 21): neither its body nor a handle moves on a plain click.
TEST_F(Mouse_, AClickSelectsAndMovesNothingWhateverSnappingSays) {
  for (const bool Snap : {false, true}) {
    IDE->SetSnapToGrid(Snap);
    // In the shape of 40 by 32 pixels, (20, 16) is the middle and (38, 30) lies on the bottom
    // right handle.
    for (const TPoint At : {TPoint{20, 16}, TPoint{38, 30}}) {
      // The click on the bare form clears the selection, so each round starts from nothing
      // selected.
      Click(Form, {150, 260});
      Click(Shape, At);
      ASSERT_EQ(H->Count(), 1);
      EXPECT_EQ(H->Controls(0), Shape);
      EXPECT_EQ(Shape->BoundsRect(), TRect(13, 21, 53, 53)) << "snap " << Snap << " at " << At.X;
      ExpectNothingHeld("a click");
    }
  }
  EXPECT_EQ(IDE->CurrentForm, Form);
  Click(Form, {300 - 200, 260});
  EXPECT_EQ(H->Count(), 0) << "the bare form clears the selection";
}

// Two steps make the first move a long one: its travel counts like the rest.
TEST_F(Mouse_, AMoveTravelsTheDragDistanceOrSnapsToTheNearestGridPoint) {
  // The pointer travels 23 to the right and 11 down, and without snapping the shape does the same.
  Drag(Shape, {20, 16}, {43, 27}, 2);
  EXPECT_EQ(Shape->BoundsRect().TopLeft(), TPoint(13 + 23, 21 + 11));
  ExpectNothingHeld("a move");
  Shape->SetBounds(13, 21, 40, 32);
  IDE->SetSnapToGrid(true);
  // A travel of 100 and 50 would give (113, 71). The nearest multiples of 8 are 112 and 72, and
  // the size stays 40 by 32.
  Drag(Shape, {10, 10}, {110, 60}, 2);
  EXPECT_EQ(Shape->BoundsRect(), TRect(112, 72, 152, 104)) << "(113, 71) to the nearest grid point";
}

TEST_F(Mouse_, ASelectionMovesAsAWholeWhenOneOfItIsPressed) {
  H->SetMultiSelect(true);
  Click(Shape, {20, 16});
  // With MultiSelect on, the second click adds to the selection instead of replacing it.
  Click(Other, {16, 12});
  ASSERT_EQ(H->Count(), 2);
  Drag(Other, {20, 14}, {36, 30});  // not where the click was: that would be a double click
  // The drag travels 16 both ways, and both shapes move by that: 13 and 21 become 29 and 37, 96
  // and 24 become 112 and 40.
  EXPECT_EQ(Shape->BoundsRect().TopLeft(), TPoint(29, 37));
  EXPECT_EQ(Other->BoundsRect().TopLeft(), TPoint(112, 40));
}

TEST_F(Mouse_, HandleDragsNormaliseAndDoNothingWithSeveralSelected) {
  Shape->SetBounds(8, 16, 40, 32);
  Click(Shape, {20, 16});
  // The press takes the left edge, and the pointer ends at 8 + 60 = 68 on the form. The right edge
  // stays at 48, so the sides change places and the shape spans 48 to 68.
  Drag(Shape, {2, 16}, {60, 16});
  EXPECT_EQ(Shape->BoundsRect(), TRect(48, 16, 68, 48)) << "dragged past the right edge";
  // The top edge follows the pointer to 16 + 32 = 48, which is where the bottom edge lies.
  Drag(Shape, {10, 1}, {10, 32});
  EXPECT_EQ(Shape->BoundsRect(), TRect(48, 48, 68, 48)) << "a zero height is accepted";
  Shape->SetBounds(8, 16, 40, 32);
  H->SetMultiSelect(true);
  Click(Other, {16, 12});
  ASSERT_EQ(H->Count(), 2);
  const TRect Before = Shape->BoundsRect();
  // The press is on the bottom right handle, which would resize a single selected shape.
  Drag(Shape, {39, 31}, {60, 50});
  EXPECT_EQ(Shape->BoundsRect(), Before);
  ExpectNothingHeld("a handle drag");
}

TEST_F(Mouse_, HoverShowsPartCursorsAndPressingThereResizesAnUnselectedControl) {
  const TCursor Before = Screen->Cursor();
  // The control is not selected here: the cursor depends on the part under the pointer, a corner,
  // then the right edge, then the body.
  MoveMouseTo(Other, {1, 1});
  EXPECT_EQ(Screen->Cursor(), crSizeNWSE);
  MoveMouseTo(Other, {31, 12});
  EXPECT_EQ(Screen->Cursor(), crSizeWE);
  MoveMouseTo(Other, {16, 12});
  EXPECT_EQ(Screen->Cursor(), Events->PartCursor(8));
  MoveMouseTo(Form, {180, 260});
  EXPECT_EQ(Screen->Cursor(), Before) << "the bare form puts the cursor back";
  Drag(Other, {31, 23}, {47, 31});
  EXPECT_EQ(H->Controls(0), Other);
  // The corner goes to where the pointer ends, (96 + 47, 24 + 31), instead of moving by the travel
  // of 16 and 8, which would give 144 and 56.
  EXPECT_EQ(Other->BoundsRect(), TRect(96, 24, 143, 55)) << "the edges follow the pointer";
}

TEST_F(Mouse_, ABandPicksChildrenWithACornerInsideIt) {
  // From the bare form over Shape's bottom-right corner (53, 53) only.
  Drag(Form, {60, 70}, {30, 40});
  ASSERT_EQ(H->Count(), 1);
  EXPECT_EQ(H->Controls(0), Shape);
  ExpectNothingHeld("a band");
  // The band covers 90 to 140 across and 40 to 60 down, so the lower corners of Other are inside
  // and the upper ones at 24 are not.
  Drag(Form, {140, 60}, {90, 40});
  ASSERT_EQ(H->Count(), 1) << "a band replaces the selection";
  EXPECT_EQ(H->Controls(0), Other) << "by its bottom-left corner (96, 48)";
  H->SetMultiSelect(true);
  // This is the first band again, and now it adds Shape to Other instead of replacing it.
  Drag(Form, {60, 70}, {30, 40});
  EXPECT_EQ(H->Count(), 2) << "with MultiSelect a band adds";
}

TEST_F(Mouse_, ALockedFormSelectsWindowedControlsOnlyAndMovesNothing) {
  H->SetLocked(true);
  MoveMouseTo(Panel, {100, 100});  // registers the panel with the hook
  Drag(Shape, {20, 16}, {60, 60});
  EXPECT_EQ(Shape->BoundsRect(), TRect(13, 21, 53, 53));
  EXPECT_EQ(H->Count(), 0) << "a windowless control on the form selects its form: nothing";
  MoveMouseTo(Panel, {100, 100});
  MouseDown();
  ASSERT_EQ(H->Count(), 1) << "a windowed control is selected and a band starts in it";
  EXPECT_EQ(H->Controls(0), Panel);
  EXPECT_TRUE(IDE->LockObject());
  // The band runs from (100, 100) to (30, 30) in the panel and holds the bottom right corner of
  // Inner at (56, 40). This pick replaces the panel as the selection.
  MoveMouseTo(Panel, {30, 30});
  MouseUp();
  EXPECT_EQ(Panel->BoundsRect(), TRect(200, 40, 380, 200));
  ASSERT_EQ(H->Count(), 1);
  EXPECT_EQ(H->Controls(0), Inner) << "the band picked the panel's child";
}

// Each form keeps its own lock in its handles, while the IDE's LockObject shows the flag of the
// current form. Hovering must not change which form is current; a press does.
TEST_F(Mouse_, PassingOverAnotherFormLeavesTheCurrentFormsLockAlone) {
  auto* Second = Create<TForm>(Application);
  Second->SetBounds(600, 40, 300, 200);
  Second->Show();
  IDE->InitForm(Second);
  FormInfoList->AddWinControl(Second)->OnMouseEvent = OmbrixIde()->DesignMouseEvent();
  PumpMessages();
  Click(Form, {150, 250});
  H->SetLocked(true);
  MoveMouseTo(Form, {150, 260});
  EXPECT_TRUE(IDE->LockObject()) << "the current form's flag is shown";
  // The first form is locked and the second is not, so a hover that switched forms would show in
  // LockObject.
  MoveMouseTo(Second, {50, 50});
  MoveMouseTo(Second, {60, 60});
  EXPECT_TRUE(H->Locked());
  EXPECT_TRUE(IDE->LockObject());
  Click(Second, {60, 60});
  EXPECT_EQ(IDE->CurrentForm, Second);
  EXPECT_FALSE(IDE->LockObject()) << "a press makes the form current and shows its flag";
  EXPECT_TRUE(H->Locked());
}

TEST_F(Mouse_, AToolCreatesItsComponentInTheDrawnRectangleOfAContainer) {
  // The name Button1 is taken, so the new button has to get Button2.
  auto* Existing = Child<TButton>(Form, 8, 250, 60, 25);
  Existing->SetName("Button1");
  int Announced = 0;
  Events->OnCreateNewObject = [&](TObject*, TControl*&, TForm*&) { ++Announced; };
  TControlRef* Tool = ButtonTool();
  MoveMouseTo(Panel, {5, 5});
  // The drag runs from bottom right to top left, and the rectangle is put in order before it
  // becomes the bounds.
  Drag(Panel, {90, 100}, {10, 70});
  // Inner is the first child of the panel and the new button the second.
  ASSERT_EQ(Panel->ControlCount(), 2);
  auto* Made = dyn_cast<TButton>(Panel->Controls(1));
  ASSERT_NE(Made, nullptr);
  EXPECT_EQ(Made->Name(), "Button2");
  // The owner is the form, although the button was drawn in the panel and has the panel as its
  // parent.
  EXPECT_EQ(Made->Owner(), Form);
  EXPECT_EQ(Made->BoundsRect(), TRect(10, 70, 90, 100));
  EXPECT_EQ(Tool->CreatedCount, 1);
  EXPECT_EQ(IDE->SelectedTool, nullptr) << "one creation per tool selection";
  EXPECT_EQ(Announced, 1);
  ExpectNothingHeld("a creation");
  // The new window is hooked at once: a click selects it.
  Click(Made, {5, 5});
  EXPECT_EQ(H->Controls(0), Made);
  // A plain click with a tool creates nothing.
  ButtonTool();
  // The tool was picked again because the creation used it up. A press without a drag gives no
  // rectangle to create in.
  Click(Panel, {150, 20});
  EXPECT_EQ(Panel->ControlCount(), 2);
}

TEST_F(Mouse_, DrawnOverAControlThatTakesNoChildrenTheNewOneGoesToItsContainer) {
  auto* Target = Child<TButton>(Panel, 40, 60, 75, 25);
  MoveMouseTo(Target, {5, 5});  // registers the button with the hook
  ButtonTool();
  Drag(Target, {10, 5}, {90, 45});
  EXPECT_EQ(Target->ControlCount(), 0);
  ASSERT_EQ(Panel->ControlCount(), 3);
  auto* Made = dyn_cast<TButton>(Panel->Controls(2));
  ASSERT_NE(Made, nullptr);
  // The button lies at (40, 60) in the panel, so a drag from (10, 5) to (90, 45) within it becomes
  // (50, 65) to (130, 105).
  EXPECT_EQ(Made->BoundsRect(), TRect(50, 65, 130, 105)) << "in the panel's coordinates";
  EXPECT_EQ(Made->Owner(), Form);
  ExpectNothingHeld("a creation over a button");
}

TEST_F(Mouse_, ADrawnAutoSizeControlTakesTheSizeItsSavedLayoutWouldGiveIt) {
  SelectTool(TLabel::StaticClass());
  Drag(Form, {40, 150}, {160, 210});
  TLabel* Made = nullptr;
  // The fixture puts no label on the form, so the first one found is the one just drawn.
  for (int I = 0; I < Form->ControlCount() && !Made; ++I) Made = dyn_cast<TLabel>(Form->Controls(I));
  ASSERT_NE(Made, nullptr);
  // This label is made after the search, so it can't be the one found. Given the same caption it
  // takes its own size, which is then the size expected of the drawn one.
  auto* Fitted = Child<TLabel>(Form, 300, 260, 10, 10);
  Fitted->SetCaption(Made->Caption());
  EXPECT_EQ(Made->BoundsRect(), TRect(40, 150, 40 + Fitted->Width(), 150 + Fitted->Height()));
  EXPECT_LT(Made->Height(), 60) << "not the drawn size";
}

TEST_F(Mouse_, TheInvertedFrameLeavesTheScreenAsItWas) {
  // Shape is selected before the first picture, so the marks of the selection are in both pictures
  // and don't count as a difference.
  Click(Shape, {20, 16});
  PumpMessages();
  const std::vector<uint32_t> Before = WholeScreen();
  MoveMouseTo(Shape, {20, 16});
  MouseDown();
  MoveMouseTo(Shape, {60, 50});
  EXPECT_NE(WholeScreen(), Before) << "the frame shows";
  TRect Clip{};
  GetClipCursor(&Clip);
  EXPECT_EQ(Clip.Bottom - Clip.Top, Form->ClientHeight()) << "the pointer is kept out of the caption";
  test::SaveScreenshot(test::ScreenshotPath("designer-move-in-progress"));
  // Going back to the starting point makes the move zero, so the shape stays and the screens can
  // be compared pixel by pixel.
  MoveMouseTo(Shape, {20, 16});
  MouseUp();
  PumpMessages();
  EXPECT_EQ(WholeScreen(), Before);
  // (39, 31) is the bottom right corner, so this drag shows the frame of a resize.
  MoveMouseTo(Shape, {39, 31});
  MouseDown();
  MoveMouseTo(Shape, {70, 60});
  test::SaveScreenshot(test::ScreenshotPath("designer-resize-in-progress"));
  MouseUp();
  // The resize changed the picture, so the band gets a new one to compare with, taken with nothing
  // selected.
  Click(Form, {20, 270});
  PumpMessages();
  const std::vector<uint32_t> Plain = WholeScreen();
  MoveMouseTo(Form, {20, 270});
  MouseDown();
  MoveMouseTo(Form, {150, 200});
  test::SaveScreenshot(test::ScreenshotPath("designer-band-in-progress"));
  // The band shrinks back to its start before the release and so picks nothing that would add
  // marks to the screen.
  MoveMouseTo(Form, {20, 270});
  MouseUp();
  PumpMessages();
  EXPECT_EQ(WholeScreen(), Plain) << "the band is gone";
}

TEST_F(Mouse_, FeedbackSitsOnTheControlsOnAFormWithAMenuBar) {
  auto* Menu = Create<TMainMenu>(Form);
  auto* Item = new TMenuItem(Menu);
  Item->SetCaption("&File");
  Menu->Items()->Add(Item);
  // A menu bar moves the client area down inside the window. Feedback drawn without counting it
  // would sit too high by the height of the bar, so the checks below use screen positions.
  Form->SetMenu(Menu);
  Click(Form, {20, 150});   // a press gives the form the keyboard: its caption turns active
  PumpMessages();
  const std::vector<uint32_t> Before = WholeScreen();
  MoveMouseTo(Form, {20, 150});
  MouseDown();
  MoveMouseTo(Form, {120, 200});
  const TPoint TL = test::ScreenPointOf(Form, {20, 150}), BR = test::ScreenPointOf(Form, {120, 200});
  // The whole difference must be exactly the band, and nothing may change outside it.
  EXPECT_EQ(DiffBox(Before, WholeScreen()), TRect(TL.X, TL.Y, BR.X, BR.Y)) << "the band";
  MouseUp();
  Click(Other, {16, 12});
  PumpMessages();
  const std::vector<uint32_t> Again = WholeScreen();
  MoveMouseTo(Other, {10, 10});
  MouseDown();
  MoveMouseTo(Other, {14, 13});
  // The pointer goes from (10, 10) to (14, 13), so the frame stands 4 to the right and 3 below
  // Other, with its size of 32 by 24.
  const TPoint O = test::ScreenPointOf(Other, {4, 3});
  EXPECT_EQ(DiffBox(Again, WholeScreen()), TRect(O.X, O.Y, O.X + 32, O.Y + 24)) << "the frame";
  // The pointer returns to its start before the release, so Other is not moved.
  MoveMouseTo(Other, {10, 10});
  MouseUp();
}

TEST_F(Mouse_, APressActsOnWhatIsUnderItNotOnTheLastHover) {
  auto* Button = Child<TButton>(Form, 16, 200, 75, 25);
  PumpMessages();
  // The last hover the designer handles is over Other, so a press that used it would move Other
  // instead of the button.
  MoveMouseTo(Other, {16, 12});
  MoveMouseTo(Button, {30, 10});  // the button's first message only registers it
  MouseDown();
  MoveMouseTo(Button, {50, 20});
  MouseUp();
  EXPECT_EQ(Other->BoundsRect(), TRect(96, 24, 128, 48));
  // The button alone moves, by 20 and 10, and keeps its size.
  EXPECT_EQ(Button->BoundsRect(), TRect(16 + 20, 200 + 10, 16 + 20 + 75, 200 + 10 + 25));
  ASSERT_EQ(H->Count(), 1);
  EXPECT_EQ(H->Controls(0), Button);
}

TEST_F(Mouse_, ADoubleClickIsTwoPressesThatTheDesignedControlNeverSees) {
  auto* Button = Child<TButton>(Form, 16, 200, 75, 25);
  int Clicks = 0;
  Button->OnClick = [&](TObject*) { ++Clicks; };
  MoveMouseTo(Button, {30, 10});  // registers the button with the hook
  test::DoubleClick(Button, {30, 10});
  // The handler stays silent for both presses, while the button is still selected as by a single
  // click.
  EXPECT_EQ(Clicks, 0);
  ASSERT_EQ(H->Count(), 1);
  EXPECT_EQ(H->Controls(0), Button);
  ExpectNothingHeld("a double click");
}

TEST_F(Mouse_, AWindowWithoutARecordGetsItsMouseUntouched) {
  auto* Plain = Create<TForm>(Application);
  Plain->SetBounds(500, 400, 200, 150);
  int Clicks = 0;
  Plain->OnClick = [&](TObject*) { ++Clicks; };
  Plain->Show();
  // The window gets a hook entry but no InitForm, so it has no design record. The designer's
  // handler must then let the mouse through, and the form's own OnClick runs.
  FormInfoList->AddWinControl(Plain)->OnMouseEvent = OmbrixIde()->DesignMouseEvent();
  PumpMessages();
  Click(Plain);
  EXPECT_EQ(Clicks, 1);
}

// A menu bar and a toolbar in a dock, a page control of two pages with a shape on the first,
// all of the form, and a panel with a window of its own; the bar's buttons are its own too.
class Containers_ : public Mouse_ {
protected:
  // Builds controls with parts inside on top of the base fixture. Most are owned by the form,
  // while Part and the bar's buttons are not; the tests check that this decides what a press
  // selects.
  void SetUp() override {
    Mouse_::SetUp();
    Dock = Child<TDock97>(Form, 0, 0, 0, 0);
    Dock->SetAlign(fw::alBottom);
    auto* Menu = Create<TMainMenu>(Form);
    for (const char* Caption : {"&File", "&Edit"}) {
      // The items belong to the form. The buttons that the bar makes for them are its own and
      // can't be selected.
      auto* Item = new TMenuItem(Form);
      Item->SetCaption(Caption);
      Menu->Items()->Add(Item);
    }
    Bar = Named(Child<TMainMenu97>(Dock, 0, 0, 0, 0), "MenuBar1");
    Bar->SetMenu(Menu);
    Tools = Named(Child<TToolbar97>(Dock, 0, 0, 0, 0), "Tools1");
    Placed = Named(Child<TToolbarButton97>(Tools, 0, 0, 23, 22), "Placed1");
    Pages = Named(Child<TPageControl98>(Form, 16, 64, 170, 120), "Pages1");
    for (const char* Name : {"TabSheet1", "TabSheet2"}) {
      auto* Page = Named(Create<TTabSheet98>(Form), Name);
      Page->SetPageControl(Pages);
    }
    // The first page is made active so that OnPage, which lies on it, can be seen and pressed.
    Pages->SetActivePage(Pages->Pages(0));
    OnPage = Named(Child<TShape>(Pages->Pages(0), 8, 8, 30, 20), "OnPage1");
    // A part made the way a component makes one for itself: owned by the component.
    Maker = Named(Child<TPanel>(Form, 200, 205, 100, 40), "Maker1");
    // The owner is Maker and not the form, so the part is made without the Child helper.
    Part = new TPanel(Maker);
    Part->SetBounds(10, 10, 40, 20);
    Part->SetParent(Maker);
    PumpMessages();
    // A window's first message only registers it with the hook.
    for (TWinControl* W : std::initializer_list<TWinControl*>{Dock, Bar, Tools, Pages, Pages->Pages(0), Part})
      MoveMouseTo(W, {1, 1});
  }
  // Names the control and hands it back, so that it can be made, named and stored in one
  // expression.
  template <class T>
  static T* Named(T* C, const char* Name) {
    C->SetName(Name);
    return C;
  }
  TDock97* Dock = nullptr;
  TMainMenu97* Bar = nullptr;
  TToolbar97* Tools = nullptr;
  TToolbarButton97* Placed = nullptr;
  TPageControl98* Pages = nullptr;
  TShape* OnPage = nullptr;
  TPanel* Maker = nullptr;
  TPanel* Part = nullptr;
};

TEST_F(Containers_, APressSelectsTheNearestControlOfTheFormNeverAControlsOwnParts) {
  ASSERT_EQ(Bar->MenuCount(), 2);
  // The tab of the second page is used while the first is active, so the last check can tell
  // whether the press changed the page.
  const TRect Tab = Pages->TabRect(1);
  const struct {
    const char* What;
    const TControl* Pressed;
    TPoint At;
    TControl* Selected;
  } Cases[] = {
      {"a menu bar's button", Bar->Buttons(1), {4, 4}, Bar},
      {"a button placed on a toolbar", Placed, {4, 4}, Placed},
      {"a page control's tab", Pages, {Tab.Left + 4, Tab.Top + 4}, Pages},
      {"a page", Pages->Pages(0), {100, 60}, Pages->Pages(0)},
      {"a shape on a page", OnPage, {4, 4}, OnPage},
      {"a window a control made for itself", Part, {4, 4}, Maker},
  };
  // From the control under the pointer the selection goes up to the nearest one the form owns.
  // Part belongs to Maker, so Maker is selected; Placed belongs to the form, so it is selected
  // itself although it sits on a toolbar.
  for (const auto& Case : Cases) {
    // Each row starts with nothing selected, so a press that selects nothing can't pass on the
    // result of the row before.
    Click(Form, {160, 30});
    Click(Case.Pressed, Case.At);
    ASSERT_EQ(H->Count(), 1) << Case.What;
    EXPECT_EQ(H->Controls(0), Case.Selected) << Case.What;
    EXPECT_EQ(IDE->PropertiesComp->Component(), Case.Selected) << Case.What;
    EXPECT_FALSE(Case.Selected->Name().empty()) << Case.What;
    ExpectNothingHeld(Case.What);
  }
  EXPECT_EQ(Pages->ActivePage(), Pages->Pages(0)) << "a press on a tab is the designer's";
}

// On a locked form a press on a windowed control starts a band in it.
TEST_F(Containers_, ABandInAMenuBarPicksNoneOfItsButtons) {
  H->SetLocked(true);
  const TRect Before = Bar->BoundsRect();
  const TPoint From = test::ScreenPointOf(Bar->Buttons(0), {2, 2});
  const TPoint To = test::ScreenPointOf(Bar->Buttons(1), {8, 8});
  // Both ends lie on the bar's buttons and are turned from screen positions into the bar's own
  // coordinates.
  Drag(Bar, Bar->ScreenToClient(From), Bar->ScreenToClient(To));
  // The buttons belong to the bar, so the band finds nothing, and the bar does not stay selected
  // either.
  EXPECT_EQ(H->Count(), 0);
  EXPECT_EQ(Bar->BoundsRect(), Before);
  ExpectNothingHeld("a band in the bar");
}

TEST_F(Mouse_, TheInspectorHidesTheDesignersOwnComponents) {
  EXPECT_TRUE(TFrmHwnd::HiddenFromInspector(Events)) << "marked by its Tag";
  EXPECT_FALSE(TFrmHwnd::HiddenFromInspector(Shape));
  // The IDE is hidden by this setting, so the answer follows it both ways.
  IDE->SetHideInBrowser(true);
  EXPECT_TRUE(TFrmHwnd::HiddenFromInspector(IDE));
  IDE->SetHideInBrowser(false);
  EXPECT_FALSE(TFrmHwnd::HiddenFromInspector(IDE));
}

// ---- Context menu ---------------------------------------------------------------------------

std::vector<std::string> ShownCaptions(TMenuItem* Root) {
  // Lists the captions at the top level of the menu; hidden items and the contents of submenus are
  // left out.
  std::vector<std::string> Shown;
  for (int I = 0; I < Root->Count(); ++I)
    if (Root->Items(I)->Visible()) Shown.push_back(Root->Items(I)->Caption());
  return Shown;
}

TEST_F(Mouse_, TheContextMenuNamesTheWindowedControlAndActsOnTheSelection) {
  Click(Other, {16, 12});
  std::vector<std::string> Shown;
  // The script is ready before the click, since the open menu takes over the input until it
  // closes. Its step runs while the menu is open and ends it with Escape.
  test::TIdleScript Script({[&] {
                              Shown = ShownCaptions(Events->RightPopUp->Items());
                              test::PressKey(VK_ESCAPE);
                            }});
  Click(Shape, {10, 10}, TMouseButtonId::Right);
  EXPECT_EQ(Events->ObjectNone1->Caption(), "Form1: TForm") << "a label-like control names its form";
  const std::vector<std::string> Plain{"Object <None>", "-", "Align To Grid", "Bring To Front",
                                       "Send To Back", "-", "Properties"};
  // The first caption was checked above, so it is replaced here and the rest can be compared as
  // one list.
  Shown[0] = "Object <None>";
  EXPECT_EQ(Shown, Plain);
  Other->SetBounds(99, 29, 32, 24);
  Events->AligntoGrid1Click(nullptr);
  // Right-clicking Shape left Other selected, so the commands act on Other. Aligning rounds down:
  // 99 becomes 96 and 29 becomes 24, although 32 would be nearer, unlike a move with snapping.
  EXPECT_EQ(Other->BoundsRect().TopLeft(), TPoint(96, 24));
  Events->SendToBack1Click(nullptr);
  // Index 0 is the rearmost of the form's controls.
  EXPECT_EQ(Form->Controls(0), Other);
}

TEST_F(Mouse_, ADesignedControlsOwnContextMenuStaysClosed) {
  auto* Own = Create<TPopupMenu>(Form);
  Own->Items()->Add(new TMenuItem(Own));
  int OwnPopups = 0, DesignPopups = 0;
  Own->OnPopup = [&](TObject*) { ++OwnPopups; };
  Events->RightPopUp->OnPopup = [&](TObject*) { ++DesignPopups; };
  Panel->SetPopupMenu(Own);
  MoveMouseTo(Panel, {100, 100});  // registers the panel with the hook
  // There are two steps, so that the panel's own menu would be closed as well if it opened after
  // the designer's.
  test::TIdleScript Script({[] { test::PressKey(VK_ESCAPE); }, [] { test::PressKey(VK_ESCAPE); }});
  Click(Panel, {100, 100}, TMouseButtonId::Right);
  PumpMessages();
  EXPECT_EQ(DesignPopups, 1);
  EXPECT_EQ(OwnPopups, 0);
}

TEST_F(Mouse_, OleItemsFollowTheContainersState) {
  auto* Ole = Child<TOleContainer>(Form, 16, 180, 120, 80);
  // The menu is prepared for the container without being shown, which is enough to see which items
  // appear.
  Events->PrepareRightPopUp(Ole);
  EXPECT_TRUE(Events->InsertObjectDialog1->Visible());
  EXPECT_FALSE(Events->Ole1->Visible());
  EXPECT_FALSE(Events->ClearObject1->Visible());
  const std::string File = TempDir() + "/note.txt";
  std::ofstream(File) << "hello";
  Ole->CreateObjectFromFile(File, false);
  // The second round shows that the submenu is built anew for each menu: entries added to the old
  // ones would give eight captions instead of four.
  for (int Round = 0; Round < 2; ++Round) {
    Events->PrepareRightPopUp(Ole);
    EXPECT_FALSE(Events->InsertObjectDialog1->Visible());
    EXPECT_TRUE(Events->Ole1->Visible());
    EXPECT_TRUE(Events->ClearObject1->Visible());
    std::vector<std::string> Captions;
    for (int I = 0; I < Events->Ole1->Count(); ++I) Captions.push_back(Events->Ole1->Items(I)->Caption());
    EXPECT_EQ(Captions, (std::vector<std::string>{"Properties", "-", "Open", "Show"})) << "round " << Round;
  }
  Events->ClearObject1Click(nullptr);
  EXPECT_TRUE(Ole->Empty());
  Events->PrepareRightPopUp(Form);
  EXPECT_FALSE(Events->N3->Visible());
  EXPECT_FALSE(Events->InsertObjectDialog1->Visible());
}

// Right-clicks Control at At and, while the menu is open, notes the shown captions, saves the
// screenshot asked for and clicks the item of that caption (or closes the menu for an empty one).
std::vector<std::string> RightClickChoosing(TFrmHwnd* Events, const TControl* Control, TPoint At,
                                            const std::string& Caption,
                                            const char* Screenshot = nullptr) {
  std::vector<std::string> Shown;
  // The step runs while the menu is open. It notes the captions before anything is chosen, since
  // choosing an item closes the menu.
  test::TIdleScript Script({[&] {
    Shown = ShownCaptions(Events->RightPopUp->Items());
    if (Screenshot) test::SaveScreenshot(test::ScreenshotPath(Screenshot));
    TMenuItem* Root = Events->RightPopUp->Items();
    for (int I = 0; I < Root->Count(); ++I)
      if (!Caption.empty() && Root->Items(I)->Caption() == Caption) {
        const TRect R = MenuItemRect(Root->Items(I));
        test::MoveMouse({R.Left + R.Width() / 2, R.Top + R.Height() / 2});
        test::MouseDown();
        test::MouseUp();
        // Returning here skips the Escape below, which is meant for an empty caption or one that
        // no item has. Either way the menu closes and the click that opened it can return.
        return;
      }
    test::PressKey(VK_ESCAPE);
  }});
  Click(Control, At, TMouseButtonId::Right);
  PumpMessages();
  EXPECT_FALSE(MenuTracking()) << "the menu closed";
  return Shown;
}

TEST_F(Containers_, TheComponentEditorsVerbsLeadTheContextMenuAndRun) {
  const std::vector<std::string> Verbs{"New Page", "Next Page", "Previous Page", "-"};
  const TRect Tab = Pages->TabRect(0);
  const TPoint OnTab{Tab.Left + 4, Tab.Top + 4};
  std::vector<std::string> Shown = RightClickChoosing(Events, Pages, OnTab, "New Page",
                                                         "designer-context-menu-verbs");
  // Five entries are needed because the four verbs and the caption after them are read below.
  ASSERT_GE(Shown.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(Shown.begin(), Shown.begin() + 4), Verbs);
  EXPECT_EQ(Shown[4], "Pages1: TPageControl98");
  ASSERT_EQ(Pages->PageCount(), 3);
  // The two pages of the fixture are 0 and 1, so the added one has index 2 and takes the next free
  // name, TabSheet3.
  TTabSheet* Made = Pages->Pages(2);
  EXPECT_EQ(Made->Name(), "TabSheet3") << "named as the designer names";
  EXPECT_EQ(Made->Owner(), Form);
  EXPECT_EQ(Pages->ActivePage(), Made);
  EXPECT_EQ(IDE->PropertiesComp->Component(), Made) << "the inspector shows the new page";

  // On a page the same editor acts on its page control; the selected page that steps out of
  // sight leaves the selection.
  Click(Made, {60, 60});
  ASSERT_EQ(H->Count(), 1);
  Shown = RightClickChoosing(Events, Made, {60, 60}, "Next Page");
  EXPECT_EQ(std::vector<std::string>(Shown.begin(), Shown.begin() + 4), Verbs) << "no verbs twice";
  // The page with index 2 is the last of three, so going on wraps round to index 0.
  EXPECT_EQ(Pages->ActivePage(), Pages->Pages(0)) << "from the last page to the first";
  EXPECT_EQ(H->Count(), 0);
  EXPECT_EQ(Pages->PageCount(), 3);

  // The empty caption chooses nothing; the menu is opened, its captions are noted and it is closed
  // again.
  Shown = RightClickChoosing(Events, Panel, {100, 100}, "");
  ASSERT_FALSE(Shown.empty());
  EXPECT_EQ(Shown[0], Panel->Name() + ": TPanel") << "a control without an editor has no verbs";
}

// A registration for a base class, made after the page control's, loses to it.
TEST_F(Containers_, TheVerbsAreThoseOfTheMostDerivedRegistration) {
  // TWinControl is a base class of the page control, so this registration fits it too. Taking the
  // latest one that fits would lose the "New Page" verb.
  RegisterComponentEditor(TWinControl::StaticClass(), TDesignComponentEditor::StaticClass());
  Events->PrepareRightPopUp(Pages);
  const std::vector<std::string> Shown = ShownCaptions(Events->RightPopUp->Items());
  // The registrations are put back before the checks, because a failed ASSERT ends the test at
  // once and would leave the extra one to later tests.
  UnregisterPackage();
  RegisterPackage();
  ASSERT_FALSE(Shown.empty());
  EXPECT_EQ(Shown[0], "New Page");
}

}  // namespace
