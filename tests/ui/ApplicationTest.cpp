// Tests of the application and the screen: the message loop and its idle handling, exceptions,
// message boxes, hints, mouse tracking, the screen's lists, data modules and global lookup.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>

#include "framework/controls/ControlsReg.h"
#include "framework/core/Filer.h"
#include "framework/win/Windows.h"
#include "support/TestControls.h"
#include "support/UiTestSupport.h"

namespace fw {
namespace {

using test::TTestBox;
using test::TTestShape;

// The tests drive a real application object on a headless screen. Most put up a form with
// ShownForm, place controls with Add, send input or move the clock through the test helpers, and
// then look at what the handlers recorded. Tests of modal loops work from inside instead: an idle
// handler or a scripted step acts while the call under test is still waiting.
class ApplicationTest : public test::TUiTest {
protected:
  // Pumps messages after showing, so the form is ready for input when it is returned. Application
  // owns the form.
  TForm* ShownForm() {
    auto* Form = new TForm(Application);
    Form->SetBounds(100, 100, 400, 300);
    Form->Show();
    test::PumpMessages();
    return Form;
  }
  // The form becomes both owner and parent, so the control is freed with it. The parent is set
  // before the bounds, which are in the form's client coordinates.
  template <class T> T* Add(TForm* Form, TRect R) {
    T* C = new T(Form);
    C->SetParent(Form);
    C->SetBoundsRect(R);
    return C;
  }
  // Handlers write here: it outlives the forms, which go after the test's own variables.
  std::vector<std::string> Log;
};

// ---- The loop -------------------------------------------------------------------------------------

TEST_F(ApplicationTest, RunShowsTheMainFormAndReturnsWhenItCloses) {
  TForm* Main = nullptr;
  Application->CreateForm(TForm::StaticClass(), &Main);
  bool ShownDuringRun = false;
  // The step runs when Run has nothing else to do, which is the first moment at which the form can
  // be seen from inside the loop.
  test::TIdleScript Script({[&] {
    ShownDuringRun = Main->Visible() && IsWindowVisible(Main->Handle());
    // Posted and not sent, so the form closes from the message loop after this step has returned.
    PostMessage(Main->Handle(), WM_CLOSE, 0, 0);
  }});
  Application->Run();
  EXPECT_TRUE(ShownDuringRun);
  EXPECT_TRUE(Application->Terminated());
}

// A designer opening its windows in a host that has no main form yet must not take its place.
TEST_F(ApplicationTest, AnOwnedFormIsNeverTheMainFormAndClosingItEndsNothing) {
  TForm* Browser = nullptr;
  Application->CreateOwnedForm(TForm::StaticClass(), &Browser);
  ASSERT_NE(Browser, nullptr);
  EXPECT_EQ(Browser->Owner(), Application);
  EXPECT_EQ(Application->MainForm(), nullptr) << "the first form made this way is no main form";
  Browser->Show();
  // Closing the main form ends the program, as the test above shows, so this form must be hidden
  // without that effect.
  Browser->Close();
  EXPECT_FALSE(Application->Terminated());
  EXPECT_FALSE(Browser->Visible()) << "it hides, as any other form";
  TForm* Main = nullptr;
  // The owned form came first but must not have taken the place, so this later form still becomes
  // the main one.
  Application->CreateForm(TForm::StaticClass(), &Main);
  EXPECT_EQ(Application->MainForm(), Main) << "the host's first own form is still the main one";
}

TEST_F(ApplicationTest, TheIconIsTheCompiledInDefaultUntilTheHostSetsOne) {
  const TIcon* Icon = Application->Icon();
  ASSERT_FALSE(Icon->Empty());
  EXPECT_EQ(Icon->Width(), 32);
  EXPECT_TRUE(Icon->IsTransparentAt(0, 0)) << "the corners show what is behind";
  // The middle of the 32 pixel icon is drawn, so the transparent corner does not come from an icon
  // that is transparent all over.
  EXPECT_FALSE(Icon->IsTransparentAt(16, 16));
  TBitmap Own;
  Own.SetSize(16, 16);
  TIcon Mine;
  Mine.Assign(&Own);
  Application->SetIcon(&Mine);
  // The icon is asked for again, so the check sees what the application now holds and not the
  // pointer taken before.
  EXPECT_EQ(Application->Icon()->Width(), 16);
}

TEST_F(ApplicationTest, TerminateEndsModalLoopsAndRun) {
  TForm* Main = nullptr;
  Application->CreateForm(TForm::StaticClass(), &Main);
  auto* Dialog = new TForm(Application);
  TModalResult Result = mrNone;
  bool Opened = false;
  // Run's idle opens the dialog; the dialog's own idle then ends the program.
  Application->OnIdle = TIdleEvent([&](TObject*, bool& Done) {
    // Asks for another idle call without waiting for a message; nothing is posted here that would
    // wake the loop.
    Done = false;
    if (!Opened) {
      // Set before ShowModal, because the dialog's loop calls this same handler while ShowModal is
      // still running. Set afterwards, each idle call would open the dialog again.
      Opened = true;
      Result = Dialog->ShowModal();
      return;
    }
    // Called inside the dialog's loop, which itself runs inside Run, so both have to end for the
    // test to go on.
    Application->Terminate();
  });
  Application->Run();
  // The handler refers to local variables of this test, so it is removed before they go.
  Application->OnIdle = nullptr;
  EXPECT_EQ(Result, mrCancel) << "a modal loop ends with mrCancel when the program ends";
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(ApplicationTest, ProcessMessagesHandlesWhatIsPostedAndHandleMessageIdlesWhenNothingIs) {
  TForm* Form = ShownForm();
  TTestBox* Box = Add<TTestBox>(Form, Bounds(0, 0, 10, 10));
  int Seen = 0;
  const TWndMethod Old = Box->WindowProc();
  Box->SetWindowProc(TWndMethod([&](TMessage& M) {
    if (M.Msg == WM_USER + 1) ++Seen;
    // Everything is passed on to the earlier procedure, so the box keeps working while its
    // messages are counted.
    Old(M);
  }));
  PostMessage(Box->Handle(), WM_USER + 1, 0, 0);
  PostMessage(Box->Handle(), WM_USER + 1, 0, 0);
  Application->ProcessMessages();
  // Both messages are handled by the one call: ProcessMessages goes on until the queue is empty.
  EXPECT_EQ(Seen, 2);
  int Idles = 0;
  Application->OnIdle = TIdleEvent([&](TObject*, bool&) { ++Idles; });
  // The queue is empty now, so this call finds no message and goes to the idle handler once.
  Application->HandleMessage();
  EXPECT_EQ(Idles, 1);
  // The replacement refers to local variables, while the box lives on with its form, so the old
  // procedure is put back.
  Box->SetWindowProc(Old);
}

// ---- Exceptions -----------------------------------------------------------------------------------

TEST_F(ApplicationTest, AnExceptionInAHandlerReachesOnExceptionAndTheLoopGoesOn) {
  TForm* Form = ShownForm();
  TTestBox* Box = Add<TTestBox>(Form, Bounds(10, 10, 50, 30));
  test::PumpMessages();
  int Clicks = 0;
  Box->OnClick = TNotifyEvent([&](TObject*) {
    // Only the first click throws; the second shows that control and loop have survived.
    if (++Clicks == 1) throw EConvertError("'abc' is not a valid integer value");
  });
  std::string Caught;
  TObject* CaughtSender = nullptr;
  Application->OnException = TExceptionEvent([&](TObject* Sender, const Exception& E) {
    Caught = E.Message();
    CaughtSender = Sender;
  });
  test::Click(Box);
  EXPECT_EQ(Caught, "'abc' is not a valid integer value");
  // The sender is the control whose handler threw, not the application.
  EXPECT_EQ(CaughtSender, Box);
  // Moves the clock past the double-click time, so the next press counts as a new click and not as
  // the second half of a double click.
  test::AdvanceTime(GetDoubleClickTime() + 1);
  test::Click(Box);
  EXPECT_EQ(Clicks, 2) << "the control still works after the exception";
}

TEST_F(ApplicationTest, WithoutOnExceptionAHeadlessRunWritesTheMessageToStandardError) {
  TForm* Form = ShownForm();
  TTestBox* Box = Add<TTestBox>(Form, Bounds(10, 10, 50, 30));
  test::PumpMessages();
  // A standard exception, not one of the framework's own, must be reported as well.
  Box->OnClick = TNotifyEvent([](TObject*) { throw std::runtime_error("disk full"); });
  ::testing::internal::CaptureStderr();
  test::Click(Box);
  const std::string Err = ::testing::internal::GetCapturedStderr();
  // The full stop is not part of the text thrown; the report adds it.
  EXPECT_NE(Err.find("disk full."), std::string::npos) << Err;
  EXPECT_EQ(test::ActiveModalForm(), nullptr) << "no box waits for a click nobody gives";
}

// ---- Message boxes --------------------------------------------------------------------------------

struct TBoxCase {
  // Used only in the failure message; the names contain spaces, so they cannot serve as test
  // names.
  const char* Name;
  UINT Flags;
  // Runs while the box is open and has to close it, or the call that shows the box would not
  // return.
  test::TStep Step;
  int Expected;
};

class MessageBoxTest : public ApplicationTest, public ::testing::WithParamInterface<TBoxCase> {};

TEST_P(MessageBoxTest, AnswersWithTheButtonPressed) {
  const TBoxCase& Case = GetParam();
  // The step is handed over beforehand, because MessageBox blocks until the box has been answered.
  const int Result = test::RunWithSteps({Case.Step}, [&] { return Application->MessageBox("Save changes?", "Test", Case.Flags); });
  EXPECT_EQ(Result, Case.Expected) << Case.Name;
  EXPECT_EQ(test::ActiveModalForm(), nullptr);
}

// The button of a shown message box with that caption.
TControl* BoxButton(const std::string& Caption) {
  // Gives nullptr when no box is open or no caption matches. The comparison is exact, so the
  // ampersand of the accelerator belongs to the caption: &Ignore, not Ignore.
  TCustomForm* Box = test::ActiveModalForm();
  if (!Box) return nullptr;
  for (int I = 0; I < Box->ControlCount(); ++I)
    if (Box->Controls(I)->Caption() == Caption) return Box->Controls(I);
  return nullptr;
}

// The cases cover the ways to answer: keys, an accelerator, a click and the close box. A box with
// OK alone answers IDOK even to Escape, as it has no Cancel. Tab moves from Retry to Cancel, so
// Enter then gives IDCANCEL. The last argument names the tests Case0 to Case8, since a test name
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxTest,
    ::testing::Values(
        TBoxCase{"Enter on OK", MB_OK, [] { test::PressKey(VK_RETURN); }, IDOK},
        TBoxCase{"Escape on OK alone", MB_OK, [] { test::PressKey(VK_ESCAPE); }, IDOK},
        TBoxCase{"Enter takes the first button", MB_OKCANCEL, [] { test::PressKey(VK_RETURN); }, IDOK},
        TBoxCase{"Escape cancels", MB_YESNOCANCEL, [] { test::PressKey(VK_ESCAPE); }, IDCANCEL},
        TBoxCase{"the second default button", MB_YESNO | MB_DEFBUTTON2, [] { test::PressKey(VK_RETURN); }, IDNO},
        TBoxCase{"an accelerator", MB_YESNO, [] { test::TypeText("n"); }, IDNO},
        TBoxCase{"Tab then Enter", MB_RETRYCANCEL, [] { test::PressKey(VK_TAB); test::PressKey(VK_RETURN); }, IDCANCEL},
        TBoxCase{"a click", MB_ABORTRETRYIGNORE | MB_ICONQUESTION, [] { test::Click(BoxButton("&Ignore")); }, IDIGNORE},
        TBoxCase{"the close box", MB_OKCANCEL | MB_ICONSTOP,
                 [] { PostMessage(test::ActiveModalForm()->Handle(), WM_CLOSE, 0, 0); }, IDCANCEL}),
    [](const ::testing::TestParamInfo<TBoxCase>& Info) { return "Case" + std::to_string(Info.index); });

TEST_F(ApplicationTest, AMessageBoxIsARealCentredDialogWithItsText) {
  std::string Caption;
  bool Centred = false, Dialog = false;
  // The box exists only while the step runs, so its properties are copied into local variables and
  // checked after it has closed.
  test::RunWithSteps({[&] {
                       TCustomForm* Box = test::ActiveModalForm();
                       Caption = Box->Caption();
                       const TRect R = Box->BoundsRect();
                       // One pixel is allowed for halving odd sizes: a box 301 wide on a screen of
                       // 1024 stands at 361, and 361 + 150 = 511 against 512.
                       Centred = std::abs(R.Left + R.Width() / 2 - Screen->Width() / 2) <= 1;
                       Dialog = GetWindowLong(Box->Handle(), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME;
                       test::SaveWindowScreenshot(Box->Handle(), test::ScreenshotPath("messagebox"));
                       // Comes last, because it closes the box that the lines above examine.
                       test::PressKey(VK_RETURN);
                     }},
                     [] { return Application->MessageBox("The file was saved.", "Orders", MB_OK | MB_ICONINFORMATION); });
  EXPECT_EQ(Caption, "Orders");
  EXPECT_TRUE(Centred);
  EXPECT_TRUE(Dialog);
}

// Without the controls library's dialog a box shows nothing and answers its default button, so a
// program linking only the ui core never waits for a click.
TEST_F(ApplicationTest, WithoutADialogAMessageBoxAnswersItsDefaultButton) {
  // Flags and the expected answer. The last entry asks for a third default button where there are
  // only two, and the first one is taken.
  const std::pair<UINT, int> Cases[] = {{MB_OK, IDOK},
                                        {MB_YESNO | MB_DEFBUTTON2, IDNO},
                                        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
                                        {MB_OKCANCEL | MB_DEFBUTTON3, IDOK}};   // no third button
  // Removes the dialog for the whole program, not just for this test, so it has to be registered
  // again at the end.
  SetMessageBoxProc(nullptr);
  for (const auto& [Flags, Expected] : Cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Application->MessageBox("Save changes?", "Orders", Flags), Expected) << std::hex << Flags;
    // What would have been shown goes to standard error in one line, the caption before the text.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Orders: Save changes?\n");
  }
  EXPECT_EQ(test::ActiveModalForm(), nullptr);
  RegisterControlsLibrary();   // the dialog again, for the tests after this one
}

// ---- Mouse tracking and hints -----------------------------------------------------------------------

TEST_F(ApplicationTest, ControlsHearWhenTheMouseEntersAndLeavesThem) {
  TForm* Form = ShownForm();
  const auto Watch = [this](TControl* C, const std::string& Name) {
    const TWndMethod Old = C->WindowProc();
    // Old and Name are captured by value, because this handler stays in use after Watch has
    // returned.
    C->SetWindowProc(TWndMethod([this, Old, Name](TMessage& M) {
      if (M.Msg == CM_MOUSEENTER) Log.push_back("enter " + Name);
      if (M.Msg == CM_MOUSELEAVE) Log.push_back("leave " + Name);
      Old(M);
    }));
  };
  auto* Box = Add<TTestBox>(Form, Bounds(10, 10, 50, 30));
  auto* Shape = Add<TTestShape>(Form, Bounds(100, 10, 50, 30));
  Watch(Box, "box");
  Watch(Shape, "shape");
  test::MoveMouseTo(Box);
  test::MoveMouseTo(Shape);
  // A point outside both controls. The form itself is not watched, so this move adds only the
  // leave of the shape.
  test::MoveMouseTo(Form, {300, 200});
  // The order matters as well: the control left hears of it before the one entered.
  EXPECT_EQ(Log, (std::vector<std::string>{"enter box", "leave box", "enter shape", "leave shape"}));
}

TEST_F(ApplicationTest, AHintShowsAfterThePauseAndGoesOnAClickOrWhenTheMouseLeaves) {
  TForm* Form = ShownForm();
  auto* Box = Add<TTestBox>(Form, Bounds(10, 10, 80, 30));
  auto* Plain = Add<TTestBox>(Form, Bounds(200, 10, 80, 30));
  // The bar separates the short text for the hint window from the longer one.
  Box->SetHint("Saves the order|Writes the order to the database");
  Box->SetShowHint(true);
  test::PumpMessages();
  // The hint window may not exist yet or may have no handle, so both are checked before its
  // visibility is asked.
  const auto HintShown = [] {
    THintWindow* W = Application->HintWindow();
    return W && W->HandleAllocated() && IsWindowVisible(W->Handle());
  };
  test::MoveMouseTo(Box);
  // Stops 50 ms short of the pause; the 100 ms added next lead 50 ms past it, so the hint is
  // tested on both sides of the limit.
  test::AdvanceTime(Application->HintPause() - 50);
  EXPECT_FALSE(HintShown()) << "not before the pause";
  test::AdvanceTime(100);
  ASSERT_TRUE(HintShown());
  EXPECT_EQ(Application->HintWindow()->Caption(), "Saves the order") << "the short part of the hint";
  TPoint Cursor;
  GetCursorPos(&Cursor);
  EXPECT_GT(Application->HintWindow()->Top(), Cursor.Y) << "below the cursor";
  EXPECT_LT(Application->HintWindow()->Width(), 200) << "as wide as its text";
  test::SaveScreenshot(test::ScreenshotPath("hint"));
  test::MouseDown();
  test::MouseUp();
  EXPECT_FALSE(HintShown()) << "a click hides it";
  // The mouse has not moved since the click, so a further full pause must not bring the hint back.
  test::AdvanceTime(Application->HintPause() + 50);
  EXPECT_FALSE(HintShown()) << "and it stays away while the mouse rests there";
  // Going to a control without a hint and back starts the wait anew.
  test::MoveMouseTo(Plain);
  test::MoveMouseTo(Box);
  test::AdvanceTime(Application->HintPause() + 50);
  EXPECT_TRUE(HintShown()) << "back again after leaving and coming back";
  test::MoveMouseTo(Plain);
  EXPECT_FALSE(HintShown()) << "leaving hides it";
  test::MoveMouseTo(Box);
  test::AdvanceTime(Application->HintPause() + 50);
  EXPECT_TRUE(HintShown());
  // The mouse stays where it is, so only the elapsed time can have hidden the hint.
  test::AdvanceTime(Application->HintHidePause() + 50);
  EXPECT_FALSE(HintShown()) << "gone after the hide pause";
}

// ---- The screen ---------------------------------------------------------------------------------

TEST_F(ApplicationTest, TheScreenListsFormsAndDataModulesAndKnowsTheActiveOne) {
  // The counts below are compared with this one, so forms that exist already do not disturb them.
  const int Before = Screen->FormCount();
  auto* A = new TForm(Application);
  auto* B = new TForm(Application);
  auto* Module = Create<TDataModule>(Application);
  EXPECT_EQ(Screen->FormCount(), Before + 2);
  EXPECT_EQ(Screen->DataModuleCount(), 1);
  EXPECT_EQ(Screen->DataModules(0), Module);
  A->Show();
  B->Show();
  EXPECT_EQ(Screen->ActiveForm(), B);
  // The list follows activation and not creation: B was made second but shown last.
  EXPECT_EQ(Screen->Forms(0), B) << "the active form first";
  A->SetFocus();
  EXPECT_EQ(Screen->ActiveForm(), A);
  Free(B);
  EXPECT_EQ(Screen->FormCount(), Before + 1);
  Free(Module);
  EXPECT_EQ(Screen->DataModuleCount(), 0);
  // The index lies past the end of the short list and must raise an error, not return nullptr.
  EXPECT_THROW(Screen->Forms(5), EListError);
  EXPECT_EQ(Screen->Width(), GetSystemMetrics(SM_CXSCREEN));
}

TEST_F(ApplicationTest, ReferencesToOtherRootsAreFoundAmongTheScreensFormsAndModules) {
  auto* Form = new TForm(Application);
  Form->SetName("Form2");
  auto* Module = Create<TDataModule>(Application);
  Module->SetName("Data");
  // The name is written in lower case on purpose: the lookup does not distinguish case.
  EXPECT_EQ(FindGlobalComponent("form2"), Form);
  EXPECT_EQ(FindGlobalComponent("Data"), Module);
  EXPECT_EQ(FindGlobalComponent("Nothing"), nullptr);
}

// ---- Data modules ---------------------------------------------------------------------------------

class TOrdersData : public TDataModule {
  FW_COMPONENT(TOrdersData, TDataModule)
public:
  explicit TOrdersData(TComponent* AOwner) : TDataModule(AOwner) {}
  // Not set by the class itself; reading the layout fills it with the component of the same name.
  TComponent* Source = nullptr;
  bool SourceBoundAtCreate = false;
  // Notes whether Source was already there when OnCreate ran, which could no longer be told once
  // loading is over.
  void ModuleCreate(TObject*) { SourceBoundAtCreate = Source != nullptr; }
};
// Ties the names used in the layout text to the members. They have to match the layout: Source for
// the object and ModuleCreate for the OnCreate handler.
FW_PUBLISHED(TOrdersData) {
  p.Field("Source", &TOrdersData::Source);
  p.Method<&TOrdersData::ModuleCreate>("ModuleCreate");
}
FW_LAYOUT(TOrdersData, R"(object OrdersData: TOrdersData
  OldCreateOrder = False
  OnCreate = ModuleCreate
  Left = 192
  Top = 114
  Height = 150
  Width = 215
  object Source: TComponent
  end
end)")

TEST_F(ApplicationTest, ADataModuleReadsItsLayoutAndKeepsItsDesignPlace) {
  // The layout contains a plain TComponent, and the reader can make it only when the class is
  // registered under its name.
  RegisterClass(TComponent::StaticClass());
  TOrdersData* Data = nullptr;
  Application->CreateForm(TOrdersData::StaticClass(), &Data);
  ASSERT_NE(Data, nullptr);
  // The components of the layout are read and bound before OnCreate is called, so a handler may
  // use them.
  EXPECT_TRUE(Data->SourceBoundAtCreate);
  EXPECT_EQ(Data->DesignOffset(), (TPoint{192, 114}));
  // X holds the width and Y the height, although the layout gives the height first.
  EXPECT_EQ(Data->DesignSize(), (TPoint{215, 150}));
  EXPECT_EQ(Application->MainForm(), nullptr) << "a data module is no main form";
  EXPECT_EQ(Screen->FindRoot("OrdersData"), Data);
}

// ---- Identity and the end -------------------------------------------------------------------------

TEST_F(ApplicationTest, ExeNameIsTheRunningProgramUnlessATestSetsIt) {
  char Path[PATH_MAX];
  const ssize_t N = readlink("/proc/self/exe", Path, sizeof(Path) - 1);
  // readlink does not end the text with a zero, so the string below is built from the length N.
  ASSERT_GT(N, 0);
  // A second application object, because the fixture has given the shared one an ExeName of its
  // own.
  TApplication Fresh(nullptr);
  EXPECT_EQ(Fresh.ExeName(), std::string(Path, size_t(N)));
  // Without a title set, the title is the program's file name without folder and extension.
  EXPECT_EQ(Fresh.Title(), ChangeFileExt(ExtractFileName(Fresh.ExeName()), ""));
  EXPECT_EQ(ExtractFileDir(Application->ExeName()), TempDir() + "/bin") << "the fixture keeps files away";
}

TEST_F(ApplicationTest, DoneApplicationLeavesNoWindowAndTheNextUseStartsAfresh) {
  TForm* Form = ShownForm();
  // Makes sure that a child window exists besides the form's, so there is something to take down.
  Add<TTestBox>(Form, Bounds(0, 0, 10, 10))->HandleNeeded();
  // Form must not be used after this line, since the application that owned it is gone.
  DoneApplication();
  // Asked before Application is used again, because that use makes a new one.
  EXPECT_FALSE(ApplicationExists());
  int TopLevel = 0;
  // The callback is a plain function and cannot capture, so the counter's address travels in the
  // LPARAM; returning TRUE goes on to the next window.
  EnumWindows([](HWND, LPARAM Count) { ++*reinterpret_cast<int*>(Count); return TRUE; }, LPARAM(&TopLevel));
  EXPECT_EQ(TopLevel, 0);
  // This use creates the fresh application, which knows nothing of the earlier form; the next line
  // confirms that it exists.
  EXPECT_EQ(Application->MainForm(), nullptr);
  EXPECT_TRUE(ApplicationExists());
}

}  // namespace
}  // namespace fw
