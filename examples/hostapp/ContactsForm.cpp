// The contacts screen: its layout in text form and its handlers.
#include "ContactsForm.h"

#include "OrdersForm.h"
#include "framework/controls/ComCtrls.h"
#include "framework/controls/ExtCtrls.h"
#include "shell/CtrInt.h"

namespace hostapp {

using namespace fw;
using namespace ombrix;

// Ties the contacts screen's layout text to its members and handlers by name, then runs the screen
// from those handlers. The list's selection is the shared state: SelectedContact reads it,
// ContactListClick shows it in the label, and OrdersButtonClick hands it to the orders form.
// Adding and removing both finish by calling ContactListClick, so the label follows the list. The
// menu handlers save the layouts, switch between run and design mode, and end the program.
TContactsForm* ContactsForm = nullptr;

TContactsForm::~TContactsForm() {
  if (ContactsForm == this) ContactsForm = nullptr;
}

FW_PUBLISHED(TContactsForm) {
  p.Field("MainMenu1", &TContactsForm::MainMenu1);
  p.Field("DesignModeItem", &TContactsForm::DesignModeItem);
  p.Field("NameLabel", &TContactsForm::NameLabel);
  p.Field("NameEdit", &TContactsForm::NameEdit);
  p.Field("PhoneLabel", &TContactsForm::PhoneLabel);
  p.Field("PhoneEdit", &TContactsForm::PhoneEdit);
  p.Field("AddButton", &TContactsForm::AddButton);
  p.Field("RemoveButton", &TContactsForm::RemoveButton);
  p.Field("ContactList", &TContactsForm::ContactList);
  p.Field("DetailsPanel", &TContactsForm::DetailsPanel);
  p.Field("SelectedLabel", &TContactsForm::SelectedLabel);
  p.Field("OrdersButton", &TContactsForm::OrdersButton);
  p.Field("FormEdit1", &TContactsForm::FormEdit1);
  p.Field("Ide1", &TContactsForm::Ide1);
  p.Method<&TContactsForm::AddButtonClick>("AddButtonClick");
  p.Method<&TContactsForm::RemoveButtonClick>("RemoveButtonClick");
  p.Method<&TContactsForm::ContactListClick>("ContactListClick");
  p.Method<&TContactsForm::OrdersButtonClick>("OrdersButtonClick");
  p.Method<&TContactsForm::SaveLayoutClick>("SaveLayoutClick");
  p.Method<&TContactsForm::DesignModeClick>("DesignModeClick");
  p.Method<&TContactsForm::DesignMenuClick>("DesignMenuClick");
  p.Method<&TContactsForm::ExitClick>("ExitClick");
  p.Method<&TContactsForm::FormClose>("FormClose");
  p.Method<&TContactsForm::Ide1Initialize>("Ide1Initialize");
}
FW_LAYOUT(TContactsForm, R"(object ContactsForm: TContactsForm
  Left = 60
  Top = 40
  Width = 520
  Height = 360
  Caption = 'Contacts'
  Menu = MainMenu1
  OnClose = FormClose
  object NameLabel: TLabel
    Left = 12
    Top = 14
    Caption = '&Name'
    FocusControl = NameEdit
  end
  object NameEdit: TEdit
    Left = 64
    Top = 10
    Width = 180
  end
  object PhoneLabel: TLabel
    Left = 12
    Top = 42
    Caption = '&Phone'
    FocusControl = PhoneEdit
  end
  object PhoneEdit: TEdit
    Left = 64
    Top = 38
    Width = 180
  end
  object AddButton: TButton
    Left = 256
    Top = 10
    Width = 80
    Height = 25
    Caption = '&Add'
    Default = True
    OnClick = AddButtonClick
  end
  object RemoveButton: TButton
    Left = 256
    Top = 38
    Width = 80
    Height = 25
    Caption = '&Remove'
    OnClick = RemoveButtonClick
  end
  object ContactList: TListBox
    Left = 12
    Top = 72
    Width = 232
    Height = 220
    Items.Strings = (
      'Ada Lovelace, 555-0101'
      'Charles Babbage, 555-0102'
      'Grace Hopper, 555-0103')
    OnClick = ContactListClick
  end
  object DetailsPanel: TPanel
    Left = 256
    Top = 72
    Width = 240
    Height = 120
    BevelOuter = bvLowered
    object SelectedLabel: TLabel
      Left = 10
      Top = 10
      Caption = 'No contact selected'
    end
    object OrdersButton: TButton
      Left = 10
      Top = 80
      Width = 96
      Height = 25
      Caption = '&Orders...'
      OnClick = OrdersButtonClick
    end
  end
  object MainMenu1: TMainMenu
    object FileMenu: TMenuItem
      Caption = '&File'
      object SaveLayoutItem: TMenuItem
        Caption = '&Save layout'
        OnClick = SaveLayoutClick
      end
      object FileSeparator: TMenuItem
        Caption = '-'
      end
      object ExitItem: TMenuItem
        Caption = 'E&xit'
        OnClick = ExitClick
      end
    end
    object DesignMenu: TMenuItem
      Caption = '&Design'
      OnClick = DesignMenuClick
      object DesignModeItem: TMenuItem
        Caption = '&Design mode'
        ShortCut = 123
        OnClick = DesignModeClick
      end
    end
  end
  object FormEdit1: TOmbrixFormEdit
  end
  object Ide1: TIde
    MdiMode = True
    OnInitialize = Ide1Initialize
  end
end)")

std::string TContactsForm::SelectedContact() const {
  // An index below 0 means no selection, and must not reach Strings.
  if (!ContactList || ContactList->ItemIndex() < 0) return {};
  return ContactList->Items()->Strings(ContactList->ItemIndex());
}

void TContactsForm::AddButtonClick(TObject*) {
  // Without a name nothing is added and both edits keep their text, even when a phone number was
  // typed.
  if (!ContactList || !NameEdit || NameEdit->Text().empty()) return;
  std::string Entry = NameEdit->Text();
  // "Alan Turing" with "555-0104" becomes "Alan Turing, 555-0104"; with no phone the entry is the
  // bare name, without a comma.
  if (PhoneEdit && !PhoneEdit->Text().empty()) Entry += ", " + PhoneEdit->Text();
  ContactList->Items()->Add(Entry);
  // Selects the new last row, index 3 after adding to three contacts. This comes before
  // ContactListClick, which reads the selection.
  ContactList->SetItemIndex(ContactList->Count() - 1);
  NameEdit->SetText("");
  if (PhoneEdit) PhoneEdit->SetText("");
  ContactListClick(this);
}

void TContactsForm::RemoveButtonClick(TObject*) {
  if (!ContactList || ContactList->ItemIndex() < 0) return;
  // Deletes by position, so another entry with the same text stays.
  ContactList->Items()->Delete(ContactList->ItemIndex());
  ContactListClick(this);
}

// Ignores its sender, which lets the add and remove handlers call it directly to refresh the
// label.
void TContactsForm::ContactListClick(TObject*) {
  if (!SelectedLabel) return;
  const std::string Contact = SelectedContact();
  SelectedLabel->SetCaption(Contact.empty() ? "No contact selected" : Contact);
}

void TContactsForm::OrdersButtonClick(TObject*) {
  // With nothing selected, ShowFor still runs and gets an empty string.
  if (OrdersForm) OrdersForm->ShowFor(SelectedContact());
}

void TContactsForm::SaveLayoutClick(TObject*) {
  // Each form is saved by its own FormEdit1, so a form lacking one is skipped while the other is
  // still saved.
  if (FormEdit1) FormEdit1->SaveForm();
  if (OrdersForm && OrdersForm->FormEdit1) OrdersForm->FormEdit1->SaveForm();
}

void TContactsForm::DesignModeClick(TObject*) {
  if (!OmbrixManager) return;
  // Read before the switch, as it decides the new mode: pmRun leads to pmDesign, and any other
  // mode leads back to pmRun. The menu item is checked only for design.
  const bool Design = OmbrixManager->Mode() == pmRun;
  OmbrixManager->SetProgramMode(Design ? pmDesign : pmRun);
  if (DesignModeItem) DesignModeItem->SetChecked(Design);
}

void TContactsForm::DesignMenuClick(TObject*) {
  if (DesignModeItem && OmbrixManager) DesignModeItem->SetChecked(OmbrixManager->Mode() == pmDesign);
}

// Terminating ends the desktop message loop, which runs until Terminated() holds.
void TContactsForm::ExitClick(TObject*) { Application->Terminate(); }

void TContactsForm::Ide1Initialize(TObject*) {
  if (!Ide1) return;
  Ide1->AddPalette("Standard")->Adds({ControlInfo("", "Label", TLabel::StaticClass()),
                                      ControlInfo("", "Edit", TEdit::StaticClass()),
                                      ControlInfo("", "Memo", TMemo::StaticClass()),
                                      ControlInfo("", "Button", TButton::StaticClass()),
                                      ControlInfo("", "CheckBox", TCheckBox::StaticClass()),
                                      ControlInfo("", "RadioButton", TRadioButton::StaticClass()),
                                      ControlInfo("", "ListBox", TListBox::StaticClass()),
                                      ControlInfo("", "ComboBox", TComboBox::StaticClass()),
                                      ControlInfo("", "GroupBox", TGroupBox::StaticClass()),
                                      ControlInfo("", "Panel", TPanel::StaticClass())});
  Ide1->AddPalette("Additional")->Adds({ControlInfo("", "Shape", TShape::StaticClass()),
                                        ControlInfo("", "Bevel", TBevel::StaticClass()),
                                        ControlInfo("", "Image", TImage::StaticClass()),
                                        ControlInfo("", "ProgressBar", TProgressBar::StaticClass())});
}

// The contacts screen is the program: closing it ends the program.
void TContactsForm::FormClose(TObject*, TCloseAction&) { Application->Terminate(); }

}  // namespace hostapp
