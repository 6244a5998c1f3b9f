// Dialogs: the open and save dialogs. The window lists the current folder's sub-folders and the
// files matching the chosen filter; the name typed or picked is checked as the options ask
// before the dialog closes with it.
//
// Sections: filters and names · the dialog window · TOpenDialog · TSaveDialog.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "framework/controls/DialogsDetail.h"
#include "framework/controls/DlgConsts.h"
#include "framework/controls/ListBoxes.h"

namespace fw {

namespace dialogs_detail {

namespace {

// ---- Filters and names --------------------------------------------------------------------------

struct TFilterEntry {
  std::string Name;
  std::vector<std::string> Masks;
};

// Cuts at ";" and drops pieces that are blank after trimming, so "*.c; *.h;" gives "*.c" and
// "*.h". The result can be empty; ParseFilter then puts in "*".
std::vector<std::string> SplitMasks(std::string_view Text) {
  std::vector<std::string> Masks;
  size_t Start = 0;
  while (Start <= Text.size()) {
    // Without another separator find gives npos, which min turns into the text's length; Start
    // then passes the end and the loop stops.
    const size_t End = std::min(Text.find(';', Start), Text.size());
    const std::string Mask = Trim(Text.substr(Start, End - Start));
    if (!Mask.empty()) Masks.push_back(Mask);
    Start = End + 1;
  }
  return Masks;
}

// "Text files|*.txt|All|*.*": names and masks in pairs; a name without masks gets "*".
std::vector<TFilterEntry> ParseFilter(std::string_view Filter) {
  std::vector<std::string> Parts;
  size_t Start = 0;
  // An empty filter must skip the loop: it would yield one empty part, and so an entry without a
  // name instead of the all-files entry below.
  while (Start <= Filter.size() && !Filter.empty()) {
    const size_t End = std::min(Filter.find('|', Start), Filter.size());
    Parts.emplace_back(Filter.substr(Start, End - Start));
    Start = End + 1;
  }
  std::vector<TFilterEntry> Entries;
  for (size_t I = 0; I < Parts.size(); I += 2) {
    // For "Text|*.txt|All" the parts are 0, 1 and 2; at I = 2 there is no part 3, so "All" gets an
    // empty list and then "*".
    TFilterEntry E{Parts[I], I + 1 < Parts.size() ? SplitMasks(Parts[I + 1]) : std::vector<std::string>{}};
    if (E.Masks.empty()) E.Masks = {"*"};
    Entries.push_back(std::move(E));
  }
  // Neither the result nor any entry's mask list is ever empty. CurrentMasks indexes the entries
  // and WithDefaultExt takes the first mask without testing, so both depend on this.
  if (Entries.empty()) Entries.push_back({SAllFilesFilter, {"*"}});
  return Entries;
}

// Folds the letters A to Z only; other bytes, such as those of UTF-8 sequences, must match
// exactly.
char Fold(char C) { return (C >= 'A' && C <= 'Z') ? char(C - 'A' + 'a') : C; }

// '*' and '?' wildcards, letters compared without case; "*.*" takes names without a dot too.
bool MatchesMask(std::string_view Name, std::string_view Mask) {
  if (Mask == "*.*" || Mask == "*") return true;
  // N and M walk the name and the mask. StarM is the place of the last "*" met, StarN the name
  // position up to which that star has matched; npos means no star yet, so a mismatch is final.
  size_t N = 0, M = 0, StarM = std::string_view::npos, StarN = 0;
  while (N < Name.size()) {
    if (M < Mask.size() && (Mask[M] == '?' || Fold(Mask[M]) == Fold(Name[N]))) {
      ++N;
      ++M;
    } else if (M < Mask.size() && Mask[M] == '*') {
      // A star first matches nothing; the branch below lengthens it when the rest of the mask
      // fails.
      StarM = M++;
      StarN = N;
    } else if (StarM != std::string_view::npos) {
      // Let the last star take one more character and try again just behind it. With "a.tar.gz"
      // and "*.gz" the "." at 1 matches but "t" is not "g", so the star grows until the "." at 5,
      // from where ".gz" fits to the end.
      M = StarM + 1;
      N = ++StarN;
    } else {
      return false;
    }
  }
  while (M < Mask.size() && Mask[M] == '*') ++M;
  // The name is used up, so the mask fits only if nothing but stars was left of it.
  return M == Mask.size();
}

bool MatchesAny(std::string_view Name, const std::vector<std::string>& Masks) {
  return std::any_of(Masks.begin(), Masks.end(), [&](const std::string& M) { return MatchesMask(Name, M); });
}

bool HasWildcard(std::string_view Name) { return Name.find_first_of("*?") != std::string_view::npos; }

// The names in the file-name edit: several in double quotes, or the whole text as one.
std::vector<std::string> ParseNames(const std::string& Text, bool Several) {
  std::vector<std::string> Names;
  // Text outside the quotes is ignored here. A text without any quote falls through and is one
  // name, spaces included.
  if (Several && Text.find('"') != std::string::npos) {
    size_t Pos = 0;
    while ((Pos = Text.find('"', Pos)) != std::string::npos) {
      const size_t End = Text.find('"', Pos + 1);
      // A missing closing quote makes the rest of the text the last name.
      const std::string Name = Trim(Text.substr(Pos + 1, End == std::string::npos ? std::string::npos : End - Pos - 1));
      if (!Name.empty()) Names.push_back(Name);
      if (End == std::string::npos) break;
      Pos = End + 1;
    }
    return Names;
  }
  std::string Name = Trim(Text);
  // The length test keeps a lone quote character from counting as both the opening and the closing
  // one.
  if (Name.size() >= 2 && Name.front() == '"' && Name.back() == '"') Name = Trim(Name.substr(1, Name.size() - 2));
  if (!Name.empty()) Names.push_back(Name);
  return Names;
}

int CompareNames(const std::string& A, const std::string& B) { return AnsiCompareText(A, B); }

// The entries of a folder: its sub-folders and its files, each sorted without case. Entries
// that cannot be read are left out (a folder that cannot be read is empty).
void ReadFolder(const std::string& Folder, bool ShowHidden, std::vector<std::string>& Folders,
                std::vector<std::string>& Files) {
  namespace fs = std::filesystem;
  std::error_code Error;
  // The error_code overloads do not throw: a folder that fails to open gives no entries, and an
  // error on the way ends the loop with the names read so far.
  for (fs::directory_iterator It(Folder, Error), End; !Error && It != End; It.increment(Error)) {
    const std::string Name = It->path().filename().string();
    if (!ShowHidden && !Name.empty() && Name[0] == '.') continue;
    // Kept apart from Error so that one unreadable entry is skipped without ending the loop. Both
    // tests follow symbolic links, so a link to a folder is listed as a folder and a dangling one
    // is left out.
    std::error_code StatError;
    if (It->is_directory(StatError)) Folders.push_back(Name);
    else if (It->is_regular_file(StatError)) Files.push_back(Name);
  }
  const auto Less = [](const std::string& A, const std::string& B) { return CompareNames(A, B) < 0; };
  std::sort(Folders.begin(), Folders.end(), Less);
  std::sort(Files.begin(), Files.end(), Less);
}

std::string ParentFolder(const std::string& Folder) {
  // The delimiter has to go first, or ExtractFilePath would give the same folder back: "/usr/lib/"
  // becomes "/usr/lib" and then "/usr/". At a root the result equals Folder, which FillFiles uses
  // to leave out "..".
  const std::string Without = ExcludeTrailingPathDelimiter(Folder);
  const std::string Parent = ExtractFilePath(Without);
  return Parent.empty() ? Folder : Parent;
}

}  // namespace

// ---- The dialog window ------------------------------------------------------------------------------

// The window of an open or save dialog, built for one Execute of Dialog.
class TFileDialogForm : public TDialogForm {
  FW_COMPONENT(TFileDialogForm, TDialogForm)
public:
  explicit TFileDialogForm(TComponent* AOwner) : TDialogForm(AOwner) {}

