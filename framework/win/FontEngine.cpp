// Text for the emulated windowing layer: face lookup through fontconfig, FreeType glyphs.
// Sections: UTF-8, face resolution, the process font cache, metrics, glyphs, outlines.
#include "framework/win/FontEngine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

namespace fw {

// Face resolution

namespace {

constexpr int kMinPixels = 1, kMaxPixels = 2000;  // larger sizes would mean giant glyph bitmaps
constexpr double kItalicShear = 0.2;              // slant of a synthesised italic

std::string LowerAscii(std::string_view S) {
  std::string Out(S);
  for (char& C : Out)
    if (C >= 'A' && C <= 'Z') C = char(C - 'A' + 'a');
  return Out;
}

// The installed families tried for a requested face name, best first. The classic names go
// to faces with the same metrics; other names are tried as given before the sans default.
std::vector<std::string> CandidateFamilies(const std::string& FaceName) {
  static const std::vector<std::string> Sans = {"Liberation Sans", "DejaVu Sans"};
  static const std::vector<std::string> Mono = {"Liberation Mono", "DejaVu Sans Mono"};
  static const std::vector<std::string> Serif = {"Liberation Serif", "DejaVu Serif"};
  static const std::map<std::string, const std::vector<std::string>*> Classic = {
      {"ms sans serif", &Sans}, {"arial", &Sans},        {"tahoma", &Sans},           {"verdana", &Sans},
      {"helvetica", &Sans},     {"ms shell dlg", &Sans}, {"ms shell dlg 2", &Sans},   {"segoe ui", &Sans},
      {"system", &Sans},        {"courier new", &Mono},  {"courier", &Mono},          {"fixedsys", &Mono},
      {"terminal", &Mono},      {"consolas", &Mono},     {"times new roman", &Serif}, {"times", &Serif},
  };
  const auto It = Classic.find(LowerAscii(FaceName));
  if (It != Classic.end()) return *It->second;
  std::vector<std::string> Result;
  if (!FaceName.empty()) Result.push_back(FaceName);
  Result.insert(Result.end(), Sans.begin(), Sans.end());
  return Result;
}

struct TResolvedFont {
  std::string File;
  std::string Family;
  int Index = 0;
  bool SyntheticBold = false;
  bool SyntheticItalic = false;
};

std::string PatternString(FcPattern* P, const char* Object) {
  FcChar8* Value = nullptr;
  return FcPatternGetString(P, Object, 0, &Value) == FcResultMatch ? reinterpret_cast<char*>(Value)
                                                                   : std::string();
}

// fontconfig's best match for one family; Exact tells whether it is that family at all.
TResolvedFont MatchFamily(const std::string& Family, const TFontRequest& Request, bool& Exact) {
  TResolvedFont Result;
  Exact = false;
  FcPattern* Pattern = FcPatternCreate();
  FcPatternAddString(Pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Family.c_str()));
  FcPatternAddInteger(Pattern, FC_WEIGHT, FcWeightFromOpenType(Request.Weight));
  FcPatternAddInteger(Pattern, FC_SLANT, Request.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(Pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, Pattern, FcMatchPattern);
  FcDefaultSubstitute(Pattern);
  FcResult MatchResult;
  FcPattern* Match = FcFontMatch(nullptr, Pattern, &MatchResult);
  FcPatternDestroy(Pattern);
  if (Match == nullptr) return Result;
  Result.File = PatternString(Match, FC_FILE);
  FcPatternGetInteger(Match, FC_INDEX, 0, &Result.Index);
  for (int I = 0;; ++I) {
    FcChar8* Name = nullptr;
    if (FcPatternGetString(Match, FC_FAMILY, I, &Name) != FcResultMatch) break;
    const std::string NameText = reinterpret_cast<char*>(Name);
    if (I == 0) Result.Family = NameText;
    if (LowerAscii(NameText) == LowerAscii(Family)) {
      Result.Family = NameText;
      Exact = true;
    }
  }
  int Weight = FC_WEIGHT_REGULAR, Slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(Match, FC_WEIGHT, 0, &Weight);
  FcPatternGetInteger(Match, FC_SLANT, 0, &Slant);
  Result.SyntheticBold = Request.Weight >= 600 && Weight < FC_WEIGHT_DEMIBOLD;
  Result.SyntheticItalic = Request.Italic && Slant == FC_SLANT_ROMAN;
  FcPatternDestroy(Match);
  return Result;
}

// The first candidate family that is installed, else whatever fontconfig matched last.
TResolvedFont ResolveFont(const TFontRequest& Request) {
  TResolvedFont Last;
  for (const std::string& Family : CandidateFamilies(Request.FaceName)) {
    bool Exact = false;
    TResolvedFont Match = MatchFamily(Family, Request, Exact);
    if (Exact && !Match.File.empty()) return Match;
    if (!Match.File.empty()) Last = std::move(Match);
  }
  return Last;
}

// The process font cache

// Requests that name the same face at the same size share one entry.
using TFontKey = std::tuple<std::string, int, int, bool, bool, bool>;

TFontRequest Normalized(const TFontRequest& Request) {
  TFontRequest R = Request;
  if (R.Height == 0) R.Height = -11;
  if (R.Weight <= 0) R.Weight = 400;
  R.Weight = std::min(R.Weight, 1000);
  return R;
}

// FreeType and fontconfig state for the whole process. It is never destroyed: faces handed out
// stay valid for objects torn down at exit in any order.
struct TFontCache {
  std::mutex Mutex;
  FT_Library Library = nullptr;
  bool FontconfigReady = false;
  std::map<TFontKey, std::unique_ptr<TFontFace>> Faces;

