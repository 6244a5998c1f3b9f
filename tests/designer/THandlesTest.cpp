// Tests of the selection of a designed form: the handles on the screen (positions, colours,
// offsets in forms with frame, caption and menu bar and in panels, kept through repaints, gone
// after detaching), the form's window procedure, the selection rules and the alignment.
#include <gtest/gtest.h>

#include "DesignerFixtures.h"
#include "design/THandles.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/ui/Menus.h"
#include "framework/controls/StdCtrls.h"
#include "framework/win/Screen.h"
#include "framework/win/WinUser.h"

namespace {

using namespace fw;
using namespace ombrix;
using namespace designer_fixtures;
using test::PixelOf;
using test::PixelOfColor;
using test::PumpMessages;

constexpr uint32_t White = 0xFFFFFF, Black = 0x000000, Blue = 0x0000FF;

// A sizeable white form with a menu bar, a shape on it, a panel holding a second shape, and a
// button.
class Handles_ : public TDesignerTest {
protected:
  void SetUp() override {
    TDesignerTest::SetUp();
    Form = Create<TForm>(Application);
    Form->SetBounds(40, 30, 400, 300);
    Form->SetColor(clWhite);
    Menu = Create<TMainMenu>(Form);
    auto* Item = new TMenuItem(Menu);
    Item->SetCaption("&File");
    Menu->Items()->Add(Item);
    Form->SetMenu(Menu);
    Shape = Child<TShape>(Form, 40, 40, 50, 30);
    Panel = Child<TPanel>(Form, 150, 40, 200, 150);
    Panel->SetColor(clWhite);
    Inner = Child<TShape>(Panel, 20, 30, 41, 21);
    Button = Child<TButton>(Form, 40, 200, 75, 25);
    Form->Show();
    PumpMessages();
    H = std::make_unique<TStretcHandle>(Form);
  }
  void TearDown() override {
    H.reset();
    TDesignerTest::TearDown();
  }
  template <class T>
  T* Child(TWinControl* Parent, int L, int T_, int W, int H_) {
    T* C = Create<T>(Form);
    C->SetBounds(L, T_, W, H_);
    C->SetParent(Parent);
    return C;
  }
  // The fill of each of the eight handles of C as the screen shows it (a pixel inside the
  // outline), in handle order.
  static std::vector<uint32_t> HandleFills(const TControl* C) {
    std::vector<uint32_t> Fills;
    for (const TRect& R : HandleRects(C->Width(), C->Height(), 6, 6))
      Fills.push_back(PixelOf(C, {R.Left + 2, R.Top + 2}));
    return Fills;
  }
  static std::vector<uint32_t> Eight(uint32_t Pixel) { return std::vector<uint32_t>(8, Pixel); }
  WNDPROC FormProc() const { return WNDPROC(GetWindowLongPtr(Form->Handle(), GWL_WNDPROC)); }

  TForm* Form = nullptr;
  TMainMenu* Menu = nullptr;
  TShape* Shape = nullptr;
  TPanel* Panel = nullptr;
  TShape* Inner = nullptr;
  TButton* Button = nullptr;
  std::unique_ptr<TStretcHandle> H;
};

TEST(HandleRects, FollowTheTableWithHalvesTruncatedSeparately) {
  const auto R = HandleRects(41, 21, 6, 6);
  const std::array<TRect, 8> Expected{{{0, 0, 6, 6}, {17, 0, 23, 6}, {35, 0, 41, 6},
                                       {35, 7, 41, 13}, {35, 15, 41, 21}, {17, 15, 23, 21},
                                       {0, 15, 6, 21}, {0, 7, 6, 13}}};
  for (int I = 0; I < 8; ++I) EXPECT_EQ(R[I], Expected[I]) << "handle " << I;
}

TEST_F(Handles_, HandlesSitOnWindowlessControlsOfAFormWithAMenuBarAndOfAPanel) {
  ASSERT_GT(ClientOffset(Form).Y, GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION))
      << "the menu bar lies between caption and client area";
  H->Attach(Shape);
  EXPECT_EQ(HandleFills(Shape), Eight(Black));
  // The outline of the top-left handle is the control's own corner.
  H->SetLocked(true);
  EXPECT_EQ(HandleFills(Shape), Eight(White));
  EXPECT_EQ(PixelOf(Shape, {0, 0}), Black);
  EXPECT_EQ(PixelOf(Shape, {6, 6}), PixelOfColor(Shape->Brush()->Color())) << "nothing beyond";
  H->SetLocked(false);
  H->DetachAll();
  H->Attach(Inner);
  EXPECT_EQ(HandleFills(Inner), Eight(Black)) << "in the panel's window, no frame offset";
  test::SaveScreenshot(test::ScreenshotPath("designer-handles-single"));
}

