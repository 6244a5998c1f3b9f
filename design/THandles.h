// The selection of one designed form: the selected controls, their eight sizing handles painted
// straight into the windows and kept there through the form's replaced window procedure, and
// the alignment, spacing and stacking of the selection.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "framework/core/Lists.h"
#include "framework/core/TypInfo.h"
#include "framework/graphics/Graphics.h"
#include "framework/ui/Forward.h"
#include "framework/win/WinProc.h"

namespace ombrix {


// What AlignControls does with the selection (ordinals 0 to 11).
enum TAlignControls : uint8_t {
  alLeft, alTop, alRight, alBottom, alCenterHor, alCenterVer, alSpaceHor, alSpaceVer,
  alCenterInWinHor, alCenterInWinVer, alBringToFront, alSendToBack
};
FW_ENUM(TAlignControls, alLeft, alTop, alRight, alBottom, alCenterHor, alCenterVer, alSpaceHor,
        alSpaceVer, alCenterInWinHor, alCenterInWinVer, alBringToFront, alSendToBack)

// The selection object of one designed form. No form is ever selected, and all selected
// controls share one parent. A selected control that is destroyed leaves the selection at once.
class TStretcHandle : public fw::TObject {
  FW_OBJECT(TStretcHandle, fw::TObject)
public:
  // Owner is the designed form; its window is made now.
  explicit TStretcHandle(fw::TWinControl* AOwner);
  // Gives the form its window procedure back when it is replaced; invalidates nothing.
  ~TStretcHandle() override;
  TStretcHandle(const TStretcHandle&) = delete;
  TStretcHandle& operator=(const TStretcHandle&) = delete;

  // Selection
  // Paints Control's handles and adds it (once); a control of another parent replaces the
  // selection. The first attach replaces the form's window procedure. -1 for a form.
  int Attach(fw::TControl* Control);
  // Removes Control and invalidates it, which erases its handles; the last one out gives the
  // form its window procedure back.
  void Detach(fw::TControl* Control);
  // Detaches every control, last first, painting no handles meanwhile.
  void DetachAll();
  int IndexOf(const fw::TControl* Control) const;
  int Count() const { return ControlList->Count(); }
  // nullptr outside 0..Count-1.
  fw::TControl* Controls(int Index) const;
  // The control at SelectedIndex; nullptr when it is outside 0..Count-1.
  fw::TControl* SelectedControl() const { return Controls(FSelectedIndex); }
  void SetSelectedControl(fw::TControl* Control) { FSelectedIndex = Attach(Control); }
  int SelectedIndex() const { return FSelectedIndex; }
  // Ignored unless it differs and lies in 0..Count-1.
  void SetSelectedIndex(int Index);
  // The bounding rectangle of the selection in the parent's client coordinates; (0,0,0,0)
  // with no selection.
  fw::TRect GetMaxRect() const;

  // Modes
  // Stored only: single selection is the callers' business.
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value) { FMultiSelect = Value; }
  // A change repaints every handle in the colour that now applies.
  bool Locked() const { return FLocked; }
  void SetLocked(bool Value);
  bool Hooked() const { return FHooked; }

  // Painting
  // The handles of every selected control, in list order.
  void Refresh();
  // Paints the form again, children and frames included, and then the handles: for a change
  // made to the selection by someone else than the designer (an inspector edit), after which a
  // control has painted itself over its handles. Nothing while no control is selected.
  void Repaint();
  void DrawHandles(const std::vector<fw::TControl*>& List);
  // The hit and drawing rectangles of Control's handles, in its own coordinates.
  std::array<fw::TRect, 8> HandleRectsOf(const fw::TControl* Control) const;
  // The fill the handles get now: locked, multiple or single.
  fw::TColor HandleColor() const;

  // Alignment, spacing and stacking of the selection in selection order; sizes never change.
  void AlignControls(TAlignControls Align);

  fw::TWinControl* Owner() const { return FOwner; }

  // Settings copied from the IDE; grid steps below 1 count as 1 wherever they divide.
  bool ShowGrid = true;
  bool SnapToGrid = true;
  int GridStepX = 8;
  int GridStepY = 8;
  int HandleWidth = 6;
  int HandleHeight = 6;
  const fw::TColor MultiSelectColor = fw::TColor(0xFF0000);
  const fw::TColor LockedColor = fw::TColor(0xFFFFFF);
  const fw::TColor SingleColor = fw::TColor(0);
  // Names at attaching time; objects are the controls (not owned).
  const std::unique_ptr<fw::TStringList> ControlList;

private:
  void WndProc(fw::TMessage& Message);
  void Hook();
  void Unhook();
  void RemoveEntry(int Index);
  void EraseHandles(fw::TControl* Control);
  void ControlDestroyed(fw::TComponent* Control);

  fw::TWinControl* FOwner;
  fw::HWND FOwnerHandle = nullptr;
  fw::WNDPROC FObjectInstance;
  fw::WNDPROC FOldWndProc;
  bool FMultiSelect = false;
  bool FDetachingAll = false;
  bool FHooked = false;
  bool FLocked = false;
  int FSelectedIndex = -1;
  std::unique_ptr<fw::TComponentWatcher> FWatch;
};

// The eight handle rectangles of a W x H control with HW x HH handles, in a control's own
// coordinates, in the order 0 top-left, 1 top-middle, 2 top-right, 3 middle-right,
// 4 bottom-right, 5 bottom-middle, 6 bottom-left, 7 middle-left.
std::array<fw::TRect, 8> HandleRects(int W, int H, int HW, int HH);
// Where a control's own coordinates lie in the whole-window coordinates of the window its
// handles are drawn in: (0, 0) in its own window; for a windowless control, its position plus
// its parent's real client offset (frame, caption and menu bar as they are).
fw::TPoint HandleOrigin(fw::TControl* Control, fw::HWND& Wnd);
// The distance from a window's outer corner to its client area.
fw::TPoint ClientOffset(fw::TWinControl* Control);

}  // namespace ombrix
