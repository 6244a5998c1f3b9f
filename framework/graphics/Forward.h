// Forward declarations of the graphics layer, so that headers of other layers can name its
// classes without including Graphics.h.
#pragma once

#include <cstdint>

namespace fw {

enum TColor : int32_t;
enum TCursor : int16_t;

class TGraphicsObject;
class TPen;
class TBrush;
class TFont;
class TCanvas;
class TGraphic;
class TBitmap;
class TIcon;
class TPicture;

}  // namespace fw
