// Dialogs: the common dialog base, the dialog window and control helpers the dialogs share, and
// the message dialogs with their icons.
#include "framework/controls/Dialogs.h"

#include <algorithm>

#include "framework/controls/DialogsDetail.h"
#include "framework/controls/DlgConsts.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/ui/Menus.h"
#include "framework/ui/UiConsts.h"
#include "framework/win/WinGdi.h"

namespace fw {

// ---------------------------------------------------------------------------------------------
// The shared parts

namespace dialogs_detail {

FW_PUBLISHED(TDialogForm) {}

TDialogForm::TDialogForm(TComponent* AOwner) : TForm(AOwner) {
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
}

void TDialogForm::SetClient(TComponent* Value) {
  if (FClient) RemoveFreeNotification(FClient);
  FClient = Value;
  if (Value) Value->FreeNotification(this);
}

void TDialogForm::Notification(TComponent* AComponent, TOperation Operation) {
  TForm::Notification(AComponent, Operation);
  // If the client goes while the window is modal, the window ends as cancelled, since what it was
  // working for no longer exists. Removals of other components are ignored.
  if (Operation != opRemove || AComponent != FClient) return;
  FClient = nullptr;
  if (FormState().Contains(fsModal)) SetModalResult(mrCancel);
}

TLabel* AddLabel(TCustomForm* Form, TWinControl* Parent, const char* Name, const std::string& Caption,
                 TPoint Pos, TWinControl* FocusControl) {
  auto* Label = Create<TLabel>(Form);
  Label->SetName(Name);
  Label->SetCaption(Caption);
  Label->SetLeft(Pos.X);
  Label->SetTop(Pos.Y);
  Label->SetParent(Parent);
  Label->SetFocusControl(FocusControl);
  return Label;
}

TButton* AddButton(TCustomForm* Form, TWinControl* Parent, const char* Name, const std::string& Caption,
                   const TRect& Bounds, TModalResult Result) {
  auto* Button = AddControl<TButton>(Form, Parent, Name, Bounds);
  Button->SetCaption(Caption);
  Button->SetModalResult(Result);
  return Button;
}

bool AskYesNo(const std::string& Msg, TMsgDlgType DlgType) {
  // Only Yes gives true; Escape and the close box stand for No here.
  return MessageDlg(Msg, DlgType, {mbYes, mbNo}, 0) == mrYes;
}

}  // namespace dialogs_detail

using namespace dialogs_detail;

// ---------------------------------------------------------------------------------------------
// TCommonDialog

FW_PUBLISHED(TCommonDialog) {
  p.Property("HelpContext", &TCommonDialog::HelpContext, &TCommonDialog::SetHelpContext).Default(0);
  p.Event("OnClose", &TCommonDialog::OnClose);
  p.Event("OnShow", &TCommonDialog::OnShow);
}

TCommonDialog::TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}

TCommonDialog::~TCommonDialog() = default;

void TCommonDialog::DoShow() {
  if (OnShow.Assigned()) OnShow(this);
}

void TCommonDialog::DoClose() {
  if (OnClose.Assigned()) OnClose(this);
}

bool TCommonDialog::RunModal(TCustomForm* Form, const std::string& Caption) {
  Form->SetCaption(FTitle.empty() ? Caption : FTitle);
  // Event handlers, and code run while the window shows, may free this dialog. The guard is asked
  // before showing the window and again before writing a member; a freed dialog answers false.
  TComponentGuard Alive(this);
  FDialogForm = Form;
  DoShow();
  const TModalResult Result = Alive.Alive() ? Form->ShowModal() : mrCancel;
  if (!Alive.Alive()) return false;
  // Cleared before DoClose, so an OnClose handler no longer finds the window. The answer comes
  // from a local, as that handler may free the dialog too.
  FDialogForm = nullptr;
  DoClose();
  return Result == mrOk;
}

// ---------------------------------------------------------------------------------------------
// Message dialogs

