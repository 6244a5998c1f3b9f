// The image list container: one list of 24 by 24 images shared by the designer's windows (the
// main window fills it, the project browser draws from it). A hidden designer object.
#pragma once

#include "framework/controls/Forward.h"
#include "framework/ui/Forms.h"

namespace ombrix {

class TImageCollect : public fw::TDataModule {
  FW_COMPONENT(TImageCollect, fw::TDataModule)
public:
  explicit TImageCollect(fw::TComponent* AOwner);
  ~TImageCollect() override;

  fw::TImageList* ImgList = nullptr;

  // Marks the module as the designer's own (its Tag holds itself).
  void ImageCollectCreate(fw::TObject* Sender);
  void ImageCollectDestroy(fw::TObject* Sender);
};

// The one container while it exists; nullptr otherwise.
extern TImageCollect* ImageCollect;

void RegisterImgLst();

}  // namespace ombrix