  TFontCache() {
    if (FT_Init_FreeType(&Library) != 0) Library = nullptr;
    FontconfigReady = FcInit() == FcTrue;
  }
};

TFontCache& Cache() {
  static TFontCache& Instance = *new TFontCache;
  return Instance;
}

}  // namespace

// Per face: the FreeType face and the glyphs that are not in the lock-free Latin-1 table.
struct TFontFace::TImpl {
  TResolvedFont Font;
  FT_Face Face = nullptr;
  double PixelsPerEm = 11;
  std::mutex Mutex;  // FreeType faces are not safe for concurrent use
  std::unordered_map<char32_t, std::unique_ptr<TGlyphBitmap>> Glyphs[gsStyleCount];

  ~TImpl() {
    if (Face != nullptr) FT_Done_Face(Face);
  }
};

const TFontFace& FontFaceFor(const TFontRequest& Request) {
  const TFontRequest R = Normalized(Request);
  const TFontKey Key{LowerAscii(R.FaceName), R.Height, R.Weight, R.Italic, R.Underline, R.StrikeOut};
  TFontCache& C = Cache();
  std::lock_guard<std::mutex> Lock(C.Mutex);
  auto& Slot = C.Faces[Key];
  if (!Slot) Slot.reset(new TFontFace(R));
  return *Slot;
}

TFontFace::TFontFace(const TFontRequest& Request) : FImpl(std::make_unique<TImpl>()), FRequest(Request) {
  // Called with the cache lock held, which also serialises fontconfig and face creation.
  TFontCache& C = Cache();
  if (C.FontconfigReady) FImpl->Font = ResolveFont(Request);
  if (C.Library != nullptr && !FImpl->Font.File.empty() &&
      FT_New_Face(C.Library, FImpl->Font.File.c_str(), FImpl->Font.Index, &FImpl->Face) != 0) {
    FImpl->Face = nullptr;
  }
  if (FImpl->Face == nullptr) FImpl->Font = TResolvedFont{};
  LoadMetrics();
}

TFontFace::~TFontFace() = default;

const std::string& TFontFace::FileName() const { return FImpl->Font.File; }
const std::string& TFontFace::FamilyName() const { return FImpl->Font.Family; }
bool TFontFace::IsSyntheticBold() const { return FImpl->Font.SyntheticBold; }
bool TFontFace::IsSyntheticItalic() const { return FImpl->Font.SyntheticItalic; }

// Metrics

namespace {

// Rounds up, forgiving the rounding noise of the scale so that 11.0000001 stays 11.
int CeilPixels(double V) { return static_cast<int>(std::ceil(V - 1e-6)); }

}  // namespace

// Cell metrics follow the classic rules for outline fonts: the cell is the Windows ascent and
// descent of the OS/2 table (hhea when absent) scaled to the em size; a negative height asks
// for the em size, a positive one for the cell height, which is then met exactly.
void TFontFace::LoadMetrics() {
  const int Requested = std::clamp(std::abs(FRequest.Height), kMinPixels, kMaxPixels);
  FT_Face Face = FImpl->Face;
  if (Face == nullptr) {
    // No font at all: a cell of the requested size with box glyphs.
    FImpl->PixelsPerEm = Requested;
    FAscent = CeilPixels(Requested * 0.8);
    FDescent = FRequest.Height > 0 ? Requested - FAscent : CeilPixels(Requested * 0.2);
    FInternalLeading = std::max(0, FAscent + FDescent - Requested);
    FAveCharWidth = FMaxCharWidth = std::max(1, Requested / 2);
    FStrikeOutPosition = FAscent / 3;
    return;
  }
  const double UnitsPerEm = Face->units_per_EM > 0 ? Face->units_per_EM : 2048;
  double AscentUnits = Face->ascender, DescentUnits = -Face->descender;
  double AveUnits = 0, StrikePosUnits = 0, StrikeSizeUnits = 0;
  if (const auto* OS2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(Face, FT_SFNT_OS2));
      OS2 != nullptr && OS2->version != 0xFFFF) {
    if (OS2->usWinAscent + OS2->usWinDescent > 0) {
      AscentUnits = OS2->usWinAscent;
      DescentUnits = OS2->usWinDescent;
    }
    AveUnits = OS2->xAvgCharWidth;
    StrikePosUnits = OS2->yStrikeoutPosition;
    StrikeSizeUnits = OS2->yStrikeoutSize;
  }
  if (AscentUnits + DescentUnits <= 0) AscentUnits = UnitsPerEm * 0.8, DescentUnits = UnitsPerEm * 0.2;

