// The message texts of the presenters and of choosing one, in one place so that they read
// alike; each is a Format pattern and one line on stderr.
#pragma once

namespace fw {

// OMBRIX_BACKEND names a presenter that cannot run: the program stops.
inline constexpr const char SBackendUnknown[] = "ombrix: OMBRIX_BACKEND=%s names no presenter; use sdl or headless";
inline constexpr const char SBackendSdlNotBuilt[] = "ombrix: OMBRIX_BACKEND=sdl, but this build has no SDL2 presenter";
inline constexpr const char SBackendSdlNoDisplay[] =
    "ombrix: OMBRIX_BACKEND=sdl, but there is no display (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are unset)";
inline constexpr const char SBackendSdlFailed[] = "ombrix: OMBRIX_BACKEND=sdl, but the SDL presenter cannot start: %s";

// Nothing was asked for and the desktop window cannot be had: the program runs headless.
inline constexpr const char SHeadlessNoSdl[] = "ombrix: built without SDL2; running headless";
inline constexpr const char SHeadlessNoDisplay[] =
    "ombrix: no display (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are unset); running headless";
inline constexpr const char SHeadlessSdlFailed[] = "ombrix: the SDL presenter cannot start (%s); running headless";

// The SDL presenter's own reasons (SDL's are passed on as they are).
inline constexpr const char SSdlShowsNothing[] = "no display: SDL found only its '%s' video driver, which shows nothing";

}  // namespace fw
