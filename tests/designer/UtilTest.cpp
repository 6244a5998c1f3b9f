// Tests of the name utilities: menu bar copies by name, components by name below a root
// (nested owners included) and the first free name.
#include <gtest/gtest.h>

#include "DesignerFixtures.h"
#include "components/MainMenu97.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/ui/Menus.h"
#include "framework/controls/StdCtrls.h"
#include "shell/Util.h"

namespace {

using namespace fw;
using namespace ombrix;
using namespace designer_fixtures;

class Util_ : public TDesignerTest {};

TEST_F(Util_, MenuItemCopiesAreFoundByNameInAnyCaseAndTheMenuItselfNever) {
  auto* Main = NewForm<TStandInMain>(false);
  auto* Bar = dyn_cast<TMainMenu97>(Main->FindComponent("OmMenus97"));
  ASSERT_NE(Bar, nullptr);
  TMenuItem* Copy = GetMenuItemByName(Bar, "_editormdi");
  ASSERT_NE(Copy, nullptr);
  EXPECT_EQ(Copy->Name(), "_EditorMDI");
  EXPECT_EQ(GetMenuItemByName(Bar, "EditorMDI"), nullptr)
      << "the main menu's own items are not searched";
  EXPECT_EQ(GetMenuItemByName(Bar, ""), nullptr);
  EXPECT_EQ(GetMenuItemByName(Bar, "_Nothing"), nullptr);
}

TEST_F(Util_, FindMenuItemIsDepthFirstSoAnEarlierBranchWins) {
  auto* Form = NewForm<TForm>(false);
  auto* Root = Create<TMenuItem>(Form);
  auto Add = [&](TMenuItem* Parent, const std::string& Name) {
    auto* Item = Create<TMenuItem>(Form);
    Item->SetName(Name);
    Item->SetCaption(Name);
    Parent->Add(Item);
    return Item;
  };
  TMenuItem* Early = Add(Root, "Early");
  TMenuItem* Deep = Add(Early, "Inner");
  // A second item of that name would clash in its owner: one owned elsewhere.
  TMenuItem* Later = Add(Root, "Later");
  auto* Other = NewForm<TForm>(false);
  auto* Shallow = Create<TMenuItem>(Other);
  Shallow->SetName("Inner");
  Later->Add(Shallow);
  EXPECT_EQ(FindMenuItem(Root, "INNER"), Deep);
  EXPECT_EQ(FindMenuItem(Later, "inner"), Shallow);
  EXPECT_EQ(FindMenuItem(Early, "Early"), Early) << "the item itself first";
}

TEST_F(Util_, GlobalNameFindSearchesTheRootThenItsComponentsThenNestedOwners) {
  auto* Form = NewForm<TForm>(false);
  Form->SetName("Button1");
  auto* Owned = Create<TButton>(Form);
  auto* Panel = Create<TPanel>(Form);
  Panel->SetName("Panel1");
  auto* Nested = Create<TButton>(Panel);  // owned by the panel, not the form
  Nested->SetName("Inner1");
  auto* Label = Create<TLabel>(Form);
  Label->SetName("Label1");
  auto* BelowLabel = Create<TButton>(Label);  // below a control without a window: not searched
  BelowLabel->SetName("Hidden1");
  (void)Owned;
  EXPECT_EQ(GlobalNameFind(Form, "button1"), Form) << "the root wins over an owned namesake";
  EXPECT_EQ(GlobalNameFind(Form, "INNER1"), Nested);
  EXPECT_EQ(GlobalNameFind(Form, "Hidden1"), nullptr);
  EXPECT_EQ(GlobalNameFind(Form, "Nothing"), nullptr);
}

TEST_F(Util_, GetValidNameGivesTheFirstFreeNumberIgnoringCase) {
  auto* Form = NewForm<TForm>(false);
  auto Name = [](TComponent* C, const std::string& N) { C->SetName(N); };
  Name(Create<TButton>(Form), "Button1");
  Name(Create<TButton>(Form), "button2");
  EXPECT_EQ(GetValidName(Form, "Button"), "Button3");
  auto* Panel = Create<TPanel>(Form);
  Name(Panel, "Panel1");
  Name(Create<TButton>(Panel), "Button3");
  Name(Create<TButton>(Form), "Button5");
  EXPECT_EQ(GetValidName(Form, "Button"), "Button4")
      << "nested owners count, higher numbers do not matter";
  EXPECT_EQ(GetValidName(Form, "Menu"), "Menu1");
}

}  // namespace
