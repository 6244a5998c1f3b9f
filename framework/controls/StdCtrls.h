// The standard controls: labels, single-line edits and memos, push buttons, check boxes, radio
// buttons and group boxes, drawn by us in the classic 3D look.
//
// Sections: types · TCustomLabel/TLabel · TCustomEdit/TEdit · TCustomMemo/TMemo ·
// TButtonControl · TButton · TCustomCheckBox/TCheckBox · TRadioButton · TCustomGroupBox/TGroupBox ·
// registration.
//
// Sources: StdCtrls.cpp (labels, group boxes, registration), StdCtrlsEdit.cpp (the editing
// shared by edits and memos), StdCtrlsMemo.cpp (lines, wrapping and scrolling of memos),
// StdCtrlsButtons.cpp (push buttons, check boxes, radio buttons).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/Lists.h"
#include "framework/ui/ControlKit.h"
#include "framework/ui/Controls.h"

namespace fw {

class TWindowScrollBars;
class TMemoStrings;
enum TScrollBarKind : uint8_t;
enum class TScrollCode : uint8_t;

// ---- Types ------------------------------------------------------------------------------------

enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
FW_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter)
// The taLeftJustify..taRightJustify part of TAlignment, for the side a check box's text is on:
// the same C++ type published under its own type information.
using TLeftRight = TAlignment;
const TTypeInfo* LeftRightTypeInfo();

enum TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };
FW_ENUM(TTextLayout, tlTop, tlCenter, tlBottom)

enum TEditCharCase : uint8_t { ecNormal, ecUpperCase, ecLowerCase };
FW_ENUM(TEditCharCase, ecNormal, ecUpperCase, ecLowerCase)

enum TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
FW_ENUM(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth)

enum TCheckBoxState : uint8_t { cbUnchecked, cbChecked, cbGrayed };
FW_ENUM(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed)

// ---- TCustomLabel / TLabel ----------------------------------------------------------------------

// Text on its parent, with an '&' accelerator that focuses FocusControl.
class TCustomLabel : public TGraphicControl {
  FW_COMPONENT(TCustomLabel, TGraphicControl)
public:
  explicit TCustomLabel(TComponent* AOwner);
  ~TCustomLabel() override;

  // Text layout
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool Value);
  // The size follows the caption (the height only, with WordWrap).
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);

  // The control the accelerator focuses: kept with free notification.
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);

protected:
  void Paint() override;
  void WndProc(TMessage& Message) override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The caption as drawn: the text itself, or "&" doubled when accelerators are off.
  virtual std::string GetLabelText() const;
  // Draws (or with DT_CALCRECT measures) the text into Rect.
  virtual void DoDrawText(TRect& Rect, UINT Flags);
  virtual void AdjustBounds();

private:
  UINT TextFlags() const;
  void CMDialogChar(TWMKey& Message);

  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FWordWrap = false;
  bool FShowAccelChar = true;
  bool FAutoSize = true;
  bool FTransparent = false;
  TWinControl* FFocusControl = nullptr;
};

class TLabel : public TCustomLabel {
  FW_COMPONENT(TLabel, TCustomLabel)
public:
  using TCustomLabel::TCustomLabel;
};

// ---- TCustomEdit / TEdit ------------------------------------------------------------------------

// An editable line of text: caret, selection with the mouse and the keyboard, the program's
// clipboard, and horizontal scrolling when the text is wider than the box. The memo extends it
// to many lines. Positions (SelStart, SelLength) count characters, not bytes.
class TCustomEdit : public TWinControl {
  FW_COMPONENT(TCustomEdit, TWinControl)
public:
  explicit TCustomEdit(TComponent* AOwner);
  ~TCustomEdit() override;

  // Selection. SelStart is the caret when nothing is selected; SelText replaces the selection.
  int SelStart() const;
  void SetSelStart(int Value);
  int SelLength() const;
  void SetSelLength(int Value);
  std::string SelText() const;
  void SetSelText(const std::string& Value);
  void SelectAll();
  void ClearSelection();

