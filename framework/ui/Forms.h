// Forms and the program around them: TCustomForm/TForm, TDataModule, THintWindow, the
// application (message loop, exceptions, message boxes, hints) and the screen.
//
// Sections: types · TCustomForm · TForm · TDataModule · THintWindow · TScreen · TApplication ·
// the globals.
//
// Sources: Forms.cpp (forms), FormsModal.cpp (showing, closing, modal loops),
// FormsApplication.cpp (the application, its loop and message boxes), FormsHint.cpp (hint windows
// and the hint timer), FormsScreen.cpp (the screen, data modules, start-up and shut-down).
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/Controls.h"

namespace fw {

// ---- Types ------------------------------------------------------------------------------------

enum TBorderIcon : uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
FW_ENUM(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
using TBorderIcons = TSet<TBorderIcon>;
FW_SET(TBorderIcons, TBorderIcon)

enum TFormStyle : uint8_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
FW_ENUM(TFormStyle, fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop)

enum TPosition : uint8_t {
  poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
  poMainFormCenter, poOwnerFormCenter
};
FW_ENUM(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
        poDesktopCenter, poMainFormCenter, poOwnerFormCenter)

enum TWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };
FW_ENUM(TWindowState, wsNormal, wsMinimized, wsMaximized)

enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };
FW_ENUM(TCloseAction, caNone, caHide, caFree, caMinimize)

enum TFormStateFlag : uint8_t { fsCreating, fsVisible, fsShowing, fsModal, fsActivated };
using TFormState = TSet<TFormStateFlag>;

struct TCloseEvent : TEvent<void(TObject* Sender, TCloseAction& Action)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TCloseEvent, "Sender: TObject; var Action: TCloseAction")

struct TCloseQueryEvent : TEvent<void(TObject* Sender, bool& CanClose)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TCloseQueryEvent, "Sender: TObject; var CanClose: Boolean")

// Done: true (the default) lets the loop wait for input after the handler; false calls the
// handler again as soon as the queue is empty.
struct TIdleEvent : TEvent<void(TObject* Sender, bool& Done)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TIdleEvent, "Sender: TObject; var Done: Boolean")

struct TExceptionEvent : TEvent<void(TObject* Sender, const Exception& E)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TExceptionEvent, "Sender: TObject; E: Exception")

// Every message the loop takes, before anything else sees it; Handled = true drops it.
struct TMessageEvent : TEvent<void(MSG& Msg, bool& Handled)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TMessageEvent, "var Msg: TMsg; var Handled: Boolean")

// What a hint about to be shown says and where (CM_HINTSHOW lets the control change it).
struct THintInfo {
  TControl* HintControl = nullptr;
  TPoint HintPos;              // screen position of the hint window's top left corner
  int HintMaxWidth = 0;
  TColor HintColor = clInfoBk;
  TRect CursorRect;            // client coordinates of HintControl: moving out hides the hint
  TPoint CursorPos;            // client coordinates of HintControl
  std::string HintStr;
  int HideTimeout = 0;         // ms; 0 = the application's HintHidePause
};

// ---- TCustomForm --------------------------------------------------------------------------------

// A top-level window with a caption and frame holding controls, or, given a parent control,
// a child window with its own caption and frame inside it. It keeps the active control, shows
// itself normally or modally and closes through OnCloseQuery and OnClose.
class TCustomForm : public TWinControl {
  FW_COMPONENT(TCustomForm, TWinControl)
public:
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;
  // Reads the class's layout (the inherited part) and then fires OnCreate.
  void AfterConstruction() override;
  // Fires OnDestroy while the form is whole; owners call it before deleting a form.
  void BeforeDestruction() override;

