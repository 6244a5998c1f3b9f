// Name utilities of the designer (menu item copies of the menu bar, components by name below a
// root, the first free name of a new component) and the watch that tells the designer's plain
// objects when a component they refer to is destroyed.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/Classes.h"
#include "framework/controls/Forward.h"
#include "framework/ui/Forward.h"

namespace ombrix {

class TMainMenu97;

// ---- Names ------------------------------------------------------------------------------------
// Every comparison here ignores the case of the ASCII letters.

// Item itself when its name matches, else its first descendant of that name, depth first and
// pre-order; nullptr when none, and for an empty name (a popup's root item is unnamed).
fw::TMenuItem* FindMenuItem(fw::TMenuItem* Item, std::string_view Name);
// The first copy of that name in the popups of the menu bar, popup by popup ("_LoadForm");
// the mirrored menu itself is never searched. nullptr when none.
fw::TMenuItem* GetMenuItemByName(const TMainMenu97* Bar, std::string_view Name);
// Root when its own name matches, else the component of that name Root owns, else the first
// match below the windowed controls Root owns, in ownership order; nullptr when none.
fw::TComponent* GlobalNameFind(fw::TComponent* Root, std::string_view Name);
// BaseName followed by the smallest number from 1 that no component at or below Root bears
// ("Button2" while Button1 and Button3 exist).
std::string GetValidName(fw::TComponent* Root, std::string_view BaseName);

}  // namespace ombrix
