// Ini files: the document model that keeps every line, the file names, and the two ways of
// keeping a document in step with its file.
//
// Sections: file names · the document · TCustomIniFile · TIniFile · TMemIniFile.
#include "framework/core/IniFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "framework/core/AtomicFile.h"
#include "framework/core/Lists.h"
#include "framework/core/RtlConsts.h"
#include "framework/core/Streams.h"
#include "framework/core/TypInfo.h"

namespace fw {

FW_PUBLISHED(TCustomIniFile) {}
FW_PUBLISHED(TIniFile) {}
FW_PUBLISHED(TMemIniFile) {}

// ---------------------------------------------------------------------------------------------
// File names

std::string ProfileFolder() {
  // The first usable setting wins. An empty variable counts as unset, and XDG_CONFIG_HOME must
  // also be an absolute path. Without HOME the user's passwd entry is asked, and the last resort
  // is a folder relative to the working directory.
  if (const char* Dir = std::getenv("OMBRIX_PROFILE_DIR"); Dir && *Dir) return Dir;
  if (const char* Xdg = std::getenv("XDG_CONFIG_HOME"); Xdg && *Xdg == '/') return Xdg;
  if (const char* Home = std::getenv("HOME"); Home && *Home) return std::string(Home) + "/.config";
  if (const passwd* Pw = ::getpwuid(::getuid()); Pw && Pw->pw_dir) return std::string(Pw->pw_dir) + "/.config";
  return ".config";
}

// Only a bare name is moved to the profile folder and given an extension: "app" becomes "app.ini"
// there, while "./app" has a path and stays exactly as it is.
std::string IniFileNameOf(const std::string& FileName) {
  if (!ExtractFilePath(FileName).empty()) return FileName;
  const std::string Name = ExtractFileExt(FileName).empty() ? FileName + ".ini" : FileName;
  return IncludeTrailingPathDelimiter(ProfileFolder()) + Name;
}

// ---------------------------------------------------------------------------------------------
// The document: the lines before the first section, then the sections with their lines. A
// line is a key and value, or kept as it was written (comments, blanks, anything else).

struct TIniLine {
  bool IsValue = false;
  std::string Key;
  std::string Value;   // for a line that is no value: its text
};

struct TIniSection {
  std::string Name;
  std::vector<TIniLine> Lines;
};

// Parse splits the text into lines, the Find methods hand out pointers into them for editing in
// place, and Render joins them again. Those pointers go stale once a section is added or erased or
// the text is parsed again.
class TIniDocument {
public:
  void Parse(std::string_view Text);
  std::string Render() const;
  // Assigning a fresh document also puts the line break back to "\n", so nothing of the previous
  // file's style carries over into Parse.
  void Clear() { *this = TIniDocument(); }