  // Showing and closing
  void Show();
  void Hide();
  // Disables the other windows, runs the message loop until ModalResult is set or the form is
  // closed, and returns ModalResult. EInvalidOperation for a form that is already visible.
  virtual TModalResult ShowModal();
  // OnCloseQuery, then OnClose's action: hide (the default), minimise, free, or nothing. The
  // main form closing ends the application; a modal form closing ends its loop with mrCancel.
  void Close();
  // Deletes the form once the messages already queued are handled (safe from its own handlers).
  void Release();
  virtual bool CloseQuery();
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  TFormState FormState() const { return FFormState; }
  bool Active() const { return FActive; }

  // Frame and placement
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons Value);
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle Value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState Value);
  void SetParent(TWinControl* AParent) override;
  TRect ClientRect() const override;

  // Focus
  TWinControl* ActiveControl() const { return FActiveControl; }
  // EInvalidOperation for a control that is not on this form or cannot take the focus.
  void SetActiveControl(TWinControl* Control);
  void FocusControl(TWinControl* Control);
  void SetFocus() override;
  // The window focus moved to Control: OnExit and OnEnter along the way, Screen updated.
  // False when a handler moved the focus elsewhere meanwhile.
  bool SetFocusedControl(TWinControl* Control);
  void DefocusControl(TWinControl* Control, bool Removing);
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool Value) { FKeyPreview = Value; }

  // Painting and appearance
  TCanvas* Canvas() const;
  TIcon* Icon() const { return FIcon.get(); }
  void SetIcon(TIcon* Value);
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }

  // The main menu, shown as a bar in the non-client area.
  TMainMenu* Menu() const { return FMenu; }
  void SetMenu(TMainMenu* Value);

  // Events
  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

protected:
  // Behaviour subclasses specialise; each fires its event when assigned.
  virtual void DoCreate();
  virtual void DoDestroy();
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& Action);
  virtual void Activate();
  virtual void Deactivate();
  virtual void Paint();

  // The window
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void ShowingChanged() override;
  // A maximised form in a parent fills the parent's client area and follows its resizes.
  bool NeedsAlignment() const override;
  void FollowParent(int ParentClientWidth, int ParentClientHeight) override;
  void WndProc(TMessage& Message) override;
  void PaintWindow(HDC DC) override;
  void CMDialogKey(TWMKey& Message) override;

  // Streaming and lifetime
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void DefineProperties(TFiler* Filer) override;
  // Kept for streams written by other implementations, which store them.
  bool OldCreateOrder() const { return FOldCreateOrder; }
  void SetOldCreateOrder(bool Value) { FOldCreateOrder = Value; }
  bool Scaled() const { return FScaled; }
  void SetScaled(bool Value) { FScaled = Value; }

private:
  friend class TApplication;
  void SetActive(bool Value);
  void SetWindowFocus();
  void PlaceOnScreen();
  void CloseModal();
  void ShowWindowNow();
  void ChangeWindowState(TWindowState Value);
  void AssertLayoutRead() const;
  int TextHeight() const;

  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
  TFormStyle FFormStyle = fsNormal;
  TPosition FPosition = poDesigned;
  TWindowState FWindowState = wsNormal;
  TFormState FFormState;
  TModalResult FModalResult = mrNone;
  TWinControl* FActiveControl = nullptr;   // cleared by Notification
  TWinControl* FFocusedControl = nullptr;  // cleared by Notification
  TMainMenu* FMenu = nullptr;              // kept with free notification
  std::unique_ptr<TControlCanvas> FCanvas;
  std::unique_ptr<TIcon> FIcon;
  int FPixelsPerInch = 96;
  bool FActive = false;
  bool FKeyPreview = false;
  bool FOldCreateOrder = false;
  bool FScaled = true;
  bool FPlaced = false;          // Position applied at the first showing
  bool FDestroyFired = false;    // OnDestroy ran (BeforeDestruction)
};

// ---- TForm ------------------------------------------------------------------------------------

// The form host programs derive their forms from: TCustomForm with its properties published.
class TForm : public TCustomForm {
  FW_COMPONENT(TForm, TCustomForm)
public:
  explicit TForm(TComponent* AOwner);
};

// ---- TDataModule ------------------------------------------------------------------------------

