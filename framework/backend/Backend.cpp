// Choosing and starting the presenter. Headless installs none: waits then never block and
// the screen is read back through Screenshot.h.
#include "framework/backend/Backend.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "framework/win/Presenter.h"
#ifdef OMBRIX_HAVE_SDL
#include "framework/backend/SdlPresenter.h"
#endif

namespace fw {
namespace {

// Keeps one process-wide record of which backend runs, and owns its presenter. InitBackend asks
// PreferredBackend, tries to start SDL and falls back to headless; ShutdownBackend undoes this, so
// a later InitBackend chooses afresh.
struct TBackendState {
  bool Started = false;
  TBackendKind Kind = TBackendKind::Headless;
  std::unique_ptr<IPresenter> Presenter;
};

TBackendState& State() {
  static TBackendState S;
  return S;
}

// A variable set to an empty string counts as unset.
bool HasEnv(const char* Name) {
  const char* V = std::getenv(Name);
  return V && *V;
}

}  // namespace

bool SdlBuiltIn() {
#ifdef OMBRIX_HAVE_SDL
  return true;
#else
  return false;
#endif
}

TBackendKind PreferredBackend() {
  const char* Asked = std::getenv("OMBRIX_BACKEND");
  const std::string Choice = Asked ? Asked : "";
  if (Choice == "headless" || !SdlBuiltIn()) return TBackendKind::Headless;
  if (Choice == "sdl") return TBackendKind::Sdl;
  // Also reached when OMBRIX_BACKEND holds some other word, so a misspelt value falls back to
  // looking for a display.
  const bool Display = HasEnv("DISPLAY") || HasEnv("WAYLAND_DISPLAY") || HasEnv("SDL_VIDEODRIVER");
  return Display ? TBackendKind::Sdl : TBackendKind::Headless;
}

TBackendKind InitBackend() {
  TBackendState& S = State();
  if (S.Started) return S.Kind;
  S.Started = true;
  S.Kind = TBackendKind::Headless;
#ifdef OMBRIX_HAVE_SDL
  if (PreferredBackend() == TBackendKind::Sdl) {
    auto Sdl = std::make_unique<TSdlPresenter>();
    if (Sdl->Start()) {
      S.Presenter = std::move(Sdl);
      S.Kind = TBackendKind::Sdl;
      // Installed as a bare pointer while S keeps ownership.
      SetPresenter(S.Presenter.get());
    }
  }
#endif
  return S.Kind;
}

TBackendKind ActiveBackend() { return State().Kind; }

void ShutdownBackend() {
  TBackendState& S = State();
  // Uninstalled before the reset below, or the current presenter would dangle. One installed by
  // someone else stays in place.
  if (CurrentPresenter() == S.Presenter.get()) SetPresenter(nullptr);
  S.Presenter.reset();
  S.Kind = TBackendKind::Headless;
  S.Started = false;
}

}  // namespace fw
