// Text: glyph runs blended onto the target with the DC's text colour, background and
// alignment, text into paths as glyph outlines, DrawText's layout, and the text metrics.
#include <algorithm>
#include <cstring>
#include <string>

#include "framework/core/Utf8.h"
#include "framework/win/GdiRaster.h"

namespace fw {
namespace detail {
namespace {

// A negative Length means the text ends at its NUL; a null Text becomes an empty view, so callers
// can pass it on without a test of their own.
std::string_view TextOf(LPCSTR Text, int Length) {
  if (!Text) return {};
  return Length < 0 ? std::string_view(Text) : std::string_view(Text, size_t(Length));
}

// Dereferences the selected font and its face without a check, so a DC must have both before it is
// measured or drawn with.
const TFontFace& FaceOf(const TDc& Dc) { return *Dc.S.Font->Face; }

// Calls Fn(CodePoint, Glyph, PenX) for each glyph, PenX from 0, with Dx advances when given.
template <class F>
int ForEachGlyph(const TFontFace& Face, std::string_view Text, const int* Dx, int Extra, F&& Fn) {
  int PenX = 0;
  size_t Index = 0;
  for (size_t Pos = 0; Pos < Text.size(); ++Index) {
    // Moves Pos past one whole character, while Index counts characters. Dx therefore holds one
    // entry per code point: a two-byte character uses up one advance, not two.
    const char32_t Cp = NextUtf8CodePoint(Text, Pos);
    const TGlyphBitmap& G = Face.Glyph(Cp);
    Fn(Cp, G, PenX);
    // A given Dx replaces both the glyph's own advance and Extra. Fn has already seen the position
    // before this step, and the final sum is the width of the run.
    PenX += Dx ? Dx[Index] : G.Advance + Extra;
  }
  return PenX;
}

// Plain runs are measured by the face itself. With Dx or extra spacing the same walk that places
// the glyphs is run with an empty callback, so measured width and drawn positions agree.
int RunWidth(const TFontFace& Face, std::string_view Text, const int* Dx, int Extra) {
  if (!Dx && !Extra) return Face.TextWidth(Text);
  return ForEachGlyph(Face, Text, Dx, Extra, [](char32_t, const TGlyphBitmap&, int) {});
}

// Mixes S over D channel by channel with coverage C from 0 to 255. The division truncates towards
// zero, so 127 is added in the direction of the change to round to the nearest value: from 200 to
// 100 at C = 128, (-12800 - 127) / 255 gives -50 and the result is 150.
uint32_t Blend(uint32_t D, uint32_t S, uint32_t C) {
  uint32_t R = 0;
  for (int Shift = 0; Shift <= 16; Shift += 8) {
    const int DC = int((D >> Shift) & 0xFF), SC = int((S >> Shift) & 0xFF);
    R |= uint32_t(DC + ((SC - DC) * int(C) + (SC > DC ? 127 : -127)) / 255) << Shift;
  }
  return R;
}

void BlendGlyph(const TTarget& T, const TRegionData& Clip, const TGlyphBitmap& G, int X, int Y,
                uint32_t Color) {
  // Blank glyphs have nothing to blend; their advance is still counted by ForEachGlyph.
  if (G.Width <= 0 || G.Height <= 0) return;
  const TRect Box = IntersectRect(Bounds(X, Y, G.Width, G.Height), Clip.Bounds());
  if (Box.IsEmpty()) return;
  Clip.ForEachSpan(Box, [&](int X0, int X1, int Row) {
    uint32_t* Out = T.Surface.Row(Row);
    const uint8_t* Cov = G.Coverage.data() + size_t(Row - Y) * size_t(G.Width) - X;
    for (int I = X0; I < X1; ++I) {
      const uint32_t C = Cov[I];
      if (C == 255)
        Out[I] = Color;
      else if (C)
        Out[I] = Blend(Out[I], Color, C);
    }
  });
  // Reports the whole clipped box once rather than each span, so it may cover pixels that the clip
  // region left alone.
  MarkDrawn(T, Box);
}

// What one call of DrawRun needs beyond the DC's state. The pointers are borrowed and must stay
// valid until that call returns.
struct TRun {
  int X = 0, Y = 0;                   // logical reference point
  UINT Align = TA_LEFT | TA_TOP;
  const int* Dx = nullptr;
  const TRect* Opaque = nullptr;      // ETO_OPAQUE rectangle, logical
  const TRect* ClipTo = nullptr;      // ETO_CLIPPED / DrawText rectangle, logical
  bool BkModeFill = true;             // OPAQUE background mode fills the text cell
};

// Draws (or records into the path) one line of text; returns its width.
int DrawRun(TDc& Dc, std::string_view Text, const TRun& Run) {
  const TDcState& S = Dc.S;
  const TFontFace& Face = FaceOf(Dc);
  // Measured first because centre and right alignment depend on it. The same value is returned
  // when the run goes into a path or nothing is visible, so TextOut can still move the current
  // position.
  const int Width = RunWidth(Face, Text, Run.Dx, S.CharExtra);
  int Left = Run.X;
  // TA_CENTER contains the bit of TA_RIGHT, so the full mask is compared first; a plain bit test
  // would treat centred text as right-aligned.
  if ((Run.Align & TA_CENTER) == TA_CENTER)
    Left -= Width / 2;
  else if (Run.Align & TA_RIGHT)
    Left -= Width;
  // Y is the top of the cell unless the alignment says otherwise. With ascent 13, descent 3 and Y
  // = 100 the baseline is 113 for top, 100 for baseline and 97 for bottom alignment. TA_BASELINE
  // includes the TA_BOTTOM bit, hence the same order of tests as above.
  int Baseline = Run.Y + Face.Ascent();
  if ((Run.Align & TA_BASELINE) == TA_BASELINE)
    Baseline = Run.Y;
  else if (Run.Align & TA_BOTTOM)
    Baseline = Run.Y - Face.Descent();

  // Comes before PrepareTarget because recording needs no visible surface. Outlines are stored in
  // device coordinates, with the pen advance added after the conversion, and no background or
  // underline is recorded.
  if (PathRecording(Dc)) {
    const TPoint Origin = LogicalToDevice(S, Left, Baseline);
    ForEachGlyph(Face, Text, Run.Dx, S.CharExtra, [&](char32_t Cp, const TGlyphBitmap&, int PenX) {
      for (auto& Figure : Face.GlyphOutline(Cp, Origin.X + PenX, Origin.Y))
        PathAddFigure(Dc, std::move(Figure), true);
    });
    return Width;
  }
  TTarget T;
  if (!PrepareTarget(Dc, T)) return Width;
  const uint32_t Back = ColorRefToPixel(S.BkColor);
  // Filled under the DC's own clip, before ClipTo narrows it for the text.
  if (Run.Opaque) FillRect(T, T.ToSurface(*Run.Opaque), TPaint::Solid(Back), kRopPatCopy);
  TRegionData Narrowed;
  const TRegionData* Clip = T.Clip;
  if (Run.ClipTo) {
    // Narrowed lives in this scope because Clip, and Clipped below, only point to it.
    Narrowed = T.Clip->Intersect(T.ToSurface(*Run.ClipTo));
    Clip = &Narrowed;
  }
  TTarget Clipped = T;
  Clipped.Clip = Clip;
  const TPoint Org = T.ToSurface(Left, Baseline);
  // The cell background is skipped when an opaque rectangle was given, since that has already
  // painted in the same colour. It has to be filled before the glyphs, or it would erase them.
  if (Run.BkModeFill && S.BkMode == OPAQUE && !Run.Opaque)
    FillRect(Clipped, {Org.X, Org.Y - Face.Ascent(), Org.X + Width, Org.Y + Face.Descent()},
             TPaint::Solid(Back), kRopPatCopy);
  const uint32_t Color = ColorRefToPixel(S.TextColor);
  ForEachGlyph(Face, Text, Run.Dx, S.CharExtra, [&](char32_t, const TGlyphBitmap& G, int PenX) {
    // Left moves the bitmap from the pen position and Top lifts its first row above the baseline,
    // so neighbouring glyphs may overlap.
    BlendGlyph(T, *Clip, G, Org.X + PenX + G.Left, Org.Y - G.Top, Color);
  });
  // Lines are drawn once over the full run width, so they also cover gaps made by Dx or extra
  // spacing. The underline offset counts down from the baseline, the strike-out offset up.
  const TFontRequest& Style = Face.Request();
  if (Style.Underline)
    FillRect(Clipped, Bounds(Org.X, Org.Y + Face.UnderlinePosition(), Width, Face.UnderlineThickness()),
             TPaint::Solid(Color), kRopPatCopy);
  if (Style.StrikeOut)
    FillRect(Clipped, Bounds(Org.X, Org.Y - Face.StrikeOutPosition(), Width, Face.StrikeOutThickness()),
             TPaint::Solid(Color), kRopPatCopy);
  return Width;
}

// ---- DrawText layout ----------------------------------------------------------------------

struct TLine {
  std::string Text;
  int Prefix = -1;                    // byte offset of the '&'-marked character
};

// Removes the '&' marks and remembers where the marked character lands in the stripped text. "a&&b
// &Save" becomes "a&b Save" with Prefix 4: a doubled mark yields a literal '&' and marks nothing.
// With several marks the last one wins, and a lone '&' at the end is dropped.
TLine StripPrefix(const std::string& In, bool Process) {
  TLine L;
  if (!Process) {
    L.Text = In;
    return L;
  }
  for (size_t I = 0; I < In.size(); ++I) {
    if (In[I] == '&' && I + 1 < In.size()) {
      ++I;
      if (In[I] != '&') L.Prefix = int(L.Text.size());
    } else if (In[I] == '&') {
      continue;
    }
    L.Text += In[I];
  }
  return L;
}

std::string ExpandTabs(const TFontFace& Face, const std::string& In) {
  // At least 1, as the stop width is a divisor below.
  const int Stop = std::max(1, 8 * Face.AveCharWidth());
  std::string Out;
  for (char C : In) {
    if (C != '\t') {
      Out += C;
      continue;
    }
    // The next stop strictly beyond the current width: with stops of 48, text 50 wide goes to 96,
    // and so does text exactly 48 wide. Filling with spaces may overshoot the stop when their
    // width does not divide the gap.
    const int Target = (Face.TextWidth(Out) / Stop + 1) * Stop;
    do Out += ' ';
    while (Face.TextWidth(Out) < Target);
  }
  return Out;
}

// Starts with one paragraph, so empty text still gives one line and a trailing break adds an empty
// one. CR, LF and CR LF each count as one break; in Single mode they are dropped and the text
// around them joins up.
std::vector<std::string> SplitParagraphs(std::string_view Text, bool Single) {
  std::vector<std::string> Out(1);
  for (size_t I = 0; I < Text.size(); ++I) {
    const char C = Text[I];
    if (C == '\r' || C == '\n') {
      if (Single) continue;
      if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') ++I;
      Out.emplace_back();
      continue;
    }
    Out.back() += C;
  }
  return Out;
}

// The end of the word after From (spaces before it skipped).
size_t WordEnd(const std::string& T, size_t From) {
  while (From < T.size() && T[From] == ' ') ++From;
  while (From < T.size() && T[From] != ' ') ++From;
  return From;
}

// Breaks a paragraph at spaces so each line fits Width; a word too wide for a line of its
// own stays whole unless BreakWords (then it is cut between characters).
std::vector<TLine> Wrap(const TFontFace& Face, const TLine& Para, int Width, bool BreakWords) {
  const std::string& T = Para.Text;
  auto WidthOf = [&](size_t From, size_t To) {
    return Face.TextWidth(std::string_view(T).substr(From, To - From));
  };
  std::vector<TLine> Out;
  size_t Start = 0;
  while (Start < T.size()) {
    // The first word is taken before its width is checked, so each pass consumes text and the loop
    // ends even when Width is zero.
    size_t End = WordEnd(T, Start);
    if (BreakWords && WidthOf(Start, End) > Width) {
      size_t Fit = Start;
      for (size_t Q = Start; Q < End;) {
        NextUtf8CodePoint(T, Q);
        // Fit > Start lets the first character through however narrow Width is. At 10 pixels a
        // character and Width 25, "abcdef" is cut after "ab".
        if (Fit > Start && WidthOf(Start, Q) > Width) break;
        Fit = Q;
      }
      End = Fit;
    } else {
      // Adds further words while the line with them still fits. At 10 pixels a character and Width
      // 50, "aa bb cc" gives "aa bb" (exactly 50) and then "cc".
      for (size_t Next = WordEnd(T, End); Next > End && WidthOf(Start, Next) <= Width;
           Next = WordEnd(T, End))
        End = Next;
    }
    TLine L;
    L.Text = T.substr(Start, End - Start);
    // The mark goes to the line that holds its character, rebased to that line's start.
    if (Para.Prefix >= int(Start) && Para.Prefix < int(End)) L.Prefix = Para.Prefix - int(Start);
    Out.push_back(std::move(L));
    // Spaces at the break belong to neither line, so a continued line starts with a word.
    Start = End;
    while (Start < T.size() && T[Start] == ' ') ++Start;
  }
  // Reached for an empty paragraph, which must still take up a line's height.
  if (Out.empty()) Out.push_back(Para);
  return Out;
}

// Drops whole characters from the end until the rest and the dots fit. If even the dots are too
// wide, they remain alone. A mark on a dropped character is cleared, as its offset would now point
// into the dots.
void AddEllipsis(const TFontFace& Face, TLine& L, int Width) {
  if (Face.TextWidth(L.Text) <= Width) return;
  std::string Kept = L.Text;
  while (!Kept.empty() && Face.TextWidth(Kept + "...") > Width) {
    size_t Cut = Kept.size() - 1;
    while (Cut > 0 && IsUtf8Continuation(Kept[Cut])) --Cut;
    Kept.resize(Cut);
  }
  if (L.Prefix >= int(Kept.size())) L.Prefix = -1;
  L.Text = Kept + "...";
}

// The order matters: tabs become spaces before anything is measured, marks are removed before
// wrapping so that '&' takes no width there, and the ellipsis is applied last, to each finished
// line. DT_SINGLELINE overrides DT_WORDBREAK.
std::vector<TLine> LayOut(const TFontFace& Face, std::string_view Text, UINT Format, int Width) {
  const bool Single = Format & DT_SINGLELINE;
  std::vector<TLine> Lines;
  for (std::string& P : SplitParagraphs(Text, Single)) {
    if (Format & DT_EXPANDTABS) P = ExpandTabs(Face, P);
    const TLine Para = StripPrefix(P, !(Format & DT_NOPREFIX));
    if ((Format & DT_WORDBREAK) && !Single) {
      for (TLine& L : Wrap(Face, Para, Width, Format & DT_EDITCONTROL)) Lines.push_back(std::move(L));
    } else {
      Lines.push_back(Para);
    }
  }
  if (Format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS))
    for (TLine& L : Lines) AddEllipsis(Face, L, Width);
  return Lines;
}

}  // namespace
}  // namespace detail

