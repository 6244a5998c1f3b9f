// The texts of the IDE main window: its settings keys, the names it finds on other windows and
// the prefixes of the names it gives.
#pragma once

namespace ombrix {

// Settings
inline constexpr const char SToolbarPositionsKey[] = "SOFTWARE\\Ketro\\Ombrix\\ToolBars";
inline constexpr const char SProfileMumColor[] = "MumColor";
inline constexpr const char SDefaultMumColor[] = "clGray";

// Names given
inline constexpr const char SMainGlyphPrefix[] = "MAIN_";
inline constexpr const char SDockedPagePrefix[] = "TPPX";
inline constexpr const char SDetachedBarPrefix[] = "TB_";
inline constexpr const char SDetachedDockPrefix[] = "DK_";

}  // namespace ombrix
