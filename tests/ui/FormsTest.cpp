// Tests of forms: layouts read into form classes, modal loops and their results, closing,
// releasing and destroying, frame styles, placement, forms inside controls, life-cycle events.
#include <gtest/gtest.h>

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

// Declared ahead because the two need each other: the global below names the class, and FormCreate
// inside the class compares that global with this.
class TOrdersForm;
TOrdersForm* OrdersForm = nullptr;   // the global a classic program keeps its form in

// A host form: published fields and handlers, and a layout in text form.
class TOrdersForm : public TForm {
  FW_COMPONENT(TOrdersForm, TForm)
public:
  explicit TOrdersForm(TComponent* AOwner) : TForm(AOwner) {}
  // Filled by name when the layout is read, through the entries of FW_PUBLISHED. Until then they
  // are null, which is what FormCreate uses to tell whether binding came first.
  TTestBox* Box1 = nullptr;
  TTestButton* OkButton = nullptr;
  TTestButton* CancelButton = nullptr;
  int Clicks = 0;
  // These two keep what held at the moment OnCreate ran. A test looks at them after CreateForm has
  // returned, when it would be too late to see the order directly.
  bool FieldsBoundAtCreate = false;
  bool GlobalSetAtCreate = false;
  // Null unless a test sets it, and FormDestroy then writes nothing. What it points to must
  // outlive the form, since it is written to during destruction; the tests use the fixture's Log.
  std::vector<std::string>* Events = nullptr;
  void Box1Click(TObject*) { ++Clicks; }
  void FormCreate(TObject*) {
    // Box1 is tested before it is followed, so an unbound field gives false and not a crash.
    // Asking for OnClick as well covers the handler, which is bound by name separately from the
    // field.
    FieldsBoundAtCreate = Box1 && OkButton && Box1->OnClick.Assigned();
    // True for a form made through &OrdersForm. A second form made through another reference gets
    // false here, because the global still names the first.
    GlobalSetAtCreate = OrdersForm == this;
  }
  void FormDestroy(TObject*) {
    if (Events) Events->push_back("destroy " + Name());
  }
};
// The strings are the names the layout uses: "object Box1" finds the field and "OnClick =
// Box1Click" finds the method. Renaming one side alone breaks the binding.
FW_PUBLISHED(TOrdersForm) {
  p.Field("Box1", &TOrdersForm::Box1);
  p.Field("OkButton", &TOrdersForm::OkButton);
  p.Field("CancelButton", &TOrdersForm::CancelButton);
  p.Method<&TOrdersForm::Box1Click>("Box1Click");
  p.Method<&TOrdersForm::FormCreate>("FormCreate");
  p.Method<&TOrdersForm::FormDestroy>("FormDestroy");
}
// Tests lean on these values: the bounds 100, 80, 320, 200, the red box, and the results 1 and 2,
// which come back from ShowModal as mrOk and mrCancel. Visible is not given, so the form starts
// hidden, as ShowModal requires.
FW_LAYOUT(TOrdersForm, R"(object OrdersForm: TOrdersForm
  Left = 100
  Top = 80
  Width = 320
  Height = 200
  Caption = 'Orders'
  Color = clWhite
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  object Box1: TTestBox
    Left = 10
    Top = 10
    Width = 100
    Height = 40
    Color = clRed
    OnClick = Box1Click
  end
  object OkButton: TTestButton
    Left = 10
    Top = 100
    Caption = 'OK'
    Default = True
    ModalResult = 1
  end
  object CancelButton: TTestButton
    Left = 100
    Top = 100
    Caption = 'Cancel'
    Cancel = True
    ModalResult = 2
  end
end)")

class FormsTest : public test::TUiTest {
protected:
  // The global lives longer than a test, so it is cleared here; otherwise the next test would
  // start with a pointer to a form of this one.
  void TearDown() override {
    OrdersForm = nullptr;
    test::TUiTest::TearDown();
  }
  // Goes through the application and not through new, because CreateForm is what reads the layout,
  // sets the reference and fires OnCreate. It writes the form to the global, which is then
  // returned.
  TOrdersForm* CreateOrdersForm() {
    Application->CreateForm(TOrdersForm::StaticClass(), &OrdersForm);
    return OrdersForm;
  }
  // Handlers write here: it outlives the forms, which go after the test's own variables.
  std::vector<std::string> Log;
};

