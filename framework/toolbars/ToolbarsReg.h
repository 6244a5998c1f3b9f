// The registration of the toolbars library.
#pragma once

namespace fw {

// Registers TDock97, TToolbar97, TToolbarButton97, TToolbarSep97 and TEdit97 with the stream.
void RegisterToolbarsLibrary();

}  // namespace fw