  // Has to run before the window is shown, since it sets the client, the filters and the control
  // pointers that the handlers use.
  void Build(TOpenDialog* ADialog);

  // Handlers
  void FileListClick(TObject*);
  void FileListDblClick(TObject*);
  void FolderListDblClick(TObject*);
  void FilterChange(TObject*);
  void OKClick(TObject*);

private:
  void ChangeFolder(const std::string& Folder);
  void FillFiles();
  const std::vector<std::string>& CurrentMasks() const;
  std::string Absolute(const std::string& Name) const;
  std::string WithDefaultExt(const std::string& Path) const;
  bool OpenFolderNamed(const std::string& Name);
  bool Accept();
  bool Check(const std::string& Path);

  // Becomes nullptr when the dialog component is freed while the window shows, so the handlers
  // test it before they touch the dialog.
  TOpenDialog* Dialog() const { return static_cast<TOpenDialog*>(Client()); }

  // In the order of the combo's items, so an item index is also an index here.
  std::vector<TFilterEntry> FFilters;
  std::vector<std::string> FTypedMasks;   // masks typed into the name edit; empty: the filter's
  std::string FFolder;                    // with a trailing delimiter
  // The form owns the controls below, as AddControl creates them with it as owner; these pointers
  // only refer to them.
  TEdit* FFileNameEdit = nullptr;
  TListBox* FFileList = nullptr;
  TListBox* FFolderList = nullptr;
  TLabel* FFolderLabel = nullptr;
  TComboBox* FFilterCombo = nullptr;
  TCheckBox* FReadOnlyCheck = nullptr;
};

FW_PUBLISHED(TFileDialogForm) {}

void TFileDialogForm::Build(TOpenDialog* ADialog) {
  // Must come before ChangeFolder at the end, which reaches the options and events through
  // Dialog().
  SetClient(ADialog);
  const TOpenOptions Options = ADialog->Options();
  const int Extra = ADialog->ExtraWidth();
  // Room for the extra controls plus a gap of 8: with an ExtraWidth of 180 the client width is
  // 612, and the extra area placed at 432 ends exactly there.
  SetClientWidth(424 + (Extra > 0 ? Extra + 8 : 0));
  SetClientHeight(258);

  FFileNameEdit = AddControl<TEdit>(this, this, "FileNameEdit", Bounds(8, 24, 144, 21));
  AddLabel(this, this, "FileNameLabel", SFileNameLabel, {8, 8}, FFileNameEdit);
  FFileList = AddControl<TListBox>(this, this, "FileList", Bounds(8, 50, 144, 150));
  FFileList->SetMultiSelect(Options.Contains(ofAllowMultiSelect));
  FFileList->SetExtendedSelect(true);
  FFileList->OnClick = Bind<&TFileDialogForm::FileListClick>(this);
  FFileList->OnDblClick = Bind<&TFileDialogForm::FileListDblClick>(this);

  FFolderList = AddControl<TListBox>(this, this, "FolderList", Bounds(164, 50, 150, 150));
  AddLabel(this, this, "FoldersLabel", SFoldersLabel, {164, 8}, FFolderList);
  FFolderLabel = AddControl<TLabel>(this, this, "FolderLabel", Bounds(164, 26, 150, 16));
  FFolderLabel->SetAutoSize(false);
  // A folder name may contain "&", which has to be drawn and not taken as an accelerator mark.
  FFolderLabel->SetShowAccelChar(false);
  FFolderList->OnDblClick = Bind<&TFileDialogForm::FolderListDblClick>(this);

  FFilterCombo = AddControl<TComboBox>(this, this, "FilterCombo", Bounds(8, 226, 144, 21));
  FFilterCombo->SetStyle(csDropDownList);
  AddLabel(this, this, "FilterLabel", SFilterLabel, {8, 210}, FFilterCombo);
  FFilters = ParseFilter(ADialog->Filter());
  for (const TFilterEntry& E : FFilters) FFilterCombo->Items()->Add(E.Name);
  const int Index = ADialog->FilterIndex();
  // FilterIndex counts from 1 and the combo from 0: 2 selects item 1. A value outside the list,
  // such as 3 with two filters, selects the first.
  FFilterCombo->SetItemIndex(Index >= 1 && Index <= int(FFilters.size()) ? Index - 1 : 0);
  FFilterCombo->OnChange = Bind<&TFileDialogForm::FilterChange>(this);

  // With mrNone the button does not close the window by itself; OKClick sets mrOk once the name is
  // accepted.
  TButton* OK = AddButton(this, this, "OKButton", SOKButton, Bounds(332, 24, 84, 25), mrNone);
  OK->SetDefault(true);
  OK->OnClick = Bind<&TFileDialogForm::OKClick>(this);
  AddButton(this, this, "CancelButton", SCancelButton, Bounds(332, 55, 84, 25), mrCancel)->SetCancel(true);
  FReadOnlyCheck = AddControl<TCheckBox>(this, this, "ReadOnlyCheck", Bounds(332, 92, 88, 17));
  FReadOnlyCheck->SetCaption(SReadOnlyLabel);
  FReadOnlyCheck->SetChecked(Options.Contains(ofReadOnly));
  FReadOnlyCheck->SetVisible(!Options.Contains(ofHideReadOnly));
  if (Extra > 0) ADialog->BuildExtra(this, Bounds(432, 8, Extra, 242));

  const std::string Name = ADialog->FileName();
  // The first existing folder wins: InitialDir, then the folder of FileName, then the current
  // directory.
  std::string Start = ADialog->InitialDir();
  if (Start.empty() || !DirectoryExists(Start)) Start = ExtractFileDir(Name);
  if (Start.empty() || !DirectoryExists(Start)) Start = GetCurrentDir();
  FFileNameEdit->SetText(ExtractFileName(Name));
  SetActiveControl(FFileNameEdit);
  // Last, because it fills both lists and needs the filter selection. It also raises
  // OnFolderChange, so that event comes once before the window shows.
  ChangeFolder(Start);
}

const std::vector<std::string>& TFileDialogForm::CurrentMasks() const {
  // Masks typed into the name edit take precedence until another filter is chosen.
  if (!FTypedMasks.empty()) return FTypedMasks;
  const int I = FFilterCombo->ItemIndex();
  return FFilters[size_t(I >= 0 && I < int(FFilters.size()) ? I : 0)].Masks;
}

void TFileDialogForm::ChangeFolder(const std::string& Folder) {
  // Made absolute and ended with a delimiter, so that a bare name can simply be appended to
  // FFolder.
  FFolder = IncludeTrailingPathDelimiter(ExpandFileName(Folder));
  FFolderLabel->SetCaption(ExcludeTrailingPathDelimiter(FFolder));
  FillFiles();
  Dialog()->DoFolderChange();
}

void TFileDialogForm::FillFiles() {
  std::vector<std::string> Folders, Files;
  ReadFolder(FFolder, Dialog()->Options().Contains(ofForceShowHidden), Folders, Files);
  TStrings* FolderItems = FFolderList->Items();
  FolderItems->BeginUpdate();
  FolderItems->Clear();
  // Only where there is a parent to go to; OpenFolderNamed gives this item its meaning.
  if (ParentFolder(FFolder) != FFolder) FolderItems->Add("..");
  for (const std::string& F : Folders) FolderItems->Add(F);
  FolderItems->EndUpdate();
  TStrings* FileItems = FFileList->Items();
  FileItems->BeginUpdate();
  FileItems->Clear();
  const std::vector<std::string>& Masks = CurrentMasks();
  // The masks apply to files only; sub-folders are listed whatever the filter.
  for (const std::string& F : Files)
    if (MatchesAny(F, Masks)) FileItems->Add(F);
  FileItems->EndUpdate();
}

std::string TFileDialogForm::Absolute(const std::string& Name) const {
  if (!Name.empty() && (Name[0] == '/' || Name[0] == '~')) {
    if (Name[0] == '~') {
      const char* Home = getenv("HOME");
      // With HOME set to "/home/u", "~/a.txt" becomes "/home/u/a.txt".
      return ExpandFileName(std::string(Home ? Home : "") + Name.substr(1));
    }
    return ExpandFileName(Name);
  }
  return ExpandFileName(FFolder + Name);
}

// A name without an extension gets the chosen filter's one (when it names one) or DefaultExt;
// nothing is added without a DefaultExt, as in the classic dialog.
std::string TFileDialogForm::WithDefaultExt(const std::string& Path) const {
  const std::string& Default = Dialog()->DefaultExt();
  if (Default.empty() || !ExtractFileExt(Path).empty()) return Path;
  const std::vector<std::string>& Masks = CurrentMasks();
  const std::string& First = Masks.front();
  // With DefaultExt "md", "notes" becomes "notes.txt" under "*.txt", since substr(1) keeps the
  // dot. Under "*.*" the part behind the dot is a wildcard, so it becomes "notes.md". Masks typed
  // by the user count here too.
  if (First.size() > 2 && First.compare(0, 2, "*.") == 0 && !HasWildcard(First.substr(2)))
    return Path + First.substr(1);
  return Path + "." + Default;
}

// The file list's selection goes into the name edit (several names in quotes).
void TFileDialogForm::FileListClick(TObject*) {
  if (!Dialog()) return;
  std::vector<std::string> Chosen;
  for (int I = 0; I < FFileList->Count(); ++I)
    if (FFileList->Selected(I)) Chosen.push_back(FFileList->Items()->Strings(I));
  // With nothing selected, the text already in the name edit stays.
  if (Chosen.empty()) return;
  std::string Text;
  if (Chosen.size() == 1) {
    Text = Chosen[0];
  } else {
    // The form ParseNames reads back: two files give "a.txt" "b.txt".
    for (const std::string& C : Chosen) Text += (Text.empty() ? "\"" : " \"") + C + "\"";
  }
  FFileNameEdit->SetText(Text);
  // Set before the event so that its handler finds the first selected file in FileName; Execute
  // puts the old name back if the dialog is cancelled.
  Dialog()->FFileName = FFolder + Chosen[0];
  Dialog()->DoSelectionChange();
}

void TFileDialogForm::FileListDblClick(TObject* Sender) {
  // Puts the name into the edit first, as OKClick reads it from there. The event raised on the way
  // may free the dialog, which OKClick tests for again.
  FileListClick(Sender);
  OKClick(Sender);
}

bool TFileDialogForm::OpenFolderNamed(const std::string& Name) {
  const std::string Target = Name == ".." ? ParentFolder(FFolder) : FFolder + Name;
  // The folder may have gone since it was listed; the window then stays where it is.
  if (!DirectoryExists(Target)) return false;
  ChangeFolder(Target);
  return true;
}

void TFileDialogForm::FolderListDblClick(TObject*) {
  if (!Dialog()) return;
  const int I = FFolderList->ItemIndex();
  if (I >= 0) OpenFolderNamed(FFolderList->Items()->Strings(I));
}

void TFileDialogForm::FilterChange(TObject*) {
  if (!Dialog()) return;
  // Otherwise CurrentMasks would go on returning the typed masks and the new filter would have no
  // effect.
  FTypedMasks.clear();
  Dialog()->FFilterIndex = FFilterCombo->ItemIndex() + 1;
  FillFiles();
  Dialog()->DoTypeChange();
}

void TFileDialogForm::OKClick(TObject*) {
  if (!Dialog()) return;
  // Accept shows message boxes and runs event handlers, during which this window may be destroyed;
  // the guard tells before SetModalResult touches it.
  TComponentGuard Alive(this);
  if (Accept() && Alive.Alive()) SetModalResult(mrOk);
}

// What the name must satisfy before the dialog closes with it; false keeps the dialog open
// (after saying why).
bool TFileDialogForm::Check(const std::string& Path) {
  const TOpenOptions Options = Dialog()->Options();
  const std::string Folder = ExtractFileDir(Path);
  // ofFileMustExist asks for the folder too, so that a wrong folder is reported as such and not as
  // a missing file.
  if (!DirectoryExists(Folder) && (Options.Contains(ofPathMustExist) || Options.Contains(ofFileMustExist))) {
    MessageDlg(Format(SPathNotFound, Path), mtWarning, {mbOK}, 0);
    return false;
  }
  if (!FileExists(Path)) {
    if (Options.Contains(ofFileMustExist)) {
      MessageDlg(Format(SFileNotFound, Path), mtWarning, {mbOK}, 0);
      return false;
    }
    // A new file is accepted at once, or after a Yes when ofCreatePrompt is set.
    return !Options.Contains(ofCreatePrompt) || AskYesNo(Format(SCreatePrompt, Path), mtConfirmation);
  }
  if (Dialog()->IsSaveDialog() && Options.Contains(ofOverwritePrompt))
    return AskYesNo(Format(SOverwritePrompt, Path), mtWarning);
  return true;
}

bool TFileDialogForm::Accept() {
  const TOpenOptions Options = Dialog()->Options();
  const std::vector<std::string> Names = ParseNames(FFileNameEdit->Text(), Options.Contains(ofAllowMultiSelect));
  if (Names.empty()) {
    // Enter presses OK even while the folder list has the focus; with no name typed it opens the
    // selected folder instead.
    if (FFolderList->Focused() && FFolderList->ItemIndex() >= 0) FolderListDblClick(FFolderList);
    return false;
  }
  // A single name may also be a mask or a folder, which changes what is listed and keeps the
  // window open. Several names are taken as files.
  if (Names.size() == 1) {
    const std::string& Name = Names[0];
    if (HasWildcard(Name)) {
      const std::string Dir = ExtractFilePath(Name);
      if (!Dir.empty()) ChangeFolder(Absolute(Dir));
      FTypedMasks = SplitMasks(ExtractFileName(Name));
      FFileNameEdit->SetText(ExtractFileName(Name));
      FillFiles();
      return false;
    }
    if (DirectoryExists(Absolute(Name))) {
      ChangeFolder(Absolute(Name));
      FFileNameEdit->SetText("");
      return false;
    }
  }
  std::vector<std::string> Paths;
  for (const std::string& Name : Names) {
    // The extension is added before the checks, so the questions about missing or existing files
    // name the path that will be returned.
    const std::string Path = WithDefaultExt(Absolute(Name));
    TComponentGuard Alive(this);
    const bool Ok = Check(Path);
    // The guard is asked first, because Dialog() reads a member of this window. One refused name
    // ends the whole attempt, before any result is stored in the dialog.
    if (!Alive.Alive() || !Ok || !Dialog()) return false;
    Paths.push_back(Path);
  }
  Dialog()->FFileName = Paths.front();
  Dialog()->FFiles->Clear();
  for (const std::string& P : Paths) Dialog()->FFiles->Add(P);
  Dialog()->FFilterIndex = FFilterCombo->ItemIndex() + 1;
  // Both flags report on this choice, so their earlier values are dropped and set anew below.
  TOpenOptions Result = Options - TOpenOptions{ofReadOnly, ofExtensionDifferent};
  if (FReadOnlyCheck->Checked()) Result.Include(ofReadOnly);
  const std::string Ext = ExtractFileExt(Paths.front());
  // The dot is cut off because DefaultExt is stored without one: "notes.md" with DefaultExt "txt"
  // compares "md" to "txt" and sets the flag.
  if (!Dialog()->DefaultExt().empty() && !SameText(Ext.empty() ? Ext : Ext.substr(1), Dialog()->DefaultExt()))
    Result.Include(ofExtensionDifferent);
  Dialog()->FOptions = Result;
  // Asked after the results are stored, so that an OnCanClose handler can examine the name, files
  // and options; its refusal keeps the window open.
  return Dialog()->DoCanClose();
}

}  // namespace dialogs_detail

using namespace dialogs_detail;

// ---------------------------------------------------------------------------------------------
// TOpenDialog

FW_PUBLISHED(TOpenDialog) {
  p.Property("DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt);
  p.Property("FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName);
  p.Property("Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter);
  p.Property("FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex).Default(1);
  p.Property("InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir);
  p.Property("Options", &TOpenDialog::Options, &TOpenDialog::SetOptions)
      .Default(TOpenOptions{ofHideReadOnly, ofEnableSizing});
  p.Property("Title", &TOpenDialog::Title, &TOpenDialog::SetTitle);
  p.Event("OnCanClose", &TOpenDialog::OnCanClose);
  p.Event("OnFolderChange", &TOpenDialog::OnFolderChange);
  p.Event("OnSelectionChange", &TOpenDialog::OnSelectionChange);
  p.Event("OnTypeChange", &TOpenDialog::OnTypeChange);
}

TOpenDialog::TOpenDialog(TComponent* AOwner) : TCommonDialog(AOwner), FFiles(std::make_unique<TStringList>()) {}

TOpenDialog::~TOpenDialog() = default;

// Stored without the leading dot, as the classic dialog wants it ("txt").
void TOpenDialog::SetDefaultExt(const std::string& Value) {
  // Only one dot goes: ".tar.gz" becomes "tar.gz". WithDefaultExt puts the dot back.
  FDefaultExt = !Value.empty() && Value[0] == '.' ? Value.substr(1) : Value;
}

std::string TOpenDialog::DefaultTitle() const { return SOpenTitle; }

bool TOpenDialog::Execute() {
  TOwned<TFileDialogForm> Form = MakeOwned<TFileDialogForm>();
  // The window writes to both fields while it is open, on each selection or filter change, so they
  // are kept for a cancel.
  const std::string SavedName = FFileName;
  const int SavedIndex = FFilterIndex;
  TComponentGuard Alive(this);
  Form->Build(this);
  const bool Ok = RunModal(Form.get(), DefaultTitle());
  // The dialog may have been freed while the window was up; no member may be used then. Form is a
  // local holder and frees the window on every return.
  if (!Alive.Alive()) return false;
  // Runs for OK and cancel alike, while the window still exists.
  ReleaseExtra();
  if (!Ok) {
    FFileName = SavedName;   // what the window selected meanwhile does not stay
    FFilterIndex = SavedIndex;
    return false;
  }
  // Makes the chosen file's folder the process's current directory, which later relative paths
  // depend on, unless ofNoChangeDir is set.
  if (!FOptions.Contains(ofNoChangeDir)) SetCurrentDir(ExtractFileDir(FFileName));
  return true;
}

// Nothing to add here; Build calls it only when ExtraWidth is above zero.
void TOpenDialog::BuildExtra(TCustomForm*, const TRect&) {}

bool TOpenDialog::DoCanClose() {
  // Starts as true, so the dialog closes without a handler or when the handler leaves the value
  // alone.
  bool CanClose = true;
  if (OnCanClose.Assigned()) OnCanClose(this, CanClose);
  return CanClose;
}

void TOpenDialog::DoFolderChange() {
  if (OnFolderChange.Assigned()) OnFolderChange(this);
}

void TOpenDialog::DoSelectionChange() {
  if (OnSelectionChange.Assigned()) OnSelectionChange(this);
}

void TOpenDialog::DoTypeChange() {
  if (OnTypeChange.Assigned()) OnTypeChange(this);
}

// ---------------------------------------------------------------------------------------------
// TSaveDialog

FW_PUBLISHED(TSaveDialog) {}

std::string TSaveDialog::DefaultTitle() const { return SSaveTitle; }

}  // namespace fw
