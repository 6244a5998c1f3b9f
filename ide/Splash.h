// The start-up window: the product name cut out as the window's shape above a progress strip,
// with the search animations, shown while the IDE starts.
#pragma once

#include "framework/controls/Forward.h"
#include "framework/ui/Forms.h"

namespace fw {
class TAnimate;
class TProgressBar;
}  // namespace fw

namespace ombrix {

// Borderless, always on top, centred; its region keeps only the letters and the progress bar.
// Each tick of Timer1 moves P1 on by 5.
class TFrmSplash : public fw::TForm {
  FW_COMPONENT(TFrmSplash, fw::TForm)
public:
  explicit TFrmSplash(fw::TComponent* AOwner);
  ~TFrmSplash() override;

  fw::TProgressBar* P1 = nullptr;
  fw::TAnimate* Animate1 = nullptr;
  fw::TAnimate* Animate2 = nullptr;
  fw::TAnimate* Animate3 = nullptr;
  fw::TAnimate* Animate4 = nullptr;
  fw::TAnimate* Animate5 = nullptr;
  fw::TAnimate* Animate6 = nullptr;
  fw::TTimer* Timer1 = nullptr;

  void FormCreate(fw::TObject* Sender);
  void Timer1Timer(fw::TObject* Sender);

private:
  // The text "Ombrix" in bold 90-point serif and P1's rectangle, through a path, as the region.
  void CutToShape();
};

// The start-up window while StartIDE runs; nullptr otherwise.
extern TFrmSplash* FrmSplash;

// Registers the window's class and layout with the stream.
void RegisterSplash();

}  // namespace ombrix
