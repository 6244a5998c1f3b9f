// The embedded IDE as one object: its settings (published, in the registry and the profile
// file), its command table and palettes, the design records of the forms being designed and
// the grid they paint, tool selection, the position texts, and the start-up of the IDE.
//
// Sections: the IDE's windows · TFormDesignInfo · TIde · unit state.
#pragma once

#include <memory>
#include <string>

#include "framework/core/Classes.h"
#include "framework/core/Lists.h"
#include "framework/graphics/Graphics.h"
#include "framework/ui/Forms.h"
#include "shell/Script.h"

namespace ombrix {

class TControlGroup;
class TControlRef;
class TIde;
class TOmbrixManager;
class TEProperty;
class TPropertiesComponent;
class TStretcHandle;

// ---- The IDE's windows ------------------------------------------------------------------------

// What the IDE asks of its main window beyond the elements it finds on it by name (the
// position labels, the tool and mode buttons, the menu bar OmMenus97, the frame PMum ...).
class IIdeMainWindow {
public:
  virtual ~IIdeMainWindow() = default;
  // Builds the component palette from the IDE's palettes, reads the editing mode, the toolbars.
  virtual void InitMainWindow() = 0;
  virtual bool MainMdiMode() const = 0;
  virtual void SetMainMdiMode(bool Value) = 0;
  virtual void RefreshMainWindow() = 0;
};

// The windows Init makes, each of the form class set for it; none while no class is set.
enum class TIdeWindow { Browser, DesignEvents, MainWindow, SourceViewer };
void SetIdeWindowClass(TIdeWindow Window, fw::TClass FormClass);
fw::TClass IdeWindowClass(TIdeWindow Window);

// ---- TFormDesignInfo ----------------------------------------------------------------------------

// The design record of one form: what designing changes on it, kept to give it back, and its
// selection with the design surface settings. The form is not owned.
class TFormDesignInfo : public fw::TObject {
  FW_OBJECT(TFormDesignInfo, fw::TObject)
public:
  // Takes the IDE's grid settings, remembers the form's state and makes PaintHandler its
  // OnPaint. The form's window is made.
  TFormDesignInfo(TIde* Ide, fw::TForm* AForm, const fw::TNotifyEvent& PaintHandler);
  ~TFormDesignInfo() override;
  // Border style (only when it differs), visibility, parent and paint handler as they were.
  void RestoreForm();

  fw::TFormBorderStyle SavedBorderStyle;
  bool SavedVisible;
  fw::TWinControl* SavedParent;
  fw::TForm* Form;
  std::unique_ptr<TStretcHandle> Handles;  // owned
  fw::TNotifyEvent SavedOnPaint;
};

// ---- TIde -----------------------------------------------------------------------------------------

// The IDE object. The global IDE is the first one made outside a design-time host; a second
// one works on its own without replacing it.
class TIde : public fw::TComponent {
  FW_COMPONENT(TIde, fw::TComponent)
public:
  explicit TIde(fw::TComponent* AOwner);
  // Writes the five registry settings back, whether or not they were read; frees palettes and
  // records (forms are not restored). The windows belong to the application and stay.
  ~TIde() override;
  // After streaming: with ReadRegProperty, the registry settings into the fields directly.
  void Loaded() override;

  // Start-up
  // Once per application: the start-up window, the message-processing passes, the IDE object
  // and manager when none exist, OnInitialize, Init, Refresh.
  static void StartIDE();
  // Makes the IDE windows of the classes set for them and fills the command table.
  void Init();
  // Refreshes the main window.
  void Refresh();

  // Commands (Param as the command manager passes it; the result is the command's)
  // ID_IDE_SDIMDI: element 1 is 0 for MDI editing, anything else for SDI editing.
  virtual void* SetEnvironment(TCmdParams Param);
  // ID_BAR_TOOLSELECTED: element 0 the palette button or nullptr, element 1 its reference;
  // the new SelectedTool.
  virtual void* SelectTool(TCmdParams Param);
  // After-run notification of every command: its line in the main window's debug list.
  void DebugProc(fw::TObject* Sender);
  // ID_MNU_FILENEW: a new designed form "Form" + the next free number; the form.
  void* FileNew(TCmdParams Param);
  // ID_MNU_FILESAVE: the browser's selected form to its saved form file, written as it runs;
  // the form, or nullptr without one.
  void* FileSave(TCmdParams Param);
  // ID_MNU_FILEOPEN: a saved form file chosen in the open dialog as a new designed form, its
  // source beside it in the viewer; nullptr when cancelled.
  void* OpenFile(TCmdParams Param);
  // ID_MNU_TESTSELECTED: runs the browser's selected form as at run time; nullptr.
  void* TestSelectedForm(TCmdParams Param);
  // Points the object inspector at Component, bringing its window up when asked; outside design
  // mode the window is taken out of any parent so it stands on its own.
  void SpyComponent(fw::TComponent* Component, bool ShowInspector);
  // Shows or hides the object inspector's window.
  void ShowInspector(bool Visible);
  // In MDI editing, moves the inspector and the browser left where they reach past the work
  // area's right edge (a dock appeared at the main window's side).
  void FitToolWindows();
  // The form of the browser's selected node; nullptr when none.
  fw::TForm* SelectedForm() const;

