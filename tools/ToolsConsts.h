// The texts of the project tools: captions they write and the names of their glyphs.
#pragma once

namespace ombrix {

// Source viewer
inline constexpr const char SCaretPosition[] = "Line: %3d   Col: %3d";
inline constexpr const char SFindGlyph[] = "FINDTEXT";

// Project browser
inline constexpr const char SBrowserForms[] = "Forms";
inline constexpr const char SBrowserDataModules[] = "Data Module(s)";
inline constexpr const char SBrowserShow[] = "Show";
inline constexpr const char SBrowserHide[] = "Hide";
inline constexpr const char SIdeClassName[] = "TIde";

// Preferences
inline constexpr const char SGridStepTooSmall[] = "At least 1";

}  // namespace ombrix