  const double Ppem =
      FRequest.Height > 0 ? Requested * UnitsPerEm / (AscentUnits + DescentUnits) : double(Requested);
  FImpl->PixelsPerEm = Ppem;
  FT_Set_Char_Size(Face, 0, static_cast<FT_F26Dot6>(std::lround(Ppem * 64)), 72, 72);
  const double Scale = Ppem / UnitsPerEm;

  FAscent = CeilPixels(AscentUnits * Scale);
  FDescent = FRequest.Height > 0 ? std::max(0, Requested - FAscent) : CeilPixels(DescentUnits * Scale);
  FInternalLeading = std::max(0, Height() - static_cast<int>(std::lround(Ppem)));
  const int BoldExtra = FImpl->Font.SyntheticBold ? 1 : 0;
  FMaxCharWidth = CeilPixels(Face->max_advance_width * Scale) + BoldExtra;
  FAveCharWidth = AveUnits > 0 ? static_cast<int>(std::lround(AveUnits * Scale)) + BoldExtra
                               : std::max(1, Glyph(U'x').Advance);
  // The underline stays inside the cell, where it is painted with the text's background.
  FUnderlineThickness = std::max(1, static_cast<int>(std::lround(Face->underline_thickness * Scale)));
  FUnderlinePosition = std::max(1, static_cast<int>(std::lround(-Face->underline_position * Scale)));
  FUnderlinePosition = std::min(FUnderlinePosition, std::max(1, FDescent - FUnderlineThickness));
  FStrikeOutThickness = StrikeSizeUnits > 0
                            ? std::max(1, static_cast<int>(std::lround(StrikeSizeUnits * Scale)))
                            : FUnderlineThickness;
  FStrikeOutPosition =
      StrikePosUnits > 0 ? static_cast<int>(std::lround(StrikePosUnits * Scale)) : FAscent / 3;
}

