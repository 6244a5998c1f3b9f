// The small pictures the standard controls draw: the glyphs of the bitmap button kinds, and the
// check box and radio button marks, all kept in the source as pixel maps drawn by us.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "framework/core/Types.h"
#include "framework/graphics/Forward.h"

namespace fw {

// A picture of Width x Height pixels, one character per pixel, rows top-down. What each
// character stands for is said by the palette it is drawn with; '.' is always left alone.
struct TPixelMap {
  int Width = 0;
  int Height = 0;
  const char* const* Rows = nullptr;
};

// What one pixel-map character stands for; a character no entry names is left alone.
struct TPixelColor {
  char Code;
  TColor Color;
};
using TPixelPalette = std::span<const TPixelColor>;

// Draws Map with its top-left pixel at (X, Y), pixel by pixel, so edges stay crisp.
void DrawPixelMap(TCanvas* Canvas, int X, int Y, const TPixelMap& Map, TPixelPalette Palette);

// ---- Bitmap button glyphs -----------------------------------------------------------------

enum class TStdGlyph : uint8_t { Ok, Cancel, Help, Yes, No, Close, Abort, Retry, Ignore, All };

// The glyph's colour in the places it leaves transparent: the bottom-left pixel of every
// standard glyph, so a bitmap made from it draws transparent in the automatic mode.
inline constexpr uint32_t StdGlyphBackground = 0x808000;   // 0x00RRGGBB of clOlive

// Fills Bitmap with the glyph (16 x 16, transparent where it has no picture).
void LoadStdGlyph(TBitmap* Bitmap, TStdGlyph Glyph);
std::unique_ptr<TBitmap> CreateStdGlyph(TStdGlyph Glyph);

// ---- Check box and radio button marks -----------------------------------------------------

enum class TMarkState : uint8_t { Unchecked, Checked, Grayed };
// Pressed: the mouse is down on the control; the face then shows in the button colour.
enum class TMarkLook : uint8_t { Normal, Pressed, Disabled };

inline constexpr int CheckBoxSize = 13;      // the square of a check box mark
inline constexpr int RadioButtonSize = 12;   // the circle of a radio button mark

// A sunken 13 x 13 square with the check mark in it; Grayed shows the mark in grey.
void DrawCheckBoxMark(TCanvas* Canvas, int X, int Y, TMarkState State, TMarkLook Look);
// A sunken 12 x 12 circle with the dot in it when checked.
void DrawRadioButtonMark(TCanvas* Canvas, int X, int Y, bool Checked, TMarkLook Look);

}  // namespace fw
