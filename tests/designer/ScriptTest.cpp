// Tests of the command manager: execution and its refusals, state reaching the bound elements
// only on a change, binding through Tag, duplicate identifiers and destroyed elements.
#include <gtest/gtest.h>

#include "framework/ui/Menus.h"
#include "framework/controls/StdCtrls.h"
#include "shell/Script.h"
#include "support/UiTestSupport.h"

namespace {

using namespace fw;
using namespace ombrix;
using test::Click;

// A form whose buttons dispatch by Tag through one handler, as the IDE's main window does.
class TCmdForm : public TForm {
  FW_COMPONENT(TCmdForm, TForm)
public:
  explicit TCmdForm(TComponent* AOwner) : TForm(AOwner) {}
  TButton* OpenButton = nullptr;
  TButton* SaveButton = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* SaveItem = nullptr;
  // Not owned by the form. It must be set before the first click, because IDECmd uses it
  // unchecked.
  TCmdManager* Commands = nullptr;
  // One handler serves each element: the Tag says which command to run, and the element itself
  // goes along as parameter 0. This is why binding an element means writing its Tag.
  void IDECmd(TObject* Sender) {
    Commands->Execute(int(static_cast<TComponent*>(Sender)->Tag()), {Sender});
  }
};

}  // namespace

// The layout finds members and the OnClick handler by these names, so a renamed entry must be
// changed in the layout as well.
FW_PUBLISHED(TCmdForm) {
  p.Field("OpenButton", &TCmdForm::OpenButton);
  p.Field("SaveButton", &TCmdForm::SaveButton);
  p.Field("MainMenu1", &TCmdForm::MainMenu1);
  p.Field("SaveItem", &TCmdForm::SaveItem);
  p.Method<&TCmdForm::IDECmd>("IDECmd");
}
// SaveButton is designed disabled and with Tag 77 on purpose: the tests check that a fresh command
// leaves the first alone and that binding overwrites the second.
FW_LAYOUT(TCmdForm, R"(object CmdForm: TCmdForm
  Width = 300
  Height = 200
  Menu = MainMenu1
  object OpenButton: TButton
    Left = 8
    Top = 8
    Caption = 'Open'
    OnClick = IDECmd
  end
  object SaveButton: TButton
    Left = 100
    Top = 8
    Caption = 'Save'
    Enabled = False
    Tag = 77
    OnClick = IDECmd
  end
  object MainMenu1: TMainMenu
    object SaveItem: TMenuItem
      Caption = 'Save'
      OnClick = IDECmd
    end
  end
end)")

namespace {

// Records every procedure run and notification, by command name.
class CmdManager_ : public test::TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    Form = Create<TCmdForm>(Application);
    // The form gets a pointer to the fixture's own manager, so commands a test adds later can be
    // reached by clicks.
    Form->Commands = &Manager;
    Form->Show();
    test::PumpMessages();
  }
  TCmdRef* AddLogged(int Id, const std::string& Name, void* Result = nullptr) {
    return Manager.Add(Id, Name, Proc(Name, Result), Notify());
  }
  // Name and Result are captured by value because the procedure runs long after this call has
  // returned. The sender is added to the line only when parameter 0 is present, so Execute(id, {})
  // logs the bare name.
  TExecProc Proc(const std::string& Name, void* Result) {
    return [this, Name, Result](TCmdParams Param) {
      Log.push_back(Name + (ParamAt(Param, 0)
                                ? " from " + static_cast<TComponent*>(ParamAt(Param, 0))->Name()
                                : ""));
      return Result;
    };
  }
  // The sender of the notification is the command itself, not the element that was clicked, which
  // is what allows the cast to TCmdRef.
  TNotifyEvent Notify() {
    return
        [this](TObject* Sender) { Log.push_back("done " + static_cast<TCmdRef*>(Sender)->ActionText); };
  }
  TCmdManager Manager;
  TCmdForm* Form = nullptr;
  std::vector<std::string> Log;
};

using Lines = std::vector<std::string>;

TEST_F(CmdManager_, ExecuteRunsTheProcedureThenTheNotificationAndGivesItsResult) {
  int Token = 0;
  TCmdRef* Open = AddLogged(-2, "ID_MNU_FILEOPEN", &Token);
  EXPECT_EQ(Open->Id, -2);
  EXPECT_EQ(Open->SenderText, "ID_MNU_FILEOPEN");
  EXPECT_EQ(Manager.Commands()->Strings(0), "-2");
  // The address of a local serves as a result that nothing else could return by chance, so the
  // check proves that the procedure's own value is passed through.
  EXPECT_EQ(Manager.Execute(-2, {Form->OpenButton, nullptr}), &Token);
  EXPECT_EQ(Log, (Lines{"ID_MNU_FILEOPEN from OpenButton", "done ID_MNU_FILEOPEN"}));
}

TEST_F(CmdManager_, DisabledProcedureLessAndUnknownCommandsRunNothing) {
  int Token = 0;
  // Three different refusals follow: a disabled command, one without a procedure and an unknown
  // identifier. Execute answers each with null, so a caller cannot tell them from a procedure that
  // returned null.
  AddLogged(-4, "ID_MNU_FILESAVE", &Token)->SetEnabled(false);
  Manager.Add(-1, "ID_MNU_FILE", nullptr, Notify());
  EXPECT_EQ(Manager.Execute(-4, {}), nullptr);
  EXPECT_EQ(Manager.Execute(-1, {}), nullptr);
  EXPECT_EQ(Manager.Execute(-999, {}), nullptr);
  EXPECT_TRUE(Log.empty()) << "neither a procedure nor a notification ran";
  // The direct lookups are stricter than Execute and raise. Two commands are registered, so
  // position 2 is the first one past the end.
  EXPECT_THROW(Manager.GetCmdById(-999), EStringListError);
  EXPECT_THROW(Manager.GetCmdByIndex(2), EStringListError);
}

