// The zoom window: a picture enlarged over the image that was double-clicked. A click on it,
// or its losing the activation, closes it, and closing frees it.
#pragma once

#include "framework/controls/Forward.h"
#include "framework/ui/Forms.h"

namespace fw {
class TImage;
}

namespace ombrix {

class TFormZoom : public fw::TForm {
  FW_COMPONENT(TFormZoom, fw::TForm)
public:
  explicit TFormZoom(fw::TComponent* AOwner);
  ~TFormZoom() override;

  fw::TPanel* Panel1 = nullptr;
  fw::TImage* Image = nullptr;

  void FormDeactivate(fw::TObject* Sender);
  void FormClose(fw::TObject* Sender, fw::TCloseAction& Action);
  void ImageClick(fw::TObject* Sender);
};

// The window while it shows; nullptr otherwise.
extern TFormZoom* FormZoom;

void RegisterImageZoom();

}  // namespace ombrix
