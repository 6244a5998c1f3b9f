// Message boxes: the message dialog with the classic buttons of the MB_* flags, in their order,
// answering IDOK, IDCANCEL, IDYES ... as the classic call does. Application->MessageBox asks
// through it once the controls library is registered.
#include "framework/controls/DialogsDetail.h"

#include <vector>

namespace fw {

namespace {

TMsgDlgBtn ButtonOf(int Answer) {
  switch (Answer) {
    case IDCANCEL: return mbCancel;
    case IDABORT: return mbAbort;
    case IDRETRY: return mbRetry;
    case IDIGNORE: return mbIgnore;
    case IDYES: return mbYes;
    case IDNO: return mbNo;
    default: return mbOK;
  }
}

// What Escape and the close box give: Cancel where there is one, OK when OK is all; else
// neither works.
int CancelButtonOf(UINT Type) {
  switch (Type) {
    case MB_OK: return mbOK;
    case MB_OKCANCEL: case MB_YESNOCANCEL: case MB_RETRYCANCEL: return mbCancel;
    default: return -1;
  }
}

TMsgDlgType DlgTypeOf(UINT Icon) {
  switch (Icon) {
    case MB_ICONHAND: return mtError;
    case MB_ICONQUESTION: return mtConfirmation;
    case MB_ICONEXCLAMATION: return mtWarning;
    case MB_ICONASTERISK: return mtInformation;
    default: return mtCustom;
  }
}

}  // namespace

namespace dialogs_detail {

// The results of the message dialog are the classic answers: mrYes is IDYES and so on.
int MessageBoxDialog(const std::string& Text, const std::string& Caption, UINT Flags) {
  std::vector<TMsgDlgBtn> Buttons;
  for (int Answer : MessageBoxAnswers(Flags)) Buttons.push_back(ButtonOf(Answer));
  TOwned<TForm> Box(CreateMessageDialog(
      Text, DlgTypeOf(Flags & MB_ICONMASK), Buttons, ButtonOf(MessageBoxDefault(Flags)),
      CancelButtonOf(Flags & MB_TYPEMASK)));
  Box->SetCaption(Caption);
  return int(Box->ShowModal());
}

}  // namespace dialogs_detail

}  // namespace fw
