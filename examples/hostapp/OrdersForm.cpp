// The orders form: its layout in text form and its handlers.
#include "OrdersForm.h"

namespace hostapp {

using namespace fw;

// Ties the names in the layout text to the class's fields and handlers, then collects orders for
// the contact last passed to ShowFor. AddOrderButtonClick puts that contact's name before each
// item. ShowFor leaves the list alone, so lines for several contacts can stand together.
TOrdersForm* OrdersForm = nullptr;

TOrdersForm::~TOrdersForm() {
  // Deleting another instance, such as the built-in form MakeForm replaces, must not clear a
  // global that points elsewhere.
  if (OrdersForm == this) OrdersForm = nullptr;
}

// These strings must match the layout's object names and OnClick values.
FW_PUBLISHED(TOrdersForm) {
  p.Field("ContactLabel", &TOrdersForm::ContactLabel);
  p.Field("OrderList", &TOrdersForm::OrderList);
  p.Field("ItemEdit", &TOrdersForm::ItemEdit);
  p.Field("AddOrderButton", &TOrdersForm::AddOrderButton);
  p.Field("CloseButton", &TOrdersForm::CloseButton);
  p.Field("FormEdit1", &TOrdersForm::FormEdit1);
  p.Method<&TOrdersForm::AddOrderButtonClick>("AddOrderButtonClick");
  p.Method<&TOrdersForm::CloseButtonClick>("CloseButtonClick");
}
FW_LAYOUT(TOrdersForm, R"(object OrdersForm: TOrdersForm
  Left = 600
  Top = 80
  Width = 320
  Height = 300
  BorderStyle = bsSizeToolWin
  Caption = 'Orders'
  object ContactLabel: TLabel
    Left = 10
    Top = 10
    Caption = 'Orders'
  end
  object OrderList: TListBox
    Left = 10
    Top = 32
    Width = 290
    Height = 150
  end
  object ItemEdit: TEdit
    Left = 10
    Top = 192
    Width = 190
  end
  object AddOrderButton: TButton
    Left = 210
    Top = 190
    Width = 90
    Height = 25
    Caption = 'Add &order'
    Default = True
    OnClick = AddOrderButtonClick
  end
  object CloseButton: TButton
    Left = 210
    Top = 226
    Width = 90
    Height = 25
    Caption = '&Close'
    OnClick = CloseButtonClick
  end
  object FormEdit1: TOmbrixFormEdit
  end
end)")

void TOrdersForm::ShowFor(const std::string& Contact) {
  FContact = Contact;
  if (ContactLabel) ContactLabel->SetCaption(Contact.empty() ? "Orders of no one" : "Orders of " + Contact);
  Show();
}

void TOrdersForm::AddOrderButtonClick(TObject*) {
  if (!OrderList || !ItemEdit || ItemEdit->Text().empty()) return;
  // Contact "Ann, 555" and item "Lamp" give "Ann: Lamp"; without a comma, find returns npos and
  // substr keeps the whole text.
  OrderList->Items()->Add((FContact.empty() ? std::string("?") : FContact.substr(0, FContact.find(','))) + ": " +
                          ItemEdit->Text());
  // The emptied edit makes a repeated click add nothing.
  ItemEdit->SetText("");
}

// TakeAnOrder still reads the form after this, expecting it hidden, not deleted.
void TOrdersForm::CloseButtonClick(TObject*) { Close(); }

}  // namespace hostapp
