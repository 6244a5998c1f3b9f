// TControl: construction and the published part, the parent, visibility and enabled state,
// text, colour, font, hints, cursor and the popup menu reference, and the control registry.
#include "framework/ui/Controls.h"

#include <unordered_map>

#include "framework/core/Filer.h"
#include "framework/ui/Forms.h"
#include "framework/ui/UiConsts.h"
#include "framework/win/WinGdi.h"

namespace fw {

// ---------------------------------------------------------------------------------------------
// Types

const TTypeInfo* CaptionTypeInfo() {
  // Runs once, on the first call; later calls return the same pointer. TCaption is plain
  // std::string to C++, so a type looked up from the C++ type alone comes out as the string's, and
  // the separate name is had only by asking for this one.
  static const TTypeInfo* Info = TypeAlias(TypeInfoOf<std::string>(), "TCaption");
  return Info;
}

const TTypeInfo* BorderStyleTypeInfo() {
  static const TTypeInfo* Info = typinfo_detail::EnumType("TBorderStyle", "bsNone, bsSingle");
  return Info;
}

const TTypeInfo* TabOrderTypeInfo() {
  static const TTypeInfo* Info = TypeAlias(TypeInfoOf<int32_t>(), "TTabOrder");
  return Info;
}

// ---------------------------------------------------------------------------------------------
// TControl

// What every control publishes itself; the rest is published by the classes that show it.
FW_PUBLISHED(TControl) {
  p.Property("Left", &TControl::Left, &TControl::SetLeft);
  p.Property("Top", &TControl::Top, &TControl::SetTop);
  p.Property("Width", &TControl::Width, &TControl::SetWidth);
  p.Property("Height", &TControl::Height, &TControl::SetHeight);
  // crDefault is also the initial value of FCursor in the class; change the two together.
  p.Property("Cursor", &TControl::Cursor, &TControl::SetCursor).Default(crDefault);
  p.Property("Hint", &TControl::Hint, &TControl::SetHint);
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
  // A pointer to a virtual member dispatches virtually, so this one binding reaches the WndProc of
  // the most derived class once the object is fully constructed.
  FWindowProc = Bind<&TControl::WndProc>(this);
}

TControl::~TControl() {
  if (GetCaptureControl() == this) SetCaptureControl(nullptr);
  if (ApplicationExists()) Application->ControlDestroyed(this);
  // A windowed control has left its parent in its own destructor, while it still was one.
  SetParent(nullptr);
}

// ---- Parent -----------------------------------------------------------------------------------

void TControl::SetParent(TWinControl* AParent) {
  if (FParent == AParent) return;
  // Tested apart from the cycle check below, which would also catch it, because ContainsControl is
  // true for the control itself. Both checks come before RemoveControl, so a refused parent leaves
  // the control where it was.
  if (AParent == this) throw EInvalidOperation(SControlParentSetToSelf);
  // If panel A holds panel B, putting A into B would close the parent chain into a ring, and loops
  // that climb it, such as the one in GetParentForm, would never end.
  if (auto* Self = dyn_cast<TWinControl>(this); Self && AParent && Self->ContainsControl(AParent))
    throw EInvalidOperation(Format(SParentIsChild, Name(), AParent->Name()));
  if (FParent) FParent->RemoveControl(this);
  if (AParent) {
    AParent->InsertControl(this);
    UpdateAnchorRules();
  }
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* Value) {
  // A component that is not a windowed control leaves the parent as it is.
  if (auto* P = dyn_cast<TWinControl>(Value)) SetParent(P);
}

// ---- Visibility and state -----------------------------------------------------------------------

void TControl::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  // The field is already set, so handlers of the message read the new state through Visible().
  Perform(CM_VISIBLECHANGED, WPARAM(Value), 0);
  RequestAlign();
}

