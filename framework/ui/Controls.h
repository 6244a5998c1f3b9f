// The control layer: TControl and its windowed (TWinControl), windowless (TGraphicControl) and
// custom-drawn (TCustomControl) kinds, with alignment, focus and tab order, painting and input.
//
// Sections: types · event types · TControl · TWinControl · TGraphicControl · TCustomControl ·
// TControlCanvas · unit-level routines.
//
// Sources: Controls.cpp (TControl), ControlsBounds.cpp (bounds, anchors, z order),
// ControlsAlign.cpp (AlignControls), WinControl.cpp (handles and the window procedure),
// ControlsPaint.cpp (painting, canvases), ControlsInput.cpp (mouse and keys),
// ControlsFocus.cpp (focus and tab order).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Classes.h"
#include "framework/graphics/Graphics.h"
#include "framework/ui/Forward.h"
#include "framework/ui/Menus.h"
#include "framework/ui/Messages.h"
#include "framework/win/WinUser.h"

namespace fw {

// ---- Types ------------------------------------------------------------------------------------

// Captions and texts of controls: a string type of its own name for the inspector.
using TCaption = std::string;
const TTypeInfo* CaptionTypeInfo();

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
FW_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient)
using TAlignSet = TSet<TAlign>;

enum TAnchorKind : uint8_t { akLeft, akTop, akRight, akBottom };
FW_ENUM(TAnchorKind, akLeft, akTop, akRight, akBottom)
using TAnchors = TSet<TAnchorKind>;
FW_SET(TAnchors, TAnchorKind)

enum TControlStyleFlag : uint8_t {
  csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents, csFramed, csSetCaption,
  csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible, csReplicatable,
  csNoStdEvents, csDisplayDragImage, csReflector, csActionClient, csMenuEvents
};
FW_ENUM(TControlStyleFlag, csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents,
        csFramed, csSetCaption, csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight,
        csNoDesignVisible, csReplicatable, csNoStdEvents, csDisplayDragImage, csReflector,
        csActionClient, csMenuEvents)
using TControlStyle = TSet<TControlStyleFlag>;
FW_SET(TControlStyle, TControlStyleFlag)

enum TControlStateFlag : uint8_t {
  csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded, csFocusing, csCreating,
  csPaintCopy, csCustomPaint, csDestroyingHandle, csDocking
};
FW_ENUM(TControlStateFlag, csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded,
        csFocusing, csCreating, csPaintCopy, csCustomPaint, csDestroyingHandle, csDocking)
using TControlState = TSet<TControlStateFlag>;
FW_SET(TControlState, TControlStateFlag)

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };
FW_ENUM(TMouseButton, mbLeft, mbRight, mbMiddle)

enum TDragMode : uint8_t { dmManual, dmAutomatic };
FW_ENUM(TDragMode, dmManual, dmAutomatic)
enum TDragKind : uint8_t { dkDrag, dkDock };
FW_ENUM(TDragKind, dkDrag, dkDock)

// Border styles. TBorderStyle is the bsNone..bsSingle part of TFormBorderStyle: the same C++
// type, published under its own type information (BorderStyleTypeInfo) by the controls that
// have only these two.
enum TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
FW_ENUM(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)
using TBorderStyle = TFormBorderStyle;
const TTypeInfo* BorderStyleTypeInfo();

// The result of a modal form or dialog: an integer type with named values.
enum TModalResult : int32_t {};
FW_INTEGER_TYPE(TModalResult)
constexpr TModalResult mrNone = TModalResult(0);
constexpr TModalResult mrOk = TModalResult(IDOK);
constexpr TModalResult mrCancel = TModalResult(IDCANCEL);
constexpr TModalResult mrAbort = TModalResult(IDABORT);
constexpr TModalResult mrRetry = TModalResult(IDRETRY);
constexpr TModalResult mrIgnore = TModalResult(IDIGNORE);
constexpr TModalResult mrYes = TModalResult(IDYES);
constexpr TModalResult mrNo = TModalResult(IDNO);
constexpr TModalResult mrAll = TModalResult(IDNO + 1);
constexpr TModalResult mrNoToAll = TModalResult(IDNO + 2);
constexpr TModalResult mrYesToAll = TModalResult(IDNO + 3);

