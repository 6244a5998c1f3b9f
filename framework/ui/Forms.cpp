// TCustomForm and TForm: construction and destruction, the published part, frame styles and
// placement, the active control and the focus, painting and the form's messages.
#include "framework/ui/Forms.h"

#include "framework/core/Filer.h"
#include "framework/ui/Menus.h"
#include "framework/ui/UiConsts.h"
#include "framework/win/Presenter.h"
#include "framework/win/WinGdi.h"

namespace fw {

// ---------------------------------------------------------------------------------------------
// The published part

FW_PUBLISHED(TCustomForm) {}

FW_PUBLISHED(TForm) {
  p.Property("ActiveControl", &TForm::ActiveControl, &TForm::SetActiveControl);
  p.Property("Align", &TForm::Align, &TForm::SetAlign).Default(alNone);
  p.Property("Anchors", &TForm::Anchors, &TForm::SetAnchors).Stored(&TForm::IsAnchorsStored);
  p.Property("BorderIcons", &TForm::BorderIcons, &TForm::SetBorderIcons)
      .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
  p.Property("BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle).Default(bsSizeable);
  p.Property("Caption", &TForm::Caption, &TForm::SetCaption).Type(CaptionTypeInfo());
  // The outer size is what the stream keeps; the client size follows from it and the frame.
  p.Property("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight).Stored(false);
  p.Property("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth).Stored(false);
  p.Property("Color", &TForm::Color, &TForm::SetColor).Default(clBtnFace).Stored(&TForm::IsColorStored);
  p.Property("DragKind", &TForm::DragKind, &TForm::SetDragKind).Default(dkDrag);
  p.Property("DragMode", &TForm::DragMode, &TForm::SetDragMode).Default(dmManual);
  p.Property("Enabled", &TForm::Enabled, &TForm::SetEnabled).Default(true);
  p.Property("ParentFont", &TForm::ParentFont, &TForm::SetParentFont).Default(false);
  p.Property("Font", &TForm::Font, &TForm::SetFont).Stored(&TForm::IsFontStored);
  p.Property("FormStyle", &TForm::FormStyle, &TForm::SetFormStyle).Default(fsNormal);
  p.Property("Icon", &TForm::Icon, &TForm::SetIcon);
  p.Property("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview).Default(false);
  p.Property("Menu", &TForm::Menu, &TForm::SetMenu);
  p.Property("OldCreateOrder", &TForm::OldCreateOrder, &TForm::SetOldCreateOrder);
  p.Property("ParentShowHint", &TForm::ParentShowHint, &TForm::SetParentShowHint).Default(true);
  p.Property("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch);
  p.Property("PopupMenu", &TForm::PopupMenu, &TForm::SetPopupMenu);
  p.Property("Position", &TForm::Position, &TForm::SetPosition).Default(poDesigned);
  p.Property("Scaled", &TForm::Scaled, &TForm::SetScaled).Default(true);
  p.Property("ShowHint", &TForm::ShowHint, &TForm::SetShowHint).Stored(&TForm::IsShowHintStored);
  p.Property("Visible", &TForm::Visible, &TForm::SetVisible).Default(false);
  p.Property("WindowState", &TForm::WindowState, &TForm::SetWindowState).Default(wsNormal);
  p.Event("OnActivate", &TForm::OnActivate);
  p.Event("OnClick", &TForm::OnClick);
  p.Event("OnClose", &TForm::OnClose);
  p.Event("OnCloseQuery", &TForm::OnCloseQuery);
  p.Event("OnCreate", &TForm::OnCreate);
  p.Event("OnDblClick", &TForm::OnDblClick);
  p.Event("OnDestroy", &TForm::OnDestroy);
  p.Event("OnDeactivate", &TForm::OnDeactivate);
  p.Event("OnHide", &TForm::OnHide);
  p.Event("OnKeyDown", &TForm::OnKeyDown);
  p.Event("OnKeyPress", &TForm::OnKeyPress);
  p.Event("OnKeyUp", &TForm::OnKeyUp);
  p.Event("OnMouseDown", &TForm::OnMouseDown);
  p.Event("OnMouseMove", &TForm::OnMouseMove);
  p.Event("OnMouseUp", &TForm::OnMouseUp);
  p.Event("OnPaint", &TForm::OnPaint);
  p.Event("OnResize", &TForm::OnResize);
  p.Event("OnShow", &TForm::OnShow);
}

// ---------------------------------------------------------------------------------------------
// Construction and destruction

TCustomForm::TCustomForm(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>()), FIcon(std::make_unique<TIcon>()) {
  FCanvas->SetControl(this);
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
  // A form starts hidden; its layout or a call to Show makes it visible later.
  SetVisible(false);
  SetBounds(0, 0, 320, 240);
  SetColor(clBtnFace);
  SetParentFont(false);
  Screen->AddForm(static_cast<TCustomForm*>(this));
}

// A TForm is registered twice through two overloads: the base constructor passes a TCustomForm
// pointer, this one a TForm pointer.
TForm::TForm(TComponent* AOwner) : TCustomForm(AOwner) { Screen->AddForm(this); }

// fsCreating covers just the inherited part. It is gone again before OnCreate runs, so a handler
// that looks at FormState finds a finished form.
void TCustomForm::AfterConstruction() {
  FFormState.Include(fsCreating);
  try {
    TWinControl::AfterConstruction();
  } catch (...) {
    // A failed construction leaves no flag behind, and the rethrow skips OnCreate and the first
    // showing.
    FFormState.Exclude(fsCreating);
    throw;
  }
  FFormState.Exclude(fsCreating);
  DoCreate();
  // A layout that says Visible = True shows the form once it is created.
  if (Visible()) UpdateControlState();
}

// Runs its work once. The flag is set before anything else, so a nested call returns at once and
// the destructor does not fire OnDestroy again.
void TCustomForm::BeforeDestruction() {
  if (FDestroyFired) return;
  FDestroyFired = true;
  TWinControl::BeforeDestruction();
  // Hiding comes before OnDestroy, while the derived form and its handlers still exist.
  if (Visible() && FFormStyle != fsMDIChild) Hide();
  DoDestroy();
}

namespace {

// Whether a handler runs a method of this very object (which must not run once the object's
// most derived part is gone).
bool BoundTo(const TEventBase& Event, const void* Object) {
  return Event.Assigned() && Event.Method().Data == Object;
}

}  // namespace

TCustomForm::~TCustomForm() {
  // Deleted without BeforeDestruction (a plain delete): OnDestroy still runs unless it is a
  // method of this form, whose own part is gone by now; Free() and owners run it in time.
  if (!FDestroyFired) {
    FDestroyFired = true;
    // Inside a destructor the virtual call reaches this class's DoDestroy, not an override in a
    // derived form.
    if (!BoundTo(OnDestroy, this)) DoDestroy();
  }
  Destroying();
  // Screen makes a screen on first use, so its existence is asked first; otherwise a form deleted
  // during shut-down would create a new one.
  if (ScreenExists()) Screen->RemoveForm(this);
  // The presenter must let go of the handle before DestroyHandle makes it invalid.
  if (HandleAllocated() && GetPresenterMainWindow() == Handle()) SetPresenterMainWindow(nullptr);
  DestroyHandle();
  // Done here rather than left to the base class, so that removals still reach this class's
  // Notification while its members are alive.
  DestroyComponents();
}

// ---------------------------------------------------------------------------------------------
// Events

namespace {

// Runs a handler of the form's life cycle; what it raises is reported, as the form goes on.
template <class F> void Guarded(TObject* Sender, F&& Fn) {
  try {
    Fn();
  } catch (...) {
    // DoCreate, DoDestroy, DoShow and DoHide go through here. DoClose, Activate, Deactivate and
    // Paint do not, so an exception in their handlers reaches the caller.
    Application->HandleException(Sender);
  }
}

}  // namespace

void TCustomForm::DoCreate() {
  if (OnCreate.Assigned()) Guarded(this, [&] { OnCreate(this); });
}

void TCustomForm::DoDestroy() {
  if (OnDestroy.Assigned()) Guarded(this, [&] { OnDestroy(this); });
}

void TCustomForm::DoShow() {
  if (OnShow.Assigned()) Guarded(this, [&] { OnShow(this); });
}

void TCustomForm::DoHide() {
  if (OnHide.Assigned()) Guarded(this, [&] { OnHide(this); });
}

// Without a handler Action stays as the caller set it, so the caller has to fill in the default
// first.
void TCustomForm::DoClose(TCloseAction& Action) {
  if (OnClose.Assigned()) OnClose(this, Action);
}

void TCustomForm::Activate() {
  if (OnActivate.Assigned()) OnActivate(this);
}

void TCustomForm::Deactivate() {
  if (OnDeactivate.Assigned()) OnDeactivate(this);
}

void TCustomForm::Paint() {
  if (OnPaint.Assigned()) OnPaint(this);
}

// ---------------------------------------------------------------------------------------------
// Frame and placement

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // The frame is decided in CreateParams, so an existing window has to be made again to show the
  // new style.
  RecreateWnd();
  Realign();   // the client area changed with the frame
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
  if (FBorderIcons == Value) return;
  FBorderIcons = Value;
  RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
  if (FFormStyle == Value) return;
  const bool WasOnTop = FFormStyle == fsStayOnTop;
  FFormStyle = Value;
  // Entering or leaving fsStayOnTop is applied to the live window; the flags make the zero
  // position and size count for nothing. Other style changes are just stored and are read by
  // CreateParams when a window is next made.
  if (HandleAllocated() && !Parent() && (WasOnTop || Value == fsStayOnTop))
    SetWindowPos(Handle(), Value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetWindowState(TWindowState Value) {
  if (FWindowState == Value) return;
  ChangeWindowState(Value);
  if (HandleAllocated() && Showing()) ShowWindowNow();
}

// A parent keeps count of the children its alignment visits; a maximised form is one of them.
void TCustomForm::ChangeWindowState(TWindowState Value) {
  if (FWindowState == Value) return;
  const bool Before = NeedsAlignment();
  FWindowState = Value;
  if (Parent()) Parent()->AlignedChildChanged(Before, NeedsAlignment());
}

bool TCustomForm::NeedsAlignment() const {
  return TWinControl::NeedsAlignment() || FWindowState == wsMaximized;
}

// The window layer maximises a child window as the classic one does: its client area and
// caption fill the parent's client area, its frame lies just outside. A resized parent gets
// the same, with the frame where it was.
void TCustomForm::FollowParent(int ParentClientWidth, int ParentClientHeight) {
  if (FWindowState != wsMaximized || !HandleAllocated() || !IsZoomed(Handle())) {
    TWinControl::FollowParent(ParentClientWidth, ParentClientHeight);
    return;
  }
  SetBounds(Left(), Top(), ParentClientWidth - 2 * Left(), ParentClientHeight - 2 * Top());
}

// A maximised or minimised window knows the bounds to restore: they are the form's once the
// window is gone, so that a window made again (a new parent, a new border style) restores there.
void TCustomForm::DestroyWnd() {
  WINDOWPLACEMENT Placement{};
  const bool KeepNormal = (IsZoomed(Handle()) || IsIconic(Handle())) && GetWindowPlacement(Handle(), &Placement);
  TWinControl::DestroyWnd();
  if (KeepNormal) SetBoundsRect(Placement.rcNormalPosition);
}

// A form given a parent lives inside it as a child window with its own frame; taken out again,
// it is a top-level window. Either way its window is made anew.
void TCustomForm::SetParent(TWinControl* AParent) {
  if (Parent() == AParent) return;
  // CreateParams chooses between child and top-level style by the parent, so the old window has to
  // go before the parent changes.
  DestroyHandle();
  TWinControl::SetParent(AParent);
  if (!AParent) UpdateControlState();
}

// The form keeps its own icon object and assigns into it, so a pointer obtained from Icon()
// earlier stays valid.
void TCustomForm::SetIcon(TIcon* Value) { FIcon->Assign(Value); }

void TCustomForm::SetMenu(TMainMenu* Value) {
  if (FMenu == Value) return;
  if (FMenu) RemoveFreeNotification(FMenu);
  FMenu = Value;
  if (Value) Value->FreeNotification(this);
  Perform(CM_MENUCHANGED, 0, 0);
}

void TCustomForm::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  const bool TopLevel = !Parent() && !ParentWindow();
  if (TopLevel) {
    Params.WndParent = nullptr;
    Params.Style &= ~(WS_CHILD | WS_GROUP | WS_TABSTOP);
  }
  Params.WindowClass.style = CS_DBLCLKS;
  if (FPosition == poDefault || FPosition == poDefaultPosOnly) {
    Params.X = int(CW_USEDEFAULT);
    Params.Y = int(CW_USEDEFAULT);
  }
  TBorderIcons Icons = FBorderIcons;
  TFormBorderStyle Style = FBorderStyle;
  if (FFormStyle == fsMDIChild && (Style == bsNone || Style == bsDialog)) Style = bsSizeable;
  switch (Style) {
    case bsNone:
      if (TopLevel) Params.Style |= WS_POPUP;
      Icons = {};
      break;
    case bsSingle:
    case bsToolWindow:
      Params.Style |= WS_CAPTION | WS_BORDER;
      break;
    case bsSizeable:
    case bsSizeToolWin:
      Params.Style |= WS_CAPTION | WS_THICKFRAME;
      break;
    case bsDialog:
      Params.Style |= WS_POPUP | WS_CAPTION;
      Params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
      Icons = Icons * TBorderIcons{biSystemMenu, biHelp};
      break;
  }
  if (Style == bsToolWindow || Style == bsSizeToolWin) {
    Params.ExStyle |= WS_EX_TOOLWINDOW;
    Icons = Icons * TBorderIcons{biSystemMenu};
  }
  if (Icons.Contains(biSystemMenu)) Params.Style |= WS_SYSMENU;
  if (Icons.Contains(biMinimize)) Params.Style |= WS_MINIMIZEBOX;
  if (Icons.Contains(biMaximize)) Params.Style |= WS_MAXIMIZEBOX;
  if (Icons.Contains(biHelp) && !Icons.Contains(biMinimize) && !Icons.Contains(biMaximize))
    Params.ExStyle |= WS_EX_CONTEXTHELP;
  if (FFormStyle == fsStayOnTop && TopLevel) Params.ExStyle |= WS_EX_TOPMOST;
  if (FFormStyle == fsMDIChild) Params.ExStyle |= WS_EX_MDICHILD;
}

void TCustomForm::AssertLayoutRead() const {
  // A class without a layout passes at once; one with a layout must be constructed first, or the
  // window would be built from properties not yet read.
  FW_ASSERT(!HasLayout(ClassType()) || Constructed(), SLayoutNotRead);
}

void TCustomForm::CreateWnd() {
  AssertLayoutRead();
  TWinControl::CreateWnd();
  // Repeated whenever the window is made, because a recreated main form has a new handle that the
  // presenter must learn.
  if (ApplicationExists() && Application->MainForm() == this) SetPresenterMainWindow(Handle());
}

// Where the form goes when it is first shown: its designed place, the centre of the screen or
// of the main or owning form. Later showings keep where it was moved to.
void TCustomForm::PlaceOnScreen() {
  // A form inside a parent returns before FPlaced is set, so its Position still applies if it is
  // later shown as a top-level window.
  if (FPlaced || Parent() || ParentWindow()) return;
  FPlaced = true;
  const auto Center = [&](const TRect& Area) {
    // On a 1024 by 768 screen a 320 by 240 form goes to 352, 264. A form 1200 wide would get -88,
    // so the maximum holds it at the left edge, with its top left corner in view.
    SetBounds(std::max(Area.Left, Area.Left + (Area.Width() - Width()) / 2),
              std::max(Area.Top, Area.Top + (Area.Height() - Height()) / 2), Width(), Height());
  };
  const TRect ScreenArea{0, 0, Screen->Width(), Screen->Height()};
  const auto CenterOn = [&](TCustomForm* Form) {
    // A missing or hidden form, or this form itself, gives no useful area, so the screen is used
    // instead.
    if (Form && Form != this && Form->Visible()) Center(Form->BoundsRect());
    else Center(ScreenArea);
  };
  switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter: Center(ScreenArea); break;
    case poMainFormCenter: CenterOn(ApplicationExists() ? Application->MainForm() : nullptr); break;
    // The cast gives null when the owner is not a form, for example the application, and the form
    // is then centred on the screen.
    case poOwnerFormCenter: CenterOn(dyn_cast<TCustomForm>(Owner())); break;
    default: break;
  }
}

// ---------------------------------------------------------------------------------------------
// Focus

// Any control inside the form qualifies, also when the form itself stands inside another window
// (the designer's work area), where the topmost form around the control is that window's.
void TCustomForm::SetActiveControl(TWinControl* Control) {
  if (FActiveControl == Control) return;
  if (Control && !(Control != this && ContainsControl(Control) && (IsLoading() || Control->CanFocus())))
    throw EInvalidOperation(SCannotFocus);
  FActiveControl = Control;
  if (Control) Control->FreeNotification(this);
  if (!IsLoading() && !IsDestroying() && FActive) SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl* Control) {
  const bool WasActive = FActive;
  SetActiveControl(Control);
  // On an active form SetActiveControl has already moved the focus; an inactive one still has to
  // receive it.
  if (!WasActive) SetFocus();
}

void TCustomForm::SetFocus() {
  if (FActive) return;
  if (!Visible() || !Enabled()) throw EInvalidOperation(SCannotFocus);
  SetWindowFocus();
}

void TCustomForm::SetWindowFocus() {
  HWND FocusHandle = FActiveControl ? FActiveControl->Handle() : Handle();
  // The qualified name is needed because the member SetFocus hides the windowing function.
  if (FocusHandle) ::fw::SetFocus(FocusHandle);
}

void TCustomForm::SetActive(bool Value) {
  FActive = Value;
  // Deactivation keeps FActiveControl, so the focus returns to the same control next time.
  if (!Value) return;
  if (!FActiveControl && !IsDesigning()) {
    // Takes the first control in tab order. The field is written directly, because
    // SetActiveControl would move the window focus as well and that happens below anyway.
    FActiveControl = FindNextControl(nullptr, true, true, false);
    if (FActiveControl) FActiveControl->FreeNotification(this);
  }
  SetWindowFocus();
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing) {
  // The focus position steps up to the parent without OnExit, so the next focus move starts from a
  // control that remains.
  if (Removing && Control->ContainsControl(FFocusedControl)) FFocusedControl = Control->Parent();
  if (Control->ContainsControl(FActiveControl)) SetActiveControl(nullptr);
}

namespace {

// Sends a focus message; false when a handler moved the focus meanwhile.
bool SendFocusMessage(TWinControl* Control, UINT Msg) {
  // The count is compared instead of the focused control, so a handler that moves the focus away
  // and back again is noticed too.
  const int Count = Screen->FocusCount();
  if (Control->HandleAllocated()) SendMessage(Control->Handle(), Msg, 0, 0);
  else Control->Perform(Msg, 0, 0);
  return Screen->FocusCount() == Count;
}

}  // namespace

// The window focus moved to Control (a control of this form, or the form itself): the forms
// are deactivated and activated, the controls left get OnExit and those entered OnEnter, from
// the outside in.
bool TCustomForm::SetFocusedControl(TWinControl* Control) {
  // Counting first makes any SendFocusMessage still in progress further out return false, so the
  // older focus move stops and this one wins.
  Screen->NoteFocusMove();
  if (Control != this) FActiveControl = Control;
  else FActiveControl = nullptr;
  if (FActiveControl) FActiveControl->FreeNotification(this);
  Screen->SetActive(this, Control);
  // A nested call for a control already receiving the focus stops here, after the active control
  // and Screen are up to date.
  if (Control->ControlState().Contains(csFocusing)) return false;
  // Handlers may delete the control, so Done clears csFocusing only while it is alive.
  TComponentGuard ControlAlive(Control);
  Control->SetControlState(Control->ControlState() + TControlState{csFocusing});
  const auto Done = [&](bool Result) {
    if (ControlAlive.Alive()) Control->SetControlState(Control->ControlState() - TControlState{csFocusing});
    return Result;
  };
  if (Screen->FocusedForm() != this) {
    if (TCustomForm* Old = Screen->FocusedForm()) {
      // The old form is given up before it hears of it, so a handler that moves the focus does not
      // deactivate it a second time.
      Screen->SetFocusedForm(nullptr);
      if (!SendFocusMessage(Old, CM_DEACTIVATE)) return Done(false);
    }
    Screen->SetFocusedForm(this);
    if (!SendFocusMessage(this, CM_ACTIVATE)) return Done(false);
  }
  if (!FFocusedControl) FFocusedControl = this;
  if (FFocusedControl != Control) {
    // Climbs from the old control to the first ancestor that also contains the new one. Going from
    // an edit in panel A to an edit in panel B, the old edit and then A get CM_EXIT, and the climb
    // ends at the form.
    while (FFocusedControl && !FFocusedControl->ContainsControl(Control)) {
      TWinControl* Leaving = FFocusedControl;
      // Moved up before the message is sent, so a focus move inside the handler goes on from the
      // parent and does not exit this control again.
      FFocusedControl = FFocusedControl->Parent();
      if (!SendFocusMessage(Leaving, CM_EXIT)) return Done(false);
    }
    while (FFocusedControl != Control) {
      // Finds the ancestor of Control directly below the current position, one level per round: in
      // the same example panel B is entered first, then its edit.
      TWinControl* Entering = Control;
      while (Entering->Parent() != FFocusedControl) Entering = Entering->Parent();
      FFocusedControl = Entering;
      FFocusedControl->FreeNotification(this);
      if (!SendFocusMessage(Entering, CM_ENTER)) return Done(false);
    }
    Perform(CM_FOCUSCHANGED, 0, ObjectToLParam(Control));
  }
  return Done(true);
}

// ---------------------------------------------------------------------------------------------
// Painting and messages

TCanvas* TCustomForm::Canvas() const { return FCanvas.get(); }

// Without a window the menu bar's height is not in the frame AdjustWindowRectEx measures.
TRect TCustomForm::ClientRect() const {
  TRect R = TWinControl::ClientRect();
  // The maximum avoids a negative height when the form is lower than its menu bar.
  if (!HandleAllocated()) R.Bottom = std::max(0, R.Bottom - MenuBarHeight(this));
  return R;
}

void TCustomForm::PaintWindow(HDC DC) {
  // Ties the form's canvas to DC for the length of this call, ending also when a paint handler
  // throws.
  controls_detail::TCanvasOnContext OnContext(FCanvas.get(), DC);
  Paint();
}

// Tab and Shift+Tab move through the form's controls, arrows among the active control's
// siblings; Enter and Escape go on to the controls (the default and cancel buttons).
void TCustomForm::CMDialogKey(TWMKey& Message) {
  // GetKeyState is negative while a key is down, so this branch is for Alt being up; with Alt held
  // the key goes to the base class.
  if (GetKeyState(VK_MENU) >= 0) {
    switch (Message.CharCode) {
      case VK_TAB:
        if (GetKeyState(VK_CONTROL) >= 0) {
          // Goes forward unless Shift is down and stops at tab stops. Ctrl+Tab is left to the base
          // class.
          SelectNext(FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
          Message.Result = 1;
          return;
        }
        break;
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN:
        if (FActiveControl && FActiveControl->Parent()) {
          // Right and Down go forward, Left and Up back. The last argument is false, so siblings
          // that are not tab stops are reached too.
          FActiveControl->Parent()->SelectNext(FActiveControl,
                                               Message.CharCode == VK_RIGHT || Message.CharCode == VK_DOWN, false);
          Message.Result = 1;
          return;
        }
        break;
      default:
        break;
    }
  }
  TWinControl::CMDialogKey(Message);
}

void TCustomForm::WndProc(TMessage& Message) {
  if (MenuBarMessage(this, Message)) return;   // the main menu's bar lives in the frame
  switch (Message.Msg) {
    case WM_ACTIVATE: {
      TWMActivate M(Message);
      SetActive(M.Active != WA_INACTIVE);
      break;
    }
    case WM_CLOSE:
      Close();
      break;
    case WM_SIZE: {
      TWMSize M(Message);
      // The window tells its state once it is on the screen; before, the form's WindowState
      // is what the window will be shown in.
      if (!IsDesigning() && Showing()) {
        if (M.SizeType == SIZE_MAXIMIZED) ChangeWindowState(wsMaximized);
        else if (M.SizeType == SIZE_MINIMIZED) ChangeWindowState(wsMinimized);
        else if (M.SizeType == SIZE_RESTORED) ChangeWindowState(wsNormal);
      }
      TWinControl::WndProc(Message);
      break;
    }
    case CM_ACTIVATE:
      Activate();
      break;
    case CM_DEACTIVATE:
      Deactivate();
      break;
    case CM_RELEASE:
      Free(this);   // nothing of this form may be touched after this
      return;
    default:
      TWinControl::WndProc(Message);
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Streaming and references

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // The checks are independent, as one control can be both active and focused. The fields are
  // cleared directly, so no focus moves while a component is going away.
  if (AComponent == FActiveControl) FActiveControl = nullptr;
  if (AComponent == FFocusedControl) FFocusedControl = nullptr;
  if (AComponent == FMenu) FMenu = nullptr;
}

// The height of the font's text, as other implementations write it into their form files.
int TCustomForm::TextHeight() const {
  // Measures on the screen's device context, so the form needs no window of its own.
  HDC DC = GetDC(nullptr);
  HGDIOBJ Old = SelectObject(DC, Font()->Handle());
  TEXTMETRIC Metrics{};
  GetTextMetrics(DC, &Metrics);
  // The previous font goes back before the context is released.
  SelectObject(DC, Old);
  ReleaseDC(nullptr, DC);
  return Metrics.tmHeight;
}

void TCustomForm::DefineProperties(TFiler* Filer) {
  TWinControl::DefineProperties(Filer);
  // On reading, the number is taken from the stream and dropped, which keeps the reader in step;
  // on writing it is measured afresh from the current font.
  Filer->DefineProperty(
      "TextHeight", [](TReader* Reader) { Reader->ReadInteger(); },
      [this](TWriter* Writer) { Writer->WriteInteger(TextHeight()); }, true);
}

}  // namespace fw
