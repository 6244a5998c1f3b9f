// The message texts of the host integration, in one place so that they read alike; each is a
// Format pattern.
#pragma once

namespace ombrix {

// OmbrixMan
inline constexpr const char SFormEditOwner[] = "TOmbrixFormEdit must be owned by a form";
inline constexpr const char SLoadFormName[] = "'%s' is not a form name and names no saved form";
inline constexpr const char SLoadFormClass[] = "%s is not a form class and cannot load the saved form %s";

// Register
inline constexpr const char SNoPalettePage[] = "Components must be registered on a named palette page";
inline constexpr const char SNoRegisteringUnit[] = "No registering unit is called %s";
inline constexpr const char SNotComponentClass[] =
    "%s is not a component class and cannot be put on palette page %s";
// The design-time editors of the page control.
inline constexpr const char SNoSuchPage[] = "'%s' is not a page of %s";
inline constexpr const char SVerbNewPage[] = "New Page";
inline constexpr const char SVerbNextPage[] = "Next Page";
inline constexpr const char SVerbPreviousPage[] = "Previous Page";
inline constexpr const char SPageBaseName[] = "TabSheet";
// The menu bar's bitmap editor.
inline constexpr const char SBitmapSize[] = "%d x %d";
inline constexpr const char SNoBitmap[] = "(None)";
inline constexpr const char SUnnamedMenuItem[] = "(An unnamed item has no bitmap)";

}  // namespace ombrix