// Tab positions: -1 is "not yet placed" while a stream is read.
const TTypeInfo* TabOrderTypeInfo();

// What a windowed control asks the windowing layer for when its window is made.
struct TCreateParams {
  std::string Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  HWND WndParent = nullptr;
  void* Param = nullptr;
  WNDCLASS WindowClass;
  std::string WinClassName;
};

// ---- Event types ------------------------------------------------------------------------------

// A control's message method, replaceable through WindowProc (save the old one, call it from
// the new one, put it back to remove the subclass).
struct TWndMethod : TEvent<void(TMessage& Message)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TWndMethod, "var Message: TMessage")

struct TMouseEvent : TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TMouseEvent, "Sender: TObject; Button: TMouseButton; Shift: TShiftState; X: Integer; Y: Integer")

struct TMouseMoveEvent : TEvent<void(TObject* Sender, TShiftState Shift, int X, int Y)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TMouseMoveEvent, "Sender: TObject; Shift: TShiftState; X: Integer; Y: Integer")

// Key is the virtual key; a handler that sets it to 0 consumes the key.
struct TKeyEvent : TEvent<void(TObject* Sender, WORD& Key, TShiftState Shift)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TKeyEvent, "Sender: TObject; var Key: Word; Shift: TShiftState")

// Key is the character typed; a handler that sets it to '\0' discards it. Characters outside
// ASCII do not pass through this event (a Char holds one byte of UTF-8).
struct TKeyPressEvent : TEvent<void(TObject* Sender, char& Key)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TKeyPressEvent, "Sender: TObject; var Key: Char")

// ---- TControl ---------------------------------------------------------------------------------

// A visual component: bounds in its parent's client area, visibility, colour and font, caption,
// hint and cursor, mouse events, and a message method every message to it passes through.
class TControl : public TComponent {
  FW_COMPONENT(TControl, TComponent)
public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  // Bounds (parent client coordinates; screen coordinates for a top-level form)
  int Left() const { return FLeft; }
  void SetLeft(int Value);
  int Top() const { return FTop; }
  void SetTop(int Value);
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  int Height() const { return FHeight; }
  void SetHeight(int Value);
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& Rect);
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  // The client area in the control's own coordinates (a form's excludes its frame).
  virtual TRect ClientRect() const;
  int ClientWidth() const { return ClientRect().Width(); }
  void SetClientWidth(int Value);
  int ClientHeight() const { return ClientRect().Height(); }
  void SetClientHeight(int Value);
  // The screen position of the client area's top left corner.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint Point) const;
  TPoint ScreenToClient(TPoint Point) const;

  // Layout in the parent
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors Value);

  // Parent and z order
  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);
  void BringToFront();
  void SendToBack();
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

  // Visibility and state
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // Show tells the parents first (a page control brings the page holding the control forward).
  void Show();
  void Hide();
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  // Visible, or shown by the designer while designing.
  bool IsVisibleOrDesigned() const;
  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
  // An opaque control covers its whole client area, so its parent need not paint beneath it.
  void SetOpaque(bool Value) {
    if (Value) FControlStyle.Include(csOpaque);
    else FControlStyle.Exclude(csOpaque);
  }
  TControlState ControlState() const { return FControlState; }
  void SetControlState(TControlState Value) { FControlState = Value; }

  // Text
  const TCaption& Caption() const { return FText; }
  void SetCaption(const TCaption& Value) { SetText(Value); }
  const TCaption& Text() const { return FText; }
  void SetText(const TCaption& Value);
  void SetName(const std::string& NewName) override;

  // Appearance
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  TFont* Font() const { return FFont ? FFont.get() : MakeFont(); }
  void SetFont(TFont* Value);
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);

  // Hints
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value) { FHint = Value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);

  // The popup menu shown on a right click (nullptr: the parent's, if any).
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);

  // Dragging: stored settings only (the designer drags by its own means)
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode Value) { FDragMode = Value; }
  TDragKind DragKind() const { return FDragKind; }
  void SetDragKind(TDragKind Value) { FDragKind = Value; }

  // Painting: Invalidate only records the area; the paint cycle paints it.
  virtual void Invalidate();
  virtual void Update();
  virtual void Repaint();
  void Refresh() { Repaint(); }

  // Messages. Perform passes the message to WindowProc, as every message to the control does.
  LRESULT Perform(UINT Msg, WPARAM WParam, LPARAM LParam);
  const TWndMethod& WindowProc() const { return FWindowProc; }
  void SetWindowProc(const TWndMethod& Value);
  // What a message no handler took gets (TWinControl: the window class's procedure).
  virtual void DefaultHandler(TMessage& Message);

  // Mouse capture: a windowless control captures through its parent's window.
  bool MouseCapture() const;
  void SetMouseCapture(bool Value);

  // Events
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnResize;

