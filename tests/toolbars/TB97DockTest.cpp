// Tests of docks and toolbars placed by the program: docking and floating by assignment with
// their events, the rows of a dock and its thickness, layouts in rows and columns, the floating
// window (its caption, close button, frame sizing, following the form) and streaming.
#include <gtest/gtest.h>

#include <limits>

#include "framework/core/Filer.h"
#include "framework/core/Streams.h"
#include "framework/core/TextForm.h"
#include "framework/core/TypInfo.h"
#include "framework/win/WinGdi.h"
#include "toolbars/ToolbarTestForm.h"

namespace fw {
namespace {

using Lines = std::vector<std::string>;
using test::PumpMessages;

// These tests build docks and toolbars in code, change one property at a time and check the
// places, sizes, events and windows that follow. Layout is expected to be right as soon as a
// setter returns, often before the form is shown; pumping matters where windows or input are
// involved. Watch writes a control's events as lines into the log, and TakeLog returns those since
// the last call, so each step is compared alone. Most sizes come from buttons of 23 by 22 pixels
// inside a border of 2, which makes a row 26 high.
class DockTest : public test::TToolbarTest {};

// ---- Docking and floating by assignment ---------------------------------------------------------

TEST_F(DockTest, AssigningDockedToMovesTheToolbarAndTellsBothDocksThenTheToolbar) {
  TDock97* Top = AddDock("Top", dpTop);
  TDock97* Left = AddDock("Left", dpLeft);
  TToolbar97* Bar = AddToolbar("Bar1", Top);
  ShowForm();
  // Watching starts once everything is in place, so the log holds only the moves made below.
  Watch(Top);
  Watch(Left);
  Watch(Bar);

  Bar->SetDockedTo(Left);
  // The order is part of the contract: the old dock lets go, the new one takes the toolbar, and
  // the toolbar speaks last, when the move is complete.
  EXPECT_EQ(TakeLog(), (Lines{"Top removes Bar1", "Left inserts Bar1", "Bar1 dock changed"}));
  EXPECT_EQ(Bar->DockedTo(), Left);
  EXPECT_EQ(Bar->Orientation(), TToolbarOrientation::Vertical);
  EXPECT_EQ(Top->ToolbarCount(), 0);
  EXPECT_EQ(Left->ToolbarCount(), 1);

  // nullptr means floating. No dock takes the toolbar in, so one line fewer is logged, and
  // LastDock remembers where it came from.
  Bar->SetDockedTo(nullptr);
  EXPECT_EQ(TakeLog(), (Lines{"Left removes Bar1", "Bar1 dock changed"}));
  EXPECT_TRUE(Bar->Floating());
  EXPECT_EQ(Bar->LastDock(), Left);

  Bar->SetDockedTo(Top);
  EXPECT_EQ(TakeLog(), (Lines{"Top inserts Bar1", "Bar1 dock changed"}));
  EXPECT_FALSE(Bar->Floating());
  EXPECT_FALSE(IsWindowVisible(test::TToolbarTest::FloatingHandle(Bar))) << "the floating window goes";

  Bar->SetDockedTo(Top);
  EXPECT_TRUE(TakeLog().empty()) << "docking where it is changes nothing";
}

TEST_F(DockTest, AHandlerMayMoveTheToolbarAgainFromOnDockChanged) {
  TDock97* Top = AddDock("Top", dpTop);
  TDock97* Bottom = AddDock("Bottom", dpBottom);
  TToolbar97* Bar = AddToolbar("Bar1", Top);
  ShowForm();
  Watch(Top);
  Watch(Bottom);
  Bar->OnDockChanged = TNotifyEvent([&](TObject*) {
    Log.push_back("changed to " + (Bar->DockedTo() ? Bar->DockedTo()->Name() : std::string("nil")));
    // The condition ends the recursion: the inner move calls this handler again, which then sees
    // Top and leaves the toolbar alone.
    if (Bar->DockedTo() == Bottom) Bar->SetDockedTo(Top);   // the rule of a program that keeps it on top
  });
  Bar->SetDockedTo(Bottom);
  // The second move runs inside the first one's OnDockChanged. Since that event comes last, the
  // log shows two whole moves one after the other and not a mixture.
  EXPECT_EQ(TakeLog(), (Lines{"Top removes Bar1", "Bottom inserts Bar1", "changed to Bottom", "Bottom removes Bar1",
                              "Top inserts Bar1", "changed to Top"}));
  EXPECT_EQ(Bar->DockedTo(), Top);
  // The outer SetDockedTo must not finish with stale values after the inner move: the bottom dock
  // is empty again and has no thickness.
  EXPECT_EQ(Bottom->Height(), 0);
}

// A host following the dock's height from the event must see a docked toolbar going, too.
TEST_F(DockTest, DestroyingADockedToolbarTellsTheDockButADockGoingTellsNobody) {
  TDock97* Top = AddDock("Top", dpTop);
  TToolbar97* Bar1 = AddToolbar("Bar1", Top);
  TToolbar97* Bar2 = AddToolbar("Bar2", Top, 3, 1);   // a second row
  ShowForm();
  // No dock has a height of -1, so a handler that never ran cannot pass for one that saw the right
  // height.
  int HeightSeen = -1;
  // A handler of its own instead of Watch, because the height has to be read at the moment of the
  // event, when a host would read it.
  Top->OnInsertRemoveBar = TInsertRemoveEvent([&](TObject*, bool Inserting, TToolbar97* Bar) {
    Log.push_back(std::string(Inserting ? "inserts " : "removes ") + Bar->Name());
    HeightSeen = Top->Height();
  });
  // Both toolbars hold buttons, so a row is 26 and the dock 52. The handler must already see 26.
  const int OneRow = Bar1->Height();
  ASSERT_GT(Top->Height(), OneRow);
  Free(Bar2);
  EXPECT_EQ(TakeLog(), Lines{"removes Bar2"});
  EXPECT_EQ(HeightSeen, OneRow) << "the handler sees the dock without the toolbar";
  Free(Top);
  EXPECT_TRUE(TakeLog().empty()) << "a dock going takes its toolbars without a word";
}

TEST_F(DockTest, AToolbarMayOnlyBePlacedOnADockAndNotAtTheSidesWithoutCanDockLeftRight) {
  TDock97* Top = AddDock("Top", dpTop);
  TDock97* Left = AddDock("Left", dpLeft);
  TToolbar97* Bar = AddToolbar("Bar1", Top);
  Bar->SetCanDockLeftRight(false);
  Watch(Bar);
  // Both refusals must come before anything is changed: the toolbar is still in Top afterwards and
  // no event was fired.
  EXPECT_THROW(Bar->SetDockedTo(Left), EInvalidOperation);
  EXPECT_THROW(Bar->SetParent(Form), EInvalidOperation);
  EXPECT_EQ(Bar->DockedTo(), Top);
  EXPECT_TRUE(TakeLog().empty());
  // CanDockTo answers the same question without an exception, so a caller can ask before
  // assigning.
  EXPECT_TRUE(Bar->CanDockTo(Top));
  EXPECT_FALSE(Bar->CanDockTo(Left));
}

TEST_F(DockTest, DocksAndToolbarsGoWithTheirOwnerWhateverTheirPlace) {
  TDock97* Top = AddDock("Top", dpTop);
  AddToolbar("Docked", Top);
  TToolbar97* Floating = AddToolbar("Floating", Top);
  // The floating toolbar now refers to Top twice, as its default dock and as the last one it was
  // in, without being inside it.
  Floating->SetDefaultDock(Top);
  Floating->SetDockedTo(nullptr);
  ShowForm();
  EXPECT_TRUE(IsWindowVisible(test::TToolbarTest::FloatingHandle(Floating)));
  // The docked toolbar goes with the dock. The floating one survives and must lose both
  // references, or they would point to a deleted dock.
  delete Top;
  EXPECT_EQ(Form->FindComponent("Docked"), nullptr) << "a dock deletes the toolbars docked in it";
  EXPECT_EQ(Floating->DefaultDock(), nullptr);
  EXPECT_EQ(Floating->LastDock(), nullptr);
  // Floating already and with no dock left to fall back on, the toolbar must take this quietly.
  Floating->SetDockedTo(nullptr);
  EXPECT_NO_THROW(Free(Form));
  // The form was deleted here, so the fixture must not keep a pointer to it.
  Form = nullptr;
}

// ---- Rows and thickness -------------------------------------------------------------------------

TEST_F(DockTest, ADockIsAsThickAsItsRows) {
  TDock97* Top = AddDock("Top", dpTop);
  EXPECT_EQ(Top->Height(), 0) << "an empty dock takes no room";
  TToolbar97* A = AddToolbar("A", Top, 3, 0);
  const int Row = A->Height();
  EXPECT_EQ(Row, 2 * 2 + 22) << "buttons and the toolbar's border";
  EXPECT_EQ(Top->Height(), Row);
  TToolbar97* B = AddToolbar("B", Top, 2, 1);
  EXPECT_EQ(Top->Height(), 2 * Row);
  EXPECT_EQ(B->Top(), Row);
  Top->SetBoundLines({blTop, blBottom});
  // Each bound line takes 2 pixels: two rows of 26 and two lines make 56, and the first row begins
  // at 2.
  EXPECT_EQ(Top->Height(), 2 * Row + 4);
  EXPECT_EQ(A->Top(), 2) << "rows begin inside the bound lines";
  B->Hide();
  EXPECT_EQ(Top->Height(), Row + 4) << "hidden toolbars take no room";
  EXPECT_EQ(Top->ToolbarCount(), 2) << "but are still docked";
  // B is hidden while the limit is set, so its old row 1 has to be corrected to row 0 by the time
  // it shows again.
  Top->SetLimitToOneRow(true);
  B->Show();
  EXPECT_EQ(Top->Height(), Row + 4);
  EXPECT_EQ(B->DockRow(), 0);
  EXPECT_EQ(B->Left(), A->Left() + A->Width()) << "side by side";
  delete A;
  delete B;
  // The bound lines are still set, but an empty dock does not count them.
  EXPECT_EQ(Top->Height(), 0);
  Top->SetFixAlign(true);
  EXPECT_EQ(Top->Height(), 1) << "FixAlign keeps a pixel";

  TDock97* Left = AddDock("Left", dpLeft);
  TToolbar97* C = AddToolbar("C", Left, 2);
  EXPECT_EQ(Left->Width(), C->Width());
  // In a column the width comes from the button's width, so it is 27 where a row's height was 26.
  EXPECT_EQ(C->Width(), 2 * 2 + 23);
}

TEST_F(DockTest, ToolbarsOfARowKeepTheirPlacesWithoutOverlapping) {
  TDock97* Top = AddDock("Top", dpTop);
  // Shown first, because the dock needs its real width for the places past its end.
  ShowForm();
  const int Inner = Top->ClientWidth();
  TToolbar97* A = AddToolbar("A", Top, 2, 0, 0);
  TToolbar97* B = AddToolbar("B", Top, 2, 0, 200);
  // C asks for 10, which A covers, so it moves to A's right edge. B is far enough along to stay at
  // 200.
  TToolbar97* C = AddToolbar("C", Top, 2, 0, 10);
  TToolbar97* D = AddToolbar("D", Top, 2);
  EXPECT_EQ(A->Left(), 0);
  EXPECT_EQ(C->Left(), A->Width()) << "pushed along past the one before";
  EXPECT_EQ(B->Left(), 200);
  EXPECT_EQ(D->Left(), 200 + B->Width()) << "-1 goes after the others";
  // The -1 is only a request; once placed, the toolbar reports the position it was given.
  EXPECT_EQ(D->DockPos(), D->Left());
  // The index follows the places in the row, not the order of creation: C was added third but
  // comes second.
  EXPECT_EQ(Top->Toolbars(0), A);
  EXPECT_EQ(Top->Toolbars(1), C);
  EXPECT_EQ(Top->Toolbars(3), D);
  EXPECT_THROW(Top->Toolbars(4), EListError);

  B->SetDockPos(Inner);
  EXPECT_EQ(B->Left() + B->Width(), Inner) << "a toolbar past the end is pulled back onto the dock";
  EXPECT_EQ(B->DockPos(), Inner) << "the place asked for is kept for when there is room";
  // D asks for a place beyond B's, so B stays before it and both are pulled back. With a dock 400
  // wide and toolbars of 60, say, D would stand at 340 and B at 280.
  D->SetDockPos(Inner + 50);
  EXPECT_EQ(D->Left() + D->Width(), Inner);
  EXPECT_EQ(B->Left() + B->Width(), D->Left()) << "pulled back as far as the one after needs";
}

TEST_F(DockTest, RowsAreNumberedFromZeroWithoutGaps) {
  TDock97* Top = AddDock("Top", dpTop);
  // Rows 3 and 7 are only wishes that set the order. Empty rows are closed up, so they become 0
  // and 1, and when A leaves, B moves up to 0.
  TToolbar97* A = AddToolbar("A", Top, 1, 3);
  TToolbar97* B = AddToolbar("B", Top, 1, 7);
  EXPECT_EQ(A->DockRow(), 0);
  EXPECT_EQ(B->DockRow(), 1);
  EXPECT_EQ(Top->RowCount(), 2);
  A->SetDockedTo(nullptr);
  EXPECT_EQ(B->DockRow(), 0);
  EXPECT_EQ(B->Top(), 0);
}

TEST_F(DockTest, ChangingTheDockPositionTurnsItsToolbars) {
  TDock97* Dock = AddDock("Dock", dpTop);
  TToolbar97* Bar = AddToolbar("Bar", Dock, 2);
  EXPECT_GT(Bar->Width(), Bar->Height());
  // Position decides the dock's alignment, and the toolbars inside have to be laid out again as
  // columns, which swaps their long side.
  Dock->SetPosition(dpRight);
  EXPECT_EQ(Dock->Align(), alRight);
  EXPECT_GT(Bar->Height(), Bar->Width());
  EXPECT_EQ(Dock->Width(), Bar->Width());
}

// ---- Layout -------------------------------------------------------------------------------------

TEST_F(DockTest, ControlsGoInARowOrInAColumnAfterTheGrip) {
  TDock97* Top = AddDock("Top", dpTop);
  TDock97* Left = AddDock("Left", dpLeft);
  TToolbar97* Bar = AddToolbar("Bar", Top, 0);
  TToolbarButton97* B1 = AddButton(Bar, test::TTestGlyph::New);
  auto* Sep = new TToolbarSep97(Form);
  Sep->SetParent(Bar);
  auto* Edit = new TEdit97(Form);
  Edit->SetParent(Bar);
  Edit->SetWidth(60);
  TToolbarButton97* B2 = AddButton(Bar, test::TTestGlyph::Save);
  // The first control starts where the grip ends, so the places below are counted from there and
  // not from the bar's edge.
  const int Start = Bar->GripRect().Right;
  EXPECT_EQ(B1->Left(), Start);
  EXPECT_EQ(Sep->Left(), Start + 23);
  EXPECT_EQ(Sep->Width(), TToolbarSep97::SeparatorSize);
  EXPECT_EQ(Edit->Left(), Start + 23 + TToolbarSep97::SeparatorSize) << "windowed controls keep the order too";
  EXPECT_EQ(B2->Left(), Edit->Left() + 60);
  // The last button's 23 pixels and the border of 2 close the bar.
  EXPECT_EQ(Bar->Width(), B2->Left() + 23 + 2);
  EXPECT_EQ(Sep->Height(), Bar->Height() - 4) << "a separator spans the bar";
  // Counted from zero over all controls, separator included: B1, Sep, Edit, B2.
  EXPECT_EQ(Bar->OrderIndex(Edit), 2);

  Bar->SetOrderIndex(B2, 0);
  EXPECT_EQ(B2->Left(), Start);
  Bar->SetDockedTo(Left);
  EXPECT_EQ(B2->Top(), Bar->GripRect().Bottom) << "the grip is on top in a column";
  // Narrow controls are centred in the column. The bar is 60 + 4 = 64 wide, so the button stands
  // at (64 - 23) / 2 = 20.
  EXPECT_EQ(B2->Left(), (Bar->Width() - 23) / 2);
  EXPECT_EQ(Bar->Width(), 60 + 4) << "as wide as the widest control";
  EXPECT_EQ(Sep->Width(), 60);
  EXPECT_EQ(Sep->Height(), TToolbarSep97::SeparatorSize);

  Edit->Hide();
  // With the edit hidden the buttons are the widest, which gives 27.
  EXPECT_EQ(Bar->Width(), 23 + 4) << "hidden controls take no room";
  const int Column = Bar->Height();
  delete B1;
  EXPECT_EQ(Bar->Height(), Column - 22) << "a control that goes takes its room with it";
  delete B2;
  delete Sep;
  delete Edit;
  // An empty bar does not collapse: 16 pixels remain between the grip and the border. The dock has
  // to follow each deletion as well.
  EXPECT_EQ(Bar->Height(), Bar->GripRect().Bottom + 16 + 2) << "the last one too";
  EXPECT_EQ(Left->Width(), Bar->Width());
}

// ---- The floating window ------------------------------------------------------------------------

TEST_F(DockTest, AFloatingToolbarLivesInAToolWindowTitledWithItsCaption) {
  TDock97* Top = AddDock("Top", dpTop);
  TToolbar97* Bar = AddToolbar("Bar", Top);
  Bar->SetCaption("Standard");
  ShowForm();
  // Taken while still docked. The toolbar's own corner must stay at this point of the screen, so
  // the window's frame has to lie around it.
  const TPoint Where = Bar->ClientToScreen({0, 0});
  Bar->SetDockedTo(nullptr);
  PumpMessages();
  const HWND Wnd = test::TToolbarTest::FloatingHandle(Bar);
  ASSERT_NE(Wnd, nullptr);
  EXPECT_TRUE(IsWindowVisible(Wnd));
  EXPECT_TRUE(GetWindowLong(Wnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(GetWindowLong(Wnd, GWL_STYLE) & WS_CAPTION);
  EXPECT_EQ(GetWindowTextString(Wnd), "Standard");
  EXPECT_EQ(Bar->ClientToScreen({0, 0}), Where) << "it floats where it stood";
  EXPECT_TRUE(Bar->GripRect().IsEmpty());
  RECT R;
  GetWindowRect(Wnd, &R);
  // FloatingSize is that of the whole window, frame and caption included, not of the toolbar
  // inside.
  EXPECT_EQ(R.Width(), Bar->FloatingSize().cx);
  EXPECT_EQ(R.Height(), Bar->FloatingSize().cy);
  Bar->SetCaption("Tools");
  EXPECT_EQ(GetWindowTextString(Wnd), "Tools");
  Bar->SetFloatingPosition({20, 30});
  GetWindowRect(Wnd, &R);
  // FloatingPosition is likewise the corner of the window in screen coordinates.
  EXPECT_EQ(R.TopLeft(), (TPoint{20, 30}));
}

TEST_F(DockTest, TheCloseButtonHidesTheToolbarAndFiresOnClose) {
  TDock97* Top = AddDock("Top", dpTop);
  TToolbar97* Bar = AddToolbar("Bar", Top);
  ShowForm();
  Bar->SetDockedTo(nullptr);
  PumpMessages();
  int Closed = 0;
  Bar->OnClose = TNotifyEvent([&](TObject* Sender) {
    EXPECT_EQ(Sender, Bar);
    EXPECT_FALSE(Bar->Visible()) << "hidden before OnClose";
    ++Closed;
  });
  const TPoint Close = test::TToolbarTest::CloseButtonPoint(Bar);
  // An X of -1 means there is no close button; stopping here avoids clicking at a meaningless
  // place.
  ASSERT_NE(Close.X, -1);
  // Click works in a control's client coordinates, but this button belongs to the window's frame,
  // so the mouse is moved to a screen point and pressed there.
  test::MoveMouse(Close);
  test::MouseDown();
  test::MouseUp();
  EXPECT_EQ(Closed, 1);
  EXPECT_FALSE(Bar->Visible());
  EXPECT_TRUE(Bar->Floating()) << "closing only hides it";
  EXPECT_FALSE(IsWindowVisible(test::TToolbarTest::FloatingHandle(Bar)));
  // The toolbar never stopped floating, so showing it brings its window back instead of docking
  // it.
  Bar->Show();
  EXPECT_TRUE(IsWindowVisible(test::TToolbarTest::FloatingHandle(Bar)));

  Bar->SetCloseButton(false);
  PumpMessages();
  EXPECT_EQ(test::TToolbarTest::CloseButtonPoint(Bar).X, -1) << "CloseButton False: no close button";
}

TEST_F(DockTest, FloatingWindowsShowAndHideWithTheirFormAndStayAboveIt) {
  TDock97* Top = AddDock("Top", dpTop);
  TToolbar97* Bar = AddToolbar("Bar", Top);
  // Floated before the form is shown, which must not put a lone window on the screen.
  Bar->SetDockedTo(nullptr);
  PumpMessages();
  EXPECT_FALSE(IsWindowVisible(test::TToolbarTest::FloatingHandle(Bar))) << "the form is not shown yet";
  ShowForm();
  const HWND Wnd = test::TToolbarTest::FloatingHandle(Bar);
  EXPECT_TRUE(IsWindowVisible(Wnd));
  // GW_HWNDPREV gives the next window up in the z-order, so this demands that nothing lies between
  // the form and its toolbar.
  EXPECT_EQ(GetWindow(Form->Handle(), GW_HWNDPREV), Wnd) << "just above its form";

  // A second form comes in front, so activating the first has to raise both it and its toolbar.
  auto* Other = new TForm(Application);
  Other->SetBounds(50, 50, 200, 200);
  Other->Show();
  PumpMessages();
  SetActiveWindow(Form->Handle());
  PumpMessages();
  EXPECT_EQ(GetWindow(Form->Handle(), GW_HWNDPREV), Wnd) << "the form came to the top, its toolbar with it";
  EXPECT_EQ(GetActiveWindow(), Form->Handle());

  test::Click(Bar, {Bar->Width() - 3, Bar->Height() - 3});
  EXPECT_EQ(GetActiveWindow(), Form->Handle()) << "clicking a floating toolbar leaves its form active";

  Form->Hide();
  PumpMessages();
  EXPECT_FALSE(IsWindowVisible(Wnd));
  Form->Show();
  PumpMessages();
  EXPECT_TRUE(IsWindowVisible(Wnd));
}

TEST_F(DockTest, DraggingTheFloatingFrameWrapsTheControlsIntoRows) {
  TDock97* Top = AddDock("Top", dpTop);
  TToolbar97* Bar = AddToolbar("Bar", Top, 6);
  ShowForm();
  // The position is set before floating, so the window opens at 40, 40 and the left edge can be
  // checked after the drag.
  Bar->SetFloatingPosition({40, 40});
  Bar->SetDockedTo(nullptr);
  PumpMessages();
  const HWND Wnd = test::TToolbarTest::FloatingHandle(Bar);
  RECT R;
  GetWindowRect(Wnd, &R);
  const int OneRow = Bar->Height();
  // What the window adds to the toolbar's width, both sides together.
  const int Frame = R.Width() - Bar->Width();
  EXPECT_EQ(R.Width(), Bar->FloatingSize().cx);
  // Drag the right edge of the frame to a little more than half the width.
  const int Narrower = R.Width() - 3 * 23 + 5;
  const TPoint Edge{R.Right - 2, R.Top + R.Height() / 2};
  // Checked first, because a press that misses the sizing border would start no sizing and the
  // failures below would mislead.
  ASSERT_EQ(SendMessage(Wnd, WM_NCHITTEST, 0, PointToLParam(Edge.X, Edge.Y)), HTRIGHT);
  test::MoveMouse(Edge);
  test::MouseDown();
  // R still holds the old rectangle, so the mouse moves left by 3 * 23 - 5 = 64.
  test::MoveMouse({Edge.X - (R.Width() - Narrower), Edge.Y});
  test::MouseUp();
  // The bar was 6 * 23 + 4 = 142 wide, so 78 remain, and 74 without the border. That holds three
  // buttons (69) but not four (92).
  EXPECT_EQ(Bar->FloatingRightX(), Narrower - Frame - 4);
  EXPECT_EQ(Bar->Height(), 2 * (OneRow - 4) + 4) << "two rows of three";
  EXPECT_EQ(Bar->Width(), 3 * 23 + 4);
  GetWindowRect(Wnd, &R);
  // The controls need 73 of the 78 pixels dragged to, so the window gives up the other 5 when it
  // is let go.
  EXPECT_EQ(R.Width(), Bar->FloatingSize().cx) << "the window snaps to the rows";
  EXPECT_EQ(R.Left, 40) << "the left edge stays";
  // 0 takes the limit away, and all six buttons return to one row.
  Bar->SetFloatingRightX(0);
  EXPECT_EQ(Bar->Height(), OneRow);
}

// ---- Streaming ----------------------------------------------------------------------------------

TEST_F(DockTest, DockedAndFloatingToolbarsComeBackFromAStream) {
  TDock97* Top = AddDock("Top", dpTop);
  Top->SetBoundLines({blBottom});
  TToolbar97* Docked = AddToolbar("Docked", Top, 0, 0, 30);
  AddButton(Docked, test::TTestGlyph::Save)->SetName("SaveButton");
  AddButton(Docked, test::TTestGlyph::Open)->SetName("OpenButton");
  auto* Edit = new TEdit97(Form);
  Edit->SetName("Edit");
  Edit->SetParent(Docked);
  // The edit was created last and is put first, so the copy can have the right order only if the
  // order itself is stored.
  Docked->SetOrderIndex(Edit, 0);
  TToolbar97* Floating = AddToolbar("Floating", Top, 0);
  Floating->SetCaption("Colours");
  // A reference to another component, which the stream has to keep by name and resolve to the
  // copy's own dock.
  Floating->SetDefaultDock(Top);
  Floating->SetFloatingPosition({300, 200});
  Floating->SetDockedTo(nullptr);
  Form->SetName("ToolbarForm");

  TMemoryStream Binary;
  WriteComponentToStream(&Binary, Form);
  // Writing leaves the position at the end, so the stream is rewound before each reading.
  Binary.SetPosition(0);
  TMemoryStream Text;
  ObjectBinaryToText(&Binary, &Text);
  // The length is passed because the stream's memory is not a terminated string.
  const std::string Layout(static_cast<const char*>(Text.Memory()), size_t(Text.Size()));
  EXPECT_NE(Layout.find("object Floating: TToolbar97"), std::string::npos) << Layout;
  EXPECT_NE(Layout.find("FloatingLeft = 300"), std::string::npos) << Layout;
  EXPECT_NE(Layout.find("DefaultDock = Top"), std::string::npos) << Layout;
  // The first and the last match are the same, so the name occurs once: only the floating toolbar
  // wrote it.
  EXPECT_EQ(Layout.find("FloatingLeft"), Layout.rfind("FloatingLeft")) << "a docked toolbar stores no floating place";

  Binary.SetPosition(0);
  auto* Copy = new TForm(Application);
  ReadComponentFromStream(&Binary, Copy);
  Copy->Show();
  PumpMessages();
  auto* CopyTop = dyn_cast<TDock97>(Copy->FindComponent("Top"));
  auto* CopyDocked = dyn_cast<TToolbar97>(Copy->FindComponent("Docked"));
  auto* CopyFloating = dyn_cast<TToolbar97>(Copy->FindComponent("Floating"));
  // The checks below use all three pointers, so a missing component has to stop the test here.
  ASSERT_TRUE(CopyTop && CopyDocked && CopyFloating);
  EXPECT_EQ(CopyTop->BoundLines(), TDockBoundLines{blBottom});
  EXPECT_EQ(CopyDocked->DockedTo(), CopyTop);
  EXPECT_EQ(CopyDocked->DockPos(), 30);
  auto* CopyEdit = dyn_cast<TEdit97>(Copy->FindComponent("Edit"));
  ASSERT_NE(CopyEdit, nullptr);
  // Index 0 although the edit was created after both buttons.
  EXPECT_EQ(CopyDocked->OrderIndex(CopyEdit), 0) << "the controls' order is kept";
  EXPECT_EQ(CopyDocked->Left(), 30);
  // The 2 is the one bound line, which has come back as well.
  EXPECT_EQ(CopyTop->Height(), CopyDocked->Height() + 2);
  EXPECT_TRUE(CopyFloating->Floating());
  EXPECT_EQ(CopyFloating->DefaultDock(), CopyTop);
  EXPECT_EQ(CopyFloating->FloatingPosition(), (TPoint{300, 200}));
  EXPECT_TRUE(IsWindowVisible(test::TToolbarTest::FloatingHandle(CopyFloating)));
  EXPECT_EQ(GetWindowTextString(test::TToolbarTest::FloatingHandle(CopyFloating)), "Colours");
}

// ---- Hostile values -------------------------------------------------------------------------------

// Any integer property of a dock, a toolbar and its controls may come from a damaged file at the
// limits of int: taken or refused, it must not make the layout overflow (the sanitizer checks).
TEST_F(DockTest, EveryIntegerPropertyTakesTheIntLimits) {
  constexpr int64_t Limits[] = {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  // Each kind gets fresh controls, so extreme values left in one cannot disturb the next.
  for (const char* Which : {"Dock", "Toolbar", "Button", "Edit"}) {
    TDock97* Top = AddDock("Top", dpTop);
    TDock97* Left = AddDock("Left", dpLeft);
    TToolbar97* Bar = AddToolbar("Bar", Top);
    auto* Edit = new TEdit97(Form);
    Edit->SetParent(Bar);
    ShowForm();
    // The toolbar's own buttons were added before the edit, so its first control is a button.
    TControl* Target = std::string(Which) == "Dock" ? static_cast<TControl*>(Top)
                       : std::string(Which) == "Toolbar" ? static_cast<TControl*>(Bar)
                       : std::string(Which) == "Button" ? static_cast<TControl*>(Bar->Controls(0))
                                                         : static_cast<TControl*>(Edit);
    // The list comes from the type information, so an integer property published later is tested
    // without a change here. Values are not put back, so each property also meets the extremes the
    // earlier ones kept.
    for (const TPropInfo* Prop : GetPropList(Target->ClassType(), TTypeKinds{tkInteger})) {
      if (!Prop->IsWritable()) continue;
      for (int64_t Value : Limits) {
        // The trace names the control, property and value in the message when a check fails below.
        SCOPED_TRACE(std::string(Which) + "." + Prop->Name + " = " + std::to_string(Value));
        // Only the assignment may be refused. The moves further down stand outside the try, so an
        // exception from them fails the test.
        try {
          SetOrdProp(Target, Prop, Value);
        } catch (const Exception&) {
          // refusing a value is fine
        }
        PumpMessages();
        // Runs the value through every layout: a column, a floating window and a row, then a
        // change of the form's width to align the docks again.
        Bar->SetDockedTo(Left);
        Bar->SetDockedTo(nullptr);
        Bar->SetDockedTo(Top);
        Form->SetWidth(Form->Width() + 1);
        PumpMessages();
      }
    }
    // The last move left the toolbar in Top, so it goes with the dock, and the edit with it. The
    // names are then free for the next round.
    Free(Top);
    Free(Left);
  }
}

}  // namespace
}  // namespace fw
