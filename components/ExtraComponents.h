// The extra visual components as one set: making all of them known to the stream, so that
// layouts and an inspector find them by class name.
#pragma once

namespace ombrix {

// Registers TColorCombo, TMSOfficeCaption, TPageControl98, TTabSheet98, TTabControl98,
// TMainMenu97 and TOptionBox97 with the stream. Each class also registers itself at program
// start; this call is for programs that link the units without referring to them.
void RegisterExtraComponents();

}  // namespace ombrix