protected:
  // Messages: one switch per class level; what no level takes reaches DefaultHandler.
  virtual void WndProc(TMessage& Message);

  // Behaviour subclasses specialise; each fires its event when assigned.
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void Resize();
  // Asked before a new size is taken; may change it (fixed sizes, auto size).
  virtual bool CanResize(int& NewWidth, int& NewHeight);

  // Streaming and lifetime
  void Loaded() override;
  void ReadState(TReader* Reader) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  // Layout: ask the parent to realign after a change of this control.
  void RequestAlign();
  void UpdateAnchorRules();
  // Whether the parent's alignment has to visit this control: it is aligned or anchored (a
  // maximised form in a parent says so too and tells the parent when that changes). The
  // answer may not depend on the parent.
  virtual bool NeedsAlignment() const;
  // The parent's alignment reached this control, which is not aligned: anchored edges keep
  // their distances to the parent's client area of that size.
  virtual void FollowParent(int ParentClientWidth, int ParentClientHeight);
  friend class TWinControl;
  friend class TControlCanvas;

  // Painting
  // Invalidates this control's part of the parent's window (nothing when it is not visible);
  // the background is erased first unless the control or its parent is opaque.
  void InvalidateControl(bool IsVisible, bool IsOpaque);
  // Where drawing on this control goes: the window it draws in gets into WindowHandle.
  virtual HDC GetDeviceContext(HWND& WindowHandle);

  // Stored tests of the published properties, for the classes that republish them.
  bool IsColorStored() const { return !FParentColor; }
  bool IsFontStored() const { return !FParentFont; }
  bool IsShowHintStored() const { return !FParentShowHint; }
  bool IsAnchorsStored() const;

private:
  void WMMouse(TMessage& Message);
  void WMContextMenu(TWMContextMenu& Message);
  void FontChanged(TObject* Sender);
  TFont* MakeFont() const;
  void ApplyBounds(int ALeft, int ATop, int AWidth, int AHeight);
  void AnchorTo(int ParentWidth, int ParentHeight);
  void SetZOrder(bool TopMost);

  TWinControl* FParent = nullptr;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  TAlign FAlign = alNone;
  TAnchors FAnchors{akLeft, akTop};
  // Where the control stood, and in how large a parent, when its bounds were last set other
  // than by anchoring: anchored edges keep their distance to the parent's edges from there.
  TRect FAnchorBase;
  TSize FAnchorParentSize;
  bool FAnchorMove = false;
  bool FVisible = true;
  bool FEnabled = true;
  TCaption FText;
  TColor FColor = clWindow;
  bool FParentColor = false;
  // Made on first use: a control that takes its parent's font and draws no text needs none.
  mutable std::unique_ptr<TFont> FFont;
  bool FParentFont = true;
  TCursor FCursor = crDefault;
  std::string FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TPopupMenu* FPopupMenu = nullptr;   // kept with free notification
  TDragMode FDragMode = dmManual;
  TDragKind FDragKind = dkDrag;
  TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  TControlState FControlState;
  TWndMethod FWindowProc;
};

