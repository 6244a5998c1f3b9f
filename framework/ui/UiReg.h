// The registration of the ui library, and the start-up's registration of every library a program
// links, which InitApplication runs once.
#pragma once

namespace fw {

// Registers the classes of the ui core (controls, forms, data modules, hint windows, menus) with
// the stream, and its compiled-in images (the default application icon).
void RegisterUiLibrary();

// Registers every library the program links, lowest layer first. This library's definition
// registers graphics and ui, all a program linking only them has; a program linked the way hosts
// link (the Ombrix::Ombrix target) carries the start-up object whose definition replaces it and
// registers every library (see docs/architecture.md). InitApplication calls it once per program.
void RegisterLinkedLibraries();

}  // namespace fw
