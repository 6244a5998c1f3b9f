// The fixture the tests of the extra visual components share: a form at a known place on the
// headless screen, and a way to put components on it.
#pragma once

#include "framework/ui/Forms.h"
#include "support/UiTestSupport.h"

namespace ombrix::test {

class TComponentsTest : public fw::test::TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    Form = new fw::TForm(fw::Application);
    Form->SetBounds(100, 100, 420, 300);
  }
  // A control owned by the form, on Parent (the form when nullptr), at Bounds.
  template <class T> T* Add(fw::TRect Bounds, fw::TWinControl* Parent = nullptr) {
    T* Control = new T(Form);
    Control->SetParent(Parent ? Parent : Form);
    Control->SetBoundsRect(Bounds);
    return Control;
  }
  void ShowForm() {
    Form->Show();
    fw::test::PumpMessages();
  }

  fw::TForm* Form = nullptr;
};

}  // namespace ombrix::test
