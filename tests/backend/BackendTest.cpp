// Choosing the backend: OMBRIX_BACKEND wins, else SDL only with a display; headless installs
// no presenter, so waiting never blocks a test.
#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <optional>
#include <string>

#include "framework/backend/Backend.h"
#include "framework/win/Windows.h"
#include "support/UiTestSupport.h"

namespace fw {
namespace {

// Sets environment variables for one scope and puts the old values back.
class TEnvironment {
public:
  // Each call records the previous value before it changes anything, so the destructor can undo a
  // whole series of calls. A null Value removes the variable, which is not the same as setting it
  // to an empty string.
  void Set(const char* Name, const char* Value) {
    const char* Old = std::getenv(Name);
    // The old value is copied into a std::string at once, because the pointer from getenv may stop
    // being valid when setenv or unsetenv runs below.
    FSaved.push_back({Name, Old ? std::optional<std::string>(Old) : std::nullopt});
    if (Value)
      setenv(Name, Value, 1);
    else
      unsetenv(Name);
  }
  // Restores in reverse order so that a name set twice ends with its first value. If A was 1 and
  // is set to 2 and then 3, the saved values are 1 and 2; going backwards writes 2, then 1.
  ~TEnvironment() {
    for (auto It = FSaved.rbegin(); It != FSaved.rend(); ++It) {
      if (It->second)
        setenv(It->first.c_str(), It->second->c_str(), 1);
      else
        unsetenv(It->first.c_str());
    }
  }

private:
  // Name and old value, in the order of the calls; nullopt means the variable did not exist and
  // must be unset again.
  std::vector<std::pair<std::string, std::optional<std::string>>> FSaved;
};

// Sets the variables that choose a presenter; nullptr unsets one.
void ChooseBy(TEnvironment& Env, const char* Backend, const char* Display, const char* Driver) {
  Env.Set("OMBRIX_BACKEND", Backend);
  Env.Set("DISPLAY", Display);
  // Cleared in every case, so that a Wayland session on the machine running the tests does not
  // count as a display where a case wants none.
  Env.Set("WAYLAND_DISPLAY", nullptr);
  Env.Set("SDL_VIDEODRIVER", Driver);
}

TEST(TBackend, TheEnvironmentChoosesTheBackend) {
  const bool Sdl = SdlBuiltIn();
  // Without an explicit choice the result depends on the build, so the rows with a display or a
  // driver expect headless plus a notice when SDL is not compiled in.
  const TBackendKind SdlIfBuilt = Sdl ? TBackendKind::Sdl : TBackendKind::Headless;
  struct TCase {
    const char *Backend, *Display, *Driver;
    TBackendKind Expected;
    // Refused and Notice say whether the request carries a text of that sort, not what it says. A
    // refused request still has Kind Sdl, and an empty OMBRIX_BACKEND counts as no choice at all.
    bool Explicit, Refused, Notice;
  } Cases[] = {
      {"headless", ":0", nullptr, TBackendKind::Headless, true, false, false},
      {"sdl", nullptr, nullptr, TBackendKind::Sdl, true, true, false},
      {"sdl", ":0", nullptr, TBackendKind::Sdl, true, !Sdl, false},
      {"sdl2", ":0", nullptr, TBackendKind::Sdl, true, true, false},
      {"", nullptr, nullptr, TBackendKind::Headless, false, false, true},
      {nullptr, nullptr, nullptr, TBackendKind::Headless, false, false, true},
      {nullptr, ":0", nullptr, SdlIfBuilt, false, false, !Sdl},
      {nullptr, nullptr, "offscreen", SdlIfBuilt, false, false, !Sdl},
  };
  for (const TCase& C : Cases) {
    // Made anew in each pass, so one row's variables are put back before the next row sets its
    // own.
    TEnvironment Env;
    ChooseBy(Env, C.Backend, C.Display, C.Driver);
    const TBackendRequest R = RequestedBackend();
    const std::string Label = std::string(C.Backend ? C.Backend : "-") + " " + (C.Display ? C.Display : "-") +
                              " " + (C.Driver ? C.Driver : "-");
    EXPECT_EQ(R.Kind, C.Expected) << Label;
    EXPECT_EQ(R.Explicit, C.Explicit) << Label;
    EXPECT_EQ(!R.Refusal.empty(), C.Refused) << Label << ": " << R.Refusal;
    EXPECT_EQ(!R.Notice.empty(), C.Notice) << Label << ": " << R.Notice;
  }
}

// A request that cannot be met ends the program with one line, before any window is made.
TEST(TBackend, AnExplicitRequestThatCannotBeMetStopsTheProgramWithOneLine) {
  // In this style the child process starts the test binary again and runs this test up to the
  // death assertion, so InitBackend does not run in a fork of a process that may already have
  // threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const bool Sdl = SdlBuiltIn();
  // In a build without SDL, each "sdl" row must end with this line whatever its display or driver,
  // because there is no presenter to try.
  const char* NotBuilt = "^ombrix: OMBRIX_BACKEND=sdl, but this build has no SDL2 presenter\n$";
  struct TCase {
    const char *Backend, *Display, *Driver;
    const char* Line;   // what stderr must hold (SDL's own libraries may say more around it)
  } Cases[] = {
      {"sdl2", nullptr, nullptr, "^ombrix: OMBRIX_BACKEND=sdl2 names no presenter; use sdl or headless\n$"},
      {"sdl", nullptr, nullptr, Sdl ? "^ombrix: OMBRIX_BACKEND=sdl, but there is no display \\([^\n]+\\)\n$" : NotBuilt},
      {"sdl", nullptr, "ombrix-no-such-driver",
       Sdl ? "^ombrix: OMBRIX_BACKEND=sdl, but the SDL presenter cannot start: [^\n]+\n$" : NotBuilt},
      // A display that is not there: SDL falls back to a driver that shows nothing.
      {"sdl", ":ombrix-none", nullptr,
       Sdl ? "ombrix: OMBRIX_BACKEND=sdl, but the SDL presenter cannot start: no display[^\n]*\n" : NotBuilt},
  };
  for (const TCase& C : Cases) {
    TEnvironment Env;
    ChooseBy(Env, C.Backend, C.Display, C.Driver);
    // InitBackend runs in the child, so its exit does not end the test run. The case passes when
    // the child exits with EXIT_FAILURE and its stderr matches; a normal return fails it.
    EXPECT_EXIT(InitBackend(), ::testing::ExitedWithCode(EXIT_FAILURE), C.Line)
        << C.Backend << " " << (C.Display ? C.Display : "-") << " " << (C.Driver ? C.Driver : "-");
  }
}

TEST(TBackend, WithoutAChoiceHeadlessIsTakenWithOneLineSayingWhy) {
  struct TCase {
    const char *Display, *Driver;
    const char* Said;
  } Cases[] = {
      {nullptr, nullptr, SdlBuiltIn() ? "no display" : "built without SDL2"},
      {nullptr, "ombrix-no-such-driver", SdlBuiltIn() ? "the SDL presenter cannot start" : "built without SDL2"},
  };
  for (const TCase& C : Cases) {
    TEnvironment Env;
    ChooseBy(Env, nullptr, C.Display, C.Driver);
    ::testing::internal::CaptureStderr();
    // Runs between the start and the end of the stderr capture, so Said holds what initialising
    // printed and nothing from the shutdown.
    const TBackendKind Kind = InitBackend();
    const std::string Said = ::testing::internal::GetCapturedStderr();
    ShutdownBackend();
    EXPECT_EQ(Kind, TBackendKind::Headless);
    EXPECT_NE(Said.find(C.Said), std::string::npos) << Said;
    EXPECT_NE(Said.find("running headless"), std::string::npos) << Said;
    EXPECT_EQ(std::count(Said.begin(), Said.end(), '\n'), 1) << "one line: " << Said;
  }
}

TEST(TBackend, HeadlessInstallsNoPresenterAndNeverBlocks) {
  TEnvironment Env;
  Env.Set("OMBRIX_BACKEND", "headless");
  ResetWindowSystem();
  EXPECT_EQ(InitBackend(), TBackendKind::Headless);
  EXPECT_EQ(CurrentPresenter(), nullptr);
  // Time stands still on the manual clock, so with the queue drained below no timer can come due
  // and GetMessage has to report that instead of waiting for ever.
  SetClockMode(TClockMode::Manual);
  MSG M;
  while (PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&M);
  EXPECT_EQ(GetMessage(&M, nullptr, 0, 0), -1) << "on the manual clock nothing can arrive";
  // The clock mode outlives this test, so it is set back for the tests that follow in the same
  // process.
  SetClockMode(TClockMode::Real);
  ShutdownBackend();
}

// Counts the processor time of all threads of the process, so time spent asleep adds nothing and a
// busy loop on any thread shows.
double ProcessCpuSeconds() {
  timespec T{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &T);
  return double(T.tv_sec) + double(T.tv_nsec) / 1e9;
}

void CloseOnTimer(HWND Wnd, UINT, UINT_PTR Id, DWORD) {
  // A timer repeats until it is killed; stopping it first keeps the close to one message.
  KillTimer(Wnd, Id);
  PostMessage(Wnd, WM_CLOSE, 0, 0);
}

// A behaviour, not a speed: an idle headless program must sleep, not spin, until something
// arrives. A spinning loop would use about a second of processor time here.
TEST(TBackend, AHeadlessRunWaitsForAPostOrATimerWithoutUsingTheProcessor) {
  using namespace std::chrono;
  enum class TEnder { OtherThread, Timer };
  for (const TEnder Ender : {TEnder::OtherThread, TEnder::Timer}) {
    const char* What = Ender == TEnder::OtherThread ? "a post from another thread" : "a timer";
    test::TUiEnvironment World;
    // The timer and the sleeping thread both need time that really passes.
    SetClockMode(TClockMode::Real);
    TForm* Form = nullptr;
    Application->CreateForm(TForm::StaticClass(), &Form);
    Form->Show();
    Application->ProcessMessages();   // painting and loading fonts are not waiting
    // The thread gets a copy of the handle, so it never touches the form, which belongs to this
    // thread.
    const HWND Wnd = Form->Handle();
    std::thread Poster;
    if (Ender == TEnder::OtherThread)
      Poster = std::thread([Wnd] {
        std::this_thread::sleep_for(seconds(1));
        PostMessage(Wnd, WM_CLOSE, 0, 0);
      });
    else
      SetTimer(Wnd, 1, 1000, &CloseOnTimer);
    const double Cpu = ProcessCpuSeconds();
    const auto Start = steady_clock::now();
    Application->Run();
    const double Waited = duration<double>(steady_clock::now() - Start).count();
    const double Used = ProcessCpuSeconds() - Cpu;
    // A std::thread that is still joinable when destroyed ends the program. In the timer pass no
    // thread was started, so there is nothing to join.
    if (Poster.joinable()) Poster.join();
    EXPECT_TRUE(Application->Terminated()) << What << " closes the main form";
    // The post or timer comes after one second. The limit is 0.9 because that second starts
    // slightly before the measurement does.
    EXPECT_GE(Waited, 0.9) << What;
    EXPECT_LT(Used, 0.25) << What << ": " << Used << " s of processor time over " << Waited << " s";
  }
}

}  // namespace
}  // namespace fw