void TControl::Show() {
  if (FParent) FParent->ShowControl(this);
  // While designing, a control is shown whatever its Visible says, so Show leaves the stored value
  // alone. Only a control with csNoDesignVisible really depends on Visible there and has it set.
  if (!IsDesigning() || FControlStyle.Contains(csNoDesignVisible)) SetVisible(true);
}

void TControl::Hide() { SetVisible(false); }

void TControl::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

bool TControl::IsVisibleOrDesigned() const {
  return FVisible || (IsDesigning() && !FControlStyle.Contains(csNoDesignVisible));
}

// ---- Text ---------------------------------------------------------------------------------------

void TControl::SetText(const TCaption& Value) {
  // FText is not assigned in this method: storing the text is left to whatever handles WM_SETTEXT.
  // The pointer sent with it is good only for the duration of the call, so a handler has to copy
  // the characters.
  if (FText == Value) return;
  // Through the message, so that a replaced WindowProc sees the change.
  Perform(WM_SETTEXT, 0, LPARAM(Value.c_str()));
  Perform(CM_TEXTCHANGED, 0, 0);
}

// The caption follows the name while the two are equal (a control dropped on a form is named
// Button1 and so captioned), but never while a stream sets either.
void TControl::SetName(const std::string& NewName) {
  auto* OwnerControl = dyn_cast<TControl>(Owner());
  // Decided before the rename, because afterwards Name() is the new name and no longer matches the
  // old caption. Renaming Button1 to SaveButton changes a caption of Button1 too, but leaves a
  // caption of Save alone.
  const bool ChangeText = FControlStyle.Contains(csSetCaption) && !IsLoading() && Name() == FText &&
                          !(OwnerControl && OwnerControl->IsLoading());
  TComponent::SetName(NewName);
  if (ChangeText) SetText(NewName);
}

// ---- Appearance -----------------------------------------------------------------------------------

void TControl::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  FParentColor = false;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value) {
  if (FParentColor == Value) return;
  FParentColor = Value;
  // While the control is being read the message is held back; ReadState sends it once at the end,
  // when the flag and the parent are final.
  if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

// The control keeps its own font object and takes over the settings of Value, so the caller still
// owns Value.
void TControl::SetFont(TFont* Value) { Font()->Assign(Value); }

// Making the font is no change of it: it starts as the parent's when it follows the parent's.
TFont* TControl::MakeFont() const {
  auto Made = std::make_unique<TFont>();
  // Filled before OnChange is connected: otherwise this Assign would reach FontChanged, which
  // clears FParentFont, and the control would stop following its parent just by being asked for
  // its font. Asking the parent for its font may in turn make that one, up the chain.
  if (FParentFont && FParent) Made->Assign(FParent->Font());
  Made->SetOnChange(Bind<&TControl::FontChanged>(const_cast<TControl*>(this)));
  FFont = std::move(Made);
  return FFont.get();
}

void TControl::FontChanged(TObject*) {
  // Changing the font object itself ends the following too, not only assigning a whole font.
  FParentFont = false;
  Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool Value) {
  if (FParentFont == Value) return;
  FParentFont = Value;
  if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor Value) {
  if (FCursor == Value) return;
  FCursor = Value;
  Perform(CM_CURSORCHANGED, 0, 0);
}

// ---- Hints ------------------------------------------------------------------------------------

void TControl::SetShowHint(bool Value) {
  // Cleared before the comparison, so that setting even the current value detaches the control
  // from its parent's setting. SetColor differs: an equal colour returns before its flag is
  // touched.
  FParentShowHint = false;
  if (FShowHint == Value) return;
  FShowHint = Value;
  Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool Value) {
  if (FParentShowHint == Value) return;
  FParentShowHint = Value;
  if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

// ---- Popup menu -----------------------------------------------------------------------------------

void TControl::SetPopupMenu(TPopupMenu* Value) {
  if (FPopupMenu == Value) return;
  if (FPopupMenu) RemoveFreeNotification(FPopupMenu);
  FPopupMenu = Value;
  // FPopupMenu does not own the menu. This registration is what brings the menu's destruction to
  // Notification, which clears the pointer.
  if (Value) Value->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

// ---- Behaviour ------------------------------------------------------------------------------------

void TControl::Click() {
  // The event is fired from the virtual method, so an override that does not call the inherited
  // one suppresses OnClick. The mouse methods and Resize below work the same way.
  if (OnClick.Assigned()) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick.Assigned()) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown.Assigned()) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove.Assigned()) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp.Assigned()) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Resize() {
  if (OnResize.Assigned()) OnResize(this);
}

