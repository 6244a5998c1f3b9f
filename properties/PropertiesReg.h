// The property library's registration: the inspector's classes and layouts, and the built-in
// property editors in their order.
#pragma once

namespace ombrix {

// Called once by the start-up, after the components library.
void RegisterPropertiesLibrary();

}  // namespace ombrix