  // Palettes: names compare without case and need not be unique (the first one is found).
  TControlGroup* AddPalette(const std::string& Name);
  TControlGroup* FindPalette(const std::string& Name) const;
  int IndexOfPalette(const std::string& Name) const;
  // Frees the first palette of that name; the pointer is chosen again when the selected tool
  // was one of its references. Nothing when there is none.
  void DeletePalette(const std::string& Name);
  // nullptr outside the list.
  TControlGroup* GetPalette(int Index) const;
  int GetPaletteCount() const { return Palettes->Count(); }
  // The first palette's reference kept under ClassName; nullptr when no palette has one.
  TControlRef* FindClassRef(const std::string& ClassName) const;
  void SetSelectedTool() {}
  // The main window's position texts for the pointer at Pos (screen) over Control.
  void NotifyMousePos(fw::TPoint Pos, bool Dragging, fw::TControl* Control);
  // A press on a designed form: it becomes the current form and takes the keyboard, whose
  // Delete and arrow keys then edit its selection.
  void FormPressed(fw::TForm* Form);
  // After the selection was edited with the mouse or the keys: what moved or changed size shows
  // its new bounds in the inspector (kept where it was scrolled) and in the main window's
  // rectangle.
  void SelectionEdited();
  // The main window's texts name Control and give its rectangle; nullptr empties them.
  void DescribeControl(fw::TControl* Control);
  // Whether the designer may delete Object: never the application's main form or anything that
  // holds this IDE (its owner, up the chain), which would leave the program without its window
  // or its designer.
  bool CanDelete(const fw::TComponent* Object) const;
  // Destroys a designed form or component when it may be deleted. Its hook entries, those of
  // the windowed controls inside it and a form's design records go first, so nothing refers to
  // it afterwards; the inspector then shows nothing.
  void DeleteDesigned(fw::TComponent* Object);

  // Design records (looked up by form, never by the text)
  void InitForm(fw::TForm* Form);
  // Restores the form and drops its record; the form's visibility afterwards, true without one.
  bool ResetForm(fw::TForm* Form);
  // Drops the form's records without restoring it, for a form about to be destroyed.
  void ForgetForm(fw::TForm* Form);
  // nullptr for a form without a record, or a position outside the list.
  TFormDesignInfo* GetFormDesign(const fw::TForm* Form) const;
  TFormDesignInfo* GetFormDesignIndex(int Index) const;
  // Selects Control on the form that owns it, alone unless that form's selection is multiple;
  // nothing when the form is not designed.
  void AttachControl(fw::TControl* Control);
  // Clears the selection of every designed form.
  void DetachAll();
  int FormDesignCount() const { return FormDesigns->Count(); }
  // The paint handler of every designed form: the grid, then the form's own handler.
  void PaintForm(fw::TObject* Sender);
  // Runs Form as at run time, modally, with the hook down; then designs it again.
  void TestForm(fw::TForm* Form);
  // Enters design mode with only the windows asked for, in MDI (Sdi false) or SDI editing; with
  // the floating palette and no main window, the main window waits below the screen, disabled.
  // Ignored while smart design is in force, and without any manager.
  void SmartDesign(bool ShowMain, bool ShowFloatPalette, bool ShowBrowser, bool ShowInspector,
                   bool Sdi);

  // Settings: each setter pushes a change to the records and the main window.
  bool ShowGrid() const { return FShowGrid; }
  void SetShowGrid(bool Value);
  bool SnapToGrid() const { return FSnapToGrid; }
  void SetSnapToGrid(bool Value);
  bool ShowRulerX() const { return FShowRulerX; }
  void SetShowRulerX(bool Value);
  bool ShowRulerY() const { return FShowRulerY; }
  void SetShowRulerY(bool Value);
  // Stored as given; painting and snapping use at least 1.
  int GridStepX() const { return FGridStepX; }
  void SetGridStepX(int Value);
  int GridStepY() const { return FGridStepY; }
  void SetGridStepY(int Value);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value);
  bool LockObject() const { return FLockObject; }
  void SetLockObject(bool Value);
  bool HideInBrowser() const { return FHideInBrowser; }
  void SetHideInBrowser(bool Value) { FHideInBrowser = Value; }
  bool ShowDataModule() const { return FShowDataModule; }
  void SetShowDataModule(bool Value);
  fw::TBitmap* IDELogo() const { return FIDELogo.get(); }
  void SetIDELogo(fw::TBitmap* Value);
  void OnLogoChanged(fw::TObject* Sender);
  // Copies the settings into every record's handles and invalidates the forms.
  void SetEnv();
  // The form last pressed on in design mode (the design surface tells).
  void SetCurrentForm(fw::TForm* Form);

  // Editing mode
  // Takes the main window's own flag first, when there is a main window.
  bool GetMdiMode() const;
  void SetMdiMode(bool Value);
  // The frame (PMum) that holds the forms in MDI editing; nullptr without a main window.
  fw::TWinControl* GetParentFrame() const;
  // Parents the browser window (and the registered forms, when asked) for the editing mode.
  void GetWin(bool ReparentForms);
  // Shows or hides the window kept under Name; only "Project Browser" (exact) is known.
  void ShowHideForm(const std::string& Name, bool Visible);

