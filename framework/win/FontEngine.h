// Text for the emulated windowing layer: faces found with fontconfig, glyphs rasterised by
// FreeType (hinted solid ink at interface sizes, or grey anti-aliasing) and cached per face.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Types.h"
#include "framework/core/Utf8.h"

namespace fw {

// How glyphs are rasterised. Crisp: text up to kCrispMaxPixelsPerEm is hinted to the pixel grid
// in both directions and drawn in solid ink, as the classic interface faces looked; larger text
// is smooth. Smooth: grey anti-aliasing with vertical-only hinting at every size. Advances are
// the same in both, so switching never changes a layout.
enum class TTextRendering { Crisp, Smooth };
constexpr int kCrispMaxPixelsPerEm = 16;   // 12 points at 96 dots per inch

// OMBRIX_TEXT_RENDERING=crisp|smooth when the process starts, else Crisp.
TTextRendering TextRendering();
// For text drawn from now on (what is on the screen stays until it is repainted).
void SetTextRendering(TTextRendering Mode);

// What a caller asks for, in the terms of a classic logical font.
struct TFontRequest {
  std::string FaceName = "MS Sans Serif";
  int Height = -11;  // < 0 character (em) height in pixels, > 0 cell height, 0 default (-11)
  int Weight = 400;  // 400 normal, 700 bold
  bool Italic = false, Underline = false, StrikeOut = false;
  friend bool operator==(const TFontRequest&, const TFontRequest&) = default;
};

// One rasterised glyph: coverage 0..255, rows top-down, placed relative to the pen.
struct TGlyphBitmap {
  int Width = 0, Height = 0;      // of Coverage
  int Left = 0, Top = 0;          // offset from the pen position: Left to the right, Top UP from baseline
  int Advance = 0;                // pen advance in whole pixels
  std::vector<uint8_t> Coverage;  // Width*Height, 0..255, rows top-down
};

// A face at one size with its metrics and glyph cache. Faces come from FontFaceFor and live
// for the whole process, so references to them and to their glyphs stay valid.
class TFontFace {
public:
  ~TFontFace();
  TFontFace(const TFontFace&) = delete;
  TFontFace& operator=(const TFontFace&) = delete;

  // Metrics, in pixels
  int Ascent() const { return FAscent; }
  int Descent() const { return FDescent; }
  int Height() const { return FAscent + FDescent; }
  int InternalLeading() const { return FInternalLeading; }
  int AveCharWidth() const { return FAveCharWidth; }
  int MaxCharWidth() const { return FMaxCharWidth; }
  int UnderlinePosition() const { return FUnderlinePosition; }  // below baseline
  int UnderlineThickness() const { return FUnderlineThickness; }
  int StrikeOutPosition() const { return FStrikeOutPosition; }  // above baseline
  int StrikeOutThickness() const { return FStrikeOutThickness; }

  // Identity
  const TFontRequest& Request() const { return FRequest; }
  const std::string& FileName() const;    // the font file in use; empty when none was found
  const std::string& FamilyName() const;  // as fontconfig names the face in use
  bool IsSyntheticBold() const;           // no bold face installed: strokes are widened
  bool IsSyntheticItalic() const;         // no italic face installed: glyphs are slanted

  // Glyphs and text
  // Cached; a missing glyph is the .notdef box. Rendered as TextRendering() says for this size.
  const TGlyphBitmap& Glyph(char32_t CodePoint) const;
  int TextWidth(std::string_view Utf8) const;           // sum of advances, no kerning
  // Calls Fn(const TGlyphBitmap&, int PenX) for each glyph of the UTF-8 text laid out from PenX=0.
  template <class F>
  void Layout(std::string_view Utf8, F&& Fn) const;

  // The unhinted outline of a glyph as closed figures, y down, its pen at (PenX, BaselineY),
  // curves flattened to within about a quarter pixel: what text drawn into a path adds.
  std::vector<std::vector<TPoint>> GlyphOutline(char32_t CodePoint, int PenX, int BaselineY) const;

private:
  friend const TFontFace& FontFaceFor(const TFontRequest& Request);
  struct TImpl;

  explicit TFontFace(const TFontRequest& Request);
  enum TGlyphStyle { gsSmooth, gsCrisp, gsStyleCount };

  void LoadMetrics();
  TGlyphStyle StyleNow() const;
  const TGlyphBitmap& RenderAndCache(char32_t CodePoint, TGlyphStyle Style) const;
  const TGlyphBitmap& CachedLocked(char32_t CodePoint, TGlyphStyle Style) const;   // FImpl->Mutex held

  std::unique_ptr<TImpl> FImpl;
  // Latin-1 glyphs are looked up without a lock: published once, never replaced.
  mutable std::array<std::array<std::atomic<const TGlyphBitmap*>, 256>, gsStyleCount> FLatin1{};
  TFontRequest FRequest;
  int FAscent = 0, FDescent = 0, FInternalLeading = 0;
  int FAveCharWidth = 0, FMaxCharWidth = 0;
  int FUnderlinePosition = 1, FUnderlineThickness = 1;
  int FStrikeOutPosition = 0, FStrikeOutThickness = 1;
};

const TFontFace& FontFaceFor(const TFontRequest& Request);  // cached for the process; never null

// The families of the scalable faces fontconfig lists (unsorted, as it names them).
std::vector<std::string> ListFontFamilies();


template <class F>
void TFontFace::Layout(std::string_view Utf8, F&& Fn) const {
  int PenX = 0;
  for (size_t Pos = 0; Pos < Utf8.size();) {
    const TGlyphBitmap& G = Glyph(NextUtf8CodePoint(Utf8, Pos));
    Fn(G, PenX);
    PenX += G.Advance;
  }
}

}  // namespace fw
