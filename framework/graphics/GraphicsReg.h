// The registration of the graphics library: its persistent classes, known to the stream by name.
#pragma once

namespace fw {

// Registers TPen, TBrush, TFont, TBitmap, TIcon and TPicture with the stream.
void RegisterGraphicsLibrary();

}  // namespace fw