bool TControl::CanResize(int& NewWidth, int& NewHeight) {
  // With csFixedWidth and a width of 75, a request for 120 by 30 becomes 75 by 30. While the width
  // is still 0 the request passes, so that a fixed control can get its first size.
  if (FControlStyle.Contains(csFixedWidth) && FWidth > 0) NewWidth = FWidth;
  if (FControlStyle.Contains(csFixedHeight) && FHeight > 0) NewHeight = FHeight;
  return true;
}

// ---- Messages ------------------------------------------------------------------------------------

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
  // Result starts at 0, which is what the caller gets when no handler sets it. The call is direct
  // and needs no window, so it works for windowless controls as well.
  TMessage Message{Msg, WParam, LParam, 0};
  TWndMethod Proc = FWindowProc;   // a handler may replace WindowProc while it runs
  Proc(Message);
  return Message.Result;
}

void TControl::SetWindowProc(const TWndMethod& Value) {
  // An unassigned value puts the control's own WndProc back, so Perform has a method to call.
  FWindowProc = Value.Assigned() ? Value : TWndMethod(Bind<&TControl::WndProc>(this));
}

void TControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETTEXTLENGTH:
      Message.Result = LRESULT(FText.size());
      break;
    case WM_GETTEXT: {
      auto* Buffer = reinterpret_cast<char*>(Message.LParam);
      const size_t Room = size_t(Message.WParam);
      // Room counts the terminator; at 0 the subtraction below would wrap round to a huge size.
      if (!Buffer || Room == 0) break;
      // With the text Button1 and room for 5, N is 4: Butt and the terminator are written and 4 is
      // returned. With room for 20 all 7 bytes are copied.
      const size_t N = std::min(Room - 1, FText.size());
      FText.copy(Buffer, N);
      Buffer[N] = '\0';
      Message.Result = LRESULT(N);
      break;
    }
    default:
      break;
  }
}

// ---- Streaming --------------------------------------------------------------------------------

void TControl::ReadState(TReader* Reader) {
  FControlState.Include(csReadingState);
  // The parent is set before the properties are read, so that they are applied to a control
  // already in its place.
  if (auto* P = dyn_cast<TWinControl>(Reader->Parent())) SetParent(P);
  try {
    TComponent::ReadState(Reader);
  } catch (...) {
    FControlState.Exclude(csReadingState);
    throw;
  }
  FControlState.Exclude(csReadingState);
  if (FParent) {
    // These make up for the messages the setters held back during the read, now that all three
    // flags have their final values.
    Perform(CM_PARENTCOLORCHANGED, 0, 0);
    Perform(CM_PARENTFONTCHANGED, 0, 0);
    Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
  }
}

// A windowless control read into a shown parent was not painted when it was inserted (nothing is
// drawn while a stream is read): it is now.
void TControl::Loaded() {
  TComponent::Loaded();
  UpdateAnchorRules();
  if (!dyn_cast<TWinControl>(this)) Invalidate();
}

// ---- Capture ------------------------------------------------------------------------------------

bool TControl::MouseCapture() const { return GetCaptureControl() == this; }

void TControl::SetMouseCapture(bool Value) {
  // Also keeps a control that does not hold the capture from releasing another's: for it, setting
  // false changes nothing.
  if (MouseCapture() == Value) return;
  SetCaptureControl(Value ? this : nullptr);
}