using namespace detail;

BOOL TextOut(HDC Dc, int X, int Y, LPCSTR Text, int Length) {
  TDc* D = FindDc(Dc);
  if (!D || !Text) return FALSE;
  TRun Run;
  Run.Align = D->S.TextAlign;
  Run.X = X;
  Run.Y = Y;
  // The run starts at the DC's current position and the X and Y arguments are ignored.
  if (Run.Align & TA_UPDATECP) {
    Run.X = D->S.CurrentPos.X;
    Run.Y = D->S.CurrentPos.Y;
  }
  const int Width = DrawRun(*D, TextOf(Text, Length), Run);
  // Left-aligned text moves the position right by its width, right-aligned text moves it left, so
  // that the next run joins on.
  if (Run.Align & TA_UPDATECP) D->S.CurrentPos.X += (Run.Align & TA_RIGHT) && (Run.Align & TA_CENTER) != TA_CENTER ? -Width : Width;
  return TRUE;
}

BOOL ExtTextOut(HDC Dc, int X, int Y, UINT Options, const RECT* Rect, LPCSTR Text, UINT Length,
                const int* Dx) {
  TDc* D = FindDc(Dc);
  if (!D) return FALSE;
  TRun Run;
  Run.X = X;
  Run.Y = Y;
  Run.Align = D->S.TextAlign;
  Run.Dx = Dx;
  if (Rect && (Options & ETO_OPAQUE)) Run.Opaque = Rect;
  if (Rect && (Options & ETO_CLIPPED)) Run.ClipTo = Rect;
  // Without text the call can still serve to fill the opaque rectangle, through an empty run;
  // otherwise it succeeds and draws nothing.
  if (!Text) {
    if (Run.Opaque) DrawRun(*D, {}, Run);
    return TRUE;
  }
  DrawRun(*D, std::string_view(Text, Length), Run);
  return TRUE;
}

