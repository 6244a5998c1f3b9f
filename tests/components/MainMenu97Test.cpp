// Tests of the menu bar toolbar: one drop-down button per top item, copies of the items at
// every depth named "_" plus the source's name and carrying its settings as they were when the
// bar was built, click handlers reached through the copies and the buttons, rebuilding, a menu
// that goes away, and the stored bitmaps setting.
#include "components/MainMenu97.h"

#include <gtest/gtest.h>

#include "framework/core/TextForm.h"
#include "framework/win/Windows.h"
#include "tests/components/ComponentsTestForm.h"

namespace ombrix {
namespace {

using namespace fw;
using fw::test::PumpMessages;

// Builds a menu with two top items: File1 holds LoadForm, a separator and Options1, which holds
// EditorMDI and EditorSDI; Help1 has no children. The bar is docked but gets no menu here, so each
// test chooses when the copies are made by calling SetMenu.
class MainMenu97Test : public test::TComponentsTest {
protected:
  void SetUp() override {
    TComponentsTest::SetUp();
    Menu = new TMainMenu(Form);
    File1 = AddItem(Menu->Items(), "File1", "&File");
    LoadForm = AddItem(File1, "LoadForm", "&Load form");
    // The settings given to these items differ from item to item, so a setting that is not copied
    // shows up as a difference from the source.
    LoadForm->SetShortCut(ShortCut('O', TShiftState{ssCtrl}));
    LoadForm->SetHint("Open a form");
    LoadForm->SetHelpContext(12);
    LoadForm->SetTag(-2);
    AddItem(File1, "N1", "-");
    Options1 = AddItem(File1, "Options1", "&Options");
    EditorMDI = AddItem(Options1, "EditorMDI", "MDI");
    EditorSDI = AddItem(Options1, "EditorSDI", "SDI");
    // Both items are radio items of group 3, so checking one concerns the other. The copies have
    // to end up with the same pair: EditorMDI checked, EditorSDI not.
    for (TMenuItem* Item : {EditorMDI, EditorSDI}) {
      Item->SetRadioItem(true);
      Item->SetGroupIndex(3);
    }
    EditorMDI->SetChecked(true);
    EditorSDI->SetEnabled(false);
    EditorSDI->SetVisible(false);
    EditorSDI->SetAutoCheck(true);
    Help1 = AddItem(Menu->Items(), "Help1", "&Help");
    // The handler logs the name of Sender, not of the item it was set on. That tells a click
    // through a copy ("_Help1") from a click on the source ("Help1").
    for (TMenuItem* Item : {LoadForm, EditorMDI, EditorSDI, Help1})
      Item->OnClick = [this](TObject* Sender) { Clicked.push_back(static_cast<TComponent*>(Sender)->Name()); };
    Dock = new TDock97(Form);
    Dock->SetParent(Form);
    Bar = new TMainMenu97(Form);
    Bar->SetName("OmMenus97");
    Bar->SetDockedTo(Dock);
  }
  // The form owns the item, while Parent only places it in the menu tree. Ownership is what lets
  // the form find the item by name.
  TMenuItem* AddItem(TMenuItem* Parent, const char* Name, const char* Caption) {
    auto* Item = new TMenuItem(Form);
    Item->SetName(Name);
    Item->SetCaption(Caption);
    Parent->Add(Item);
    return Item;
  }
  // Searches the form because the copies belong to the bar's owner, not to the bar. The result is
  // nullptr when there is no such copy, which the tests use to show that copies are gone.
  TMenuItem* CopyOf(const char* Name) { return dyn_cast<TMenuItem>(Form->FindComponent(std::string("_") + Name)); }

