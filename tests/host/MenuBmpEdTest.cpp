// Tests of the menu bar's bitmap editor, driven as a person uses it: the items of the bar's menu
// in the tree, a bitmap loaded through the open-picture dialog, Clear, OK against Cancel, a bar
// without a menu, and a bar that goes while the dialog shows.
#include "host/MenuBmpEd.h"

#include <gtest/gtest.h>

#include <memory>

#include "components/MainMenu97.h"
#include "framework/controls/ComCtrls.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/ListBoxes.h"
#include "framework/controls/StdCtrls.h"
#include "framework/core/SysUtils.h"
#include "framework/graphics/Graphics.h"
#include "framework/toolbars/TB97.h"
#include "framework/ui/Menus.h"
#include "host/DesignEditors.h"
#include "support/UiTestSupport.h"

namespace {

using namespace fw;
using namespace ombrix;

template <class T = TControl> T* OnDialog(const char* Name) {
  TCustomForm* Form = test::ActiveModalForm();
  T* Control = Form ? dyn_cast<T>(Form->FindComponent(Name)) : nullptr;
  EXPECT_NE(Control, nullptr) << "no " << Name << " on the dialog showing";
  return Control;
}

void ClickOnDialog(const char* Name) {
  if (auto* C = OnDialog(Name)) test::Click(C);
}

// Clicks the node of the editor's tree that shows Text.
void ClickNode(const std::string& Text) {
  auto* Tree = OnDialog<TTreeView>("ItemTree");
  for (int I = 0; Tree && I < Tree->Items()->Count(); ++I)
    if (TTreeNode* Node = Tree->Items()->Item(I); Node->Text() == Text) {
      const TRect R = Node->DisplayRect(true);
      test::Click(Tree, TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
      return;
    }
  ADD_FAILURE() << "no node " << Text;
}

std::string CaptionOf(const char* Label) {
  auto* L = OnDialog<TLabel>(Label);
  return L ? L->Caption() : std::string();
}

class MenuBmpEd : public test::TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    Form = Create<TForm>(Application);
    Form->SetBounds(20, 20, 400, 200);
    Menu = new TMainMenu(Form);
    TMenuItem* File = AddItem(Menu->Items(), "File1", "&File");
    AddItem(File, "Open1", "&Open...");
    AddItem(File, "Save1", "&Save");
    AddItem(File, "", "Unnamed");
    AddItem(Menu->Items(), "Help1", "&Help");
    auto* Dock = new TDock97(Form);
    Dock->SetParent(Form);
    Bar = new TMainMenu97(Form);
    Bar->SetName("OmMenus97");
    Bar->SetDockedTo(Dock);
    Bar->SetMenu(Menu);
    Editor = std::make_unique<TMenuItemBitmapsProperty>();
    Editor->Initialize(Bar, GetPropInfo(Bar, "Bitmaps"));
    Form->Show();
    test::PumpMessages();
  }
  TMenuItem* AddItem(TMenuItem* Parent, const char* Name, const char* Caption) {
    auto* Item = new TMenuItem(Form);
    if (*Name) Item->SetName(Name);
    Item->SetCaption(Caption);
    Parent->Add(Item);
    return Item;
  }
  static std::unique_ptr<TBitmap> Filled(int Width, int Height, uint32_t Color) {
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetSize(Width, Height);
    for (int Y = 0; Y < Height; ++Y)
      for (int X = 0; X < Width; ++X) Bitmap->ScanLine(Y)[X] = Color;
    return Bitmap;
  }
  // A bitmap file of Width x Height pixels of Color in the test's folder.
  std::string WriteBmp(int Width, int Height, uint32_t Color) {
    const std::string Path = TempDir() + "/glyph.bmp";
    Filled(Width, Height, Color)->SaveToFile(Path);
    return Path;
  }

  TForm* Form = nullptr;
  TMainMenu* Menu = nullptr;
  TMainMenu97* Bar = nullptr;
  std::unique_ptr<TMenuItemBitmapsProperty> Editor;
};

