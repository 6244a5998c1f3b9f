// What the designer's tests share: the library registered as a host's start-up does it, a
// stand-in main window carrying the elements the IDE core binds and drives (the real one comes
// with the shell's main window), and a fixture that leaves no global behind.
#pragma once

#include <gtest/gtest.h>

#include "framework/controls/Forward.h"
#include "framework/ui/Forms.h"
#include "ide/OmIde.h"
#include "support/UiTestSupport.h"

namespace designer_fixtures {

// The IDE main window's elements by their names, laid out in text form: the menu and its bar
// copies, the tool and mode buttons, the position labels, rulers, the MDI frame and the logo.
class TStandInMain : public fw::TForm, public ombrix::IIdeMainWindow {
  FW_COMPONENT(TStandInMain, fw::TForm)
public:
  explicit TStandInMain(fw::TComponent* AOwner) : TForm(AOwner) {}
  void InitMainWindow() override { ++Inits; }
  bool MainMdiMode() const override { return Mdi; }
  void SetMainMdiMode(bool Value) override { Mdi = Value; }
  void RefreshMainWindow() override { ++Refreshes; }
  bool Mdi = false;
  int Inits = 0;
  int Refreshes = 0;
};

// A stand-in project browser window.
class TStandInBrowser : public fw::TForm {
  FW_COMPONENT(TStandInBrowser, fw::TForm)
public:
  explicit TStandInBrowser(fw::TComponent* AOwner) : TForm(AOwner) {}
};

// A designed host form with a button.
class TDesignedForm : public fw::TForm {
  FW_COMPONENT(TDesignedForm, fw::TForm)
public:
  explicit TDesignedForm(fw::TComponent* AOwner) : TForm(AOwner) {}
  fw::TButton* Button1 = nullptr;
  int OwnPaints = 0;
  void FormPaint(fw::TObject*) { ++OwnPaints; }
};

// A fresh application with the designer library registered and no IDE, manager, form info list
// or window classes left over.
class TDesignerTest : public fw::test::TUiTest {
protected:
  void SetUp() override;
  void TearDown() override;
  // The stand-in windows as the classes Init makes.
  static void UseStandInWindows();
  template <class T>
  T* NewForm(bool Shown = true) {
    T* Form = fw::Create<T>(fw::Application);
    if (Shown) Form->Show();
    fw::test::PumpMessages();
    return Form;
  }
  TStandInMain* Main() const;
};

}  // namespace designer_fixtures
