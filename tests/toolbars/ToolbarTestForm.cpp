// The toolbar tests' form, docks, toolbars and event log, and the glyphs of their buttons drawn
// pixel by pixel.
#include "toolbars/ToolbarTestForm.h"

#include "framework/controls/Glyphs.h"
#include "framework/win/WinGdi.h"

namespace fw::test {

namespace {

// ---- Glyphs -------------------------------------------------------------------------------------

const TPixelColor GlyphColors[] = {
    {'X', clBlack}, {'W', clWhite}, {'Y', clYellow}, {'D', clOlive}, {'N', clNavy},
    {'G', clSilver}, {'R', clRed}, {'B', clBlue}, {'K', clGray}, {'L', clLime},
};

// Turns sixteen strings of sixteen letters into a TPixelMap inside an expression, by a lambda that
// is called at once. Rows is static, so the pointers handed to the map stay valid after the lambda
// has returned. The macro is variadic because the rows arrive as separate arguments.
#define GLYPH(...)                                   \
  [] {                                               \
    static const char* const Rows[] = {__VA_ARGS__}; \
    return TPixelMap{16, 16, Rows};                  \
  }()

// Finds the picture of a glyph: one string for a row, one letter for a pixel, with the letters
// explained by GlyphColors. A dot has no entry there and leaves the background as MakeGlyph
// painted it. A new glyph needs an enumerator, a case here and rows of exactly 16 letters, since
// the map's size is fixed at 16 x 16.
TPixelMap MapOf(TTestGlyph Glyph) {
  switch (Glyph) {
    case TTestGlyph::New:
      return GLYPH("................", "...XXXXXXX......", "...XWWWWWXX.....", "...XWWWWWXWX....",
                   "...XWWWWWXXXX...", "...XWWWWWWWWX...", "...XWWWWWWWWX...", "...XWWWWWWWWX...",
                   "...XWWWWWWWWX...", "...XWWWWWWWWX...", "...XWWWWWWWWX...", "...XWWWWWWWWX...",
                   "...XWWWWWWWWX...", "...XWWWWWWWWX...", "...XXXXXXXXXX...", "................");
    // Yellow and white pixels alternate in the back of the folder, which gives a pale yellow
    // without another entry in the colour table.
    case TTestGlyph::Open:
      return GLYPH("................", "................", "................", "................",
                   ".XXXXX..........", "XYWYWYX.........", "XWYWYWYXXXXXXX..", "XYWYWYWYWYWYWX..",
                   "XWYWXXXXXXXXXXXX", "XYWXDDDDDDDDDDX.", "XWXDDDDDDDDDDX..", "XYXDDDDDDDDDDX..",
                   "XXDDDDDDDDDDX...", "XXXXXXXXXXXXX...", "................", "................");
    case TTestGlyph::Save:
      return GLYPH("................", ".XXXXXXXXXXXXXX.", ".XNXWWWWWWWWXNX.", ".XNXWWWWWWWWXNX.",
                   ".XNXWWWWWWWWXNX.", ".XNXWWWWWWWWXNX.", ".XNXXXXXXXXXXNX.", ".XNNNNNNNNNNNNX.",
                   ".XNNXXXXXXXXNNX.", ".XNNXGGGGXGXNNX.", ".XNNXGGGGXGXNNX.", ".XNNXGGGGXGXNNX.",
                   ".XXXXXXXXXXXXXX.", "................", "................", "................");
    case TTestGlyph::Bold:
      return GLYPH("................", "................", "...XXXXXXXX.....", "....XXX..XXX....",
                   "....XXX..XXX....", "....XXX..XXX....", "....XXXXXXX.....", "....XXX..XXX....",
                   "....XXX...XXX...", "....XXX...XXX...", "....XXX..XXX....", "...XXXXXXXX.....",
                   "................", "................", "................", "................");
    case TTestGlyph::Italic:
      return GLYPH("................", "................", ".......XXXXX....", "........XX......",
                   "........XX......", ".......XX.......", ".......XX.......", "......XX........",
                   "......XX........", ".....XX.........", ".....XX.........", "...XXXXX........",
                   "................", "................", "................", "................");
    // The three alignment glyphs share their long lines, columns 2 to 13, and differ in the short
    // ones of 8 pixels, which start at column 2, 4 or 6.
    case TTestGlyph::AlignLeft:
      return GLYPH("................", "................", "..XXXXXXXXXXXX..", "................",
                   "..XXXXXXXX......", "................", "..XXXXXXXXXXXX..", "................",
                   "..XXXXXXXX......", "................", "..XXXXXXXXXXXX..", "................",
                   "..XXXXXXXX......", "................", "................", "................");
    case TTestGlyph::AlignCenter:
      return GLYPH("................", "................", "..XXXXXXXXXXXX..", "................",
                   "....XXXXXXXX....", "................", "..XXXXXXXXXXXX..", "................",
                   "....XXXXXXXX....", "................", "..XXXXXXXXXXXX..", "................",
                   "....XXXXXXXX....", "................", "................", "................");
    case TTestGlyph::AlignRight:
      return GLYPH("................", "................", "..XXXXXXXXXXXX..", "................",
                   "......XXXXXXXX..", "................", "..XXXXXXXXXXXX..", "................",
                   "......XXXXXXXX..", "................", "..XXXXXXXXXXXX..", "................",
                   "......XXXXXXXX..", "................", "................", "................");
    case TTestGlyph::Arrow:
      return GLYPH("................", "....X...........", "....XX..........", "....XWX.........",
                   "....XWWX........", "....XWWWX.......", "....XWWWWX......", "....XWWWWWX.....",
                   "....XWWWWWWX....", "....XWWWWXXXX...", "....XWXWWX......", "....XX.XWWX.....",
                   "....X...XWWX....", ".........XWWX...", "..........XX....", "................");
    // A black frame of 14 x 9 pixels around a blue field of 12 x 7.
    case TTestGlyph::Rectangle:
      return GLYPH("................", "................", "................", ".XXXXXXXXXXXXXX.",
                   ".XBBBBBBBBBBBBX.", ".XBBBBBBBBBBBBX.", ".XBBBBBBBBBBBBX.", ".XBBBBBBBBBBBBX.",
                   ".XBBBBBBBBBBBBX.", ".XBBBBBBBBBBBBX.", ".XBBBBBBBBBBBBX.", ".XXXXXXXXXXXXXX.",
                   "................", "................", "................", "................");
    case TTestGlyph::Ellipse:
      return GLYPH("................", "................", ".....XXXXXX.....", "...XXLLLLLLXX...",
                   "..XLLLLLLLLLLX..", ".XLLLLLLLLLLLLX.", ".XLLLLLLLLLLLLX.", ".XLLLLLLLLLLLLX.",
                   ".XLLLLLLLLLLLLX.", "..XLLLLLLLLLLX..", "...XXLLLLLLXX...", ".....XXXXXX.....",
                   "................", "................", "................", "................");
    case TTestGlyph::Letter:
      return GLYPH("................", "................", ".......XX.......", "......XXXX......",
                   "......X..X......", ".....XX..XX.....", ".....X....X.....", "....XX....XX....",
                   "....XXXXXXXX....", "...XX......XX...", "...X........X...", "..XXX......XXX..",
                   "................", "................", "................", "................");
    // An 8 x 8 square without an outline, from column and row 4 to 11, so it is centred in the 16
    // x 16 picture.
    case TTestGlyph::RedSquare:
      return GLYPH("................", "................", "................", "................",
                   "....RRRRRRRR....", "....RRRRRRRR....", "....RRRRRRRR....", "....RRRRRRRR....",
                   "....RRRRRRRR....", "....RRRRRRRR....", "....RRRRRRRR....", "....RRRRRRRR....",
                   "................", "................", "................", "................");
  }
  // Each enumerator returns from its own case, so this is reached only by a value outside the
  // enumeration.
  return {};
}

#undef GLYPH

// Accepts nullptr, so a log line can be put together without a check at the caller.
std::string NameOf(const TComponent* C) { return C ? C->Name() : "nil"; }

}  // namespace

// Paints the whole bitmap in the transparent colour first and draws the letters of MapOf over it.
// The caller owns the result.
std::unique_ptr<TBitmap> MakeGlyph(TTestGlyph Glyph) {
  auto Bitmap = std::make_unique<TBitmap>();
  Bitmap->SetSize(16, 16);
  // The fill has to come before the pixel map: pixels marked with a dot are not drawn and must
  // already have the colour that counts as transparent.
  Bitmap->Canvas()->Brush()->SetColor(clFuchsia);
  Bitmap->Canvas()->FillRect({0, 0, 16, 16});
  DrawPixelMap(Bitmap->Canvas(), 0, 0, MapOf(Glyph), GlyphColors);
  return Bitmap;
}

// ---- The fixture --------------------------------------------------------------------------------

void TToolbarTest::SetUp() {
  // The base fixture is set up first, because the form made next takes Application as its owner.
  TUiTest::SetUp();
  // The form is not shown here, so that a test can add docks and toolbars first and then call
  // ShowForm.
  Form = new TForm(Application);
  Form->SetBounds(100, 80, 480, 340);
  Form->SetCaption("Toolbars");
}

// Name and side are set before the parent, so the dock already knows where it belongs when it
// arrives on the form. The form owns it; tests keep only the pointer.
TDock97* TToolbarTest::AddDock(const std::string& Name, TDockPosition Position) {
  auto* Dock = new TDock97(Form);
  Dock->SetName(Name);
  Dock->SetPosition(Position);
  Dock->SetParent(Form);
  return Dock;
}

// Prepares the toolbar completely and docks it last. Row, position and buttons are in place by
// then, so the dock can arrange it at its full size in the wanted place: AddToolbar("B", Top, 2,
// 1, 40) arrives in row 1 at 40 with two buttons.
TToolbar97* TToolbarTest::AddToolbar(const std::string& Name, TDock97* Dock, int Buttons, int Row, int Pos) {
  auto* Toolbar = new TToolbar97(Form);
  Toolbar->SetName(Name);
  Toolbar->SetDockRow(Row);
  Toolbar->SetDockPos(Pos);
  // With Buttons at 0 the toolbar starts empty, for tests that add their own glyphs.
  for (int I = 0; I < Buttons; ++I) AddButton(Toolbar, TTestGlyph::New);
  Toolbar->SetDockedTo(Dock);
  return Toolbar;
}

// Adds a button owned by the form and placed on the toolbar. Successive calls append, so the order
// of calls gives the order of the buttons.
TToolbarButton97* TToolbarTest::AddButton(TToolbar97* Toolbar, TTestGlyph Glyph) {
  auto* Button = new TToolbarButton97(Form);
  // The bitmap is a temporary that is destroyed at the end of this statement, so the button must
  // take over its content here and not keep the pointer.
  Button->SetGlyph(MakeGlyph(Glyph).get());
  Button->SetParent(Toolbar);
  return Button;
}

// Writes a line to Log for each toolbar the dock takes in or lets go. It sets the dock's one
// handler, so a handler assigned before is replaced. The lambda holds the fixture's address, which
// must stay valid while the dock can still raise the event.
void TToolbarTest::Watch(TDock97* Dock) {
  Dock->OnInsertRemoveBar = TInsertRemoveEvent([this](TObject* Sender, bool Inserting, TToolbar97* Bar) {
    Log.push_back(NameOf(static_cast<TComponent*>(Sender)) + (Inserting ? " inserts " : " removes ") + NameOf(Bar));
  });
}

// The line says only that the dock changed, not from where to where; a test that needs this also
// watches the docks and compares the order of the lines.
void TToolbarTest::Watch(TToolbar97* Toolbar) {
  Toolbar->OnDockChanged = TNotifyEvent([this](TObject* Sender) {
    Log.push_back(NameOf(static_cast<TComponent*>(Sender)) + " dock changed");
  });
}

// Swaps the log with an empty vector, so the next call returns only what happened after this one
// and a test can check its steps one at a time.
std::vector<std::string> TToolbarTest::TakeLog() {
  std::vector<std::string> Taken;
  Taken.swap(Log);
  return Taken;
}

// Pumps the messages after Show, so that what showing the form has posted is handled before the
// test looks at it or sends input.
void TToolbarTest::ShowForm() {
  Form->Show();
  PumpMessages();
}

TPoint TToolbarTest::GripPoint(const TToolbar97* Toolbar) {
  const TRect G = Toolbar->GripRect();
  // Whole-number halves: a grip from 2 to 9 gives 5, which still lies inside it.
  return {(G.Left + G.Right) / 2, (G.Top + G.Bottom) / 2};
}

// Returns nullptr both when there is no floating parent and when it has no window yet.
// HandleAllocated is asked first, so Handle is called only where a window exists.
HWND TToolbarTest::FloatingHandle(const TToolbar97* Toolbar) {
  TFloatingWindowParent97* W = Toolbar->FloatingWindowParent();
  return W && W->HandleAllocated() ? W->Handle() : nullptr;
}

namespace {

// The first screen point of the floating window, along its caption's row, that hits Hit;
// scanning from the left or from the right.
TPoint FindHit(HWND Wnd, LRESULT Hit, bool FromRight) {
  RECT R;
  GetWindowRect(Wnd, &R);
  for (int Y = R.Top; Y < R.Bottom; ++Y) {
    // Goes down the middle column until the window itself reports its caption, so the width of the
    // border above need not be known here.
    if (SendMessage(Wnd, WM_NCHITTEST, 0, PointToLParam(R.Left + R.Width() / 2, Y)) != HTCAPTION) continue;
    // A few pixels below the caption's first row, to be well inside it and level with its button.
    const int CaptionY = Y + 5;
    for (int I = 0; I < R.Width(); ++I) {
      // The right edge of a window rectangle is exclusive, so the scan from the right starts at
      // Right - 1.
      const int X = FromRight ? R.Right - 1 - I : R.Left + I;
      // The point is moved three pixels on in the direction of the scan, away from the edge of the
      // area found: a first hit at 195 from the right gives 192, one at 103 from the left gives
      // 106.
      if (SendMessage(Wnd, WM_NCHITTEST, 0, PointToLParam(X, CaptionY)) == Hit) return {X + (FromRight ? -3 : 3), CaptionY};
    }
    // One row of the caption is enough; a part not found there is not looked for further down.
    break;
  }
  return {-1, -1};
}

}  // namespace

// Scans from the left, so the point lies near the left end of the caption, away from a close
// button at the right.
TPoint TToolbarTest::CaptionPoint(const TToolbar97* Toolbar) { return FindHit(FloatingHandle(Toolbar), HTCAPTION, false); }

// Scans from the right, where the close button is met first. A window that reports no HTCLOSE in
// that row gives (-1, -1).
TPoint TToolbarTest::CloseButtonPoint(const TToolbar97* Toolbar) {
  return FindHit(FloatingHandle(Toolbar), HTCLOSE, true);
}

// Takes the control's client origin as its top left corner and adds the full width and height, so
// it suits controls whose client area starts at that corner.
TRect TToolbarTest::ScreenRect(const TControl* Control) {
  const TPoint O = Control->ClientToScreen({0, 0});
  return Bounds(O.X, O.Y, Control->Width(), Control->Height());
}

}  // namespace fw::test