namespace {

constexpr int IconSize = 32;
constexpr int Margin = 10;
constexpr int ButtonHeight = 25;
constexpr int ButtonMinWidth = 75;
constexpr int ButtonSpacing = 6;

// The table's rows must stand in the order of TMsgDlgBtn: CreateMessageDialog indexes it by the
// button's value and turns a row's address back into that value. With mrNone, a press of Help sets
// no result and leaves the dialog open.
struct TButtonInfo {
  const char* Name;
  const char* Caption;
  TModalResult Result;
};

// In the order the buttons stand, left to right.
constexpr TButtonInfo ButtonInfos[] = {
    {"Yes", SMsgDlgYes, mrYes},          {"No", SMsgDlgNo, mrNo},
    {"OK", SMsgDlgOK, mrOk},             {"Cancel", SMsgDlgCancel, mrCancel},
    {"Abort", SMsgDlgAbort, mrAbort},    {"Retry", SMsgDlgRetry, mrRetry},
    {"Ignore", SMsgDlgIgnore, mrIgnore}, {"All", SMsgDlgAll, mrAll},
    {"NoToAll", SMsgDlgNoToAll, mrNoToAll}, {"YesToAll", SMsgDlgYesToAll, mrYesToAll},
    {"Help", SMsgDlgHelp, mrNone},
};

std::string CaptionOf(TMsgDlgType DlgType) {
  switch (DlgType) {
    case mtWarning: return SMsgDlgWarning;
    case mtError: return SMsgDlgError;
    case mtInformation: return SMsgDlgInformation;
    case mtConfirmation: return SMsgDlgConfirm;
    case mtCustom: break;
  }
  return ApplicationExists() ? Application->Title() : std::string();
}

// The button Enter presses, and the one Escape and the close box stand for (none: -1).
int DefaultButtonOf(TMsgDlgButtons Buttons) {
  // mbYes is 0, so "none" has to be -1. The set Abort, Retry, Ignore gives Retry here, but -1 from
  // CancelButtonOf.
  if (Buttons.Contains(mbOK)) return mbOK;
  if (Buttons.Contains(mbYes)) return mbYes;
  return Buttons.Contains(mbRetry) ? int(mbRetry) : -1;
}

int CancelButtonOf(TMsgDlgButtons Buttons) {
  if (Buttons.Contains(mbCancel)) return mbCancel;
  if (Buttons.Contains(mbNo)) return mbNo;
  return Buttons.Contains(mbOK) ? int(mbOK) : -1;
}

// The dialog window: closing it by the frame ends it as its cancel button would.
class TMessageDialogForm : public TDialogForm {
  FW_COMPONENT(TMessageDialogForm, TDialogForm)
public:
  explicit TMessageDialogForm(TComponent* AOwner) : TDialogForm(AOwner) {}
  TMsgDlgType DlgType = mtInformation;
  TModalResult CancelResult = mrCancel;
  int HelpCtx = 0;

  void IconPaint(TObject* Sender) { DrawMessageIcon(static_cast<TPaintBox*>(Sender)->Canvas(), 0, 0, DlgType); }
  void HelpClick(TObject*) { MessageDlg(Format(SNoHelp, HelpCtx), mtInformation, {mbOK}, 0); }

protected:
  void DoClose(TCloseAction& Action) override {
    // A close by the frame arrives as mrCancel and is exchanged for the result of the button that
    // stands for cancelling: mrNo for Yes and No, mrOk for a lone OK.
    if (ModalResult() == mrCancel) SetModalResult(CancelResult);
    TDialogForm::DoClose(Action);
  }
};

FW_PUBLISHED(TMessageDialogForm) {}

// The size of Text in Font, its lines broken at words only where they are wider than MaxWidth.
TSize TextSizeIn(TFont* Font, const std::string& Text, int MaxWidth) {
  TCanvas Canvas;
  const HDC Dc = GetDC(nullptr);
  Canvas.SetHandle(Dc);
  Canvas.SetFont(Font);
  // Empty text is measured as a space, so it still gets the height of a line.
  const std::string Shown = Text.empty() ? std::string(" ") : Text;
  const TSize Size = controls_detail::TextBlockExtent(&Canvas, Shown, MaxWidth);
  // The canvas lets go of the context before it is released, or it would hold a handle that is no
  // longer valid.
  Canvas.SetHandle(nullptr);
  ReleaseDC(nullptr, Dc);
  return Size;
}

}  // namespace

TForm* CreateMessageDialog(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons) {
  // A dialog without buttons could not be answered, so an empty set becomes OK. The loop lists the
  // buttons by enum value, which fixes their order from left to right.
  if (Buttons.Empty()) Buttons = {mbOK};
  std::vector<TMsgDlgBtn> Shown;
  for (int B = mbYes; B <= mbHelp; ++B)
    if (Buttons.Contains(TMsgDlgBtn(B))) Shown.push_back(TMsgDlgBtn(B));
  return dialogs_detail::CreateMessageDialog(Msg, DlgType, Shown, DefaultButtonOf(Buttons),
                                             CancelButtonOf(Buttons));
}