// ---- Layouts ------------------------------------------------------------------------------------

TEST_F(FormsTest, CreateFormReadsTheLayoutBindsFieldsAndHandlersAndThenFiresOnCreate) {
  TOrdersForm* Form = CreateOrdersForm();
  ASSERT_NE(Form, nullptr);
  EXPECT_TRUE(Form->FieldsBoundAtCreate) << "OnCreate runs after the layout was read";
  EXPECT_TRUE(Form->GlobalSetAtCreate) << "the reference is set before OnCreate";
  EXPECT_EQ(Application->MainForm(), Form) << "the first form made is the main form";
  EXPECT_EQ(Form->Caption(), "Orders");
  EXPECT_EQ(Form->BoundsRect(), Bounds(100, 80, 320, 200));
  ASSERT_NE(Form->Box1, nullptr);
  EXPECT_EQ(Form->Box1->Parent(), Form);
  EXPECT_EQ(Form->Box1->Owner(), Form);
  EXPECT_FALSE(Form->Visible()) << "a layout without Visible = True stays hidden";
  // A local reference keeps OrdersForm on the first form. Both forms come from the same layout,
  // which names them OrdersForm, so the second one has to be renamed.
  TOrdersForm* Second = nullptr;
  Application->CreateForm(TOrdersForm::StaticClass(), &Second);
  EXPECT_EQ(Application->MainForm(), Form);
  EXPECT_NE(Second->Name(), Form->Name()) << "the second instance gets a name of its own";
}

TEST_F(FormsTest, ClickingAControlOfTheLayoutRunsTheFormsHandler) {
  TOrdersForm* Form = CreateOrdersForm();
  // The layout leaves the form hidden, so it must be shown, and its paint messages handled, before
  // a pixel can be read or a click can land.
  Form->Show();
  test::PumpMessages();
  // The expected value has red in its high byte: clRed reads as 0xFF0000, and clLime in the
  // painting test below as 0x00FF00.
  EXPECT_EQ(test::PixelOf(Form->Box1, {5, 5}), 0xFF0000u);
  test::Click(Form->Box1);
  test::AdvanceTime(GetDoubleClickTime() + 1);   // not a double click
  test::Click(Form->Box1);
  EXPECT_EQ(Form->Clicks, 2);
}

TEST_F(FormsTest, CreateFormRefusesAReferenceOfTheWrongClass) {
  // TTestBox is no base of TOrdersForm, so storing the form here would leave a pointer of the
  // wrong type. The variable must still be null after the refusal.
  TTestBox* Box = nullptr;
  EXPECT_THROW(Application->CreateForm(TOrdersForm::StaticClass(), &Box), EInvalidOperation);
  EXPECT_EQ(Box, nullptr);
}

using FormsDeathTest = FormsTest;

TEST_F(FormsDeathTest, ALayoutClassMadeWithPlainNewFailsLoudlyWhenShown) {
  // In this style the child process runs the test program anew up to the statement, so it does not
  // depend on threads that exist in this process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The block runs in the child process, so its form never exists in this one. The text is matched
  // against what the child writes to its error output before it dies.
  EXPECT_DEATH(
      {
        auto* Form = new TOrdersForm(nullptr);
        Form->Show();
      },
      "layout was never read");
}

// ---- Modal forms --------------------------------------------------------------------------------

struct TModalCase {
  // Printed when a case fails. The test names are built from the index, because these texts
  // contain spaces and gtest does not allow those in a name.
  const char* Name;
  // Run once while the form is modal. It has to bring about the end of the loop, since ShowModal
  // returns no sooner.
  std::function<void(TOrdersForm*)> Step;
  TModalResult Expected;
};

// FormsTest already derives from gtest's Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ModalTest : public FormsTest, public ::testing::WithParamInterface<TModalCase> {};

