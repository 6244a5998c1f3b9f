// The small pictures the standard controls draw: the glyphs of the bitmap button kinds, and the
// check box and radio button marks, all kept in the source as pixel maps drawn by us.
#include "framework/controls/Glyphs.h"

#include "framework/graphics/Graphics.h"

namespace fw {

namespace {
// Turns character maps into pixels by looking up each character in a palette with a linear search;
// null means that the palette has no such entry. Two paths use it. DrawPixelMap paints straight
// onto a canvas and skips unknown characters, which lets one map be laid over another, as the
// check box and radio button marks do. LoadStdGlyph writes whole scan lines of a bitmap instead,
// and gives unknown characters the background colour, because there each pixel needs a value.
const TPixelColor* FindPixelColor(TPixelPalette Palette, char Code) {
  for (const TPixelColor& Entry : Palette)
    if (Entry.Code == Code) return &Entry;
  return nullptr;
}
}  // namespace

// Rows must hold at least Height strings of Width characters each, since nothing here checks their
// length. X and Y only shift the result: the character at row 2, column 3 of a map drawn at (10,
// 20) lands on (13, 22).
void DrawPixelMap(TCanvas* Canvas, int X, int Y, const TPixelMap& Map, TPixelPalette Palette) {
  for (int Row = 0; Row < Map.Height; ++Row)
    for (int Col = 0; Col < Map.Width; ++Col) {
      char Code = Map.Rows[Row][Col];
      // Skips the palette search for the commonest blank; a '.' entry in a palette would therefore
      // have no effect here.
      if (Code == '.') continue;
      if (const TPixelColor* Entry = FindPixelColor(Palette, Code))
        Canvas->SetPixels(X + Col, Y + Row, Entry->Color);
    }
}

// ---- Bitmap button glyphs -----------------------------------------------------------------

namespace {

// Both the side of the bitmap and the number of rows and columns read from each glyph table, so
// every table below must keep 16 strings of 16 characters. The last row must also start with '.',
// as that bottom-left pixel supplies the transparent colour.
constexpr int StdGlyphSize = 16;

const char* const OkRows[] = {
    "................",
    "................",
    "................",
    ".............G..",
    "............GG..",
    "...........GGG..",
    "..G.......GGG...",
    "..GG.....GGG....",
    "..GGG...GGG.....",
    "...GGG.GGG......",
    "....GGGGG.......",
    ".....GGG........",
    "......G.........",
    "................",
    "................",
    "................",
};

const char* const CancelRows[] = {
    "................",
    "................",
    "................",
    "...RR......RR...",
    "...RRR....RRR...",
    "....RRR..RRR....",
    ".....RRRRRR.....",
    "......RRRR......",
    "......RRRR......",
    ".....RRRRRR.....",
    "....RRR..RRR....",
    "...RRR....RRR...",
    "...RR......RR...",
    "................",
    "................",
    "................",
};

const char* const HelpRows[] = {
    "................",
    ".....NNNNNN.....",
    "....NNNNNNNN....",
    "...NNN....NNN...",
    "...NNN....NNN...",
    "..........NNN...",
    ".........NNN....",
    "........NNN.....",
    ".......NNN......",
    ".......NNN......",
    ".......NNN......",
    "................",
    ".......NNN......",
    ".......NNN......",
    "................",
    "................",
};

const char* const NoRows[] = {
    "................",
    "......RRRR......",
    "....RRRRRRRR....",
    "...RRRR..RRRR...",
    "..RRRR.....RRR..",
    "..RRRRR.....RR..",
    ".RRR.RRR....RRR.",
    ".RR...RRR....RR.",
    ".RR....RRR...RR.",
    ".RRR....RRR.RRR.",
    "..RR.....RRRRR..",
    "..RRR.....RRRR..",
    "...RRRR..RRRR...",
    "....RRRRRRRR....",
    "......RRRR......",
    "................",
};

// Codes are case-sensitive: 'y' is the brown of the door and 'Y' the single yellow pixel on it.
const char* const CloseRows[] = {
    "................",
    "....KKKKKKKK....",
    "....KyyyyyyK....",
    "....KyooooyK....",
    "....KyooooyK....",
    "....KyooooyK....",
    "....KyyyyyyK....",
    "....KyyyyYyK....",
    "....KyyyyyyK....",
    "....KyooooyK....",
    "....KyooooyK....",
    "....KyooooyK....",
    "....KyyyyyyK....",
    "....KyyyyyyK....",
    "..KKKKKKKKKKKK..",
    "................",
};

const char* const AbortRows[] = {
    "................",
    "......RRRR......",
    "....RRRRRRRR....",
    "...RRRRRRRRRR...",
    "..RRRRRRRRRRRR..",
    "..RRRWWRRWWRRR..",
    ".RRRRWWWWWWRRRR.",
    ".RRRRRWWWWRRRRR.",
    ".RRRRRWWWWRRRRR.",
    ".RRRRWWWWWWRRRR.",
    "..RRRWWRRWWRRR..",
    "..RRRRRRRRRRRR..",
    "...RRRRRRRRRR...",
    "....RRRRRRRR....",
    "......RRRR......",
    "................",
};

const char* const RetryRows[] = {
    "................",
    "........GG......",
    "........GGG.....",
    ".....GGGGGGG....",
    "....GGGGGGGGG...",
    "...GGG..GGG.....",
    "..GGG...GG......",
    "..GG............",
    "..GG........GG..",
    "..GG........GG..",
    "..GGG......GGG..",
    "...GGG....GGG...",
    "....GGGGGGGG....",
    ".....GGGGGG.....",
    "................",
    "................",
};

const char* const IgnoreRows[] = {
    "................",
    "................",
    "....NNNNNN......",
    "...NNNNNNNN.....",
    "..NNN....NNN....",
    "..NN......NN....",
    ".NN........NN...",
    ".NN..DDD...NN...",
    ".NN..DDD.NNNNNN.",
    ".NN..DDD..NNNN..",
    ".NN..DDD...NN...",
    ".....DDD........",
    ".....DDD........",
    ".....DDD........",
    "................",
    "................",
};

const char* const AllRows[] = {
    "................",
    "................",
    "................",
    "........G.......",
    ".......GG.......",
    "G.....GGG.......",
    "GG...GGG......G.",
    "GGG.GGG......GG.",
    ".GGGGGG.....GGG.",
    "..GGG.GG...GGG..",
    "...G..GGG.GGG...",
    ".......GGGGG....",
    "........GGG.....",
    ".........G......",
    "................",
    "................",
};

// Picks the table for a glyph. A new TStdGlyph value needs a case here, or it falls through to the
// tick.
const char* const* StdGlyphRows(TStdGlyph Glyph) {
  switch (Glyph) {
    case TStdGlyph::Ok: return OkRows;
    case TStdGlyph::Cancel: return CancelRows;
    case TStdGlyph::Help: return HelpRows;
    // Yes shares the tick of Ok, so editing OkRows changes both buttons.
    case TStdGlyph::Yes: return OkRows;
    case TStdGlyph::No: return NoRows;
    case TStdGlyph::Close: return CloseRows;
    case TStdGlyph::Abort: return AbortRows;
    case TStdGlyph::Retry: return RetryRows;
    case TStdGlyph::Ignore: return IgnoreRows;
    case TStdGlyph::All: return AllRows;
  }
  // Reached only by a value outside the cases above; it keeps the result a valid table, which
  // LoadStdGlyph reads without a check.
  return OkRows;
}

// The glyph colours, fixed like the sixteen-colour pictures they stand for.
const TPixelColor StdGlyphPalette[] = {
    {'K', clBlack}, {'G', clGreen}, {'R', clRed},      {'N', clNavy},
    {'W', clWhite}, {'D', clGray},  {'Y', clYellow},
    {'y', TColor(0x004080)},   // brown
    {'o', TColor(0x4080C0)},   // light brown
};

// Converts a TColor, with red in the low byte, to the 0x00RRGGBB order of the scan lines by
// swapping the outer bytes and keeping green: 0x4080C0 becomes 0xC08040. ColorToRGB comes first
// because a system colour is an index, not a colour value.
uint32_t RgbOfColor(TColor Color) {
  uint32_t C = uint32_t(ColorToRGB(Color));
  return ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF);
}

}  // namespace

