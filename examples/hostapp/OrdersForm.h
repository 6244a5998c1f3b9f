// The second form of the demo host: the orders taken for one contact.
#pragma once

#include "framework/ui/Forms.h"
#include "framework/controls/ListBoxes.h"
#include "framework/controls/StdCtrls.h"
#include "host/OmbrixMan.h"

namespace hostapp {

class TOrdersForm : public fw::TForm {
  FW_COMPONENT(TOrdersForm, fw::TForm)
public:
  explicit TOrdersForm(fw::TComponent* AOwner) : TForm(AOwner) {}
  // The designer can delete a form: the global forgets it then.
  ~TOrdersForm() override;

  // The components of the layout. A redesigned layout may lack any of them: handlers check.
  fw::TLabel* ContactLabel = nullptr;
  fw::TListBox* OrderList = nullptr;
  fw::TEdit* ItemEdit = nullptr;
  fw::TButton* AddOrderButton = nullptr;
  fw::TButton* CloseButton = nullptr;
  ombrix::TOmbrixFormEdit* FormEdit1 = nullptr;

  // Shows the form for a contact (empty: none chosen).
  void ShowFor(const std::string& Contact);

  // Handlers
  void AddOrderButtonClick(fw::TObject* Sender);
  void CloseButtonClick(fw::TObject* Sender);

private:
  std::string FContact;
};

// The application's orders form (the built-in one or the one loaded from its saved layout).
extern TOrdersForm* OrdersForm;

}  // namespace hostapp