TEST_P(ModalTest, ShowModalReturnsTheResultItsFormWasClosedWith) {
  const TModalCase& Case = GetParam();
  TOrdersForm* Form = CreateOrdersForm();
  // Capturing by reference works because RunModalWith returns after the loop has ended, while Case
  // and Form are still in scope.
  const TModalResult Result = test::RunModalWith(Form, {[&] { Case.Step(Form); }});
  EXPECT_EQ(Result, Case.Expected) << Case.Name;
  // Closing with a result hides the form and does not destroy it, so it can still be asked about
  // its state here.
  EXPECT_FALSE(Form->Visible());
  EXPECT_FALSE(Form->FormState().Contains(fsModal));
}

// Five ways to a result. Enter and Escape reach the layout's Default and Cancel buttons, whose
// ModalResult is 1 and 2. WM_CLOSE is posted, so the step returns before the form handles it, and
// it counts as mrCancel. The last case uses mrRetry, which no button of the layout gives, so the
// value can come from the code alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModalTest,
    ::testing::Values(
        TModalCase{"Enter presses the default button", [](TOrdersForm*) { test::PressKey(VK_RETURN); }, mrOk},
        TModalCase{"Escape presses the cancel button", [](TOrdersForm*) { test::PressKey(VK_ESCAPE); }, mrCancel},
        TModalCase{"a click on a button", [](TOrdersForm* F) { test::Click(F->OkButton); }, mrOk},
        TModalCase{"the close box", [](TOrdersForm* F) { PostMessage(F->Handle(), WM_CLOSE, 0, 0); }, mrCancel},
        TModalCase{"code sets the result", [](TOrdersForm* F) { F->SetModalResult(mrRetry); }, mrRetry}),
    [](const ::testing::TestParamInfo<TModalCase>& Info) { return "Case" + std::to_string(Info.index); });

TEST_F(FormsTest, AModalFormDisablesTheOtherWindowsWhileItRuns) {
  TOrdersForm* Main = CreateOrdersForm();
  Main->Show();
  auto* Dialog = new TForm(Application);
  // Starts true, so that a step that did not run makes the test fail. The state is sampled inside
  // the loop because Main is enabled again by the time RunModalWith returns.
  bool MainEnabledDuring = true;
  test::RunModalWith(Dialog, {[&] {
                       MainEnabledDuring = IsWindowEnabled(Main->Handle());
                       Dialog->SetModalResult(mrOk);
                     }});
  EXPECT_FALSE(MainEnabledDuring);
  EXPECT_TRUE(IsWindowEnabled(Main->Handle()));
  EXPECT_THROW(Main->ShowModal(), EInvalidOperation) << "a visible form cannot become modal";
}

TEST_F(FormsTest, OnCloseQueryCanKeepAModalFormOpen) {
  TOrdersForm* Form = CreateOrdersForm();
  int Asked = 0;
  // The counter goes up before the comparison: the first question gives 1 > 1 and refuses, the
  // second gives 2 > 1 and allows.
  Form->OnCloseQuery = TCloseQueryEvent([&](TObject*, bool& CanClose) { CanClose = ++Asked > 1; });
  bool StillUpAfterFirst = false;
  // Enter asks for mrOk and is refused, the middle step sees the form still up, and Escape then
  // closes it. The result must be mrCancel, so the refused mrOk may not linger.
  const TModalResult Result = test::RunModalWith(
      Form, {[] { test::PressKey(VK_RETURN); }, [&] { StillUpAfterFirst = Form->Visible(); },
             [] { test::PressKey(VK_ESCAPE); }});
  EXPECT_TRUE(StillUpAfterFirst);
  EXPECT_EQ(Asked, 2);
  EXPECT_EQ(Result, mrCancel);
}

TEST_F(FormsTest, AModalFormFreedFromItsOwnHandlerEndsItsLoopSafely) {
  TOrdersForm* Form = CreateOrdersForm();
  // The guard is set up while the form is certain to exist. After the queue has been pumped below,
  // Form may not be used any more, and the guard alone can tell what became of it.
  TComponentGuard Alive(Form);
  // The form asks to be freed while its own button is still handling Enter, and ShowModal has yet
  // to return a result from it. Hence the release has to wait, and the result must still be mrOk.
  Form->OnClose = TCloseEvent([](TObject*, TCloseAction& Action) { Action = caFree; });
  const TModalResult Result = test::RunModalWith(Form, {[] { test::PressKey(VK_RETURN); }});
  EXPECT_EQ(Result, mrOk);
  test::PumpMessages();
  EXPECT_FALSE(Alive.Alive()) << "caFree releases the form once its loop is over";
}

