// The common dialogs, drawn by us as real windows: opening and saving files (a folder list, a
// file list, a file-name edit and a filter list), choosing a font, finding text (modeless), and
// the message dialogs with their icons.
//
// Sections: types · TCommonDialog · TOpenDialog/TSaveDialog · TFontDialog · TFindDialog ·
// message dialogs.
//
// Sources: Dialogs.cpp (the common part, message dialogs and their icons), DialogsFile.cpp (the
// open and save dialogs), DialogsFont.cpp (the font dialog), DialogsFind.cpp (the find dialog).
//
// Every dialog window names its controls, so that tests and hosts can find them on the form
// (FindComponent) while the dialog shows; the names are given with each class below.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/Lists.h"
#include "framework/graphics/Graphics.h"
#include "framework/ui/Forms.h"

namespace fw {

namespace dialogs_detail {
class TFileDialogForm;
class TFontDialogForm;
class TFindDialogForm;
}  // namespace dialogs_detail

// ---- Types ------------------------------------------------------------------------------------

enum TOpenOption : uint8_t {
  ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate,
  ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt,
  ofShareAware, ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames,
  ofOldStyleDialog, ofNoDereferenceLinks, ofEnableIncludeNotify, ofEnableSizing,
  ofDontAddToRecent, ofForceShowHidden
};
FW_ENUM(TOpenOption, ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp,
        ofNoValidate, ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist, ofFileMustExist,
        ofCreatePrompt, ofShareAware, ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton,
        ofNoLongNames, ofOldStyleDialog, ofNoDereferenceLinks, ofEnableIncludeNotify,
        ofEnableSizing, ofDontAddToRecent, ofForceShowHidden)
using TOpenOptions = TSet<TOpenOption>;
FW_SET(TOpenOptions, TOpenOption)

enum TFontDialogOption : uint8_t {
  fdAnsiOnly, fdTrueTypeOnly, fdEffects, fdFixedPitchOnly, fdForceFontExist, fdNoFaceSel,
  fdNoOEMFonts, fdNoSimulations, fdNoSizeSel, fdNoStyleSel, fdNoVectorFonts, fdShowHelp,
  fdWysiwyg, fdLimitSize, fdScalableOnly, fdApplyButton
};
FW_ENUM(TFontDialogOption, fdAnsiOnly, fdTrueTypeOnly, fdEffects, fdFixedPitchOnly,
        fdForceFontExist, fdNoFaceSel, fdNoOEMFonts, fdNoSimulations, fdNoSizeSel, fdNoStyleSel,
        fdNoVectorFonts, fdShowHelp, fdWysiwyg, fdLimitSize, fdScalableOnly, fdApplyButton)
using TFontDialogOptions = TSet<TFontDialogOption>;
FW_SET(TFontDialogOptions, TFontDialogOption)

enum TFindOption : uint8_t {
  frDown, frFindNext, frHideMatchCase, frHideWholeWord, frHideUpDown, frMatchCase,
  frDisableMatchCase, frDisableUpDown, frDisableWholeWord, frReplace, frReplaceAll, frWholeWord,
  frShowHelp
};
FW_ENUM(TFindOption, frDown, frFindNext, frHideMatchCase, frHideWholeWord, frHideUpDown,
        frMatchCase, frDisableMatchCase, frDisableUpDown, frDisableWholeWord, frReplace,
        frReplaceAll, frWholeWord, frShowHelp)
using TFindOptions = TSet<TFindOption>;
FW_SET(TFindOptions, TFindOption)

enum TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
FW_ENUM(TMsgDlgType, mtWarning, mtError, mtInformation, mtConfirmation, mtCustom)

enum TMsgDlgBtn : uint8_t {
  mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp
};
FW_ENUM(TMsgDlgBtn, mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll,
        mbYesToAll, mbHelp)
using TMsgDlgButtons = TSet<TMsgDlgBtn>;
FW_SET(TMsgDlgButtons, TMsgDlgBtn)
inline const TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline const TMsgDlgButtons mbYesAllNoAllCancel{mbYes, mbYesToAll, mbNo, mbNoToAll, mbCancel};
inline const TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline const TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

// Can the dialog close with the file name it has (set CanClose to false to keep it open)?
using TCanCloseEvent = TCloseQueryEvent;

// The Apply button of a font dialog was pressed; Wnd is the dialog's window.
struct TFDApplyEvent : TEvent<void(TObject* Sender, HWND Wnd)> {
  using TEvent::TEvent;
};
FW_METHOD_TYPE(TFDApplyEvent, "Sender: TObject; Wnd: HWND")

// ---- TCommonDialog --------------------------------------------------------------------------------

// What the common dialogs share: Execute runs the dialog (modally, but for the find dialog) and
// answers whether the user confirmed it; OnShow and OnClose come around the window's showing.
class TCommonDialog : public TComponent {
  FW_COMPONENT(TCommonDialog, TComponent)
public:
  explicit TCommonDialog(TComponent* AOwner);
  ~TCommonDialog() override;