  // Editing
  void Clear();
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  bool CanUndo() const { return FUndo.Valid; }
  void Undo();
  void ClearUndo() { FUndo = {}; }

  // The classic context menu, which a right click shows when the edit has no PopupMenu of its
  // own: Undo, Cut, Copy, Paste, Delete and Select All, each enabled as it applies now. An item's
  // Tag is its TEditCommand; RunCommand does what it says.
  enum class TEditCommand : uint8_t { Undo, Cut, Copy, Paste, Delete, SelectAll };
  std::unique_ptr<TPopupMenu> MakeContextMenu();
  bool CanRunCommand(TEditCommand Command) const;
  void RunCommand(TEditCommand Command);

  // Settings
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool Value) { FAutoSelect = Value; }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase Value);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  // Characters the user may type or paste; 0 for no limit. Text set by the program is kept whole.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value);
  // Each character shows as this one (and the text cannot be copied); '\0' shows the text.
  char PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(char Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // Set by every change the user makes; the program may clear it. Setting Text clears it.
  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }

  // Events
  TNotifyEvent OnChange;

protected:
  // Behaviour
  virtual void Change();
  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;
  void PaintWindow(HDC DC) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void DoEnter() override;
  void Loaded() override;
  bool CanResize(int& NewWidth, int& NewHeight) override;

  // The text as characters, for the editing and the memo's layout.
  const std::u32string& Chars() const { return FChars; }
  int CaretPos() const { return FCaret; }
  // Moves the caret, extending the selection from the anchor when Extend.
  enum class TExtend : uint8_t { No, Yes };
  void MoveCaret(int Pos, TExtend Extend);
  // Replaces the selection with Value as the user's input: MaxLength, CharCase and ReadOnly
  // apply, the change can be undone and marks the edit modified.
  void ReplaceSelection(std::u32string_view Value);
  // Is the user's character Key input the edit takes (the memo also takes line breaks and tabs)?
  virtual bool AcceptsChar(char32_t Key) const;

  // Layout, in client coordinates. The single-line edit has one line; the memo overrides these.
  virtual bool IsMultiLine() const { return false; }
  virtual int LineCount() const { return 1; }
  virtual int LineStart(int Line) const;
  virtual int LineEnd(int Line) const;   // just past the last character shown on the line
  virtual int LineOfPos(int Pos) const;
  virtual void TextChanged();            // after every change of the text
  virtual void EnsureCaretVisible();
  TRect TextRect() const;                // the client area less the margins
  int LineHeight() const;
  // Where character boundary Pos is across its line, from the left of the text area unscrolled.
  int PosToX(int Pos) const;
  // The boundaries of the characters of a line, from its start: one more than its characters.
  std::vector<int> LineLayout(int Line) const;
  // How far a line is moved right by the text's alignment.
  virtual int LineOffset(int) const { return 0; }
  // The character nearest to the client point, for the mouse.
  int PosAtPoint(TPoint Point) const;
  int FirstVisibleLine() const { return FTopLine; }
  void SetFirstVisibleLine(int Value);
  int ScrollX() const { return FScrollX; }
  void SetScrollX(int Value);
  int VisibleLineCount() const;
  // After the text scrolled (the memo's scroll bars follow).
  virtual void ScrollChanged() {}

  // Painting: the text over the background, and the caret while it shows.
  virtual void PaintText(TCanvas* ACanvas);
  // The caret is in the shown phase of its blinking (and the edit has the focus).
  bool CaretShown() const { return FCaretShown && Focused(); }

