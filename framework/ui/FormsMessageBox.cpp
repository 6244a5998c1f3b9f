// Message boxes: a modal dialog of our own with an icon, the text and the classic buttons of
// the MB_* flags, answering IDOK, IDCANCEL, IDYES ... as the classic call does.
#include "framework/ui/Forms.h"

#include <cctype>

#include "framework/ui/UiConsts.h"
#include "framework/win/WinGdi.h"

namespace fw {

namespace {

constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 23;
constexpr int ButtonSpacing = 6;
constexpr int Margin = 12;
constexpr int IconSize = 32;
constexpr int MaxTextWidth = 420;

// Whether Key is the accelerator ('&x') of Caption.
bool IsAccel(WPARAM Key, const std::string& Caption) {
  const size_t Amp = Caption.find('&');
  if (Amp == std::string::npos || Amp + 1 >= Caption.size() || Key > 0x7F) return false;
  return std::toupper(static_cast<unsigned char>(Caption[Amp + 1])) == std::toupper(int(Key));
}

// A push button of the message box: a raised face with its caption, sunken while pressed, a
// focus rectangle when focused; Enter presses the default one, Escape the cancel one, Space the
// focused one, and its accelerator character presses it too.
class TMessageButton : public TCustomControl {
  FW_COMPONENT(TMessageButton, TCustomControl)
public:
  explicit TMessageButton(TComponent* AOwner) : TCustomControl(AOwner) {
    SetTabStop(true);
    SetColor(clBtnFace);
    SetBounds(0, 0, ButtonWidth, ButtonHeight);
  }
  int Id = IDOK;
  bool IsDefault = false;
  bool IsCancel = false;

protected:
  void Click() override {
    if (TCustomForm* Form = GetParentForm(this)) Form->SetModalResult(TModalResult(Id));
    TCustomControl::Click();
  }
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    if (Button == mbLeft) {
      if (CanFocus()) SetFocus();
      SetPressed(true);
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
  }
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    if (Button == mbLeft) SetPressed(false);
    TCustomControl::MouseUp(Button, Shift, X, Y);
  }
  void KeyUp(WORD& Key, TShiftState Shift) override {
    if (Key == VK_SPACE) Click();
    TCustomControl::KeyUp(Key, Shift);
  }
  void CMDialogKey(TWMKey& Message) override {
    const bool Plain = KeyDataToShiftState(Message.KeyData).Empty();
    if (Plain && ((Message.CharCode == VK_RETURN && IsActiveDefault()) ||
                  (Message.CharCode == VK_ESCAPE && IsCancel))) {
      Click();
      Message.Result = 1;
    }
  }
  void CMDialogChar(TWMKey& Message) override {
    if (IsAccel(Message.CharCode, Caption()) && CanFocus()) {
      Click();
      Message.Result = 1;
    }
  }
  void DoEnter() override {
    Invalidate();
    TCustomControl::DoEnter();
  }
  void DoExit() override {
    Invalidate();
    TCustomControl::DoExit();
  }
  void Paint() override {
    TCanvas* C = Canvas();
    TRect R = ClientRect();
    const bool Focus = Focused();
    const bool Default = IsActiveDefault() || Focus;
    if (Default) {
      C->Brush()->SetColor(clWindowFrame);
      C->FrameRect(R);
      R = R.Inflate(-1, -1);
    }
    DrawEdge(C->Handle(), &R, FPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    if (FPressed) R = R.Offset(1, 1);
    C->SetFont(Font());
    controls_detail::DrawCanvasText(C, Caption(), R, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (Focus) C->DrawFocusRect(ClientRect().Inflate(-4, -4));
  }

private:
  // The default button answers Enter unless another button has the focus.
  bool IsActiveDefault() const {
    const TCustomForm* Form = GetParentForm(this);
    const auto* Focus = Form ? dyn_cast<TMessageButton>(Form->ActiveControl()) : nullptr;
    return Focus ? Focus == this : IsDefault;
  }
  void SetPressed(bool Value) {
    if (FPressed == Value) return;
    FPressed = Value;
    Repaint();
  }
  bool FPressed = false;
};

FW_PUBLISHED(TMessageButton) {}

// The dialog: the icon at the top left, the text beside it, the buttons centred below.
class TMessageForm : public TForm {
  FW_COMPONENT(TMessageForm, TForm)
public:
  explicit TMessageForm(TComponent* AOwner) : TForm(AOwner) {
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
  }
  std::string Text;
  UINT Icon = 0;
  TRect TextRect;

protected:
  void Paint() override {
    TCanvas* C = Canvas();
    if (Icon) DrawIcon(C);
    C->SetFont(Font());
    TRect R = TextRect;
    controls_detail::DrawCanvasText(C, Text, R, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  }

private:
  // A round sign in the classic colours with its letter: stop, question, warning, information.
  void DrawIcon(TCanvas* C) {
    const TRect R = Bounds(Margin, Margin, IconSize, IconSize);
    const char* Letter = "i";
    TColor Fill = clBlue;
    switch (Icon) {
      case MB_ICONHAND: Letter = "X"; Fill = clRed; break;
      case MB_ICONQUESTION: Letter = "?"; Fill = clBlue; break;
      case MB_ICONEXCLAMATION: Letter = "!"; Fill = clYellow; break;
      default: break;
    }
    C->Pen()->SetColor(clBlack);
    C->Brush()->SetColor(Fill);
    C->Ellipse(R);
    C->Font()->SetStyle({fsBold});
    C->Font()->SetHeight(-20);
    C->Font()->SetColor(Icon == MB_ICONEXCLAMATION ? clBlack : clWhite);
    TRect T = R;
    controls_detail::DrawCanvasText(C, Letter, T, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
};

FW_PUBLISHED(TMessageForm) {}

struct TButtonSpec {
  int Id;
  const char* Caption;
};

std::vector<TButtonSpec> ButtonsOf(UINT Type) {
  switch (Type) {
    case MB_OKCANCEL: return {{IDOK, SMsgDlgOK}, {IDCANCEL, SMsgDlgCancel}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, SMsgDlgAbort}, {IDRETRY, SMsgDlgRetry}, {IDIGNORE, SMsgDlgIgnore}};
    case MB_YESNOCANCEL: return {{IDYES, SMsgDlgYes}, {IDNO, SMsgDlgNo}, {IDCANCEL, SMsgDlgCancel}};
    case MB_YESNO: return {{IDYES, SMsgDlgYes}, {IDNO, SMsgDlgNo}};
    case MB_RETRYCANCEL: return {{IDRETRY, SMsgDlgRetry}, {IDCANCEL, SMsgDlgCancel}};
    default: return {{IDOK, SMsgDlgOK}};
  }
}

// The answer Escape and the close box give: Cancel where there is one, OK when OK is all.
int CancelIdOf(UINT Type) {
  switch (Type) {
    case MB_OK: return IDOK;
    case MB_OKCANCEL: case MB_YESNOCANCEL: case MB_RETRYCANCEL: return IDCANCEL;
    default: return 0;
  }
}

TSize MeasureText(TFont* Font, const std::string& Text) {
  TCanvas C;
  const HDC DC = GetDC(nullptr);
  C.SetHandle(DC);
  C.SetFont(Font);
  const TSize Size = controls_detail::TextBlockExtent(&C, Text.empty() ? std::string(" ") : Text, MaxTextWidth);
  C.SetHandle(nullptr);
  ReleaseDC(nullptr, DC);
  return Size;
}

}  // namespace

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, UINT Flags) {
  const UINT Type = Flags & MB_TYPEMASK;
  const std::vector<TButtonSpec> Specs = ButtonsOf(Type);
  auto Form = std::unique_ptr<TMessageForm, void (*)(TMessageForm*)>(new TMessageForm(nullptr),
                                                                      [](TMessageForm* F) { Free(F); });
  Form->SetCaption(Caption.empty() ? (FTitle.empty() ? std::string(SMsgDlgError) : FTitle) : Caption);
  Form->Text = Text;
  Form->Icon = Flags & MB_ICONMASK;
  if (!CancelIdOf(Type)) Form->SetBorderIcons({});
  const TSize TextSize = MeasureText(Form->Font(), Text);
  const int TextLeft = Margin + (Form->Icon ? IconSize + Margin : 0);
  const int TextTop = Margin + (Form->Icon && TextSize.cy < IconSize ? (IconSize - TextSize.cy) / 2 : 0);
  Form->TextRect = Bounds(TextLeft, TextTop, TextSize.cx, TextSize.cy);
  const int ButtonsWidth = int(Specs.size()) * ButtonWidth + int(Specs.size() - 1) * ButtonSpacing;
  const int ContentBottom = std::max(TextTop + TextSize.cy, Form->Icon ? Margin + IconSize : 0);
  const int ClientW = std::max(TextLeft + TextSize.cx + Margin, ButtonsWidth + 2 * Margin);
  Form->SetClientWidth(ClientW);
  Form->SetClientHeight(ContentBottom + Margin + ButtonHeight + Margin);
  const UINT DefIndex = (Flags & MB_DEFMASK) >> 8;
  const int CancelId = CancelIdOf(Type);
  int X = (ClientW - ButtonsWidth) / 2;
  for (size_t I = 0; I < Specs.size(); ++I) {
    auto* B = new TMessageButton(Form.get());
    B->SetParent(Form.get());
    B->Id = Specs[I].Id;
    B->SetCaption(Specs[I].Caption);
    B->IsDefault = I == (DefIndex < Specs.size() ? DefIndex : 0);
    B->IsCancel = Specs[I].Id == CancelId;
    B->SetBounds(X, ContentBottom + Margin, ButtonWidth, ButtonHeight);
    if (B->IsDefault) Form->SetActiveControl(B);
    X += ButtonWidth + ButtonSpacing;
  }
  const TModalResult Result = Form->ShowModal();
  return Result == mrCancel && CancelId ? CancelId : int(Result);
}

void ShowMessage(const std::string& Msg) { Application->MessageBox(Msg, "", MB_OK); }

}  // namespace fw