// LayOut turns the text into lines, which are then either measured into Rect or drawn one by one
// through DrawRun. Returns 0 when the DC, text or rectangle is absent.
int DrawText(HDC Dc, LPCSTR Text, int Length, RECT* Rect, UINT Format) {
  TDc* D = FindDc(Dc);
  if (!D || !Text || !Rect) return 0;
  const TFontFace& Face = FaceOf(*D);
  const int LineHeight = Face.Height();
  const int Width = Rect->Width();
  const std::vector<TLine> Lines = LayOut(Face, TextOf(Text, Length), Format, Width);
  const int Height = LineHeight * int(Lines.size());
  // Changes only the right and bottom edges of Rect and draws nothing.
  if (Format & DT_CALCRECT) {
    int Widest = 0;
    for (const TLine& L : Lines) Widest = std::max(Widest, Face.TextWidth(L.Text));
    // As wide as the widest line: a wrapped text narrower than the rectangle narrows it too.
    Rect->Right = Rect->Left + Widest;
    Rect->Bottom = Rect->Top + Height;
    return Height;
  }
  int Y = Rect->Top;
  if (Format & DT_SINGLELINE) {
    if (Format & DT_VCENTER) Y = Rect->Top + (Rect->Height() - LineHeight) / 2;
    else if (Format & DT_BOTTOM) Y = Rect->Bottom - LineHeight;
  }
  const int Top = Y;
  const COLORREF Saved = D->S.TextColor;
  for (const TLine& L : Lines) {
    const int W = Face.TextWidth(L.Text);
    int X = Rect->Left;
    if (Format & DT_CENTER) X = Rect->Left + (Width - W) / 2;
    else if (Format & DT_RIGHT) X = Rect->Right - W;
    // Align keeps its top-left default: X and Y already include the DT_ alignment, and the DC's
    // own text alignment must not shift them again.
    TRun Run;
    Run.X = X;
    Run.Y = Y;
    Run.ClipTo = (Format & DT_NOCLIP) ? nullptr : Rect;
    if (!(Format & DT_PREFIXONLY)) DrawRun(*D, L.Text, Run);
    if (L.Prefix >= 0 && !(Format & DT_HIDEPREFIX)) {
      size_t End = size_t(L.Prefix);
      // Steps over the marked character as a whole, so the line under it spans its full width even
      // when it takes several bytes.
      NextUtf8CodePoint(L.Text, End);
      const int X0 = X + Face.TextWidth(std::string_view(L.Text).substr(0, size_t(L.Prefix)));
      const int X1 = X + Face.TextWidth(std::string_view(L.Text).substr(0, End));
      const HBRUSH Brush = CreateSolidBrush(Saved);
      RECT Line{X0, Y + Face.Ascent() + 1, X1, Y + Face.Ascent() + 2};
      // The run's clip rectangle applies inside DrawRun only, so this line has to be cut to Rect
      // here.
      if (Run.ClipTo) Line = IntersectRect(Line, *Rect);
      FillRect(Dc, &Line, Brush);
      DeleteObject(Brush);
    }
    Y += LineHeight;
  }
  // For vertically placed single lines the result counts from the top of Rect: height 30 with a
  // 16-pixel line and DT_VCENTER gives 7 + 16 = 23.
  return (Format & (DT_VCENTER | DT_BOTTOM)) && (Format & DT_SINGLELINE) ? Top - Rect->Top + Height
                                                                          : Height;
}