private:
  struct TUndoState {
    bool Valid = false;
    std::u32string Chars;
    int Caret = 0;
    int Anchor = 0;
  };

  // Text
  bool SyncFromText();
  void SetChars(std::u32string Value, int Caret, int Anchor);
  std::u32string ShownChars(int From, int To) const;
  std::u32string CasedChars(std::u32string_view Value) const;

  // Keys and mouse
  void WMChar(TWMChar& Message);
  void WMContextMenu(TWMContextMenu& Message);
  void WMGetDlgCode(TMessage& Message);
  void HandleEditKey(WORD Key, TShiftState Shift);
  int WordStart(int Pos) const;
  int WordEnd(int Pos) const;
  int NextWordPos(int Pos) const;
  int PrevWordPos(int Pos) const;
  int VerticalMove(int Pos, int Lines) const;
  void DeleteChars(int From, int To);
  void AdjustHeight();
  void ShowCaretTimer(bool Show);
  void BlinkCaret();
  void InvalidateText();

  std::unique_ptr<TControlCanvas> FCanvas;
  std::u32string FChars;        // the text as characters, kept with the control's Text
  int FCaret = 0;               // where the caret is
  int FAnchor = 0;              // the other end of the selection
  int FScrollX = 0;             // pixels the text is scrolled to the left
  int FTopLine = 0;             // the first line shown
  int FPreferredX = -1;         // where up and down keys aim, while they repeat
  bool FCaretShown = false;     // the blink phase
  bool FSelecting = false;      // the left button is down and drags the selection
  bool FSyncing = false;        // our own change of the control's text is under way
  bool FAutoSelect = true;
  bool FAutoSize = true;
  TBorderStyle FBorderStyle = bsSingle;
  TEditCharCase FCharCase = ecNormal;
  bool FHideSelection = true;
  int FMaxLength = 0;
  char FPasswordChar = '\0';
  bool FReadOnly = false;
  bool FModified = false;
  TUndoState FUndo;
};

class TEdit : public TCustomEdit {
  FW_COMPONENT(TEdit, TCustomEdit)
public:
  using TCustomEdit::TCustomEdit;
};

// ---- TCustomMemo / TMemo ------------------------------------------------------------------------

// An edit of many lines: Lines is a string list kept in step with the text, lines wrap at the
// right edge with WordWrap, and the text scrolls with scroll bars and the keyboard.
class TCustomMemo : public TCustomEdit {
  FW_COMPONENT(TCustomMemo, TCustomEdit)
public:
  explicit TCustomMemo(TComponent* AOwner);
  ~TCustomMemo() override;

  // The text as lines, owned by the memo. Lines are separated by "\n" in Text.
  TStrings* Lines() const;
  void SetLines(TStrings* Value);
  // The caret as column (X) and line (Y) of Lines.
  TPoint CaretPos() const;
  void SetCaretPos(TPoint Value);

  // Settings
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool Value) { FWantReturns = Value; }
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool Value) { FWantTabs = Value; }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);

protected:
  void WndProc(TMessage& Message) override;
  bool AcceptsChar(char32_t Key) const override;

  // Lines on the screen: the text's lines, broken further at the right edge with WordWrap.
  bool IsMultiLine() const override { return true; }
  int LineCount() const override { return int(FRows.size()); }
  int LineStart(int Line) const override;
  int LineEnd(int Line) const override;
  int LineOfPos(int Pos) const override;
  int LineOffset(int Line) const override;
  void TextChanged() override;
  void EnsureCaretVisible() override;
  void ScrollChanged() override;

  // The published part of a memo in its order, for TMemo and the rich edit, which differs only in
  // ScrollBars' default and publishes its own properties through Between (after ParentColor).
  template <class C, class F>
  static void PublishMemo(TPublisher<C>& p, TScrollStyle ScrollBarsDefault, F&& Between);

private:
  friend class TMemoStrings;
  struct TRow {
    int Start = 0;   // the first character of the row
    int End = 0;     // just past its last character, the line break excluded
  };

  void BuildRows();
  void WrapLine(int Start, int End, int Width);
  int CharAdvance(char32_t C) const;
  void UpdateScrollBars();
  void Scroll(TScrollBarKind Kind, TScrollCode Code, int Pos);
  void WMMouseWheel(TWMMouseWheel& Message);
  // Replaces characters From..To as the program does (the lines' changes).
  void ReplaceChars(int From, int To, std::u32string_view Value);
  // The lines of the text, for TMemoStrings: start and end of each (line breaks excluded).
  int TextLineCount() const { return int(FLineStarts.size()); }
  int TextLineStart(int Line) const { return FLineStarts[Line]; }
  int TextLineEnd(int Line) const;

  std::unique_ptr<TMemoStrings> FLines;
  std::unique_ptr<TWindowScrollBars> FScrollBarsHelper;
  std::vector<int> FLineStarts;   // the first character of every line of the text
  std::vector<TRow> FRows;        // the rows shown
  int FMaxRowWidth = 0;           // the widest row, for the horizontal scroll bar
  TAlignment FAlignment = taLeftJustify;
  TScrollStyle FScrollBars = ssNone;
  bool FWantReturns = true;
  bool FWantTabs = false;
  bool FWordWrap = true;
};

