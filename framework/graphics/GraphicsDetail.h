// What the sources of the graphics unit share and nobody else needs: reading what is left of a
// stream, and the conversions between colours and the pixels of bitmaps.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/graphics/Graphics.h"

namespace fw::graphics_detail {

// All bytes from Stream's position to its end.
std::vector<uint8_t> ReadRest(TStream* Stream);

// The 0x00RRGGBB pixel a colour draws as (system colours resolved).
uint32_t PixelOfColor(TColor Color);

}  // namespace fw::graphics_detail
