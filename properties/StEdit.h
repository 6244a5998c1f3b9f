// The string list editor dialog: one line per string, OK copies the lines back.
#pragma once

#include "framework/controls/Forward.h"
#include "framework/ui/Forms.h"

namespace fw {
class TBitBtn;
}

namespace ombrix {

class TStringEditor : public fw::TForm {
  FW_COMPONENT(TStringEditor, fw::TForm)
public:
  explicit TStringEditor(fw::TComponent* AOwner);
  ~TStringEditor() override;

  fw::TPanel* Panel1 = nullptr;
  fw::TMemo* Editor = nullptr;
  fw::TPanel* Panel2 = nullptr;
  fw::TBitBtn* BitBtn1 = nullptr;
  fw::TBitBtn* BitBtn2 = nullptr;
};

// The dialog while it shows; nullptr otherwise.
extern TStringEditor* StringEditor;

// Registers the dialog's class and layout with the stream.
void RegisterStEdit();

}  // namespace ombrix