class TMemo : public TCustomMemo {
  FW_COMPONENT(TMemo, TCustomMemo)
public:
  using TCustomMemo::TCustomMemo;
};

template <class C, class F>
void TCustomMemo::PublishMemo(TPublisher<C>& p, TScrollStyle ScrollBarsDefault, F&& Between) {
  PublishControlProps(p);
  p.Property("Alignment", &C::Alignment, &C::SetAlignment).Default(taLeftJustify);
  p.Property("BorderStyle", &C::BorderStyle, &C::SetBorderStyle).Type(BorderStyleTypeInfo()).Default(bsSingle);
  p.Property("Color", &TControl::Color, &TControl::SetColor).Default(clWindow).Stored(&C::IsColorStored);
  p.Property("Font", &TControl::Font, &TControl::SetFont).Stored(&C::IsFontStored);
  p.Property("HideSelection", &C::HideSelection, &C::SetHideSelection).Default(true);
  p.Property("Lines", &C::Lines, &C::SetLines);
  p.Property("MaxLength", &C::MaxLength, &C::SetMaxLength).Default(0);
  p.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(false);
  Between(p);
  p.Property("ReadOnly", &C::ReadOnly, &C::SetReadOnly).Default(false);
  p.Property("ScrollBars", &C::ScrollBars, &C::SetScrollBars).Default(ScrollBarsDefault);
  p.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored(&C::IsShowHintStored);
  PublishTabProps(p, true);
  p.Property("WantReturns", &C::WantReturns, &C::SetWantReturns).Default(true);
  p.Property("WantTabs", &C::WantTabs, &C::SetWantTabs).Default(false);
  p.Property("WordWrap", &C::WordWrap, &C::SetWordWrap).Default(true);
  p.Event("OnChange", &C::OnChange);
  PublishMouseEvents(p);
  PublishKeyEvents(p);
}

// ---- TButtonControl -------------------------------------------------------------------------------

// What push buttons, check boxes and radio buttons share: a windowed control drawn on a canvas
// that is clicked with the mouse, the space bar or its '&' accelerator, and looks pressed while
// the mouse is down inside it.
class TButtonControl : public TWinControl {
  FW_COMPONENT(TButtonControl, TWinControl)
public:
  explicit TButtonControl(TComponent* AOwner);
  ~TButtonControl() override;

protected:
  void WndProc(TMessage& Message) override;
  void PaintWindow(HDC DC) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyUp(WORD& Key, TShiftState Shift) override;
  void CMDialogChar(TWMKey& Message) override;

  // Drawing on the control's canvas.
  virtual void Paint() = 0;
  TCanvas* Canvas() const { return FCanvas.get(); }
  // The mouse or the space bar holds the button down.
  bool Pressed() const { return FPressed; }
  // Called for a completed press: by the mouse released inside, the space bar or the
  // accelerator. Buttons click; check boxes and radio buttons change their state.
  virtual void Activate() { Click(); }
  // Clicks from programmatic state changes are kept off while this is set (as when the stream
  // sets Checked).
  bool ClicksDisabled() const { return FClicksDisabled; }
  void SetClicksDisabled(bool Value) { FClicksDisabled = Value; }
  // The focus rectangle goes around the caption of check boxes and radio buttons, inside the
  // bevel of push buttons.
  void DrawCaption(const TRect& Rect, UINT Format, bool ShowFocus);

private:
  void SetPressed(bool Value);