TEST_F(CmdManager_, AFailingProcedurePropagatesAndSkipsTheNotification) {
  TCmdRef* Cmd = Manager.Add(
      -3, "ID_MNU_FILENEW", [](TCmdParams) -> void* { throw EConvertError("bad"); }, Notify());
  // The exception leaves Execute before the notification is reached, so the log stays empty. The
  // command remains enabled and can be run again.
  EXPECT_THROW(Manager.Execute(-3, {}), EConvertError);
  EXPECT_TRUE(Log.empty());
  EXPECT_TRUE(Cmd->Enabled());
}

TEST_F(CmdManager_, StateReachesTheBoundElementsOnlyOnAChange) {
  TCmdRef* Save = AddLogged(-4, "ID_MNU_FILESAVE");
  Save->AddControls({Form->SaveButton, Form->SaveItem});
  // The button was designed disabled: true on a fresh command leaves it so.
  Save->SetEnabled(true);
  Save->SetVisible(true);
  EXPECT_FALSE(Form->SaveButton->Enabled());
  EXPECT_TRUE(Form->SaveItem->Enabled());
  Save->SetEnabled(false);
  EXPECT_FALSE(Form->SaveItem->Enabled()) << "menu items through their own setter";
  Save->SetEnabled(true);
  EXPECT_TRUE(Form->SaveButton->Enabled());
  EXPECT_TRUE(Form->SaveItem->Enabled());
  Save->SetVisible(false);
  EXPECT_FALSE(Form->SaveButton->Visible());
  EXPECT_FALSE(Form->SaveItem->Visible());
  // Visibility never stops a command.
  Manager.Execute(-4, {});
  EXPECT_EQ(Log.size(), 2u);
}

TEST_F(CmdManager_, TheTableWideStateActsOnChangesOfTheTableAndOfEachCommand) {
  TCmdRef* Open = AddLogged(-2, "ID_MNU_FILEOPEN");
  TCmdRef* Save = AddLogged(-4, "ID_MNU_FILESAVE");
  Open->AddControl(Form->OpenButton);
  Save->AddControl(Form->SaveButton);
  Save->SetEnabled(false);
  Form->SaveButton->SetEnabled(true);  // by other code: the flag does not follow
  // The table passes its state to each command, which acts only if its own flag changes. Open goes
  // from true to false and disables its button; Save is false already, so the button enabled
  // behind its back stays enabled.
  Manager.SetEnabled(false);
  EXPECT_FALSE(Form->OpenButton->Enabled());
  EXPECT_TRUE(Form->SaveButton->Enabled()) << "the save command was disabled already";
  Manager.SetEnabled(true);
  EXPECT_TRUE(Open->Enabled());
  // Switching the table back on enables each command, including Save, which had been disabled on
  // its own before. The earlier individual state is not restored.
  EXPECT_TRUE(Save->Enabled());
}

TEST_F(CmdManager_, BindingWritesTheIdentifierAndClicksDispatchToTheLastBinding) {
  TCmdRef* Open = AddLogged(-2, "ID_MNU_FILEOPEN");
  TCmdRef* Save = AddLogged(-4, "ID_MNU_FILESAVE");
  Open->AddControl(Form->SaveButton);
  EXPECT_EQ(Form->SaveButton->Tag(), -2) << "the designed Tag 77 is overwritten";
  // The second binding replaces Tag -2 with -4, and the click follows the Tag. Open still counts
  // the button among its elements, but a click no longer runs it.
  Save->AddControl(Form->SaveButton);
  Save->AddControl(nullptr);
  EXPECT_EQ(Save->ControlCount(), 1);
  // The button was designed disabled, and binding alone does not change that, so it has to be
  // enabled before it can take the click.
  Form->SaveButton->SetEnabled(true);
  Click(Form->SaveButton);
  EXPECT_EQ(Log, (Lines{"ID_MNU_FILESAVE from SaveButton", "done ID_MNU_FILESAVE"}));
}

TEST_F(CmdManager_, DuplicateIdentifiersReachTheFirstByIdAndBothByPosition) {
  AddLogged(-5, "FIRST");
  AddLogged(-5, "SECOND");
  EXPECT_EQ(Manager.GetCount(), 2);
  EXPECT_EQ(Manager.GetCmdById(-5)->ActionText, "FIRST");
  EXPECT_EQ(Manager.GetCmdByIndex(1)->ActionText, "SECOND");
  Manager.Execute(-5, {});
  EXPECT_EQ(Log, (Lines{"FIRST", "done FIRST"}));
  Log.clear();
  // Goes through the table by position, so the second command with identifier -5 runs too, though
  // Execute(-5) stops at the first match.
  Manager.ExecuteList({});
  EXPECT_EQ(Log, (Lines{"FIRST", "done FIRST", "SECOND", "done SECOND"}));
}

TEST_F(CmdManager_, ADestroyedElementIsForgottenSoNoStateChangeReachesIt) {
  TCmdRef* Save = AddLogged(-4, "ID_MNU_FILESAVE");
  // SaveButton is named twice, on both sides of OpenButton, so forgetting it must clear each
  // mention and leave OpenButton alone at position 0.
  Save->AddControls({Form->SaveButton, Form->OpenButton, Form->SaveButton});
  Free(Form->SaveButton);
  ASSERT_EQ(Save->ControlCount(), 1);
  EXPECT_EQ(Save->Controls(0), Form->OpenButton);
  Save->SetEnabled(false);  // the sanitizer build would see a freed button touched
  EXPECT_FALSE(Form->OpenButton->Enabled());
}

}  // namespace