// ---- TWinControl ------------------------------------------------------------------------------

// A control with a window of its own, made on demand: its window's procedure is this object's
// MainWndProc, so subclassing the window (SetWindowLong(GWL_WNDPROC)) sees every message first.
// It holds child controls, windowed and windowless, aligns them, keeps the focus and tab order
// among them and paints its windowless children in its own paint cycle.
class TWinControl : public TControl {
  FW_COMPONENT(TWinControl, TControl)
public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  // Children, in z order from the bottom: windowless ones first, then windowed ones
  int ControlCount() const { return int(FControls.size() + FWinControls.size()); }
  TControl* Controls(int Index) const;
  // The topmost child containing Pos (client coordinates) that is visible (or designed) and
  // says so to CM_HITTEST; disabled ones only when asked, windowed ones only when asked.
  // nullptr when none.
  TControl* ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls = false) const;
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  // True for this control itself and every control below it.
  bool ContainsControl(const TControl* Control) const;
  // A direct child of that name (any case); nullptr when none.
  TControl* FindChildControl(std::string_view ControlName) const;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  // Sends Message to every child until one sets a result.
  void Broadcast(TMessage& Message);
  void NotifyControls(UINT Msg);

  // Alignment of the children
  void DisableAlign();
  void EnableAlign();
  bool AlignDisabled() const { return FAlignLevel > 0; }
  void Realign();

  // The window
  HWND Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  void HandleNeeded();
  // The window is on the screen (this and every ancestor shown).
  bool Showing() const { return FShowing; }
  // A window of another kind to live in when there is no parent control.
  HWND ParentWindow() const { return FParentWindow; }
  void SetParentWindow(HWND Value);
  // Makes the window again (after a change of a property its styles depend on).
  void RecreateWnd();
  void DestroyHandle();
  // Creates or shows the window when this control and its ancestors should be on screen.
  void UpdateControlState();
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;

  // Focus and tab order
  virtual bool CanFocus() const;
  bool Focused() const;
  virtual void SetFocus();
  int TabOrder() const;
  void SetTabOrder(int Value);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value);
  // The windowed children and their descendants in tab order.
  void GetTabOrderList(std::vector<TWinControl*>& List);
  // The next focusable control after CurControl (nullptr: from the start) below this one;
  // nullptr when none.
  TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                               bool CheckParent);
  void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);

  // Painting
  void Invalidate() override;
  void Update() override;
  void Repaint() override;
  TBrush* Brush() const { return FBrush ? FBrush.get() : MakeBrush(); }

  // Events
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

