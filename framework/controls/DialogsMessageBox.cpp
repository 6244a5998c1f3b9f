// Message boxes: the message dialog with the classic buttons of the MB_* flags, in their order,
// answering IDOK, IDCANCEL, IDYES ... as the classic call does.
#include "framework/ui/Forms.h"

#include <vector>

#include "framework/controls/DialogsDetail.h"
#include "framework/ui/UiConsts.h"

namespace fw {

namespace {

std::vector<TMsgDlgBtn> ButtonsOf(UINT Type) {
  switch (Type) {
    case MB_OKCANCEL: return {mbOK, mbCancel};
    case MB_ABORTRETRYIGNORE: return {mbAbort, mbRetry, mbIgnore};
    case MB_YESNOCANCEL: return {mbYes, mbNo, mbCancel};
    case MB_YESNO: return {mbYes, mbNo};
    case MB_RETRYCANCEL: return {mbRetry, mbCancel};
    default: return {mbOK};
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

// The results of the message dialog are the classic answers: mrYes is IDYES and so on.
int TApplication::MessageBox(const std::string& Text, const std::string& Caption, UINT Flags) {
  const UINT Type = Flags & MB_TYPEMASK;
  const std::vector<TMsgDlgBtn> Buttons = ButtonsOf(Type);
  const size_t DefaultIndex = (Flags & MB_DEFMASK) >> 8;
  const TMsgDlgBtn Default = Buttons[DefaultIndex < Buttons.size() ? DefaultIndex : 0];
  dialogs_detail::TOwned<TForm> Box(dialogs_detail::CreateMessageDialog(
      Text, DlgTypeOf(Flags & MB_ICONMASK), Buttons, Default, CancelButtonOf(Type)));
  Box->SetCaption(Caption.empty() ? (FTitle.empty() ? std::string(SMsgDlgError) : FTitle) : Caption);
  return int(Box->ShowModal());
}

void ShowMessage(const std::string& Msg) { Application->MessageBox(Msg, "", MB_OK); }

}  // namespace fw
