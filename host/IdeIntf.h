// What the manager asks of the embedded IDE while it switches program modes. The IDE lives in
// a layer above this one, so it implements this interface and registers it at start-up.
#pragma once

#include "framework/ui/Forward.h"
#include "host/ComType.h"

namespace ombrix {

// The IDE's side of a mode switch, one operation per call the manager makes. An operation
// that needs the IDE object or one of its windows does nothing while they do not exist.
class IOmbrixIde {
public:
  virtual ~IOmbrixIde() = default;

  // Start-up and the mode events
  // Starts the IDE once per process (later calls return at once); creates FormInfoList.
  virtual void StartIDE() = 0;
  // OnModeChange / OnModeChanged of the IDE object, fired with it as Sender when assigned.
  virtual void ModeChange() = 0;
  virtual void ModeChanged() = 0;

  // Designed forms
  // The design surface's handler of hooked mouse messages (AMouseEvent of the design-event form).
  virtual TOnMouseEvent DesignMouseEvent() = 0;
  // Makes Form's design record; ResetForm drops it, restoring the form (true without one).
  virtual void InitForm(fw::TForm* Form) = 0;
  virtual bool ResetForm(fw::TForm* Form) = 0;
  // MDI editing: whether it is in force, and the frame that holds the forms then.
  virtual bool GetMdiMode() = 0;
  virtual fw::TWinControl* GetParentFrame() = 0;
  // Parents the inspector and browser windows for the editing mode (forms too when asked).
  virtual void GetWin(bool ReparentForms) = 0;

  // Smart design
  virtual bool SmartDesignActive() = 0;
  // Clears smart design and gives the main window its ordinary placement back.
  virtual void EndSmartDesign() = 0;

  // The IDE windows
  // Shows Component in the inspector, showing the inspector window when asked.
  virtual void SpyComponent(fw::TComponent* Component, bool ShowInspector) = 0;
  virtual void ShowInspector(bool Visible) = 0;
  virtual void ShowMainWindow(bool Visible) = 0;
  // The main window is in MDI editing mode (the browser is then a toolbar of it).
  virtual bool MainWindowMdi() = 0;
  virtual void ShowBrowser(bool Visible) = 0;
  // Rebuilds the project browser's list.
  virtual void RefreshList() = 0;
  // Refreshes the main window.
  virtual void Refresh() = 0;
};

// The registered IDE, or nullptr when none is: design mode then only hooks the forms.
IOmbrixIde* OmbrixIde();
// Registers the IDE (nullptr unregisters); the registered object is not owned.
void RegisterOmbrixIde(IOmbrixIde* Ide);

}  // namespace ombrix
