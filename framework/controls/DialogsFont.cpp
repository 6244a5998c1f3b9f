// Dialogs: the font dialog. Faces come from the font engine's classic names (those that find an
// installed face) and from the families the font system lists; every face here is a scalable outline
// font, so the options about raster, vector and OEM fonts have nothing to leave out.

#include <algorithm>

#include "framework/controls/DialogsDetail.h"
#include "framework/controls/DlgConsts.h"
#include "framework/controls/ExtCtrls.h"
#include "framework/controls/ListBoxes.h"
#include "framework/ui/ControlKit.h"

namespace fw {

namespace dialogs_detail {

namespace {

// The classic faces hosts name in their layouts; shown when the engine maps them to a face.
constexpr const char* ClassicFaces[] = {"Arial", "Courier New", "MS Sans Serif", "Tahoma", "Times New Roman", "Verdana"};

// These are only suggestions: a size such as 13 can be typed, since Validate checks the number and
// the limits but not this list.
constexpr int StandardSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The order matters: an entry's index here is also its index in the colour combo, and TakeInto
// uses it to get back to the colour.
constexpr TColor EffectColors[] = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray,
                                   clSilver, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite};

std::string ColorName(TColor Color) {
  const std::string Name = ColorToString(Color);
  // clNavy is listed as "Navy"; a name without the prefix, or one that is nothing but the prefix,
  // stays whole.
  return Name.size() > 2 && Name.compare(0, 2, "cl") == 0 ? Name.substr(2) : Name;
}

// The style list's entries in order: regular, italic, bold, bold italic.
int StyleIndexOf(TFontStyles Style) {
  // Bold counts 2 and italic 1, so bold italic is 3. Build must fill the style list in this order,
  // and TakeInto reads the same two bits back.
  return (Style.Contains(fsBold) ? 2 : 0) + (Style.Contains(fsItalic) ? 1 : 0);
}

}  // namespace

// ---- The dialog window ------------------------------------------------------------------------------

class TFontDialogForm : public TDialogForm {
  FW_COMPONENT(TFontDialogForm, TDialogForm)
public:
  explicit TFontDialogForm(TComponent* AOwner) : TDialogForm(AOwner) {}

  void Build(TFontDialog* ADialog);

  // Handlers
  void FaceListClick(TObject*);
  void StyleListClick(TObject*);
  void SizeListClick(TObject*);
  void Changed(TObject*);
  void OKClick(TObject*);
  void ApplyClick(TObject*);

private:
  static TListBox* SelectIn(TListBox* List, const std::string& Text);
  bool Validate();
  void TakeInto(TFont* Font) const;
  int ChosenSize() const;

  // The cast holds because Build sets a TFontDialog as the client. The result can be null, so
  // Changed, OKClick and ApplyClick test it first.
  TFontDialog* Dialog() const { return static_cast<TFontDialog*>(Client()); }

