// The colour combo box: a drop-down list of colour identifiers ("clBlack", "clNavy" ...), each
// drawn with a sample of its colour; the system's own colour picker.
#pragma once

#include "framework/graphics/Graphics.h"
#include "framework/controls/ListBoxes.h"

namespace ombrix {

// A combo box that is always owner-drawn with fixed item height. Its items are plain strings,
// normally colour identifiers; an item that is none is drawn without a colour sample and
// stands for no colour. Placed at design time it fills itself with the standard colour list;
// at run time its items are those stored with its form.
class TColorCombo : public fw::TCustomComboBox {
  FW_COMPONENT(TColorCombo, fw::TCustomComboBox)
public:
  explicit TColorCombo(fw::TComponent* AOwner);

  // The colour of the chosen item: its identifier's value, or 0 (black) when no item is
  // chosen or the item is no identifier.
  fw::TColor Selection() const { return GetSelection(); }
  // Chooses the last item that identifies exactly Value; none when no item does.
  void SetSelection(fw::TColor Value);
  fw::TColor GetSelection() const;

  // While designed: replaces the items by the standard colour list. Does nothing at run time.
  void SetColorList();

  // The style stays csOwnerDrawFixed, whatever is asked.
  void SetStyle(fw::TComboBoxStyle Value) override;

protected:
  void CreateWnd() override;
  void DrawItem(int Index, fw::TRect Rect, fw::TOwnerDrawState State) override;
};

// The framework colours of the standard list, in order, under the identifiers their values
// convert to; values without an identifier (clDefault) are left out.
std::vector<std::string> StandardColorList();

}  // namespace ombrix
