// Fuzzes a saved form file end to end: the bytes are the file a host form loads through
// LoadForm into a real form class (controls of the usual kinds, a form edit component,
// handlers). A file either loads or raises an fw::Exception that leaves no form behind; a form
// that loads is saved, and that file must load again, and saving and loading are then stable.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/core/SysUtils.h"
#include "framework/ui/ExtCtrls.h"
#include "framework/ui/Forms.h"
#include "framework/ui/ListBoxes.h"
#include "framework/ui/StdCtrls.h"
#include "host/OmbrixMan.h"

namespace form_fuzz {

using namespace fw;
using namespace ombrix;

class TFuzzForm : public TForm {
  FW_COMPONENT(TFuzzForm, TForm)
public:
  explicit TFuzzForm(TComponent* AOwner) : TForm(AOwner) {}
  TLabel* NameLabel = nullptr;
  TEdit* NameEdit = nullptr;
  TButton* OkButton = nullptr;
  TPanel* Panel1 = nullptr;
  TCheckBox* Check1 = nullptr;
  TListBox* List1 = nullptr;
  TMemo* Memo1 = nullptr;
  TOmbrixFormEdit* FormEdit1 = nullptr;
  void OkButtonClick(TObject*) {}
  void Changed(TObject*) {}
};

}  // namespace form_fuzz

using namespace form_fuzz;

FW_PUBLISHED(TFuzzForm) {
  p.Field("NameLabel", &TFuzzForm::NameLabel);
  p.Field("NameEdit", &TFuzzForm::NameEdit);
  p.Field("OkButton", &TFuzzForm::OkButton);
  p.Field("Panel1", &TFuzzForm::Panel1);
  p.Field("Check1", &TFuzzForm::Check1);
  p.Field("List1", &TFuzzForm::List1);
  p.Field("Memo1", &TFuzzForm::Memo1);
  p.Field("FormEdit1", &TFuzzForm::FormEdit1);
  p.Method<&TFuzzForm::OkButtonClick>("OkButtonClick");
  p.Method<&TFuzzForm::Changed>("Changed");
}
FW_LAYOUT(TFuzzForm, R"(object FuzzForm: TFuzzForm
  Left = 20
  Top = 20
  Width = 320
  Height = 240
  Caption = 'Fuzz'
  object NameLabel: TLabel
    Left = 8
    Top = 8
    Caption = 'Name'
  end
  object NameEdit: TEdit
    Left = 60
    Top = 8
    Text = 'Ada'
    OnChange = Changed
  end
  object OkButton: TButton
    Left = 200
    Top = 8
    Caption = 'OK'
    OnClick = OkButtonClick
  end
  object Panel1: TPanel
    Left = 8
    Top = 40
    Width = 150
    Height = 80
    object Check1: TCheckBox
      Left = 4
      Top = 4
      Caption = 'Check'
    end
  end
  object List1: TListBox
    Left = 170
    Top = 40
    Items.Strings = ('one' 'two')
  end
  object Memo1: TMemo
    Left = 8
    Top = 130
    Lines.Strings = ('a line')
  end
  object FormEdit1: TOmbrixFormEdit
    UserName = 'clerk'
  end
end)")
FW_REGISTER_CLASS(TFuzzForm)

namespace {

const char FormName[] = "FuzzForm";

std::string ReadFile(const std::string& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), {});
}

void WriteFile(const std::string& FileName, const uint8_t* Data, size_t Size) {
  std::ofstream Out(FileName, std::ios::binary | std::ios::trunc);
  Out.write(reinterpret_cast<const char*>(Data), std::streamsize(Size));
}

// The application, headless, with its executable in a folder of its own: the saved form files
// live there, in memory where there is a memory file system (saving syncs the file).
void StartApplication() {
  setenv("OMBRIX_BACKEND", "headless", 0);
  InitApplication();
  static const std::string Folder = [] {
    std::string Pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    Pattern += "/ombrix-formfuzz-XXXXXX";
    const char* Made = mkdtemp(Pattern.data());
    if (!Made) std::abort();
    return std::string(Made);
  }();
  Application->SetExeName(Folder + "/fuzzhost");
  std::atexit([] { std::filesystem::remove_all(Folder); });
  Free(Create<TFuzzForm>(Application));   // its edit component makes the manager, which stays
}

// The form's saved file as SaveForm writes it, under the fuzz form's name.
std::string SavedBytes(TForm* Form) {
  Form->SetName(FormName);
  TOmbrixManager::SaveForm(Form);
  return ReadFile(SavedFormFileName(FormName));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const bool Started = (StartApplication(), true);
  (void)Started;
  const int Before = Application->ComponentCount();
  WriteFile(SavedFormFileName(FormName), Data, Size);
  TForm* Form = nullptr;
  try {
    Form = TOmbrixManager::LoadForm(FormName, TFuzzForm::StaticClass(), smHide);
  } catch (const Exception&) {
    if (Application->ComponentCount() != Before) std::abort();   // a failed load left a form behind
    return 0;
  }
  if (!Form) std::abort();   // the file exists, so there is a form or an error
  // What loaded is saved; that file is the program's own and must load. The form's own
  // properties that the file leaves at their defaults keep its class layout's values, so the
  // first round may change the file; from then on saving and loading must be stable.
  try {
    SavedBytes(Form);
  } catch (const EWriteError&) {
    Free(Form);   // a value read but not writable is refused loudly
    return 0;
  }
  Free(Form);
  TForm* Second = TOmbrixManager::LoadForm(FormName, TFuzzForm::StaticClass(), smHide);
  const std::string SecondBytes = SavedBytes(Second);
  Free(Second);
  TForm* Third = TOmbrixManager::LoadForm(FormName, TFuzzForm::StaticClass(), smHide);
  if (SavedBytes(Third) != SecondBytes) std::abort();
  Free(Third);
  if (Application->ComponentCount() != Before) std::abort();
  return 0;
}