  TEdit* FFaceEdit = nullptr;
  TListBox* FFaceList = nullptr;
  TEdit* FStyleEdit = nullptr;
  TListBox* FStyleList = nullptr;
  TEdit* FSizeEdit = nullptr;
  TListBox* FSizeList = nullptr;
  TCheckBox* FStrikeOutCheck = nullptr;
  TCheckBox* FUnderlineCheck = nullptr;
  TComboBox* FColorCombo = nullptr;
  TPanel* FSample = nullptr;
};

FW_PUBLISHED(TFontDialogForm) {}

// Reads the options once, so a later change to them does not alter the lists of an open window.
// The change handlers of the edits are attached only after the first values are in, and Changed
// then runs once with all the controls in place.
void TFontDialogForm::Build(TFontDialog* ADialog) {
  SetClient(ADialog);
  const TFontDialogOptions Options = ADialog->Options();
  const TFont* Font = ADialog->Font();
  SetClientWidth(430);
  SetClientHeight(268);
  const TNotifyEvent OnChanged = Bind<&TFontDialogForm::Changed>(this);

  FFaceEdit = AddControl<TEdit>(this, this, "FaceEdit", Bounds(8, 24, 150, 21));
  AddLabel(this, this, "FaceLabel", SFontFaceLabel, {8, 8}, FFaceEdit);
  FFaceList = AddControl<TListBox>(this, this, "FaceList", Bounds(8, 48, 150, 100));
  FFaceList->SetSorted(true);
  for (const std::string& Face : TFontDialog::FaceNames())
    if (!Options.Contains(fdFixedPitchOnly) || IsFixedPitchFace(Face)) FFaceList->Items()->Add(Face);
  FFaceList->OnClick = Bind<&TFontDialogForm::FaceListClick>(this);

  FStyleEdit = AddControl<TEdit>(this, this, "StyleEdit", Bounds(166, 24, 100, 21));
  AddLabel(this, this, "StyleLabel", SFontStyleLabel, {166, 8}, FStyleEdit);
  FStyleList = AddControl<TListBox>(this, this, "StyleList", Bounds(166, 48, 100, 100));
  for (const char* S : {SFontRegular, SFontItalic, SFontBold, SFontBoldItalic}) FStyleList->Items()->Add(S);
  FStyleList->OnClick = Bind<&TFontDialogForm::StyleListClick>(this);

  FSizeEdit = AddControl<TEdit>(this, this, "SizeEdit", Bounds(274, 24, 56, 21));
  AddLabel(this, this, "SizeLabel", SFontSizeLabel, {274, 8}, FSizeEdit);
  FSizeList = AddControl<TListBox>(this, this, "SizeList", Bounds(274, 48, 56, 100));
  for (int Size : StandardSizes) {
    // A limit of zero or less is open on that side: with fdLimitSize, a minimum of 10 and a
    // maximum of 0, the list runs from 10 to 72.
    const bool InRange = !Options.Contains(fdLimitSize) ||
                         ((ADialog->MinFontSize() <= 0 || Size >= ADialog->MinFontSize()) &&
                          (ADialog->MaxFontSize() <= 0 || Size <= ADialog->MaxFontSize()));
    if (InRange) FSizeList->Items()->Add(IntToStr(Size));
  }
  FSizeList->OnClick = Bind<&TFontDialogForm::SizeListClick>(this);

  // mrNone keeps the button from closing the window by itself; OKClick sets the result once the
  // input has passed Validate.
  TButton* OK = AddButton(this, this, "OKButton", SOKButton, Bounds(342, 24, 80, 25), mrNone);
  OK->SetDefault(true);
  OK->OnClick = Bind<&TFontDialogForm::OKClick>(this);
  AddButton(this, this, "CancelButton", SCancelButton, Bounds(342, 55, 80, 25), mrCancel)->SetCancel(true);
  if (Options.Contains(fdApplyButton))
    AddButton(this, this, "ApplyButton", SApplyButton, Bounds(342, 86, 80, 25), mrNone)->OnClick =
        Bind<&TFontDialogForm::ApplyClick>(this);

  auto* Effects = AddControl<TGroupBox>(this, this, "EffectsGroup", Bounds(8, 158, 150, 102));
  Effects->SetCaption(SFontEffects);
  // The group is hidden rather than left out, so the pointers to its controls are set in either
  // case.
  Effects->SetVisible(Options.Contains(fdEffects));
  FStrikeOutCheck = AddControl<TCheckBox>(this, Effects, "StrikeOutCheck", Bounds(10, 18, 130, 17));
  FStrikeOutCheck->SetCaption(SFontStrikeOut);
  FStrikeOutCheck->SetChecked(Font->Style().Contains(fsStrikeOut));
  FStrikeOutCheck->OnClick = OnChanged;
  FUnderlineCheck = AddControl<TCheckBox>(this, Effects, "UnderlineCheck", Bounds(10, 38, 130, 17));
  FUnderlineCheck->SetCaption(SFontUnderline);
  FUnderlineCheck->SetChecked(Font->Style().Contains(fsUnderline));
  FUnderlineCheck->OnClick = OnChanged;
  FColorCombo = AddControl<TComboBox>(this, Effects, "ColorCombo", Bounds(10, 72, 130, 21));
  FColorCombo->SetStyle(csDropDownList);
  AddLabel(this, Effects, "ColorLabel", SFontColorLabel, {10, 57}, FColorCombo);
  int ColorIndex = -1;
  for (TColor C : EffectColors) {
    // Compared as RGB, so a system colour that resolves to a palette colour selects that entry.
    // The count is taken before the Add below and is therefore the index this entry is about to
    // get.
    if (ColorToRGB(C) == ColorToRGB(Font->Color())) ColorIndex = FColorCombo->Items()->Count();
    FColorCombo->Items()->Add(ColorName(C));
  }
  if (ColorIndex < 0) {   // a colour of its own keeps its place at the end
    ColorIndex = FColorCombo->Items()->Count();
    // The palette fills indexes 0 to 15, so this entry gets 16. TakeInto finds no palette colour
    // there and leaves the font's own.
    FColorCombo->Items()->Add(ColorName(Font->Color()));
  }
  FColorCombo->SetItemIndex(ColorIndex);
  FColorCombo->OnChange = OnChanged;

  auto* SampleGroup = AddControl<TGroupBox>(this, this, "SampleGroup", Bounds(166, 158, 256, 102));
  SampleGroup->SetCaption(SFontSample);
  FSample = AddControl<TPanel>(this, SampleGroup, "SamplePanel", Bounds(10, 18, 236, 74));
  FSample->SetBevelOuter(bvLowered);
  FSample->SetCaption(SFontSampleText);

  // With a fdNo...Sel option the edit starts empty, and TakeInto keeps that part of the font until
  // the user fills it in.
  if (!Options.Contains(fdNoFaceSel)) FFaceEdit->SetText(Font->Name());
  if (!Options.Contains(fdNoStyleSel)) FStyleEdit->SetText(FStyleList->Items()->Strings(StyleIndexOf(Font->Style())));
  if (!Options.Contains(fdNoSizeSel)) FSizeEdit->SetText(IntToStr(Font->Size()));
  SelectIn(FFaceList, FFaceEdit->Text());
  SelectIn(FStyleList, FStyleEdit->Text());
  SelectIn(FSizeList, FSizeEdit->Text());
  FFaceEdit->OnChange = OnChanged;
  FStyleEdit->OnChange = OnChanged;
  FSizeEdit->OnChange = OnChanged;
  SetActiveControl(FFaceEdit);
  Changed(nullptr);
}

TListBox* TFontDialogForm::SelectIn(TListBox* List, const std::string& Text) {
  // A text that is not in the list gives -1, which leaves no row selected.
  List->SetItemIndex(List->Items()->IndexOf(Text));
  return List;
}

void TFontDialogForm::FaceListClick(TObject*) {
  // The edit holds the choice and the list only fills it; Validate and TakeInto read the face from
  // the edit, not from the selected row. A click with no row selected changes nothing.
  if (FFaceList->ItemIndex() >= 0) FFaceEdit->SetText(FFaceList->Items()->Strings(FFaceList->ItemIndex()));
}

void TFontDialogForm::StyleListClick(TObject*) {
  if (FStyleList->ItemIndex() >= 0) FStyleEdit->SetText(FStyleList->Items()->Strings(FStyleList->ItemIndex()));
}

void TFontDialogForm::SizeListClick(TObject*) {
  if (FSizeList->ItemIndex() >= 0) FSizeEdit->SetText(FSizeList->Items()->Strings(FSizeList->ItemIndex()));
}

// Zero means no usable size: an empty text or "abc" gives 0, while " 12 " gives 12.
int TFontDialogForm::ChosenSize() const { return StrToIntDef(Trim(FSizeEdit->Text()), 0); }

// What the dialog shows now, into Font; parts left empty keep Font's own.
void TFontDialogForm::TakeInto(TFont* Font) const {
  const std::string Face = Trim(FFaceEdit->Text());
  if (!Face.empty()) Font->SetName(Face);
  if (ChosenSize() > 0) Font->SetSize(ChosenSize());
  TFontStyles Style = Font->Style();
  const int StyleIndex = FStyleList->Items()->IndexOf(Trim(FStyleEdit->Text()));
  // A text that names none of the four styles leaves bold and italic as the font has them.
  if (StyleIndex >= 0) {
    Style.Exclude(fsBold);
    Style.Exclude(fsItalic);
    // The bits of StyleIndexOf: index 2 sets bold alone, index 3 sets both.
    if (StyleIndex & 2) Style.Include(fsBold);
    if (StyleIndex & 1) Style.Include(fsItalic);
  }
  // Without fdEffects the group is hidden, so its controls are ignored and underline, strikeout
  // and colour stay as the font has them.
  if (Dialog()->Options().Contains(fdEffects)) {
    Style.Exclude(fsUnderline);
    Style.Exclude(fsStrikeOut);
    if (FUnderlineCheck->Checked()) Style.Include(fsUnderline);
    if (FStrikeOutCheck->Checked()) Style.Include(fsStrikeOut);
    const int C = FColorCombo->ItemIndex();
    // The bound leaves out the extra entry Build adds for a colour outside the palette.
    if (C >= 0 && C < int(std::size(EffectColors))) Font->SetColor(EffectColors[C]);
  }
  Font->SetStyle(Style);
}

void TFontDialogForm::Changed(TObject*) {
  if (!Dialog()) return;
  SelectIn(FFaceList, Trim(FFaceEdit->Text()));
  // A working copy, so that trying out choices does not touch the dialog's font.
  TFont Sample;
  Sample.Assign(Dialog()->Font());
  TakeInto(&Sample);
  FSample->SetFont(&Sample);
}

// Checks the face, then the size, then the limits, and stops at the first failure after telling
// the user. It changes neither the controls nor the font.
bool TFontDialogForm::Validate() {
  const TFontDialogOptions Options = Dialog()->Options();
  const std::string Face = Trim(FFaceEdit->Text());
  if (Options.Contains(fdForceFontExist) && FFaceList->Items()->IndexOf(Face) < 0) {
    MessageDlg(SFontNoFace, mtWarning, {mbOK}, 0);
    return false;
  }
  const std::string SizeText = Trim(FSizeEdit->Text());
  int Size = 0;
  // An empty size passes with Size still 0, which skips the limit test below and makes TakeInto
  // keep the font's size. "abc", "0" and "-3" are refused.
  if (!SizeText.empty() && (!TryStrToInt(SizeText, Size) || Size <= 0)) {
    MessageDlg(SFontSizeNumber, mtWarning, {mbOK}, 0);
    return false;
  }
  const int Min = Dialog()->MinFontSize(), Max = Dialog()->MaxFontSize();
  // Each limit counts only when it is positive: with a minimum of 8 and a maximum of 0, 6 is
  // refused and 200 passes.
  if (Options.Contains(fdLimitSize) && Size > 0 && ((Min > 0 && Size < Min) || (Max > 0 && Size > Max))) {
    MessageDlg(Format(SFontBadSize, Min, Max), mtWarning, {mbOK}, 0);
    return false;
  }
  return true;
}

void TFontDialogForm::OKClick(TObject*) {
  if (!Dialog()) return;
  TComponentGuard Alive(this);
  // The message box in Validate lets other code run, which may free this form or detach its
  // client. Alive is tested before Dialog(), because Dialog() reads the form.
  if (!Validate() || !Alive.Alive() || !Dialog()) return;
  // Besides ApplyClick, this is the only place where the window writes to the dialog's font, so
  // Cancel leaves it alone unless Apply was used.
  TakeInto(Dialog()->Font());
  SetModalResult(mrOk);
}

void TFontDialogForm::ApplyClick(TObject*) {
  if (!Dialog()) return;
  TComponentGuard Alive(this);
  if (!Validate() || !Alive.Alive() || !Dialog()) return;
  TakeInto(Dialog()->Font());
  // The font is updated first so that the handler reads the new values. No modal result is set, so
  // the window stays open.
  Dialog()->DoApply(Handle());
}

}  // namespace dialogs_detail

