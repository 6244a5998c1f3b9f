// The texts of the extra visual components: defaults their settings start from and the
// messages of their errors.
#pragma once

namespace ombrix {

// Wordcap
inline constexpr const char SAppNameSeparator[] = " - ";
inline constexpr const char SCaptionPartSeparator[] = " ";
// The bounds are inclusive, so 1 and 256 are both accepted counts by this wording.
inline constexpr const char SNumColorsRange[] = "NumColors must be from 1 to 256, not %d";

// MainMenu97
inline constexpr const char SMenuBarCaption[] = "Menus";
// Goes in front of a menu item's name to name its copy: FileOpen is copied as _FileOpen.
inline constexpr const char SMenuCopyPrefix[] = "_";
// The upper limit is the largest length that fits the 16-bit field before each stored name.
inline constexpr const char SMenuBitmapNeedsName[] = "A menu item bitmap needs the item's name, of 1 to 65535 bytes";
// The offset is where the failed read began, not where the data stops.
inline constexpr const char SMenuBitmapsEnd[] = "Menu item bitmaps: the data ends inside %s (offset %d)";
inline constexpr const char SMenuBitmapsTrailing[] = "Menu item bitmaps: %d bytes follow the last entry";
// Entries are counted from 0 in this message and the next.
inline constexpr const char SMenuBitmapsNoName[] = "Menu item bitmaps: entry %d has no item name";
inline constexpr const char SMenuBitmapsRepeated[] = "Menu item bitmaps: entry %d repeats the item name %s";
inline constexpr const char SMenuBitmapsBadImage[] = "Menu item bitmaps: the bitmap of %s cannot be read: %s";
inline constexpr const char SMenuBitmapsEmptyImage[] = "Menu item bitmaps: the bitmap of %s is empty";

// PageControl98, TabControl98
inline constexpr const char SNotPage98Of[] = "%s is not a page of %s";

}  // namespace ombrix
