// Choosing and starting the presenter: SDL2 when it was built in and a display is there (or
// OMBRIX_BACKEND=sdl), else headless, where the screen lives only in memory.
#pragma once

namespace fw {

enum class TBackendKind { Headless, Sdl };

// What OMBRIX_BACKEND=sdl|headless asks for; unset, SDL when built with it and DISPLAY,
// WAYLAND_DISPLAY or SDL_VIDEODRIVER is set.
TBackendKind PreferredBackend();
bool SdlBuiltIn();

// Installs the presenter of the preferred kind (see CurrentPresenter) and returns the kind
// that runs: headless when SDL cannot start. Calling it again changes nothing.
TBackendKind InitBackend();
TBackendKind ActiveBackend();
void ShutdownBackend();

}  // namespace fw