// ---- Closing and destroying ---------------------------------------------------------------------

TEST_F(FormsTest, CloseHidesByDefaultAndOnCloseChoosesOtherwise) {
  auto* Main = new TForm(Application);
  // The first form made through CreateForm becomes the main form. With that place taken, the
  // closings of Form below are those of an ordinary form.
  Application->CreateForm(TForm::StaticClass(), &Main);   // the main form ends the program
  auto* Form = new TForm(Application);
  Form->Show();
  Form->Close();
  EXPECT_FALSE(Form->Visible());
  // Captured by reference, so one handler can answer every later Close with the action the test
  // has just put here.
  TCloseAction Next = caNone;
  Form->OnClose = TCloseEvent([&](TObject*, TCloseAction& Action) { Action = Next; });
  Form->Show();
  Form->Close();
  EXPECT_TRUE(Form->Visible()) << "caNone keeps it";
  // No Show is needed before this step, since caNone has left the form visible.
  Next = caMinimize;
  Form->Close();
  EXPECT_EQ(Form->WindowState(), wsMinimized);
  Next = caFree;
  // Form is alive right after Close and gone after the pump: code that has just closed a form may
  // still touch it until control returns to the message loop.
  TComponentGuard Alive(Form);
  Form->Close();
  EXPECT_TRUE(Alive.Alive()) << "freed later, from the queue";
  test::PumpMessages();
  EXPECT_FALSE(Alive.Alive());
}

TEST_F(FormsTest, DestroyingAFormFreesWhatItOwnsAndLeavesNoWindowBehind) {
  TOrdersForm* Form = CreateOrdersForm();
  Form->Events = &Log;
  // Has an owner but no parent, whereas Box1 has both. Checking the two shows that ownership
  // decides what is freed with the form.
  auto* Timerlike = new TComponent(Form);
  TComponentGuard BoxAlive(Form->Box1), OtherAlive(Timerlike);
  Form->Show();
  test::PumpMessages();
  // Handles and the form count are copied beforehand, because the controls can no longer be asked
  // once the form is gone.
  const std::vector<HWND> Windows{Form->Handle(), Form->Box1->Handle(), Form->OkButton->Handle()};
  const int Forms = Screen->FormCount();
  Free(Form);
  // FormDestroy builds its entry from Name(), so the entry also shows that the form still had its
  // name when OnDestroy ran.
  EXPECT_EQ(Log, (std::vector<std::string>{"destroy OrdersForm"}));
  EXPECT_FALSE(BoxAlive.Alive());
  EXPECT_FALSE(OtherAlive.Alive());
  for (HWND Wnd : Windows) EXPECT_FALSE(IsWindow(Wnd));
  EXPECT_EQ(Screen->FormCount(), Forms - 1);
  // This form was the main form, being the first one created. The application must drop its
  // reference and not keep a dangling one.
  EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(FormsTest, TheApplicationDestroysItsFormsWithTheirOnDestroy) {
  TOrdersForm* A = CreateOrdersForm();
  A->Events = &Log;
  TOrdersForm* B = nullptr;
  Application->CreateForm(TOrdersForm::StaticClass(), &B);
  B->Events = &Log;
  B->Show();
  const HWND Wnd = B->Handle();
  // Copied because B does not exist after DoneApplication. It is read and not spelled out, since
  // the framework picks the name of a second instance.
  const std::string BName = B->Name();
  DoneApplication();
  EXPECT_EQ(Log, (std::vector<std::string>{"destroy " + BName, "destroy OrdersForm"}))
      << "last made first";
  EXPECT_FALSE(IsWindow(Wnd));
}

// ---- Frames and placement -------------------------------------------------------------------------

struct TBorderCase {
  TFormBorderStyle Style;
  // Each bit of Has must be set, each bit of HasNot clear. The test compares the masked value with
  // the whole mask, because WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, and a test for
  // non-zero would pass with one of them. A mask of 0 asks for nothing.
  DWORD Has;
  DWORD HasNot;
  DWORD ExHas;
};

class BorderStyleTest : public FormsTest, public ::testing::WithParamInterface<TBorderCase> {};

TEST_P(BorderStyleTest, MapsToTheWindowStylesAndRemakesTheWindow) {
  const TBorderCase& Case = GetParam();
  auto* Form = new TForm(Application);
  Form->Show();
  const HWND Before = Form->Handle();
  Form->SetBorderStyle(Case.Style);
  // A new form is already bsSizeable, so that case changes nothing and no new window is demanded
  // of it.
  if (Case.Style != bsSizeable) {
    EXPECT_NE(Form->Handle(), Before) << "the window is made again";
  }
  // The form was visible before its window was replaced, so the new window must be shown too. The
  // form's own flag and the real window are checked separately, as one could be right without the
  // other.
  EXPECT_TRUE(Form->Visible() && IsWindowVisible(Form->Handle()));
  const DWORD Style = DWORD(GetWindowLong(Form->Handle(), GWL_STYLE));
  const DWORD ExStyle = DWORD(GetWindowLong(Form->Handle(), GWL_EXSTYLE));
  EXPECT_EQ(Style & Case.Has, Case.Has) << int(Case.Style);
  EXPECT_EQ(Style & Case.HasNot, 0u) << int(Case.Style);
  EXPECT_EQ(ExStyle & Case.ExHas, Case.ExHas) << int(Case.Style);
}

// The two tool window styles differ in WS_THICKFRAME but share WS_EX_TOOLWINDOW and the lack of a
// maximise box. bsDialog is told from bsSingle by WS_POPUP and the modal frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, BorderStyleTest,
    ::testing::Values(TBorderCase{bsNone, WS_POPUP, WS_CAPTION | WS_THICKFRAME, 0},
                      TBorderCase{bsSingle, WS_CAPTION | WS_SYSMENU, WS_THICKFRAME, 0},
                      TBorderCase{bsSizeable, WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX, 0, 0},
                      TBorderCase{bsDialog, WS_CAPTION | WS_POPUP, WS_THICKFRAME | WS_MINIMIZEBOX,
                                  WS_EX_DLGMODALFRAME},
                      TBorderCase{bsToolWindow, WS_CAPTION, WS_THICKFRAME | WS_MAXIMIZEBOX, WS_EX_TOOLWINDOW},
                      TBorderCase{bsSizeToolWin, WS_CAPTION | WS_THICKFRAME, WS_MAXIMIZEBOX, WS_EX_TOOLWINDOW}));