  // Nullptr when absent.
  TIniSection* FindSection(const std::string& Name);
  static TIniLine* FindKey(TIniSection& Section, const std::string& Key);
  TIniSection& AddSection(const std::string& Name);
  void EraseSection(const std::string& Name);
  std::vector<std::string> SectionNames() const;

private:
  std::vector<std::string> FPreamble;
  std::vector<TIniSection> FSections;
  std::string FLineBreak = "\n";
};

void TIniDocument::Parse(std::string_view Text) {
  Clear();
  // The UTF-8 byte order mark would otherwise stand before the '[' of a header on the first line
  // and hide it. Render does not write it back.
  if (Text.substr(0, 3) == "\xEF\xBB\xBF") Text.remove_prefix(3);
  // The first line decides the break for the whole document, so Render makes a file of mixed
  // breaks uniform. The test for a position above 0 keeps the look at the preceding character
  // inside the text.
  const size_t FirstBreak = Text.find('\n');
  if (FirstBreak != std::string_view::npos && FirstBreak > 0 && Text[FirstBreak - 1] == '\r')
    FLineBreak = "\r\n";
  // Points at the last section. Each push_back may move the vector's elements, so it is set anew
  // right after one.
  TIniSection* Current = nullptr;
  while (!Text.empty()) {
    // Without a further break, find gives npos and min turns it into the length of the rest. For a
    // final "a=1", Eol is 3 and the next step removes min(4, 3) = 3 characters, which ends the
    // loop.
    const size_t Eol = std::min(Text.find('\n'), Text.size());
    std::string_view Raw = Text.substr(0, Eol);
    Text.remove_prefix(std::min(Eol + 1, Text.size()));
    if (!Raw.empty() && Raw.back() == '\r') Raw.remove_suffix(1);
    const std::string Line = Trim(Raw);
    const size_t Close = Line.find(']');
    // The first ']' ends the name, which is why WriteString refuses that character in section
    // names. A line that starts with '[' but has no ']' goes on to the test for a value.
    if (!Line.empty() && Line[0] == '[' && Close != std::string::npos) {
      FSections.push_back(TIniSection{Trim(std::string_view(Line).substr(1, Close - 1)), {}});
      Current = &FSections.back();
      continue;
    }
    TIniLine L;
    const size_t Eq = Line.find('=');
    // The first '=' splits the line, so "url=a=b" has the key "url" and the value "a=b". Comments,
    // lines starting with '=' and everything before the first section are kept as text, even where
    // they contain a '='.
    if (!Line.empty() && Line[0] != ';' && Eq != std::string::npos && Eq > 0 && Current) {
      L.IsValue = true;
      L.Key = Trim(std::string_view(Line).substr(0, Eq));
      L.Value = Trim(std::string_view(Line).substr(Eq + 1));
    } else {
      // Takes the untrimmed line, so that the indentation of comments and other text survives a
      // rewrite.
      L.Value = std::string(Raw);
    }
    if (Current) Current->Lines.push_back(std::move(L));
    else FPreamble.push_back(std::move(L.Value));
  }
}

// Values come out as Key=Value without the blanks Parse trimmed around the '='. Each line gets a
// break, so the result ends with one even if the file that was read did not.
std::string TIniDocument::Render() const {
  std::string R;
  for (const auto& Line : FPreamble) R += Line + FLineBreak;
  for (const auto& S : FSections) {
    R += "[" + S.Name + "]" + FLineBreak;
    for (const auto& L : S.Lines) R += (L.IsValue ? L.Key + "=" + L.Value : L.Value) + FLineBreak;
  }
  return R;
}

// Names compare without regard to case. Parse keeps repeated headers as separate sections, and the
// first of them is the one found.
TIniSection* TIniDocument::FindSection(const std::string& Name) {
  const auto It = std::find_if(FSections.begin(), FSections.end(),
                               [&](const TIniSection& S) { return AnsiSameText(S.Name, Name); });
  return It == FSections.end() ? nullptr : &*It;
}

// The first match wins when a key is repeated. Lines kept as text are passed over, so a
// commented-out ";Key=1" is not found.
TIniLine* TIniDocument::FindKey(TIniSection& Section, const std::string& Key) {
  const auto It = std::find_if(Section.Lines.begin(), Section.Lines.end(),
                               [&](const TIniLine& L) { return L.IsValue && AnsiSameText(L.Key, Key); });
  return It == Section.Lines.end() ? nullptr : &*It;
}

TIniSection& TIniDocument::AddSection(const std::string& Name) {
  // A blank line before a new section, as people write them.
  auto IsBlankLine = [](const TIniLine& L) { return !L.IsValue && Trim(L.Value).empty(); };
  if (!FSections.empty()) {
    // The blank line becomes part of the section before, and goes with it if that section is
    // erased. One that already ends in a blank gets no second.
    auto& Lines = FSections.back().Lines;
    if (Lines.empty() || !IsBlankLine(Lines.back())) Lines.push_back(TIniLine{});
  } else if (!FPreamble.empty() && !Trim(FPreamble.back()).empty()) {
    FPreamble.emplace_back();
  }
  FSections.push_back(TIniSection{Name, {}});
  return FSections.back();
}

// Removes every section of that name, not just the first, since a repeated one would otherwise
// come into view in its place. The comments inside go too.
void TIniDocument::EraseSection(const std::string& Name) {
  FSections.erase(std::remove_if(FSections.begin(), FSections.end(),
                                 [&](const TIniSection& S) { return AnsiSameText(S.Name, Name); }),
                  FSections.end());
}

// A repeated section is listed once, in the spelling of its first header.
std::vector<std::string> TIniDocument::SectionNames() const {
  std::vector<std::string> Names;
  for (const auto& S : FSections)
    if (std::none_of(Names.begin(), Names.end(), [&](const std::string& N) { return AnsiSameText(N, S.Name); }))
      Names.push_back(S.Name);
  return Names;
}

// ---------------------------------------------------------------------------------------------
// TCustomIniFile

namespace {

bool HasLineBreak(const std::string& S) { return S.find_first_of("\r\n") != std::string::npos; }

// Raises when Name would not read back as itself.
void CheckName(const std::string& File, const char* What, const std::string& Name, const char* Forbidden) {
  // Tested before the rest because this message leaves the name out, while the next one quotes it
  // and would itself be broken over two lines.
  if (HasLineBreak(Name)) throw EIniFileException(Format(SIniLineBreak, File, What));
  // Parse trims names, so " a" would come back as "a" and no longer be what the caller wrote.
  if (Name.empty() || Trim(Name) != Name || Name.find_first_of(Forbidden) != std::string::npos)
    throw EIniFileException(Format(SIniBadName, File, What, Name));
}

}  // namespace

// Only settles the name and makes an empty document; the file is not touched here. TMemIniFile
// loads it in its own constructor, TIniFile at the first access.
TCustomIniFile::TCustomIniFile(const std::string& AFileName)
    : FFileName(IniFileNameOf(AFileName)), FDocument(std::make_unique<TIniDocument>()) {}

// Has to stand in this file, after TIniDocument: unique_ptr needs the complete type to delete the
// document.
TCustomIniFile::~TCustomIniFile() = default;

// A pipe would block the read and a device is no settings file: both are refused, and so the
// file is never replaced either.
void TCustomIniFile::LoadDocument() {
  if (!IsReplaceableFile(FFileName)) throw EIniFileException(Format(SIniNotRegular, FFileName));
  // A missing file is an empty document and no error. Clearing matters on a reload, when the file
  // has been deleted since the last one.
  if (!FileExists(FFileName)) {
    FDocument->Clear();
    return;
  }
  TMemoryStream M;
  M.LoadFromFile(FFileName);
  FDocument->Parse(std::string_view(static_cast<const char*>(M.Memory()), size_t(M.Size())));
}

// The folder (a bare name's profile folder on a fresh system) may not exist yet.
void TCustomIniFile::ForceFolder() const {
  const std::string Dir = ExtractFileDir(FFileName);
  if (!Dir.empty()) ForceDirectories(Dir);
}

// The folder is made first, since the write needs a place for the file.
void TCustomIniFile::SaveDocument() {
  ForceFolder();
  WriteFileAtomic(FFileName, FDocument->Render());
}

// Without an override a change goes ahead with no lock. The callers only hold on to the result and
// never use it, so nullptr is fine.
std::unique_ptr<TFileLock> TCustomIniFile::LockForChange() { return nullptr; }

std::string TCustomIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                       const std::string& Default) {
  // Must come before the search: it may parse the file again, which would leave pointers into the
  // old document dangling.
  BeforeAccess();
  TIniSection* S = FDocument->FindSection(Section);
  const TIniLine* L = S ? TIniDocument::FindKey(*S, Ident) : nullptr;
  return L ? L->Value : Default;
}

