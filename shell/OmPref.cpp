// The command table of the IDE.
#include "shell/OmPref.h"

#include <optional>
#include <string>
#include <vector>

#include "components/MainMenu97.h"
#include "framework/ui/Menus.h"
#include "ide/OmIde.h"
#include "shell/Util.h"

namespace ombrix::OmPref {

using namespace fw;

namespace {

struct TCommandRow {
  int Id;
  const char* Name;
  TExecProc (*Proc)(TIde* Ide);
  // Elements of the main window; a leading "_" names a menu bar copy.
  std::vector<const char*> Elements;
  std::optional<bool> Enabled;  // with Visible true; none: no initial state set
};

// The "File" entry only groups the menu; it runs nothing.
TExecProc NoProc(TIde*) { return nullptr; }
template <void* (TIde::*Operation)(TCmdParams)>
TExecProc ProcOf(TIde* Ide) {
  return [Ide](TCmdParams Param) { return (Ide->*Operation)(Param); };
}

const std::vector<TCommandRow>& Rows() {
  static const std::vector<TCommandRow> Table = {
      {ID_MNU_FILE, "ID_MNU_FILE", NoProc, {}, std::nullopt},
      {ID_MNU_FILEOPEN, "ID_MNU_FILEOPEN", ProcOf<&TIde::OpenFile>, {"TBOpenFile", "LoadForm", "_LoadForm"}, true},
      {ID_MNU_FILENEW, "ID_MNU_FILENEW", ProcOf<&TIde::FileNew>, {}, std::nullopt},
      {ID_MNU_FILESAVE, "ID_MNU_FILESAVE", ProcOf<&TIde::FileSave>, {"TBSaveFile", "SaveForm1", "_SaveForm1"}, false},
      {ID_IDE_SDIMDI,
       "ID_IDE_SDIMDI",
       ProcOf<&TIde::SetEnvironment>,
       {"TBNormal", "TBMdi", "TS1", "Editormode1", "_Editormode1"},
       true},
      {ID_BAR_TOOLSELECTED, "ID_BAR_TOOLSELECTED", ProcOf<&TIde::SelectTool>, {}, std::nullopt},
      {ID_MNU_TESTSELECTED,
       "ID_MNU_TESTSELECTED",
       ProcOf<&TIde::TestSelectedForm>,
       {"N1", "Testselected1", "_TestSelected1"},
       false},
  };
  return Table;
}

TComponent* ElementOf(TIde* Ide, const TMainMenu97* Bar, const std::string& Name) {
  if (Name.starts_with('_')) return GetMenuItemByName(Bar, Name);
  return Ide->MainElement<TComponent>(Name);
}

}  // namespace

void Init(TIde* Ide) {
  const auto* Bar = Ide->MainElement<TMainMenu97>("OmMenus97");
  for (const TCommandRow& Row : Rows()) {
    TCmdRef* Command =
        Ide->CmdManager->Add(Row.Id, Row.Name, Row.Proc(Ide), Bind<&TIde::DebugProc>(Ide));
    for (const char* Name : Row.Elements) Command->AddControl(ElementOf(Ide, Bar, Name));
    if (!Row.Enabled) continue;
    Command->SetEnabled(*Row.Enabled);
    Command->SetVisible(true);
  }
}

}  // namespace ombrix::OmPref