void LoadStdGlyph(TBitmap* Bitmap, TStdGlyph Glyph) {
  const char* const* Rows = StdGlyphRows(Glyph);
  // Sized before any ScanLine call, so that the rows written below exist. Whatever the bitmap held
  // is fully overwritten.
  Bitmap->SetSize(StdGlyphSize, StdGlyphSize);
  for (int Row = 0; Row < StdGlyphSize; ++Row) {
    // Each pixel is written as one 32-bit value, so the loop relies on the bitmap keeping four
    // bytes per pixel.
    uint32_t* Line = Bitmap->ScanLine(Row);
    for (int Col = 0; Col < StdGlyphSize; ++Col) {
      const TPixelColor* Entry = FindPixelColor(StdGlyphPalette, Rows[Row][Col]);
      // The glyph palette has no '.' entry, so blanks take the background here. No palette colour
      // may equal StdGlyphBackground, or those pixels would turn transparent too.
      Line[Col] = Entry ? RgbOfColor(Entry->Color) : StdGlyphBackground;
    }
  }
}

// The caller owns the new bitmap.
std::unique_ptr<TBitmap> CreateStdGlyph(TStdGlyph Glyph) {
  auto Bitmap = std::make_unique<TBitmap>();
  LoadStdGlyph(Bitmap.get(), Glyph);
  return Bitmap;
}

