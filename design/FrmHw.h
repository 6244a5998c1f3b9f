// The design-event form: the mouse of design mode (hover cursors, selecting, moving and
// resizing with an inverted frame, rubber bands, creating the palette tool's component in a
// drawn rectangle) and the design context menu.
#pragma once

#include <array>
#include <functional>

#include "framework/ui/Forms.h"
#include "framework/ui/Menus.h"
#include "host/ComType.h"

namespace ombrix {

class TControlRef;
class TStretcHandle;

// Optional veto asked before a component is created: owner form, parent, tool, rectangle.
using TCanCreateObject =
    std::function<bool(fw::TForm* Owner, fw::TWinControl* Parent, TControlRef* Tool, fw::TRect R)>;

// A hidden borderless form, made once by the IDE. AMouseEvent is the handler of every hooked
// mouse message of a designed form or of its windowed controls.
class TFrmHwnd : public fw::TForm {
  FW_COMPONENT(TFrmHwnd, fw::TForm)
public:
  explicit TFrmHwnd(fw::TComponent* AOwner);
  void AfterConstruction() override;

  // The design mouse: true lets the message reach its window. A window whose form has no
  // design record gets its messages untouched.
  bool AMouseEvent(TFormInfo* Sender, fw::TWinControl* AControl, int WParam,
                   TMouseHookStruct& MSInfo);
  // The selected tool's component in CurRect, named for its class; nullptr without a tool.
  fw::TComponent* CreateNewObject();
  static void SwapInt(int& A, int& B);

  // The context menu for Control: prepared afresh, then opened at ScreenPos. The verbs of the
  // component editor registered for Control's class lead it, above a separator.
  void PrepareRightPopUp(fw::TWinControl* Control);
  void OpenRightPopUp(fw::TWinControl* Control, fw::TPoint ScreenPos);
  // Its commands
  void ComponentVerbClick(fw::TObject* Sender);
  void Properties1Click(fw::TObject* Sender);
  void Properties2Click(fw::TObject* Sender);
  void XProp1Click(fw::TObject* Sender);
  void InsertObjectDialog1Click(fw::TObject* Sender);
  void ClearObject1Click(fw::TObject* Sender);
  void AligntoGrid1Click(fw::TObject* Sender);
  void BringToFront1Click(fw::TObject* Sender);
  void SendToBack1Click(fw::TObject* Sender);

  // Whether the inspector's component list hides Component: the designer's own marked
  // windows, the manager, the form edit components, and the IDE while HideInBrowser is set.
  static bool HiddenFromInspector(const fw::TComponent* Component);

  // State the tests and the random-input check read
  fw::TControl* HitControl() const { return FHitControl; }
  fw::TControl* TargetControl() const { return FTargetControl; }
  int HitPart() const { return FHitPart; }
  bool Dragging() const { return FSizingStarted || FBandDrag; }
  const fw::TRect& CurRect() const { return FCurRect; }
  fw::TCursor PartCursor(int Part) const { return FPartCursors[Part]; }

  // Events
  TOnCreateNewObject OnCreateNewObject;
  TCanCreateObject CanCreateObject;

  // Published: the context menu and its items
  fw::TPopupMenu* RightPopUp = nullptr;
  fw::TMenuItem* ObjectNone1 = nullptr;
  fw::TMenuItem* AligntoGrid1 = nullptr;
  fw::TMenuItem* BringToFront1 = nullptr;
  fw::TMenuItem* SendToBack1 = nullptr;
  fw::TMenuItem* Properties1 = nullptr;
  fw::TMenuItem* N3 = nullptr;
  fw::TMenuItem* Ole1 = nullptr;
  fw::TMenuItem* Properties2 = nullptr;
  fw::TMenuItem* InsertObjectDialog1 = nullptr;
  fw::TMenuItem* ClearObject1 = nullptr;

protected:
  void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;

private:
  // The steps of the mouse, each on the selection H of the form under the pointer.
  void Hover(const TStretcHandle& H, fw::TPoint P);
  bool LeftDown(TStretcHandle& H, fw::TWinControl* AControl, fw::TPoint P);
  bool MoveSizing(TStretcHandle& H, fw::TPoint M);
  bool MoveOther(TStretcHandle& H, fw::TWinControl* AControl, fw::TPoint P);
  bool LeftUp(TStretcHandle& H, fw::TWinControl* AControl);
  void EndResize(TStretcHandle& H);
  void EndBand(TStretcHandle& H, fw::TWinControl* AControl);
  void BandSelect(TStretcHandle& H);
  void DrawFrame(fw::HDC Dc, fw::TRect R, int Mode) const;
  void DrawScreenFrame(fw::TRect R) const;
  void DrawBand(fw::TWinControl* AControl, fw::TRect R) const;
  void Watch(fw::TControl*& Field, fw::TControl* Value);
  void PrepareVerbItems(fw::TWinControl* Control);
  fw::TMenuItem* NewPopUpItem(const std::string& Caption, const fw::TNotifyEvent& OnClick, int Tag);
  void ShowVerbResult(fw::TControl* Control, fw::TForm* Form, int ComponentsBefore);
  fw::TForm* FormOf(fw::TControl* Control) const;
  TStretcHandle* SelectionOfForm(fw::TForm* Form) const;

  fw::TControl* FHitControl = nullptr;
  fw::TControl* FTargetControl = nullptr;
  std::array<fw::TRect, 8> FHandleRects{};
  int FHitPart = -1;
  std::array<fw::TCursor, 9> FPartCursors{};
  fw::TCursor FSavedCursor = fw::crDefault;
  bool FPartCursorShown = false;  // a part cursor of ours is on the screen
  fw::TForm* FNewOwner = nullptr;
  fw::TWinControl* FNewParent = nullptr;
  bool FSizing = false;
  bool FSizingStarted = false;
  bool FOverPart = false;
  bool FCursorSet = false;
  bool FFirstDraw = true;
  bool FBandDrag = false;
  fw::TRect FStartRect{};
  fw::TRect FCurRect{};
  fw::TPoint FDragOffset{};
};

// Registers the design-event form's class and layout.
void RegisterFrmHw();

}  // namespace ombrix
