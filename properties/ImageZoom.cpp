/*
 * Shows an image stretched over a borderless window that frees itself when dismissed. A click on
 * the panel or the image, or the loss of activation, calls Close; FormClose then answers with
 * caFree. The constructor publishes the window in FormZoom and the destructor withdraws it.
 */
#include "properties/ImageZoom.h"

#include "framework/controls/ExtCtrls.h"

namespace ombrix {

using namespace fw;

TFormZoom* FormZoom = nullptr;

FW_PUBLISHED(TFormZoom) {
  p.Field("Panel1", &TFormZoom::Panel1);
  p.Field("Image", &TFormZoom::Image);
  p.Method<&TFormZoom::FormDeactivate>("FormDeactivate");
  p.Method<&TFormZoom::FormClose>("FormClose");
  p.Method<&TFormZoom::ImageClick>("ImageClick");
}

namespace {

const char* const FormZoomLayout = R"(object FormZoom: TFormZoom
  Left = 0
  Top = 0
  BorderStyle = bsNone
  ClientHeight = 120
  ClientWidth = 120
  OnClose = FormClose
  OnDeactivate = FormDeactivate
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 120
    Height = 120
    Align = alClient
    BorderWidth = 5
    OnClick = ImageClick
    object Image: TImage
      Left = 6
      Top = 6
      Width = 108
      Height = 108
      Align = alClient
      Stretch = True
      OnClick = ImageClick
    end
  end
end)";

}  // namespace

TFormZoom::TFormZoom(TComponent* AOwner) : TForm(AOwner) { FormZoom = this; }

TFormZoom::~TFormZoom() {
  // A newer window may have taken over the global, and its pointer has to stay.
  if (FormZoom == this) FormZoom = nullptr;
}

void TFormZoom::FormDeactivate(TObject*) { Close(); }

// After Close the window is due to be freed, so a pointer taken from FormZoom must not be kept
// across it.
void TFormZoom::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TFormZoom::ImageClick(TObject*) { Close(); }

void RegisterImageZoom() {
  if (!FindLayout(TFormZoom::StaticClass())) RegisterLayout(TFormZoom::StaticClass(), FormZoomLayout);
  RegisterClass(TFormZoom::StaticClass());
}

}  // namespace ombrix
