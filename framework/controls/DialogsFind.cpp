// Dialogs: the find dialog, a modeless window kept above the others that reports each Find Next
// through OnFind and hides again on Cancel or its close box.
#include "framework/controls/DialogsDetail.h"
#include "framework/controls/DlgConsts.h"

namespace fw {

namespace dialogs_detail {

// Runs one reusable modeless window for a find component. The first Execute creates and builds the
// form, and later calls refill and show the same one. Load copies the component's text and options
// into the controls, and only Find Next writes them back, before the event fires. Closing hides
// the form and stores its place for the next show. Each side points to the other, and a free
// notification clears the component's pointer if the form is freed elsewhere. Build must run
// before Load, which uses the controls it makes.
class TFindDialogForm : public TDialogForm {
  FW_COMPONENT(TFindDialogForm, TDialogForm)
public:
  explicit TFindDialogForm(TComponent* AOwner) : TDialogForm(AOwner) {}

  void Build(TFindDialog* Dialog);
  // Shows the dialog's text and options.
  void Load();

  // Handlers
  void FindEditChange(TObject*);
  void FindNextClick(TObject*);
  void CancelClick(TObject*);

protected:
  void DoClose(TCloseAction& Action) override;

private:
  TFindDialog* FDialog = nullptr;
  TEdit* FFindEdit = nullptr;
  TCheckBox* FWholeWordCheck = nullptr;
  TCheckBox* FMatchCaseCheck = nullptr;
  TGroupBox* FDirectionGroup = nullptr;
  TRadioButton* FUpRadio = nullptr;
  TRadioButton* FDownRadio = nullptr;
  TButton* FFindNextButton = nullptr;
};

FW_PUBLISHED(TFindDialogForm) {}

void TFindDialogForm::Build(TFindDialog* Dialog) {
  FDialog = Dialog;
  SetFormStyle(fsStayOnTop);
  SetClientWidth(360);
  SetClientHeight(96);
  FFindEdit = AddControl<TEdit>(this, this, "FindEdit", Bounds(74, 9, 188, 21));
  AddLabel(this, this, "FindLabel", SFindWhatLabel, {8, 12}, FFindEdit);
  FFindEdit->OnChange = Bind<&TFindDialogForm::FindEditChange>(this);
  FWholeWordCheck = AddControl<TCheckBox>(this, this, "WholeWordCheck", Bounds(8, 42, 160, 17));
  FWholeWordCheck->SetCaption(SFindWholeWord);
  FMatchCaseCheck = AddControl<TCheckBox>(this, this, "MatchCaseCheck", Bounds(8, 66, 160, 17));
  FMatchCaseCheck->SetCaption(SFindMatchCase);
  FDirectionGroup = AddControl<TGroupBox>(this, this, "DirectionGroup", Bounds(172, 36, 90, 52));
  FDirectionGroup->SetCaption(SFindDirection);
  FUpRadio = AddControl<TRadioButton>(this, FDirectionGroup, "UpRadio", Bounds(8, 16, 74, 15));
  FUpRadio->SetCaption(SFindUp);
  FDownRadio = AddControl<TRadioButton>(this, FDirectionGroup, "DownRadio", Bounds(8, 32, 74, 15));
  FDownRadio->SetCaption(SFindDown);
  FFindNextButton = AddButton(this, this, "FindNextButton", SFindNext, Bounds(272, 8, 80, 25), mrNone);
  FFindNextButton->SetDefault(true);
  FFindNextButton->OnClick = Bind<&TFindDialogForm::FindNextClick>(this);
  TButton* Cancel = AddButton(this, this, "CancelButton", SCancelButton, Bounds(272, 39, 80, 25), mrNone);
  Cancel->SetCancel(true);
  Cancel->OnClick = Bind<&TFindDialogForm::CancelClick>(this);
  SetActiveControl(FFindEdit);
}

void TFindDialogForm::Load() {
  const TFindOptions Options = FDialog->Options();
  FFindEdit->SetText(FDialog->FindText());
  FWholeWordCheck->SetChecked(Options.Contains(frWholeWord));
  FWholeWordCheck->SetVisible(!Options.Contains(frHideWholeWord));
  FWholeWordCheck->SetEnabled(!Options.Contains(frDisableWholeWord));
  FMatchCaseCheck->SetChecked(Options.Contains(frMatchCase));
  FMatchCaseCheck->SetVisible(!Options.Contains(frHideMatchCase));
  FMatchCaseCheck->SetEnabled(!Options.Contains(frDisableMatchCase));
  FDownRadio->SetChecked(Options.Contains(frDown));
  FUpRadio->SetChecked(!Options.Contains(frDown));
  FDirectionGroup->SetVisible(!Options.Contains(frHideUpDown));
  FDirectionGroup->SetEnabled(!Options.Contains(frDisableUpDown));
  // Called directly, so the state of Find Next doesn't depend on SetText raising a change event.
  FindEditChange(nullptr);
}

void TFindDialogForm::FindEditChange(TObject*) { FFindNextButton->SetEnabled(!FFindEdit->Text().empty()); }

void TFindDialogForm::FindNextClick(TObject*) {
  if (FFindEdit->Text().empty()) return;
  FDialog->FFindText = FFindEdit->Text();
  // A reference, so the writes below go past SetOptions, which would call Load and refill the
  // controls halfway through.
  TFindOptions& Options = FDialog->FOptions;
  // Clears just the flags the controls decide and keeps the rest. With {frDown, frHideUpDown}, Up
  // chosen and Match case checked, the result is {frHideUpDown, frFindNext, frMatchCase}.
  for (TFindOption O : {frDown, frMatchCase, frWholeWord}) Options.Exclude(O);
  Options.Include(frFindNext);
  if (FDownRadio->Checked()) Options.Include(frDown);
  if (FMatchCaseCheck->Checked()) Options.Include(frMatchCase);
  if (FWholeWordCheck->Checked()) Options.Include(frWholeWord);
  FDialog->Find();
}

void TFindDialogForm::CancelClick(TObject*) { FDialog->CloseDialog(); }

void TFindDialogForm::DoClose(TCloseAction& Action) {
  TDialogForm::DoClose(Action);
  // A close the base refused with caNone stays refused; other actions become a hide, so the form
  // can be shown again.
  if (Action != caNone) Action = caHide;
  if (Action == caHide) FDialog->FormClosed();
}

}  // namespace dialogs_detail

using namespace dialogs_detail;

// ---------------------------------------------------------------------------------------------
// TFindDialog

FW_PUBLISHED(TFindDialog) {
  p.Property("FindText", &TFindDialog::FindText, &TFindDialog::SetFindText);
  p.Property("Options", &TFindDialog::Options, &TFindDialog::SetOptions).Default(TFindOptions{frDown});
  p.Event("OnFind", &TFindDialog::OnFind);
}

TFindDialog::TFindDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

TFindDialog::~TFindDialog() {
  if (FForm) {
    TFindDialogForm* Form = FForm;
    // Cleared before the form is freed, so a removal notice arriving meanwhile no longer matches
    // in Notification.
    FForm = nullptr;
    RemoveFreeNotification(Form);
    Free(Form);
  }
}

bool TFindDialog::Execute() {
  if (!FForm) {
    // Created without an owner, so the destructor has to free it.
    FForm = Create<TFindDialogForm>(nullptr);
    FForm->FreeNotification(this);
    FForm->Build(this);
  }
  FForm->Load();
  FForm->SetCaption(Title().empty() ? std::string(SFindTitle) : Title());
  if (!FForm->Visible()) {
    // A negative coordinate means no stored place: {-1, 40} is centred, {0, 0} is used as it
    // stands.
    if (FPosition.X >= 0 && FPosition.Y >= 0) {
      FForm->SetPosition(poDesigned);
      FForm->SetLeft(FPosition.X);
      FForm->SetTop(FPosition.Y);
    } else {
      FForm->SetPosition(Screen->ActiveCustomForm() ? poOwnerFormCenter : poScreenCenter);
    }
    SetDialogForm(FForm);
    DoShow();
    // An OnShow handler may have freed the form, in which case Notification has set FForm to null.
    if (!FForm) return false;
  }
  FForm->Show();
  return true;
}

void TFindDialog::CloseDialog() {
  if (FForm && FForm->Visible()) FForm->Close();
}

void TFindDialog::FormClosed() {
  // Read while the form still has its place; the next Execute that shows it puts it back there.
  if (FForm) FPosition = {FForm->Left(), FForm->Top()};
  SetDialogForm(nullptr);
  DoClose();
}

void TFindDialog::SetFindText(const std::string& Value) {
  FFindText = Value;
  // Also replaces what the user has typed or checked since the last Find Next.
  if (FForm) FForm->Load();
}

void TFindDialog::SetOptions(TFindOptions Value) {
  FOptions = Value;
  if (FForm) FForm->Load();
}

void TFindDialog::SetPosition(TPoint Value) {
  FPosition = Value;
  // The value is stored in any case, but only a visible form moves, and only when both coordinates
  // are usable. Its size stays as it is.
  if (FForm && FForm->Visible() && Value.X >= 0 && Value.Y >= 0) FForm->SetBounds(Value.X, Value.Y, FForm->Width(), FForm->Height());
}

void TFindDialog::Find() {
  if (OnFind.Assigned()) OnFind(this);
}

void TFindDialog::Notification(TComponent* AComponent, TOperation Operation) {
  TCommonDialog::Notification(AComponent, Operation);
  // Drops both references to a form freed by other code, so the next Execute builds a new one.
  if (Operation == opRemove && AComponent == FForm) {
    FForm = nullptr;
    SetDialogForm(nullptr);
  }
}

}  // namespace fw
