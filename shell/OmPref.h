// The IDE's command table: its seven commands, the main window elements bound to each and
// their initial states.
#pragma once

namespace ombrix {

class TIde;

namespace OmPref {

// Command identifiers.
inline constexpr int ID_MNU_FILE = -1;
inline constexpr int ID_MNU_FILEOPEN = -2;
inline constexpr int ID_MNU_FILENEW = -3;
inline constexpr int ID_MNU_FILESAVE = -4;
inline constexpr int ID_IDE_SDIMDI = -100;
inline constexpr int ID_BAR_TOOLSELECTED = -200;
inline constexpr int ID_MNU_TESTSELECTED = -10;

// Registers the commands into Ide's command manager, in table order, binds the elements of
// Ide's main window (menu bar copies through its OmMenus97) and sets the initial states. Run
// once, after the main window initialised itself; elements the window lacks are not bound.
void Init(TIde* Ide);

}  // namespace OmPref
}  // namespace ombrix
