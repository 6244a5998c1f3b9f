// The host forms of the tests, the recording IDE and the fixture.
#include "HostFixtures.h"

#include "framework/ui/Controls.h"

namespace host_fixtures {

using namespace fw;
using namespace ombrix;

// Defines the forms that the host tests work on, an IDE that writes down each request as text, and
// the fixture that clears the globals between tests. A form publishes its fields and methods by
// name, and its layout text uses those names to fill the pointers and connect the events. The
// recording IDE does nothing else with a request, so a test can compare its Calls list with the
// expected sequence. The fixture checks for a leftover manager before a test and again after the
// application has gone.
FW_PUBLISHED(TContactsForm) {
  p.Field("NameLabel", &TContactsForm::NameLabel);
  p.Field("NameEdit", &TContactsForm::NameEdit);
  p.Field("SaveButton", &TContactsForm::SaveButton);
  p.Field("Panel1", &TContactsForm::Panel1);
  p.Field("PanelButton", &TContactsForm::PanelButton);
  p.Field("FormEdit1", &TContactsForm::FormEdit1);
  p.Method<&TContactsForm::SaveButtonClick>("SaveButtonClick");
}
// Object names must match the published fields, and SaveButtonClick the published method. Tests
// also click at fixed points, such as 300, 180 on the bare form and 150, 80 on Panel1, so moving
// or resizing controls here can break them.
FW_LAYOUT(TContactsForm, R"(object ContactsForm: TContactsForm
  Left = 40
  Top = 30
  Width = 360
  Height = 240
  Caption = 'Contacts'
  object NameLabel: TLabel
    Left = 8
    Top = 12
    Caption = 'Name'
  end
  object NameEdit: TEdit
    Left = 60
    Top = 8
    Width = 160
    Text = 'Ada'
  end
  object SaveButton: TButton
    Left = 230
    Top = 8
    Width = 80
    Height = 25
    Caption = 'Save'
    OnClick = SaveButtonClick
  end
  object Panel1: TPanel
    Left = 8
    Top = 60
    Width = 200
    Height = 100
    object PanelButton: TButton
      Left = 10
      Top = 10
      Width = 80
      Height = 25
      Caption = 'Inside'
    end
  end
  object FormEdit1: TOmbrixFormEdit
    UserName = 'clerk'
  end
end)")

FW_PUBLISHED(TLockedForm) { p.Field("FormEdit1", &TLockedForm::FormEdit1); }
FW_LAYOUT(TLockedForm, R"(object LockedForm: TLockedForm
  Left = 420
  Top = 30
  Width = 200
  Height = 150
  Caption = 'Locked'
  object FormEdit1: TOmbrixFormEdit
    AllowDesignMode = False
  end
end)")

FW_PUBLISHED(TPlainForm) {}

// ---- TRecordingIde ------------------------------------------------------------------------------

namespace {
// The manager may not exist when a call is recorded, so that case gets a text of its own. Any mode
// other than pmDesign reads as pmRun.
std::string ModeText() {
  if (!OmbrixManager) return "no manager";
  return OmbrixManager->Mode() == pmDesign ? "pmDesign" : "pmRun";
}
// Accepts null, so a call made without a component is recorded as "nil" and does not crash the
// test.
std::string NameOf(const TComponent* C) { return C ? C->Name() : "nil"; }
std::string TrueFalse(bool Value) { return Value ? "True" : "False"; }
}  // namespace

void TRecordingIde::StartIDE() { Calls.push_back("StartIDE"); }
// The mode is read at the moment of the call, so the text shows whether the manager had already
// switched when it announced the change.
void TRecordingIde::ModeChange() { Calls.push_back("ModeChange " + ModeText()); }
void TRecordingIde::ModeChanged() { Calls.push_back("ModeChanged " + ModeText()); }

// The handler is bound to this object, so the IDE must outlive each entry that uses it.
TOnMouseEvent TRecordingIde::DesignMouseEvent() { return Bind<&TRecordingIde::MouseEvent>(this); }

// Mouse messages go into a list of their own, so they do not disturb the order of Calls. The
// default answer is False, which swallows the message.
bool TRecordingIde::MouseEvent(TFormInfo*, TWinControl* AControl, int WParam, TMouseHookStruct&) {
  MouseCalls.push_back(std::to_string(WParam) + " " + NameOf(AControl));
  return LetMessagesThrough;
}

void TRecordingIde::InitForm(TForm* Form) { Calls.push_back("InitForm " + NameOf(Form)); }

bool TRecordingIde::ResetForm(TForm* Form) {
  Calls.push_back("ResetForm " + NameOf(Form));
  return true;
}

void TRecordingIde::GetWin(bool ReparentForms) { Calls.push_back("GetWin " + TrueFalse(ReparentForms)); }
void TRecordingIde::EndSmartDesign() { Calls.push_back("EndSmartDesign"); }

void TRecordingIde::SpyComponent(TComponent* Component, bool ShowInspector) {
  // The flag becomes a word, for example "SpyComponent NameEdit show".
  Calls.push_back("SpyComponent " + NameOf(Component) + (ShowInspector ? " show" : " quiet"));
}

void TRecordingIde::ShowInspector(bool Visible) { Calls.push_back("ShowInspector " + TrueFalse(Visible)); }
void TRecordingIde::ShowMainWindow(bool Visible) { Calls.push_back("ShowMainWindow " + TrueFalse(Visible)); }
void TRecordingIde::ShowBrowser(bool Visible) { Calls.push_back("ShowBrowser " + TrueFalse(Visible)); }
void TRecordingIde::RefreshList() { Calls.push_back("RefreshList"); }
void TRecordingIde::Refresh() { Calls.push_back("Refresh"); }

// ---- THostTest ----------------------------------------------------------------------------------

void THostTest::SetUp() {
  TUiTest::SetUp();
  // A fatal failure in SetUp makes the test framework skip the test body, so no test runs with a
  // manager from an earlier one.
  ASSERT_EQ(OmbrixManager, nullptr) << "a manager outlived its application";
}

void THostTest::TearDown() {
  RegisterOmbrixIde(nullptr);
  // Deleting the list also removes its mouse hook, and this happens while the application and its
  // forms still exist. The pointer is cleared so that the next test starts without a list.
  delete FormInfoList;
  FormInfoList = nullptr;
  TUiTest::TearDown();
  // This check has to follow the base TearDown, since the manager goes away only together with the
  // application.
  EXPECT_EQ(OmbrixManager, nullptr) << "the manager went with the application";
}

}  // namespace host_fixtures