  virtual bool Execute() = 0;

  // The window the dialog shows in while it runs; nullptr otherwise.
  TCustomForm* DialogForm() const { return FDialogForm; }
  int HelpContext() const { return FHelpContext; }
  void SetHelpContext(int Value) { FHelpContext = Value; }
  // The caption; empty for the dialog's own ("Open", "Save As", "Font", "Find").
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }

  // Events
  TNotifyEvent OnShow;
  TNotifyEvent OnClose;

protected:
  virtual void DoShow();
  virtual void DoClose();
  // Shows Form modally with this dialog's caption (or Caption when Title is empty), firing
  // OnShow and OnClose around it; true when it ended with mrOk. Form stays the caller's.
  bool RunModal(TCustomForm* Form, const std::string& Caption);
  void SetDialogForm(TCustomForm* Form) { FDialogForm = Form; }

private:
  TCustomForm* FDialogForm = nullptr;
  std::string FTitle;
  int FHelpContext = 0;
};

// ---- TOpenDialog / TSaveDialog --------------------------------------------------------------------

// Choosing a file to open. The window lists the folders of the current folder (".." leads up;
// a double click or Enter opens one) and its files that match the chosen filter; typing a name
// and pressing OK accepts it, a folder name goes there, a name with '*' or '?' filters the list.
// Names are checked as Options ask (ofPathMustExist, ofFileMustExist, ofCreatePrompt) before
// the dialog closes. Filter is "Text files|*.txt|All|*.*" (masks joined with ';'); FilterIndex
// counts from 1. On OK, FileName is the full path (DefaultExt added to a name without an
// extension), Files every chosen path (several with ofAllowMultiSelect), ofReadOnly follows the
// read-only box, and the current directory becomes the file's folder unless ofNoChangeDir.
//
// Controls: FileNameEdit, FileList, FolderList, FolderLabel (the current folder), FilterCombo,
// ReadOnlyCheck (hidden with ofHideReadOnly), OKButton, CancelButton.
class TOpenDialog : public TCommonDialog {
  FW_COMPONENT(TOpenDialog, TCommonDialog)
public:
  explicit TOpenDialog(TComponent* AOwner);
  ~TOpenDialog() override;

  bool Execute() override;

  // The file
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& Value) { FFileName = Value; }
  TStrings* Files() const { return FFiles.get(); }
  const std::string& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const std::string& Value);
  const std::string& InitialDir() const { return FInitialDir; }
  void SetInitialDir(const std::string& Value) { FInitialDir = Value; }

  // The filter list
  const std::string& Filter() const { return FFilter; }
  void SetFilter(const std::string& Value) { FFilter = Value; }
  int FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(int Value) { FFilterIndex = Value; }

  TOpenOptions Options() const { return FOptions; }
  void SetOptions(TOpenOptions Value) { FOptions = Value; }

  // Events. While the window shows, FileName is the file selected in it.
  TCanCloseEvent OnCanClose;
  TNotifyEvent OnFolderChange;
  TNotifyEvent OnSelectionChange;
  TNotifyEvent OnTypeChange;

protected:
  // A save dialog asks before replacing a file (ofOverwritePrompt).
  virtual bool IsSaveDialog() const { return false; }
  virtual std::string DefaultTitle() const;
  virtual bool DoCanClose();
  virtual void DoFolderChange();
  virtual void DoSelectionChange();
  virtual void DoTypeChange();
  // A subclass may add controls in a column on the right of the window: ExtraWidth is how wide
  // it is, BuildExtra makes the controls (owned by Form) in Area, ReleaseExtra forgets them
  // when the window goes.
  virtual int ExtraWidth() const { return 0; }
  virtual void BuildExtra(TCustomForm* Form, const TRect& Area);
  virtual void ReleaseExtra() {}

private:
  friend class dialogs_detail::TFileDialogForm;

  std::string FFileName;
  std::unique_ptr<TStringList> FFiles;
  std::string FDefaultExt;
  std::string FInitialDir;
  std::string FFilter;
  int FFilterIndex = 1;
  TOpenOptions FOptions{ofHideReadOnly, ofEnableSizing};
};

// Choosing a name to save under: with ofOverwritePrompt, an existing file is only taken after
// a Yes to "replace it?".
class TSaveDialog : public TOpenDialog {
  FW_COMPONENT(TSaveDialog, TOpenDialog)
public:
  explicit TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}

protected:
  bool IsSaveDialog() const override { return true; }
  std::string DefaultTitle() const override;
};

