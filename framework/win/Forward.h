// Forward declarations of framework/win, so headers that only pass these along include little.
// Handle types themselves are in WinTypes.h, which is small enough to include directly.
#pragma once

namespace fw {

class IPresenter;
class TFontFace;
class TRegionData;
class WNDPROC;
struct TFontRequest;
struct TGlyphBitmap;
struct TMessage;
struct TPixelImage;
struct TSurface;

}  // namespace fw