// ---------------------------------------------------------------------------------------------
// Unit-level routines

namespace {

// Windows knows only the window that holds the capture; this remembers the control meant, which
// may be a windowless child of it. Not owned.
TControl* GCaptureControl = nullptr;

}  // namespace

TControl* GetCaptureControl() {
  const HWND Capture = GetCapture();
  if (!Capture) return nullptr;
  if (GCaptureControl) {
    TWinControl* Holder = dyn_cast<TWinControl>(GCaptureControl);
    if (!Holder) Holder = GCaptureControl->Parent();
    // The remembered control counts only while its own window, or its parent's for a windowless
    // one, still has the capture. If a label captured through its panel and the capture then moved
    // to an edit, the answer is the edit, from FindControl. HandleAllocated is asked first because
    // Handle() would make a window.
    if (Holder && Holder->HandleAllocated() && Holder->Handle() == Capture) return GCaptureControl;
  }
  return FindControl(Capture);
}

void SetCaptureControl(TControl* Control) {
  // ReleaseCapture sends WM_CAPTURECHANGED to the losing window before it returns. The new control
  // is recorded only after that, so a handler forgetting the old capture cannot wipe the new one.
  ReleaseCapture();
  GCaptureControl = nullptr;
  if (!Control) return;
  auto* Win = dyn_cast<TWinControl>(Control);
  if (!Win) {
    // Without a parent there is no window to capture through; the earlier capture has been given
    // up all the same.
    if (!Control->Parent()) return;
    GCaptureControl = Control;
    Win = Control->Parent();
  } else {
    GCaptureControl = Control;
  }
  SetCapture(Win->Handle());
}

TCustomForm* GetParentForm(const TControl* Control) {
  if (!Control) return nullptr;
  while (Control->Parent()) Control = Control->Parent();
  // Only the root of the parent chain is tested. For a control on a form that itself sits in
  // another form, the result is the outer one.
  return dyn_cast<TCustomForm>(const_cast<TControl*>(Control));
}

TCustomForm* ValidParentForm(const TControl* Control) {
  TCustomForm* Form = GetParentForm(Control);
  // A null control also ends here, hence the test before its name is used.
  if (!Form) throw EInvalidOperation(Format(SNoParentForm, Control ? Control->Name() : std::string()));
  return Form;
}

TShiftState KeysToShiftState(WORD Keys) {
  TShiftState S;
  if (Keys & MK_SHIFT) S.Include(ssShift);
  if (Keys & MK_CONTROL) S.Include(ssCtrl);
  if (Keys & MK_LBUTTON) S.Include(ssLeft);
  if (Keys & MK_RBUTTON) S.Include(ssRight);
  if (Keys & MK_MBUTTON) S.Include(ssMiddle);
  // Mouse key flags have no bit for Alt, so the keyboard state is asked; a negative value means
  // the key is down. Flags of MK_SHIFT and MK_LBUTTON give ssShift and ssLeft, plus ssAlt if Alt
  // is held.
  if (GetKeyState(VK_MENU) < 0) S.Include(ssAlt);
  return S;
}

TShiftState KeyDataToShiftState(LPARAM KeyData) {
  // Bit 29 of a key message's LParam, set when Alt was down as the key was pressed.
  // KeyboardStateToShiftState passes 0 and so relies on GetKeyState alone.
  constexpr LPARAM AltMask = 0x20000000;
  TShiftState S;
  if (GetKeyState(VK_SHIFT) < 0) S.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) S.Include(ssCtrl);
  if ((KeyData & AltMask) || GetKeyState(VK_MENU) < 0) S.Include(ssAlt);
  return S;
}

TShiftState KeyboardStateToShiftState() { return KeyDataToShiftState(0); }