using namespace dialogs_detail;

// ---------------------------------------------------------------------------------------------
// TFontDialog

FW_PUBLISHED(TFontDialog) {
  p.Property("Font", &TFontDialog::Font, &TFontDialog::SetFont);
  p.Property("MaxFontSize", &TFontDialog::MaxFontSize, &TFontDialog::SetMaxFontSize).Default(0);
  p.Property("MinFontSize", &TFontDialog::MinFontSize, &TFontDialog::SetMinFontSize).Default(0);
  p.Property("Options", &TFontDialog::Options, &TFontDialog::SetOptions).Default(TFontDialogOptions{fdEffects});
  p.Event("OnApply", &TFontDialog::OnApply);
}

TFontDialog::TFontDialog(TComponent* AOwner) : TCommonDialog(AOwner), FFont(std::make_unique<TFont>()) {}

TFontDialog::~TFontDialog() = default;

std::vector<std::string> TFontDialog::FaceNames() {
  // Built on the first call and kept, so fonts installed later do not show up while the program
  // runs. Callers get a copy.
  static const std::vector<std::string> Names = [] {
    std::vector<std::string> List;
    for (const char* Face : ClassicFaces) {
      if (IsInstalledFace(Face)) List.emplace_back(Face);
    }
    for (std::string& Family : InstalledFontFamilies()) List.push_back(std::move(Family));
    // Sorting comes first because unique drops only neighbours. A classic face that the font
    // system also lists, even in another case, ends up next to its twin and is kept once.
    std::sort(List.begin(), List.end(), [](const std::string& A, const std::string& B) {
      return AnsiCompareText(A, B) < 0;
    });
    List.erase(std::unique(List.begin(), List.end(),
                           [](const std::string& A, const std::string& B) { return AnsiSameText(A, B); }),
               List.end());
    return List;
  }();
  return Names;
}

bool TFontDialog::Execute() {
  // A new form for each call, so changes to the options or the font since the last call are picked
  // up by Build.
  TOwned<TFontDialogForm> Form = MakeOwned<TFontDialogForm>();
  Form->Build(this);
  return RunModal(Form.get(), SFontTitle);
}

void TFontDialog::DoApply(HWND Wnd) {
  if (OnApply.Assigned()) OnApply(this, Wnd);
}

}  // namespace fw
