// Showing and closing forms: Show and Hide with OnShow and OnHide, the first placement, the
// modal loop of ShowModal, Close with OnCloseQuery and OnClose, and Release.
#include "framework/ui/Forms.h"

#include "framework/ui/UiConsts.h"
#include "framework/win/Presenter.h"

namespace fw {

namespace {

// The top-level windows that a modal form disables while it runs, enabled again afterwards.
class TTaskWindows {
public:
  explicit TTaskWindows(HWND Except) : FExcept(Except) {
    EnumWindows(&TTaskWindows::Collect, LPARAM(this));
    for (HWND Wnd : FWindows) EnableWindow(Wnd, FALSE);
  }
  ~TTaskWindows() {
    for (HWND Wnd : FWindows) EnableWindow(Wnd, TRUE);   // windows gone meanwhile just fail
  }
  TTaskWindows(const TTaskWindows&) = delete;
  TTaskWindows& operator=(const TTaskWindows&) = delete;

private:
  static BOOL Collect(HWND Wnd, LPARAM Param) {
    auto* Self = reinterpret_cast<TTaskWindows*>(Param);
    // Windows already hidden or disabled are left out, so when modal forms nest, the inner one
    // does not re-enable what the outer one had disabled.
    if (Wnd != Self->FExcept && IsWindowVisible(Wnd) && IsWindowEnabled(Wnd)) Self->FWindows.push_back(Wnd);
    return TRUE;
  }

  HWND FExcept;
  std::vector<HWND> FWindows;
};

}  // namespace

void TCustomForm::Show() {
  AssertLayoutRead();
  SetVisible(true);
  BringToFront();
}

void TCustomForm::Hide() { SetVisible(false); }

// OnShow runs before the window appears and OnHide before it goes; changing Visible from
// either would recurse, so it is refused.
void TCustomForm::ShowingChanged() {
  if (FFormState.Contains(fsShowing)) throw EInvalidOperation(SVisibleChanged);
  FFormState.Include(fsShowing);
  try {
    if (Showing()) {
      DoShow();
      PlaceOnScreen();
      ShowWindowNow();
    } else {
      DoHide();
      if (Parent() || ParentWindow()) TWinControl::ShowingChanged();
      else ShowWindow(Handle(), SW_HIDE);
    }
  } catch (...) {
    // The flag must go on this path too, or each later change of Visible would be refused as if
    // still inside OnShow or OnHide.
    FFormState.Exclude(fsShowing);
    throw;
  }
  FFormState.Exclude(fsShowing);
}

// The window is made in the normal state and shown in the form's: a maximised window restores
// to the bounds the form had. A form in a parent is shown without being activated.
void TCustomForm::ShowWindowNow() {
  static constexpr int Commands[] = {SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED};
  ShowWindow(Handle(), Commands[FWindowState]);
  if (FWindowState != wsMinimized && !Parent() && !ParentWindow()) SetActiveWindow(Handle());
}

// Posted rather than sent, so the call returns to the running handler before the message is taken
// from the queue.
void TCustomForm::Release() { PostMessage(Handle(), CM_RELEASE, 0, 0); }

bool TCustomForm::CloseQuery() {
  bool CanClose = true;
  if (OnCloseQuery.Assigned()) OnCloseQuery(this, CanClose);
  return CanClose;
}

void TCustomForm::Close() {
  // A modal form only records mrCancel here. The loop in ShowModal sees it and calls CloseModal,
  // which asks OnCloseQuery and runs OnClose.
  if (FFormState.Contains(fsModal)) {
    FModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction Action = caHide;
  if (FFormStyle == fsMDIChild) Action = FBorderIcons.Contains(biMinimize) ? caMinimize : caNone;
  // OnClose may destroy the form, so the guard is asked before any member is touched again.
  TComponentGuard Guard(this);
  DoClose(Action);
  if (!Guard.Alive() || Action == caNone) return;
  // For the main form any action other than caNone ends the application, caMinimize included.
  if (ApplicationExists() && Application->MainForm() == this) Application->Terminate();
  else if (Action == caHide) Hide();
  else if (Action == caMinimize) SetWindowState(wsMinimized);
  else Release();
}

// The loop's end: OnCloseQuery may refuse (the loop goes on), OnClose may free the form.
void TCustomForm::CloseModal() {
  try {
    TCloseAction Action = caNone;
    if (CloseQuery()) {
      Action = caHide;
      DoClose(Action);
    }
    // When OnCloseQuery refuses, Action is still caNone, so a result such as mrCancel goes back to
    // mrNone and ShowModal keeps looping.
    if (Action == caNone) FModalResult = mrNone;
    else if (Action == caFree) Release();
  } catch (...) {
    FModalResult = mrNone;
    Application->HandleException(this);
  }
}

TModalResult TCustomForm::ShowModal() {
  AssertLayoutRead();
  if (Visible() || !Enabled() || FFormState.Contains(fsModal) || FFormStyle == fsMDIChild)
    throw EInvalidOperation(SCannotShowModal);
  if (HWND Capture = GetCapture()) SendMessage(Capture, WM_CANCELMODE, 0, 0);
  ReleaseCapture();
  FFormState.Include(fsModal);
  HWND ActiveWindow = GetActiveWindow();
  TCustomForm* SavedFocus = Screen->FocusedForm();
  TComponentGuard SavedFocusAlive(SavedFocus);
  const TCursor SavedCursor = Screen->Cursor();
  Screen->SetCursor(crDefault);
  TComponentGuard Guard(this);
  // This is the answer when the form is destroyed inside the loop and FModalResult can no longer
  // be read.
  TModalResult Result = mrCancel;
  {
    // The inner block ends this object's life before SetActiveWindow below, so the window to be
    // reactivated is enabled again by then.
    TTaskWindows Disabled(Handle());
    Screen->SetFocusedForm(this);
    Show();
    SendMessage(Handle(), CM_ACTIVATE, 0, 0);
    // Reset after showing, so a result left from an earlier run does not end the loop at once.
    FModalResult = mrNone;
    while (Guard.Alive()) {
      Application->HandleMessage();
      if (!Guard.Alive()) break;
      // Termination skips CloseModal, so OnCloseQuery cannot keep the loop alive.
      if (Application->Terminated()) FModalResult = mrCancel;
      else if (FModalResult != mrNone) CloseModal();
      if (FModalResult != mrNone) break;
    }
    if (Guard.Alive()) {
      Result = FModalResult;
      SendMessage(Handle(), CM_DEACTIVATE, 0, 0);
      // If another window has become active meanwhile, the earlier one is not brought back over
      // it.
      if (GetActiveWindow() != Handle()) ActiveWindow = nullptr;
      Hide();
    }
  }
  if (ScreenExists()) {
    Screen->SetCursor(SavedCursor);
    Screen->SetFocusedForm(SavedFocusAlive.Alive() ? SavedFocus : nullptr);
  }
  if (ActiveWindow && IsWindow(ActiveWindow)) SetActiveWindow(ActiveWindow);
  if (Guard.Alive()) FFormState.Exclude(fsModal);
  return Result;
}

}  // namespace fw