// A root for non-visual components, read from a layout like a form, listed by the screen.
class TDataModule : public TComponent {
  FW_COMPONENT(TDataModule, TComponent)
public:
  explicit TDataModule(TComponent* AOwner);
  ~TDataModule() override;
  void AfterConstruction() override;
  void BeforeDestruction() override;

  // Where the designer shows the module (kept for the stream)
  TPoint DesignOffset() const { return FDesignOffset; }
  void SetDesignOffset(TPoint Value) { FDesignOffset = Value; }
  TPoint DesignSize() const { return FDesignSize; }
  void SetDesignSize(TPoint Value) { FDesignSize = Value; }

  // Events
  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;

protected:
  virtual void DoCreate();
  virtual void DoDestroy();
  void DefineProperties(TFiler* Filer) override;

private:
  TPoint FDesignOffset;
  TPoint FDesignSize;
  bool FOldCreateOrder = false;
  bool FDestroyFired = false;
};

// ---- THintWindow ------------------------------------------------------------------------------

// The small window a hint shows in, above everything, in the hint colours.
class THintWindow : public TCustomControl {
  FW_COMPONENT(THintWindow, TCustomControl)
public:
  explicit THintWindow(TComponent* AOwner);

  // Shows AHint in Rect (screen coordinates).
  virtual void ActivateHint(TRect Rect, const std::string& AHint);
  // The size a hint needs, at the origin, wrapped at MaxWidth.
  virtual TRect CalcHintRect(int MaxWidth, const std::string& AHint);
  // Hides the window (and gives its handle back).
  void ReleaseHandle();

protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
};

// ---- TScreen ------------------------------------------------------------------------------------

// The screen as the program sees it: its size, the cursor shown over everything, the forms
// and data modules that exist and which form and control are active.
class TScreen : public TComponent {
  FW_COMPONENT(TScreen, TComponent)
public:
  explicit TScreen(TComponent* AOwner);
  ~TScreen() override;

  // Size
  int Width() const;
  int Height() const;

  // Cursors. crDefault lets each control's cursor show; any other value shows everywhere.
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  // The windowing layer's cursor for a TCursor: the standard ones, or what was assigned.
  HCURSOR Cursors(TCursor Index) const;
  void SetCursors(TCursor Index, HCURSOR Handle);

  // Forms and data modules, the active form first
  int FormCount() const { return int(FForms.size()); }
  TForm* Forms(int Index) const;
  int CustomFormCount() const { return int(FCustomForms.size()); }
  TCustomForm* CustomForms(int Index) const;
  int DataModuleCount() const { return int(FDataModules.size()); }
  TDataModule* DataModules(int Index) const;
  TForm* ActiveForm() const { return FActiveForm; }
  TCustomForm* ActiveCustomForm() const { return FActiveCustomForm; }
  TWinControl* ActiveControl() const { return FActiveControl; }
  // A form or data module of that name (any case); nullptr when none.
  TComponent* FindRoot(std::string_view Name) const;
  // How often the focus moved so far: a handler that moved it can be told by the count.
  int FocusCount() const { return FFocusCount; }

  // Events
  TNotifyEvent OnActiveControlChange;
  TNotifyEvent OnActiveFormChange;

private:
  friend class TCustomForm;
  friend class TForm;
  friend class TDataModule;
  friend class TApplication;
  void AddForm(TCustomForm* AForm);
  void AddForm(TForm* AForm);
  void RemoveForm(TCustomForm* AForm);
  void AddDataModule(TDataModule* AModule);
  void RemoveDataModule(TDataModule* AModule);
  void SetActive(TCustomForm* Form, TWinControl* Control);
  void NoteFocusMove() { ++FFocusCount; }
  TCustomForm* FocusedForm() const { return FFocusedForm; }
  void SetFocusedForm(TCustomForm* Form);
  void Notification(TComponent* AComponent, TOperation Operation) override;