// Glyphs

namespace {

TTextRendering RenderingFromEnvironment() {
  const char* Asked = std::getenv("OMBRIX_TEXT_RENDERING");
  return Asked && std::string_view(Asked) == "smooth" ? TTextRendering::Smooth : TTextRendering::Crisp;
}

std::atomic<TTextRendering>& Rendering() {
  static std::atomic<TTextRendering> Mode{RenderingFromEnvironment()};
  return Mode;
}

// Stands in for a glyph when there is no font or FreeType cannot render one: a hollow box.
TGlyphBitmap BoxGlyph(int Ascent) {
  TGlyphBitmap G;
  G.Width = std::max(3, Ascent / 2);
  G.Height = std::max(3, Ascent - 1);
  G.Left = 1;
  G.Top = G.Height;
  G.Advance = G.Width + 2;
  G.Coverage.assign(size_t(G.Width) * G.Height, 0);
  for (int Y = 0; Y < G.Height; ++Y)
    for (int X = 0; X < G.Width; ++X)
      if (X == 0 || Y == 0 || X == G.Width - 1 || Y == G.Height - 1)
        G.Coverage[size_t(Y) * G.Width + X] = 255;
  return G;
}

void ApplySynthesis(FT_GlyphSlot Slot, bool Bold, bool Italic) {
  if (Slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
  if (Italic) {
    FT_Matrix Shear{0x10000, static_cast<FT_Fixed>(kItalicShear * 0x10000), 0, 0x10000};
    FT_Outline_Transform(&Slot->outline, &Shear);
  }
  if (Bold) FT_GlyphSlot_Embolden(Slot);
}

// Copies a rendered FreeType bitmap into coverage bytes; mono bitmaps become 0 or 255.
void CopyBitmap(const FT_Bitmap& Bitmap, TGlyphBitmap& G) {
  G.Width = static_cast<int>(Bitmap.width);
  G.Height = static_cast<int>(Bitmap.rows);
  G.Coverage.assign(size_t(G.Width) * G.Height, 0);
  for (int Y = 0; Y < G.Height; ++Y) {
    const uint8_t* Row = Bitmap.buffer + std::ptrdiff_t(Y) * Bitmap.pitch;
    uint8_t* Out = G.Coverage.data() + size_t(Y) * G.Width;
    for (int X = 0; X < G.Width; ++X) {
      if (Bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
        Out[X] = (Row[X >> 3] & (0x80 >> (X & 7))) ? 255 : 0;
      else
        Out[X] = Row[X];
    }
  }
}

// Smooth: light hinting fits the outlines to the pixel grid vertically only and keeps advances
// whole. Crisp: FreeType's auto-hinter in its monochrome mode, then one bit per pixel. The
// auto-hinter is used rather than the fonts' own instructions because it snaps the stems of every
// face alike (the metric-compatible bold faces' own monochrome hints give uneven stems).
bool RenderGlyph(FT_Face Face, char32_t CodePoint, const TResolvedFont& Font, bool Crisp, TGlyphBitmap& G) {
  if (Face == nullptr) return false;
  const FT_Int32 Target = Crisp ? FT_LOAD_TARGET_MONO | FT_LOAD_FORCE_AUTOHINT : FT_LOAD_TARGET_LIGHT;
  if (FT_Load_Glyph(Face, FT_Get_Char_Index(Face, CodePoint), Target | FT_LOAD_NO_BITMAP) != 0) return false;
  ApplySynthesis(Face->glyph, Font.SyntheticBold, Font.SyntheticItalic);
  if (FT_Render_Glyph(Face->glyph, Crisp ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_GlyphSlot S = Face->glyph;
  CopyBitmap(S->bitmap, G);
  G.Left = S->bitmap_left;
  G.Top = S->bitmap_top;
  G.Advance = static_cast<int>((S->advance.x + 32) >> 6);
  return true;
}

}  // namespace

TTextRendering TextRendering() { return Rendering().load(std::memory_order_relaxed); }

void SetTextRendering(TTextRendering Mode) { Rendering().store(Mode, std::memory_order_relaxed); }

TFontFace::TGlyphStyle TFontFace::StyleNow() const {
  const bool Crisp = TextRendering() == TTextRendering::Crisp && FImpl->PixelsPerEm <= kCrispMaxPixelsPerEm;
  return Crisp ? gsCrisp : gsSmooth;
}

const TGlyphBitmap& TFontFace::Glyph(char32_t CodePoint) const {
  const TGlyphStyle Style = StyleNow();
  if (CodePoint < FLatin1[Style].size()) {
    if (const TGlyphBitmap* G = FLatin1[Style][CodePoint].load(std::memory_order_acquire)) return *G;
  }
  return RenderAndCache(CodePoint, Style);
}

const TGlyphBitmap& TFontFace::RenderAndCache(char32_t CodePoint, TGlyphStyle Style) const {
  std::lock_guard<std::mutex> Lock(FImpl->Mutex);
  return CachedLocked(CodePoint, Style);
}

const TGlyphBitmap& TFontFace::CachedLocked(char32_t CodePoint, TGlyphStyle Style) const {
  auto& Slot = FImpl->Glyphs[Style][CodePoint];
  if (Slot) return *Slot;
  auto G = std::make_unique<TGlyphBitmap>();
  if (!RenderGlyph(FImpl->Face, CodePoint, FImpl->Font, Style == gsCrisp, *G))
    *G = BoxGlyph(FAscent);
  else if (Style == gsCrisp)   // the layout follows the smooth advances, whatever the hinting did
    G->Advance = CachedLocked(CodePoint, gsSmooth).Advance;
  Slot = std::move(G);
  if (CodePoint < FLatin1[Style].size()) FLatin1[Style][CodePoint].store(Slot.get(), std::memory_order_release);
  return *Slot;
}

int TFontFace::TextWidth(std::string_view Utf8) const {
  int Width = 0;
  Layout(Utf8, [&Width](const TGlyphBitmap& G, int) { Width += G.Advance; });
  return Width;
}

// Outlines

namespace {

// Collects FreeType contours as pixel polygons, flattening curves into short segments.
struct TOutlineSink {
  double PenX, BaselineY;
  std::vector<std::vector<TPoint>> Figures;
  double CurX = 0, CurY = 0;  // last point in outline units (26.6)

  void Add(double X, double Y) {
    CurX = X, CurY = Y;
    const TPoint P{static_cast<int>(std::lround(PenX + X / 64.0)),
                   static_cast<int>(std::lround(BaselineY - Y / 64.0))};
    if (Figures.back().empty() || !(Figures.back().back() == P)) Figures.back().push_back(P);
  }

  // Segments enough that each stays within about a quarter pixel of the curve.
  static int StepsFor(double Span26Dot6) {
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(Span26Dot6 / 64.0 * 2.0))), 1, 64);
  }

  static int MoveTo(const FT_Vector* To, void* User) {
    auto* S = static_cast<TOutlineSink*>(User);
    S->Figures.emplace_back();
    S->Add(To->x, To->y);
    return 0;
  }
  static int LineTo(const FT_Vector* To, void* User) {
    static_cast<TOutlineSink*>(User)->Add(To->x, To->y);
    return 0;
  }
  static int ConicTo(const FT_Vector* C, const FT_Vector* To, void* User) {
    auto* S = static_cast<TOutlineSink*>(User);
    const double X0 = S->CurX, Y0 = S->CurY;
    const int Steps = StepsFor(std::abs(X0 - 2 * C->x + To->x) + std::abs(Y0 - 2 * C->y + To->y));
    for (int I = 1; I <= Steps; ++I) {
      const double T = double(I) / Steps, U = 1 - T;
      S->Add(U * U * X0 + 2 * U * T * C->x + T * T * To->x, U * U * Y0 + 2 * U * T * C->y + T * T * To->y);
    }
    return 0;
  }
  static int CubicTo(const FT_Vector* C1, const FT_Vector* C2, const FT_Vector* To, void* User) {
    auto* S = static_cast<TOutlineSink*>(User);
    const double X0 = S->CurX, Y0 = S->CurY;
    const double Bend = std::abs(X0 - 2 * C1->x + C2->x) + std::abs(Y0 - 2 * C1->y + C2->y) +
                        std::abs(C1->x - 2 * C2->x + To->x) + std::abs(C1->y - 2 * C2->y + To->y);
    const int Steps = StepsFor(Bend * 1.5);
    for (int I = 1; I <= Steps; ++I) {
      const double T = double(I) / Steps, U = 1 - T;
      const double A = U * U * U, B = 3 * U * U * T, Cc = 3 * U * T * T, D = T * T * T;
      S->Add(A * X0 + B * C1->x + Cc * C2->x + D * To->x, A * Y0 + B * C1->y + Cc * C2->y + D * To->y);
    }
    return 0;
  }
};

}  // namespace

std::vector<std::vector<TPoint>> TFontFace::GlyphOutline(char32_t CodePoint, int PenX, int BaselineY) const {
  TOutlineSink Sink{double(PenX), double(BaselineY), {}};
  FT_Face Face = FImpl->Face;
  if (Face == nullptr) return {};
  std::lock_guard<std::mutex> Lock(FImpl->Mutex);
  if (FT_Load_Glyph(Face, FT_Get_Char_Index(Face, CodePoint), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
    return {};
  ApplySynthesis(Face->glyph, FImpl->Font.SyntheticBold, FImpl->Font.SyntheticItalic);
  if (Face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return {};
  const FT_Outline_Funcs Funcs{
      &TOutlineSink::MoveTo, &TOutlineSink::LineTo, &TOutlineSink::ConicTo, &TOutlineSink::CubicTo, 0, 0};
  FT_Outline_Decompose(&Face->glyph->outline, &Funcs, &Sink);
  std::erase_if(Sink.Figures, [](const std::vector<TPoint>& F) { return F.size() < 3; });
  return std::move(Sink.Figures);
}

// Font families

std::vector<std::string> ListFontFamilies() {
  std::vector<std::string> Families;
  FcPattern* Pattern = FcPatternCreate();
  FcPatternAddBool(Pattern, FC_SCALABLE, FcTrue);
  FcObjectSet* Objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  if (FcFontSet* Set = FcFontList(nullptr, Pattern, Objects)) {
    for (int I = 0; I < Set->nfont; ++I) {
      FcChar8* Family = nullptr;
      if (FcPatternGetString(Set->fonts[I], FC_FAMILY, 0, &Family) == FcResultMatch && Family)
        Families.emplace_back(reinterpret_cast<const char*>(Family));
    }
    FcFontSetDestroy(Set);
  }
  FcObjectSetDestroy(Objects);
  FcPatternDestroy(Pattern);
  return Families;
}

}  // namespace fw

#if defined(__SANITIZE_ADDRESS__)
#define OMBRIX_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OMBRIX_LEAK_CHECKED 1
#endif
#endif
#ifdef OMBRIX_LEAK_CHECKED
// fontconfig loses a few bytes while parsing its configuration files, once per process; the
// leak checker would fail every program that draws text. libdbus keeps its connection state when
// SDL's video start-up tries the desktop drivers and none answers (SDL never shuts it down).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
#endif
