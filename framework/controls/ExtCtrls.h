// The extra controls: panels, images, paint boxes, shapes, bevels, splitters, radio groups and
// the timer component.
//
// Sections: types and Frame3D · TCustomPanel/TPanel · TImage · TPaintBox · TShape · TBevel ·
// TTimer · TSplitter · TCustomRadioGroup/TRadioGroup.
//
// Sources: ExtCtrls.cpp (panels, bevels, shapes, paint boxes, images), ExtCtrlsTimer.cpp (the
// timer), ExtCtrlsSplitter.cpp (splitters), ExtCtrlsRadioGroup.cpp (radio groups).
#pragma once

#include <memory>
#include <vector>

#include "framework/core/Lists.h"
#include "framework/graphics/Graphics.h"
#include "framework/controls/StdCtrls.h"

namespace fw {

// ---- Types and Frame3D ----------------------------------------------------------------------------

// The cut of a panel's bevels: none, sunk, raised, or a gap of the face colour.
enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
FW_ENUM(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)
using TPanelBevel = TBevelCut;
const TTypeInfo* PanelBevelTypeInfo();   // TBevelCut under the name "TPanelBevel"

enum TBevelShape : uint8_t { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
FW_ENUM(TBevelShape, bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer)

enum TBevelStyle : uint8_t { bsLowered, bsRaised };
FW_ENUM(TBevelStyle, bsLowered, bsRaised)

enum TShapeType : uint8_t { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
FW_ENUM(TShapeType, stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle)

enum TResizeStyle : uint8_t { rsNone, rsLine, rsUpdate, rsPattern };
FW_ENUM(TResizeStyle, rsNone, rsLine, rsUpdate, rsPattern)

// Draws a frame Width pixels wide inside Rect: TopColor along the top and left, BottomColor
// along the bottom and right; Rect shrinks by the frame.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width);

// ---- TCustomPanel / TPanel ----------------------------------------------------------------------

// A container with an outer and an inner bevel, a border between them and a caption.
class TCustomPanel : public TCustomControl {
  FW_COMPONENT(TCustomPanel, TCustomControl)
public:
  explicit TCustomPanel(TComponent* AOwner);
  ~TCustomPanel() override;

  // Frame
  TPanelBevel BevelInner() const { return FBevelInner; }
  void SetBevelInner(TPanelBevel Value);
  TPanelBevel BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TPanelBevel Value);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int Value);   // at least 1
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int Value);  // at least 0
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);

  // Caption
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

  // Painting the whole panel after a resize (not only the uncovered part)
  bool FullRepaint() const { return FFullRepaint; }
  void SetFullRepaint(bool Value) { FFullRepaint = Value; }

protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void AdjustClientRect(TRect& Rect) override;
  void WndProc(TMessage& Message) override;
  // The width of one bevel, 0 for bvNone.
  int BevelSize(TPanelBevel Bevel) const { return Bevel == bvNone ? 0 : FBevelWidth; }

private:
  void FrameChanged();

  TPanelBevel FBevelInner = bvNone;
  TPanelBevel FBevelOuter = bvRaised;
  int FBevelWidth = 1;
  int FBorderWidth = 0;
  TBorderStyle FBorderStyle = bsNone;
  TAlignment FAlignment = taCenter;
  bool FFullRepaint = true;
};

class TPanel : public TCustomPanel {
  FW_COMPONENT(TPanel, TCustomPanel)
public:
  using TCustomPanel::TCustomPanel;
};

// ---- TImage -------------------------------------------------------------------------------------

// A picture on its parent: at its natural size, centred, or stretched (keeping its proportions
// with Proportional); Transparent leaves out the picture's transparent colour.
class TImage : public TGraphicControl {
  FW_COMPONENT(TImage, TGraphicControl)
public:
  explicit TImage(TComponent* AOwner);
  ~TImage() override;

