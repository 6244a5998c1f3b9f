// The manager of the program mode and the form edit component a host drops on every form that
// may be redesigned, with the saved form files that keep a redesigned layout beside the program.
//
// Sections: TOmbrixManager · TOmbrixFormEdit · saved form files · the global manager.
#pragma once

#include <string>
#include <vector>

#include "framework/core/Classes.h"
#include "host/ComType.h"

namespace ombrix {

// ---- TOmbrixManager ---------------------------------------------------------------------------

// The application's switch between running its forms and redesigning them. It keeps the form
// edit components (not owned) in registration order, prepares their forms when design mode
// starts and restores them when it ends, and dispatches the designer's creation event. The
// first form edit component creates it, owned by the application.
class TOmbrixManager : public fw::TComponent {
  FW_COMPONENT(TOmbrixManager, fw::TComponent)
public:
  explicit TOmbrixManager(fw::TComponent* AOwner);
  // Takes the mouse hook down; the edit components that registered forget this manager.
  ~TOmbrixManager() override;

  // Program mode
  TProgramMode Mode() const { return FMode; }
  // Switching to the mode in force does nothing; otherwise the IDE's OnModeChange, the
  // switch, and its OnModeChanged.
  void SetProgramMode(TProgramMode Value);

  // Form edit components, in registration order; an edit may be registered more than once.
  void NotifyCreate(TOmbrixFormEdit* Edit);
  // Removes the first registration of Edit; nothing when it has none.
  void NotifyDestroy(TOmbrixFormEdit* Edit);
  int FormEditCount() const { return int(FFormEdits.size()); }
  TOmbrixFormEdit* FormEdits(int Index) const;

  // The designer created a component: GlobalOnCreateNewObject with the manager as Sender, then
  // the form's own edit component and those with GlobalNotify, with the hook taken down.
  void WhenCreateNewObject(fw::TObject* Sender, fw::TControl*& Control, fw::TForm*& Form);

  // Saved form files. They use no state of any manager.
  // Whether the saved form file of a form of that name exists; false for a Name that is no
  // valid component name.
  static bool FormSavedAvailable(const std::string& Name);
  // Writes Form, as it is now, to its saved form file, replacing the earlier one atomically.
  static void SaveForm(fw::TForm* Form);
  // A new form of FormClass, owned by the application, built from the saved form file of
  // Name in place of its class's layout, shown as ShowMode says; nullptr when there is no
  // file. EInvalidOperation, before anything is made, for a Name that is no valid component
  // name. Reading errors propagate and the half-built form is freed.
  static fw::TForm* LoadForm(const std::string& Name, fw::TClass FormClass, TShowMode ShowMode);

  // Events
  TOnCreateNewObject GlobalOnCreateNewObject;

protected:
  void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;

private:
  void EnterDesignMode();
  void ReturnToRunMode();
  fw::TForm* PrepareForDesign(TOmbrixFormEdit* Edit);
  bool IsRegistered(const TOmbrixFormEdit* Edit) const;
  // The form's own edit component: the last registered one it owns; nullptr when none.
  TOmbrixFormEdit* OwnEditOf(const fw::TForm* Form) const;

  TProgramMode FMode = pmRun;
  std::vector<TOmbrixFormEdit*> FFormEdits;   // not owned; each is watched by free notification
};

// ---- TOmbrixFormEdit --------------------------------------------------------------------------

// Placed on a form that end users may redesign: registers with the application's manager
// (creating it the first time), carries the form's design switch and creation event, and saves
// or loads the form's layout through the manager's file operations.
class TOmbrixFormEdit : public fw::TComponent {
  FW_COMPONENT(TOmbrixFormEdit, fw::TComponent)
public:
  // EInvalidOperation when AOwner is not a form.
  explicit TOmbrixFormEdit(fw::TComponent* AOwner);
  ~TOmbrixFormEdit() override;

  // The manager this component registered with; nullptr without an application, or once that
  // manager is gone.
  TOmbrixManager* Manager() const { return FManager; }

  // Settings
  bool GlobalNotify() const { return FGlobalNotify; }
  void SetGlobalNotify(bool Value) { FGlobalNotify = Value; }
  bool AllowDesignMode() const { return FAllowDesignMode; }
  void SetAllowDesignMode(bool Value) { FAllowDesignMode = Value; }
  // Logon data for the host; the system does not act on them. Password is never written.
  bool UseLogon() const { return FUseLogon; }
  void SetUseLogon(bool Value) { FUseLogon = Value; }
  const std::string& UserName() const { return FUserName; }
  void SetUserName(const std::string& Value) { FUserName = Value; }
  const std::string& Password() const { return FPassword; }
  void SetPassword(const std::string& Value) { FPassword = Value; }

  // The owning form's saved form file
  bool FormSavedAvailable() const;
  void SaveForm() const;
  // A new form built from the file (the owning form stays as it is); nullptr without a file.
  fw::TForm* LoadForm(TShowMode ShowMode) const;

  // Events
  TOnCreateNewObject OnCreateNewObject;

protected:
  void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;

private:
  fw::TForm* OwnerForm() const;

  TOmbrixManager* FManager = nullptr;   // cleared by free notification
  bool FGlobalNotify = false;
  bool FAllowDesignMode = true;
  bool FUseLogon = false;
  std::string FUserName;
  std::string FPassword;
};

// ---- Saved form files -------------------------------------------------------------------------

// The executable's folder with its separator, the form's name as it is, and ".QSF":
// C:\App\Host.exe keeps Form1 in C:\App\Form1.QSF.
std::string SavedFormFileName(const std::string& FormName);

// ---- The global manager -----------------------------------------------------------------------

// The application's manager: set by the first form edit component (or the IDE's start-up),
// cleared when that manager is destroyed; nullptr before.
extern TOmbrixManager* OmbrixManager;

}  // namespace ombrix
