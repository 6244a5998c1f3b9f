// The project browser over a host form in design mode: the tree, clicks, show and hide, and a
// delete after which nothing refers to what it destroyed.
#include "tools/FrBr.h"

#include <sstream>

#include "DesignerFixtures.h"
#include "framework/controls/Buttons.h"
#include "framework/controls/ComCtrls.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/StdCtrls.h"
#include "framework/ui/Menus.h"
#include "host/FormsLst.h"
#include "host/OmbrixMan.h"
#include "properties/emenu.h"
#include "design/THandles.h"
#include "shell/CtrInt.h"
#include "shell/OmPref.h"

namespace {

using namespace fw;
using namespace ombrix;
using designer_fixtures::TDesignerTest;

// Counts the hook list's entries for Control by comparing pointers, without reading the control
// itself. It gives 0 when there is no list.
int EntriesOf(const TComponent* Control) {
  int Count = 0;
  for (int I = 0; FormInfoList && I < FormInfoList->Count(); ++I)
    Count += FormInfoList->Items(I)->Control() == Control;
  return Count;
}

// A host form with its edit component, the IDE, a panel holding a button, and a component
// the designer marked as its own. Its destructor notes what still referred to it.
class TBrowsedForm : public TForm {
  FW_COMPONENT(TBrowsedForm, TForm)
public:
  explicit TBrowsedForm(TComponent* AOwner) : TForm(AOwner) {}
  // This body runs before the base destructor, so the note can still read the form's fields.
  ~TBrowsedForm() override {
    if (OnDestroyNote) OnDestroyNote(this);
  }
  TPanel* Panel1 = nullptr;
  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;
  TTimer* Marked = nullptr;
  // The note is static because the layout system makes the form. It may capture locals of a test,
  // so TearDown has to clear it.
  inline static std::function<void(TBrowsedForm*)> OnDestroyNote;
};

}  // namespace

// The names here match the object names in the layout below, which is how the fields come to point
// at the loaded components.
FW_PUBLISHED(TBrowsedForm) {
  p.Field("Panel1", &TBrowsedForm::Panel1);
  p.Field("Button1", &TBrowsedForm::Button1);
  p.Field("Button2", &TBrowsedForm::Button2);
  p.Field("Marked", &TBrowsedForm::Marked);
}
// Button2 is added before Button1 and Panel1 before both: the tree sorts them.
FW_LAYOUT(TBrowsedForm, R"(object Orders: TBrowsedForm
  Left = 300
  Top = 40
  Width = 320
  Height = 240
  Caption = 'Orders'
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 200
    Height = 100
    object Button2: TButton
      Left = 8
      Top = 8
    end
  end
  object Button1: TButton
    Left = 8
    Top = 150
  end
  object FormEdit1: TOmbrixFormEdit
  end
  object Ide1: TIde
    SkipSplashScreen = True
  end
  object Marked: TTimer
    Enabled = False
  end
end)")

