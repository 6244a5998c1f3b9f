// The registration of the extra visual components: making all of them known to the stream, so
// that layouts and an inspector find them by class name.
#pragma once

namespace ombrix {

// Registers TColorCombo, TMSOfficeCaption, TPageControl98, TTabSheet98, TTabControl98,
// TMainMenu97 and TOptionBox97 with the stream.
void RegisterComponentsLibrary();

}  // namespace ombrix
