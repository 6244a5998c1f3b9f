// Tests of image lists: splitting strips into images with a mask or a transparent colour,
// drawing with and without the mask and disabled, editing the list, telling listeners, and the
// stream form of the images.
#include <gtest/gtest.h>

#include "framework/core/Filer.h"
#include "framework/core/Streams.h"
#include "framework/controls/ImgList.h"
#include "support/UiTestSupport.h"

namespace fw {
namespace {

constexpr uint32_t Red = 0xFF0000, Blue = 0x0000FF, Key = 0xFF00FF, White = 0xFFFFFF, Black = 0;

// A strip of Count 4 x 4 images side by side: image i has a solid square of Colors[i] in its
// top-left 2 x 2 pixels and the key colour elsewhere.
std::unique_ptr<TBitmap> Strip(const std::vector<uint32_t>& Colors) {
  auto B = std::make_unique<TBitmap>();
  B->SetSize(4 * int(Colors.size()), 4);
  for (int Y = 0; Y < 4; ++Y)
    for (int X = 0; X < B->Width(); ++X) B->ScanLine(Y)[X] = (X % 4 < 2 && Y < 2) ? Colors[size_t(X / 4)] : Key;
  return B;
}

std::unique_ptr<TBitmap> Blank(int W, int H, uint32_t Color) {
  auto B = std::make_unique<TBitmap>();
  B->SetSize(W, H);
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) B->ScanLine(Y)[X] = Color;
  return B;
}

class ImageListTest : public test::TUiTest {
protected:
  void SetUp() override {
    test::TUiTest::SetUp();
    List = new TImageList(Application);
    List->SetSize(4, 4);
  }
  TImageList* List = nullptr;
};

TEST_F(ImageListTest, AddMaskedSplitsAStripAndTakesTheColourAsTransparent) {
  const auto Source = Strip({Red, Blue, White});
  EXPECT_EQ(List->AddMasked(Source.get(), TColor(int32_t(RGB(255, 0, 255)))), 0);
  ASSERT_EQ(List->Count(), 3);
  EXPECT_FALSE(List->IsTransparentPixel(1, 0, 0));
  EXPECT_TRUE(List->IsTransparentPixel(1, 3, 3));
  EXPECT_TRUE(List->IsTransparentPixel(1, 9, 0)) << "outside the image";
  TBitmap Out;
  List->GetBitmap(1, &Out);
  EXPECT_EQ(Out.Width(), 4);
  EXPECT_EQ(Out.ScanLine(1)[1], Blue);
  TBitmap Mask;
  List->GetMask(2, &Mask);
  EXPECT_EQ(Mask.ScanLine(0)[0], Black);
  EXPECT_EQ(Mask.ScanLine(3)[3], White) << "white where transparent";
  // The bitmap's own transparent colour: its bottom-left pixel.
  EXPECT_EQ(List->AddMasked(Source.get(), clDefault), 3);
  EXPECT_TRUE(List->IsTransparentPixel(3, 3, 3));
  // A bitmap narrower than an image gives one, padded with transparent pixels.
  const auto Narrow = Blank(2, 4, Red);
  EXPECT_EQ(List->Add(Narrow.get(), nullptr), 6);
  EXPECT_FALSE(List->IsTransparentPixel(6, 1, 1));
  EXPECT_TRUE(List->IsTransparentPixel(6, 3, 1));
  const TBitmap Empty;
  EXPECT_EQ(List->Add(const_cast<TBitmap*>(&Empty), nullptr), -1);
}

TEST_F(ImageListTest, DrawLeavesTransparentPixelsAloneAndDisabledImagesAreEmbossed) {
  const auto Source = Strip({Red});
  List->AddMasked(Source.get(), TColor(int32_t(RGB(255, 0, 255))));
  const auto Target = Blank(8, 8, White);
  List->Draw(Target->Canvas(), 2, 2, 0);
  EXPECT_EQ(Target->ScanLine(2)[2], Red);
  EXPECT_EQ(Target->ScanLine(3)[3], Red);
  EXPECT_EQ(Target->ScanLine(4)[4], White) << "transparent: the target shows through";
  List->Draw(Target->Canvas(), 0, 0, 7);   // no such image: nothing happens
  EXPECT_EQ(Target->ScanLine(0)[0], White);

  const auto Disabled = Blank(8, 8, White);
  List->Draw(Disabled->Canvas(), 2, 2, 0, false);
  EXPECT_EQ(Disabled->ScanLine(2)[2], test::PixelOfColor(clBtnShadow)) << "ink in the shadow colour";
  EXPECT_EQ(Disabled->ScanLine(4)[4], test::PixelOfColor(clBtnHighlight)) << "its highlight one pixel down right";
  EXPECT_EQ(Disabled->ScanLine(6)[6], White);

  List->SetMasked(false);
  const auto Opaque = Blank(8, 8, White);
  List->Draw(Opaque->Canvas(), 2, 2, 0);
  EXPECT_EQ(Opaque->ScanLine(4)[4], Key) << "unmasked images draw every pixel";
}

TEST_F(ImageListTest, EditingTheListKeepsOrderTellsListenersAndChecksIndexes) {
  int Changes = 0;
  TChangeLink Link;
  Link.OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, List);
    ++Changes;
  };
  List->RegisterChanges(&Link);
  const auto Source = Strip({Red, Blue, White});
  List->BeginUpdate();
  List->AddMasked(Source.get(), TColor(int32_t(RGB(255, 0, 255))));
  List->AddMasked(Source.get(), TColor(int32_t(RGB(255, 0, 255))));
  List->EndUpdate();
  EXPECT_EQ(Changes, 1) << "one change for the batch";
  List->Move(0, 2);
  TBitmap Out;
  List->GetBitmap(2, &Out);
  EXPECT_EQ(Out.ScanLine(0)[0], Red);
  List->Delete(0);
  EXPECT_EQ(List->Count(), 5);
  EXPECT_THROW(List->Delete(5), EInvalidOperation);
  EXPECT_THROW(List->GetBitmap(-1, &Out), EInvalidOperation);
  List->SetWidth(8);
  EXPECT_EQ(List->Count(), 0) << "images of another size cannot stay";
  EXPECT_EQ(Changes, 4);
  EXPECT_THROW(List->SetSize(0, 4), EInvalidOperation);
  {
    TChangeLink Gone;
    List->RegisterChanges(&Gone);
  }   // a link that goes unregisters itself
  List->Clear();
  List->AddMasked(Source.get(), clDefault);
  EXPECT_EQ(Changes, 5);
}

