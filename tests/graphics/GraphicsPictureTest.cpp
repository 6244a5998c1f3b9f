// Pictures: the graphic they hold, files chosen by extension, the registered formats and their
// filters, change notification, and "Data" in component streams.
#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"
#include "core/CoreTestSupport.h"
#include "framework/core/Streams.h"
#include "framework/core/TextForm.h"

namespace graphics_picture_test {
using namespace fw;
using fw::test::FillBitmap;
using fw::test::HexOf;
using fw::test::PixelAt;
using fw::test::PixelsOf;
using fw::test::TGraphicsTest;

// Follows a graphic into a TPicture, out through component streams or files, and back. TPictureBox
// owns a picture and publishes it; its stream data starts with a class name, which tells the
// reader what kind of graphic to create before that graphic reads the rest. Files are matched to a
// kind by extension instead. The table of formats behind this outlives a single test, so the test
// that edits it has to restore its content and order.
class TPictureTest : public TGraphicsTest {};

// Pixel values as scan lines hold them, with red in the high byte; a TColor has red in the low
// byte.
constexpr uint32_t Red = 0xFF0000, Blue = 0x0000FF;

// A component with a picture, as an image control.
class TPictureBox : public TComponent {
  FW_COMPONENT(TPictureBox, TComponent)
public:
  explicit TPictureBox(TComponent* AOwner) : TComponent(AOwner), FPicture(std::make_unique<TPicture>()) {}
  TPicture* Picture() const { return FPicture.get(); }
  void SetPicture(TPicture* Value) { FPicture->Assign(Value); }

private:
  std::unique_ptr<TPicture> FPicture;
};

FW_PUBLISHED(TPictureBox) { p.Property("Picture", &TPictureBox::Picture, &TPictureBox::SetPicture); }

TEST_F(TPictureTest, PictureDataRoundTripsThroughAComponentStream) {
  TPictureBox Box(nullptr);
  Box.SetName("Image1");
  // An empty picture writes no Data property at all.
  EXPECT_EQ(ComponentToText(&Box), "object Image1: TPictureBox\nend\n");
  FillBitmap(*Box.Picture()->Bitmap(), 3, 2, Red);
  Box.Picture()->Bitmap()->ScanLine(1)[2] = Blue;
  const std::string Text = ComponentToText(&Box);
  // The class name as a short string, then the bitmap's own data (its size, then the file).
  EXPECT_EQ(HexOf(Text, "Picture.Data").substr(0, 16 + 8 + 4), "07544269746D6170" "4E000000" "424D") << Text;

  TPictureBox Copy(nullptr);
  TextToComponent(Text, &Copy);
  // Has to come before the call to Bitmap(), which would replace a graphic of another kind with an
  // empty bitmap and so hide a wrong class.
  ASSERT_NE(dyn_cast<TBitmap>(Copy.Picture()->Graphic()), nullptr);
  EXPECT_EQ(PixelsOf(*Copy.Picture()->Bitmap()), PixelsOf(*Box.Picture()->Bitmap()));

  // The same through the binary stream.
  TPictureBox Again(nullptr);
  BinaryToComponent(ComponentToBinary(&Box), &Again);
  EXPECT_EQ(PixelsOf(*Again.Picture()->Bitmap()), PixelsOf(*Box.Picture()->Bitmap()));
}

TEST_F(TPictureTest, PictureDataOfAnIconRoundTrips) {
  TBitmap Source;
  FillBitmap(Source, 4, 4, Blue);
  Source.ScanLine(0)[0] = Red;
  TPictureBox Box(nullptr);
  Box.SetName("Image1");
  Box.Picture()->Icon()->Assign(&Source);
  const std::string Text = ComponentToText(&Box);
  EXPECT_EQ(HexOf(Text, "Picture.Data").substr(0, 12), "055449636F6E") << "'TIcon' first";
  TPictureBox Copy(nullptr);
  TextToComponent(Text, &Copy);
  TIcon* Icon = dyn_cast<TIcon>(Copy.Picture()->Graphic());
  ASSERT_NE(Icon, nullptr);
  EXPECT_EQ(PixelAt(*Icon->Image(), 0, 0), Red);
  EXPECT_EQ(Icon->Width(), 4);
}

TEST_F(TPictureTest, PictureDataOfAnUnknownClassIsKeptAndWrittenBack) {
  // "TPngImage" followed by bytes this program cannot read: another program's picture.
  const std::string Text =
      "object Image1: TPictureBox\n"
      "  Picture.Data = {\n"
      "    0954506E67496D616765010203040506}\n"
      "end\n";
  TPictureBox Box(nullptr);
  // An unknown class name does not raise. The picture shows no graphic but keeps the raw bytes, so
  // loading and saving a form loses nothing, and Assign passes those bytes on as well.
  TextToComponent(Text, &Box);
  EXPECT_EQ(Box.Picture()->Graphic(), nullptr);
  EXPECT_EQ(HexOf(ComponentToText(&Box), "Picture.Data"), "0954506E67496D616765010203040506");
  TPictureBox Copy(nullptr);
  Copy.Picture()->Assign(Box.Picture());
  Copy.SetName("Image1");
  EXPECT_EQ(HexOf(ComponentToText(&Copy), "Picture.Data"), "0954506E67496D616765010203040506");
}

TEST_F(TPictureTest, DamagedPictureDataRaises) {
  const std::string Text =
      "object Image1: TPictureBox\n"
      "  Picture.Data = {07544269746D6170FFFF0000424D}\n"
      "end\n";
  TPictureBox Box(nullptr);
  // The size field FFFF0000 promises 65535 bytes, but only the two of "BM" follow.
  EXPECT_THROW(TextToComponent(Text, &Box), fw::Exception);
}

TEST_F(TPictureTest, PictureFilesAreChosenByExtension) {
  fw::test::TTempDir Dir;
  TBitmap Bitmap;
  FillBitmap(Bitmap, 3, 3, Red);
  Bitmap.SaveToFile(Dir / "a.BMP");
  TIcon Icon;
  Icon.Assign(&Bitmap);
  Icon.SaveToFile(Dir / "b.ico");

  TPicture Picture;
  Picture.LoadFromFile(Dir / "a.BMP");
  EXPECT_NE(dyn_cast<TBitmap>(Picture.Graphic()), nullptr);
  EXPECT_EQ(Picture.Width(), 3);
  Picture.LoadFromFile(Dir / "b.ico");
  EXPECT_NE(dyn_cast<TIcon>(Picture.Graphic()), nullptr);
  Picture.SaveToFile(Dir / "c.ico");
  EXPECT_TRUE(FileExists(Dir / "c.ico"));

  try {
    // This file does not exist, yet the error is about its extension, so the extension is checked
    // before the file is opened.
    Picture.LoadFromFile(Dir / "photo.xyz");
    ADD_FAILURE() << "no error";
  } catch (const EInvalidGraphic& E) {
    EXPECT_EQ(E.Message(), "Unknown picture file extension (.xyz)");
  }
  EXPECT_NE(dyn_cast<TIcon>(Picture.Graphic()), nullptr) << "a failed load keeps the picture";
  fw::test::TTempDir::WriteFile(Dir / "bad.bmp", "BM nonsense");
  EXPECT_THROW(Picture.LoadFromFile(Dir / "bad.bmp"), EInvalidGraphic);
  // Here the extension is known and the content is bad. The icon survives this as well, so a new
  // graphic replaces the old one only after it has loaded.
  EXPECT_NE(dyn_cast<TIcon>(Picture.Graphic()), nullptr);
}

TEST_F(TPictureTest, PictureHoldsACopyAndSwitchesKindOnRequest) {
  TBitmap Bitmap;
  FillBitmap(Bitmap, 2, 2, Red);
  TPicture Picture;
  Picture.SetGraphic(&Bitmap);
  ASSERT_NE(Picture.Graphic(), &Bitmap);
  EXPECT_EQ(PixelsOf(*Picture.Bitmap()), PixelsOf(Bitmap));
  Bitmap.ScanLine(0)[0] = Blue;
  EXPECT_EQ(PixelAt(*Picture.Bitmap(), 0, 0), Red);

  // The bitmap is dropped, not converted. Asking for Bitmap() or Icon() can therefore destroy the
  // content; Graphic() looks without changing anything.
  TIcon* Icon = Picture.Icon();   // not an icon yet: an empty one takes the bitmap's place
  EXPECT_TRUE(Icon->Empty());
  EXPECT_EQ(Picture.Graphic(), Icon);

  TBitmap Out;
  Picture.Bitmap()->Assign(&Bitmap);
  Out.Assign(&Picture);           // a picture assigns its graphic
  EXPECT_EQ(PixelAt(Out, 0, 0), Blue);
  Picture.Assign(nullptr);
  EXPECT_EQ(Picture.Graphic(), nullptr);
  EXPECT_EQ(Picture.Width(), 0);
}

TEST_F(TPictureTest, PictureHearsOfChangesToItsGraphic) {
  struct TCounter {
    void Changed(TObject*) { ++Count; }
    int Count = 0;
  } Counter;
  TPicture Picture;
  Picture.SetOnChange(Bind<&TCounter::Changed>(&Counter));
  TBitmap* Bitmap = Picture.Bitmap();
  EXPECT_EQ(Counter.Count, 1);
  Bitmap->SetSize(4, 4);
  Bitmap->Canvas()->FillRect({0, 0, 2, 2});
  // One notice came from creating the bitmap, one from SetSize and one from drawing, which reaches
  // the picture through the bitmap's canvas.
  EXPECT_EQ(Counter.Count, 3);
}

TEST_F(TPictureTest, FileFormatsGiveFiltersAndNewGraphicsByName) {
  EXPECT_EQ(GraphicFilter(nullptr), "All (*.bmp;*.ico)|*.bmp;*.ico|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico");
  EXPECT_EQ(GraphicFilter(TBitmap::StaticClass()), "All (*.bmp)|*.bmp|Bitmaps (*.bmp)|*.bmp");
  EXPECT_EQ(GraphicExtension(TIcon::StaticClass()), "ico");
  EXPECT_EQ(GraphicFileMask(TGraphic::StaticClass()), "*.bmp;*.ico");
  EXPECT_NE(dyn_cast<TBitmap>(CreateGraphicByClassName("tbitmap").get()), nullptr);
  // An unknown name gives null and does not raise.
  EXPECT_EQ(CreateGraphicByClassName("TMetafile"), nullptr);

  // A format registered later is found by its extension, and goes again when unregistered.
  TPicture::RegisterFileFormat<TBitmap>("dib", "Device-independent bitmaps");
  EXPECT_EQ(GraphicFileMask(nullptr), "*.bmp;*.ico;*.dib");
  // Removes both extensions of the class, bmp as well as dib. Registering bmp again puts it at the
  // end, after ico.
  TPicture::UnregisterGraphicClass(TBitmap::StaticClass());
  EXPECT_EQ(GraphicFileMask(nullptr), "*.ico");
  TPicture::RegisterFileFormat<TBitmap>("bmp", "Bitmaps");
  EXPECT_EQ(GraphicFileMask(nullptr), "*.ico;*.bmp");
  // Put the table back as the other tests expect it.
  TPicture::UnregisterGraphicClass(TIcon::StaticClass());
  // Taking ico out and adding it again moves it behind bmp, which restores the order the filter
  // strings above rely on. The checks before this are non-fatal, so a failure among them does not
  // skip the repair.
  TPicture::RegisterFileFormat<TIcon>("ico", "Icons");
}

}  // namespace graphics_picture_test
