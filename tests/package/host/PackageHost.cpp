// A small host of the library, as a host application would write it: a form whose layout holds
// a button and the form edit component, a handler that enters design mode, the layout saved and
// loaded back. It runs headless and exits 0 when all of that held.
#include <cstdio>
#include <string>

#include "framework/ui/Forms.h"
#include "framework/controls/StdCtrls.h"
#include "host/OmbrixMan.h"

class TMainForm : public fw::TForm {
  FW_COMPONENT(TMainForm, fw::TForm)
public:
  using TForm::TForm;
  fw::TButton* DesignButton = nullptr;
  ombrix::TOmbrixFormEdit* FormEdit1 = nullptr;
  void DesignButtonClick(fw::TObject* Sender);
};

FW_PUBLISHED(TMainForm) {
  p.Field("DesignButton", &TMainForm::DesignButton);
  p.Field("FormEdit1", &TMainForm::FormEdit1);
  p.Method<&TMainForm::DesignButtonClick>("DesignButtonClick");
}
FW_LAYOUT(TMainForm, R"(object MainForm: TMainForm
  Caption = 'Package host'
  object DesignButton: TButton
    Left = 8
    Top = 8
    Caption = '&Design'
    OnClick = DesignButtonClick
  end
  object FormEdit1: TOmbrixFormEdit
  end
end)")

void TMainForm::DesignButtonClick(fw::TObject*) { ombrix::OmbrixManager->SetProgramMode(ombrix::pmDesign); }

TMainForm* MainForm = nullptr;

namespace {

int Failures = 0;

void Check(bool Holds, const char* What) {
  std::printf("package host: %s: %s\n", Holds ? "ok" : "FAILED", What);
  if (!Holds) Failures++;
}

void Run() {
  fw::Application->CreateForm(TMainForm::StaticClass(), &MainForm);
  MainForm->Show();
  fw::Application->ProcessMessages();
  Check(MainForm->DesignButton && MainForm->FormEdit1, "the layout binds the published fields");
  if (!MainForm->DesignButton || !MainForm->FormEdit1) return;

  MainForm->DesignButton->Click();
  Check(ombrix::OmbrixManager && ombrix::OmbrixManager->Mode() == ombrix::pmDesign,
        "the button's handler enters design mode");
  if (ombrix::OmbrixManager) ombrix::OmbrixManager->SetProgramMode(ombrix::pmRun);

  MainForm->DesignButton->SetLeft(40);
  MainForm->FormEdit1->SaveForm();
  auto* Loaded = fw::dyn_cast<TMainForm>(MainForm->FormEdit1->LoadForm(ombrix::smHide));
  Check(Loaded && Loaded->DesignButton && Loaded->DesignButton->Left() == 40,
        "the saved layout loads into a new form");
}

}  // namespace

int main() {
  try {
    Run();
    fw::DoneApplication();
  } catch (const fw::Exception& E) {
    std::printf("package host: FAILED: %s\n", E.Message().c_str());
    return 1;
  }
  return Failures == 0 ? 0 : 1;
}
