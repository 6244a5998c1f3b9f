/*
 * Provides a data module with one image list, empty in its layout, reached through the global
 * ImageCollect. The constructor sets that pointer, and the destructor clears it if it still names
 * this module.
 */
#include "properties/ImgLst.h"

#include "framework/controls/ImgList.h"

namespace ombrix {

using namespace fw;

TImageCollect* ImageCollect = nullptr;

FW_PUBLISHED(TImageCollect) {
  p.Field("ImgList", &TImageCollect::ImgList);
  p.Method<&TImageCollect::ImageCollectCreate>("ImageCollectCreate");
  p.Method<&TImageCollect::ImageCollectDestroy>("ImageCollectDestroy");
}

namespace {

const char* const ImageCollectLayout = R"(object ImageCollect: TImageCollect
  OnCreate = ImageCollectCreate
  OnDestroy = ImageCollectDestroy
  object ImgList: TImageList
    Height = 24
    Width = 24
  end
end)";

}  // namespace

TImageCollect::TImageCollect(TComponent* AOwner) : TDataModule(AOwner) { ImageCollect = this; }

TImageCollect::~TImageCollect() {
  if (ImageCollect == this) ImageCollect = nullptr;
}

void TImageCollect::ImageCollectCreate(TObject*) { SetTag(NativeInt(this)); }

void TImageCollect::ImageCollectDestroy(TObject*) {}

void RegisterImgLst() {
  // Only the layout is guarded against a second call; the class is handed to RegisterClass each
  // time.
  if (!FindLayout(TImageCollect::StaticClass())) RegisterLayout(TImageCollect::StaticClass(), ImageCollectLayout);
  RegisterClass(TImageCollect::StaticClass());
}

}  // namespace ombrix