TForm* dialogs_detail::CreateMessageDialog(const std::string& Msg, TMsgDlgType DlgType,
                                           const std::vector<TMsgDlgBtn>& Buttons, int Default,
                                           int Cancel) {
  // The form is freed if something below throws; release at the end hands it to the caller.
  TOwned<TMessageDialogForm> Form = MakeOwned<TMessageDialogForm>();
  TMessageDialogForm* F = Form.get();
  F->DlgType = DlgType;
  F->SetCaption(CaptionOf(DlgType));
  const bool HasIcon = DlgType != mtCustom;
  if (HasIcon) {
    auto* Image = AddControl<TPaintBox>(F, F, "Image", Bounds(Margin, Margin, IconSize, IconSize));
    Image->OnPaint = Bind<&TMessageDialogForm::IconPaint>(F);
  }
  // Messages wrap at half the screen's width, 960 on a screen of 1920, but the limit never falls
  // below 200.
  const int MaxText = std::max(200, GetSystemMetrics(SM_CXSCREEN) / 2);
  const TSize Text = TextSizeIn(F->Font(), Msg, MaxText);
  // With an icon the text starts at 10 + 32 + 10 = 52, without one at 10. Text lower than the icon
  // is centred on it: a height of 16 starts at 10 + (32 - 16) / 2 = 18.
  const int TextLeft = Margin + (HasIcon ? IconSize + Margin : 0);
  const int TextTop = Margin + (HasIcon && Text.cy < IconSize ? (IconSize - Text.cy) / 2 : 0);
  auto* Message = AddControl<TLabel>(F, F, "Message", Bounds(TextLeft, TextTop, Text.cx, Text.cy));
  // The measured bounds have to stay, so the label's own sizing is switched off before the caption
  // is set. An ampersand in the message shows as itself and marks no hotkey.
  Message->SetAutoSize(false);
  Message->SetWordWrap(true);
  Message->SetShowAccelChar(false);
  Message->SetCaption(Msg);

  std::vector<const TButtonInfo*> Shown;
  for (TMsgDlgBtn B : Buttons) Shown.push_back(&ButtonInfos[B]);
  // A button is at least 75 wide and grows with its caption, which is measured without the hotkey
  // mark because that takes no room.
  std::vector<int> Widths;
  for (const TButtonInfo* Info : Shown)
    Widths.push_back(std::max(ButtonMinWidth, TextSizeIn(F->Font(), StripHotkey(Info->Caption), 400).cx + 16));
  // Three buttons of 75 need 2 * 6 + 225 = 237, so the client area is at least 257 wide. The wider
  // of message and button row decides; if it is the row, it starts at 10.
  int ButtonsWidth = ButtonSpacing * (int(Shown.size()) - 1);
  for (int W : Widths) ButtonsWidth += W;
  const int ContentBottom = std::max(TextTop + Text.cy, HasIcon ? Margin + IconSize : 0);
  const int ClientWidth = std::max(TextLeft + Text.cx + Margin, ButtonsWidth + 2 * Margin);
  F->SetClientWidth(ClientWidth);
  F->SetClientHeight(ContentBottom + Margin + ButtonHeight + Margin);

  // With no button to stand for cancelling, the frame loses its icons, the close box among them.
  if (Cancel < 0) F->SetBorderIcons({});
  else F->CancelResult = ButtonInfos[Cancel].Result;
  int X = (ClientWidth - ButtonsWidth) / 2;
  for (size_t I = 0; I < Shown.size(); ++I) {
    const TButtonInfo* Info = Shown[I];
    // The distance from the table's start is the button's enum value. A Default or Cancel of -1
    // matches no row, so no button is marked.
    const int Kind = int(Info - ButtonInfos);
    TButton* Button = AddButton(F, F, Info->Name, Info->Caption,
                                Bounds(X, ContentBottom + Margin, Widths[I], ButtonHeight), Info->Result);
    if (Kind == mbHelp) Button->OnClick = Bind<&TMessageDialogForm::HelpClick>(F);
    if (Kind == Default) {
      Button->SetDefault(true);
      F->SetActiveControl(Button);
    }
    if (Kind == Cancel) Button->SetCancel(true);
    X += Widths[I] + ButtonSpacing;
  }
  return Form.release();
}

