// The registration of the controls library.
#pragma once

namespace fw {

// Registers every class of the controls library with the stream (the standard, list, grid and
// common controls, the dialogs and the OLE container stand-in) and installs the message dialog
// as the application's message box.
void RegisterControlsLibrary();

}  // namespace fw