namespace controls_detail {

void ForgetCaptureControl(TControl* Control) {
  // Clears the record only if it is this control's, and leaves the window's capture itself alone.
  if (GCaptureControl == Control) GCaptureControl = nullptr;
}

int DrawCanvasText(TCanvas* Canvas, const std::string& Text, TRect& Rect, UINT Format) {
  const HDC DC = Canvas->Handle();
  const HGDIOBJ OldFont = SelectObject(DC, Canvas->Font()->Handle());
  // ColorToRGB turns system colours such as clWindow into real ones, which GDI needs. Font, colour
  // and mode are put back afterwards, so the canvas finds its context as it left it.
  const COLORREF OldColor = SetTextColor(DC, COLORREF(ColorToRGB(Canvas->Font()->Color())));
  const int OldMode = SetBkMode(DC, TRANSPARENT);
  const int Height = DrawText(DC, Text.c_str(), int(Text.size()), &Rect, Format);
  SetBkMode(DC, OldMode);
  SetTextColor(DC, OldColor);
  SelectObject(DC, OldFont);
  return Height;
}

TSize TextBlockExtent(TCanvas* Canvas, const std::string& Text, int MaxWidth) {
  TRect R{0, 0, MaxWidth, 0};
  // DT_CALCRECT measures without drawing and resizes R. At a MaxWidth of 200, two lines of 16
  // pixels with the wider one 180 give 180 by 32. DT_NOPREFIX makes an ampersand count as an
  // ordinary character.
  DrawCanvasText(Canvas, Text, R, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  return {R.Width(), R.Height()};
}

}  // namespace controls_detail

// ---- The window registry ----------------------------------------------------------------------

namespace {

std::unordered_map<HWND, TWinControl*>& WindowControls() {
  // Built on first use, so it exists however early a window is registered. The map does not own
  // the controls.
  static std::unordered_map<HWND, TWinControl*> Map;
  return Map;
}

}  // namespace

namespace controls_detail {

// Overwrites an existing entry, which matters because Windows reuses handle values.
void RegisterWindow(HWND Wnd, TWinControl* Control) { WindowControls()[Wnd] = Control; }
void UnregisterWindow(HWND Wnd) { WindowControls().erase(Wnd); }

}  // namespace controls_detail

TWinControl* FindControl(HWND Wnd) {
  if (!Wnd) return nullptr;
  auto& Map = WindowControls();
  auto Found = Map.find(Wnd);
  // Looked up with find, not the index operator, which would add an entry for every foreign window
  // asked about.
  return Found == Map.end() ? nullptr : Found->second;
}

TControl* FindDragTarget(TPoint ScreenPos, bool AllowDisabled) {
  // WindowFromPoint passes over hidden and disabled windows, so AllowDisabled matters only for the
  // windowless children searched below.
  TWinControl* Control = FindControl(WindowFromPoint(ScreenPos));
  if (!Control) return nullptr;
  TControl* Child = Control->ControlAtPos(Control->ScreenToClient(ScreenPos), AllowDisabled);
  return Child ? Child : Control;
}

void Free(TComponent* Component) {
  if (!Component) return;
  // Has to come before delete: once the destructors run, virtual calls no longer reach the derived
  // classes.
  Component->BeforeDestruction();
  delete Component;
}

// ---------------------------------------------------------------------------------------------
// TComponentGuard

TComponentGuard::TComponentGuard(TComponent* Watched) : TComponent(nullptr), FWatched(Watched) {
  // The guard has no owner, so it can live on the stack around the call. A guard made on nullptr
  // is not alive from the start.
  if (FWatched) FWatched->FreeNotification(this);
}

TComponentGuard::~TComponentGuard() {
  // If the watched component went first, Notification has cleared FWatched and the dead object is
  // not touched.
  if (FWatched) RemoveFreeNotification(FWatched);
}

void TComponentGuard::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FWatched) FWatched = nullptr;
}

}  // namespace fw
