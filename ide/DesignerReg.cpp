// The designer library's registration and the IDE's implementation of the host seam: each
// operation works on the global IDE object and does nothing while it or the window it needs
// does not exist.
#include "ide/DesignerReg.h"

#include "components/MainMenu97.h"
#include "design/FrmHw.h"
#include "framework/ui/Forms.h"
#include "host/DesignEditors.h"
#include "host/IdeIntf.h"
#include "host/OmbrixMan.h"
#include "host/Register.h"
#include "ide/OmIde.h"
#include "ide/Splash.h"
#include "properties/DesignChange.h"
#include "properties/Naming.h"
#include "properties/PropUni.h"
#include "shell/Main.h"
#include "shell/ShellResources.h"
#include "shell/Util.h"
#include "tools/EnvPref.h"
#include "tools/FEdit.h"
#include "tools/FrBr.h"
#include "tools/ToolsResources.h"

namespace ombrix {

using namespace fw;

namespace {

class TIdeLink final : public IOmbrixIde {
public:
  void StartIDE() override { TIde::StartIDE(); }
  void ModeChange() override { Fire(&TIde::OnModeChange); }
  void ModeChanged() override { Fire(&TIde::OnModeChanged); }
  // The design-event form's mouse handler; until it exists messages reach the forms. The
  // form announces what it creates through the manager's creation event.
  TOnMouseEvent DesignMouseEvent() override {
    auto* Events = IDE ? dyn_cast<TFrmHwnd>(IDE->FrmHwnd) : nullptr;
    if (!Events) return {};
    if (!Events->OnCreateNewObject.Assigned())
      Events->OnCreateNewObject = [](TObject* Sender, TControl*& Control, TForm*& Form) {
        if (IDE && IDE->Manager) IDE->Manager->WhenCreateNewObject(Sender, Control, Form);
      };
    return Bind<&TFrmHwnd::AMouseEvent>(Events);
  }
  void InitForm(TForm* Form) override {
    if (IDE) IDE->InitForm(Form);
  }
  bool ResetForm(TForm* Form) override { return IDE ? IDE->ResetForm(Form) : true; }
  bool GetMdiMode() override { return IDE && IDE->GetMdiMode(); }
  TWinControl* GetParentFrame() override { return IDE ? IDE->GetParentFrame() : nullptr; }
  void GetWin(bool ReparentForms) override {
    if (IDE) IDE->GetWin(ReparentForms);
  }
  bool SmartDesignActive() override { return IDE && IDE->SmartDesignActive; }
  void EndSmartDesign() override {
    if (!IDE) return;
    IDE->SmartDesignActive = false;
    if (TForm* Main = IDE->MainWindow) {
      Main->SetWindowState(wsMaximized);
      Main->SetTop(0);
      Main->SetEnabled(true);
    }
  }
  void SpyComponent(TComponent* Component, bool Visible) override {
    if (IDE) IDE->SpyComponent(Component, Visible);
  }
  void ShowInspector(bool Visible) override {
    if (IDE) IDE->ShowInspector(Visible);
  }
  void ShowMainWindow(bool Visible) override { Show(IDE ? IDE->MainWindow : nullptr, Visible); }
  bool MainWindowMdi() override {
    auto* Main = IDE ? dynamic_cast<IIdeMainWindow*>(IDE->MainWindow) : nullptr;
    return Main && Main->MainMdiMode();
  }
  void ShowBrowser(bool Visible) override { Show(IDE ? IDE->Browser : nullptr, Visible); }
  void RefreshList() override {
    if (auto* Browser = IDE ? dyn_cast<TFormBrowser>(IDE->Browser) : nullptr) Browser->RefreshList();
  }
  void Refresh() override {
    if (IDE) IDE->Refresh();
  }

private:
  static void Fire(TNotifyEvent TIde::*Event) {
    if (IDE && (IDE->*Event).Assigned()) (IDE->*Event)(IDE);
  }
  static void Show(TForm* Window, bool Visible) {
    if (Window) Window->SetVisible(Visible);
  }
};

TIdeLink Link;

// The OmIde unit's design-time registration: the IDE component on page "Ketro".
void RegisterOmIde() { RegisterComponents("Ketro", {TIde::StaticClass()}); }

// The viewer places itself in the work area in MDI editing, so the frame flag is its own.
void ShowSourceInViewer(const std::string& FileName, bool) {
  if (FrmEdit) FrmEdit->ShowSourceFile(FileName);
}

// The inspector's "..." button of a menu bar's bitmaps: the package's design-time editor.
void EditMenuItemBitmaps(TObject* Instance, const TPropInfo* PropInfo, std::string&) {
  auto* Component = dyn_cast<TComponent>(Instance);
  if (!Component) return;
  TMenuItemBitmapsProperty Editor;
  Editor.Initialize(Component, PropInfo);
  Editor.Edit();
}

}  // namespace

void RegisterDesignerLibrary() {
  RegisterClasses({TIde::StaticClass(), TMainFrm::StaticClass()});
  RegisterShellResources();
  RegisterSplash();
  RegisterFrmHw();
  RegisterToolsResources();
  RegisterFEdit();
  RegisterFrBr();
  RegisterEnvPref();
  SetIdeWindowClass(TIdeWindow::DesignEvents, TFrmHwnd::StaticClass());
  SetIdeWindowClass(TIdeWindow::MainWindow, TMainFrm::StaticClass());
  SetIdeWindowClass(TIdeWindow::Browser, TFormBrowser::StaticClass());
  SetIdeWindowClass(TIdeWindow::SourceViewer, TFrmEdit::StaticClass());
  SetShowSourceProc(&ShowSourceInViewer);
  SetPreferencesDialogClass(TFrmPref::StaticClass());
  SetUnitRegister("OmIde", &RegisterOmIde);
  RegisterOmbrixIde(&Link);
  // The editors below the name utilities (menu items, pages) name what they create with them.
  SetComponentNamer(&GetValidName);
  // What they change (the menu editor's items) the project browser lists at once.
  SetDesignChangedProc([] { Link.RefreshList(); });
  // After the inspector's built-in editors, whose order is theirs.
  const char* const BitmapsType = TMenuItemBitmaps::StaticClass()->Name;
  if (!FindEditor(BitmapsType)) AddEditor(BitmapsType, &EditMenuItemBitmaps);
}

}  // namespace ombrix
