// The start-up call of the designer's library: its classes, its registering unit and the
// IDE's side of the host seam.
#pragma once

namespace ombrix {

// Registers the designer's classes with the stream, fills the "OmIde" row of the package's
// registering units, plugs the IDE into the manager's seam and gives the inspector the menu
// bar's bitmap editor for TMenuItemBitmaps properties. Call once at start-up, after
// the lower layers registered theirs; calling again does no harm.
void RegisterDesignerLibrary();

}  // namespace ombrix
