// Tests of the IDE's command table: the seven commands in order, what is bound to each, their
// initial states, and dispatch through Tag.
#include <gtest/gtest.h>

#include "DesignerFixtures.h"
#include "components/MainMenu97.h"
#include "framework/toolbars/TB97.h"
#include "framework/ui/Menus.h"
#include "shell/OmPref.h"
#include "shell/Util.h"

namespace {

using namespace fw;
using namespace ombrix;
using namespace designer_fixtures;

// Each test starts from a freshly started IDE, whose start-up has already filled the command table
// and bound the elements. The tests look at that result and register no commands themselves.
class OmPref_ : public TDesignerTest {
protected:
  // The base set-up comes first, then the window classes, then the start-up that uses them. Bar
  // can be looked up only after the main window exists.
  void SetUp() override {
    TDesignerTest::SetUp();
    UseStandInWindows();
    TIde::StartIDE();
    ASSERT_NE(Main(), nullptr);
    Bar = IDE->MainElement<TMainMenu97>("OmMenus97");
  }
  // A leading underscore picks the lookup: "_LoadForm" is searched among the items of the menu
  // bar, "LoadForm" among the main window's elements. The underscore is part of the item's name
  // and is passed on.
  TComponent* Element(const std::string& Name) const {
    return Name.starts_with('_') ? GetMenuItemByName(Bar, Name) : IDE->MainElement<TComponent>(Name);
  }
  // Menu items are not controls and have their own Enabled(), so they are tested for first.
  // Whatever else is passed in must be a TControl, since the second cast is unchecked.
  static bool IsEnabled(const TComponent* C) {
    if (auto* Item = dyn_cast<TMenuItem>(const_cast<TComponent*>(C))) return Item->Enabled();
    return static_cast<const TControl*>(C)->Enabled();
  }
  TMainMenu97* Bar = nullptr;
};

TEST_F(OmPref_, TheSevenCommandsAreRegisteredInOrder) {
  const TCmdManager& Commands = *IDE->CmdManager;
  // This is the order of registration, not of the numbers: -10 comes last. Lookup by position
  // depends on it.
  const std::vector<std::pair<int, std::string>> Want = {
      {-1, "ID_MNU_FILE"},         {-2, "ID_MNU_FILEOPEN"}, {-3, "ID_MNU_FILENEW"},
      {-4, "ID_MNU_FILESAVE"},     {-100, "ID_IDE_SDIMDI"}, {-200, "ID_BAR_TOOLSELECTED"},
      {-10, "ID_MNU_TESTSELECTED"}};
  ASSERT_EQ(Commands.GetCount(), int(Want.size()));
  for (int I = 0; I < Commands.GetCount(); ++I) {
    EXPECT_EQ(Commands.GetCmdByIndex(I)->Id, Want[size_t(I)].first);
    EXPECT_EQ(Commands.GetCmdByIndex(I)->ActionText, Want[size_t(I)].second);
    EXPECT_TRUE(Commands.GetCmdByIndex(I)->OnExecuted.Assigned()) << "the debug line";
  }
  EXPECT_EQ(IDE->CmdManager->Execute(OmPref::ID_MNU_FILE, {nullptr}), nullptr);
}

TEST_F(OmPref_, BindingsCarryTheIdentifiersAndTheInitialStatesHold) {
  struct Case {
    const char* Name;
    int Tag;
    bool Enabled;
  };
  const std::vector<Case> Cases = {
      {"SaveForm1", -4, false},
      {"_SaveForm1", -4, false},
      {"TBSaveFile", -4, false},
      {"Testselected1", -10, false},
      {"_TestSelected1", -10, false},
      {"N1", -10, false},
      // Designed disabled, and a fresh command's true leaves it so.
      {"TBOpenFile", -2, false},
      {"LoadForm", -2, true},
      {"_LoadForm", -2, true},
      {"TBNormal", -100, true},
      {"TBMdi", -100, true},
      {"TS1", -100, true},
      {"Editormode1", -100, true},
      {"_Editormode1", -100, true},
      // Dispatched by identifier without being bound.
      {"Newform1", -3, true},
      {"_Newform1", -3, true},
  };
  for (const Case& C : Cases) {
    TComponent* E = Element(C.Name);
    ASSERT_NE(E, nullptr) << C.Name;
    EXPECT_EQ(E->Tag(), C.Tag) << C.Name;
    EXPECT_EQ(IsEnabled(E), C.Enabled) << C.Name;
  }
  // The five are the -100 rows of the table above. Tool selection has no bound element, so
  // changing that command's state reaches no button.
  EXPECT_EQ(IDE->CmdManager->GetCmdById(-100)->ControlCount(), 5);
  EXPECT_EQ(IDE->CmdManager->GetCmdById(-200)->ControlCount(), 0);
  // The browser enables saving once a form is selected: every element follows.
  IDE->CmdManager->GetCmdById(OmPref::ID_MNU_FILESAVE)->SetEnabled(true);
  for (const char* Name : {"SaveForm1", "_SaveForm1", "TBSaveFile"})
    EXPECT_TRUE(IsEnabled(Element(Name))) << Name;
}

}  // namespace
