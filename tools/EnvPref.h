// The environment preferences dialog: the form designer's grid, the rubber band's look and the
// rulers, read from the IDE object and written back when the user confirms.
#pragma once

#include "framework/controls/Forward.h"
#include "framework/ui/Forms.h"

namespace ombrix {

class TColorCombo;

class TFrmPref : public fw::TForm {
  FW_COMPONENT(TFrmPref, fw::TForm)
public:
  explicit TFrmPref(fw::TComponent* AOwner);

  // Handlers
  // Fills the controls from the IDE object.
  void FormCreate(fw::TObject* Sender);
  // Writes the controls back into the IDE object. A grid step below 1 is refused: the dialog
  // says so beside its box, stays open and applies nothing. A step that is no number raises
  // EConvertError once the check boxes and the colour are written.
  void Button1Click(fw::TObject* Sender);

  // Components
  fw::TPageControl* PageControl1 = nullptr;
  fw::TTabSheet* TabSheet1 = nullptr;
  fw::TGroupBox* GroupBox1 = nullptr;
  fw::TCheckBox* DispGrid = nullptr;
  fw::TCheckBox* SnapGrid = nullptr;
  fw::TCheckBox* FillRect = nullptr;
  fw::TEdit* E1 = nullptr;
  fw::TEdit* E2 = nullptr;
  fw::TLabel* StepError1 = nullptr;
  fw::TLabel* StepError2 = nullptr;
  TColorCombo* CC1 = nullptr;
  fw::TGroupBox* GroupBox2 = nullptr;
  fw::TCheckBox* SRX = nullptr;
  fw::TCheckBox* SRY = nullptr;
  fw::TButton* Button1 = nullptr;
  fw::TButton* Button2 = nullptr;
  fw::TButton* Button3 = nullptr;

private:
  // Shows Error beside the box when Text is a number below 1; true when the step is refused.
  static bool RefuseStep(const fw::TEdit* Box, fw::TLabel* Error);
};

// Registers the dialog's class with the stream.
void RegisterEnvPref();

}  // namespace ombrix