  std::unique_ptr<TControlCanvas> FCanvas;
  bool FPressed = false;
  bool FMouseDown = false;       // the left button went down inside and is not up yet
  bool FReleasing = false;       // the left button's release is being handled
  bool FSpaceDown = false;
  bool FClicksDisabled = false;
};

// ---- TButton --------------------------------------------------------------------------------------

// A push button. Clicking it sets its ModalResult on its form (ending a modal loop); the form's
// Enter presses the Default button (unless another button has the focus) and Escape the Cancel
// one.
class TButton : public TButtonControl {
  FW_COMPONENT(TButton, TButtonControl)
public:
  explicit TButton(TComponent* AOwner);
  ~TButton() override;

  void Click() override;

  // Dialog roles
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }

protected:
  void WndProc(TMessage& Message) override;
  void Paint() override;
  void CMDialogKey(TWMKey& Message) override;
  // Enter goes to this button: it has the focus, or it is the default one and no other button
  // has it.
  bool IsActive() const;
  // The face, the bevel and the frame; returns the area inside the bevel.
  TRect PaintFace();

private:
  void InvalidateDefaultButtons();

  bool FCancel = false;
  bool FDefault = false;
  TModalResult FModalResult = mrNone;
};

// ---- TCustomCheckBox / TCheckBox --------------------------------------------------------------------

// A box that is checked, unchecked or (with AllowGrayed) grayed; each click moves it on
// (unchecked, grayed when allowed, checked, unchecked ...) and OnClick follows every change of
// its state but those a stream makes.
class TCustomCheckBox : public TButtonControl {
  FW_COMPONENT(TCustomCheckBox, TButtonControl)
public:
  explicit TCustomCheckBox(TComponent* AOwner);
  ~TCustomCheckBox() override;

  // State
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState Value);
  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }

  // The side of the box the caption is on: taRightJustify puts it right of the box.
  TLeftRight Alignment() const { return FAlignment; }
  void SetAlignment(TLeftRight Value);

protected:
  void Paint() override;
  void Activate() override;
  // The next state of a click.
  virtual void Toggle();

private:
  TCheckBoxState FState = cbUnchecked;
  bool FAllowGrayed = false;
  TLeftRight FAlignment = taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
  FW_COMPONENT(TCheckBox, TCustomCheckBox)
public:
  using TCustomCheckBox::TCustomCheckBox;
};

// ---- TRadioButton ---------------------------------------------------------------------------------

// A choice among the radio buttons of one parent: checking one unchecks the others; the arrow
// keys move the choice.
class TRadioButton : public TButtonControl {
  FW_COMPONENT(TRadioButton, TButtonControl)
public:
  explicit TRadioButton(TComponent* AOwner);
  ~TRadioButton() override;

  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  TLeftRight Alignment() const { return FAlignment; }
  void SetAlignment(TLeftRight Value);

protected:
  void Paint() override;
  void Activate() override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void WndProc(TMessage& Message) override;

private:
  void TurnSiblingsOff();
  void WMGetDlgCode(TMessage& Message);

  bool FChecked = false;
  TLeftRight FAlignment = taRightJustify;
};

// ---- TCustomGroupBox / TGroupBox ----------------------------------------------------------------

// A caption in an etched frame around other controls.
class TCustomGroupBox : public TCustomControl {
  FW_COMPONENT(TCustomGroupBox, TCustomControl)
public:
  explicit TCustomGroupBox(TComponent* AOwner);
  ~TCustomGroupBox() override;

protected:
  void Paint() override;
  void AdjustClientRect(TRect& Rect) override;
  void WndProc(TMessage& Message) override;
  void CMDialogChar(TWMKey& Message) override;
};

class TGroupBox : public TCustomGroupBox {
  FW_COMPONENT(TGroupBox, TCustomGroupBox)
public:
  using TCustomGroupBox::TCustomGroupBox;
};

// ---- Registration -------------------------------------------------------------------------------

}  // namespace fw
