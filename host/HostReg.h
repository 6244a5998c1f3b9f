// The registration of the host library.
#pragma once

namespace ombrix {

// Registers the host library's classes (the form edit component, the menu bar's bitmap editor
// dialog with its layout) with the stream and its compiled-in images (the form edit's palette
// glyph). The palette
// pages are the design-time package's (RegisterPackage), which the start-up registers after
// every library, once each has put its registering unit in the table.
void RegisterHostLibrary();

}  // namespace ombrix