  TMainMenu* Menu = nullptr;
  TMenuItem *File1 = nullptr, *LoadForm = nullptr, *Options1 = nullptr, *EditorMDI = nullptr,
            *EditorSDI = nullptr, *Help1 = nullptr;
  TDock97* Dock = nullptr;
  TMainMenu97* Bar = nullptr;
  std::vector<std::string> Clicked;
};

TEST_F(MainMenu97Test, EachTopItemBecomesADropDownButtonWithAPopupOfCopies) {
  Bar->SetMenu(Menu);
  ASSERT_EQ(Bar->MenuCount(), 2);
  EXPECT_EQ(Bar->Buttons(0)->Caption(), "&File");
  EXPECT_EQ(Bar->Buttons(0)->DropdownMenu(), Bar->Menus(0));
  EXPECT_EQ(Bar->Buttons(1)->DropdownMenu(), nullptr) << "an item without sub-items opens nothing";
  EXPECT_EQ(Bar->Buttons(0)->Parent(), Bar);
  TMenuItem* Root = Bar->Menus(0)->Items();
  // LoadForm, the separator and Options1 make three; the two editors count under Options1, not
  // here.
  ASSERT_EQ(Root->Count(), 3);
  EXPECT_EQ(Root->Items(0), CopyOf("LoadForm"));
  EXPECT_TRUE(Root->Items(1)->IsLine());
  ASSERT_EQ(Root->Items(2)->Count(), 2) << "copies at every depth";
  EXPECT_EQ(Root->Items(2)->Items(1), CopyOf("EditorSDI"));
  EXPECT_EQ(Bar->TopItems(0), CopyOf("File1"));
  EXPECT_EQ(Bar->FindItemCopy("_editorsdi"), CopyOf("EditorSDI")) << "any case";
  EXPECT_EQ(Bar->FindItemCopy("_Nothing"), nullptr);
  // Two buttons have the indexes 0 and 1, so 2 is the first one out of range; it throws where a
  // missing copy gives nullptr.
  EXPECT_THROW(Bar->Buttons(2), EListError);
}

TEST_F(MainMenu97Test, CopiesCarryEverySettingOfTheirSourceAtEachDepth) {
  Bar->SetMenu(Menu);
  for (TMenuItem* Source : {File1, LoadForm, Options1, EditorMDI, EditorSDI, Help1}) {
    TMenuItem* Copy = CopyOf(Source->Name().c_str());
    ASSERT_NE(Copy, nullptr) << Source->Name();
    EXPECT_EQ(Copy->Owner(), Form) << "owned by the bar's owner";
    struct TAttr {
      const char* Name;
      bool Same;
    };
    // The comparisons are collected first and checked in one loop, so a failure names both the
    // setting and the copy, and one mismatch does not hide the others.
    const TAttr Attrs[] = {
        {"Caption", Copy->Caption() == Source->Caption()},
        {"Enabled", Copy->Enabled() == Source->Enabled()},
        {"Checked", Copy->Checked() == Source->Checked()},
        {"RadioItem", Copy->RadioItem() == Source->RadioItem()},
        {"GroupIndex", Copy->GroupIndex() == Source->GroupIndex()},
        {"AutoCheck", Copy->AutoCheck() == Source->AutoCheck()},
        {"ShortCut", Copy->ShortCut() == Source->ShortCut()},
        {"Hint", Copy->Hint() == Source->Hint()},
        {"HelpContext", Copy->HelpContext() == Source->HelpContext()},
        {"Tag", Copy->Tag() == Source->Tag()},
        {"Visible", Copy->Visible() == Source->Visible()},
        {"OnClick", Copy->OnClick.Method() == Source->OnClick.Method()},
    };
    for (const TAttr& A : Attrs) EXPECT_TRUE(A.Same) << A.Name << " of " << Copy->Name();
  }
  // The loop above only shows that source and copy agree. Had building the copies unchecked the
  // source as well, both would be false and still match, so a few values are also checked
  // outright.
  EXPECT_TRUE(CopyOf("EditorMDI")->Checked()) << "a checked radio copy stays checked beside its siblings";
  EXPECT_EQ(CopyOf("LoadForm")->Tag(), -2);
  EXPECT_FALSE(CopyOf("EditorSDI")->Visible());
}

TEST_F(MainMenu97Test, ClickHandlersFireThroughTheCopiesTheButtonsAndTheOpenedMenu) {
  Bar->SetMenu(Menu);
  CopyOf("EditorMDI")->Click();
  EXPECT_EQ(Clicked, (std::vector<std::string>{"_EditorMDI"})) << "the source's handler, the copy as Sender";
  ShowForm();
  Clicked.clear();
  fw::test::Click(Bar->Buttons(1));
  EXPECT_EQ(Clicked, (std::vector<std::string>{"_Help1"})) << "a button without a menu runs its item";
  Clicked.clear();
  // The click opens the menu, so the key presses are handed over as steps to run while it is open.
  // Down moves to the first entry, LoadForm, and Return chooses it.
  fw::test::RunWithSteps({[] { fw::test::PressKey(VK_DOWN); }, [] { fw::test::PressKey(VK_RETURN); }},
                         [&] { fw::test::Click(Bar->Buttons(0)); });
  PumpMessages();
  EXPECT_EQ(Clicked, (std::vector<std::string>{"_LoadForm"})) << "chosen from the dropped-down copies";
}

TEST_F(MainMenu97Test, CopiesKeepTheStateOfTheBuildUntilRebuiltAndOutliveTheirMenu) {
  Bar->SetMenu(Menu);
  LoadForm->SetCaption("Open");
  LoadForm->SetEnabled(false);
  EXPECT_EQ(CopyOf("LoadForm")->Caption(), "&Load form") << "separate elements";
  EXPECT_TRUE(CopyOf("LoadForm")->Enabled());
  AddItem(Menu->Items(), "Window1", "&Window");
  // Rebuild reads the source menu afresh: the count goes from 2 to 3 with Window1, and the caption
  // and enabled state changed above now reach the copy.
  Bar->Rebuild();
  EXPECT_EQ(Bar->MenuCount(), 3);
  EXPECT_EQ(CopyOf("LoadForm")->Caption(), "Open");
  EXPECT_FALSE(CopyOf("LoadForm")->Enabled());
  // Counts by name instead of calling FindComponent, which returns a single match and would not
  // reveal an old copy left beside the new one.
  int Copies = 0;
  for (int I = 0; I < Form->ComponentCount(); ++I) Copies += Form->Components(I)->Name() == "_LoadForm";
  EXPECT_EQ(Copies, 1) << "the old copies went";
  // The fixture's Menu pointer dangles from here on. The bar has to forget the menu, yet keep the
  // copies, which are separate items owned by the form.
  delete Menu;
  EXPECT_EQ(Bar->Menu(), nullptr);
  EXPECT_EQ(Bar->MenuCount(), 3) << "the bar stays as built";
  // TopItems(0) would hand out a freed pointer if the bar did not notice that its copy was
  // deleted.
  delete CopyOf("File1");
  EXPECT_EQ(Bar->TopItems(0), nullptr) << "a copy deleted elsewhere is let go";
  // The bar's menu is already nullptr at this point, so SetMenu must not return early on an
  // unchanged value: the buttons and copies still have to go.
  Bar->SetMenu(nullptr);
  EXPECT_EQ(Bar->MenuCount(), 0);
  EXPECT_EQ(CopyOf("LoadForm"), nullptr);
}

TEST_F(MainMenu97Test, TheMenuAndTheBitmapsAreReadFromALayoutAndTheBarBuiltAfter) {
  TForm* Read = new TForm(Application);
  // The bar names MainMenu1 before that object appears in the text. The reference can be resolved
  // only later, and the copies can be made only once the menu's items have been read.
  TextToComponent(R"(object Form: TForm
  object D0: TDock97
    object OmMenus97: TMainMenu97
      Caption = 'Menus'
      Menu = MainMenu1
      Bitmaps.Data = {0102FF}
    end
  end
  object MainMenu1: TMainMenu
    object Tools1: TMenuItem
      Caption = '&Tools'
      object Newform1: TMenuItem
        Caption = 'New form'
        Tag = -3
      end
    end
  end
end)",
                  Read);
  auto* ReadBar = dyn_cast<TMainMenu97>(Read->FindComponent("OmMenus97"));
  ASSERT_NE(ReadBar, nullptr);
  EXPECT_EQ(ReadBar->Menu(), Read->FindComponent("MainMenu1"));
  ASSERT_EQ(ReadBar->MenuCount(), 1);
  auto* Copy = dyn_cast<TMenuItem>(Read->FindComponent("_Newform1"));
  ASSERT_NE(Copy, nullptr);
  EXPECT_EQ(Copy->Tag(), -3);
  EXPECT_EQ(ReadBar->Bitmaps()->Data(), std::string("\x01\x02\xFF", 3));
  const std::string Text = ComponentToText(Read);
  EXPECT_NE(Text.find("Bitmaps.Data = {"), std::string::npos) << Text;
  // The copies belong to the form like any other component, so they have to be kept out of the
  // written text explicitly. Written out, they would be read back next to the copies the bar then
  // builds, under the same names.
  EXPECT_EQ(Text.find("_Newform1"), std::string::npos) << "the copies are not part of the layout\n" << Text;
}

}  // namespace
}  // namespace ombrix
