// Screenshots of the screen and of windows, and golden images of the classic look compared
// pixel for pixel (regenerated into tests/data/win with OMBRIX_UPDATE_GOLDEN=1).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/backend/Screenshot.h"
#include "framework/win/FontEngine.h"
#include "framework/win/Screen.h"
#include "framework/win/Windows.h"
#include "support/UiTestSupport.h"
#include "support/FontCheck.h"

namespace fw {
namespace {

// Captures what the in-memory window system has drawn and checks it in three ways: against known
// colours and sizes, through a PNG file written and read back, and against stored golden images.
// Each test starts from a reset window system on the manual clock, creates its windows, pumps
// messages so that they paint, draws extra content through a device context and then captures. The
// order matters, since painting that is still pending could cover what a test drew. The text test
// reads screen pixels directly, to count the shades between ink and background.
class TScreenshot : public ::testing::Test {
protected:
  void SetUp() override {
    ResetWindowSystem();
    SetClockMode(TClockMode::Manual);
  }
  void TearDown() override {
    ResetWindowSystem();
    SetClockMode(TClockMode::Real);
  }
  static void Pump() {
    MSG M;
    while (PeekMessage(&M, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&M);
  }
};

std::filesystem::path TempFile(const char* Name) {
  return std::filesystem::temp_directory_path() / (std::string("ombrix-") + Name);
}

// Neither a failed open nor a failed decode is reported here: a missing file gives no bytes to
// decode. Callers notice it from the size of the image they get.
TPixelImage ReadPng(const std::filesystem::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  const std::vector<uint8_t> Bytes{std::istreambuf_iterator<char>(In), {}};
  TPixelImage Image;
  std::string Error;
  DecodePng(Bytes.data(), Bytes.size(), Image, Error);
  return Image;
}

// Compares the image with the golden file of that name, or writes it when asked to.
void ExpectGolden(const TPixelImage& Image, const char* Name) {
  // Built from the source directory, so the golden files are found whatever the working directory
  // is.
  const std::filesystem::path Golden = std::filesystem::path(OMBRIX_SOURCE_DIR) / "tests/data/win" / Name;
  std::string Error;
  // Any value that starts with 1 turns the comparison into a write. The function then returns, so
  // such a run does not test the picture.
  if (const char* Update = std::getenv("OMBRIX_UPDATE_GOLDEN"); Update && *Update == '1') {
    ASSERT_TRUE(SavePngFile(Golden.string(), Image, Error)) << Error;
    return;
  }
  const TPixelImage Expected = ReadPng(Golden);
  // The sizes must agree before the loop below, which uses one index for both pixel arrays.
  ASSERT_EQ(Expected.Width, Image.Width) << Name << ": missing or different size";
  ASSERT_EQ(Expected.Height, Image.Height) << Name;
  size_t Different = 0;
  // Each comparison adds 0 or 1, so Different ends up as the number of pixels that differ.
  for (size_t I = 0; I < Image.Pixels.size(); ++I) Different += Image.Pixels[I] != Expected.Pixels[I];
  if (Different) {
    const auto Actual = TempFile(Name);
    // Leaves the actual picture in the temporary directory, so it can be viewed beside the golden
    // one.
    SavePngFile(Actual.string(), Image, Error);
    FAIL() << Name << ": " << Different << " pixels differ; this run's image is " << Actual;
  }
}

TEST_F(TScreenshot, WindowsAreCapturedByTheirRectangle) {
  const HWND W = CreateWindowEx(0, "#32770", "", WS_POPUP | WS_VISIBLE, 10, 20, 30, 40, nullptr,
                                nullptr, nullptr, nullptr);
  Pump();
  const TPixelImage Image = CaptureWindow(W);
  ASSERT_EQ(Image.Width, 30);
  ASSERT_EQ(Image.Height, 40);
  EXPECT_EQ(Image.Pixels[0], ColorRefToPixel(GetSysColor(COLOR_BTNFACE)));
  MoveWindow(W, -10, -10, 30, 40, TRUE);
  // The window now spans -10 to 20 across, and the part left of 0 is cut off, which leaves 20 of
  // its 30 columns.
  EXPECT_EQ(CaptureWindow(W).Width, 20) << "clipped to the screen";
  EXPECT_TRUE(CaptureWindow(nullptr).Pixels.empty());
  std::string Error;
  EXPECT_FALSE(SaveWindowPng(nullptr, TempFile("none.png").string(), Error));
  EXPECT_FALSE(Error.empty());
}

TEST_F(TScreenshot, PngFilesHoldExactlyTheScreen) {
  const HDC Screen = GetDC(nullptr);
  // Gives 64 pixels different colours along a sloping line, so swapped channels or shifted rows
  // would show. The last one, I = 63, is at (63, 31) with the colour (252, 3, 63).
  for (int I = 0; I < 64; ++I) SetPixel(Screen, I, I / 2, RGB(I * 4, 255 - I * 4, I));
  ReleaseDC(nullptr, Screen);
  const auto Path = TempFile("screen.png");
  std::string Error;
  ASSERT_TRUE(SaveScreenPng(Path.string(), Error)) << Error;
  const TPixelImage Back = ReadPng(Path);
  EXPECT_EQ(Back.Width, ScreenWidth());
  EXPECT_EQ(Back.Height, ScreenHeight());
  // Nothing is drawn between the save and this second capture, so the two must hold the same
  // pixels.
  EXPECT_TRUE(Back.Pixels == CaptureScreen().Pixels);
  std::filesystem::remove(Path);
}

TEST_F(TScreenshot, GoldenFrameControlsAndEdges) {
  const HWND W = CreateWindowEx(WS_EX_DLGMODALFRAME, "#32770", "", WS_POPUP | WS_VISIBLE, 0, 0, 96, 64,
                                nullptr, nullptr, nullptr, nullptr);
  // The window paints itself here; the controls drawn below then stay on top of its background.
  Pump();
  const HDC Dc = GetDC(W);
  RECT Check{6, 6, 19, 19}, CheckOn{24, 6, 37, 19}, Radio{42, 6, 54, 18}, RadioOn{60, 6, 72, 18};
  DrawFrameControl(Dc, &Check, DFC_BUTTON, DFCS_BUTTONCHECK);
  DrawFrameControl(Dc, &CheckOn, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
  DrawFrameControl(Dc, &Radio, DFC_BUTTON, DFCS_BUTTONRADIO);
  DrawFrameControl(Dc, &RadioOn, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
  RECT Close{6, 24, 22, 38}, Down{26, 24, 42, 40}, Push{46, 24, 86, 40};
  DrawFrameControl(Dc, &Close, DFC_CAPTION, DFCS_CAPTIONCLOSE);
  DrawFrameControl(Dc, &Down, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
  DrawFrameControl(Dc, &Push, DFC_BUTTON, DFCS_BUTTONPUSH);
  RECT Etched{6, 44, 86, 56};
  DrawEdge(Dc, &Etched, EDGE_ETCHED, BF_RECT);
  // Lies two pixels inside the etched edge on each side, so both stay visible in the picture.
  RECT Focus{8, 46, 84, 54};
  DrawFocusRect(Dc, &Focus);
  ReleaseDC(W, Dc);
  ExpectGolden(CaptureWindow(W), "golden-controls.png");
}

TEST_F(TScreenshot, GoldenCaptionedWindowWithText) {
  // The golden picture holds rendered text, so it can be compared only where the expected fonts
  // are present.
  ASSERT_TRUE(test::FontsInstalled());
  const HWND W = CreateWindowEx(0, "#32770", "Golden", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 160, 90,
                                nullptr, nullptr, nullptr, nullptr);
  const HWND Edit = CreateWindowEx(WS_EX_CLIENTEDGE, "STATIC", "", WS_CHILD | WS_VISIBLE, 8, 8, 100, 22,
                                   W, nullptr, nullptr, nullptr);
  Pump();
  const HDC Dc = GetDC(Edit);
  SelectObject(Dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(Dc, TRANSPARENT);
  // The client area of the child: 100 by 22, less a sunken edge of two pixels on each side, is 96
  // by 18.
  RECT Box{0, 0, 96, 18};
  FillRect(Dc, &Box, GetSysColorBrush(COLOR_WINDOW));
  DrawText(Dc, "&Text 123", -1, &Box, DT_SINGLELINE | DT_VCENTER);
  ReleaseDC(Edit, Dc);
  ExpectGolden(CaptureWindow(W), "golden-caption.png");
}

// ---- Text rendering --------------------------------------------------------------------------

struct TSampleLine {
  const char* Face;
  int Height;      // em height in pixels, as a negative LOGFONT height asks
  int Weight;
  const char* Text;
};

// The order matters: the rendering test treats the last row as the large text that is smooth in
// both modes, and the rows before it as interface sizes that must be crisp in crisp mode.
const TSampleLine SampleLines[] = {
    {"MS Sans Serif", 11, 400, "8 pt: The quick brown fox jumps over the lazy dog. 0123456789"},
    {"MS Sans Serif", 11, 700, "8 pt bold: File  Edit  Search  View  Project  Run"},
    {"Arial", 13, 400, "10 pt: Properties, Events, Object Inspector"},
    {"Times New Roman", 16, 400, "12 pt serif: Form1.Caption := 'Orders';"},
    {"Arial", 24, 400, "18 pt: Ombrix Designer"},
};

// A dialog of interface text, drawn as the controls draw theirs; returns each line's screen box.
std::vector<TRect> DrawTextSample(HWND Wnd) {
  const HDC Dc = GetDC(Wnd);
  SetBkMode(Dc, TRANSPARENT);
  SetTextColor(Dc, GetSysColor(COLOR_BTNTEXT));
  POINT Origin{0, 0};
  // Text is drawn in client coordinates, but the boxes are later read from the screen, so the
  // client origin is added to each.
  ClientToScreen(Wnd, &Origin);
  std::vector<TRect> Boxes;
  int Y = 8;
  for (const TSampleLine& L : SampleLines) {
    const HFONT Font = CreateFont(-L.Height, 0, 0, 0, L.Weight, 0, 0, 0, 0, 0, 0, 0, 0, L.Face);
    const HGDIOBJ Old = SelectObject(Dc, Font);
    SIZE Extent;
    GetTextExtentPoint32(Dc, L.Text, int(std::strlen(L.Text)), &Extent);
    TextOut(Dc, 10, Y, L.Text, int(std::strlen(L.Text)));
    Boxes.push_back(Bounds(Origin.X + 10, Origin.Y + Y, Extent.cx, Extent.cy));
    Y += Extent.cy + 6;
    // The font must be out of the device context before it is deleted.
    SelectObject(Dc, Old);
    DeleteObject(Font);
  }
  const HGDIOBJ Old = SelectObject(Dc, GetStockObject(DEFAULT_GUI_FONT));
  const char* Captions[] = {"OK", "Cancel", "&Help"};
  for (int I = 0; I < 3; ++I) {
    // The buttons are 75 wide and 82 apart, so they start at 10, 92 and 174 with gaps of seven
    // pixels.
    RECT Button = Bounds(10 + I * 82, Y + 4, 75, 23);
    DrawFrameControl(Dc, &Button, DFC_BUTTON, DFCS_BUTTONPUSH);
    DrawText(Dc, Captions[I], -1, &Button, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  // Centred in the row of buttons: the row starts at Y + 4 and is 23 high, so a 13 pixel box goes
  // (23 - 13) / 2 = 5 lower.
  RECT Check = Bounds(270, Y + 9, 13, 13);
  DrawFrameControl(Dc, &Check, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
  RECT Label = Bounds(288, Y + 4, 120, 23);
  DrawText(Dc, "Show &hints", -1, &Label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  SelectObject(Dc, Old);
  ReleaseDC(Wnd, Dc);
  return Boxes;
}

// Pixels of the box that are neither the text colour nor the face behind it.
int GreyPixels(const TRect& Box) {
  const uint32_t Ink = ColorRefToPixel(GetSysColor(COLOR_BTNTEXT));
  const uint32_t Face = ColorRefToPixel(GetSysColor(COLOR_BTNFACE));
  int N = 0;
  for (int Y = Box.Top; Y < Box.Bottom; ++Y)
    for (int X = Box.Left; X < Box.Right; ++X) N += ScreenPixel(X, Y) != Ink && ScreenPixel(X, Y) != Face;
  return N;
}

// Both renderings of one dialog: crisp interface sizes have no grey edges, large text is smooth
// in both, and neither changes where text goes. The pictures are the ones docs/ shows.
TEST_F(TScreenshot, CrispAndSmoothTextDifferOnlyInTheirInk) {
  // Any scalable font will do, because the two renderings are compared with each other and not
  // with a stored picture.
  ASSERT_TRUE(test::FontsInstalled(test::TFontNeed::AnyScalable));
  const TTextRendering Saved = TextRendering();
  struct TMode {
    TTextRendering Mode;
    const char* Name;
  } Modes[] = {{TTextRendering::Crisp, "crisp"}, {TTextRendering::Smooth, "smooth"}};
  std::vector<std::vector<TRect>> Boxes;
  for (const TMode& M : Modes) {
    // Set before the window exists, so that its caption is painted in the same mode as the sample.
    SetTextRendering(M.Mode);
    const HWND W = CreateWindowEx(WS_EX_DLGMODALFRAME, "#32770", (std::string("Text rendering: ") + M.Name).c_str(),
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 0, 440, 200, nullptr, nullptr,
                                  nullptr, nullptr);
    Pump();
    Boxes.push_back(DrawTextSample(W));
    const std::vector<TRect>& B = Boxes.back();
    // Stops before the last box, the large text, which is checked separately below.
    for (size_t I = 0; I + 1 < B.size(); ++I) {
      if (M.Mode == TTextRendering::Crisp)
        EXPECT_EQ(GreyPixels(B[I]), 0) << M.Name << ": " << SampleLines[I].Text;
      else
        EXPECT_GT(GreyPixels(B[I]), 0) << M.Name << ": " << SampleLines[I].Text;
    }
    EXPECT_GT(GreyPixels(B.back()), 0) << M.Name << ": large text stays smooth";
    std::string Error;
    EXPECT_TRUE(SaveWindowPng(W, test::DocsPicturePath(std::string("text-") + M.Name), Error)) << Error;
    DestroyWindow(W);
    // Clears what the old window left behind before the next one appears in the same place.
    Pump();
  }
  // The rendering mode is a global setting, so it is put back for later tests.
  SetTextRendering(Saved);
  EXPECT_EQ(Boxes[0], Boxes[1]) << "the same extents in both renderings";
}

}  // namespace
}  // namespace fw