TEST_F(Handles_, ColoursFollowSingleMultipleAndLockedAndMultiSelectPaintsNothing) {
  auto* Second = Child<TShape>(Form, 100, 150, 30, 30);
  PumpMessages();
  H->Attach(Shape);
  H->Attach(Second);
  EXPECT_EQ(HandleFills(Second), Eight(Black)) << "painted with the colour chosen before adding";
  H->Refresh();
  EXPECT_EQ(HandleFills(Shape), Eight(Blue));
  EXPECT_EQ(HandleFills(Second), Eight(Blue));
  H->SetLocked(true);
  EXPECT_EQ(HandleFills(Shape), Eight(White));
  H->SetMultiSelect(true);
  H->SetLocked(false);
  EXPECT_EQ(HandleFills(Second), Eight(Blue));
  test::SaveScreenshot(test::ScreenshotPath("designer-handles-multiple"));
}

TEST_F(Handles_, HandlesOutliveRepaintsOfTheFormAndGoWithDetaching) {
  H->Attach(Button);
  H->Attach(Shape);
  Form->Invalidate();
  PumpMessages();
  EXPECT_EQ(HandleFills(Button), Eight(Blue)) << "the button is repainted, then its handles";
  EXPECT_EQ(HandleFills(Shape), Eight(Blue));
  H->Detach(Shape);
  PumpMessages();
  EXPECT_EQ(HandleFills(Shape), Eight(PixelOfColor(Shape->Brush()->Color())));
  H->DetachAll();
  PumpMessages();
  const std::vector<uint32_t> Plain = HandleFills(Button);
  EXPECT_NE(Plain, Eight(Blue));
  EXPECT_NE(Plain, Eight(Black));
}

TEST_F(Handles_, DetachingABorderedControlErasesTheHandlesOnItsBorder) {
  auto* Edit = Child<TEdit>(Form, 40, 120, 100, 21);
  PumpMessages();
  TRect Window{};
  GetWindowRect(Edit->Handle(), &Window);
  const TPoint Corner{Window.Left + 1, Window.Top + 1};
  ASSERT_GT(Edit->ClientOrigin().X, Corner.X) << "the corner lies on the edit's border";
  const uint32_t Plain = test::ScreenPixelAt(Corner);
  H->Attach(Edit);
  H->Refresh();
  ASSERT_EQ(test::ScreenPixelAt(Corner), Black);
  H->Detach(Edit);
  PumpMessages();
  EXPECT_EQ(test::ScreenPixelAt(Corner), Plain);
}

std::vector<uint32_t> WholeScreen() {
  const TSurface S = ScreenSurface();
  std::vector<uint32_t> Pixels;
  for (int Y = 0; Y < S.Height; ++Y) Pixels.insert(Pixels.end(), S.Row(Y), S.Row(Y) + S.Width);
  return Pixels;
}

TEST_F(Handles_, HandlesReachingOutOfATinyControlGoWhenItIsDetachedOrDestroyed) {
  auto* Flat = Child<TShape>(Form, 100, 150, 30, 2);
  auto* InPanel = Child<TShape>(Panel, 100, 100, 2, 2);
  PumpMessages();
  const std::vector<uint32_t> Plain = WholeScreen();
  H->Attach(Flat);
  H->Detach(Flat);
  PumpMessages();
  EXPECT_EQ(WholeScreen(), Plain) << "detached";
  H->Attach(InPanel);
  delete InPanel;
  PumpMessages();
  H->Attach(Flat);
  delete Flat;
  PumpMessages();
  const std::vector<uint32_t> Left = WholeScreen();
  RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  PumpMessages();
  EXPECT_EQ(Left, WholeScreen()) << "destroyed: the screen is what the windows paint";
}

