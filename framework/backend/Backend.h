// Choosing and starting the presenter: SDL2 when it was built in and a display is there (or
// OMBRIX_BACKEND=sdl), else headless, where the screen lives only in memory.
#pragma once

#include <string>

namespace fw {

enum class TBackendKind { Headless, Sdl };

// What the environment asks for. OMBRIX_BACKEND=sdl|headless names a presenter (Explicit);
// unset or empty, SDL is asked for when built with it and DISPLAY, WAYLAND_DISPLAY or
// SDL_VIDEODRIVER is set, else headless.
struct TBackendRequest {
  TBackendKind Kind = TBackendKind::Headless;
  bool Explicit = false;
  std::string Refusal;   // an explicit request that cannot be met, as the line to print; else empty
  std::string Notice;    // why headless was taken without being asked for; else empty
};
TBackendRequest RequestedBackend();
bool SdlBuiltIn();

// Installs the presenter asked for and returns the kind that runs; calling it again changes
// nothing. An explicit request that cannot be met (an unknown name, SDL not built in or unable
// to start) prints one line on stderr and ends the program with EXIT_FAILURE. Without one,
// headless is taken when SDL cannot run, and one line on stderr says why.
TBackendKind InitBackend();
TBackendKind ActiveBackend();
void ShutdownBackend();

}  // namespace fw
