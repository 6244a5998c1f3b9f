// Tests of the control layer: alignment and anchors, hit testing, mouse routing to windowless
// controls, the window procedure and subclassing, painting what changes uncover, keys, focus
// and tab order, parent colours and fonts, captions that follow names, and streaming children.
#include <gtest/gtest.h>

#include <limits>

#include "framework/core/Filer.h"
#include "framework/core/Streams.h"
#include "framework/core/TextForm.h"
#include "framework/win/Windows.h"
#include "support/TestControls.h"
#include "support/UiTestSupport.h"

namespace fw {
namespace {

using test::TTestBox;
using test::TTestButton;
using test::TTestShape;

// A shown form at a known place with a known background, for tests that look at pixels.
class ControlsTest : public test::TUiTest {
protected:
  // Leaves the form hidden, so a test can add and change children before any window or pixel is
  // looked at. ShowForm comes last in the preparation of the tests that need a window on the
  // screen.
  void SetUp() override {
    test::TUiTest::SetUp();
    Form = new TForm(Application);
    Form->SetBounds(100, 100, 400, 300);
    Form->SetColor(clWhite);
  }
  // Show leaves painting to messages still in the queue. Pumping handles them, so pixels can be
  // read and input sent as soon as this returns.
  void ShowForm() {
    Form->Show();
    test::PumpMessages();
  }
  // Form owns the new control whatever its Parent is, so a nested control counts in Form's
  // ComponentCount but not in its ControlCount. Bounds are in the Parent's client coordinates.
  // Setting a colour also ends ParentColor, so a test of that property must turn it on again.
  template <class T> T* Add(TWinControl* Parent, TRect Bounds, TColor Color = clRed) {
    T* C = new T(Form);
    C->SetParent(Parent);
    C->SetBoundsRect(Bounds);
    C->SetColor(Color);
    return C;
  }
  uint32_t FormPixel(TPoint ClientPos) const { return test::PixelOf(Form, ClientPos); }
  // Handlers write here: it outlives the controls, which go after the test's own variables.
  std::string Log;
  // These are pixels as PixelOf returns them, with red in the high byte, and not TColor values:
  // pure blue is 0x0000FF in the checks below.
  const uint32_t White = 0xFFFFFF;
  const uint32_t Red = 0xFF0000;
  // Owned by Application; no test frees it.
  TForm* Form = nullptr;
};

// ---- Alignment ------------------------------------------------------------------------------------

struct TAlignCase {
  const char* Name;
  // The order here is the order of creation, which differs from the order in which alignment
  // places the children in several cases.
  std::vector<std::pair<TAlign, TRect>> Children;   // align and bounds before aligning
  // Expected[I] belongs to Children[I]. The two must have the same length, as the check indexes
  // Expected by the number of children.
  std::vector<TRect> Expected;                      // in the 200 x 100 client area
};

class AlignTest : public ControlsTest, public ::testing::WithParamInterface<TAlignCase> {};

// Fixes the client area at 200 by 100, creates the children of one case with alignment held back,
// then compares where each one ends up. The case name goes into the failure message, since the
// test's own name carries just an index.
TEST_P(AlignTest, LaysChildrenOutInTheirParentsClientArea) {
  const TAlignCase& Case = GetParam();
  Form->SetClientWidth(200);
  Form->SetClientHeight(100);
  std::vector<TControl*> Children;
  // Placed all at once, as a stream reads them; they take their places when alignment resumes.
  Form->DisableAlign();
  // With alignment running, SetAlign would move a child at once and the bounds in the table would
  // be lost. In the case of the two stacked bars, the first would go from top 50 to top 0 before
  // the second, with top 10, was there to be sorted ahead of it.
  for (const auto& [Align, Bounds] : Case.Children) {
    TControl* C = Add<TTestShape>(Form, Bounds);
    C->SetAlign(Align);
    Children.push_back(C);
  }
  Form->EnableAlign();
  for (size_t I = 0; I < Children.size(); ++I)
    EXPECT_EQ(Children[I]->BoundsRect(), Case.Expected[I]) << Case.Name << ", child " << I;
}

// Bounds takes left, top, width and height. In the client case the top bar takes 20 and the bottom
// bar 10 of the height, leaving 70 from y = 20; the left bar takes 30 of the width, leaving 170
// from x = 30. So the client child, though created first, gets (30, 20, 170, 70). The lambda names
// cases by index because googletest allows no spaces in a test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlignTest,
    ::testing::Values(
        TAlignCase{"top bar keeps its height", {{alTop, Bounds(5, 40, 50, 20)}}, {Bounds(0, 0, 200, 20)}},
        TAlignCase{"bottom bar", {{alBottom, Bounds(5, 5, 50, 15)}}, {Bounds(0, 85, 200, 15)}},
        TAlignCase{"left and right bars keep their widths",
                   {{alLeft, Bounds(50, 5, 30, 10)}, {alRight, Bounds(0, 5, 40, 10)}},
                   {Bounds(0, 0, 30, 100), Bounds(160, 0, 40, 100)}},
        TAlignCase{"client takes what the bars leave",
                   {{alClient, Bounds(0, 0, 10, 10)}, {alTop, Bounds(0, 0, 10, 20)},
                    {alBottom, Bounds(0, 0, 10, 10)}, {alLeft, Bounds(0, 0, 30, 10)}},
                   {Bounds(30, 20, 170, 70), Bounds(0, 0, 200, 20), Bounds(0, 90, 200, 10),
                    Bounds(0, 20, 30, 70)}},
        TAlignCase{"top bars stack in the order of their tops",
                   {{alTop, Bounds(0, 50, 10, 20)}, {alTop, Bounds(0, 10, 10, 15)}},
                   {Bounds(0, 15, 200, 20), Bounds(0, 0, 200, 15)}},
        TAlignCase{"side bars come after the top and bottom ones",
                   {{alLeft, Bounds(0, 0, 25, 10)}, {alTop, Bounds(0, 0, 10, 30)}},
                   {Bounds(0, 30, 25, 70), Bounds(0, 0, 200, 30)}},
        TAlignCase{"unaligned children stay where they are",
                   {{alNone, Bounds(7, 8, 9, 10)}, {alTop, Bounds(0, 0, 10, 30)}},
                   {Bounds(7, 8, 9, 10), Bounds(0, 0, 200, 30)}}),
    [](const ::testing::TestParamInfo<TAlignCase>& Info) { return "Case" + std::to_string(Info.index); });

// Alignment is enabled here, so each SetAlign, Hide and Show takes effect before the next check.
// The hidden bar gives up 30 rows and the client child grows from 70 to 100; shown again, the bar
// still has its height of 30 and the client child shrinks back.
TEST_F(ControlsTest, HiddenAlignedChildGivesItsSpaceAndTakesItBackWhenShown) {
  Form->SetClientWidth(200);
  Form->SetClientHeight(100);
  TControl* Top = Add<TTestShape>(Form, Bounds(0, 0, 10, 30));
  Top->SetAlign(alTop);
  TControl* Client = Add<TTestShape>(Form, Bounds(0, 0, 10, 10));
  Client->SetAlign(alClient);
  EXPECT_EQ(Client->BoundsRect(), Bounds(0, 30, 200, 70));
  Top->Hide();
  EXPECT_EQ(Client->BoundsRect(), Bounds(0, 0, 200, 100));
  Top->Show();
  EXPECT_EQ(Client->BoundsRect(), Bounds(0, 30, 200, 70));
}

// Anchors keep the distances the children had in the 200 by 100 area, so the children must be
// placed and anchored before the form grows by 60 and 50.
TEST_F(ControlsTest, ResizingTheParentRealignsAndMovesAnchoredChildren) {
  Form->SetClientWidth(200);
  Form->SetClientHeight(100);
  TControl* Bar = Add<TTestShape>(Form, Bounds(0, 0, 10, 20));
  Bar->SetAlign(alBottom);
  TControl* Right = Add<TTestShape>(Form, Bounds(150, 10, 40, 20));
  Right->SetAnchors({akTop, akRight});
  TControl* Stretched = Add<TTestShape>(Form, Bounds(10, 40, 100, 20));
  Stretched->SetAnchors({akLeft, akTop, akRight});
  TControl* Centred = Add<TTestShape>(Form, Bounds(90, 50, 20, 10));
  Centred->SetAnchors({akTop});
  Form->SetClientWidth(260);
  Form->SetClientHeight(150);
  // The bottom bar keeps its height: 150 - 20 = 130.
  EXPECT_EQ(Bar->BoundsRect(), Bounds(0, 130, 260, 20));
  // Its right edge was at 190, 10 from the side; 260 - 10 - 40 = 210. Anchored to the top as well,
  // it does not move down.
  EXPECT_EQ(Right->BoundsRect(), Bounds(210, 10, 40, 20));
  // Held on both sides, it keeps 10 on the left and 90 on the right, so the width takes the whole
  // growth: 260 - 10 - 90 = 160.
  EXPECT_EQ(Stretched->BoundsRect(), Bounds(10, 40, 160, 20));
  // Anchored to neither side, it moves by half the growth, 90 + 30 = 120, and so stays in the
  // middle.
  EXPECT_EQ(Centred->BoundsRect(), Bounds(120, 50, 20, 10));
}

// While alignment is disabled, SetAlign records the value and leaves the bounds alone. EnableAlign
// then does the work that was put off, with no further change needed to start it.
TEST_F(ControlsTest, AlignmentWaitsWhileDisabledAndRunsOnceEnabled) {
  Form->SetClientWidth(200);
  Form->SetClientHeight(100);
  Form->DisableAlign();
  TControl* Top = Add<TTestShape>(Form, Bounds(5, 5, 10, 20));
  Top->SetAlign(alTop);
  EXPECT_EQ(Top->BoundsRect(), Bounds(5, 5, 10, 20));
  Form->EnableAlign();
  EXPECT_EQ(Top->BoundsRect(), Bounds(0, 0, 200, 20));
}

// ---- Hit testing --------------------------------------------------------------------------------

TEST_F(ControlsTest, ControlAtPosFindsTheTopmostVisibleChildAndDisabledOnesOnlyWhenAsked) {
  TTestShape* Bottom = Add<TTestShape>(Form, Bounds(0, 0, 100, 100));
  TTestShape* Top = Add<TTestShape>(Form, Bounds(50, 50, 100, 100));
  TTestBox* Windowed = Add<TTestBox>(Form, Bounds(0, 0, 30, 30));
  // Inside both shapes: Bottom covers 0 to 100 and Top 50 to 150 in each direction.
  const TPoint Both{60, 60};
  EXPECT_EQ(Form->ControlAtPos(Both, false), Top);
  Top->SetEnabled(false);
  EXPECT_EQ(Form->ControlAtPos(Both, false), Bottom);
  EXPECT_EQ(Form->ControlAtPos(Both, true), Top);
  // Top is still disabled here. Asking for disabled controls as well shows that it is now passed
  // over because it is hidden.
  Top->Hide();
  EXPECT_EQ(Form->ControlAtPos(Both, true), Bottom);
  Top->Show();
  // Top is visible again but still disabled, so the next check has to allow disabled controls;
  // otherwise Bottom would be found whatever the z-order.
  Top->SendToBack();
  EXPECT_EQ(Form->ControlAtPos(Both, true), Bottom);
  // Windowed children are above the windowless ones, but found only when asked for.
  EXPECT_EQ(Form->ControlAtPos({10, 10}, false), Bottom);
  // The third argument lets windowed children be found too; it is off by default.
  EXPECT_EQ(Form->ControlAtPos({10, 10}, false, true), Windowed);
  EXPECT_EQ(Form->ControlAtPos({350, 250}, true, true), nullptr);
}

// The windowed child is added first and still comes last, after the windowless ones. Within the
// windowless group a higher index is nearer the front, so BringToFront moves A from 0 to 1 and not
// past Win. Valid indexes run from 0 to ControlCount() - 1, and 3 throws.
TEST_F(ControlsTest, ControlsListsWindowlessChildrenFirstInZOrder) {
  TTestBox* Win = Add<TTestBox>(Form, Bounds(0, 0, 10, 10));
  TTestShape* A = Add<TTestShape>(Form, Bounds(0, 0, 10, 10));
  TTestShape* B = Add<TTestShape>(Form, Bounds(0, 0, 10, 10));
  ASSERT_EQ(Form->ControlCount(), 3);
  EXPECT_EQ(Form->Controls(0), A);
  EXPECT_EQ(Form->Controls(1), B);
  EXPECT_EQ(Form->Controls(2), Win);
  A->BringToFront();
  EXPECT_EQ(Form->Controls(0), B);
  EXPECT_EQ(Form->Controls(1), A);
  EXPECT_THROW(Form->Controls(3), EListError);
}

// ---- Mouse routing ------------------------------------------------------------------------------

TEST_F(ControlsTest, WindowlessChildGetsMouseMessagesInItsCoordinatesAndKeepsThemWhileTheButtonIsDown) {
  // The shape's corner is at (20, 30) in the form, so the form's point (300, 200) reaches it as
  // (280, 170). Coordinates during a drag may lie outside the 50 by 40 bounds, and are not cut to
  // them.
  TTestShape* Shape = Add<TTestShape>(Form, Bounds(20, 30, 50, 40));
  int FormDowns = 0;
  Form->OnMouseDown = TMouseEvent([&](TObject*, TMouseButton, TShiftState, int, int) { ++FormDowns; });
  ShowForm();
  test::MoveMouseTo(Shape, {5, 6});
  test::MouseDown();
  test::MoveMouseTo(Form, {300, 200});   // far outside the shape, the button still down
  test::MouseUp();
  const std::vector<test::TMouseRecord> Expected{{WM_MOUSEMOVE, {5, 6}},
                                                 {WM_LBUTTONDOWN, {5, 6}},
                                                 {WM_MOUSEMOVE, {280, 170}},
                                                 {WM_LBUTTONUP, {280, 170}}};
  EXPECT_EQ(Shape->Mouse, Expected);
  EXPECT_EQ(FormDowns, 0) << "the form must not see presses on its windowless child";
  // Released, the mouse goes back to whatever is under it.
  test::Click(Form, {300, 200});
  EXPECT_EQ(FormDowns, 1);
  // No message went to the shape after the release, not even the move that came with the click on
  // the form.
  EXPECT_EQ(Shape->Mouse.size(), Expected.size());
}

TEST_F(ControlsTest, ClickFiresOnlyWhenTheButtonIsReleasedOverTheControl) {
  TTestShape* Shape = Add<TTestShape>(Form, Bounds(20, 30, 50, 40));
  int Clicks = 0;
  Shape->OnClick = TNotifyEvent([&](TObject*) { ++Clicks; });
  ShowForm();
  test::Click(Shape);
  EXPECT_EQ(Clicks, 1);
  // Pressed inside the shape and released well outside its 50 by 40 bounds, so the press alone
  // must not count as a click.
  test::Drag(Shape, {5, 5}, {200, 200});
  EXPECT_EQ(Clicks, 1) << "released elsewhere: no click";
  Shape->SetEnabled(false);
  test::Click(Shape);
  EXPECT_EQ(Clicks, 1) << "a disabled control gets no input";
}

TEST_F(ControlsTest, DoubleClickFiresOnDblClickWithTheDoubleShiftState) {
  TTestBox* Box = Add<TTestBox>(Form, Bounds(20, 30, 50, 40));
  int DblClicks = 0;
  TShiftState SecondDown;
  Box->OnDblClick = TNotifyEvent([&](TObject*) { ++DblClicks; });
  // Each press overwrites the value, so after a double click it holds the shift state of the
  // second one.
  Box->OnMouseDown = TMouseEvent([&](TObject*, TMouseButton, TShiftState Shift, int, int) { SecondDown = Shift; });
  ShowForm();
  test::DoubleClick(Box);
  EXPECT_EQ(DblClicks, 1);
  EXPECT_TRUE(SecondDown.Contains(ssDouble));
}

TEST_F(ControlsTest, AHandlerThatDeletesItsControlOnClickIsSafe) {
  TTestBox* Box = Add<TTestBox>(Form, Bounds(20, 30, 50, 40));
  // The control is freed while its own click is still being handled, so the code that called the
  // handler must not touch the control when the handler returns.
  Box->OnClick = TNotifyEvent([](TObject* Sender) { Free(static_cast<TComponent*>(Sender)); });
  ShowForm();
  // Taken before the click, because Box is a dangling pointer afterwards and cannot be asked for
  // its handle.
  const HWND Wnd = Box->Handle();
  test::Click(Box);
  EXPECT_EQ(Form->ControlCount(), 0);
  EXPECT_FALSE(IsWindow(Wnd));
}

// ---- The window procedure -------------------------------------------------------------------------

TEST_F(ControlsTest, SubclassingTheWindowSeesMessagesFirstAndCallWindowProcReachesTheControl) {
  TTestBox* Box = Add<TTestBox>(Form, Bounds(20, 30, 50, 40));
  int Clicks = 0;
  Box->OnClick = TNotifyEvent([&](TObject*) { ++Clicks; });
  ShowForm();
  const HWND Wnd = Box->Handle();
  // The procedure that leads to the control. It is called through CallWindowProc to pass messages
  // on, and put back at the end.
  const WNDPROC Old(GetWindowLongPtr(Wnd, GWL_WNDPROC));
  std::vector<UINT> Seen;
  bool Swallow = false;
  // Makes a plain WNDPROC out of a lambda; FreeObjectInstance releases it. The lambda holds
  // references to Old, Seen and Swallow, so these must live as long as it is installed. Just the
  // two button messages are recorded, since a click brings others too, such as mouse moves.
  const WNDPROC Subclass = MakeWindowProc([&](HWND H, UINT Msg, WPARAM W, LPARAM L) -> LRESULT {
    if (Msg == WM_LBUTTONDOWN || Msg == WM_LBUTTONUP) Seen.push_back(Msg);
    if (Swallow && (Msg == WM_LBUTTONDOWN || Msg == WM_LBUTTONUP)) return 0;
    return CallWindowProc(Old, H, Msg, W, L);
  });
  SetWindowLongPtr(Wnd, GWL_WNDPROC, LONG_PTR(Subclass));
  test::Click(Box);
  EXPECT_EQ(Seen, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
  EXPECT_EQ(Clicks, 1) << "passed on, the control handles the click";
  Swallow = true;
  test::Click(Box);
  EXPECT_EQ(Clicks, 1) << "swallowed by the subclass, the control sees nothing";
  // Put the old procedure back before freeing the subclass. The other way round, the window would
  // for a moment point at a procedure that no longer exists.
  SetWindowLongPtr(Wnd, GWL_WNDPROC, LONG_PTR(Old));
  FreeObjectInstance(Subclass);
  Swallow = false;
  test::Click(Box);
  EXPECT_EQ(Clicks, 2);
}

TEST_F(ControlsTest, AReplacedWindowProcSeesPerformedMessagesAndCanBePutBack) {
  TTestShape* Shape = Add<TTestShape>(Form, Bounds(0, 0, 10, 10));
  const TWndMethod Old = Shape->WindowProc();
  int Seen = 0;
  // The lambda refers to Old and Seen, which are locals, while the shape lives on until the form
  // goes. That is why the old procedure has to be set again before the test ends.
  Shape->SetWindowProc(TWndMethod([&](TMessage& Message) {
    if (Message.Msg == CM_HITTEST) ++Seen;
    Old(Message);
  }));
  // HTCLIENT is the control's own answer, written into the message by Old. A replacement that did
  // not call Old would have to supply the result itself.
  EXPECT_EQ(Shape->Perform(CM_HITTEST, 0, 0), HTCLIENT);
  EXPECT_EQ(Seen, 1);
  Shape->SetWindowProc(Old);
  Shape->Perform(CM_HITTEST, 0, 0);
  EXPECT_EQ(Seen, 1);
  // Compares the methods themselves, to show that the very procedure was restored and not another
  // wrapper around it.
  EXPECT_TRUE(Shape->WindowProc().Method() == Old.Method());
}

TEST_F(ControlsTest, WindowsAreMadeOnDemandWithTheClassicStyles) {
  TTestBox* Container = Add<TTestBox>(Form, Bounds(0, 0, 50, 50));
  // Set before the container has a window, as its window style is checked below. Having children
  // does not depend on this: other tests nest boxes without it.
  Container->SetControlStyle(Container->ControlStyle() + TControlStyle{csAcceptsControls});
  TTestBox* Inner = Add<TTestBox>(Container, Bounds(0, 0, 10, 10));
  EXPECT_FALSE(Inner->HandleAllocated()) << "no window before one is needed";
  // Asking for the handle creates the window, and a child window needs its parent's first, so this
  // one call creates the form's, the container's and the inner one.
  const HWND Wnd = Inner->Handle();
  EXPECT_TRUE(Container->HandleAllocated() && Form->HandleAllocated()) << "parents' windows come first";
  EXPECT_EQ(FindControl(Wnd), Inner);
  EXPECT_EQ(GetParent(Wnd), Container->Handle());
  const LONG Style = GetWindowLong(Wnd, GWL_STYLE);
  EXPECT_TRUE(Style & WS_CHILD);
  EXPECT_TRUE(Style & WS_TABSTOP);
  EXPECT_FALSE(Style & WS_VISIBLE) << "shown only when its form shows";
  EXPECT_TRUE(GetWindowLong(Container->Handle(), GWL_STYLE) & WS_CLIPCHILDREN);
  ShowForm();
  EXPECT_TRUE(IsWindowVisible(Wnd));
}

TEST_F(ControlsTest, DestroyingAWindowedParentDeletesItsChildrenAndTheirWindows) {
  TTestBox* Container = Add<TTestBox>(Form, Bounds(0, 0, 50, 50));
  TTestBox* Inner = Add<TTestBox>(Container, Bounds(0, 0, 10, 10));
  TTestShape* Shape = Add<TTestShape>(Container, Bounds(0, 0, 10, 10));
  // The guards tell whether a component still exists without touching it; the plain pointers
  // dangle once Container is freed.
  TComponentGuard InnerAlive(Inner), ShapeAlive(Shape);
  ShowForm();
  // Read while the controls exist, so that IsWindow can be asked about them afterwards.
  const HWND Outer = Container->Handle(), InnerWnd = Inner->Handle();
  Free(Container);
  EXPECT_FALSE(InnerAlive.Alive());
  EXPECT_FALSE(ShapeAlive.Alive());
  EXPECT_FALSE(IsWindow(Outer));
  EXPECT_FALSE(IsWindow(InnerWnd));
  // Form owns all three controls, though two of them have Container as parent. Deletion goes by
  // parent, and each deleted control also has to leave its owner's list.
  EXPECT_EQ(Form->ComponentCount(), 0) << "their owner no longer lists them";
}

// The form must be shown before SetFocus, since a control that is not visible cannot take the
// focus. RecreateWnd replaces the HWND, so a handle kept from before is of no use; the TTestBox
// object stays, and is visible and focused in its new window.
TEST_F(ControlsTest, RecreatingTheWindowKeepsTheControlAndItsFocus) {
  TTestBox* Box = Add<TTestBox>(Form, Bounds(0, 0, 50, 50));
  ShowForm();
  Box->SetFocus();
  const HWND Old = Box->Handle();
  Box->RecreateWnd();
  EXPECT_NE(Box->Handle(), Old);
  EXPECT_FALSE(IsWindow(Old));
  EXPECT_TRUE(IsWindowVisible(Box->Handle()));
  EXPECT_TRUE(Box->Focused());
}

// ---- Painting -----------------------------------------------------------------------------------

// What a change uncovers gets the parent's background again, and the control is painted where
// it is now; for windowless and windowed controls alike.
template <class T> class PaintTest : public ControlsTest {};
using ControlKinds = ::testing::Types<TTestShape, TTestBox>;
// Runs the typed test once for a windowless control, which is painted through its parent, and once
// for a windowed one, which has a window of its own.
TYPED_TEST_SUITE(PaintTest, ControlKinds);

// The base class depends on the type parameter, hence this-> on each inherited name and the
// template keyword before Add. The point (20, 20) lies in the first bounds, (110, 70) in the
// second. Each change is followed by a pump, because it marks areas for painting and the pixels
// change when the paint messages are handled.
TYPED_TEST(PaintTest, ShowingHidingMovingAndDestroyingRepaintWhatTheyUncover) {
  TypeParam* C = this->template Add<TypeParam>(this->Form, Bounds(10, 10, 40, 30));
  this->ShowForm();
  EXPECT_EQ(this->FormPixel({20, 20}), this->Red);
  C->Hide();
  test::PumpMessages();
  EXPECT_EQ(this->FormPixel({20, 20}), this->White) << "hidden";
  C->Show();
  test::PumpMessages();
  EXPECT_EQ(this->FormPixel({20, 20}), this->Red) << "shown";
  C->SetBounds(100, 60, 40, 30);
  test::PumpMessages();
  EXPECT_EQ(this->FormPixel({20, 20}), this->White) << "moved away";
  EXPECT_EQ(this->FormPixel({110, 70}), this->Red) << "moved there";
  C->SetColor(clBlue);
  test::PumpMessages();
  EXPECT_EQ(this->FormPixel({110, 70}), 0x0000FFu) << "recoloured";
  Free(C);
  test::PumpMessages();
  EXPECT_EQ(this->FormPixel({110, 70}), this->White) << "destroyed";
}

// The shapes cover 10 to 50 and 30 to 70, so (40, 40) is in both, (15, 15) in the red one and (60,
// 60) in the blue one. Changing the z-order must repaint the overlap without any other change to
// the shapes.
TEST_F(ControlsTest, WindowlessChildrenPaintInZOrderClippedToTheirBounds) {
  TTestShape* Under = Add<TTestShape>(Form, Bounds(10, 10, 40, 40), clRed);
  Add<TTestShape>(Form, Bounds(30, 30, 40, 40), clBlue);
  ShowForm();
  EXPECT_EQ(FormPixel({40, 40}), 0x0000FFu) << "the later child is on top";
  EXPECT_EQ(FormPixel({15, 15}), Red);
  EXPECT_EQ(FormPixel({60, 60}), 0x0000FFu);
  EXPECT_EQ(FormPixel({5, 5}), White) << "nothing drawn outside the children";
  Under->BringToFront();
  test::PumpMessages();
  EXPECT_EQ(FormPixel({40, 40}), Red);
}

TEST_F(ControlsTest, RepaintPaintsAWindowlessControlAtOnce) {
  TTestShape* Shape = Add<TTestShape>(Form, Bounds(10, 10, 40, 40));
  ShowForm();
  // No messages are pumped between reading the count and checking it, so the increase must come
  // from Repaint itself.
  const int Before = Shape->Paints;
  Shape->Repaint();
  EXPECT_GT(Shape->Paints, Before);
}

// ---- Keys ---------------------------------------------------------------------------------------

TEST_F(ControlsTest, TypingReachesOnKeyPressAndAHandlerCanChangeOrDiscardAKey) {
  TTestBox* Box = Add<TTestBox>(Form, Bounds(10, 10, 40, 30));
  std::string Pressed;
  // Key is a reference, so what the handler leaves in it is what the control types. Pressed
  // records it before the change: a, x and b arrive, and A, nothing and b go on, since '\0'
  // discards the key.
  Box->OnKeyPress = TKeyPressEvent([&](TObject*, char& Key) {
    Pressed += Key;
    if (Key == 'x') Key = '\0';
    if (Key == 'a') Key = 'A';
  });
  ShowForm();
  Box->SetFocus();
  test::TypeText("axb");
  EXPECT_EQ(Pressed, "axb");
  EXPECT_EQ(Box->Typed, "Ab") << "x discarded, a changed by the handler";
}

TEST_F(ControlsTest, KeyDownHandlerSeesTheShiftStateAndCanConsumeTheKey) {
  TTestBox* Box = Add<TTestBox>(Form, Bounds(10, 10, 40, 30));
  std::vector<std::pair<WORD, TShiftState>> Downs;
  Box->OnKeyDown = TKeyEvent([&](TObject*, WORD& Key, TShiftState Shift) {
    // A modifier is a key as well and may send a key down of its own. Leaving these out keeps
    // Downs to the two keys under test.
    if (Key == VK_SHIFT || Key == VK_CONTROL) return;
    Downs.emplace_back(Key, Shift);
    if (Key == 'Q') Key = 0;
  });
  ShowForm();
  Box->SetFocus();
  test::PressKey('Q', {ssCtrl});
  test::PressKey(VK_F5, {ssShift});
  // Stops the test here if the count is wrong, since the lines below index both entries.
  ASSERT_EQ(Downs.size(), 2u);
  EXPECT_EQ(Downs[0].first, 'Q');
  EXPECT_TRUE(Downs[0].second == TShiftState{ssCtrl});
  EXPECT_EQ(Downs[1].first, VK_F5);
  EXPECT_TRUE(Downs[1].second == TShiftState{ssShift});
}

TEST_F(ControlsTest, KeyPreviewGivesTheFormTheKeysFirst) {
  TTestBox* Box = Add<TTestBox>(Form, Bounds(10, 10, 40, 30));
  std::string Order;
  Form->SetKeyPreview(true);
  Form->OnKeyPress = TKeyPressEvent([&](TObject*, char& Key) {
    Order += "form ";
    if (Key == 'z') Key = '\0';
  });
  Box->OnKeyPress = TKeyPressEvent([&](TObject*, char&) { Order += "box "; });
  ShowForm();
  Box->SetFocus();
  test::TypeText("yz");
  EXPECT_EQ(Order, "form box form ");
  EXPECT_EQ(Box->Typed, "y");

  // A form inside another window previews its own controls' keys too, after the form around it.
  auto* Inner = Create<TForm>(Form);
  Inner->SetParent(Form);
  Inner->SetBounds(60, 10, 120, 80);
  Inner->SetKeyPreview(true);
  Inner->OnKeyPress = TKeyPressEvent([&](TObject*, char&) { Order += "inner "; });
  Inner->Show();
  TTestBox* InnerBox = Add<TTestBox>(Inner, Bounds(4, 4, 40, 30));
  InnerBox->SetFocus();
  Order.clear();
  test::TypeText("w");
  EXPECT_EQ(Order, "form inner ");
  EXPECT_EQ(InnerBox->Typed, "w");
}

// ---- Focus and tab order -----------------------------------------------------------------------

TEST_F(ControlsTest, TabMovesTheFocusInTabOrderAndShiftTabBack) {
  TTestBox* A = Add<TTestBox>(Form, Bounds(10, 10, 40, 30));
  TTestBox* B = Add<TTestBox>(Form, Bounds(60, 10, 40, 30));
  TTestBox* C = Add<TTestBox>(Form, Bounds(110, 10, 40, 30));
  TTestBox* Skipped = Add<TTestBox>(Form, Bounds(160, 10, 40, 30));
  // Without a tab stop it keeps its place in the tab order, but the Tab key passes over it.
  Skipped->SetTabStop(false);
  C->SetTabOrder(0);   // C, A, B, Skipped
  EXPECT_EQ(C->TabOrder(), 0);
  EXPECT_EQ(A->TabOrder(), 1);
  EXPECT_EQ(B->TabOrder(), 2);
  // The handlers read the name when they run, so the names may be set after this loop. They must
  // be set before ShowForm, which already focuses C and logs the first entry.
  for (TTestBox* Box : {A, B, C}) {
    Box->OnEnter = TNotifyEvent([this](TObject* S) { Log += "+" + static_cast<TComponent*>(S)->Name(); });
    Box->OnExit = TNotifyEvent([this](TObject* S) { Log += "-" + static_cast<TComponent*>(S)->Name(); });
  }
  A->SetName("A");
  B->SetName("B");
  C->SetName("C");
  ShowForm();
  EXPECT_EQ(Form->ActiveControl(), C) << "the form focuses its first control in tab order";
  EXPECT_TRUE(C->Focused());
  test::PressKey(VK_TAB);
  EXPECT_TRUE(A->Focused());
  test::PressKey(VK_TAB);
  EXPECT_TRUE(B->Focused());
  test::PressKey(VK_TAB);
  EXPECT_TRUE(C->Focused()) << "past the last it wraps, skipping the control without a tab stop";
  test::PressKey(VK_TAB, {ssShift});
  EXPECT_TRUE(B->Focused());
  // The control losing the focus is told before the one gaining it. Showing the form gives "+C",
  // the three Tabs "-C+A", "-A+B" and "-B+C", and Shift+Tab "-C+B".
  EXPECT_EQ(Log, "+C-C+A-A+B-B+C-C+B");
  EXPECT_EQ(Screen->ActiveControl(), B);
}

TEST_F(ControlsTest, TabOrderRenumbersTheSiblingsAndAValuePastTheEndMeansLast) {
  std::vector<TTestBox*> Boxes;
  for (int I = 0; I < 4; ++I) Boxes.push_back(Add<TTestBox>(Form, Bounds(0, 0, 10, 10)));
  // The order starts as 0, 1, 2, 3. Moving box 0 to the end makes it 1, 2, 3, 0, so its tab order
  // reads back as 3 and not 99.
  Boxes[0]->SetTabOrder(99);
  EXPECT_EQ(Boxes[0]->TabOrder(), 3);
  EXPECT_EQ(Boxes[1]->TabOrder(), 0);
  // Box 3 moves to place 1, giving the order 1, 3, 2, 0. Read per box, that is 3, 0, 2, 1: the
  // numbers stay without gaps or duplicates.
  Boxes[3]->SetTabOrder(1);
  std::vector<int> Orders;
  for (TTestBox* B : Boxes) Orders.push_back(B->TabOrder());
  EXPECT_EQ(Orders, (std::vector<int>{3, 0, 2, 1}));
}

// Each control keeps its place in the tab list; removing and adding siblings must renumber it.
TEST_F(ControlsTest, TabOrderFollowsSiblingsLeavingAndJoining) {
  std::vector<TTestBox*> Boxes;
  for (int I = 0; I < 4; ++I) Boxes.push_back(Add<TTestBox>(Form, Bounds(0, 0, 10, 10)));
  Boxes[1]->SetParent(nullptr);
  EXPECT_EQ(Boxes[1]->TabOrder(), -1) << "a control without a parent has no tab place";
  EXPECT_EQ(Boxes[2]->TabOrder(), 1);
  EXPECT_EQ(Boxes[3]->TabOrder(), 2);
  Boxes[1]->SetParent(Form);
  EXPECT_EQ(Boxes[1]->TabOrder(), 3) << "a control joining goes last";
  Free(Boxes[0]);
  std::vector<int> Orders;
  for (TTestBox* B : {Boxes[2], Boxes[3], Boxes[1]}) Orders.push_back(B->TabOrder());
  EXPECT_EQ(Orders, (std::vector<int>{0, 1, 2}));
  Boxes[1]->SetTabOrder(0);
  Orders.clear();
  for (TTestBox* B : {Boxes[1], Boxes[2], Boxes[3]}) Orders.push_back(B->TabOrder());
  EXPECT_EQ(Orders, (std::vector<int>{0, 1, 2}));
}

TEST_F(ControlsTest, HidingOrDisablingTheFocusedControlTakesItFromTheForm) {
  TTestBox* A = Add<TTestBox>(Form, Bounds(10, 10, 40, 30));
  // A second control that can take the focus when A is hidden.
  Add<TTestBox>(Form, Bounds(60, 10, 40, 30));
  ShowForm();
  A->SetFocus();
  EXPECT_EQ(Form->ActiveControl(), A);
  A->Hide();
  EXPECT_NE(Form->ActiveControl(), A);
  EXPECT_FALSE(A->CanFocus());
  // Shown again first, so that the next check fails to focus because of SetEnabled alone.
  A->Show();
  A->SetEnabled(false);
  EXPECT_FALSE(A->CanFocus());
}

// ---- Parent properties and captions -------------------------------------------------------------

TEST_F(ControlsTest, ParentColorAndFontFollowTheParentUntilSetOnTheControl) {
  TTestBox* Box = Add<TTestBox>(Form, Bounds(0, 0, 10, 10));
  // Add has set a colour, which turned ParentColor off. Turning it on takes the parent's colour at
  // once.
  Box->SetParentColor(true);
  EXPECT_EQ(Box->Color(), clWhite);
  Form->SetColor(clYellow);
  EXPECT_EQ(Box->Color(), clYellow);
  Box->SetColor(clRed);
  EXPECT_FALSE(Box->ParentColor());
  Form->SetColor(clBlue);
  EXPECT_EQ(Box->Color(), clRed);

  EXPECT_TRUE(Box->ParentFont());
  Form->Font()->SetSize(14);
  EXPECT_EQ(Box->Font()->Size(), 14);
  // Changing one attribute detaches the whole font. The size of 14 copied from the form stays, and
  // the form's later change to 9 no longer reaches the box.
  Box->Font()->SetName("Arial");
  EXPECT_FALSE(Box->ParentFont());
  Form->Font()->SetSize(9);
  EXPECT_EQ(Box->Font()->Size(), 14);
}

// Fonts are made when first asked for: whenever that is, a control that takes its parent's font
// has the font its parent has then, down any number of levels and after moving.
TEST_F(ControlsTest, AParentFontIsTheParentsWheneverItIsFirstAskedFor) {
  TTestBox* Early = Add<TTestBox>(Form, Bounds(0, 0, 10, 10));
  TTestBox* Panel = Add<TTestBox>(Form, Bounds(20, 0, 50, 50));
  TTestBox* Inner = Add<TTestBox>(Panel, Bounds(0, 0, 10, 10));
  TTestBox* Own = Add<TTestBox>(Form, Bounds(80, 0, 50, 50));
  // Asking for the size makes Early's font now, before the form's changes, whereas Inner's and
  // Panel's are first asked for after them. Both ways must end with the form's font.
  EXPECT_EQ(Early->Font()->Size(), Form->Font()->Size());
  Own->Font()->SetSize(20);
  Form->Font()->SetName("Courier New");
  Form->Font()->SetSize(12);
  EXPECT_EQ(Early->Font()->Size(), 12);
  EXPECT_EQ(Inner->Font()->Name(), "Courier New");
  EXPECT_EQ(Inner->Font()->Size(), 12);
  EXPECT_TRUE(Inner->ParentFont() && Panel->ParentFont()) << "making a font is no change of it";
  // Own has set its size to 20 itself, so moving Inner there switches a font already made from 12
  // to 20.
  Inner->SetParent(Own);
  EXPECT_EQ(Inner->Font()->Size(), 20);
  TTestBox* Late = Add<TTestBox>(Own, Bounds(0, 20, 10, 10));
  // Late's font was not asked for by the test while it was in Own, so it must come out as Panel's
  // 12, with nothing left of Own's 20.
  Late->SetParent(Panel);
  EXPECT_EQ(Late->Font()->Size(), 12);
}

// A windowed control's background brush is made when first needed, in the control's colour then,
// and follows the colour after that.
TEST_F(ControlsTest, AWindowedControlErasesInItsColourBeforeAndAfterItsBrushIsMade) {
  // Built without Add, which would give both controls a colour. Early gets its colour before it
  // has a parent or a window; Late keeps the default clWindow until it has been shown.
  auto* Early = Create<TWinControl>(Form);
  Early->SetBounds(10, 10, 40, 30);
  Early->SetColor(clRed);
  Early->SetParent(Form);
  auto* Late = Create<TWinControl>(Form);
  Late->SetBounds(60, 10, 40, 30);
  Late->SetParent(Form);
  ShowForm();
  EXPECT_EQ(FormPixel({20, 20}), Red);
  EXPECT_EQ(FormPixel({70, 20}), test::PixelOfColor(clWindow));
  // Late has already been erased once in clWindow, so an existing brush has to change colour and
  // the window has to be erased again.
  Late->SetColor(clLime);
  test::PumpMessages();
  EXPECT_EQ(FormPixel({70, 20}), test::PixelOfColor(clLime));
  EXPECT_EQ(Late->Brush()->Color(), clLime);
}

// On a rename, a caption equal to the old name is replaced by the new one. "Box1" becomes "Box2"
// this way; "OK" differs from the name "Box2", so the rename to "Box3" leaves it alone.
TEST_F(ControlsTest, CaptionFollowsTheNameWhileTheyAreEqual) {
  TTestBox* Box = Add<TTestBox>(Form, Bounds(0, 0, 10, 10));
  Box->SetName("Box1");
  EXPECT_EQ(Box->Caption(), "Box1");
  Box->SetName("Box2");
  EXPECT_EQ(Box->Caption(), "Box2");
  Box->SetCaption("OK");
  Box->SetName("Box3");
  EXPECT_EQ(Box->Caption(), "OK");
}

// Either call would close a loop in the parent chain, and walking up from Outer would not reach
// the form. The refused calls must leave the old parent in place.
TEST_F(ControlsTest, AControlCannotBeItsOwnParentOrGoInsideItsChild) {
  TTestBox* Outer = Add<TTestBox>(Form, Bounds(0, 0, 10, 10));
  TTestBox* Inner = Add<TTestBox>(Outer, Bounds(0, 0, 10, 10));
  EXPECT_THROW(Outer->SetParent(Outer), EInvalidOperation);
  EXPECT_THROW(Outer->SetParent(Inner), EInvalidOperation);
  EXPECT_EQ(Outer->Parent(), Form);
}

// ---- Cursors ------------------------------------------------------------------------------------

TEST_F(ControlsTest, TheCursorShownIsTheControlsUnlessTheScreenOverridesIt) {
  TTestBox* Box = Add<TTestBox>(Form, Bounds(10, 10, 40, 30));
  TTestShape* Shape = Add<TTestShape>(Form, Bounds(100, 10, 40, 30));
  Box->SetCursor(crHandPoint);
  Shape->SetCursor(crCross);
  ShowForm();
  test::MoveMouseTo(Box);
  EXPECT_EQ(GetCursor(), Screen->Cursors(crHandPoint));
  test::MoveMouseTo(Shape);
  EXPECT_EQ(GetCursor(), Screen->Cursors(crCross)) << "a windowless child's cursor shows over it";
  // While the screen has a cursor other than crDefault, it wins over the box's crHandPoint.
  // Setting crDefault hands the choice back to the control under the mouse.
  Screen->SetCursor(crHourGlass);
  test::MoveMouseTo(Box);
  EXPECT_EQ(GetCursor(), Screen->Cursors(crHourGlass));
  Screen->SetCursor(crDefault);
  test::MoveMouseTo(Box, {3, 3});
  EXPECT_EQ(GetCursor(), Screen->Cursors(crHandPoint));
}

// ---- Streams ------------------------------------------------------------------------------------

class TStreamRoot : public TForm {
  FW_COMPONENT(TStreamRoot, TForm)
public:
  explicit TStreamRoot(TComponent* AOwner) : TForm(AOwner) {}
};
// Publishes no properties of its own; the class serves as a root that streams can name.
FW_PUBLISHED(TStreamRoot) {}

TEST_F(ControlsTest, ARootWritesItsComponentsFirstThenItsControlsWithTheirChildrenInside) {
  // Reading creates components by class name, so the classes must be registered before
  // BinaryToComponent runs.
  RegisterClasses({TStreamRoot::StaticClass(), TComponent::StaticClass()});
  auto* Root = Create<TStreamRoot>(nullptr);
  Root->SetName("Root");
  auto* Panel = new TTestBox(Root);
  Panel->SetName("Panel");
  Panel->SetParent(Root);
  auto* Inner = new TTestShape(Root);
  Inner->SetName("Inner");
  Inner->SetParent(Panel);
  // No control and so without a parent. It is created last but listed first, as components that
  // are not controls come before the child controls.
  auto* Plain = new TComponent(Root);
  Plain->SetName("Plain");
  std::vector<std::string> Names;
  // Inner is owned by Root but has Panel as its parent, so it is missing here: it is written
  // inside Panel.
  Root->GetChildren([&](TComponent* C) { Names.push_back(C->Name()); }, Root);
  EXPECT_EQ(Names, (std::vector<std::string>{"Plain", "Panel"}));

  const std::string Bytes = ComponentToBinary(Root);
  Free(Root);
  auto* Copy = static_cast<TStreamRoot*>(BinaryToComponent(Bytes));
  auto* PanelCopy = dyn_cast<TTestBox>(Copy->FindComponent("Panel"));
  auto* InnerCopy = dyn_cast<TTestShape>(Copy->FindComponent("Inner"));
  // A component that was not found, or has another class, gives null here, and the checks below
  // use both pointers.
  ASSERT_TRUE(PanelCopy && InnerCopy);
  EXPECT_EQ(PanelCopy->Parent(), Copy);
  EXPECT_EQ(InnerCopy->Parent(), PanelCopy);
  // Nesting in the stream sets the parent, while the owner is the root for components at any
  // depth. Freeing Copy therefore frees them all.
  EXPECT_EQ(InnerCopy->Owner(), Copy);
  Free(Copy);
}

TEST_F(ControlsTest, ReadTabOrdersArePlacedWhenAllSiblingsAreThere) {
  RegisterClass(TStreamRoot::StaticClass());
  // The stream lists C, A, B, but the tab orders ask for A, B, C. When C is read it has no
  // siblings yet, so its 2 is past the end at that moment and has to be remembered until the
  // others are there.
  TStringStream Text(R"(object Root: TStreamRoot
  object C: TTestBox
    TabOrder = 2
  end
  object A: TTestBox
    TabOrder = 0
  end
  object B: TTestBox
    TabOrder = 1
  end
end)");
  TStringStream Binary;
  ObjectTextToBinary(&Text, &Binary);
  // Writing left the position at the end of the data, so it must go back to the start before
  // reading.
  Binary.SetPosition(0);
  auto* Root = static_cast<TStreamRoot*>(ReadComponentFromStream(&Binary));
  std::string Order;
  std::vector<TWinControl*> List;
  Root->GetTabOrderList(List);
  for (TWinControl* C : List) Order += C->Name();
  EXPECT_EQ(Order, "ABC");
  Free(Root);
}

TEST_F(ControlsTest, ControlsReadIntoAShownFormAppearOnceTheStreamIsRead) {
  RegisterClass(TStreamRoot::StaticClass());
  auto* Root = Create<TStreamRoot>(nullptr);
  Root->SetBounds(100, 100, 300, 200);
  Root->SetColor(clWhite);
  Root->Show();
  test::PumpMessages();
  // The root object gives no bounds or colour, so the form keeps those set above. The children
  // give no size either and keep their default one.
  TStringStream Text(R"(object Root: TStreamRoot
  object Shape: TTestShape
    Left = 10
    Top = 10
    Color = clRed
  end
  object Box: TTestBox
    Left = 100
    Top = 10
    Color = clBlue
  end
end)");
  TStringStream Binary;
  ObjectTextToBinary(&Text, &Binary);
  Binary.SetPosition(0);
  // Given an existing root, this reads into it instead of creating a form, so the children are
  // added to a window already on the screen.
  ReadComponentFromStream(&Binary, Root);
  test::PumpMessages();
  // Five pixels in from the corner the stream gives, at (10, 10) for the shape and (100, 10) for
  // the box. This covers one windowless and one windowed control.
  EXPECT_EQ(test::PixelOf(Root, {15, 15}), Red);
  EXPECT_EQ(test::PixelOf(Root, {105, 15}), 0x0000FFu);
  Free(Root);
}

// ---- Hostile bounds -------------------------------------------------------------------------------

// Bounds near the int limits, as a damaged file or the property engine can give them: clamped
// where they enter, and nothing computed from them overflows (the sanitizer build checks that).
TEST_F(ControlsTest, HostileBoundsAreClampedWhereTheyEnterAndNothingOverflows) {
  constexpr int Max = std::numeric_limits<int>::max();
  constexpr int Min = std::numeric_limits<int>::min();
  auto* Panel = Add<TTestBox>(Form, Bounds(10, 10, 200, 150));
  Panel->SetControlStyle(Panel->ControlStyle() + TControlStyle{csAcceptsControls});
  auto* Box = Add<TTestBox>(Panel, Bounds(5, 5, 50, 40));
  Box->SetAnchors({akLeft, akTop, akRight, akBottom});
  auto* Shape = Add<TTestShape>(Panel, Bounds(60, 5, 20, 20));
  ShowForm();
  const auto WithinLimits = [](const TControl* C) {
    for (int V : {C->Left(), C->Top(), C->Width(), C->Height()})
      if (V < -MaxControlBound || V > MaxControlBound) return false;
    return true;
  };
  for (const char* Prop : {"Left", "Top", "Width", "Height"}) {
    for (int Value : {Max, Min, Max - 1, -Max}) {
      for (TControl* C : std::initializer_list<TControl*>{Box, Shape, Panel}) {
        SetOrdProp(C, Prop, Value);
        EXPECT_TRUE(WithinLimits(C)) << C->Name() << "." << Prop << " = " << Value;
        const TPoint P = C->ClientToScreen({C->Width(), C->Height()});
        EXPECT_EQ(C->ScreenToClient(P), (TPoint{C->Width(), C->Height()}));
        (void)C->BoundsRect().Width();
      }
      Form->SetWidth(Form->Width() + 1);   // the anchored box follows
      test::PumpMessages();                // and everything paints
      (void)Panel->ControlAtPos({1, 1}, true, true);
    }
  }
  SetOrdProp(Form, "ClientWidth", Max);
  SetOrdProp(Form, "ClientHeight", Min);
  EXPECT_TRUE(WithinLimits(Form));
  test::PumpMessages();

  RegisterClass(TStreamRoot::StaticClass());
  auto* Root = static_cast<TStreamRoot*>(TextToComponent(R"(object Root: TStreamRoot
  Left = -2147483648
  Width = 2147483647
  object Box: TTestBox
    Left = 2147483647
    Top = -2147483647
    Width = 2147483647
    Height = 2147483647
    Anchors = [akLeft, akTop, akRight, akBottom]
  end
end)"));
  Root->Show();
  test::PumpMessages();
  EXPECT_TRUE(WithinLimits(Root));
  EXPECT_TRUE(WithinLimits(Root->Controls(0)));
  Free(Root);
}

}  // namespace
}  // namespace fw