protected:
  // The window
  virtual void CreateParams(TCreateParams& Params);
  virtual void CreateWnd();
  virtual void CreateWindowHandle(const TCreateParams& Params);
  virtual void CreateHandle();
  virtual void DestroyWnd();
  virtual void DestroyWindowHandle();
  // Applies a change of showing to the window (CM_SHOWINGCHANGED).
  virtual void ShowingChanged();
  // The procedure of the window: passes each message to WindowProc and keeps exceptions from
  // leaving into the windowing layer.
  void MainWndProc(TMessage& Message);
  void WndProc(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  WNDPROC DefWndProc() const { return FDefWndProc; }
  HDC GetDeviceContext(HWND& WindowHandle) override;

  // A child is being shown (TControl::Show): containers that show one child at a time bring it
  // forward; the default tells the parent in turn.
  virtual void ShowControl(TControl* AControl);

  // Layout
  virtual void AlignControls(TControl* AControl, TRect& Rect);
  // The part of the client area children are aligned in (panels leave their borders out).
  virtual void AdjustClientRect(TRect& Rect);
  void AlignControl(TControl* AControl);

  // Painting: WM_PAINT paints the window (PaintWindow) and then the windowless children.
  virtual void PaintWindow(HDC DC);
  void PaintControls(HDC DC, TControl* First);
  void PaintHandler(TWMPaint& Message);

  // Keys. DoKeyDown/DoKeyUp/DoKeyPress give the form (KeyPreview) and then this control's
  // events the key; they return true when the key was consumed.
  virtual void KeyDown(WORD& Key, TShiftState Shift);
  virtual void KeyUp(WORD& Key, TShiftState Shift);
  virtual void KeyPress(char& Key);
  bool DoKeyDown(TWMKey& Message);
  bool DoKeyUp(TWMKey& Message);
  bool DoKeyPress(TWMKey& Message);
  // CM_DIALOGKEY and CM_DIALOGCHAR reach the form first and then every control below it:
  // a default or cancel button answers Enter or Escape here, a control with an accelerator its
  // character. Set Message.Result to 1 when taken.
  virtual void CMDialogKey(TWMKey& Message);
  virtual void CMDialogChar(TWMKey& Message);
  virtual void DoEnter();
  virtual void DoExit();

  // Streaming
  void Loaded() override;
  void ReadState(TReader* Reader) override;
  friend class TControl;
  friend class TCustomForm;

private:
  void UpdateShowing();
  void UpdateBounds();
  HWND PrecedingWindow(TWinControl* Control) const;
  void FixupTabList();
  void NumberTabList(size_t From);
  void RemoveFocus(bool Removing);
  bool IsControlMouseMsg(TMessage& Message);
  void WMPaint(TWMPaint& Message);
  void WMEraseBkgnd(TWMEraseBkgnd& Message);
  TBrush* MakeBrush() const;
  void WMSetCursor(TWMSetCursor& Message);
  void WMSetFocus(TWMSetFocus& Message);
  void WMKillFocus(TWMKillFocus& Message);
  void WMNCDestroy(TMessage& Message);
  void CNKeyDown(TWMKey& Message);
  void CNChar(TWMKey& Message);
  void DestroyChildren();
  void SetChildZOrder(TControl* Control, bool TopMost);
  void AlignedChildChanged(bool Before, bool After);
  static LRESULT InitWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

  std::vector<TControl*> FControls;      // windowless children, z order from the bottom
  std::vector<TWinControl*> FWinControls; // windowed children, z order from the bottom
  std::vector<TWinControl*> FTabList;     // windowed children in tab order
  HWND FHandle = nullptr;
  HWND FParentWindow = nullptr;
  WNDPROC FObjectInstance;               // MainWndProc as a window procedure
  WNDPROC FDefWndProc;                   // what DefaultHandler calls
  mutable std::unique_ptr<TBrush> FBrush;   // made on first use, in the control's colour
  int FAlignLevel = 0;
  int FAlignedCount = 0;                  // children that are aligned or anchored
  int FTabOrder = -1;                     // read value, placed by FixupTabList
  int FTabIndex = -1;                     // the place in the parent's FTabList, kept with it
  bool FTabStop = false;
  bool FShowing = false;
};

// ---- TGraphicControl ----------------------------------------------------------------------------

// A control without a window: painted into its parent's window with the origin moved to its
// corner and the clip narrowed to its bounds; its parent routes the mouse to it.
class TGraphicControl : public TControl {
  FW_COMPONENT(TGraphicControl, TControl)
public:
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;

  TCanvas* Canvas() const;

protected:
  virtual void Paint();
  void WndProc(TMessage& Message) override;

private:
  mutable std::unique_ptr<TControlCanvas> FCanvas;   // made on first use: most never draw outside Paint
};

// ---- TCustomControl ---------------------------------------------------------------------------

// A windowed control that draws itself on a canvas in Paint.
class TCustomControl : public TWinControl {
  FW_COMPONENT(TCustomControl, TWinControl)
public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;

  TCanvas* Canvas() const;

protected:
  virtual void Paint();
  void PaintWindow(HDC DC) override;

private:
  mutable std::unique_ptr<TControlCanvas> FCanvas;   // made on first use
};

// ---- TControlCanvas ---------------------------------------------------------------------------

