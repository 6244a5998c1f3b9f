// Choosing the backend: OMBRIX_BACKEND wins, else SDL only with a display; headless installs
// no presenter, so waiting never blocks a test.
#include <gtest/gtest.h>

#include <time.h>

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
  void Set(const char* Name, const char* Value) {
    const char* Old = std::getenv(Name);
    FSaved.push_back({Name, Old ? std::optional<std::string>(Old) : std::nullopt});
    if (Value)
      setenv(Name, Value, 1);
    else
      unsetenv(Name);
  }
  ~TEnvironment() {
    for (auto It = FSaved.rbegin(); It != FSaved.rend(); ++It) {
      if (It->second)
        setenv(It->first.c_str(), It->second->c_str(), 1);
      else
        unsetenv(It->first.c_str());
    }
  }

private:
  std::vector<std::pair<std::string, std::optional<std::string>>> FSaved;
};

TEST(TBackend, TheEnvironmentChoosesTheBackend) {
  struct TCase {
    const char *Backend, *Display, *Driver;
    TBackendKind Expected;
  } Cases[] = {
      {"headless", ":0", nullptr, TBackendKind::Headless},
      {"sdl", nullptr, nullptr, SdlBuiltIn() ? TBackendKind::Sdl : TBackendKind::Headless},
      {nullptr, nullptr, nullptr, TBackendKind::Headless},
      {nullptr, ":0", nullptr, SdlBuiltIn() ? TBackendKind::Sdl : TBackendKind::Headless},
      {nullptr, nullptr, "offscreen", SdlBuiltIn() ? TBackendKind::Sdl : TBackendKind::Headless},
  };
  for (const TCase& C : Cases) {
    TEnvironment Env;
    Env.Set("OMBRIX_BACKEND", C.Backend);
    Env.Set("DISPLAY", C.Display);
    Env.Set("WAYLAND_DISPLAY", nullptr);
    Env.Set("SDL_VIDEODRIVER", C.Driver);
    EXPECT_EQ(PreferredBackend(), C.Expected)
        << (C.Backend ? C.Backend : "-") << " " << (C.Display ? C.Display : "-");
  }
}

TEST(TBackend, HeadlessInstallsNoPresenterAndNeverBlocks) {
  TEnvironment Env;
  Env.Set("OMBRIX_BACKEND", "headless");
  ResetWindowSystem();
  EXPECT_EQ(InitBackend(), TBackendKind::Headless);
  EXPECT_EQ(CurrentPresenter(), nullptr);
  SetClockMode(TClockMode::Manual);
  MSG M;
  while (PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&M);
  EXPECT_EQ(GetMessage(&M, nullptr, 0, 0), -1) << "on the manual clock nothing can arrive";
  SetClockMode(TClockMode::Real);
  ShutdownBackend();
}

double ProcessCpuSeconds() {
  timespec T{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &T);
  return double(T.tv_sec) + double(T.tv_nsec) / 1e9;
}

void CloseOnTimer(HWND Wnd, UINT, UINT_PTR Id, DWORD) {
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
    SetClockMode(TClockMode::Real);
    TForm* Form = nullptr;
    Application->CreateForm(TForm::StaticClass(), &Form);
    Form->Show();
    Application->ProcessMessages();   // painting and loading fonts are not waiting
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
    if (Poster.joinable()) Poster.join();
    EXPECT_TRUE(Application->Terminated()) << What << " closes the main form";
    EXPECT_GE(Waited, 0.9) << What;
    EXPECT_LT(Used, 0.25) << What << ": " << Used << " s of processor time over " << Waited << " s";
  }
}

}  // namespace
}  // namespace fw