void TCustomIniFile::WriteString(const std::string& Section, const std::string& Ident,
                                 const std::string& Value) {
  // All checks come before the lock and the first change, so a refused write leaves the document
  // and the file as they were.
  CheckName(FFileName, "section", Section, "]");
  CheckName(FFileName, "key", Ident, "=");
  // Such a line would not read back as this key: ';' makes it a comment, and "[a" with the value
  // "b]" would be read as the section "a=b". CheckName has already refused an empty key, so
  // Ident[0] exists.
  if (Ident[0] == ';' || Ident[0] == '[') throw EIniFileException(Format(SIniBadName, FFileName, "key", Ident));
  if (HasLineBreak(Value)) throw EIniFileException(Format(SIniLineBreak, FFileName, "a value"));
  // The lock is taken before BeforeAccess, so the document is brought up to date under it, and it
  // is held until the method returns, after AfterChange. Reading first could write back an
  // outdated document over another program's change.
  const auto Lock = LockForChange();
  BeforeAccess();
  TIniSection* S = FDocument->FindSection(Section);
  if (!S) S = &FDocument->AddSection(Section);
  if (TIniLine* L = TIniDocument::FindKey(*S, Ident)) {
    // Trimmed as Parse would do it, so that the value in memory equals the one read back from the
    // file.
    L->Value = Trim(Value);
  } else {
    // After the section's last value, so that trailing comments and blanks stay at the end.
    auto Pos = std::find_if(S->Lines.rbegin(), S->Lines.rend(), [](const TIniLine& Line) { return Line.IsValue; }).base();
    // The base of the reverse iterator lies just after the last value. With the lines "a=1",
    // ";note" and a blank, Pos is index 1 and the new key goes before ";note"; in a section
    // without values it is the beginning.
    S->Lines.insert(Pos, TIniLine{true, Ident, Trim(Value)});
  }
  AfterChange();
}

