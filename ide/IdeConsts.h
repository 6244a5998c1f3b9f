// The texts of the IDE core: settings keys and names it shares with hosts and later windows.
#pragma once

namespace ombrix {

// Settings
inline constexpr const char SIdeRegistryKey[] = "\\Software\\Ketro\\Ombrix";
inline constexpr const char SIdeRegistrySection[] = "IDE";
inline constexpr const char SIdeProfileFile[] = "Ombrix";
inline constexpr const char SIdeProfileSection[] = "Evironment";
inline constexpr const char SIdeProfileMdi[] = "MDI";
inline constexpr const char SProfileYes[] = "YES";
inline constexpr const char SProfileNo[] = "NO";

// Windows
inline constexpr const char SProjectBrowser[] = "Project Browser";
inline constexpr const char SBrowserTreeName[] = "ListObject";

// File commands
inline constexpr const char SNewFormBase[] = "Form";
inline constexpr const char SSourceExtension[] = "Pas";

}  // namespace ombrix
