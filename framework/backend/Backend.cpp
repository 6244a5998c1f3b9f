// Choosing and starting the presenter. Headless installs none: waits then block only on the
// real clock, and the screen is read back through Screenshot.h.
#include "framework/backend/Backend.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "framework/backend/BackendConsts.h"
#include "framework/core/SysUtils.h"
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

void SayLine(const std::string& Line) { std::fprintf(stderr, "%s\n", Line.c_str()); }

[[noreturn]] void Refuse(const std::string& Line) {
  SayLine(Line);
  std::exit(EXIT_FAILURE);
}

#ifdef OMBRIX_HAVE_SDL
// One line of SDL's reason, whatever it holds.
std::string OneLine(std::string Text) {
  for (char& C : Text)
    if (C == '\n' || C == '\r') C = ' ';
  return Text.empty() ? "no reason given" : Text;
}

// Opens the SDL presenter and installs it; false with SDL's reason when it cannot run.
bool StartSdl(TBackendState& S, std::string& Reason) {
  auto Sdl = std::make_unique<TSdlPresenter>();
  if (!Sdl->Start()) {
    Reason = OneLine(Sdl->Error());
    return false;
  }
  S.Presenter = std::move(Sdl);
  S.Kind = TBackendKind::Sdl;
  SetPresenter(S.Presenter.get());
  return true;
}
#endif

}  // namespace

bool SdlBuiltIn() {
#ifdef OMBRIX_HAVE_SDL
  return true;
#else
  return false;
#endif
}

TBackendRequest RequestedBackend() {
  TBackendRequest R;
  const char* Asked = std::getenv("OMBRIX_BACKEND");
  const std::string Choice = Asked ? Asked : "";
  const bool Display = HasEnv("DISPLAY") || HasEnv("WAYLAND_DISPLAY") || HasEnv("SDL_VIDEODRIVER");
  if (!Choice.empty()) {
    R.Explicit = true;
    if (Choice == "headless") return R;
    R.Kind = TBackendKind::Sdl;
    if (Choice != "sdl")
      R.Refusal = Format(SBackendUnknown, Choice);
    else if (!SdlBuiltIn())
      R.Refusal = SBackendSdlNotBuilt;
    else if (!Display)
      R.Refusal = SBackendSdlNoDisplay;
    return R;
  }
  if (!SdlBuiltIn())
    R.Notice = SHeadlessNoSdl;
  else if (!Display)
    R.Notice = SHeadlessNoDisplay;
  else
    R.Kind = TBackendKind::Sdl;
  return R;
}

TBackendKind InitBackend() {
  TBackendState& S = State();
  if (S.Started) return S.Kind;
  const TBackendRequest R = RequestedBackend();
  if (!R.Refusal.empty()) Refuse(R.Refusal);
  S.Started = true;
  S.Kind = TBackendKind::Headless;
  if (R.Kind == TBackendKind::Headless) {
    if (!R.Notice.empty()) SayLine(R.Notice);
    return S.Kind;
  }
#ifdef OMBRIX_HAVE_SDL   // without it, SDL is never asked for here (see RequestedBackend)
  std::string Reason;
  if (StartSdl(S, Reason)) return S.Kind;
  if (R.Explicit) Refuse(Format(SBackendSdlFailed, Reason));
  SayLine(Format(SHeadlessSdlFailed, Reason));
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
