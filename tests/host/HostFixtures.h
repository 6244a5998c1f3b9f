// What the tests of the host integration share: host forms with layouts and edit components,
// an IDE that records what the manager asks of it, and a fixture that leaves no global behind.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/controls/ExtCtrls.h"
#include "framework/ui/Forms.h"
#include "framework/controls/StdCtrls.h"
#include "host/FormsLst.h"
#include "host/IdeIntf.h"
#include "host/OmbrixMan.h"
#include "support/UiTestSupport.h"

namespace host_fixtures {

// A host form: labels, an edit, buttons, a panel holding a button, and an edit component.
class TContactsForm : public fw::TForm {
  FW_COMPONENT(TContactsForm, fw::TForm)
public:
  explicit TContactsForm(fw::TComponent* AOwner) : TForm(AOwner) {}
  fw::TLabel* NameLabel = nullptr;
  fw::TEdit* NameEdit = nullptr;
  fw::TButton* SaveButton = nullptr;
  fw::TPanel* Panel1 = nullptr;
  fw::TButton* PanelButton = nullptr;
  ombrix::TOmbrixFormEdit* FormEdit1 = nullptr;
  int Saves = 0;
  void SaveButtonClick(fw::TObject*) { ++Saves; }
};

// A form that must not be designed (its edit component says so).
class TLockedForm : public fw::TForm {
  FW_COMPONENT(TLockedForm, fw::TForm)
public:
  explicit TLockedForm(fw::TComponent* AOwner) : TForm(AOwner) {}
  ombrix::TOmbrixFormEdit* FormEdit1 = nullptr;
};

// A form without an edit component, built in code.
class TPlainForm : public fw::TForm {
  FW_COMPONENT(TPlainForm, fw::TForm)
public:
  explicit TPlainForm(fw::TComponent* AOwner) : TForm(AOwner) {}
};

// Every call the manager makes on the IDE, as text ("InitForm ContactsForm"), with settings a
// test chooses and a design mouse handler that counts and answers as told.
class TRecordingIde : public ombrix::IOmbrixIde {
public:
  std::vector<std::string> Calls;
  bool Smart = false;
  bool Mdi = false;
  bool MainMdi = false;
  fw::TWinControl* Frame = nullptr;
  bool LetMessagesThrough = false;
  std::vector<std::string> MouseCalls;   // "<message> <control name>"

  void StartIDE() override;
  void ModeChange() override;
  void ModeChanged() override;
  ombrix::TOnMouseEvent DesignMouseEvent() override;
  void InitForm(fw::TForm* Form) override;
  bool ResetForm(fw::TForm* Form) override;
  bool GetMdiMode() override { return Mdi; }
  fw::TWinControl* GetParentFrame() override { return Frame; }
  void GetWin(bool ReparentForms) override;
  bool SmartDesignActive() override { return Smart; }
  void EndSmartDesign() override;
  void SpyComponent(fw::TComponent* Component, bool ShowInspector) override;
  void ShowInspector(bool Visible) override;
  void ShowMainWindow(bool Visible) override;
  bool MainWindowMdi() override { return MainMdi; }
  void ShowBrowser(bool Visible) override;
  void RefreshList() override;
  void Refresh() override;

private:
  bool MouseEvent(ombrix::TFormInfo* Sender, fw::TWinControl* AControl, int WParam,
                  ombrix::TMouseHookStruct& MSInfo);
};

// A fresh application (the executable in a temporary folder) and no manager, form info list
// or registered IDE left over from another test.
class THostTest : public fw::test::TUiTest {
protected:
  void SetUp() override;
  void TearDown() override;
  // Makes a form of class T owned by the application, shown.
  template <class T> T* NewForm(bool Shown = true) {
    T* Form = fw::Create<T>(fw::Application);
    if (Shown) Form->Show();
    fw::test::PumpMessages();
    return Form;
  }
};

}  // namespace host_fixtures