// The canvas of a control. While the control paints it draws on the paint context it was given;
// elsewhere it gets a context of the control's window on first use (a windowless control's
// with the origin and clip moved to it), released after the message being handled.
class TControlCanvas : public TCanvas {
  FW_OBJECT(TControlCanvas, TCanvas)
public:
  TControlCanvas() = default;
  ~TControlCanvas() override;

  TControl* Control() const { return FControl; }
  void SetControl(TControl* Value);
  // Gives back a context this canvas got for itself.
  void FreeHandle();

protected:
  void CreateHandle() override;

private:
  TControl* FControl = nullptr;
  HDC FDeviceContext = nullptr;
  HWND FWindowHandle = nullptr;
};

// ---- Unit-level routines ----------------------------------------------------------------------

// A control's Left, Top, Width and Height stay within ±MaxControlBound (16,777,216 pixels):
// SetBounds, and so every bound property setter, clamps what comes in from a damaged file or
// the property engine, so that sums of a few bounds (right edges, positions on the screen
// through many parents) stay far from the int range.
inline constexpr int MaxControlBound = 1 << 24;
int ClampControlBound(int64_t Value);

// The control whose window Wnd is; nullptr for a window of no control.
TWinControl* FindControl(HWND Wnd);
// The control under a screen point: the deepest windowed control's child at that point, or the
// windowed control itself; nullptr over no control.
TControl* FindDragTarget(TPoint ScreenPos, bool AllowDisabled);
// The form a control is on (the topmost TCustomForm among its parents, the control itself when
// it is one); nullptr when it is on none.
TCustomForm* GetParentForm(const TControl* Control);
// As GetParentForm, raising EInvalidOperation when there is none.
TCustomForm* ValidParentForm(const TControl* Control);
// The control that has captured the mouse, windowless ones included; nullptr when none.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* Control);

TShiftState KeysToShiftState(WORD Keys);           // from a mouse message's key flags
TShiftState KeyDataToShiftState(LPARAM KeyData);   // from the keyboard state
TShiftState KeyboardStateToShiftState();

// Shared by the sources of this unit (details, not API).
namespace controls_detail {
void ForgetCaptureControl(TControl* Control);
void RegisterWindow(HWND Wnd, TWinControl* Control);
void UnregisterWindow(HWND Wnd);
void CanvasGotContext(TControlCanvas* Canvas);
void CanvasLostContext(TControlCanvas* Canvas);
// DrawText on a canvas in its font and font colour over a transparent background; returns the
// height of the text (with DT_CALCRECT Rect gets the size the text needs).
int DrawCanvasText(TCanvas* Canvas, const std::string& Text, TRect& Rect, UINT Format);
// The size of Text in the canvas's font wrapped at MaxWidth: as wide as its widest line, wider
// only for a word that does not fit.
TSize TextBlockExtent(TCanvas* Canvas, const std::string& Text, int MaxWidth);

// A canvas drawing on a context it was handed for one paint, locked meanwhile.
class TCanvasOnContext {
public:
  TCanvasOnContext(TCanvas* Canvas, HDC DC) : FCanvas(Canvas) {
    FCanvas->Lock();
    FCanvas->SetHandle(DC);
  }
  ~TCanvasOnContext() {
    FCanvas->SetHandle(nullptr);
    FCanvas->Unlock();
  }
  TCanvasOnContext(const TCanvasOnContext&) = delete;
  TCanvasOnContext& operator=(const TCanvasOnContext&) = delete;

private:
  TCanvas* FCanvas;
};
}  // namespace controls_detail

// Deletes a component the classic way: BeforeDestruction first (a form's OnDestroy runs while
// the form is whole), then the destructor. nullptr is ignored.
void Free(TComponent* Component);
template <class T> void FreeAndNil(T*& Component) {
  T* Old = Component;
  Component = nullptr;
  Free(Old);
}

// Keeps track of whether a component still exists across a call out to user code that may
// delete it (a handler, a modal loop).
class TComponentGuard : public TComponent {
public:
  explicit TComponentGuard(TComponent* Watched);
  ~TComponentGuard() override;
  bool Alive() const { return FWatched != nullptr; }

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TComponent* FWatched;
};

}  // namespace fw