TEST_F(Handles_, TheWindowProcedureIsReplacedWhileAnythingIsSelected) {
  const WNDPROC Own = FormProc();
  for (int Round = 0; Round < 2; ++Round) {
    H->Attach(Shape);
    EXPECT_TRUE(H->Hooked());
    EXPECT_FALSE(FormProc() == Own);
    H->Attach(Button);
    H->Detach(Shape);
    EXPECT_TRUE(H->Hooked());
    H->Detach(Button);
    EXPECT_FALSE(H->Hooked());
    EXPECT_TRUE(FormProc() == Own) << "round " << Round;
  }
  H->Attach(Shape);
  H.reset();
  EXPECT_TRUE(FormProc() == Own) << "destruction restores it";
  Form->Invalidate();
  PumpMessages();  // the freed instance is not called
}

TEST_F(Handles_, SelectionRules) {
  EXPECT_EQ(H->Attach(Form), -1) << "a form is refused";
  EXPECT_FALSE(H->Hooked());
  EXPECT_EQ(H->Attach(Shape), 0);
  EXPECT_EQ(H->Attach(Button), 1) << "attach adds even without MultiSelect";
  EXPECT_EQ(H->Attach(Shape), 0) << "once only";
  EXPECT_EQ(H->Count(), 2);
  H->SetSelectedIndex(1);
  for (int Ignored : {-1, 2}) H->SetSelectedIndex(Ignored);
  EXPECT_EQ(H->SelectedControl(), Button);
  H->Detach(Shape);
  EXPECT_EQ(H->SelectedIndex(), 1) << "an earlier entry leaves the index as it is";
  EXPECT_EQ(H->SelectedControl(), nullptr);
  H->Attach(Shape);
  H->SetSelectedControl(Button);
  EXPECT_EQ(H->SelectedIndex(), 0);
  H->Detach(Button);
  EXPECT_EQ(H->SelectedIndex(), -1);
  // Another parent replaces the selection.
  H->Attach(Inner);
  ASSERT_EQ(H->Count(), 1);
  EXPECT_EQ(H->Controls(0), Inner);
  EXPECT_EQ(H->Controls(1), nullptr);
  EXPECT_EQ(H->ControlList->Strings(0), Inner->Name());
}

TEST_F(Handles_, ADestroyedControlLeavesTheSelectionAtOnceWhateverFreesIt) {
  auto* A = Child<TShape>(Panel, 100, 10, 20, 20);
  H->Attach(Inner);
  H->Attach(A);
  delete A;
  ASSERT_EQ(H->Count(), 1);
  EXPECT_EQ(H->Controls(0), Inner);
  delete Panel;  // a container frees its children, whoever owns them
  Panel = nullptr;
  Inner = nullptr;
  EXPECT_EQ(H->Count(), 0);
  EXPECT_FALSE(H->Hooked());
  PumpMessages();
}

TEST_F(Handles_, GetMaxRectBoundsTheSelection) {
  EXPECT_EQ(H->GetMaxRect(), TRect(0, 0, 0, 0));
  H->Attach(Shape);
  H->Attach(Button);
  EXPECT_EQ(H->GetMaxRect(), TRect(40, 40, 115, 225));
}

// ---- Alignment ------------------------------------------------------------------------------

struct TAlignCase {
  const char* What;
  TAlignControls Align;
  std::vector<TRect> Before;  // in selection order
  std::vector<TPoint> After;  // top-left corners
};

class Align_ : public TDesignerTest, public ::testing::WithParamInterface<TAlignCase> {};

