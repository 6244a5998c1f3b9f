// The graphics library's classes, registered with the stream in one place.
#include "framework/graphics/GraphicsReg.h"

#include "framework/graphics/Graphics.h"

namespace fw {

void RegisterGraphicsLibrary() { RegisterClassesOf<TPen, TBrush, TFont, TBitmap, TIcon, TPicture>(); }

}  // namespace fw
