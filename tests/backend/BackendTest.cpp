// Choosing the backend: OMBRIX_BACKEND wins, else SDL only with a display; headless installs
// no presenter, so waiting never blocks a test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "framework/backend/Backend.h"
#include "framework/win/Windows.h"

namespace fw {
namespace {

// Sets environment variables for one scope and puts the old values back.
class TEnvironment {
public:
  // A null Value removes the variable; an empty string sets it to empty text, which a reader can
  // tell from unset.
  void Set(const char* Name, const char* Value) {
    const char* Old = std::getenv(Name);
    // The old text is copied before the change, because setenv or unsetenv may invalidate the
    // pointer getenv returned. An unset variable is saved as nullopt, so the destructor unsets it
    // again.
    FSaved.push_back({Name, Old ? std::optional<std::string>(Old) : std::nullopt});
    if (Value)
      setenv(Name, Value, 1);
    else
      unsetenv(Name);
  }
  ~TEnvironment() {
    // Newest first, so a variable set twice ends at its oldest value: from "a", Set "b" then "c"
    // saves "a", "b", and restoring "b" then "a" leaves "a".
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
    // Built inside the loop, so each case is undone before the next begins.
    TEnvironment Env;
    Env.Set("OMBRIX_BACKEND", C.Backend);
    Env.Set("DISPLAY", C.Display);
    // Cleared in each case so that the desktop session running the tests cannot affect the result.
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
  SetClockMode(TClockMode::Real);
  MSG M;
  while (PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&M);
  // The loop above has emptied the queue, so this call finds nothing to return; -1 shows that it
  // gives up instead of waiting.
  EXPECT_EQ(GetMessage(&M, nullptr, 0, 0), -1);
  ShutdownBackend();
}

}  // namespace
}  // namespace fw
