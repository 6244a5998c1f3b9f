// Tests of the common controls: header sections that resize and click, tree views (building,
// sorting at every level, selecting and expanding with the mouse and the keys, images, deleting,
// streaming), page controls (pages made at run time, stepping round, tabs, rows, streaming),
// status bars, progress bars, up-down controls, animations, and the rich edit (lines and
// characters, formats, rich text in and out).
#include <gtest/gtest.h>

#include "framework/core/Streams.h"
#include "framework/core/TextForm.h"
#include "framework/controls/ComCtrls.h"
#include "framework/controls/ImgList.h"
#include "framework/win/Windows.h"
#include "support/UiTestSupport.h"
#include "controls/StdCtrlsTestForm.h"

namespace fw {
namespace {

using test::Click;
using test::PressKey;
using test::PumpMessages;

// The fixture the other fixtures build on. Event handlers append a short entry such as "click
// Value;" to Log, and tests compare the whole string, so the order and the number of events are
// checked along with their kind. Tests clear Log before a step whose events they want to see
// alone; each test gets a fresh fixture, so it starts empty.
class ComCtrlsTest : public test::TStdFormTest {
protected:
  std::string Log;
};

// ---- Header control -----------------------------------------------------------------------------

TEST_F(ComCtrlsTest, DraggingADividerResizesTheSectionWithinItsLimitsAndClicksReachTheSection) {
  auto* Header = Add<THeaderControl>(Bounds(0, 0, 300, 17));
  THeaderSection* Name = Header->Sections()->Add();
  Name->SetText("Name");
  Name->SetWidth(100);
  // The limit matters only for the second drag below, which asks for a width of 250 and has to end
  // at 150. Value gets no width and keeps the default of 50.
  Name->SetMaxWidth(150);
  THeaderSection* Value = Header->Sections()->Add();
  Value->SetText("Value");
  Header->OnSectionResize = [&](TCustomHeaderControl*, THeaderSection* S) { Log += "resize " + S->Text() + ";"; };
  Header->OnSectionClick = [&](TCustomHeaderControl*, THeaderSection* S) { Log += "click " + S->Text() + ";"; };
  ShowForm();
  EXPECT_EQ(Header->Align(), alTop);
  EXPECT_EQ(Value->Left(), 100);
  // The divider between the sections sits at Name's right edge, x = 100. Moving it by 30 in three
  // moves changes the width three times, hence three resize entries. Value's Left is derived from
  // the widths before it, so it follows to 130.
  test::Drag(Header, {100, 8}, {130, 8}, 3);
  EXPECT_EQ(Name->Width(), 130);
  EXPECT_EQ(Value->Left(), 130);
  EXPECT_EQ(Log, "resize Name;resize Name;resize Name;") << "each change of the width";
  Log.clear();
  // The press must start where the divider is now, at 130, and no longer at 100.
  test::Drag(Header, {130, 8}, {250, 8}, 1);
  EXPECT_EQ(Name->Width(), 150) << "MaxWidth holds";
  Log.clear();
  // With Name held at 150, Value covers 150 to 200, so 175 falls inside it and away from both of
  // its dividers.
  Click(Header, {175, 8});
  EXPECT_EQ(Log, "click Value;");
  Log.clear();
  // The header is 17 pixels high, so a release at y = 40 lies below it. Press and release must
  // both be on the section for a click.
  test::Drag(Header, {175, 8}, {175, 40}, 2);
  EXPECT_EQ(Log, "") << "released outside the section: no click";
}

// Writes the form as text, destroys it and reads the text into a new form. The names are needed
// because the new header can only be found again through FindComponent.
TEST_F(ComCtrlsTest, HeaderSectionsStreamAsACollection) {
  auto* Header = Add<THeaderControl>(Bounds(0, 0, 300, 17));
  Header->SetName("H1");
  Form->SetName("Form");
  Header->Sections()->Add()->SetText("Name");
  Header->Sections()->Add()->SetWidth(80);
  const std::string Text = ComponentToText(Form);
  // The first section was given no width, yet Width = 50 is written: the default goes into the
  // text too. The match includes line breaks and indentation, so a change of the text layout
  // breaks it.
  EXPECT_NE(Text.find("Sections = <\n      item\n        Text = 'Name'\n        Width = 50\n      end"), std::string::npos) << Text;
  // Header is not to be used after this line, since the control it pointed to belonged to the old
  // form. Form is set to the new one at once, so that the fixture holds a live form.
  delete Form;
  Form = new TForm(Application);
  TextToComponent(Text, Form);
  auto* Read = dyn_cast<THeaderControl>(Form->FindComponent("H1"));
  ASSERT_NE(Read, nullptr);
  ASSERT_EQ(Read->Sections()->Count(), 2);
  EXPECT_EQ(Read->Sections()->Items(1)->Width(), 80);
}

// ---- Tree view ----------------------------------------------------------------------------------

class TreeViewTest : public ComCtrlsTest {
protected:
  void SetUp() override {
    ComCtrlsTest::SetUp();
    Tree = Add<TTreeView>(Bounds(10, 10, 200, 200));
    // OnChange may come with a null node when nothing is selected any more; it is logged as "-" so
    // that the handler does not read a missing node.
    Tree->OnChange = [this](TObject*, TTreeNode* Node) { Log += "change " + (Node ? Node->Text() : "-") + ";"; };
  }
  // The client point on the label of Node.
  TPoint LabelPoint(TTreeNode* Node) const {
    // DisplayRect(true) gives the label alone, DisplayRect(false) the whole row. The point is 3
    // pixels in from the left and half way down. It follows the present layout, so ask again after
    // nodes are added, opened or closed, and only for a node that is showing.
    const TRect R = Node->DisplayRect(true);
    return {R.Left + 3, (R.Top + R.Bottom) / 2};
  }
  TTreeView* Tree = nullptr;
};

// Builds the tree out of order through each way of adding a node, then checks links, levels and
// positions against one depth-first order. The result is Top, A (A0, A1 (A1x)), B, C.
TEST_F(TreeViewTest, NodesLinkUpAndItemCountsDepthFirst) {
  TTreeNodes* Items = Tree->Items();
  TTreeNode* A = Items->Add(nullptr, "A");
  // The first argument of Add is a sibling and not a parent: C lands at the end of A's level,
  // while AddChild below puts A1 under A.
  TTreeNode* C = Items->Add(A, "C");
  TTreeNode* A1 = Items->AddChild(A, "A1");
  Items->AddChildFirst(A, "A0");
  Items->AddChild(A1, "A1x");
  // Insert places the new node directly before the given one, so B comes between A and C.
  TTreeNode* B = Items->Insert(C, "B");
  Items->AddFirst(nullptr, "Top");
  ASSERT_EQ(Items->Count(), 7);
  std::string Order;
  for (int I = 0; I < Items->Count(); ++I) Order += Items->Item(I)->Text() + " ";
  EXPECT_EQ(Order, "Top A A0 A1 A1x B C ");
  EXPECT_EQ(Items->GetFirstNode()->Text(), "Top");
  EXPECT_EQ(A1->Parent(), A);
  EXPECT_EQ(A1->Level(), 1);
  EXPECT_EQ(A1->Index(), 1);
  // AbsoluteIndex counts depth first from 0: Top is 0, A is 1, A0 is 2 and A1 is 3. Index counts
  // only among siblings, where A1 is 1 after A0.
  EXPECT_EQ(A1->AbsoluteIndex(), 3);
  EXPECT_EQ(B->Parent(), nullptr);
  EXPECT_EQ(A->Count(), 2);
  EXPECT_TRUE(A->HasChildren());
  EXPECT_EQ(A->Item(0)->Text(), "A0");
  EXPECT_THROW(A->Item(2), EListError);
  EXPECT_EQ(A1->GetNext()->Text(), "A1x");
  // The node before B is not its sibling A but the last node in A's branch, so GetPrev has to
  // descend to A1x.
  EXPECT_EQ(B->GetPrev()->Text(), "A1x");
  // A1 takes its child along, so the order becomes Top, A, A0, B, C, A1, A1x and the last item is
  // A1x.
  A1->MoveTo(C, naAddChild);
  EXPECT_EQ(A1->Parent(), C);
  EXPECT_EQ(Items->Item(Items->Count() - 1)->Text(), "A1x");
  // A1 now lies under C, so this move would make C a descendant of itself. It must throw and leave
  // the tree as it was.
  EXPECT_THROW(C->MoveTo(A1, naAddChild), EInvalidOperation);
  // Removes C, A1 and A1x, which leaves 7 - 3 = 4 nodes: Top, A, A0 and B.
  Items->Delete(C);
  EXPECT_EQ(Items->Count(), 4) << "a node goes with its children";
}

TEST_F(TreeViewTest, ASortedTreeKeepsEveryLevelInOrderAsNodesComeAndAreRenamed) {
  // Set before any node exists, so the order has to be kept by each insertion and not by one sort
  // at the end.
  Tree->SetSortType(stText);
  TTreeNodes* Items = Tree->Items();
  TTreeNode* Fruit = Items->Add(nullptr, "fruit");
  Items->Add(nullptr, "Animals");
  for (const char* S : {"pear", "Apple", "fig"}) Items->AddChild(Fruit, S);
  TTreeNode* Last = Items->AddChildFirst(Fruit, "zucchini");   // "first" gives way to the order
  std::string Order;
  for (int I = 0; I < Items->Count(); ++I) Order += Items->Item(I)->Text() + " ";
  EXPECT_EQ(Order, "Animals fruit Apple fig pear zucchini ");
  // The children were Apple, fig, pear, zucchini. As "banana" the last one belongs between Apple
  // and fig, at index 1.
  Last->SetText("banana");
  EXPECT_EQ(Fruit->Item(1)->Text(), "banana") << "renaming moves the node";

  // This tree has no sort type, so its nodes stay as added until AlphaSort runs once. Afterwards
  // the order is a, b, x, y, and item 2 is x only if the children of b were sorted as well.
  TTreeView* Plain = Add<TTreeView>(Bounds(220, 10, 100, 100));
  TTreeNode* P = Plain->Items()->Add(nullptr, "b");
  Plain->Items()->AddChild(P, "y");
  Plain->Items()->AddChild(P, "x");
  Plain->Items()->Add(nullptr, "a");
  Plain->AlphaSort();
  EXPECT_EQ(Plain->Items()->Item(0)->Text(), "a");
  EXPECT_EQ(Plain->Items()->Item(2)->Text(), "x") << "AlphaSort sorts every level";
}

// Walks one small tree through mouse and keys, with the whole event log compared half way. Parent
// starts closed, so only Parent and Other have rows at first.
TEST_F(TreeViewTest, TheMouseAndTheKeysSelectExpandAndCollapse) {
  TTreeNodes* Items = Tree->Items();
  TTreeNode* Parent = Items->Add(nullptr, "Parent");
  TTreeNode* Child = Items->AddChild(Parent, "Child");
  TTreeNode* Other = Items->Add(nullptr, "Other");
  Tree->OnExpanded = [&](TObject*, TTreeNode* N) { Log += "expanded " + N->Text() + ";"; };
  Tree->OnCollapsing = [&](TObject*, TTreeNode* N, bool&) { Log += "collapsing " + N->Text() + ";"; };
  ShowForm();
  Click(Tree, LabelPoint(Other));
  EXPECT_EQ(Tree->Selected(), Other);
  EXPECT_TRUE(Tree->Focused());
  // Child is hidden inside the closed Parent, so Up from Other goes straight to Parent.
  PressKey(VK_UP);
  EXPECT_EQ(Tree->Selected(), Parent);
  PressKey(VK_RIGHT);
  EXPECT_TRUE(Parent->Expanded());
  PressKey(VK_RIGHT);
  EXPECT_EQ(Tree->Selected(), Child) << "Right on an open node goes to its first child";
  PressKey(VK_LEFT);
  EXPECT_EQ(Tree->Selected(), Parent) << "Left on a leaf goes to the parent";
  // The minus of the numeric pad closes the node as a key, while the "+" below arrives as a typed
  // character. Both ways in have to work.
  PressKey(VK_SUBTRACT);
  EXPECT_FALSE(Parent->Expanded());
  test::TypeText("+");
  EXPECT_TRUE(Parent->Expanded());
  // Opening a node adds no change entry, because the selection stays where it is. The collapsing
  // handler leaves its bool alone, so the collapse goes ahead.
  EXPECT_EQ(Log, "change Other;change Parent;expanded Parent;change Child;change Parent;collapsing Parent;expanded Parent;");
  // Collapsing over the selection moves it to the collapsed node.
  Tree->SetSelected(Child);
  // Drops the "change Child;" entry that SetSelected has just written, leaving only the events of
  // the collapse.
  Log.clear();
  Parent->Collapse(false);
  EXPECT_EQ(Tree->Selected(), Parent);
  // OnCollapsing comes before the selection moves, so a handler that refuses can still leave
  // everything as it was.
  EXPECT_EQ(Log, "collapsing Parent;change Parent;");
  // A click on the button opens the node without selecting it.
  Tree->SetSelected(Other);
  const TRect Row = Parent->DisplayRect(false);
  // For a top-level node the button is centred half an indent in from the 2-pixel margin. The y
  // comes from the full row, because the button lies outside the label rectangle.
  Click(Tree, {2 + Tree->Indent() / 2, (Row.Top + Row.Bottom) / 2});
  EXPECT_TRUE(Parent->Expanded());
  EXPECT_EQ(Tree->Selected(), Other);
  EXPECT_TRUE(Tree->GetHitTestInfoAt(LabelPoint(Child).X, LabelPoint(Child).Y).Contains(htOnLabel));
}

// A refusal has to stop the action entirely: no selection, no OnChange entry, no open node.
// OnChanging lets every node but Locked through, so Parent can still be selected at the end.
TEST_F(TreeViewTest, OnChangingAndOnExpandingCanRefuse) {
  TTreeNode* Parent = Tree->Items()->Add(nullptr, "Parent");
  Tree->Items()->AddChild(Parent, "Child");
  TTreeNode* Locked = Tree->Items()->Add(nullptr, "Locked");
  Tree->OnChanging = [&](TObject*, TTreeNode* Node, bool& Allow) { Allow = Node != Locked; };
  Tree->OnExpanding = [&](TObject*, TTreeNode*, bool& Allow) { Allow = false; };
  ShowForm();
  Click(Tree, LabelPoint(Locked));
  EXPECT_EQ(Tree->Selected(), nullptr);
  EXPECT_EQ(Log, "");
  // Expand called from code asks OnExpanding as well, just as a key or a click would.
  Parent->Expand(false);
  EXPECT_FALSE(Parent->Expanded());
  Tree->SetRightClickSelect(true);
  Click(Tree, LabelPoint(Parent), TMouseButtonId::Right);
  EXPECT_EQ(Tree->Selected(), Parent) << "RightClickSelect selects with the right button";
}

// Editing by mouse depends on time. A click on the label that is already selected starts an edit
// only after the double-click time has passed, since a second click might still follow; the test
// moves the clock by hand to separate the cases.
TEST_F(TreeViewTest, LabelsAreEditedInPlaceUnlessReadOnly) {
  TTreeNode* Node = Tree->Items()->Add(nullptr, "Old");
  Tree->OnEdited = [&](TObject*, TTreeNode*, std::string& S) { S += "!"; };
  ShowForm();
  Click(Tree, LabelPoint(Node));
  EXPECT_FALSE(Tree->IsEditing()) << "the first click only selects";
  test::AdvanceTime(GetDoubleClickTime() + 1);   // not a double click
  Click(Tree, LabelPoint(Node));
  // Lets the waiting period of the second click run out; without this step the edit would not have
  // opened yet.
  test::AdvanceTime(GetDoubleClickTime());
  ASSERT_TRUE(Tree->IsEditing()) << "a second click on the selected label edits it";
  // The typed text replaces the old label, so the edit closes with "New" and OnEdited turns it
  // into "New!".
  test::TypeText("New");
  PressKey(VK_RETURN);
  EXPECT_FALSE(Tree->IsEditing());
  EXPECT_EQ(Node->Text(), "New!") << "OnEdited may change the text";
  EXPECT_TRUE(Tree->Focused());
  PressKey(VK_F2);
  ASSERT_TRUE(Tree->IsEditing());
  test::TypeText("x");
  PressKey(VK_ESCAPE);
  // OnEdited must not have a say in a cancelled edit either, or the label would have gained
  // another "!".
  EXPECT_EQ(Node->Text(), "New!") << "Escape drops the edit";
  test::AdvanceTime(GetDoubleClickTime() + 1);
  test::DoubleClick(Tree, LabelPoint(Node));
  // Gives an edit left pending by the first of the two clicks time to open, so that the check
  // below means it was really called off.
  test::AdvanceTime(GetDoubleClickTime());
  EXPECT_FALSE(Tree->IsEditing()) << "a double click does not edit";
  Tree->SetReadOnly(true);
  PressKey(VK_F2);
  EXPECT_FALSE(Tree->IsEditing());
  Tree->SetReadOnly(false);
  // ReadOnly was switched off just before, so the false from EditLabel comes from OnEditing alone.
  Tree->OnEditing = [](TObject*, TTreeNode*, bool& Allow) { Allow = false; };
  EXPECT_FALSE(Tree->EditLabel(Node));
}

// Uses solid red as image 0 and solid green as image 1, so that one pixel tells which picture is
// drawn. Deleting the list while the tree still uses it must clear the tree's pointer before the
// next paint.
TEST_F(TreeViewTest, NodesShowTheirImagesAndTheListMayGoAtAnyTime) {
  TImageList* Images = new TImageList(Form);
  Images->SetSize(16, 16);
  for (uint32_t Color : {0xFF0000u, 0x00FF00u}) {
    TBitmap B;
    B.SetSize(16, 16);
    for (int Y = 0; Y < 16; ++Y)
      for (int X = 0; X < 16; ++X) B.ScanLine(Y)[X] = Color;
    // B is destroyed at the end of each pass, so the list has to keep the pixels itself.
    Images->Add(&B, nullptr);
  }
  Tree->SetImages(Images);
  TTreeNode* Node = Tree->Items()->Add(nullptr, "Node");
  Node->SetImageIndex(0);
  Node->SetSelectedIndex(1);
  Tree->Items()->Add(nullptr, "Second")->SetImageIndex(0);
  ShowForm();
  EXPECT_GE(Tree->ItemHeight(), 16);
  const TRect Label = Node->DisplayRect(true);
  // The picture is 16 wide and stands left of the label, so 8 pixels back from the label is near
  // its middle.
  const TPoint Image{Label.Left - 8, (Label.Top + Label.Bottom) / 2};
  EXPECT_EQ(test::PixelOf(Tree, Image), 0xFF0000u);
  Tree->SetSelected(Node);
  // The new selection only marks the tree for painting; the messages must be handled before the
  // pixel can be read.
  PumpMessages();
  EXPECT_EQ(test::PixelOf(Tree, Image), 0x00FF00u) << "a selected node shows SelectedIndex";
  delete Images;
  EXPECT_EQ(Tree->Images(), nullptr);
  Tree->Repaint();
  // 17 is the 16 pixels of the picture and one pixel of gap.
  EXPECT_EQ(Node->DisplayRect(true).Left, Label.Left - 17) << "the label takes the image's room";
  EXPECT_NE(test::PixelOf(Tree, Image), 0x00FF00u) << "the image is gone, and painting survived it";
}

// Checks which node inherits the selection: the next sibling, failing that the previous one, and
// null once the tree is empty.
TEST_F(TreeViewTest, DeletingTheSelectedNodeSelectsItsNextSibling) {
  TTreeNode* A = Tree->Items()->Add(nullptr, "A");
  TTreeNode* B = Tree->Items()->Add(nullptr, "B");
  TTreeNode* C = Tree->Items()->Add(nullptr, "C");
  Tree->Items()->AddChild(B, "B1");
  int Deleted = 0;
  Tree->OnDeletion = [&](TObject*, TTreeNode*) { ++Deleted; };
  Tree->SetSelected(B);
  Log.clear();
  B->Delete();
  EXPECT_EQ(Tree->Selected(), C);
  // B and its child B1 each raise OnDeletion, but the selection changes only once, straight to C.
  EXPECT_EQ(Deleted, 2);
  EXPECT_EQ(Log, "change C;");
  C->Delete();
  EXPECT_EQ(Tree->Selected(), A) << "no next sibling: the previous one";
  Tree->Items()->Clear();
  EXPECT_EQ(Tree->Selected(), nullptr);
  EXPECT_EQ(Tree->Items()->Count(), 0);
}

// The image numbers are streamed as plain numbers: no image list is attached here, and 3, 1 and 2
// must still come back. The accented letter checks that UTF-8 text passes through the binary form
// unchanged.
TEST_F(TreeViewTest, TheNodesGoThroughTheStreamWithTheirImages) {
  Form->SetName("Form");
  Tree->SetName("Tree1");
  TTreeNode* Root = Tree->Items()->Add(nullptr, "Root");
  Root->SetImageIndex(3);
  Root->SetStateIndex(1);
  Tree->Items()->AddChild(Root, "Leaf \xC3\xA9")->SetSelectedIndex(2);
  Tree->Items()->Add(nullptr, "Second");
  const std::string Bytes = ComponentToBinary(Form);
  delete Form;
  Form = new TForm(Application);
  BinaryToComponent(Bytes, Form);
  auto* Read = dyn_cast<TTreeView>(Form->FindComponent("Tree1"));
  ASSERT_NE(Read, nullptr);
  ASSERT_EQ(Read->Items()->Count(), 3);
  TTreeNode* R = Read->Items()->GetFirstNode();
  EXPECT_EQ(R->Text(), "Root");
  EXPECT_EQ(R->ImageIndex(), 3);
  EXPECT_EQ(R->StateIndex(), 1);
  EXPECT_EQ(R->Item(0)->Text(), "Leaf \xC3\xA9");
  EXPECT_EQ(R->Item(0)->SelectedIndex(), 2);
  EXPECT_EQ(R->GetNextSibling()->Text(), "Second");
}

// ---- Page control -------------------------------------------------------------------------------

class PageControlTest : public ComCtrlsTest {
protected:
  void SetUp() override {
    ComCtrlsTest::SetUp();
    Pages = Add<TPageControl>(Bounds(10, 10, 300, 200));
    // The handler reads the caption of ActivePage, so the control must have switched to the new
    // page before it raises OnChange.
    Pages->OnChange = [this](TObject*) { Log += "change " + Pages->ActivePage()->Caption() + ";"; };
  }
  // Form owns the sheet, and SetPageControl is what makes it a page and a child of Pages. The
  // first sheet to join becomes active without an OnChange, as the logs of the tests show.
  TTabSheet* AddPage(const std::string& Caption) {
    auto* Sheet = new TTabSheet(Form);
    Sheet->SetCaption(Caption);
    Sheet->SetPageControl(Pages);
    return Sheet;
  }
  TPageControl* Pages = nullptr;
};

TEST_F(PageControlTest, PagesMadeAtRunTimeJoinAndSteppingWrapsAroundPastHiddenTabs) {
  TTabSheet* One = AddPage("One");
  TTabSheet* Two = AddPage("Two");
  TTabSheet* Three = AddPage("Three");
  ShowForm();
  ASSERT_EQ(Pages->PageCount(), 3);
  EXPECT_EQ(Pages->ActivePage(), One) << "the first page becomes active";
  EXPECT_EQ(Two->PageIndex(), 1);
  EXPECT_EQ(One->Parent(), Pages);
  EXPECT_TRUE(One->Visible());
  EXPECT_FALSE(Two->Visible()) << "only the active page shows";
  EXPECT_EQ(One->BoundsRect(), Pages->DisplayRect()) << "a page fills the display area";
  Pages->SelectNextPage(false);
  EXPECT_EQ(Pages->ActivePage(), Three) << "back from the first wraps to the last";
  Pages->SelectNextPage(true);
  EXPECT_EQ(Pages->ActivePage(), One) << "forward from the last wraps to the first";
  Two->SetTabVisible(false);
  Pages->SelectNextPage(true);
  EXPECT_EQ(Pages->ActivePage(), Three) << "a hidden tab is stepped over";
  // FindNextPage only looks: from Three it wraps to One, but the log below gains no fourth entry.
  EXPECT_EQ(Pages->FindNextPage(Three, true, false), One);
  EXPECT_EQ(Log, "change Three;change One;change Three;");
  bool Allow = false;
  Pages->OnChanging = [&](TObject*, bool& A) { A = Allow; };
  Pages->SelectNextPage(true);
  EXPECT_EQ(Pages->ActivePage(), Three) << "OnChanging refused";
  Three->SetPageIndex(0);
  EXPECT_EQ(Pages->Pages(0), Three);
  // Valid positions for three pages are 0 to 2. Moving a page to the end means index 2, not 3.
  EXPECT_THROW(Three->SetPageIndex(3), EInvalidOperation);
  delete Three;
  EXPECT_EQ(Pages->PageCount(), 2);
  // Allow is still false here, so OnChanging cannot hold on to a page that is being destroyed. Two
  // is passed over because its tab is hidden.
  EXPECT_EQ(Pages->ActivePage(), One) << "the next page with a tab takes over";
}

TEST_F(PageControlTest, ClickingATabChoosesItsPage) {
  AddPage("First");
  TTabSheet* Second = AddPage("Second");
  ShowForm();
  const TRect Tab = Pages->TabRect(1);
  ASSERT_FALSE(Tab.IsEmpty());
  Click(Pages, {(Tab.Left + Tab.Right) / 2, (Tab.Top + Tab.Bottom) / 2});
  EXPECT_EQ(Pages->ActivePage(), Second);
  EXPECT_TRUE(Second->Visible());
  EXPECT_EQ(Log, "change Second;");
  // The key reaches the control because the click on the tab gave it the focus.
  PressKey(VK_LEFT);
  EXPECT_EQ(Pages->ActivePageIndex(), 0);
}

TEST_F(PageControlTest, MultiLineTabsWrapIntoRowsAndTheChosenRowLiesNextToThePage) {
  for (int I = 0; I < 8; ++I) AddPage("Page number " + std::to_string(I));
  ShowForm();
  // Taken while there is one row, for comparison once the tabs wrap.
  const int OneRowTop = Pages->DisplayRect().Top;
  EXPECT_EQ(Pages->RowCount(), 1);
  Pages->SetMultiLine(true);
  ASSERT_GT(Pages->RowCount(), 1);
  EXPECT_GT(Pages->DisplayRect().Top, OneRowTop) << "more rows, less room";
  EXPECT_EQ(Pages->Pages(0)->BoundsRect(), Pages->DisplayRect());
  Pages->SetActivePageIndex(7);
  // Choosing a page moves its row to the bottom, so the rectangles are read after the choice. No
  // other tab may then reach lower, and the tabs end 2 pixels above the display area.
  const int Bottom = Pages->TabRect(7).Bottom;
  for (int I = 0; I < 8; ++I) EXPECT_LE(Pages->TabRect(I).Bottom, Bottom) << "tab " << I;
  EXPECT_EQ(Bottom, Pages->DisplayRect().Top - 2);
}

TEST_F(PageControlTest, TabSheetsStreamAsChildrenOfThePageControl) {
  Form->SetName("Form");
  Pages->SetName("Pages1");
  AddPage("A")->SetName("SheetA");
  TTabSheet* B = AddPage("B");
  B->SetName("SheetB");
  Pages->SetActivePage(B);
  const std::string Text = ComponentToText(Form);
  // The active page is written by name, so the sheets need names, and the reader can resolve the
  // reference only once a sheet called SheetB exists.
  EXPECT_NE(Text.find("ActivePage = SheetB"), std::string::npos) << Text;
  EXPECT_NE(Text.find("  object Pages1: TPageControl"), std::string::npos);
  EXPECT_NE(Text.find("    object SheetA: TTabSheet"), std::string::npos) << "nested in the page control";
  delete Form;
  Form = new TForm(Application);
  TextToComponent(Text, Form);
  auto* Read = dyn_cast<TPageControl>(Form->FindComponent("Pages1"));
  ASSERT_NE(Read, nullptr);
  ASSERT_EQ(Read->PageCount(), 2);
  EXPECT_EQ(Read->Pages(0)->Caption(), "A");
  EXPECT_EQ(Read->ActivePage(), Read->Pages(1));
  EXPECT_FALSE(Read->Pages(0)->Visible());
}

// ---- Status bar, progress bar, up-down ----------------------------------------------------------

TEST_F(ComCtrlsTest, StatusPanelsLieSideBySideAndTheLastTakesTheRest) {
  Form->SetBorderStyle(bsSizeable);
  auto* Bar = Add<TStatusBar>(Bounds(0, 0, 100, 19));
  Bar->Panels()->Add()->SetWidth(150);
  TStatusPanel* Second = Bar->Panels()->Add();
  Second->SetWidth(50);
  Second->SetText("Line: 1");
  ShowForm();
  EXPECT_EQ(Bar->Align(), alBottom);
  EXPECT_EQ(Bar->Width(), Form->ClientWidth());
  EXPECT_EQ(Bar->PanelRect(0).Left, 0);
  // A panel's width includes the gap after it: 150 gives a panel from 0 to 148, and the next one
  // starts at 150.
  EXPECT_EQ(Bar->PanelRect(0).Right, 148) << "two pixels between panels";
  EXPECT_EQ(Bar->PanelRect(1).Left, 150);
  const TRect Grip = Bar->GripRect();
  ASSERT_FALSE(Grip.IsEmpty()) << "a sizeable form's bar has a grip";
  // The 50 set for the last panel does not count, as it is stretched to the grip.
  EXPECT_EQ(Bar->PanelRect(1).Right, Grip.Left) << "the last panel reaches the grip";
  Form->SetBorderStyle(bsDialog);
  EXPECT_TRUE(Bar->GripRect().IsEmpty());
}

TEST_F(ComCtrlsTest, AProgressBarStaysInItsRangeAndStepItWrapsAround) {
  auto* Bar = Add<TProgressBar>(Bounds(0, 0, 102, 16));
  ShowForm();
  Bar->SetPosition(150);
  EXPECT_EQ(Bar->Position(), 100);
  Bar->SetPosition(50);
  // The fill is inset one pixel on each side, so half of the range covers (ClientWidth - 2) / 2.
  EXPECT_EQ(Bar->FilledRect().Width(), Bar->ClientWidth() / 2 - 1);
  Bar->SetStep(30);
  Bar->StepIt();
  EXPECT_EQ(Bar->Position(), 80);
  Bar->StepIt();
  // StepIt keeps what goes past the maximum: 80 + 30 = 110 becomes 10. StepBy does not wrap, and
  // 10 - 50 stops at 0.
  EXPECT_EQ(Bar->Position(), 10) << "past Max it starts over";
  Bar->StepBy(-50);
  EXPECT_EQ(Bar->Position(), 0);
  // 200 would lie above Max, which is 100, so the range would be upside down.
  EXPECT_THROW(Bar->SetMin(200), EInvalidOperation);
  Bar->SetSmooth(true);
  Bar->SetPosition(100);
  PumpMessages();
  // The full bar must reach almost to the right edge. PixelOfColor turns the system colour into
  // the form in which pixels are read.
  EXPECT_EQ(test::PixelOf(Bar, {Bar->ClientWidth() - 3, 8}), test::PixelOfColor(clHighlight));
}

// The up-down takes its place at the right end of the edit and shares its value with it. The
// buttons are 21 pixels high together, so a click at y = 3 hits the upper one and y = 17 the lower
// one.
TEST_F(ComCtrlsTest, UpDownButtonsStepThePositionThroughOnChangingAndTheEditFollows) {
  auto* Edit = Add<TEdit>(Bounds(10, 10, 80, 21));
  auto* UpDown = Add<TUpDown>(Bounds(0, 0, 16, 21));
  UpDown->SetMax(3);
  UpDown->SetAssociate(Edit);
  bool Allow = true;
  UpDown->OnChanging = [&](TObject*, bool& A) {
    // Position still holds the old value while OnChanging runs, which is why the first entry says
    // 0. OnClick follows after the step.
    Log += "changing from " + std::to_string(UpDown->Position()) + ";";
    A = Allow;
  };
  UpDown->OnClick = [&](TObject*, TUDBtnType B) { Log += B == btNext ? "next;" : "prev;"; };
  ShowForm();
  EXPECT_EQ(Edit->Width(), 80 - 16) << "the edit makes room";
  EXPECT_EQ(UpDown->Left(), 10 + 64);
  EXPECT_EQ(Edit->Text(), "0");
  Click(UpDown, {8, 3});
  EXPECT_EQ(UpDown->Position(), 1);
  EXPECT_EQ(Edit->Text(), "1");
  EXPECT_EQ(Log, "changing from 0;next;");
  Edit->SetFocus();
  // The edit has the focus, yet Up steps the associated control: from 1 to 2, to 3, and then it
  // stays at 3.
  PressKey(VK_UP);
  PressKey(VK_UP);
  PressKey(VK_UP);
  EXPECT_EQ(UpDown->Position(), 3) << "Max holds without Wrap";
  UpDown->SetWrap(true);
  PressKey(VK_UP);
  EXPECT_EQ(UpDown->Position(), 0);
  Allow = false;
  Click(UpDown, {8, 17});
  EXPECT_EQ(UpDown->Position(), 0) << "OnChanging refused";
  Allow = true;
  // Position is 0 at this point, and a step down from there would wrap to 3. Ending at 1 shows
  // that the step began from the typed 2.
  Edit->SetText("2");
  Click(UpDown, {8, 17});
  EXPECT_EQ(UpDown->Position(), 1) << "typed text is where the step starts";
  // A held button repeats.
  test::MoveMouseTo(UpDown, {8, 17});
  // The press takes 1 down to 0 at once. The one repeat within the 500 milliseconds wraps from 0
  // to 3.
  test::MouseDown();
  test::AdvanceTime(400 + 100);
  test::MouseUp();
  EXPECT_EQ(UpDown->Position(), 3) << "the press, the repeat after a pause, wrapping";
}

// ---- Animation ----------------------------------------------------------------------------------

TEST_F(ComCtrlsTest, AnAnimationPlaysOnItsTimerAndStopsAfterItsRepetitions) {
  auto* Anim = Add<TAnimate>(Bounds(10, 10, 80, 50));
  Anim->SetCommonAVI(aviFindFolder);
  EXPECT_EQ(Anim->FrameCount(), 29);
  // A loop now runs over frames 1 to 3, so three ticks bring it back to frame 1.
  Anim->SetStopFrame(3);
  Anim->SetRepetitions(2);
  int Stops = 0;
  Anim->OnStop = [&](TObject*) { ++Stops; };
  ShowForm();
  Anim->SetActive(true);
  EXPECT_EQ(Anim->CurrentFrame(), 1);
  test::AdvanceTime(TAnimate::FrameInterval);
  EXPECT_EQ(Anim->CurrentFrame(), 2);
  test::AdvanceTime(TAnimate::FrameInterval);
  test::AdvanceTime(TAnimate::FrameInterval);
  EXPECT_EQ(Anim->CurrentFrame(), 1) << "after the stop frame it loops";
  EXPECT_TRUE(Anim->Active());
  // With the three ticks above this makes seven, one more than two loops of three frames need. The
  // spare tick shows that OnStop is raised once and not again.
  for (int I = 0; I < 4; ++I) test::AdvanceTime(TAnimate::FrameInterval);
  EXPECT_FALSE(Anim->Active()) << "two loops, then it stops";
  EXPECT_EQ(Stops, 1);
}

TEST_F(ComCtrlsTest, EveryCommonClipDrawsSomething) {
  // A white background lets the loop below count every sampled pixel that is not white as drawn by
  // the clip.
  Form->SetColor(clWhite);
  auto* Anim = Add<TAnimate>(Bounds(0, 0, 110, 60));
  ShowForm();
  for (TCommonAVI Clip : {aviFindFolder, aviFindFile, aviFindComputer, aviCopyFiles, aviCopyFile, aviRecycleFile,
                          aviEmptyRecycle, aviDeleteFile}) {
    Anim->SetCommonAVI(Clip);
    // Shows one frame without starting the clip, so the picture does not depend on the timer.
    Anim->Seek(2);
    PumpMessages();
    int Drawn = 0;
    for (int Y = 0; Y < 60; Y += 2)
      for (int X = 0; X < 110; X += 2)
        if (test::PixelOf(Anim, {X, Y}) != 0xFFFFFFu) ++Drawn;
    EXPECT_GT(Drawn, 20) << "clip " << int(Clip);
    EXPECT_GT(Anim->FrameCount(), 1);
  }
}

// ---- Rich edit ----------------------------------------------------------------------------------

// What the Pascal highlighter writes for "unit A;\n{ note }\n" in its source viewer colours.
constexpr const char HighlightedRtf[] =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\n"
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue128;\\red0\\green128\\blue0;}\n"
    "\\fs20\\b\\cf2 unit\\b0\\cf1  A;\\par\n"
    "\\i\\cf3\\{ note \\}\\i0\\cf1\\par\n"
    "\\'c3\\'a9t\\'c3\\'a9\\tab end}";

// Fixture for the rich edit. Word wrap is off, so the line numbers in the tests follow the line
// breaks in the text and not the width of the control.
class RichEditTest : public ComCtrlsTest {
protected:
  void SetUp() override {
    ComCtrlsTest::SetUp();
    Edit = Add<TRichEdit>(Bounds(10, 10, 300, 200));
    Edit->SetWordWrap(false);
  }
  // Goes through the stream of Lines, which takes both rich and plain text. The stream lives only
  // for this call, so the edit must have read all of it on return.
  void Load(std::string_view Rtf) {
    TStringStream Stream{std::string(Rtf)};
    Edit->Lines()->LoadFromStream(&Stream);
  }
  TRichEdit* Edit = nullptr;
};

// Positions count one for a line break: "unit A;" takes 0 to 6, its break 7, and the comment
// starts at 8. The colour table opens with an empty entry 0, so \cf1 is black, \cf2 navy and \cf3
// green.
TEST_F(RichEditTest, HighlighterRichTextLoadsIntoLinesWithItsColoursAndStyles) {
  Load(HighlightedRtf);
  ASSERT_EQ(Edit->Lines()->Count(), 3);
  EXPECT_EQ(Edit->Lines()->Strings(0), "unit A;");
  EXPECT_EQ(Edit->Lines()->Strings(1), "{ note }");
  EXPECT_EQ(Edit->Lines()->Strings(2), "\xC3\xA9t\xC3\xA9\tend") << "\\'hh bytes are UTF-8";
  const TCharFormat Keyword = Edit->FormatAt(0);
  EXPECT_EQ(Keyword.Color, TColor(int32_t(RGB(0, 0, 128))));
  EXPECT_TRUE(Keyword.Style.Contains(fsBold));
  EXPECT_EQ(Keyword.Name, "Courier New");
  // \fs counts in half points, so \fs20 is size 10.
  EXPECT_EQ(Keyword.Size, 10);
  EXPECT_EQ(Edit->FormatAt(5).Color, TColor(int32_t(RGB(0, 0, 0))));
  EXPECT_FALSE(Edit->FormatAt(5).Style.Contains(fsBold));
  const TCharFormat Comment = Edit->FormatAt(8);
  EXPECT_EQ(Comment.Color, TColor(int32_t(RGB(0, 128, 0))));
  EXPECT_TRUE(Comment.Style.Contains(fsItalic));
  // The colours reach the screen.
  ShowForm();
  // The exact place of the glyphs depends on the font, so the corner where the first word stands
  // is searched for one pixel of pure navy.
  bool NavySeen = false;
  for (int X = 0; X < 40 && !NavySeen; ++X)
    for (int Y = 0; Y < 16 && !NavySeen; ++Y) NavySeen = test::PixelOf(Edit, {X, Y}) == 0x000080u;
  EXPECT_TRUE(NavySeen) << "the keyword is drawn in navy";
}

TEST_F(RichEditTest, LinesAndCharactersMapBothWaysThroughTheEditMessages) {
  Edit->Lines()->SetText("first\nsecond line\n\nlast");
  struct TCase {
    int Char;
    int Line;
  };
  for (const TCase& C : {TCase{0, 0}, TCase{5, 0}, TCase{6, 1}, TCase{17, 1}, TCase{18, 2}, TCase{19, 3},
                         TCase{23, 3}, TCase{99, 3}})
    EXPECT_EQ(Edit->Perform(EM_LINEFROMCHAR, WPARAM(C.Char), 0), C.Line) << "char " << C.Char;
  const int Starts[] = {0, 6, 18, 19};
  for (int Line = 0; Line < 4; ++Line) EXPECT_EQ(Edit->Perform(EM_LINEINDEX, WPARAM(Line), 0), Starts[Line]);
  EXPECT_EQ(Edit->Perform(EM_LINEINDEX, 4, 0), -1);
  EXPECT_EQ(Edit->Perform(EM_GETLINECOUNT, 0, 0), 4);
  EXPECT_EQ(Edit->Perform(EM_EXLINEFROMCHAR, 0, 7), 1);
  // EM_LINELENGTH takes a character position and not a line number: character 7 is in "second
  // line", which has 11 characters.
  EXPECT_EQ(Edit->Perform(EM_LINELENGTH, 7, 0), 11);
  Edit->SetSelStart(20);
  EXPECT_EQ(Edit->Perform(EM_LINEFROMCHAR, WPARAM(-1), 0), 3) << "-1: the selection's line";
  EXPECT_EQ(Edit->Perform(EM_LINEINDEX, WPARAM(-1), 0), 19);
  // The end of the range is exclusive: 2 to 9 selects characters 2 to 8, with the break at 5 among
  // them.
  TCharRange Range{2, 9};
  Edit->Perform(EM_EXSETSEL, 0, LPARAM(&Range));
  EXPECT_EQ(Edit->SelText(), "rst\nsec");
}

// With a selection, SelAttributes changes those characters; without one, it sets the format for
// the text typed next. The word "text" occupies 6 to 9 at first and moves to 8 to 11 after two
// letters are typed in front.
TEST_F(RichEditTest, SelAttributesFormatTheSelectionOrWhatIsTypedNext) {
  Edit->Lines()->SetText("plain text");
  int Selections = 0, Changes = 0;
  Edit->OnSelectionChange = [&](TObject*) { ++Selections; };
  Edit->OnChange = [&](TObject*) { ++Changes; };
  ShowForm();
  Edit->SetFocus();
  Edit->SetSelStart(6);
  Edit->SetSelLength(4);
  EXPECT_GE(Selections, 1);
  Edit->SelAttributes()->SetColor(clRed);
  Edit->SelAttributes()->SetStyle({fsBold});
  EXPECT_EQ(Edit->FormatAt(6).Color, clRed);
  EXPECT_TRUE(Edit->FormatAt(9).Style.Contains(fsBold));
  EXPECT_EQ(Edit->FormatAt(5).Color, Edit->DefAttributes()->Color()) << "outside the selection";
  Edit->SetSelStart(0);
  Edit->SelAttributes()->SetColor(clBlue);
  test::TypeText("ab");
  EXPECT_EQ(Edit->Lines()->Strings(0), "abplain text");
  EXPECT_EQ(Edit->FormatAt(0).Color, clBlue);
  EXPECT_EQ(Edit->FormatAt(1).Color, clBlue) << "typing goes on in the format typed with";
  EXPECT_EQ(Edit->FormatAt(2).Color, Edit->DefAttributes()->Color());
  EXPECT_EQ(Edit->FormatAt(8).Color, clRed) << "the formats moved with their characters";
  // One change for each typed letter. Setting colours and styles does not count as a change of the
  // text.
  EXPECT_EQ(Changes, 2);
  PressKey(VK_BACK);
  // Backspace removed the "b", so position 1 now holds the "p" of "plain", which never had a
  // format.
  EXPECT_EQ(Edit->FormatAt(1).Color, Edit->DefAttributes()->Color());
  Edit->DefAttributes()->SetColor(clGreen);
  // Text without a format must look up the default when asked; a copy taken on loading would still
  // show the old colour.
  EXPECT_EQ(Edit->FormatAt(3).Color, clGreen) << "unformatted text follows the default";
}

TEST_F(RichEditTest, RichTextWrittenReadsBackTheSame) {
  Load(HighlightedRtf);
  Edit->SetSelStart(0);
  Edit->SetSelLength(2);
  // Replaces the bold of "un" with two styles the loaded text does not contain, which splits
  // "unit" into two runs. The writer then has to produce more than it was given.
  Edit->SelAttributes()->SetStyle({fsUnderline, fsStrikeOut});
  const std::string Rtf = Edit->RichText();
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(Rtf.rfind("{\\rtf1", 0), 0u);
  TRichEdit* Copy = Add<TRichEdit>(Bounds(0, 0, 100, 100));
  Copy->SetRichText(Rtf);
  EXPECT_EQ(Copy->Lines()->Text(), Edit->Lines()->Text());
  for (int I = 0; I < int(Edit->Lines()->Text().size()) - 4; ++I) {
    EXPECT_EQ(Copy->FormatAt(I).Color, Edit->FormatAt(I).Color) << "char " << I;
    EXPECT_EQ(Copy->FormatAt(I).Style, Edit->FormatAt(I).Style) << "char " << I;
  }
  TStringStream Out;
  Edit->Lines()->SaveToStream(&Out);
  // Saving the lines writes the formatted text too, identical to RichText, and not just the
  // characters.
  EXPECT_EQ(Out.DataString(), Rtf);
}

TEST_F(RichEditTest, PlainTextLoadsAsItIsAndDamagedRichTextIsRefused) {
  // Without the {\rtf header the braces are ordinary characters, and the pair \r\n counts as one
  // break.
  Load("just {text}\r\nline two");
  EXPECT_EQ(Edit->Lines()->Count(), 2);
  EXPECT_EQ(Edit->Lines()->Strings(0), "just {text}");
  // The four cases are a group that is never closed, text before the header, an \' escape without
  // hex digits, and a backslash at the very end.
  for (const char* Bad : {"{\\rtf1 no end", "x{\\rtf1 a}", "{\\rtf1 \\'zz}", "{\\rtf1 \\"}) {
    TRichEdit* Other = Add<TRichEdit>(Bounds(0, 0, 50, 50));
    EXPECT_THROW(Other->SetRichText(Bad), EParserError) << Bad;
  }
  std::string Deep = "{\\rtf1 ";
  for (int I = 0; I < 300; ++I) Deep += "{";
  EXPECT_THROW(Edit->SetRichText(Deep), EParserError) << "nesting has a limit";
  // A general reader's subset: \u with its fallback, \plain, skipped destinations.
  Edit->SetRichText("{\\rtf1{\\*\\generator x;}{\\info{\\title t}}\\b A\\plain B\\u8364?C}");
  EXPECT_EQ(Edit->Lines()->Strings(0), "AB\xE2\x82\xAC" "C");
  EXPECT_TRUE(Edit->FormatAt(0).Style.Contains(fsBold));
  EXPECT_FALSE(Edit->FormatAt(1).Style.Contains(fsBold));
}

}  // namespace
}  // namespace fw