TEST_F(ImageListTest, TheImagesAndMasksGoThroughTheStream) {
  const auto Source = Strip({Red, Blue, White, Red, Blue});
  List->AddMasked(Source.get(), TColor(int32_t(RGB(255, 0, 255))));
  List->SetName("Images");
  const std::string Bytes = ComponentToBinary(List);
  TImageList* Copy = new TImageList(Application);
  BinaryToComponent(Bytes, Copy);
  EXPECT_EQ(Copy->Width(), 4);
  ASSERT_EQ(Copy->Count(), 5) << "five images in rows of four";
  for (int I = 0; I < 5; ++I)
    for (int Y = 0; Y < 4; ++Y)
      for (int X = 0; X < 4; ++X)
        EXPECT_EQ(Copy->IsTransparentPixel(I, X, Y), List->IsTransparentPixel(I, X, Y)) << I << " " << X << "," << Y;
  TBitmap A, B;
  List->GetBitmap(4, &A);
  Copy->GetBitmap(4, &B);
  EXPECT_EQ(B.ScanLine(1)[1], A.ScanLine(1)[1]);

  // A header counting more images than the bitmap holds is refused with a reason.
  const size_t At = Bytes.find("IL\x01\x01");
  ASSERT_NE(At, std::string::npos);
  std::string Damaged = Bytes;
  Damaged[At + 4] = '\xFF';
  Damaged[At + 5] = '\x7F';
  TImageList* Broken = new TImageList(Application);
  try {
    BinaryToComponent(Damaged, Broken);
    ADD_FAILURE() << "damaged image list data was read";
  } catch (const EReadError& E) {
    EXPECT_NE(std::string(E.Message()).find("fewer images"), std::string::npos) << E.Message();
  }
  EXPECT_EQ(Broken->Count(), 0);
}

}  // namespace
}  // namespace fw