  // An element of the main window by name, of class T; nullptr without one.
  template <class T>
  T* MainElement(std::string_view Name) const {
    return MainWindow ? fw::dyn_cast<T>(MainWindow->FindComponent(Name)) : nullptr;
  }

  // Fields
  TControlRef* SelectedTool = nullptr;
  std::unique_ptr<TCmdManager> CmdManager;
  // The object inspector; it and its window are the designer's own (marked by their Tag) and it
  // never lists a form's BorderStyle, which the design record gives back.
  std::unique_ptr<TPropertiesComponent> PropertiesComp;
  fw::TForm* MainWindow = nullptr;               // the application's; cleared when destroyed
  fw::TForm* Browser = nullptr;                  // likewise
  TOmbrixManager* Manager = nullptr;             // likewise
  fw::TControl* ToolButton = nullptr;            // likewise
  std::unique_ptr<fw::TStringList> FormDesigns;  // text: form name, object: owned record
  fw::TColor GridColor = fw::TColor(0xFF0000);
  fw::TNotifyEvent OnModeChanged;
  fw::TNotifyEvent OnModeChange;
  fw::TNotifyEvent OnInitialize;
  std::unique_ptr<fw::TStringList> Palettes;    // text: name, object: owned group
  std::unique_ptr<fw::TStringList> WindowList;  // text: name, object: a window, not owned
  bool SkipSplashScreen = false;
  bool ReadRegProperty = false;
  mutable bool MdiState = false;  // the last known editing mode, behind MdiMode
  bool FillRect = false;
  bool SmartDesignActive = false;
  fw::TForm* CurrentForm = nullptr;  // set with SetCurrentForm; cleared when destroyed
  fw::TForm* FrmHwnd = nullptr;      // likewise
  int NewFormCount = 0;
  // How often Init ran (it runs once per start-up).
  int InitCount = 0;

protected:
  void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;

private:
  void ReadSettings();
  void WriteSettings();
  fw::TForm* MakeWindow(TIdeWindow Window);
  void Watch(fw::TComponent* Component);
  void RecordFormDestroyed(fw::TComponent* Form);
  void SetButtonDown(fw::TControl* Button, bool Down) const;
  void PaintGrid(fw::TForm* Form, const TStretcHandle& Handles) const;
  void DesignNewForm(fw::TForm* Form);
  void MakeInspector();
  void InspectorWrote(fw::TComponent*& Component, TEProperty* Entry);
  void ComponentPicked(fw::TComponent* Picked);
  // The project browser's tree rebuilt through the seam, when there is one.
  static void RefreshBrowserList();
  void HookDesignKeys();
  void UnhookDesignKeys();
  fw::TForm* FocusedDesignedForm() const;
  bool DesignKey(uint16_t Key);
  void MoveOrSizeSelection(TStretcHandle& H, int DX, int DY);
  void DeleteSelection(TStretcHandle& H);
  int ToolWindowTop() const;
  void PlaceToolWindow(fw::TForm* Window, bool AtRight) const;

  bool FShowGrid = true;
  bool FSnapToGrid = false;
  bool FShowRulerX = true;
  bool FShowRulerY = true;
  int FGridStepX = 5;
  int FGridStepY = 5;
  bool FMultiSelect = false;
  bool FLockObject = false;
  bool FHideInBrowser = true;
  bool FShowDataModule = false;
  std::unique_ptr<fw::TBitmap> FIDELogo;
  std::unique_ptr<fw::TComponentWatcher> FRecordWatch;  // the designed forms
  fw::HHOOK FKeyHook = nullptr;   // the keys of designed forms, while this IDE lives
};

// ---- File commands' helpers ------------------------------------------------------------------------

// Shows a source file with syntax highlighting (InFrame: inside the main window's work area);
// the source viewer sets it. Without one an opened form's source is not shown.
using TShowSourceProc = void (*)(const std::string& FileName, bool InFrame);
void SetShowSourceProc(TShowSourceProc Proc);
// The source file beside a saved form file: the name up to its first "." with "Pas" after it,
// found whatever the case of its name; empty when there is none (or no "." in the name).
std::string SourceFileBeside(const std::string& FileName);

// ---- Unit state -----------------------------------------------------------------------------------

// The global IDE object; nullptr until one is made outside a design-time host.
extern TIde* IDE;
// StartIDE ran in this application.
bool IdeStarted();
// The number of message-processing passes StartIDE made in its last run.
int StartPassCount();

// The position texts of the main window: "TButton: Button1:", "(16,24,75,25)", "(10,30)" and,
// while dragging from Start, "(10,30)(30,20)" (the top-left corner and the size).
std::string ControlInfoText(const fw::TControl* Control);
std::string ControlRectText(const fw::TControl* Control);
std::string PointText(fw::TPoint P);
std::string DragText(fw::TPoint Start, fw::TPoint P);

}  // namespace ombrix