BOOL GetTextExtentPoint32(HDC Dc, LPCSTR Text, int Length, SIZE* Size) {
  TDc* D = FindDc(Dc);
  // A null text is accepted when Length is 0 and measures as empty, with the font's height.
  if (!D || !Size || (!Text && Length)) return FALSE;
  const TFontFace& Face = FaceOf(*D);
  *Size = {RunWidth(Face, TextOf(Text, Length), nullptr, D->S.CharExtra), Face.Height()};
  return TRUE;
}

BOOL GetTextExtentExPoint(HDC Dc, LPCSTR Text, int Length, int MaxExtent, int* Fit, int* Dx,
                          SIZE* Size) {
  TDc* D = FindDc(Dc);
  if (!D || (!Text && Length)) return FALSE;
  const TFontFace& Face = FaceOf(*D);
  int Count = 0, Fitting = 0;
  const int Total = ForEachGlyph(Face, TextOf(Text, Length), nullptr, D->S.CharExtra,
                                 [&](char32_t, const TGlyphBitmap& G, int PenX) {
                                   // Dx receives running right edges, not single widths, one per
                                   // code point. Advances 7, 8 and 5 give 7, 15 and 20; with
                                   // MaxExtent 16 two characters fit. The walk goes on past the
                                   // limit because Size reports the full text.
                                   const int Right = PenX + G.Advance + D->S.CharExtra;
                                   if (Dx) Dx[Count] = Right;
                                   if (Right <= MaxExtent) Fitting = Count + 1;
                                   ++Count;
                                 });
  if (Fit) *Fit = Fitting;
  if (Size) *Size = {Total, Face.Height()};
  return TRUE;
}