TEST_P(Align_, MovesTheSelectionInSelectionOrder) {
  const TAlignCase& C = GetParam();
  auto* Form = Create<TForm>(Application);
  Form->SetBounds(0, 0, 400, 300);
  auto* Box = Create<TPanel>(Form);
  Box->SetBounds(10, 10, 100, 200);
  Box->SetParent(Form);
  Form->Show();
  TStretcHandle H(Form);
  std::vector<TControl*> Controls;
  for (const TRect& R : C.Before) {
    auto* S = Create<TShape>(Form);
    S->SetBoundsRect(R);
    S->SetParent(Box);
    Controls.push_back(S);
    H.Attach(S);
  }
  H.AlignControls(C.Align);
  for (size_t I = 0; I < Controls.size(); ++I) {
    EXPECT_EQ(Controls[I]->BoundsRect().TopLeft(), C.After[I]) << C.What << ", control " << I;
    EXPECT_EQ(Controls[I]->Width(), C.Before[I].Width()) << "sizes stay";
  }
}

const TRect A{0, 5, 20, 25}, B{10, 40, 30, 50}, C3{100, 0, 150, 60};

const std::vector<TAlignCase> AlignCases{
        {"left", TAlignControls::alLeft, {A, B, C3}, {{0, 5}, {0, 40}, {0, 0}}},
        {"top", TAlignControls::alTop, {A, B, C3}, {{0, 0}, {10, 0}, {100, 0}}},
        {"right", TAlignControls::alRight, {A, B, C3}, {{130, 5}, {130, 40}, {100, 0}}},
        {"bottom", TAlignControls::alBottom, {A, B, C3}, {{0, 40}, {10, 50}, {100, 0}}},
        {"centre hor", TAlignControls::alCenterHor, {A, B, C3}, {{65, 5}, {65, 40}, {50, 0}}},
        {"centre ver", TAlignControls::alCenterVer, {A, B, C3}, {{0, 20}, {10, 25}, {100, 0}}},
        {"one stays", TAlignControls::alCenterHor, {C3}, {{100, 0}}},
        {"spacing 0/10/100", TAlignControls::alSpaceHor, {A, B, C3}, {{0, 5}, {75, 40}, {100, 0}}},
        {"spacing right to left", TAlignControls::alSpaceHor, {C3, B, A}, {{100, 0}, {75, 40}, {0, 5}}},
        {"spacing two", TAlignControls::alSpaceVer, {A, B}, {{0, 5}, {10, 40}}},
        {"spacing ver", TAlignControls::alSpaceVer, {A, C3, B}, {{0, 5}, {100, 30}, {10, 40}}},
        {"31 in 100", TAlignControls::alCenterInWinHor, {{5, 5, 36, 9}}, {{34, 5}}},
        {"131 in 100", TAlignControls::alCenterInWinHor, {{5, 5, 136, 9}}, {{-15, 5}}},
        {"centre in window ver", TAlignControls::alCenterInWinVer, {{5, 5, 36, 25}}, {{5, 90}}}};

INSTANTIATE_TEST_SUITE_P(Examples, Align_, ::testing::ValuesIn(AlignCases));

// The form's frame, caption and menu bar are not where a child can be.
TEST_F(Handles_, CentringInTheWindowUsesTheFormsClientArea) {
  ASSERT_NE(Form->ClientHeight(), Form->Height());
  H->Attach(Button);
  H->AlignControls(alCenterInWinHor);
  H->AlignControls(alCenterInWinVer);
  EXPECT_EQ(Button->BoundsRect().TopLeft(),
            TPoint((Form->ClientWidth() - 75) / 2, (Form->ClientHeight() - 25) / 2));
}

TEST_F(Handles_, StackingActsOneControlAfterTheOther) {
  auto* Second = Child<TShape>(Form, 60, 60, 30, 30);
  H->Attach(Second);
  H->Attach(Shape);
  H->AlignControls(alBringToFront);
  auto IndexIn = [&](TControl* C) {
    for (int I = 0; I < Form->ControlCount(); ++I)
      if (Form->Controls(I) == C) return I;
    return -1;
  };
  EXPECT_GT(IndexIn(Shape), IndexIn(Second)) << "the last selected ends frontmost";
  H->AlignControls(alSendToBack);
  EXPECT_EQ(IndexIn(Shape), 0) << "the last selected ends backmost";
  EXPECT_EQ(IndexIn(Second), 1);
  H->DetachAll();
  const TRect Before = Shape->BoundsRect();
  H->AlignControls(TAlignControls::alRight);
  EXPECT_EQ(Shape->BoundsRect(), Before) << "an empty selection changes nothing";
}

}  // namespace
