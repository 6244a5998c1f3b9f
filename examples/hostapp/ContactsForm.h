// The main screen of the demo host: a list of contacts, the edits and buttons that change it, a
// panel about the selected contact, and a menu with the layout and design commands.
#pragma once

#include "framework/controls/ExtCtrls.h"
#include "framework/ui/Forms.h"
#include "framework/controls/ListBoxes.h"
#include "framework/ui/Menus.h"
#include "framework/controls/StdCtrls.h"
#include "host/OmbrixMan.h"
#include "ide/OmIde.h"

namespace hostapp {

class TContactsForm : public fw::TForm {
  FW_COMPONENT(TContactsForm, fw::TForm)
public:
  explicit TContactsForm(fw::TComponent* AOwner) : TForm(AOwner) {}
  // The designer can delete a form: the global forgets it then.
  ~TContactsForm() override;

  // The components of the layout. A redesigned layout may lack any of them: handlers check.
  fw::TMainMenu* MainMenu1 = nullptr;
  fw::TMenuItem* DesignModeItem = nullptr;
  fw::TLabel* NameLabel = nullptr;
  fw::TEdit* NameEdit = nullptr;
  fw::TLabel* PhoneLabel = nullptr;
  fw::TEdit* PhoneEdit = nullptr;
  fw::TButton* AddButton = nullptr;
  fw::TButton* RemoveButton = nullptr;
  fw::TListBox* ContactList = nullptr;
  fw::TPanel* DetailsPanel = nullptr;
  fw::TLabel* SelectedLabel = nullptr;
  fw::TButton* OrdersButton = nullptr;
  ombrix::TOmbrixFormEdit* FormEdit1 = nullptr;
  ombrix::TIde* Ide1 = nullptr;   // the designer end users get in design mode

  // The selected contact's text; empty when none is selected.
  std::string SelectedContact() const;

  // Handlers
  void AddButtonClick(fw::TObject* Sender);
  void RemoveButtonClick(fw::TObject* Sender);
  void ContactListClick(fw::TObject* Sender);
  void OrdersButtonClick(fw::TObject* Sender);
  void SaveLayoutClick(fw::TObject* Sender);
  void DesignModeClick(fw::TObject* Sender);
  // Design mode also ends when the designer's window closes: the check mark follows the mode.
  void DesignMenuClick(fw::TObject* Sender);
  void ExitClick(fw::TObject* Sender);
  void FormClose(fw::TObject* Sender, fw::TCloseAction& Action);
  // Fills the designer's component palette (run once, before its windows exist).
  void Ide1Initialize(fw::TObject* Sender);
};

// The application's contacts screen (the built-in one or the one loaded from its saved layout).
extern TContactsForm* ContactsForm;

}  // namespace hostapp
