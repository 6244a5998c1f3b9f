// Tests of the list controls: selecting in list boxes with the mouse and the keys (single,
// multiple, extended), owner-drawn items, sorting with objects, scrolling; combo boxes with
// their drop-down list, keys, the edit part and owner drawing; and both read from a layout.
#include <gtest/gtest.h>

#include "framework/core/TextForm.h"
#include "framework/controls/ListBoxes.h"
#include "framework/win/Windows.h"
#include "support/UiTestSupport.h"
#include "controls/StdCtrlsTestForm.h"

namespace fw {
namespace {

using test::Click;
using test::PressKey;
using test::PumpMessages;

// Stand-ins for the objects a program keeps with its items.
class TTag : public TObject {
public:
  explicit TTag(int AValue) : Value(AValue) {}
  int Value;
};

class ListBoxTest : public test::TStdFormTest {
protected:
  TListBox* MakeList(int Items) {
    TListBox* List = Add<TListBox>(Bounds(10, 10, 120, 100));
    for (int I = 0; I < Items; ++I) List->Items()->Add("Item " + std::to_string(I));
    List->OnClick = [this](TObject*) { ++Clicks; };
    return List;
  }
  // The client point in the middle of item Index as the list shows it now.
  static TPoint ItemPoint(TListBox* List, int Index) {
    const TRect R = List->ItemRect(Index);
    return {R.Left + 5, (R.Top + R.Bottom) / 2};
  }
  int Clicks = 0;
};

TEST_F(ListBoxTest, TheMouseAndTheKeysSelectOneItemAndOnClickFollowsEachChoice) {
  TListBox* List = MakeList(5);
  ShowForm();
  EXPECT_EQ(List->ItemIndex(), -1);
  Click(List, ItemPoint(List, 2));
  EXPECT_EQ(List->ItemIndex(), 2);
  EXPECT_TRUE(List->Focused()) << "a click focuses the list";
  EXPECT_EQ(Clicks, 1);
  PressKey(VK_DOWN);
  EXPECT_EQ(List->ItemIndex(), 3);
  PressKey(VK_END);
  EXPECT_EQ(List->ItemIndex(), 4);
  PressKey(VK_DOWN);   // already at the end: no change, no click
  EXPECT_EQ(List->ItemIndex(), 4);
  EXPECT_EQ(Clicks, 3);
  PressKey(VK_HOME);
  EXPECT_EQ(List->ItemIndex(), 0);
  EXPECT_TRUE(List->Selected(0));
  EXPECT_FALSE(List->Selected(4)) << "one item is selected at a time";
  EXPECT_EQ(List->SelCount(), -1) << "a single-selection list answers -1, as the classic one";
  test::TypeText("i");   // the next item starting with the letter
  EXPECT_EQ(List->ItemIndex(), 1);
}

TEST_F(ListBoxTest, AFocusedEmptyListShowsItsFocusRectangle) {
  TListBox* List = MakeList(0);
  TListBox* Other = Add<TListBox>(Bounds(200, 10, 100, 100));
  ShowForm();
  Other->SetFocus();
  PumpMessages();
  const TPoint Corner{0, 0};   // the focus rectangle's dots start at its corner
  const uint32_t Background = test::PixelOfColor(List->Color());
  EXPECT_EQ(test::PixelOf(List, Corner), Background);
  List->SetFocus();
  PumpMessages();
  EXPECT_NE(test::PixelOf(List, Corner), Background) << "the focused empty list shows where the focus is";
  EXPECT_EQ(test::PixelOf(List, {5, List->ItemHeight() + 2}), Background) << "one item high";
}

TEST_F(ListBoxTest, ExtendedSelectTakesShiftRangesAndCtrlTogglesPlainMultiSelectToggles) {
  TListBox* List = MakeList(6);
  List->SetMultiSelect(true);
  ShowForm();
  Click(List, ItemPoint(List, 1));
  test::MoveMouseTo(List, ItemPoint(List, 4));
  InjectKey(VK_SHIFT, true);
  test::MouseDown();
  test::MouseUp();
  InjectKey(VK_SHIFT, false);
  PumpMessages();
  EXPECT_EQ(List->SelCount(), 4);
  for (int I = 0; I < 6; ++I) EXPECT_EQ(List->Selected(I), I >= 1 && I <= 4) << "item " << I;
  test::MoveMouseTo(List, ItemPoint(List, 2));
  InjectKey(VK_CONTROL, true);
  test::MouseDown();
  test::MouseUp();
  InjectKey(VK_CONTROL, false);
  PumpMessages();
  EXPECT_FALSE(List->Selected(2));
  EXPECT_EQ(List->SelCount(), 3);
  Click(List, ItemPoint(List, 5));   // a plain click starts over
  EXPECT_EQ(List->SelCount(), 1);

  List->SetExtendedSelect(false);
  Click(List, ItemPoint(List, 0));
  Click(List, ItemPoint(List, 3));
  EXPECT_EQ(List->SelCount(), 3) << "without ExtendedSelect each click toggles";
  Click(List, ItemPoint(List, 3));
  EXPECT_FALSE(List->Selected(3));
}

TEST_F(ListBoxTest, OwnerDrawnItemsAreDrawnByTheHandlerInTheirRectangles) {
  TListBox* List = MakeList(10);
  List->SetStyle(lbOwnerDrawFixed);
  List->SetItemHeight(16);
  struct TDrawn {
    int Index;
    TRect Rect;
    TOwnerDrawState State;
  };
  std::vector<TDrawn> Drawn;
  List->OnDrawItem = [&](TWinControl*, int Index, TRect Rect, TOwnerDrawState State) {
    Drawn.push_back({Index, Rect, State});
    List->Canvas()->Brush()->SetColor(clLime);
    List->Canvas()->FillRect(Rect);
  };
  ShowForm();
  List->SetItemIndex(1);
  Drawn.clear();
  List->Repaint();
  const int Width = List->ClientWidth();
  const int Shown = List->ClientHeight() / 16 + (List->ClientHeight() % 16 ? 1 : 0);
  ASSERT_EQ(int(Drawn.size()), Shown) << "the visible items, one call each";
  for (const TDrawn& D : Drawn) {
    EXPECT_EQ(D.Rect, Bounds(0, D.Index * 16, Width, 16)) << "item " << D.Index;
    EXPECT_EQ(D.State.Contains(odSelected), D.Index == 1) << "item " << D.Index;
  }
  EXPECT_EQ(test::PixelOf(List, {4, 20}), test::PixelOfColor(clLime));
}

TEST_F(ListBoxTest, ASortedListKeepsObjectsAndTheSelectionWithTheirItems) {
  TListBox* List = MakeList(0);
  TTag Pear(1), Apple(2), Fig(3);
  List->Items()->AddObject("pear", &Pear);
  List->Items()->AddObject("Apple", &Apple);
  List->SetItemIndex(0);   // pear
  List->SetSorted(true);
  List->Items()->AddObject("fig", &Fig);
  ASSERT_EQ(List->Items()->Count(), 3);
  EXPECT_EQ(List->Items()->Strings(0), "Apple");
  EXPECT_EQ(List->Items()->Strings(1), "fig");
  EXPECT_EQ(List->Items()->Objects(0), &Apple);
  EXPECT_EQ(List->Items()->Objects(1), &Fig);
  EXPECT_EQ(List->Items()->Objects(2), &Pear);
  EXPECT_EQ(List->ItemIndex(), 2) << "the selection stays on pear";
  EXPECT_THROW(List->SetItemIndex(3), EListError);
}

TEST_F(ListBoxTest, LongListsScrollWithTheBarTheWheelAndTheKeys) {
  TListBox* List = MakeList(50);
  ShowForm();
  const int Visible = List->VisibleItemCount();
  ASSERT_GT(Visible, 2);
  EXPECT_LT(List->ClientWidth(), List->Width() - 4) << "the vertical bar takes room";
  test::MoveMouseTo(List);
  List->SetFocus();
  InjectMouseWheel(-WHEEL_DELTA);
  PumpMessages();
  EXPECT_EQ(List->TopIndex(), 3);
  PressKey(VK_END);
  EXPECT_EQ(List->ItemIndex(), 49);
  EXPECT_EQ(List->TopIndex(), 50 - Visible) << "the current item scrolls into view";
  PressKey(VK_HOME);
  EXPECT_EQ(List->TopIndex(), 0);
  // A click on the lower arrow of the bar scrolls one item.
  TRect Window;
  GetWindowRect(List->Handle(), &Window);
  test::MoveMouse({Window.Right - 5, Window.Bottom - 6});
  test::MouseDown();
  test::MouseUp();
  EXPECT_EQ(List->TopIndex(), 1);
  EXPECT_EQ(List->ItemAtPos({5, 1}, true), 1);
}

TEST_F(ListBoxTest, DoubleClickingAnItemSelectsItAndFiresOnDblClick) {
  TListBox* List = MakeList(3);
  int Double = 0;
  List->OnDblClick = [&](TObject*) { ++Double; };
  ShowForm();
  test::DoubleClick(List, ItemPoint(List, 1));
  EXPECT_EQ(List->ItemIndex(), 1);
  EXPECT_EQ(Double, 1);
}

// ---- Combo boxes ------------------------------------------------------------------------------

class ComboBoxTest : public test::TStdFormTest {
protected:
  TComboBox* MakeCombo(TComboBoxStyle Style) {
    TComboBox* Combo = Add<TComboBox>(Bounds(10, 10, 150, 21));
    Combo->SetStyle(Style);
    for (const char* S : {"Red", "Green", "Blue", "Black"}) Combo->Items()->Add(S);
    Combo->OnChange = [this](TObject*) { Log += "change;"; };
    Combo->OnClick = [this](TObject*) { Log += "click;"; };
    Combo->OnDropDown = [this](TObject*) { Log += "drop;"; };
    return Combo;
  }
  static TPoint ListItemPoint(TComboBox* Combo, int Index) {
    TCustomListBox* List = Combo->DropDownList();
    const TRect R = List->ItemRect(Index);
    return test::ScreenPointOf(List, {R.Left + 5, (R.Top + R.Bottom) / 2});
  }
  std::string Log;
};

TEST_F(ComboBoxTest, TheListDropsDownBelowPicksWithAClickAndCloses) {
  TComboBox* Combo = MakeCombo(csDropDownList);
  ShowForm();
  Click(Combo);
  ASSERT_TRUE(Combo->DroppedDown());
  EXPECT_EQ(Log, "drop;");
  TCustomListBox* List = Combo->DropDownList();
  ASSERT_NE(List, nullptr);
  EXPECT_TRUE(IsWindowVisible(List->Handle()));
  TRect Box, Drop;
  GetWindowRect(Combo->Handle(), &Box);
  GetWindowRect(List->Handle(), &Drop);
  EXPECT_EQ(Drop.Top, Box.Bottom) << "the list hangs below the box";
  EXPECT_EQ(Drop.Left, Box.Left);
  EXPECT_EQ(Drop.Width(), Box.Width());
  EXPECT_EQ(List->Items()->Count(), 4);

  test::MoveMouse(ListItemPoint(Combo, 2));
  test::MouseDown();
  test::MouseUp();
  EXPECT_FALSE(Combo->DroppedDown());
  EXPECT_FALSE(IsWindowVisible(List->Handle()));
  EXPECT_EQ(Combo->ItemIndex(), 2);
  EXPECT_EQ(Combo->Text(), "Blue");
  EXPECT_EQ(Log, "drop;click;change;");
  EXPECT_TRUE(Combo->Focused()) << "the list never takes the focus";
}

TEST_F(ComboBoxTest, EscapeAndAClickOutsideCloseTheListWithoutChoosing) {
  TComboBox* Combo = MakeCombo(csDropDownList);
  Combo->SetItemIndex(0);
  ShowForm();
  Combo->SetFocus();
  PressKey(VK_DOWN, {ssAlt});
  ASSERT_TRUE(Combo->DroppedDown());
  PressKey(VK_DOWN);   // moves the highlight in the open list only
  EXPECT_EQ(Combo->ItemIndex(), 0);
  PressKey(VK_ESCAPE);
  EXPECT_FALSE(Combo->DroppedDown());
  EXPECT_EQ(Combo->ItemIndex(), 0);
  EXPECT_EQ(Combo->Text(), "Red");

  Click(Combo);
  ASSERT_TRUE(Combo->DroppedDown());
  test::MoveMouse(test::ScreenPointOf(Form, {300, 200}));
  test::MouseDown();
  test::MouseUp();
  EXPECT_FALSE(Combo->DroppedDown());
  EXPECT_EQ(Log, "drop;drop;") << "closing without a choice changes nothing";

  PressKey(VK_F4);
  PressKey(VK_DOWN);
  PressKey(VK_RETURN);
  EXPECT_FALSE(Combo->DroppedDown());
  EXPECT_EQ(Combo->ItemIndex(), 1) << "Enter picks the highlighted item";
}

TEST_F(ComboBoxTest, KeysChooseDirectlyWhileTheListIsClosed) {
  TComboBox* Combo = MakeCombo(csDropDownList);
  ShowForm();
  Combo->SetFocus();
  PressKey(VK_DOWN);
  EXPECT_EQ(Combo->ItemIndex(), 0);
  PressKey(VK_END);
  EXPECT_EQ(Combo->ItemIndex(), 3);
  test::TypeText("g");
  EXPECT_EQ(Combo->Text(), "Green");
  test::AdvanceTime(1500);   // a pause: the next letter starts a new search
  test::TypeText("b");
  EXPECT_EQ(Combo->Text(), "Blue");
  test::TypeText("b");   // the same letter again goes on to the next one
  EXPECT_EQ(Combo->Text(), "Black");
  test::AdvanceTime(1500);
  test::TypeText("bl");  // letters in a row search as one prefix
  EXPECT_EQ(Combo->Text(), "Blue");
  PressKey(VK_HOME);
  EXPECT_EQ(Combo->ItemIndex(), 0);
  EXPECT_EQ(Log, "click;change;click;change;click;change;click;change;click;change;click;change;click;change;");
}

TEST_F(ComboBoxTest, ASortedComboKeepsObjectsWithTheirItemsAndTheChoiceOnItsItem) {
  TComboBox* Combo = MakeCombo(csDropDownList);
  Combo->Clear();
  TTag Zeta(26), Alpha(1), Mu(12);
  Combo->Items()->AddObject("zeta", &Zeta);
  Combo->Items()->AddObject("alpha", &Alpha);
  Combo->SetItemIndex(0);
  Combo->SetSorted(true);
  Combo->Items()->AddObject("mu", &Mu);
  EXPECT_EQ(Combo->Items()->Strings(0), "alpha");
  EXPECT_EQ(static_cast<TTag*>(Combo->Items()->Objects(0))->Value, 1);
  EXPECT_EQ(static_cast<TTag*>(Combo->Items()->Objects(1))->Value, 12);
  EXPECT_EQ(static_cast<TTag*>(Combo->Items()->Objects(2))->Value, 26);
  EXPECT_EQ(Combo->ItemIndex(), 2);
  EXPECT_EQ(Combo->Text(), "zeta");
}

TEST_F(ComboBoxTest, TheTextOfADropDownListIsAlwaysAnItems) {
  TComboBox* Combo = MakeCombo(csDropDownList);
  Combo->SetText("green");
  EXPECT_EQ(Combo->ItemIndex(), 1);
  EXPECT_EQ(Combo->Text(), "Green") << "the item's own spelling";
  Combo->SetText("Purple");
  EXPECT_EQ(Combo->ItemIndex(), 1) << "a text no item has changes nothing";
  EXPECT_EQ(Combo->Text(), "Green");
  Combo->SetItemIndex(-1);
  EXPECT_EQ(Combo->Text(), "");
  EXPECT_EQ(Log, "") << "the program's choices fire no events";
}

TEST_F(ComboBoxTest, TypingInTheEditChangesTheTextAndChoosesNoItem) {
  TComboBox* Combo = MakeCombo(csDropDown);
  Combo->SetItemIndex(0);
  ShowForm();
  Combo->SetFocus();
  EXPECT_EQ(Combo->SelLength(), 3) << "entering selects the text";
  test::TypeText("Bl");
  EXPECT_EQ(Combo->Text(), "Bl");
  EXPECT_EQ(Combo->ItemIndex(), -1);
  EXPECT_EQ(Log, "change;change;");
  PressKey(VK_BACK);
  EXPECT_EQ(Combo->Text(), "B");
  PressKey(VK_DOWN);
  EXPECT_EQ(Combo->Text(), "Red") << "the arrows choose items into the edit";
}

TEST_F(ComboBoxTest, OwnerDrawnCombosDrawTheFieldAndTheListItemsThroughTheHandler) {
  TComboBox* Combo = MakeCombo(csOwnerDrawFixed);
  Combo->SetItemHeight(18);
  std::vector<std::pair<int, TOwnerDrawState>> Calls;
  Combo->OnDrawItem = [&](TWinControl*, int Index, TRect Rect, TOwnerDrawState State) {
    Calls.push_back({Index, State});
    Combo->Canvas()->Brush()->SetColor(clYellow);
    Combo->Canvas()->FillRect(Rect);
  };
  EXPECT_EQ(Combo->Height(), 18 + 6) << "the height follows ItemHeight";
  Combo->SetItemIndex(3);
  ShowForm();
  ASSERT_FALSE(Calls.empty());
  EXPECT_EQ(Calls.back().first, 3);
  EXPECT_TRUE(Calls.back().second.Contains(odComboBoxEdit));
  EXPECT_EQ(test::PixelOf(Combo, {5, 5}), test::PixelOfColor(clYellow));
  Calls.clear();
  Click(Combo);
  PumpMessages();
  std::erase_if(Calls, [](const auto& Call) { return Call.second.Contains(odComboBoxEdit); });
  ASSERT_EQ(Calls.size(), 4u) << "each item of the list";
  for (int I = 0; I < 4; ++I) {
    EXPECT_EQ(Calls[size_t(I)].first, I);
    EXPECT_EQ(Calls[size_t(I)].second.Contains(odSelected), I == 3);
  }
  const TPoint P = ListItemPoint(Combo, 0);
  EXPECT_EQ(test::ScreenPixelAt(P), test::PixelOfColor(clYellow)) << "drawn on the list's window";
}

TEST_F(ComboBoxTest, LeavingTheBoxClosesTheListAndFiresOnExit) {
  TComboBox* Combo = MakeCombo(csDropDownList);
  TComboBox* Other = MakeCombo(csDropDownList);
  Other->SetTop(60);
  int Exits = 0;
  Combo->OnExit = [&](TObject*) { ++Exits; };
  ShowForm();
  Click(Combo);
  ASSERT_TRUE(Combo->DroppedDown());
  Other->SetFocus();
  PumpMessages();
  EXPECT_FALSE(Combo->DroppedDown());
  EXPECT_EQ(Exits, 1);
}

TEST(ListLayout, ListsAndCombosReadFromALayout) {
  test::TUiEnvironment Env;
  TForm* Form = new TForm(Application);
  TextToComponent(R"(object Form: TForm
  object Combo1: TComboBox
    Style = csDropDownList
    ItemIndex = 1
    Items.Strings = (
      'one'
      'two'
      'three')
  end
  object List1: TListBox
    Style = lbOwnerDrawFixed
    ItemHeight = 20
    MultiSelect = True
    Sorted = True
    Items.Strings = (
      'b'
      'a')
  end
end)",
                  Form);
  auto* Combo = dyn_cast<TComboBox>(Form->FindComponent("Combo1"));
  auto* List = dyn_cast<TListBox>(Form->FindComponent("List1"));
  ASSERT_TRUE(Combo && List);
  EXPECT_EQ(Combo->ItemIndex(), 1) << "the index read before the items holds once they are there";
  EXPECT_EQ(Combo->Text(), "two");
  EXPECT_EQ(List->Items()->Strings(0), "a");
  EXPECT_EQ(List->ItemHeight(), 20);
  EXPECT_TRUE(List->MultiSelect());
  const std::string Text = ComponentToText(Form);
  EXPECT_NE(Text.find("ItemIndex = 1"), std::string::npos) << Text;
  EXPECT_NE(Text.find("Style = lbOwnerDrawFixed"), std::string::npos) << Text;
}

}  // namespace
}  // namespace fw
