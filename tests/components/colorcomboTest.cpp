// Tests of the colour combo box: the standard list while designed, choosing by colour (the
// later of two equal identifiers, none for an unknown colour, clNone), the fixed owner-drawn
// style, and the items drawn with their samples in the field and the drop-down list.
#include "components/colorcombo.h"

#include <gtest/gtest.h>

#include "framework/core/TextForm.h"
#include "framework/win/Windows.h"
#include "tests/components/ComponentsTestForm.h"

namespace ombrix {
namespace {

using namespace fw;
using fw::test::PixelOfColor;
using fw::test::PumpMessages;
using fw::test::ScreenPixelAt;

// The order counts: clGray is at 7 and 16 and clSilver at 8 and 15, and the selection test expects
// the later index of each pair.
const std::vector<std::string> StandardIdents = {
    "clBlack", "clMaroon", "clGreen", "clOlive", "clNavy",   "clPurple", "clTeal",
    "clGray",  "clSilver", "clRed",   "clLime",  "clYellow", "clBlue",   "clFuchsia",
    "clAqua",  "clSilver", "clGray",  "clWhite", "clNone"};

std::vector<std::string> ItemsOf(const TColorCombo* Combo) {
  std::vector<std::string> Items;
  for (int I = 0; I < Combo->Count(); ++I) Items.push_back(Combo->Items()->Strings(I));
  return Items;
}

class ColorComboTest : public test::TComponentsTest {
protected:
  TColorCombo* MakeCombo(std::initializer_list<const char*> Items) {
    auto* Combo = Add<TColorCombo>(Bounds(10, 10, 150, 22));
    for (const char* S : Items) Combo->Items()->Add(S);
    return Combo;
  }
};

TEST_F(ColorComboTest, ADesignedComboFillsItselfWithTheStandardListARunningOneKeepsItsItems) {
  EXPECT_EQ(StandardColorList(), StandardIdents) << "light and dark grey list as silver and grey; no clDefault";
  TColorCombo* Running = MakeCombo({"clRed", "Custom"});
  TColorCombo* Designed = MakeCombo({"clRed"});
  // The designing state is set before the form is shown, since the standard list is expected to be
  // there once the window has its handle.
  Designed->SetDesigning(true);
  ShowForm();
  ASSERT_TRUE(Designed->HandleAllocated());
  // The clRed it started with is replaced, not added to: the whole list must match, with nothing
  // in front of it.
  EXPECT_EQ(ItemsOf(Designed), StandardIdents);
  EXPECT_EQ(ItemsOf(Running), (std::vector<std::string>{"clRed", "Custom"}));
  Running->SetColorList();
  EXPECT_EQ(Running->Count(), 2) << "SetColorList does nothing at run time";
}

TEST_F(ColorComboTest, SelectionChoosesTheLastItemOfThatColourAndNoneWhenNoItemNamesIt) {
  TColorCombo* Combo = MakeCombo({});
  for (const std::string& S : StandardIdents) Combo->Items()->Add(S);
  struct TCase {
    TColor Color;
    int Index;
    TColor Read;
  };
  // clSilver stands at 8 and 15, and 15 wins. clLtGray is the same value, so it finds the same
  // item and reads back as clSilver. Colours that no item names give index -1, where Selection
  // falls back to clBlack; the index is what tells this from a real choice of black at 0.
  const TCase Cases[] = {
      {clSilver, 15, clSilver}, {clLtGray, 15, clSilver}, {clGray, 16, clGray},     {clBlack, 0, clBlack},
      {clRed, 9, clRed},        {clNone, 18, clNone},     {clMoneyGreen, -1, clBlack}, {clBtnFace, -1, clBlack},
  };
  for (const TCase& C : Cases) {
    // Starting from item 3 gives -1 its meaning: an unknown colour has to clear the choice, not
    // leave the former one.
    Combo->SetItemIndex(3);
    Combo->SetSelection(C.Color);
    EXPECT_EQ(Combo->ItemIndex(), C.Index) << "colour " << ColorToString(C.Color);
    EXPECT_EQ(Combo->Selection(), C.Read) << "colour " << ColorToString(C.Color);
  }
}

TEST_F(ColorComboTest, AnItemThatIsNoIdentifierReadsAsBlack) {
  TColorCombo* Combo = MakeCombo({"clRed", "Custom", "$000000FF"});
  for (int I : {1, 2}) {
    Combo->SetItemIndex(I);
    EXPECT_EQ(Combo->Selection(), clBlack) << Combo->Items()->Strings(I);
  }
  // "$000000FF" is the value of clRed in hexadecimal. Had that item matched, the rule of the last
  // match would have chosen index 2.
  Combo->SetSelection(clRed);
  EXPECT_EQ(Combo->ItemIndex(), 0) << "only identifiers match, not other spellings of the value";
}

TEST_F(ColorComboTest, TheStyleStaysOwnerDrawnFixedWhateverIsAskedOrRead) {
  TColorCombo* Combo = MakeCombo({"clRed"});
  EXPECT_EQ(Combo->Style(), csOwnerDrawFixed);
  for (TComboBoxStyle S : {csDropDown, csSimple, csDropDownList, csOwnerDrawVariable, csOwnerDrawFixed}) {
    Combo->SetStyle(S);
    EXPECT_EQ(Combo->Style(), csOwnerDrawFixed) << GetEnumName(TypeInfoOf<TComboBoxStyle>(), S);
  }
  TForm* Read = new TForm(Application);
  // ItemIndex stands before the items in this text, so the 1 has to last until both strings are
  // read for the selection to come out as clRed.
  TextToComponent(R"(object Form: TForm
  object Colors: TColorCombo
    Style = csDropDown
    ItemIndex = 1
    Items.Strings = (
      'clBlack'
      'clRed')
  end
end)",
                  Read);
  auto* Colors = dyn_cast<TColorCombo>(Read->FindComponent("Colors"));
  ASSERT_NE(Colors, nullptr);
  EXPECT_EQ(Colors->Style(), csOwnerDrawFixed);
  EXPECT_EQ(Colors->Selection(), clRed);
  EXPECT_EQ(ComponentToText(Read).find("Style = cs"), std::string::npos) << "the fixed style is the default";
}

// The sample of an item drawn at Rect: 3 pixels in at the left, top and bottom, 14 wide, in a
// black frame; returns the colour inside and checks the frame.
uint32_t SampleColor(TPoint Origin, const TRect& Item) {
  const TPoint Corner{Origin.X + Item.Left + 3, Origin.Y + Item.Top + 3};
  EXPECT_EQ(ScreenPixelAt(Corner), PixelOfColor(clBlack)) << "the sample's frame";
  // The sample is 14 wide, so its last column is 13 right of the first. Bottom is exclusive, so 3
  // pixels in from below is Bottom - 4: an item from 0 to 16 has its frame from row 3 to row 12.
  EXPECT_EQ(ScreenPixelAt({Corner.X + 13, Origin.Y + Item.Bottom - 4}), PixelOfColor(clBlack));
  return ScreenPixelAt({Corner.X + 7, (Origin.Y + Item.Top + Origin.Y + Item.Bottom) / 2});
}

TEST_F(ColorComboTest, ItemsAreDrawnWithTheirSampleOrTheBackgroundInTheFieldAndTheList) {
  TColorCombo* Combo = MakeCombo({"clRed", "Custom", "clLime"});
  // Yellow is the colour of none of the items, so an empty sample can be told from a filled one.
  Combo->SetColor(clYellow);
  Combo->SetItemIndex(0);
  ShowForm();
  const TPoint ComboOrigin = fw::test::ScreenPointOf(Combo, {0, 0});
  const TRect Field{1, 1, Combo->ClientWidth() - 17, Combo->ClientHeight() - 1};
  EXPECT_EQ(SampleColor(ComboOrigin, Field), PixelOfColor(clRed)) << "the chosen item in the field";

  fw::test::Click(Combo);
  ASSERT_TRUE(Combo->DroppedDown());
  TCustomListBox* List = Combo->DropDownList();
  const TPoint ListOrigin = fw::test::ScreenPointOf(List, {0, 0});
  EXPECT_EQ(SampleColor(ListOrigin, List->ItemRect(0)), PixelOfColor(clRed)) << "the highlighted item";
  EXPECT_EQ(SampleColor(ListOrigin, List->ItemRect(1)), PixelOfColor(clYellow))
      << "an item that is no identifier shows the background in its frame";
  EXPECT_EQ(SampleColor(ListOrigin, List->ItemRect(2)), PixelOfColor(clLime));
  // The text goes where the framework's combo box puts it in the rectangle moved 20 pixels in.
  const TRect Item = List->ItemRect(1);
  // Columns count from the item's left edge, From included and To not. Item 1 is not the
  // highlighted one, so whatever is not yellow in it was drawn on the background.
  auto InkBetween = [&](int From, int To) {
    for (int X = Item.Left + From; X < Item.Left + To; ++X)
      for (int Y = Item.Top; Y < Item.Bottom; ++Y)
        if (ScreenPixelAt({ListOrigin.X + X, ListOrigin.Y + Y}) != PixelOfColor(clYellow)) return true;
    return false;
  };
  // The sample takes columns 3 to 16, so 18 to 21 lie clear of it.
  EXPECT_FALSE(InkBetween(18, 22)) << "nothing between the sample and the text";
  EXPECT_TRUE(InkBetween(22, 60)) << "the text";
}

TEST_F(ColorComboTest, ScreenshotOfAnOpenColourList) {
  Form->SetCaption("Colours");
  Form->SetBounds(100, 100, 260, 330);
  TColorCombo* Combo = Add<TColorCombo>(Bounds(12, 12, 160, 22));
  for (const std::string& S : StandardIdents) Combo->Items()->Add(S);
  // Twelve rows for 19 items: the picture shows a list longer than its window.
  Combo->SetDropDownCount(12);
  Combo->SetSelection(clNavy);
  ShowForm();
  fw::test::Click(Combo);
  ASSERT_TRUE(Combo->DroppedDown());
  PumpMessages();
  EXPECT_TRUE(fw::test::SaveWindowScreenshot(Form->Handle(), fw::test::DocsPicturePath("colorcombo")));
}

}  // namespace
}  // namespace ombrix