  // The picture, owned by the image; SetPicture copies Value.
  TPicture* Picture() const { return FPicture.get(); }
  void SetPicture(TPicture* Value);
  // The canvas of the picture's bitmap, for drawing into the image: an empty picture becomes a
  // bitmap of the image's size. EInvalidOperation when the picture holds another kind of graphic.
  TCanvas* Canvas();

  // Placement
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool Center() const { return FCenter; }
  void SetCenter(bool Value);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);
  bool Proportional() const { return FProportional; }
  void SetProportional(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);

  // Where the picture is drawn, in client coordinates.
  TRect DestRect() const;

  // Events
  TNotifyEvent OnProgress;   // kept for layouts that name it; pictures load at once here

protected:
  void Paint() override;
  bool CanResize(int& NewWidth, int& NewHeight) override;

private:
  void PictureChanged(TObject* Sender);
  void AdjustSize();

  std::unique_ptr<TPicture> FPicture;
  bool FAutoSize = false;
  bool FCenter = false;
  bool FStretch = false;
  bool FProportional = false;
  bool FTransparent = false;
};

// ---- TPaintBox ------------------------------------------------------------------------------------

// An area its owner paints in OnPaint, on the canvas.
class TPaintBox : public TGraphicControl {
  FW_COMPONENT(TPaintBox, TGraphicControl)
public:
  explicit TPaintBox(TComponent* AOwner);
  ~TPaintBox() override;

  using TGraphicControl::Canvas;

  // Events
  TNotifyEvent OnPaint;

protected:
  void Paint() override;
};

// ---- TShape ---------------------------------------------------------------------------------------

// A rectangle, square, rounded rectangle or square, ellipse or circle drawn with a pen and
// filled with a brush.
class TShape : public TGraphicControl {
  FW_COMPONENT(TShape, TGraphicControl)
public:
  explicit TShape(TComponent* AOwner);
  ~TShape() override;

  TShapeType Shape() const { return FShape; }
  void SetShape(TShapeType Value);
  TPen* Pen() const { return FPen.get(); }
  void SetPen(TPen* Value) { FPen->Assign(Value); }
  TBrush* Brush() const { return FBrush.get(); }
  void SetBrush(TBrush* Value) { FBrush->Assign(Value); }

protected:
  void Paint() override;

private:
  void StyleChanged(TObject* Sender);

  TShapeType FShape = stRectangle;
  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TBrush> FBrush;
};

// ---- TBevel ---------------------------------------------------------------------------------------

// A sunk or raised box, frame or line that groups or separates other controls.
class TBevel : public TGraphicControl {
  FW_COMPONENT(TBevel, TGraphicControl)
public:
  explicit TBevel(TComponent* AOwner);
  ~TBevel() override;

  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape Value);
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle Value);

protected:
  void Paint() override;

private:
  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
};

// ---- TTimer ---------------------------------------------------------------------------------------

// Fires OnTimer every Interval milliseconds while Enabled, through a hidden window of its own
// that receives the windowing layer's WM_TIMER (so the test clock drives it too). A timer does
// not fire while its form is being designed.
class TTimer : public TComponent {
  FW_COMPONENT(TTimer, TComponent)
public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  unsigned Interval() const { return FInterval; }
  void SetInterval(unsigned Value);

  // Events
  TNotifyEvent OnTimer;

protected:
  virtual void Timer();
  void Loaded() override;

private:
  void UpdateTimer();
  void WndProc(TMessage& Message);

  HWND FWindowHandle = nullptr;
  WNDPROC FObjectInstance;
  bool FEnabled = true;
  unsigned FInterval = 1000;
};

// ---- TSplitter ------------------------------------------------------------------------------------

struct TCanResizeEvent : TEvent<void(TObject* Sender, int& NewSize, bool& Accept)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TCanResizeEvent, "Sender: TObject; var NewSize: Integer; var Accept: Boolean")