namespace {

// Each test starts with the designed Orders form, design mode switched on and the browser shown at
// a fixed size. The tests then look at the tree as text, or click nodes and commands and check the
// form, the selection and the hook list.
class FrBrTest : public TDesignerTest {
protected:
  void SetUp() override {
    TDesignerTest::SetUp();
    UseStandInWindows();
    // The browser class is named before the IDE is made, and the IDE's Browser is then expected to
    // be of that class.
    SetIdeWindowClass(TIdeWindow::Browser, TFormBrowser::StaticClass());
    // The IDE the host keeps apart from the designed forms; the form's own TIde is a second.
    auto* Ide = new TIde(Application);
    Ide->SkipSplashScreen = true;
    // Title and program name make the root node "Shop: ShopApp"; the folder of the program is
    // dropped.
    Application->SetTitle("Shop");
    Application->SetExeName("/opt/shop/ShopApp");
    Form = NewForm<TBrowsedForm>();
    // A Tag equal to the component's own address marks it as the designer's, which keeps this
    // timer out of the tree.
    Form->Marked->SetTag(NativeInt(Form->Marked));
    ASSERT_NE(OmbrixManager, nullptr);
    OmbrixManager->SetProgramMode(pmDesign);
    test::PumpMessages();
    Browser = dyn_cast<TFormBrowser>(IDE ? IDE->Browser : nullptr);
    ASSERT_NE(Browser, nullptr);
    Browser->SetBounds(0, 0, 248, 354);
    Browser->Show();
    test::PumpMessages();
  }
  void TearDown() override {
    // The note goes first, since the form may be destroyed in the base TearDown, when the locals
    // the note captured are gone.
    TBrowsedForm::OnDestroyNote = nullptr;
    TDesignerTest::TearDown();
  }
  // The tree as indented lines below the root.
  std::string Tree() const {
    std::ostringstream S;
    // GetNext goes through the nodes in tree order, children right after their parent, and Level
    // gives two spaces of indent per step down.
    for (TTreeNode* N = Browser->ListObject->Items()->GetFirstNode(); N; N = N->GetNext())
      S << std::string(size_t(N->Level()) * 2, ' ') << N->Text() << "\n";
    return S.str();
  }
  // Nth picks among nodes of the same text, counted from 0. It goes down only on a match, because
  // the text is compared first. The result is null when there are too few matches.
  TTreeNode* NodeOf(const std::string& Text, int Nth = 0) const {
    for (TTreeNode* N = Browser->ListObject->Items()->GetFirstNode(); N; N = N->GetNext())
      if (N->Text() == Text && Nth-- == 0) return N;
    return nullptr;
  }
  void ClickNode(const std::string& Text) {
    TTreeNode* Node = NodeOf(Text);
    ASSERT_NE(Node, nullptr) << Text;
    // DisplayRect(true) covers just the text of the node, so the click lands on the label and not
    // on the button that opens the branch.
    const TRect R = Node->DisplayRect(true);
    test::Click(Browser->ListObject, {R.Left + 2, (R.Top + R.Bottom) / 2});
    ASSERT_EQ(Browser->ListObject->Selected(), Node) << Text;
  }
  bool CommandEnabled(int Id) const {
    return IDE->CmdManager->GetCmdById(Id)->Enabled();
  }
  TBrowsedForm* Form = nullptr;
  TFormBrowser* Browser = nullptr;
};

TEST_F(FrBrTest, ListsFormsAndComponentsSortedAndAControlOnAPanelTwice) {
  EXPECT_EQ(Browser->Tag(), NativeInt(Browser));
  EXPECT_EQ(Tree(),
            "Shop: ShopApp\n"
            "  Forms\n"
            "    Orders\n"
            "      Button1: TButton\n"
            "      Button2: TButton\n"
            "      Panel1: TPanel\n"
            "        Button2: TButton\n")
      << "the IDE, the marked timer and the edit component (marked in design mode) are left out";
  // The form owns Button2 but the panel is its parent, so it is listed under both, and both nodes
  // carry the same component in Data. A heading such as "Forms" carries null.
  EXPECT_EQ(NodeOf("Button2: TButton")->Data(), NodeOf("Button2: TButton", 1)->Data());
  EXPECT_EQ(NodeOf("Shop: ShopApp")->Data(), static_cast<void*>(Application));
  EXPECT_EQ(NodeOf("Forms")->Data(), nullptr);
  test::SaveWindowScreenshot(Browser->Handle(), test::ScreenshotPath("FrBr-tree"));
}

TEST_F(FrBrTest, ImagesComeFromThePaletteGlyphs) {
  // The palette names its references by their class names, as hosts do.
  IDE->AddPalette("Standard")->Add("TButton", "Button", TButton::StaticClass())->ImageIndex = 7;
  // The tree was built before the palette had an entry for TButton, so the list is made again to
  // pick up image 7. Panel1 has no entry and shows the general image 1.
  Browser->RefreshList();
  struct Case {
    const char* Node;
    int Image;
  } Cases[] = {{"Shop: ShopApp", 0}, {"Forms", 2}, {"Orders", 2}, {"Button1: TButton", 7},
               {"Panel1: TPanel", 1}};
  for (const Case& C : Cases) {
    ASSERT_NE(NodeOf(C.Node), nullptr) << C.Node;
    EXPECT_EQ(NodeOf(C.Node)->ImageIndex(), C.Image) << C.Node;
    EXPECT_EQ(NodeOf(C.Node)->SelectedIndex(), C.Image) << C.Node;
  }
}

TEST_F(FrBrTest, DataModulesShowOnlyWhenTheIdeShowsThem) {
  auto* Module = new TDataModule(Application);
  Module->SetName("Stock");
  (new TTimer(Module))->SetName("Tick");
  auto* Own = new TDataModule(Application);
  Own->SetName("Own");
  // The module is marked with its own address, as the timer is in SetUp, and so stays out of the
  // list even when data modules are shown.
  Own->SetTag(NativeInt(Own));
  Browser->RefreshList();
  EXPECT_EQ(NodeOf("Data Module(s)"), nullptr);
  IDE->SetShowDataModule(true);
  Browser->RefreshList();
  EXPECT_NE(Tree().find("  Data Module(s)\n    Stock\n      Tick: TTimer\n"), std::string::npos) << Tree();
  EXPECT_EQ(NodeOf("Own"), nullptr);
  // Both modules go before the next refresh, which leaves the heading with nothing below it.
  delete Module;
  delete Own;
  Browser->RefreshList();
  EXPECT_NE(NodeOf("Data Module(s)"), nullptr) << "present even without data modules";
}

TEST_F(FrBrTest, ClicksSetTheCommandsThatApply) {
  struct Case {
    const char* Node;
    bool Delete, ShowTest;
    const char* ShowCaption;
  } Cases[] = {
      {"Orders", true, true, "Hide"},
      {"Button1: TButton", true, false, "Hide"},
      {"Shop: ShopApp", false, false, "Hide"},  // the root keeps the last caption
      {"Forms", false, false, "Hide"},
  };
  // The order of the rows matters: the root and the heading leave the caption as the node before
  // them set it, here "Hide" from the visible form.
  for (const Case& C : Cases) {
    ClickNode(C.Node);
    EXPECT_EQ(Browser->Delete1->Enabled(), C.Delete) << C.Node;
    EXPECT_EQ(Browser->Show1->Enabled(), C.ShowTest) << C.Node;
    EXPECT_EQ(Browser->Test1->Enabled(), C.ShowTest) << C.Node;
    EXPECT_EQ(CommandEnabled(OmPref::ID_MNU_TESTSELECTED), C.ShowTest) << C.Node;
    EXPECT_EQ(CommandEnabled(OmPref::ID_MNU_FILESAVE), C.ShowTest) << C.Node << ": with a manager";
    EXPECT_EQ(Browser->Show1->Caption(), C.ShowCaption) << C.Node;
  }
}

TEST_F(FrBrTest, ClickingAControlSelectsItOnItsForm) {
  // The form's handles hold its selection, so these checks see what the designer would move or
  // delete.
  TStretcHandle* Handles = IDE->GetFormDesign(Form)->Handles.get();
  ClickNode("Button2: TButton");
  ASSERT_EQ(Handles->Count(), 1);
  EXPECT_EQ(Handles->Controls(0), Form->Button2);
  ClickNode("Orders");
  EXPECT_EQ(Handles->Controls(0), Form->Button2) << "a form is no selection of its own";
  ClickNode("Button1: TButton");
  ASSERT_EQ(Handles->Count(), 1) << "the selection is replaced";
  EXPECT_EQ(Handles->Controls(0), Form->Button1);
}

TEST_F(FrBrTest, TestRunsTheSelectedFormAndClosingTellsTheIde) {
  ClickNode("Orders");
  bool RanModal = false;
  // The step runs while the form is shown modally. Closing the form there ends the modal run, and
  // Click returns.
  test::RunWithSteps({[&] {
                        RanModal = test::ActiveModalForm() == Form;
                        Form->Close();
                      }},
                     [&] { Browser->Test1->Click(); });
  EXPECT_TRUE(RanModal);
  EXPECT_NE(IDE->GetFormDesign(Form), nullptr) << "designed again afterwards";
  const int Refreshes = Main()->Refreshes;
  Browser->Close();
  // Closing the browser makes the main window refresh once, counted from the value taken just
  // before.
  EXPECT_EQ(Main()->Refreshes, Refreshes + 1);
}

TEST_F(FrBrTest, ShowTogglesTheSelectedForm) {
  ClickNode("Orders");
  Browser->Show1->Click();
  EXPECT_FALSE(Form->Visible());
  EXPECT_EQ(Browser->Show1->Caption(), "Show");
  Browser->Show1->Click();
  EXPECT_TRUE(Form->Visible());
  EXPECT_EQ(Browser->Show1->Caption(), "Hide");
}

// Sets up the hardest delete: a panel with a child that the form owns, both of them in the hook
// list. The watcher counts the entries at the moment the child dies, when there must be none left.
TEST_F(FrBrTest, DeletingAContainerTakesItsHookEntriesFirst) {
  FormInfoList->AddWinControl(Form->Panel1);   // as the hook registers windows it meets
  FormInfoList->AddWinControl(Form->Button2);
  TComponentGuard Panel(Form->Panel1), Button(Form->Button2);
  // It starts at -1, so the check for 0 fails if the watcher never runs.
  int EntriesAtDestruction = -1;
  TComponentWatcher Watch([&](TComponent*) { EntriesAtDestruction = EntriesOf(Form->Panel1) + EntriesOf(Form->Button2); });
  Watch.Watch(Form->Button2);
  ClickNode("Button2: TButton");
  ClickNode("Panel1: TPanel");
  TStretcHandle* Handles = IDE->GetFormDesign(Form)->Handles.get();
  ASSERT_EQ(Handles->Count(), 1);
  Browser->Delete1->Click();
  EXPECT_FALSE(Panel.Alive());
  EXPECT_EQ(Handles->Count(), 0) << "the selection went before the panel";
  EXPECT_FALSE(Button.Alive()) << "a container takes its controls down";
  EXPECT_EQ(EntriesAtDestruction, 0) << "the entries went first";
  // The two entries added above are gone, while the entry of the form itself stays.
  EXPECT_EQ(FormInfoList->Count(), 1) << "only the form's own entry is left";
  EXPECT_EQ(EntriesOf(Form), 1);
  EXPECT_TRUE(FormInfoList->Enabled());
  EXPECT_EQ(Tree(), "Shop: ShopApp\n  Forms\n    Orders\n      Button1: TButton\n");
}

TEST_F(FrBrTest, DeletingAFormLeavesNothingReferringToIt) {
  int EntriesAtDestruction = -1;
  // Both values start as failures, so the checks below also prove that the note ran during the
  // destruction.
  bool RecordAtDestruction = true;
  TBrowsedForm::OnDestroyNote = [&](TBrowsedForm* F) {
    EntriesAtDestruction = EntriesOf(F) + EntriesOf(F->Panel1);
    RecordAtDestruction = IDE->GetFormDesign(F) != nullptr;
  };
  FormInfoList->AddWinControl(Form->Panel1);
  // The point is worked out while the panel exists; later the mouse is pressed at this place,
  // where the form used to be.
  const TPoint Where = test::ScreenPointOf(Form->Panel1, {20, 20});
  ClickNode("Orders");
  Browser->Delete1->Click();
  EXPECT_EQ(EntriesAtDestruction, 0);
  EXPECT_FALSE(RecordAtDestruction);
  EXPECT_EQ(FormInfoList->Count(), 0);
  EXPECT_EQ(IDE->FormDesignCount(), 0);
  EXPECT_EQ(Tree(), "Shop: ShopApp\n  Forms\n");
  // What goes through the entries and records later finds nothing of the form.
  IDE->SetShowGrid(!IDE->ShowGrid());
  test::MoveMouse(Where);
  test::MouseDown();
  test::MouseUp();
  FormInfoList->IterateList([](TFormInfo*) { return true; });
}

// Deleting them would leave the program without its window or its designer.
TEST_F(FrBrTest, TheMainFormAndTheFormHoldingTheIdeAreNotDeleted) {
  TForm* MainForm = nullptr;
  // The first form made through CreateForm becomes the main form.
  Application->CreateForm(TForm::StaticClass(), &MainForm);
  MainForm->SetName("Contacts");
  auto* Holder = NewForm<TForm>(false);
  Holder->SetName("Tools");
  // The IDE changes owner from Application to the Tools form, which makes that form the one
  // holding the designer.
  Application->RemoveComponent(IDE);
  Holder->InsertComponent(IDE);
  FormInfoList->AddWinControl(MainForm);
  FormInfoList->AddWinControl(Holder);
  Browser->RefreshList();
  for (const char* Name : {"Contacts", "Tools"}) {
    ClickNode(Name);
    EXPECT_FALSE(Browser->Delete1->Enabled()) << Name;
    // The command is clicked although it is disabled, and the node must still be there.
    Browser->Delete1->Click();
    EXPECT_NE(NodeOf(Name), nullptr) << Name;
  }
  EXPECT_EQ(Application->MainForm(), MainForm);
  ClickNode("Orders");
  EXPECT_TRUE(Browser->Delete1->Enabled());
  // The IDE goes back to Application, or it would be destroyed together with Holder.
  Holder->RemoveComponent(IDE);
  Application->InsertComponent(IDE);
}

TEST_F(FrBrTest, NodesOfAnObjectDestroyedElsewhereGo) {
  delete Form->Panel1;
  // RefreshList is not called here: the nodes go by themselves, the panel's and both of Button2's,
  // as the button dies with its parent.
  EXPECT_EQ(Tree(), "Shop: ShopApp\n  Forms\n    Orders\n      Button1: TButton\n");
  ClickNode("Button1: TButton");
  EXPECT_TRUE(Browser->Delete1->Enabled());
}

// The menu editor runs below the designer; what it adds the browser lists once it closes.
TEST_F(FrBrTest, ItemsAddedInTheMenuEditorAreListedWhenItCloses) {
  auto* Menu = new TMainMenu(Form);
  Menu->SetName("MainMenu1");
  Browser->RefreshList();
  std::string Text;
  // The call that opens the editor returns only after it closes, so the steps do the work
  // meanwhile: the first adds an item, the second closes the window.
  test::RunWithSteps({[] {
                        FrmMenu->Edit1->SetText("About");
                        test::Click(FrmMenu->BitBtn1);
                      },
                      [] { FrmMenu->Close(); }},
                     [&] { EditMenuItems(Menu, GetPropInfo(Menu, "Items"), Text); });
  // The node shows the name the new item was given, not its caption "About", and no refresh is
  // asked for here.
  EXPECT_NE(NodeOf("Menu1: TMenuItem"), nullptr) << Tree();
}

}  // namespace