// Text that StrToIntDef cannot convert gives Default instead of an error.
int TCustomIniFile::ReadInteger(const std::string& Section, const std::string& Ident, int Default) {
  return StrToIntDef(ReadString(Section, Ident, ""), Default);
}

void TCustomIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int Value) {
  WriteString(Section, Ident, IntToStr(Value));
}

// Goes through ReadInteger, so any number but 0 is true. A word such as "yes" is no number and
// gives Default, passed along as 1 or 0.
bool TCustomIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(const std::string& Section, const std::string& Ident, double Default) {
  double V;
  return TryStrToFloat(ReadString(Section, Ident, ""), V) ? V : Default;
}

void TCustomIniFile::WriteFloat(const std::string& Section, const std::string& Ident, double Value) {
  WriteString(Section, Ident, FloatToStr(Value));
}

bool TCustomIniFile::SectionExists(const std::string& Section) {
  BeforeAccess();
  return FDocument->FindSection(Section) != nullptr;
}

bool TCustomIniFile::ValueExists(const std::string& Section, const std::string& Ident) {
  BeforeAccess();
  TIniSection* S = FDocument->FindSection(Section);
  return S && TIniDocument::FindKey(*S, Ident);
}

// Strings is emptied even when the section does not exist, so entries of an earlier call never
// remain.
void TCustomIniFile::ReadSection(const std::string& Section, TStrings* Strings) {
  BeforeAccess();
  Strings->BeginUpdate();
  Strings->Clear();
  if (TIniSection* S = FDocument->FindSection(Section))
    for (const auto& L : S->Lines)
      if (L.IsValue) Strings->Add(L.Key);
  Strings->EndUpdate();
}

void TCustomIniFile::ReadSections(TStrings* Strings) {
  BeforeAccess();
  Strings->BeginUpdate();
  Strings->Clear();
  for (const auto& Name : FDocument->SectionNames()) Strings->Add(Name);
  Strings->EndUpdate();
}

void TCustomIniFile::ReadSectionValues(const std::string& Section, TStrings* Strings) {
  BeforeAccess();
  Strings->BeginUpdate();
  Strings->Clear();
  if (TIniSection* S = FDocument->FindSection(Section))
    for (const auto& L : S->Lines)
      if (L.IsValue) Strings->Add(L.Key + "=" + L.Value);
  Strings->EndUpdate();
}

