// The naming of components the lower layers' editors create (menu items, pages). The name
// utilities belong to the designer library above; it supplies them here when it registers.
#pragma once

#include <string>
#include <string_view>

namespace fw {
class TComponent;
}

namespace ombrix {

// BaseName and the first number no component at or below Root bears.
using TComponentNamer = std::string (*)(fw::TComponent* Root, std::string_view BaseName);
void SetComponentNamer(TComponentNamer Namer);
// A fresh name for a component below Root; empty (the component stays unnamed) while no
// namer is supplied or Root is none.
std::string NewComponentName(fw::TComponent* Root, std::string_view BaseName);

}  // namespace ombrix