TEST_F(MenuBmpEd, ABitmapLoadedForAnItemIsWrittenOnOk) {
  EXPECT_EQ(Editor->Value(), "(TMenuItemBitmaps)");
  EXPECT_TRUE(Editor->HasDialog());
  const std::string File = WriteBmp(3, 5, 0x0000FF);
  std::vector<std::string> Nodes;
  bool LoadOffFirst = false, LoadOffUnnamed = false, ClearOnAfterLoad = false;
  std::string UnnamedText, SizeText;
  std::vector<std::string> FilterNames;
  test::RunWithSteps(
      {[&] {
         auto* Tree = OnDialog<TTreeView>("ItemTree");
         for (int I = 0; I < Tree->Items()->Count(); ++I) Nodes.push_back(Tree->Items()->Item(I)->Text());
         LoadOffFirst = !OnDialog("LoadButton")->Enabled();
         ClickNode("Unnamed");
         LoadOffUnnamed = !OnDialog("LoadButton")->Enabled();
         UnnamedText = CaptionOf("PreviewLabel");
         ClickNode("Open...");
         ClickOnDialog("LoadButton");   // the open-picture dialog runs the next step
       },
       [&] {
         auto* Filters = OnDialog<TComboBox>("FilterCombo");
         for (int I = 0; Filters && I < Filters->Items()->Count(); ++I)
           FilterNames.push_back(Filters->Items()->Strings(I));
         OnDialog<TEdit>("FileNameEdit")->SetText(File);
         ClickOnDialog("OKButton");
       },
       [&] {
         SizeText = CaptionOf("PreviewLabel");
         ClearOnAfterLoad = OnDialog("ClearButton")->Enabled();
         test::SaveWindowScreenshot(test::ActiveModalForm()->Handle(), test::ScreenshotPath("menu-bitmaps-editor"));
         ClickOnDialog("OKButton");
       }},
      [&] { Editor->Edit(); });
  EXPECT_EQ(Nodes, (std::vector<std::string>{"File", "Open...", "Save", "Unnamed", "Help"}))
      << "every item at every depth, by caption";
  EXPECT_TRUE(LoadOffFirst) << "nothing chosen yet";
  EXPECT_TRUE(LoadOffUnnamed) << "an unnamed item cannot keep a bitmap";
  EXPECT_EQ(UnnamedText, "(An unnamed item has no bitmap)");
  EXPECT_EQ(FilterNames, (std::vector<std::string>{"Bitmap files (*.bmp)"}));
  EXPECT_EQ(SizeText, "3 x 5");
  EXPECT_TRUE(ClearOnAfterLoad);
  TBitmap* Kept = Bar->Bitmaps()->Bitmap("Open1");
  ASSERT_NE(Kept, nullptr);
  EXPECT_EQ(Kept->ScanLine(4)[2], 0x0000FFu);
  auto* Copy = dyn_cast<TMenuItem>(Form->FindComponent("_Open1"));
  ASSERT_NE(Copy, nullptr);
  EXPECT_EQ(Copy->Bitmap()->Width(), 3) << "the bar was built again with it";
}

TEST_F(MenuBmpEd, ClearedBitmapsGoOnlyOnOkAndCancelLeavesThePropertyAsItWas) {
  struct TCase {
    const char* Button;
    bool Kept;
  };
  for (const TCase& C : {TCase{"CancelButton", true}, TCase{"OKButton", false}}) {
    SCOPED_TRACE(C.Button);
    Bar->Bitmaps()->SetBitmap("Save1", Filled(2, 2, 0x00FF00).get());
    std::string Shown;
    test::RunWithSteps({[&] {
                          ClickNode("Save");
                          Shown = CaptionOf("PreviewLabel");
                          ClickOnDialog("ClearButton");
                          EXPECT_FALSE(OnDialog("ClearButton")->Enabled());
                          EXPECT_EQ(CaptionOf("PreviewLabel"), "(None)");
                          ClickOnDialog(C.Button);
                        }},
                       [&] { Editor->Edit(); });
    EXPECT_EQ(Shown, "2 x 2");
    EXPECT_EQ(Bar->Bitmaps()->Bitmap("Save1") != nullptr, C.Kept);
  }
}

TEST_F(MenuBmpEd, WithoutAMenuTheDialogSaysSoAndOkKeepsForeignDataAsItWas) {
  Bar->SetMenu(nullptr);
  const std::string Foreign("\x01\x02\xFF", 3);
  Bar->Bitmaps()->SetData(Foreign);
  bool TreeHidden = false, LabelShown = false, LoadOff = false;
  test::RunWithSteps({[&] {
                        TreeHidden = !OnDialog("ItemTree")->Visible();
                        LabelShown = OnDialog("NoMenuLabel")->Visible();
                        LoadOff = !OnDialog("LoadButton")->Enabled();
                        test::SaveWindowScreenshot(test::ActiveModalForm()->Handle(),
                                                   test::ScreenshotPath("menu-bitmaps-editor-no-menu"));
                        ClickOnDialog("OKButton");
                      }},
                     [&] { Editor->Edit(); });
  EXPECT_TRUE(TreeHidden);
  EXPECT_TRUE(LabelShown);
  EXPECT_TRUE(LoadOff);
  EXPECT_EQ(Bar->Bitmaps()->Data(), Foreign) << "nothing edited, nothing rewritten";
}

TEST_F(MenuBmpEd, ABarDeletedWhileTheDialogShowsEndsItAndNothingIsWritten) {
  test::RunWithSteps({[&] {
                        delete Bar;
                        Bar = nullptr;
                      }},
                     [&] { Editor->Edit(); });
  EXPECT_EQ(test::ActiveModalForm(), nullptr);
  EXPECT_EQ(Form->FindComponent("OmMenus97"), nullptr);
}

}  // namespace