TModalResult MessageDlgPos(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                           int HelpCtx, int X, int Y) {
  TOwned<TForm> Form(CreateMessageDialog(Msg, DlgType, Buttons));
  // The cast holds because CreateMessageDialog makes a TMessageDialogForm, though it returns a
  // TForm.
  static_cast<TMessageDialogForm*>(Form.get())->HelpCtx = HelpCtx;
  // With both coordinates negative the form stays centred, as TDialogForm set it up. With one
  // given, the other is worked out here: a form 300 wide on a screen of 1920 goes to left 810.
  if (X >= 0 || Y >= 0) {
    Form->SetPosition(poDesigned);
    const TRect S{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    Form->SetLeft(X >= 0 ? X : (S.Width() - Form->Width()) / 2);
    Form->SetTop(Y >= 0 ? Y : (S.Height() - Form->Height()) / 2);
  }
  return Form->ShowModal();
}

TModalResult MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx) {
  return MessageDlgPos(Msg, DlgType, Buttons, HelpCtx, -1, -1);
}

// ---- Icons ----------------------------------------------------------------------------------------

namespace {

void DrawWarningIcon(TCanvas* C, int X, int Y) {
  C->Pen()->SetColor(clBlack);
  C->Pen()->SetWidth(1);
  C->Brush()->SetColor(clYellow);
  // The offsets stay within the 32 by 32 square at (X, Y). The brush fills the triangle yellow,
  // then turns black for the bar and dot of the exclamation mark.
  C->Polygon({{X + 15, Y + 1}, {X + 30, Y + 29}, {X + 1, Y + 29}});
  C->Brush()->SetColor(clBlack);
  C->FillRect(Bounds(X + 14, Y + 9, 4, 12));
  C->FillRect(Bounds(X + 14, Y + 23, 4, 3));
}

void DrawErrorIcon(TCanvas* C, int X, int Y) {
  C->Pen()->SetColor(clMaroon);
  C->Pen()->SetWidth(1);
  C->Brush()->SetColor(clRed);
  C->Ellipse(X + 1, Y + 1, X + 31, Y + 31);
  C->Pen()->SetColor(clWhite);
  C->Pen()->SetWidth(3);
  C->MoveTo(X + 10, Y + 10);
  C->LineTo(X + 22, Y + 22);
  C->MoveTo(X + 22, Y + 10);
  C->LineTo(X + 10, Y + 22);
  // The cross needs a pen of 3; the width goes back to 1 for what is drawn next on this canvas.
  C->Pen()->SetWidth(1);
}

// A white disc with a blue sign: 'i' for information, '?' for a question.
void DrawSignIcon(TCanvas* C, int X, int Y, bool Question) {
  C->Pen()->SetColor(clNavy);
  C->Pen()->SetWidth(1);
  C->Brush()->SetColor(clWhite);
  C->Ellipse(X + 1, Y + 1, X + 31, Y + 31);
  C->Brush()->SetColor(clBlue);
  if (!Question) {
    C->FillRect(Bounds(X + 14, Y + 7, 4, 4));
    C->FillRect(Bounds(X + 14, Y + 13, 4, 12));
    return;
  }
  // The brush is cleared so that the text paints no background over the disc. The negative font
  // height asks for a character height of 22, without internal leading.
  C->Brush()->SetStyle(bsClear);
  C->Font()->SetName("Arial");
  C->Font()->SetHeight(-22);
  C->Font()->SetStyle({fsBold});
  C->Font()->SetColor(clBlue);
  TRect R = Bounds(X, Y + 1, IconSize, IconSize);
  controls_detail::DrawCanvasText(C, "?", R, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace

void DrawMessageIcon(TCanvas* Canvas, int X, int Y, TMsgDlgType DlgType) {
  switch (DlgType) {
    case mtWarning: DrawWarningIcon(Canvas, X, Y); break;
    case mtError: DrawErrorIcon(Canvas, X, Y); break;
    case mtInformation: DrawSignIcon(Canvas, X, Y, false); break;
    case mtConfirmation: DrawSignIcon(Canvas, X, Y, true); break;
    case mtCustom: break;
  }
}

}  // namespace fw
