// The texts of the extra visual components: defaults their settings start from and the
// messages of their errors.
#pragma once

namespace ombrix {

// Wordcap
inline constexpr const char SAppNameSeparator[] = " - ";
inline constexpr const char SCaptionPartSeparator[] = " ";
inline constexpr const char SNumColorsRange[] = "NumColors must be from 1 to 256, not %d";

// MainMenu97
inline constexpr const char SMenuBarCaption[] = "Menus";
inline constexpr const char SMenuCopyPrefix[] = "_";

// PageControl98, TabControl98
inline constexpr const char SNotPage98Of[] = "%s is not a page of %s";

}  // namespace ombrix
