// The fixture the tests of the standard controls share: a form at a known place on the headless
// screen, and a way to put controls on it.
#pragma once

#include "framework/ui/Forms.h"
#include "support/UiTestSupport.h"

namespace fw::test {

class TStdFormTest : public TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    Form = new TForm(Application);
    Form->SetBounds(100, 100, 420, 320);
  }
  // A control owned by the form, on Parent (the form when nullptr), at Bounds.
  template <class T> T* Add(TRect Bounds, TWinControl* Parent = nullptr) {
    T* Control = new T(Form);
    Control->SetParent(Parent ? Parent : Form);
    Control->SetBoundsRect(Bounds);
    return Control;
  }
  void ShowForm() {
    Form->Show();
    PumpMessages();
  }

  TForm* Form = nullptr;
};

}  // namespace fw::test