  TCursor FCursor = crDefault;
  std::vector<TForm*> FForms;               // not owned
  std::vector<TCustomForm*> FCustomForms;   // not owned
  std::vector<TDataModule*> FDataModules;   // not owned
  std::vector<std::pair<TCursor, HCURSOR>> FCursorMap;
  TForm* FActiveForm = nullptr;
  TCustomForm* FActiveCustomForm = nullptr;
  TWinControl* FActiveControl = nullptr;
  TCustomForm* FFocusedForm = nullptr;
  std::vector<TCustomForm*> FSaveFocusedList;   // focused forms saved by nested modal loops
  int FFocusCount = 0;                          // moves of the focus, to see one meanwhile
};

// ---- TApplication ---------------------------------------------------------------------------

// The program: owns the forms it creates, runs the message loop with its idle handling and
// exception handler, shows hints, message boxes, and the presenter while it waits.
class TApplication : public TComponent {
  FW_COMPONENT(TApplication, TComponent)
public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  // Forms. CreateForm sets *Reference before the form's OnCreate runs, as classic code expects
  // (OnCreate handlers may use the global); the first form made becomes the main form.
  template <class T> void CreateForm(TClass InstanceClass, T** Reference) {
    MakeForm(InstanceClass, Reference, TMainFormRule::FirstBecomesMain);
  }
  // As CreateForm, but the form never becomes the main form, even when it is the first: for
  // windows a library opens in a host (a designer's tool windows), which must neither take the
  // host's place in Run nor end the program when they close.
  template <class T> void CreateOwnedForm(TClass InstanceClass, T** Reference) {
    MakeForm(InstanceClass, Reference, TMainFormRule::Never);
  }
  TCustomForm* MainForm() const { return FMainForm; }

  // The message loop
  // Shows the main form and handles messages until Terminate or the main form closes.
  void Run();
  // Handles every message waiting; returns when the queue is empty.
  void ProcessMessages();
  // Handles one message, or when none is waiting runs the idle handling and waits for input.
  void HandleMessage();
  void Terminate();
  bool Terminated() const { return FTerminated; }
  // Clears Terminated, for a loop that runs again after a modal session ended the program.
  void ResetTerminated() { FTerminated = false; }

  // Exceptions: OnException, else a message box (standard error in headless runs).
  // HandleException takes the exception being handled (call it inside a catch block).
  void HandleException(TObject* Sender);
  void ShowException(const Exception& E);

  // Message boxes: a modal window drawn by us with the buttons of Flags (MB_OK, MB_YESNO ...);
  // returns IDOK, IDCANCEL, IDYES ...
  int MessageBox(const std::string& Text, const std::string& Caption, UINT Flags = MB_OK);

  // Hints
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  int HintPause() const { return FHintPause; }
  void SetHintPause(int Value) { FHintPause = Value; }
  int HintHidePause() const { return FHintHidePause; }
  void SetHintHidePause(int Value) { FHintHidePause = Value; }
  TColor HintColor() const { return FHintColor; }
  void SetHintColor(TColor Value) { FHintColor = Value; }
  void CancelHint();
  THintWindow* HintWindow() const { return FHintWindow; }
  // Called by controls for every mouse move over them.
  void HintMouseMessage(TControl* Control, const TMessage& Message);