TEST_F(FormsTest, BorderIconsFormStyleAndWindowStateReachTheWindow) {
  auto* Form = new TForm(Application);
  // The set holds the system menu alone, so the minimise and maximise boxes must be missing. Icons
  // and form style are set before Show, the window state afterwards on the living window.
  Form->SetBorderIcons({biSystemMenu});
  Form->SetFormStyle(fsStayOnTop);
  Form->Show();
  const DWORD Style = DWORD(GetWindowLong(Form->Handle(), GWL_STYLE));
  EXPECT_TRUE(Style & WS_SYSMENU);
  EXPECT_FALSE(Style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_TRUE(GetWindowLong(Form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  Form->SetWindowState(wsMaximized);
  EXPECT_TRUE(IsZoomed(Form->Handle()));
  Form->SetWindowState(wsNormal);
  EXPECT_FALSE(IsZoomed(Form->Handle()));
}

TEST_F(FormsTest, PositionCentresAFormOnTheScreenWhenFirstShown) {
  auto* Form = new TForm(Application);
  Form->SetBounds(0, 0, 400, 300);
  Form->SetPosition(poScreenCenter);
  Form->Show();
  // On a screen 1024 pixels wide the left edge would be (1024 - 400) / 2 = 312. The position 0, 0
  // set above must have been replaced.
  EXPECT_EQ(Form->BoundsRect(), Bounds((Screen->Width() - 400) / 2, (Screen->Height() - 300) / 2, 400, 300));
  // Centring belongs to the first showing. If Show centred again, a form that had been moved would
  // jump back each time it was hidden and shown.
  Form->SetLeft(10);
  Form->Hide();
  Form->Show();
  EXPECT_EQ(Form->Left(), 10) << "moved by the user, it stays";
}

TEST_F(FormsTest, AFormGivenAParentLivesInsideItWithItsOwnCaptionAndFrame) {
  auto* Host = new TForm(Application);
  Host->SetBounds(50, 50, 500, 400);
  auto* Panel = new TTestBox(Host);
  Panel->SetParent(Host);
  // Adds the flag to the style the box already has, so that it counts as a container before the
  // form is put into it.
  Panel->SetControlStyle(Panel->ControlStyle() + TControlStyle{csAcceptsControls});
  Panel->SetBounds(10, 10, 400, 300);
  Host->Show();
  auto* Inner = new TForm(Application);
  Inner->SetBounds(20, 30, 200, 150);
  Inner->SetParent(Panel);
  Inner->Show();
  test::PumpMessages();
  const HWND Wnd = Inner->Handle();
  const DWORD Style = DWORD(GetWindowLong(Wnd, GWL_STYLE));
  // The whole mask is compared, so the window must be a child and still have its full caption and
  // sizing frame.
  EXPECT_EQ(Style & (WS_CHILD | WS_CAPTION | WS_THICKFRAME), WS_CHILD | WS_CAPTION | WS_THICKFRAME);
  EXPECT_EQ(GetParent(Wnd), Panel->Handle());
  // Inner stands at 20, 30 in the panel, and its client area begins behind its own frame and
  // caption. With a frame of 4 and a caption of 19 pixels that is 24, 53 in the panel's
  // coordinates.
  EXPECT_EQ(Inner->ClientOrigin(), Panel->ClientToScreen({20 + GetSystemMetrics(SM_CXFRAME),
                                                          30 + GetSystemMetrics(SM_CYFRAME) +
                                                              GetSystemMetrics(SM_CYCAPTION)}));
  // The handle is asked for again from here on, because leaving the parent can replace the window
  // and make Wnd stale.
  Inner->SetParent(nullptr);
  EXPECT_FALSE(GetWindowLong(Inner->Handle(), GWL_STYLE) & WS_CHILD);
  EXPECT_TRUE(IsWindowVisible(Inner->Handle()));
}

// A tool window placed inside a main window keeps Enter among its own controls: the window
// around it must not take it for its own default button.
TEST_F(FormsTest, AFormGivenAParentKeepsItsDialogKeys) {
  // Name is kept as a plain pointer in the handler. That holds for string literals, which live as
  // long as the program; a temporary string's text would be gone by the time of the click.
  auto MakeDefaultButton = [this](TForm* Form, const char* Name) {
    auto* Button = new TTestButton(Form);
    Button->SetParent(Form);
    Button->SetBounds(10, 10, 80, 25);
    Button->SetDefault(true);
    Button->OnClick = [this, Name](TObject*) { Log.push_back(Name); };
    return Button;
  };
  auto* Host = new TForm(Application);
  Host->SetBounds(50, 50, 500, 400);
  MakeDefaultButton(Host, "host");
  Host->Show();
  auto* Inner = new TForm(Application);
  Inner->SetBounds(120, 60, 200, 150);
  // Both forms now have a default button. The focus is in Inner, so Enter must log "inner" once
  // and "host" not at all.
  TTestButton* InnerButton = MakeDefaultButton(Inner, "inner");
  Inner->SetParent(Host);
  Inner->Show();
  test::PumpMessages();
  InnerButton->SetFocus();
  test::PressKey(VK_RETURN);
  EXPECT_EQ(Log, std::vector<std::string>{"inner"});
}

// Maximised as the classic child window: the frame just outside the parent's client area.
TEST_F(FormsTest, AMaximisedFormInAParentFillsItFollowsItsResizesAndRestoresItsBounds) {
  auto* Host = new TForm(Application);
  Host->SetBounds(50, 50, 500, 400);
  auto* Panel = new TTestBox(Host);
  Panel->SetParent(Host);
  Panel->SetControlStyle(Panel->ControlStyle() + TControlStyle{csAcceptsControls});
  Panel->SetBounds(10, 10, 400, 300);
  Host->Show();
  auto* Inner = new TForm(Application);
  const TRect Designed = Bounds(20, 30, 200, 150);
  Inner->SetBoundsRect(Designed);
  // Maximised while it has neither a parent nor been shown. The state must last through SetParent
  // and take effect in the panel, with Designed remembered for later.
  Inner->SetWindowState(wsMaximized);
  Inner->SetParent(Panel);
  Inner->Show();
  test::PumpMessages();
  const int Frame = GetSystemMetrics(SM_CXFRAME);
  // A function and not a value, because the panel is resized below. For a client area of 400 by
  // 300 and a frame of 4 it gives -4, -4, 408, 308: the frame falls outside on all four sides.
  const auto Filled = [&] {
    return Bounds(-Frame, -Frame, Panel->ClientWidth() + 2 * Frame, Panel->ClientHeight() + 2 * Frame);
  };
  EXPECT_TRUE(IsZoomed(Inner->Handle()));
  EXPECT_EQ(Inner->BoundsRect(), Filled());
  EXPECT_EQ(Inner->WindowState(), wsMaximized);

  // No messages are pumped before the check, so the form has to follow within the SetBounds call
  // itself.
  Panel->SetBounds(10, 10, 300, 250);
  EXPECT_EQ(Inner->BoundsRect(), Filled()) << "it follows the parent's resizes";

  Inner->SetWindowState(wsNormal);
  EXPECT_FALSE(IsZoomed(Inner->Handle()));
  EXPECT_EQ(Inner->BoundsRect(), Designed) << "restoring gives back the old bounds";
  Panel->SetBounds(10, 10, 350, 280);
  EXPECT_EQ(Inner->BoundsRect(), Designed) << "a restored form no longer follows";

  // Maximised a second time so that the move out of the panel happens in that state. Designed must
  // then come back unchanged, although it is now measured from the screen and not from the panel.
  Inner->SetWindowState(wsMaximized);
  Inner->SetParent(nullptr);   // the window is made anew, top-level, still maximised
  EXPECT_TRUE(IsZoomed(Inner->Handle()));
  Inner->SetWindowState(wsNormal);
  EXPECT_EQ(Inner->BoundsRect(), Designed) << "the bounds to restore survive a new window";
}

TEST_F(FormsTest, AFormMaximisedBeforeItIsShownRestoresToItsBounds) {
  auto* Form = new TForm(Application);
  Form->SetBounds(10, 20, 300, 200);
  Form->SetWindowState(wsMaximized);
  Form->Show();
  EXPECT_TRUE(IsZoomed(Form->Handle()));
  EXPECT_EQ(Form->WindowState(), wsMaximized) << "the window's creation does not reset the state";
  // A maximised sizeable window reaches past the screen's edges by its frame, so it is wider than
  // the screen and not equal to it.
  EXPECT_GT(Form->Width(), Screen->Width());
  Form->SetWindowState(wsNormal);
  EXPECT_EQ(Form->BoundsRect(), Bounds(10, 20, 300, 200));
}

TEST_F(FormsTest, TheStreamKeepsTheOuterSizeAndNotTheClientSize) {
  // Create reads the layout, which plain new does not; the streamed OnCreate below depends on it.
  // The form has no owner, so the test frees it at the end.
  auto* Form = Create<TOrdersForm>(nullptr);
  // Changes the outer width by way of the client width. The stream must then hold the resulting
  // Width and no ClientWidth.
  Form->SetClientWidth(300);
  // The component is written in binary form and then converted to text, where property names can
  // be searched for.
  TStringStream Binary(ComponentToBinary(Form));
  TStringStream Text;
  ObjectBinaryToText(&Binary, &Text);
  const std::string& S = Text.DataString();
  EXPECT_NE(S.find("Width = "), std::string::npos);
  EXPECT_EQ(S.find("ClientWidth"), std::string::npos);
  EXPECT_NE(S.find("OnCreate = FormCreate"), std::string::npos);
  Free(Form);
}

// ---- Life-cycle events and focus ------------------------------------------------------------------

TEST_F(FormsTest, ShowHideActivateAndDeactivateComeInOrder) {
  // The name is captured by value, since the handlers run long after this lambda has returned.
  auto Watch = [this](TForm* F, const std::string& Name) {
    F->OnShow = TNotifyEvent([this, Name](TObject*) { Log.push_back(Name + " show"); });
    F->OnHide = TNotifyEvent([this, Name](TObject*) { Log.push_back(Name + " hide"); });
    F->OnActivate = TNotifyEvent([this, Name](TObject*) { Log.push_back(Name + " activate"); });
    F->OnDeactivate = TNotifyEvent([this, Name](TObject*) { Log.push_back(Name + " deactivate"); });
  };
  auto* A = new TForm(Application);
  auto* B = new TForm(Application);
  Watch(A, "A");
  Watch(B, "B");
  A->Show();
  B->Show();
  B->Hide();
  test::PumpMessages();
  // Showing B takes the activation from A, and A hears of its loss before B hears of its gain.
  // Hiding B logs the hide first, then its deactivation, and hands the activation back to A.
  EXPECT_EQ(Log, (std::vector<std::string>{"A show", "A activate", "B show", "A deactivate", "B activate",
                                           "B hide", "B deactivate", "A activate"}));
  EXPECT_EQ(Screen->ActiveForm(), A);
}

TEST_F(FormsTest, ActiveControlMustBeAFocusableControlOfTheForm) {
  TOrdersForm* Form = CreateOrdersForm();
  auto* Other = new TForm(Application);
  // A focusable control, but of another form: it is refused for where it belongs. Box1 below
  // belongs to the form and is refused for being disabled.
  auto* Foreign = new TTestBox(Other);
  Foreign->SetParent(Other);
  EXPECT_THROW(Form->SetActiveControl(Foreign), EInvalidOperation);
  Form->Box1->SetEnabled(false);
  EXPECT_THROW(Form->SetActiveControl(Form->Box1), EInvalidOperation);
  Form->SetActiveControl(Form->OkButton);
  Form->Show();
  EXPECT_TRUE(Form->OkButton->Focused()) << "the active control gets the focus when the form shows";
  // A form standing inside another window still takes its own controls.
  Other->Show();
  // Form now has a parent form of its own. The search for the form a control belongs to must stop
  // at Form and not run on to Other.
  Form->SetParent(Other);
  Form->Box1->SetEnabled(true);
  Form->SetActiveControl(Form->Box1);
  EXPECT_EQ(Form->ActiveControl(), Form->Box1);
  EXPECT_THROW(Other->SetActiveControl(Other), EInvalidOperation);
}

TEST_F(FormsTest, OnPaintDrawsOnTheFormsCanvas) {
  auto* Form = new TForm(Application);
  Form->SetBounds(100, 100, 200, 150);
  Form->OnPaint = TNotifyEvent([Form](TObject*) {
    Form->Canvas()->Brush()->SetColor(clLime);
    Form->Canvas()->FillRect(Bounds(10, 10, 20, 20));
  });
  Form->Show();
  test::PumpMessages();
  // The filled square covers 10 to 29 in both directions, so 15, 15 lies in it, while 50, 50 must
  // still show the form's background.
  EXPECT_EQ(test::PixelOf(Form, {15, 15}), 0x00FF00u);
  EXPECT_EQ(test::PixelOf(Form, {50, 50}), test::PixelOfColor(clBtnFace));
}

// The menu references are typed: a layout naming a component of another class for one is refused
// with a message saying which, and nothing is stored.
TEST_F(FormsTest, MenuReferencesReadFromALayoutTakeOnlyMenus) {
  for (const char* Property : {"Menu", "PopupMenu"}) {
    auto* Form = new TForm(Application);
    // The reference stands before the object it names, so it cannot be settled when it is read.
    // Other then turns out to be a form, which neither property may hold.
    const std::string Layout = std::string("object Form1: TForm\n  ") + Property +
                               " = Other\n  object Other: TForm\n  end\nend";
    try {
      TextToComponent(Layout, Form);
      // Reached when nothing was thrown, which means the wrong class was accepted.
      ADD_FAILURE() << Property << " took a form";
    } catch (const EReadError& E) {
      EXPECT_NE(std::string(E.Message()).find("Other is a TForm"), std::string::npos) << E.Message();
    }
    EXPECT_EQ(Form->Menu(), nullptr);
    EXPECT_EQ(Form->PopupMenu(), nullptr);
  }
}

}  // namespace
}  // namespace fw