// ---- TFontDialog ----------------------------------------------------------------------------------

// Choosing a font: its face among the installed ones (the classic names the font engine maps
// and the families installed), its style, its size, and with fdEffects strike-out, underline
// and colour; a sample shows the choice. On OK, Font takes it.
//
// Controls: FaceEdit, FaceList, StyleEdit, StyleList, SizeEdit, SizeList, StrikeOutCheck,
// UnderlineCheck, ColorCombo, SamplePanel, OKButton, CancelButton, ApplyButton (with
// fdApplyButton).
class TFontDialog : public TCommonDialog {
  FW_COMPONENT(TFontDialog, TCommonDialog)
public:
  explicit TFontDialog(TComponent* AOwner);
  ~TFontDialog() override;

  bool Execute() override;

  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  TFontDialogOptions Options() const { return FOptions; }
  void SetOptions(TFontDialogOptions Value) { FOptions = Value; }
  // With fdLimitSize, the sizes the dialog accepts (0: no limit).
  int MinFontSize() const { return FMinFontSize; }
  void SetMinFontSize(int Value) { FMinFontSize = Value; }
  int MaxFontSize() const { return FMaxFontSize; }
  void SetMaxFontSize(int Value) { FMaxFontSize = Value; }

  // The faces offered: the classic names whose mapping finds an installed face, then the
  // installed families, sorted without case.
  static std::vector<std::string> FaceNames();

  // Events
  TFDApplyEvent OnApply;

protected:
  virtual void DoApply(HWND Wnd);

private:
  friend class dialogs_detail::TFontDialogForm;

  std::unique_ptr<TFont> FFont;
  TFontDialogOptions FOptions{fdEffects};
  int FMinFontSize = 0;
  int FMaxFontSize = 0;
};

// ---- TFindDialog ----------------------------------------------------------------------------------

// A modeless window asking for text to find: Execute shows it and returns at once; each press of
// Find Next stores FindText and the Options (frFindNext set, frDown, frMatchCase, frWholeWord as
// chosen) and fires OnFind; Cancel or CloseDialog hides it.
//
// Controls: FindEdit, WholeWordCheck, MatchCaseCheck, DirectionGroup, UpRadio, DownRadio,
// FindNextButton, CancelButton.
class TFindDialog : public TCommonDialog {
  FW_COMPONENT(TFindDialog, TCommonDialog)
public:
  explicit TFindDialog(TComponent* AOwner);
  ~TFindDialog() override;

  // Shows the window (again) with FindText and Options; true when it shows.
  bool Execute() override;
  void CloseDialog();

  const std::string& FindText() const { return FFindText; }
  void SetFindText(const std::string& Value);
  TFindOptions Options() const { return FOptions; }
  void SetOptions(TFindOptions Value);
  // Where the window's top left corner goes (screen); (-1, -1): centred over the active form.
  TPoint Position() const { return FPosition; }
  void SetPosition(TPoint Value);

  // Events
  TNotifyEvent OnFind;

protected:
  virtual void Find();
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend class dialogs_detail::TFindDialogForm;
  void FormClosed();

  std::string FFindText;
  TFindOptions FOptions{frDown};
  TPoint FPosition{-1, -1};
  dialogs_detail::TFindDialogForm* FForm = nullptr;   // owned by this dialog
};

// ---- Message dialogs ------------------------------------------------------------------------------

// A modal dialog with the icon of DlgType (drawn by us), Msg, and one button per member of
// Buttons in the classic order (Yes, No, OK, Cancel, Abort, Retry, Ignore, All, No to All, Yes to
// All, Help); returns the modal result of the button pressed (mrYes ...). Enter presses OK, else
// Yes, else Retry; Escape and the close box give Cancel, else No, else OK. The caption is the
// type's ("Warning", "Error", "Information", "Confirm"); mtCustom uses the application's title.
// HelpCtx becomes the dialog's help context. The Help button keeps the dialog open: there is no
// help viewer to hand the context to.
//
// Controls: Image (the icon), Message (the text) and the buttons, named Yes, No, OK, Cancel,
// Abort, Retry, Ignore, All, NoToAll, YesToAll, Help.
TModalResult MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx);
// The same at a screen position (-1 for a coordinate: centred on the screen along it).
TModalResult MessageDlgPos(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                           int HelpCtx, int X, int Y);
// The dialog MessageDlg shows, made but not shown; the caller shows it and frees it.
TForm* CreateMessageDialog(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);

// Draws the icon of a message type (32 x 32) with its top left corner at (X, Y); nothing for
// mtCustom.
void DrawMessageIcon(TCanvas* Canvas, int X, int Y, TMsgDlgType DlgType);

}  // namespace fw
