// The message texts of the docking toolbars, in one place so that they read alike; each is a
// Format pattern (the first two are used as they are).
#pragma once

namespace fw {

// The position store
inline constexpr const char SToolbarNameNotSet[] = "Name property not set";
inline constexpr const char SDockNameNotSet[] = "DockTo's Name property not set";
inline constexpr const char SToolbarKeyNotOpened[] =
    "Cannot open the registry key '%s' for the position of toolbar '%s'";

// Docking
inline constexpr const char SToolbarParentNotDock[] =
    "Toolbar '%s' can only be placed on a TDock97, not on '%s'";
inline constexpr const char SCannotDockLeftRight[] =
    "Toolbar '%s' cannot be docked to the left or right dock '%s' (CanDockLeftRight is False)";

}  // namespace fw
