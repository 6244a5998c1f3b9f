/*
 * Keeps one replaceable naming function and asks it for names, giving an empty string without it.
 */
#include "properties/Naming.h"

namespace ombrix {

namespace {
TComponentNamer Namer = nullptr;
}

void SetComponentNamer(TComponentNamer Value) { Namer = Value; }

std::string NewComponentName(fw::TComponent* Root, std::string_view BaseName) {
  return Namer && Root ? Namer(Root, BaseName) : std::string();
}

}  // namespace ombrix