void TCustomIniFile::EraseSection(const std::string& Section) {
  const auto Lock = LockForChange();
  BeforeAccess();
  // Leaving before AfterChange spares the file a pointless rewrite when there is nothing to erase.
  if (!FDocument->FindSection(Section)) return;
  FDocument->EraseSection(Section);
  AfterChange();
}

void TCustomIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
  const auto Lock = LockForChange();
  BeforeAccess();
  TIniSection* S = FDocument->FindSection(Section);
  if (!S) return;
  // The count shows whether a line went. All lines with the key are removed, because with only the
  // first gone a repeated one would take effect; if none matched, AfterChange is not called.
  const auto Before = S->Lines.size();
  S->Lines.erase(std::remove_if(S->Lines.begin(), S->Lines.end(),
                                [&](const TIniLine& L) { return L.IsValue && AnsiSameText(L.Key, Ident); }),
                 S->Lines.end());
  if (S->Lines.size() != Before) AfterChange();
}

// ---------------------------------------------------------------------------------------------
// TIniFile

TIniFile::TIniFile(const std::string& AFileName) : TCustomIniFile(AFileName) {}

// Identity, size and time together tell one version of the file from another. The time is joined
// into one number: 5 s and 20 ns give 5000000020. When stat fails, the state is returned as it was
// constructed.
TIniFile::TFileState TIniFile::CurrentFileState() const {
  struct stat St;
  TFileState State;
  if (::stat(FileName().c_str(), &St) != 0) return State;
  State.Exists = true;
  State.Device = St.st_dev;
  State.Inode = St.st_ino;
  State.Size = uint64_t(St.st_size);
  State.MTimeNs = int64_t(St.st_mtim.tv_sec) * 1000000000 + St.st_mtim.tv_nsec;
  return State;
}

// Called after our own save, so that the next access does not take the file just written for a
// foreign change and parse it again.
void TIniFile::RememberFileState() {
  FState = CurrentFileState();
  FLoaded = true;
}

// Atomic replacement gives every written file a new inode, so a change is seen even within
// one tick of the file system's clock.
void TIniFile::BeforeAccess() {
  // Taken before loading on purpose. If the file changes while it is being read, the older state
  // is remembered and the next access loads again; a state taken afterwards would hide that
  // change.
  const TFileState Now = CurrentFileState();
  if (FLoaded && Now == FState) return;
  LoadDocument();
  FState = Now;
  FLoaded = true;
}

// The state can only be taken after the save, which replaces the file. If the save raises, the old
// state stays.
void TIniFile::AfterChange() {
  SaveDocument();
  RememberFileState();
}

// Nothing is ever pending here, since AfterChange saves each change at once.
void TIniFile::UpdateFile() {}

// Another program may change the file between our reading it and writing it back.
std::unique_ptr<TFileLock> TIniFile::LockForChange() {
  // The folder has to be there before the lock on a file inside it is taken, which on a first
  // write comes earlier than SaveDocument's own call.
  ForceFolder();
  return std::make_unique<TFileLock>(FileName());
}

// ---------------------------------------------------------------------------------------------
// TMemIniFile

TMemIniFile::TMemIniFile(const std::string& AFileName) : TCustomIniFile(AFileName) { LoadDocument(); }

// Saves what no UpdateFile has written yet. An exception leaving a destructor would end the
// program, so a failed save is only reported on stderr.
TMemIniFile::~TMemIniFile() {
  if (!FDirty) return;
  try {
    UpdateFile();
  } catch (const Exception& E) {
    std::fprintf(stderr, "fw: changes to %s are lost: %s\n", FileName().c_str(), E.Message().c_str());
  }
}

// The flag is cleared only after the save succeeded. If that raises, the changes still count as
// unsaved and the destructor tries once more.
void TMemIniFile::UpdateFile() {
  SaveDocument();
  FDirty = false;
}

// Empties only the document in memory; the file keeps its contents until UpdateFile or the
// destructor writes.
void TMemIniFile::Clear() {
  Document().Clear();
  FDirty = true;
}

}  // namespace fw