  // Identity. ExeName is the running executable's path; tests may set another.
  const std::string& ExeName() const { return FExeName; }
  void SetExeName(const std::string& Value) { FExeName = Value; }
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value);   // also the desktop window's title
  TIcon* Icon() const { return FIcon.get(); }
  void SetIcon(TIcon* Value);
  // The hidden window timers and posted application messages go to.
  HWND Handle() const { return FHandle; }

  // Bookkeeping of controls going away (mouse tracking, hints).
  void ControlDestroyed(TControl* Control);

  // Events
  TIdleEvent OnIdle;
  TExceptionEvent OnException;
  TMessageEvent OnMessage;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  using TSetReference = std::function<void(TComponent* Instance)>;
  enum class TMainFormRule : uint8_t { FirstBecomesMain, Never };
  template <class T> void MakeForm(TClass InstanceClass, T** Reference, TMainFormRule Rule) {
    static_assert(std::is_base_of_v<TComponent, T>, "CreateForm makes components");
    CreateFormInstance(InstanceClass, T::StaticClass(), Rule, [Reference](TComponent* Instance) {
      *Reference = static_cast<T*>(Instance);
    });
  }
  void CreateFormInstance(TClass InstanceClass, TClass ReferenceClass, TMainFormRule Rule,
                          const TSetReference& SetReference);
  bool ProcessMessage(MSG& Msg);
  void Idle();
  bool IsKeyMsg(MSG& Msg);
  void IsHintMsg(const MSG& Msg);
  void TrackMouseControl();
  void WndProc(TMessage& Message);
  void HintTimerExpired();
  void ActivateHint();
  void DestroyForms();

  TCustomForm* FMainForm = nullptr;   // cleared by Notification
  bool FTerminated = false;
  HWND FHandle = nullptr;
  WNDPROC FObjectInstance;
  std::string FExeName;
  std::string FTitle;
  std::unique_ptr<TIcon> FIcon;
  // Hints
  THintWindow* FHintWindow = nullptr;   // owned
  TControl* FHintControl = nullptr;     // the control the mouse rests on, cleared when it goes
  TControl* FMouseControl = nullptr;    // the control under the mouse, for CM_MOUSEENTER/LEAVE
  TRect FHintCursorRect;
  bool FShowHint = true;
  bool FHintActive = false;
  int FHintPause = 500;
  int FHintHidePause = 2500;
  TColor FHintColor = clInfoBk;
};

// ---- The globals --------------------------------------------------------------------------------

// Application and Screen read as the classic global instances (Application->CreateForm(...)).
// Both are made on first use (or by InitApplication) and go with DoneApplication.
struct TApplicationGlobal {
  TApplication* operator->() const { return Get(); }
  operator TApplication*() const { return Get(); }
  static TApplication* Get();
};
struct TScreenGlobal {
  TScreen* operator->() const { return Get(); }
  operator TScreen*() const { return Get(); }
  static TScreen* Get();
};
inline constexpr TApplicationGlobal Application{};
inline constexpr TScreenGlobal Screen{};

// Makes the application and the screen, registers the classes of every library the program links
// with the stream (RegisterLinkedLibraries, once per program), installs the presenter the
// environment asks for (OMBRIX_BACKEND) and the lookup of other roots' components.
void InitApplication();
// Destroys every form and component the application owns, then the screen; a later use of
// Application starts afresh.
void DoneApplication();
// True while an application exists (without making one).
bool ApplicationExists();

// True while a screen exists (without making one).
bool ScreenExists();

// Shows a message in a modal message box with an OK button.
void ShowMessage(const std::string& Msg);

// How Application->MessageBox asks: the controls library installs its message dialog when it
// registers. Without one a message box writes Caption and Text to standard error and answers as
// if its default button were pressed. The caption given is never empty.
using TMessageBoxProc = int (*)(const std::string& Text, const std::string& Caption, UINT Flags);
void SetMessageBoxProc(TMessageBoxProc Proc);
// The answers (IDOK, IDCANCEL, IDYES ...) of the buttons a box of Flags shows, in their order.
std::vector<int> MessageBoxAnswers(UINT Flags);
// The answer of the button MB_DEFBUTTON1..3 chooses (the first when there is no such button).
int MessageBoxDefault(UINT Flags);

// Shared by the sources of this unit (details, not API).
namespace forms_detail {
// Installs the presenter OMBRIX_BACKEND asks for, unless one is installed; StopPresenter
// removes the one StartPresenter installed.
void StartPresenter();
void StopPresenter();
// No person looks at the screen: messages go to standard error instead of boxes.
bool IsHeadless();
}  // namespace forms_detail

}  // namespace fw
