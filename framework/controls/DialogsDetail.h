// What the sources of the dialog units share (details, not API): the dialog window, a holder
// that frees it when a dialog ends, and making the named controls dialogs are built of.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/controls/Dialogs.h"
#include "framework/controls/StdCtrls.h"

namespace fw::dialogs_detail {

// A dialog's window: the dialog frame, centred on the screen, built in code.
class TDialogForm : public TForm {
  FW_COMPONENT(TDialogForm, TForm)
public:
  explicit TDialogForm(TComponent* AOwner);

  // The component the window works for (kept with free notification): when it goes while the
  // window shows, the window ends with mrCancel and Client() is nullptr from then on.
  TComponent* Client() const { return FClient; }
  void SetClient(TComponent* Value);

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TComponent* FClient = nullptr;
};

struct TFreeComponent {
  void operator()(TComponent* Component) const { Free(Component); }
};
template <class T> using TOwned = std::unique_ptr<T, TFreeComponent>;
template <class T> TOwned<T> MakeOwned(TComponent* Owner = nullptr) { return TOwned<T>(Create<T>(Owner)); }

// A control of Form named Name, placed at Bounds in Parent.
template <class T> T* AddControl(TCustomForm* Form, TWinControl* Parent, const char* Name, const TRect& Bounds) {
  T* Control = Create<T>(Form);
  Control->SetName(Name);
  Control->SetBoundsRect(Bounds);
  Control->SetParent(Parent);
  return Control;
}
// A label whose accelerator focuses FocusControl.
TLabel* AddLabel(TCustomForm* Form, TWinControl* Parent, const char* Name, const std::string& Caption,
                 TPoint Pos, TWinControl* FocusControl = nullptr);
// A push button ending the dialog with Result (mrNone: its OnClick decides).
TButton* AddButton(TCustomForm* Form, TWinControl* Parent, const char* Name, const std::string& Caption,
                   const TRect& Bounds, TModalResult Result);

// A message dialog with Buttons in that order: Enter presses Default, and Escape and the close
// box stand for Cancel (-1: neither; the close box is then off).
TForm* CreateMessageDialog(const std::string& Msg, TMsgDlgType DlgType,
                           const std::vector<TMsgDlgBtn>& Buttons, int Default, int Cancel);

// The message box Application->MessageBox shows (see SetMessageBoxProc).
int MessageBoxDialog(const std::string& Text, const std::string& Caption, UINT Flags);

// Asks Msg with Yes and No; true for Yes.
bool AskYesNo(const std::string& Msg, TMsgDlgType DlgType);

}  // namespace fw::dialogs_detail
