// TColorCombo: a combo box of colour identifiers drawn with colour samples, converting between
// the chosen item and a colour through the framework's identifier conversions.
#include "components/colorcombo.h"

#include <array>

#include "framework/ui/ControlKit.h"

namespace ombrix {

using namespace fw;

namespace {

// The sample: 14 pixels wide from 3 pixels inside the item's left edge, 3 pixels inside its top
// and bottom; the text starts 20 pixels in.
constexpr int SampleInset = 3;
constexpr int SampleWidth = 14;
// The sample ends 3 + 14 = 17 pixels in, so an indent of 20 leaves a 3-pixel gap between its frame
// and the text.
constexpr int TextIndent = 20;

// clLtGray and clDkGray share the values of clSilver and clGray, so they list under those
// identifiers a second time.
constexpr std::array<TColor, 20> StandardColors = {
    clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray, clSilver, clRed,
    clLime, clYellow, clBlue, clFuchsia, clAqua, clLtGray, clDkGray, clWhite, clNone, clDefault};

}  // namespace

FW_PUBLISHED(TColorCombo) {
  p.Property("Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle).Default(csOwnerDrawFixed);
  PublishControlProps(p);
  p.Property("Color", &TControl::Color, &TControl::SetColor).Stored(&TColorCombo::IsColorStored);
  p.Property("DropDownCount", &TColorCombo::DropDownCount, &TColorCombo::SetDropDownCount).Default(8);
  p.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&TColorCombo::IsFontStored);
  p.Property("ItemHeight", &TColorCombo::ItemHeight, &TColorCombo::SetItemHeight).Default(16);
  p.Property("ItemIndex", &TColorCombo::ItemIndex, &TColorCombo::SetItemIndex).Default(-1);
  p.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(false);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&TColorCombo::IsShowHintStored);
  p.Property("Sorted", &TColorCombo::Sorted, &TColorCombo::SetSorted).Default(false);
  PublishTabProps(p, true);
  p.Property("Text", &TControl::Text, &TControl::SetText).Type(CaptionTypeInfo());
  p.Event("OnChange", &TColorCombo::OnChange);
  p.Event("OnClick", &TControl::OnClick);
  p.Event("OnDblClick", &TControl::OnDblClick);
  p.Event("OnDropDown", &TColorCombo::OnDropDown);
  PublishKeyEvents(p);
  p.Property("Items", &TColorCombo::Items, &TColorCombo::SetItems);
}

// Each value is turned back into an identifier, so the result depends on ColorToIdent and not on
// the names in the table: clLtGray comes out as a second "clSilver". A value it rejects adds no
// entry.
std::vector<std::string> StandardColorList() {
  std::vector<std::string> List;
  for (TColor Color : StandardColors) {
    std::string Ident;
    if (ColorToIdent(Color, Ident)) List.push_back(Ident);
  }
  return List;
}

TColorCombo::TColorCombo(TComponent* AOwner) : TCustomComboBox(AOwner) {
  TCustomComboBox::SetStyle(csOwnerDrawFixed);
}

// The argument is ignored, so a style read from a form or set by a caller cannot turn off the
// owner drawing that DrawItem relies on.
void TColorCombo::SetStyle(TComboBoxStyle) { TCustomComboBox::SetStyle(csOwnerDrawFixed); }

void TColorCombo::CreateWnd() {
  TCustomComboBox::CreateWnd();
  // The list is filled after the inherited call has made the window. While designing, each new
  // window therefore replaces the items again.
  SetColorList();
}

void TColorCombo::SetColorList() {
  if (!IsDesigning()) return;
  TStrings* List = Items();
  List->BeginUpdate();
  List->Clear();
  for (const std::string& Ident : StandardColorList()) List->Add(Ident);
  List->EndUpdate();
}

// ---- Selection ----------------------------------------------------------------------------------

TColor TColorCombo::GetSelection() const {
  int32_t Value = 0;
  // The index test comes first because ItemIndex is -1 when nothing is chosen. A result of 0 is
  // ambiguous: it is also what a chosen "clBlack" gives.
  if (ItemIndex() >= 0 && IdentToColor(Items()->Strings(ItemIndex()), Value)) return TColor(Value);
  return TColor(0);
}

void TColorCombo::SetSelection(TColor Value) {
  // Clearing first leaves nothing chosen when no item matches. The loop does not stop at a match,
  // so the last one wins: in the unsorted standard list clSilver is found at 8 and again at 15,
  // and 15 stays chosen.
  SetItemIndex(-1);
  for (int I = 0; I < Count(); ++I) {
    int32_t ItemColor;
    if (IdentToColor(Items()->Strings(I), ItemColor) && ItemColor == int32_t(Value)) SetItemIndex(I);
  }
}

// ---- Drawing ------------------------------------------------------------------------------------

void TColorCombo::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
  TCanvas* C = Canvas();
  C->FillRect(Rect);
  // Kept so that the brush can be put back before the inherited drawing.
  const TColor Background = C->Brush()->Color();
  const TRect Sample{Rect.Left + SampleInset, Rect.Top + SampleInset, Rect.Left + SampleInset + SampleWidth,
                     Rect.Bottom - SampleInset};
  int32_t ItemColor;
  // When the test fails the brush keeps the background colour, so the sample area blends into the
  // item and just its black frame shows.
  if (Index >= 0 && Index < Count() && IdentToColor(Items()->Strings(Index), ItemColor))
    C->Brush()->SetColor(TColor(ItemColor));
  C->FillRect(Sample);
  // FrameRect draws its border with the brush, not the pen, hence the change of brush colour.
  C->Brush()->SetColor(clBlack);
  C->FrameRect(Sample);
  C->Brush()->SetColor(Background);
  // The inherited method gets the rectangle without its first 20 pixels, so the text starts to the
  // right of the sample.
  Rect.Left += TextIndent;
  TCustomComboBox::DrawItem(Index, Rect, State);
}

}  // namespace ombrix