BOOL GetTextMetrics(HDC Dc, TEXTMETRIC* Metrics) {
  TDc* D = FindDc(Dc);
  if (!D || !Metrics) return FALSE;
  const TFontFace& F = FaceOf(*D);
  const LOGFONT& L = D->S.Font->Log;
  // A face counts as fixed pitch when a typically narrow and a typically wide letter advance
  // equally.
  const bool Fixed = F.Glyph('i').Advance == F.Glyph('W').Advance;
  *Metrics = {};
  Metrics->tmHeight = F.Height();
  Metrics->tmAscent = F.Ascent();
  Metrics->tmDescent = F.Descent();
  Metrics->tmInternalLeading = F.InternalLeading();
  Metrics->tmAveCharWidth = F.AveCharWidth();
  Metrics->tmMaxCharWidth = F.MaxCharWidth();
  Metrics->tmWeight = F.Request().Weight;
  Metrics->tmDigitizedAspectX = Metrics->tmDigitizedAspectY = 96;
  Metrics->tmFirstChar = ' ';
  Metrics->tmLastChar = char(0x7E);
  Metrics->tmDefaultChar = '?';
  Metrics->tmBreakChar = ' ';
  Metrics->tmItalic = F.Request().Italic;
  Metrics->tmUnderlined = F.Request().Underline;
  Metrics->tmStruckOut = F.Request().StrikeOut;
  // The low bit set means a variable pitch, as the classic metrics have it.
  Metrics->tmPitchAndFamily = BYTE((Fixed ? 0 : 1) | 0x06);
  Metrics->tmCharSet = L.lfCharSet;
  return TRUE;
}

// Without a buffer the result is the size needed, terminator included; with one it is the
// characters copied, terminator excluded. A five-letter name gives 6 for no buffer, and 3 for
// Count 4, cut to fit.
int GetTextFace(HDC Dc, int Count, LPSTR FaceName) {
  const TDc* D = FindDc(Dc);
  if (!D) return 0;
  const char* Name = D->S.Font->Log.lfFaceName;
  const int N = int(std::strlen(Name));
  if (!FaceName) return N + 1;
  if (Count <= 0) return 0;
  const int Copied = std::min(N, Count - 1);
  std::memcpy(FaceName, Name, size_t(Copied));
  FaceName[Copied] = 0;
  return Copied;
}

BOOL GetCharWidth32(HDC Dc, UINT First, UINT Last, int* Widths) {
  const TDc* D = FindDc(Dc);
  if (!D || !Widths || Last < First) return FALSE;
  // Last is included, so Widths needs Last - First + 1 entries. The codes are looked up as Unicode
  // code points, and the DC's extra spacing is not added.
  for (UINT C = First; C <= Last; ++C) Widths[C - First] = FaceOf(*D).Glyph(char32_t(C)).Advance;
  return TRUE;
}

}  // namespace fw