// ---- Check box and radio button marks -----------------------------------------------------
//
// The frames are the classic two-pixel sunken bevel: shadow (S) and dark shadow (K) above and to
// the left, highlight (H) and light (L) below and to the right, the face (F) inside. The mark
// itself (M) is drawn over the face.

namespace {

// The face covers rows and columns 2 to 10, a 9 x 9 area within the two-pixel frame on each side.
const char* const CheckBoxRows[] = {
    "SSSSSSSSSSSSH",
    "SKKKKKKKKKKLH",
    "SKFFFFFFFFFLH",
    "SKFFFFFFFFFLH",
    "SKFFFFFFFFFLH",
    "SKFFFFFFFFFLH",
    "SKFFFFFFFFFLH",
    "SKFFFFFFFFFLH",
    "SKFFFFFFFFFLH",
    "SKFFFFFFFFFLH",
    "SKFFFFFFFFFLH",
    "SLLLLLLLLLLLH",
    "HHHHHHHHHHHHH",
};

// Same size as the frame map, so both are drawn at one position. The mark stays within rows and
// columns 3 to 9, one pixel clear of the bevel.
const char* const CheckMarkRows[] = {
    ".............",
    ".............",
    ".............",
    ".........M...",
    "........MM...",
    "...M...MMM...",
    "...MM.MMM....",
    "...MMMMM.....",
    "....MMM......",
    ".....M.......",
    ".............",
    ".............",
    ".............",
};

const char* const RadioRows[] = {
    "....SSSS....",
    "..SSKKKKSS..",
    ".SKKFFFFKLH.",
    ".SKFFFFFFLH.",
    "SKFFFFFFFFLH",
    "SKFFFFFFFFLH",
    "SKFFFFFFFFLH",
    "SKFFFFFFFFLH",
    ".SKFFFFFFLH.",
    ".SLLFFFFLLH.",
    "..HHLLLLHH..",
    "....HHHH....",
};

// The dot fills the middle 4 x 4 pixels without its corners, leaving four pixels on each side of
// the 12.
const char* const RadioDotRows[] = {
    "............",
    "............",
    "............",
    "............",
    ".....MM.....",
    "....MMMM....",
    "....MMMM....",
    ".....MM.....",
    "............",
    "............",
    "............",
    "............",
};

// The palette of a mark: the bevel in the 3D colours, the face and mark as the look asks.
void DrawMark(TCanvas* Canvas, int X, int Y, const TPixelMap& Map, TMarkLook Look, bool Grayed) {
  // Only a normal, ungrayed mark gets the window colour as its face; pressed, disabled and grayed
  // ones take the button face.
  TColor Face = Look == TMarkLook::Normal && !Grayed ? clWindow : clBtnFace;
  // Pressing changes the face but not the mark: a pressed, checked box keeps its tick in the text
  // colour, while a disabled or grayed one has it in shadow.
  TColor Mark = Look == TMarkLook::Disabled || Grayed ? clBtnShadow : clWindowText;
  const TPixelColor Palette[] = {
      {'S', clBtnShadow}, {'K', cl3DDkShadow}, {'H', clBtnHighlight}, {'L', cl3DLight},
      {'F', Face},        {'M', Mark},
  };
  // The palette is a local array passed as a span, which is enough because DrawPixelMap uses it
  // only during the call.
  DrawPixelMap(Canvas, X, Y, Map, Palette);
}

}  // namespace

void DrawCheckBoxMark(TCanvas* Canvas, int X, int Y, TMarkState State, TMarkLook Look) {
  bool Grayed = State == TMarkState::Grayed;
  // The frame goes first, as its face would otherwise paint over the mark. The '.' characters of
  // the second map then leave the frame untouched.
  DrawMark(Canvas, X, Y, {CheckBoxSize, CheckBoxSize, CheckBoxRows}, Look, Grayed);
  // Grayed draws the tick as well, so it differs from Checked only in the colours DrawMark picks.
  if (State != TMarkState::Unchecked)
    DrawMark(Canvas, X, Y, {CheckBoxSize, CheckBoxSize, CheckMarkRows}, Look, Grayed);
}

void DrawRadioButtonMark(TCanvas* Canvas, int X, int Y, bool Checked, TMarkLook Look) {
  // A radio button has no third state, so grayed is always false and only Look decides the
  // colours.
  DrawMark(Canvas, X, Y, {RadioButtonSize, RadioButtonSize, RadioRows}, Look, false);
  if (Checked) DrawMark(Canvas, X, Y, {RadioButtonSize, RadioButtonSize, RadioDotRows}, Look, false);
}

}  // namespace fw