// A bar between an aligned control and the rest of its parent: dragging it resizes the control
// aligned to the same side just before it (not below MinSize, and leaving MinSize for the rest;
// with AutoSnap, dragging it onto MinSize closes it).
// ResizeStyle says what shows while dragging: a line (rsLine, rsPattern: drawn XOR over the
// parent) or the resized control itself (rsUpdate).
class TSplitter : public TGraphicControl {
  FW_COMPONENT(TSplitter, TGraphicControl)
public:
  explicit TSplitter(TComponent* AOwner);
  ~TSplitter() override;

  // Settings
  bool AutoSnap() const { return FAutoSnap; }
  void SetAutoSnap(bool Value) { FAutoSnap = Value; }
  bool Beveled() const { return FBeveled; }
  void SetBeveled(bool Value);
  int MinSize() const { return FMinSize; }
  void SetMinSize(int Value);   // at least 1
  TResizeStyle ResizeStyle() const { return FResizeStyle; }
  void SetResizeStyle(TResizeStyle Value) { FResizeStyle = Value; }

  // The control the splitter resizes: the one it was last dragging, or the one it would drag
  // now; nullptr when none.
  TControl* ResizeControl() const;

  // Events
  TCanResizeEvent OnCanResize;
  TNotifyEvent OnMoved;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void WndProc(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Asks OnCanResize whether the control may take NewSize (which the handler may change).
  using TGraphicControl::CanResize;
  virtual bool CanResize(int& NewSize);
  virtual void StopSizing();

private:
  TControl* FindResizeControl() const;
  bool Horizontal() const { return Align() == alTop || Align() == alBottom; }
  int ControlSize(TControl* Control) const;
  void ApplySize(int NewSize);
  void CalcSplitSize(int Pos, int& NewSize, int& Split);
  void DrawLine();
  void AllocateLineDC();
  void ReleaseLineDC();
  void UpdateCursor();

  TControl* FControl = nullptr;     // kept with free notification while dragging
  int FDownPos = 0;                 // the mouse position along the drag axis at the press
  int FOldSize = -1;
  int FNewSize = 0;
  int FMaxSize = 0;
  int FSplit = 0;
  bool FSizing = false;
  HDC FLineDC = nullptr;            // the screen's context while a line is shown
  HBRUSH FLineBrush = nullptr;
  bool FLineVisible = false;
  TPoint FLinePos;                  // the parent's client origin on the screen
  bool FAutoSnap = true;
  bool FBeveled = false;
  int FMinSize = 30;
  TResizeStyle FResizeStyle = rsPattern;
};

// ---- TCustomRadioGroup / TRadioGroup ------------------------------------------------------------

// A group box of radio buttons made from Items, one per item in Columns columns; ItemIndex is
// the checked one (-1 for none).
class TCustomRadioGroup : public TCustomGroupBox {
  FW_COMPONENT(TCustomRadioGroup, TCustomGroupBox)
public:
  explicit TCustomRadioGroup(TComponent* AOwner);
  ~TCustomRadioGroup() override;

  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* Value) { FItems->Assign(Value); }
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);   // -1 or an index of Items; others are ignored
  int Columns() const { return FColumns; }
  void SetColumns(int Value);     // 1 to 16
  // The radio button of item Index, for tests and for focusing.
  TRadioButton* Buttons(int Index) const { return FButtons.at(size_t(Index)); }
  int ButtonCount() const { return int(FButtons.size()); }

protected:
  void Loaded() override;
  void WndProc(TMessage& Message) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  virtual bool CanModify() const { return true; }

private:
  void ItemsChanged(TObject* Sender);
  void ButtonClick(TObject* Sender);
  void UpdateButtons();
  void ArrangeButtons();

  std::unique_ptr<TStringList> FItems;
  std::vector<TRadioButton*> FButtons;   // owned by the group, made from Items
  int FItemIndex = -1;
  int FColumns = 1;
  bool FUpdating = false;
};

class TRadioGroup : public TCustomRadioGroup {
  FW_COMPONENT(TRadioGroup, TCustomRadioGroup)
public:
  using TCustomRadioGroup::TCustomRadioGroup;
};

}  // namespace fw
