// The registry tree on disk: a key is a folder, its values one text file in it (".values",
// format in docs/settings.md), written atomically.
//
// Sections: the folder · key names and paths · the value file · TRegistry · TRegIniFile.
#include "framework/core/Registry.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

#include "framework/core/AtomicFile.h"
#include "framework/core/Lists.h"
#include "framework/core/RtlConsts.h"
#include "framework/core/Streams.h"
#include "framework/core/TypInfo.h"

namespace fw {

namespace fs = std::filesystem;

// Maps registry calls onto folders and small text files, keeping only the root key, the open key's
// path parts and a read-only flag in memory. A key path is split into checked parts, KeyFolder
// walks them to a folder without regard to case, and LoadValues parses that folder's value file
// anew for each read. Writes go through PutValue or RemoveValue, which hold a file lock while they
// load, change and save the whole value list. An empty folder string means "no such key"
// throughout, so reads on it find no values and PutValue raises. TRegIniFile puts sections on top:
// each section is a subkey of the key opened by its constructor.
FW_PUBLISHED(TRegistry) {}
FW_PUBLISHED(TRegIniFile) {}

// ---------------------------------------------------------------------------------------------
// The folder

namespace {

// An empty HOME counts as unset. The passwd entry lives in storage owned by the C library, so its
// folder is copied into the returned string at once. The last resort is the current directory.
std::string HomeFolder() {
  if (const char* Home = std::getenv("HOME"); Home && *Home) return Home;
  if (const passwd* Pw = ::getpwuid(::getuid()); Pw && Pw->pw_dir) return Pw->pw_dir;
  return ".";
}

}  // namespace

std::string RegistryFolder() {
  // The override is used exactly as given, with nothing appended, and it may be relative. The
  // environment is read again on each call, so a change takes effect with the next key lookup.
  if (const char* Dir = std::getenv("OMBRIX_REGISTRY_DIR"); Dir && *Dir) return Dir;
  // The base directory rules ignore a relative XDG_CONFIG_HOME.
  if (const char* Xdg = std::getenv("XDG_CONFIG_HOME"); Xdg && *Xdg == '/')
    return std::string(Xdg) + "/ombrix/registry";
  return HomeFolder() + "/.config/ombrix/registry";
}

// ---------------------------------------------------------------------------------------------
// Key names and paths. A key name becomes a folder name with '%', control characters and a
// leading '.' written as %XX, so no key folder starts with '.': the value file and the
// temporary files of atomic writes can never be taken for keys.

namespace {

constexpr const char ValuesFileName[] = ".values";

// A null result marks an unsupported root. SetRootKey relies on this to reject the key before it
// is stored, because RootFolder appends the result to a string without a null check.
const char* RootFolderName(HKEY Key) {
  switch (Key) {
    case HKEY_CLASSES_ROOT: return "HKCR";
    case HKEY_CURRENT_USER: return "HKCU";
    case HKEY_LOCAL_MACHINE: return "HKLM";
    case HKEY_USERS: return "HKU";
    case HKEY_CURRENT_CONFIG: return "HKCC";
    default: return nullptr;
  }
}

// The escape character '%' must itself be escaped, or a name that happens to contain "%25" would
// decode to something else. For example "50%" becomes "50%25". A '.' is escaped only in first
// place, so "a.b" stays as it is.
std::string EncodeKeyName(std::string_view Name) {
  std::string R;
  for (size_t I = 0; I < Name.size(); ++I) {
    // Taken as unsigned so that bytes from 0x80 up, as in UTF-8 names, do not turn negative and
    // fall under the control character test.
    const auto C = static_cast<unsigned char>(Name[I]);
    if (C == '%' || C < 0x20 || C == 0x7F || (I == 0 && C == '.'))
      R += "%" + IntToHex(int(C), 2);
    else
      R.push_back(char(C));
  }
  return R;
}

std::string DecodeKeyName(std::string_view Folder) {
  std::string R;
  for (size_t I = 0; I < Folder.size(); ++I) {
    int Code;
    // Both digits must lie inside the name. In "50%25" the '%' is at 2 and 4 < 5, so it decodes to
    // "50%"; in a folder named just "50%" the test fails and the '%' is kept as it stands. The "$"
    // prefix makes TryStrToInt read hex.
    if (Folder[I] == '%' && I + 2 < Folder.size() &&
        TryStrToInt("$" + std::string(Folder.substr(I + 1, 2)), Code)) {
      R.push_back(char(Code));
      I += 2;
    } else {
      R.push_back(Folder[I]);
    }
  }
  return R;
}

// Rejects parts that can't be one folder name or that would step to another level of the tree. Key
// is the whole path as the caller gave it and serves only the message.
void CheckKeyPart(std::string_view Part, const std::string& Key) {
  if (Part.empty() || Part == "." || Part == ".." || Part.find('/') != std::string_view::npos ||
      Part.find('\0') != std::string_view::npos)
    throw ERegistryException(Format(SInvalidRegKey, Key));
}

// The parts of a key path without its leading '\'; one trailing '\' is allowed.
std::vector<std::string> SplitKeyPath(std::string_view Path, const std::string& Key) {
  std::vector<std::string> Parts;
  // Only one trailing '\' is dropped: "A\B\" gives A and B, while "A\B\\" leaves an empty last
  // part, which CheckKeyPart rejects. A path that is empty after this gives no parts and so means
  // the starting key itself.
  if (!Path.empty() && Path.back() == '\\') Path.remove_suffix(1);
  if (Path.empty()) return Parts;
  for (size_t From = 0;;) {
    const size_t To = Path.find('\\', From);
    const std::string_view Part = Path.substr(From, To == std::string_view::npos ? To : To - From);
    CheckKeyPart(Part, Key);
    Parts.emplace_back(Part);
    if (To == std::string_view::npos) break;
    From = To + 1;
  }
  return Parts;
}

std::string JoinKeyPath(const std::vector<std::string>& Parts) {
  std::string R;
  for (const auto& P : Parts) R += (R.empty() ? "" : "\\") + P;
  return R;
}

// The folder below Folder that holds the key Name in any case; empty when there is none.
std::string FindKeyFolder(const std::string& Folder, const std::string& Name) {
  // The exact spelling is tried first, which saves the scan in the common case and makes it win
  // when folders differing only in case exist side by side.
  const std::string Exact = Folder + "/" + EncodeKeyName(Name);
  if (DirectoryExists(Exact)) return Exact;
  std::error_code Ec;
  for (fs::directory_iterator It(Folder, Ec), End; !Ec && It != End; It.increment(Ec)) {
    const std::string Entry = It->path().filename().string();
    // Names are decoded before they are compared, since Name is the plain key name and the entry
    // is the escaped one. Entries with a leading '.' are never keys.
    if (Entry[0] != '.' && AnsiSameText(DecodeKeyName(Entry), Name) && It->is_directory(Ec))
      return It->path().string();
  }
  return {};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The value file: a comment line, then one value a line:
//   <type> "<name>" <data>
// with type string, expand, integer or binary; names and strings quoted with C escapes, integers
// in decimal, binary data in hex.

namespace {

// The leading ';' makes LoadValues skip this line.
constexpr const char ValuesHeader[] =
    "; Ombrix registry key: its values, one a line as <type> \"<name>\" <data>\n";

// These words are the file format. LoadValues compares against the same four type words, so a
// change here must be made there too, and existing files would no longer load.
const char* TypeWord(TRegDataType T) {
  switch (T) {
    case rdString: return "string";
    case rdExpandString: return "expand";
    case rdInteger: return "integer";
    case rdBinary: return "binary";
    case rdUnknown: break;
  }
  return "unknown";
}

// Escapes line breaks above all, because LoadValues cuts the file at '\n' before it looks at
// quotes. Bytes from 0x80 up pass through unchanged. TValueLineParser::Quoted reverses this.
std::string Quote(std::string_view S) {
  std::string R = "\"";
  for (char Ch : S) {
    const auto C = static_cast<unsigned char>(Ch);
    switch (C) {
      case '"': R += "\\\""; break;
      case '\\': R += "\\\\"; break;
      case '\n': R += "\\n"; break;
      case '\r': R += "\\r"; break;
      case '\t': R += "\\t"; break;
      default:
        if (C < 0x20 || C == 0x7F) R += "\\x" + IntToHex(int(C), 2);
        else R.push_back(Ch);
    }
  }
  return R + "\"";
}

// Writes two digits for each byte, which lets LoadValues read the text back in pairs. The cast to
// unsigned keeps a byte such as 0xFF from being widened to -1.
std::string HexBytes(std::string_view Data) {
  std::string R;
  for (char C : Data) R += IntToHex(int(static_cast<unsigned char>(C)), 2);
  return R;
}

// Integers are held in TValue::Data as four bytes, lowest first, whatever the byte order of the
// machine. Data shorter than four bytes reads as if padded with zeros, and bytes past the fourth
// are ignored.
int32_t IntegerOf(const std::string& Data) {
  uint32_t V = 0;
  for (size_t I = 0; I < 4 && I < Data.size(); ++I) V |= uint32_t(static_cast<unsigned char>(Data[I])) << (8 * I);
  return int32_t(V);
}

// The inverse of IntegerOf: 258 (0x0102) is stored as the bytes 02 01 00 00. Shifting the unsigned
// form gives negative values a defined bit pattern, so -1 becomes FF FF FF FF.
std::string IntegerData(int32_t Value) {
  std::string R(4, '\0');
  for (size_t I = 0; I < 4; ++I) R[I] = char((uint32_t(Value) >> (8 * I)) & 0xFF);
  return R;
}

// Reads one line of the value file; raises the damage it finds.
class TValueLineParser {
public:
  TValueLineParser(std::string_view Line, const std::string& File, int LineNo)
      : FLine(Line), FFile(File), FLineNo(LineNo) {}

  // Stops at the blank without consuming it, so Blank must be called next. Without a blank the
  // word runs to the end of the line and Blank then reports the damage.
  std::string Word() {
    const size_t End = std::min(FLine.find(' ', FPos), FLine.size());
    std::string W(FLine.substr(FPos, End - FPos));
    FPos = End;
    return W;
  }
  void Blank() {
    if (FPos >= FLine.size() || FLine[FPos] != ' ') Damaged("a blank expected");
    ++FPos;
  }
  std::string Quoted() {
    if (FPos >= FLine.size() || FLine[FPos] != '"') Damaged("a quoted string expected");
    std::string R;
    for (++FPos; FPos < FLine.size() && FLine[FPos] != '"'; ++FPos) {
      if (FLine[FPos] != '\\') {
        R.push_back(FLine[FPos]);
        continue;
      }
      // A backslash as the last character leaves FPos at the end of the line, so the check after
      // the loop reports an unterminated string.
      if (++FPos >= FLine.size()) break;
      switch (FLine[FPos]) {
        case 'n': R.push_back('\n'); break;
        case 'r': R.push_back('\r'); break;
        case 't': R.push_back('\t'); break;
        case 'x': {
          int Code;
          // FPos is on the 'x' here. For \x1F the two digits are at FPos + 1 and FPos + 2; moving
          // on by 2 ends on the F, and the loop's own increment steps past it.
          if (FPos + 2 >= FLine.size() || !TryStrToInt("$" + std::string(FLine.substr(FPos + 1, 2)), Code))
            Damaged("a bad \\x escape");
          R.push_back(char(Code));
          FPos += 2;
          break;
        }
        default: R.push_back(FLine[FPos]);
      }
    }
    if (FPos >= FLine.size()) Damaged("an unterminated string");
    ++FPos;
    return R;
  }
  std::string Rest() {
    std::string R(FLine.substr(FPos));
    FPos = FLine.size();
    return R;
  }
  void End() {
    if (FPos != FLine.size()) Damaged("text after the value");
  }
  [[noreturn]] void Damaged(const char* What) const {
    throw ERegistryException(Format(SRegDamaged, FFile, FLineNo, What));
  }

private:
  // The line and the file name are borrowed, not copied, so the text buffer and the File string in
  // LoadValues must outlive the parser.
  std::string_view FLine;
  const std::string& FFile;
  int FLineNo;
  size_t FPos = 0;
};

}  // namespace

// A missing key or a key without a value file gives an empty list, but a damaged line raises and
// no values are returned. Since PutValue and RemoveValue load first, a damaged file also stops
// them before they overwrite it.
TRegistry::TValues TRegistry::LoadValues(const std::string& Folder) const {
  TValues Values;
  if (Folder.empty()) return Values;
  const std::string File = Folder + "/" + ValuesFileName;
  if (!FileExists(File)) return Values;
  TMemoryStream Text;
  Text.LoadFromFile(File);
  // All and each Line point into the memory of Text, so Text must stay alive and unchanged until
  // the loop ends.
  std::string_view All(static_cast<const char*>(Text.Memory()), size_t(Text.Size()));
  int LineNo = 0;
  while (!All.empty()) {
    const size_t Eol = std::min(All.find('\n'), All.size());
    const std::string_view Line = All.substr(0, Eol);
    // The last line may lack its '\n'. Eol is then the size of All, and the min keeps the removal
    // from going one past the end.
    All.remove_prefix(std::min(Eol + 1, All.size()));
    // Counted before comments and empty lines are skipped, so that the number in an error message
    // matches the line in the file.
    ++LineNo;
    if (Line.empty() || Line[0] == ';') continue;
    TValueLineParser P(Line, File, LineNo);
    TValue V;
    const std::string Type = P.Word();
    P.Blank();
    V.Name = P.Quoted();
    P.Blank();
    if (Type == "string" || Type == "expand") {
      V.Type = Type == "string" ? rdString : rdExpandString;
      V.Data = P.Quoted();
    } else if (Type == "integer") {
      int I;
      if (!TryStrToInt(P.Rest(), I)) P.Damaged("an integer expected");
      V.Type = rdInteger;
      V.Data = IntegerData(I);
    } else if (Type == "binary") {
      const std::string Hex = P.Rest();
      if (Hex.size() % 2 != 0) P.Damaged("an odd number of hex digits");
      for (size_t I = 0; I < Hex.size(); I += 2) {
        int Byte;
        if (!TryStrToInt("$" + Hex.substr(I, 2), Byte)) P.Damaged("hex digits expected");
        V.Data.push_back(char(Byte));
      }
      V.Type = rdBinary;
    } else {
      P.Damaged("an unknown value type");
    }
    P.End();
    // FindValue ignores case, so "Size" and "size" in one file count as the same name and are
    // reported as damage.
    if (FindValue(Values, V.Name)) P.Damaged("a value named twice");
    Values.push_back(std::move(V));
  }
  return Values;
}

namespace {
// Serialises the read-modify-write of a key's values between processes and objects.
TFileLock LockValues(const std::string& Folder, const std::string& Name) {
  try {
    return TFileLock(Folder + "/" + ValuesFileName);
  } catch (const EFCreateError& E) {
    throw ERegistryException(Format(SRegSetDataFailed, Name, E.Message()));
  }
}
}  // namespace

// Rewrites the complete file from Values, so the list must hold all of the key's values and not
// just the changed one. Comments added to the file by hand are lost. The lock is the caller's job,
// and Name serves only error messages.
void TRegistry::SaveValues(const std::string& Folder, const TValues& Values, const std::string& Name) {
  std::string Text = ValuesHeader;
  for (const TValue& V : Values) {
    Text += TypeWord(V.Type);
    Text += " " + Quote(V.Name) + " ";
    switch (V.Type) {
      case rdString:
      case rdExpandString: Text += Quote(V.Data); break;
      case rdInteger: Text += IntToStr(IntegerOf(V.Data)); break;
      case rdBinary:
      case rdUnknown: Text += HexBytes(V.Data); break;
    }
    Text += "\n";
  }
  try {
    // FLazyWrite skips the folder sync only; the atomic write itself is the same either way.
    WriteFileAtomic(Folder + "/" + ValuesFileName, Text, FLazyWrite ? TFolderSync::No : TFolderSync::Yes);
  } catch (const EStreamError& E) {
    throw ERegistryException(Format(SRegSetDataFailed, Name, E.Message()));
  } catch (const EFilerError& E) {
    throw ERegistryException(Format(SRegSetDataFailed, Name, E.Message()));
  }
}

// The result points into Values and dies with that list or with the next change to it. Null means
// no value of that name in any case.
const TRegistry::TValue* TRegistry::FindValue(const TValues& Values, const std::string& Name) {
  const auto It = std::find_if(Values.begin(), Values.end(),
                               [&](const TValue& V) { return AnsiSameText(V.Name, Name); });
  return It == Values.end() ? nullptr : &*It;
}

// Adds the value or replaces one whose name matches in any case. A replaced value keeps its place
// and its stored spelling: writing "size" over "Size" leaves "Size" in the file. A read-only or
// missing key raises.
void TRegistry::PutValue(const std::string& Folder, const std::string& Name, TRegDataType Type,
                         std::string Data) {
  if (FReadOnly) throw ERegistryException(Format(SRegSetDataFailed, Name, SRegKeyReadOnly));
  if (Folder.empty() || !DirectoryExists(Folder))
    throw ERegistryException(Format(SRegSetDataFailed, Name, "The key does not exist"));
  const TFileLock Lock = LockValues(Folder, Name);
  TValues Values = LoadValues(Folder);
  // Removing the const is valid because Values is a local list that is not const itself.
  if (auto* V = const_cast<TValue*>(FindValue(Values, Name))) {
    V->Type = Type;
    V->Data = std::move(Data);
  } else {
    Values.push_back(TValue{Name, Type, std::move(Data)});
  }
  SaveValues(Folder, Values, Name);
}

// Unlike PutValue, a read-only or missing key gives false and does not raise. False also means
// that no value had this name, and then the file is not rewritten. Lock and load failures still
// raise.
bool TRegistry::RemoveValue(const std::string& Folder, const std::string& Name) {
  if (FReadOnly || Folder.empty()) return false;
  const TFileLock Lock = LockValues(Folder, Name);
  TValues Values = LoadValues(Folder);
  const auto It = std::find_if(Values.begin(), Values.end(),
                               [&](const TValue& V) { return AnsiSameText(V.Name, Name); });
  if (It == Values.end()) return false;
  Values.erase(It);
  SaveValues(Folder, Values, Name);
  return true;
}

std::vector<std::string> TRegistry::SubKeyNames(const std::string& Folder) {
  std::vector<std::string> Names;
  std::error_code Ec;
  if (Folder.empty()) return Names;
  for (fs::directory_iterator It(Folder, Ec), End; !Ec && It != End; It.increment(Ec)) {
    const std::string Entry = It->path().filename().string();
    if (Entry[0] != '.' && It->is_directory(Ec)) Names.push_back(DecodeKeyName(Entry));
  }
  // Directory order is unspecified, so sorting is what gives callers a stable order. It works on
  // decoded names, not on the folder spelling.
  std::sort(Names.begin(), Names.end(),
            [](const std::string& A, const std::string& B) { return AnsiCompareStr(A, B) < 0; });
  return Names;
}

std::string TRegistry::ValueText(const TValue& Value) {
  switch (Value.Type) {
    case rdString:
    case rdExpandString: return Value.Data;
    case rdInteger: return IntToStr(IntegerOf(Value.Data));
    case rdBinary:
    case rdUnknown: break;
  }
  return HexBytes(Value.Data);
}

// Always throws. The readers depend on this: they dereference the value right after calling it for
// a null pointer.
void TRegistry::InvalidType(const std::string& Name) {
  throw ERegistryException(Format(SInvalidRegType, Name));
}

// ---------------------------------------------------------------------------------------------
// TRegistry

TRegistry::TRegistry(HKEY ARootKey) { SetRootKey(ARootKey); }

// The check comes first, so an unknown root raises and leaves the current root and open key as
// they were. On success the open key is closed, because its path belonged to the old root.
void TRegistry::SetRootKey(HKEY Value) {
  if (!RootFolderName(Value))
    throw ERegistryException(Format(SInvalidRegKey, "$" + IntToHex(Value, 8)));
  CloseKey();
  FRootKey = Value;
}

std::string TRegistry::RootFolder() const {
  return RegistryFolder() + "/" + RootFolderName(FRootKey);
}

// A leading '\' starts at the root key; otherwise the path continues from the open key. With A\B
// open, "C" means A\B\C and "\C" means C. An empty Key names the open key itself, and "\" alone
// the root.
std::vector<std::string> TRegistry::KeyParts(const std::string& Key) const {
  const bool FromRoot = !Key.empty() && Key[0] == '\\';
  std::vector<std::string> Parts = FromRoot ? std::vector<std::string>() : FCurrentParts;
  const auto More = SplitKeyPath(std::string_view(Key).substr(FromRoot ? 1 : 0), Key);
  Parts.insert(Parts.end(), More.begin(), More.end());
  return Parts;
}

// Walks one part at a time, so each level is matched in any case and new folders are made only
// where no match exists. Without Create a missing level gives an empty string; with Create failure
// raises, and levels already made stay behind.
std::string TRegistry::KeyFolder(const std::vector<std::string>& Parts, bool Create) const {
  std::string Folder = RootFolder();
  std::error_code Ec;
  if (Create) fs::create_directories(Folder, Ec);
  if (!DirectoryExists(Folder)) {
    if (Create) throw ERegistryException(Format(SRegCreateFailed, RootFolderName(FRootKey), Ec.message()));
    return {};
  }
  for (const std::string& Part : Parts) {
    std::string Next = FindKeyFolder(Folder, Part);
    if (Next.empty()) {
      if (!Create) return {};
      Next = Folder + "/" + EncodeKeyName(Part);
      // create_directory also returns false when the folder is already there, for instance because
      // another process made it after the search. Only a folder that is still missing counts as a
      // failure.
      if (!fs::create_directory(Next, Ec) && !DirectoryExists(Next))
        throw ERegistryException(Format(SRegCreateFailed, JoinKeyPath(Parts), Ec.message()));
    }
    Folder = std::move(Next);
  }
  return Folder;
}

void TRegistry::ChangeKey(std::vector<std::string> Parts, bool ReadOnly) {
  FCurrentParts = std::move(Parts);
  FCurrentPath = JoinKeyPath(FCurrentParts);
  FReadOnly = ReadOnly;
}

// The current key changes only once the folder is found or created, so a failed open leaves the
// previous key open. Success also clears the read-only state left by OpenKeyReadOnly.
bool TRegistry::OpenKey(const std::string& Key, bool CanCreate) {
  auto Parts = KeyParts(Key);
  if (KeyFolder(Parts, CanCreate).empty()) return false;
  ChangeKey(std::move(Parts), false);
  return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& Key) {
  auto Parts = KeyParts(Key);
  if (KeyFolder(Parts, false).empty()) return false;
  ChangeKey(std::move(Parts), true);
  return true;
}

void TRegistry::CloseKey() { ChangeKey({}, false); }

// Creates all missing levels but does not open the key. An existing key also gives true.
bool TRegistry::CreateKey(const std::string& Key) { return !KeyFolder(KeyParts(Key), true).empty(); }

bool TRegistry::DeleteKey(const std::string& Key) {
  const auto Parts = KeyParts(Key);
  // An empty Key with another key open does not stop here: it resolves to the open key, which is
  // then deleted with all its subkeys.
  if (Parts.empty()) return false;   // the root key itself stays
  const std::string Folder = KeyFolder(Parts, false);
  if (Folder.empty()) return false;
  std::error_code Ec;
  // On an error remove_all returns the largest unsigned value, which is also > 0, so the error
  // code has to be tested as well.
  return fs::remove_all(Folder, Ec) > 0 && !Ec;
}

bool TRegistry::KeyExists(const std::string& Key) { return !KeyFolder(KeyParts(Key), false).empty(); }

bool TRegistry::HasSubKeys() { return !SubKeyNames(CurrentFolder()).empty(); }

std::vector<std::string> TRegistry::GetKeyNames() { return SubKeyNames(CurrentFolder()); }

void TRegistry::GetKeyNames(TStrings* Strings) {
  Strings->Clear();
  for (const auto& N : GetKeyNames()) Strings->Add(N);
}

// Values belongs to the caller because the returned pointer refers into it; it must live as long
// as the pointer is used. The file is loaded on each call, so changes by other processes are seen.
const TRegistry::TValue* TRegistry::ReadValue(const std::string& Name, TValues& Values) {
  Values = LoadValues(CurrentFolder());
  return FindValue(Values, Name);
}

bool TRegistry::ValueExists(const std::string& Name) {
  TValues Values;
  return ReadValue(Name, Values) != nullptr;
}

bool TRegistry::DeleteValue(const std::string& Name) { return RemoveValue(CurrentFolder(), Name); }

std::vector<std::string> TRegistry::GetValueNames() {
  std::vector<std::string> Names;
  for (const TValue& V : LoadValues(CurrentFolder())) Names.push_back(V.Name);
  return Names;
}

void TRegistry::GetValueNames(TStrings* Strings) {
  Strings->Clear();
  for (const auto& N : GetValueNames()) Strings->Add(N);
}

bool TRegistry::GetDataInfo(const std::string& Name, TRegDataInfo& Info) {
  TValues Values;
  const TValue* V = ReadValue(Name, Values);
  if (!V) return false;
  Info.RegData = V->Type;
  const bool IsString = V->Type == rdString || V->Type == rdExpandString;
  // String sizes count a terminating zero that is not stored: "abc" reports 4. Integers report 4
  // and binary data its exact length.
  Info.DataSize = int(V->Data.size()) + (IsString ? 1 : 0);
  return true;
}

TRegDataType TRegistry::GetDataType(const std::string& Name) {
  TRegDataInfo Info;
  return GetDataInfo(Name, Info) ? Info.RegData : rdUnknown;
}

// -1 marks a missing value, which keeps it apart from binary data of length 0.
int TRegistry::GetDataSize(const std::string& Name) {
  TRegDataInfo Info;
  return GetDataInfo(Name, Info) ? Info.DataSize : -1;
}

// A missing value gives an empty string, while a value of another type raises. The numeric readers
// differ: for them a missing value raises too.
std::string TRegistry::ReadString(const std::string& Name) {
  TValues Values;
  const TValue* V = ReadValue(Name, Values);
  if (!V) return {};
  if (V->Type != rdString && V->Type != rdExpandString) InvalidType(Name);
  return V->Data;
}

int TRegistry::ReadInteger(const std::string& Name) {
  TValues Values;
  const TValue* V = ReadValue(Name, Values);
  if (!V || V->Type != rdInteger) InvalidType(Name);
  return IntegerOf(V->Data);
}

bool TRegistry::ReadBool(const std::string& Name) { return ReadInteger(Name) != 0; }

double TRegistry::ReadFloat(const std::string& Name) {
  TValues Values;
  const TValue* V = ReadValue(Name, Values);
  // Only binary data of exactly the size of a double is accepted, the form WriteFloat stores. The
  // bytes are in the machine's own order, unlike those of integers.
  if (!V || V->Type != rdBinary || V->Data.size() != sizeof(double)) InvalidType(Name);
  double D;
  std::memcpy(&D, V->Data.data(), sizeof D);
  return D;
}

int TRegistry::ReadBinaryData(const std::string& Name, void* Buffer, int BufSize) {
  TValues Values;
  const TValue* V = ReadValue(Name, Values);
  if (!V) return 0;
  // The size is checked before the copy, so a buffer that is too small raises and stays untouched.
  // A missing value returns 0, the same as an empty one.
  if (V->Type != rdBinary || int(V->Data.size()) > BufSize) InvalidType(Name);
  std::memcpy(Buffer, V->Data.data(), V->Data.size());
  return int(V->Data.size());
}

void TRegistry::WriteString(const std::string& Name, const std::string& Value) {
  PutValue(CurrentFolder(), Name, rdString, Value);
}

void TRegistry::WriteExpandString(const std::string& Name, const std::string& Value) {
  PutValue(CurrentFolder(), Name, rdExpandString, Value);
}

void TRegistry::WriteInteger(const std::string& Name, int Value) {
  PutValue(CurrentFolder(), Name, rdInteger, IntegerData(Value));
}

void TRegistry::WriteBool(const std::string& Name, bool Value) { WriteInteger(Name, Value ? 1 : 0); }

void TRegistry::WriteFloat(const std::string& Name, double Value) {
  WriteBinaryData(Name, &Value, int(sizeof Value));
}

void TRegistry::WriteBinaryData(const std::string& Name, const void* Buffer, int BufSize) {
  // A negative size is taken as 0; converted to size_t directly it would become a huge length.
  PutValue(CurrentFolder(), Name, rdBinary,
           std::string(static_cast<const char*>(Buffer), size_t(std::max(BufSize, 0))));
}

// ---------------------------------------------------------------------------------------------
// TRegIniFile

TRegIniFile::TRegIniFile(const std::string& AFileName) : FFileName(AFileName) {
  // Creates the key when it is missing and leaves it open for writing. Sections are resolved below
  // the open key, so opening another key later moves them all.
  OpenKey(AFileName, true);
}

// An empty Section means the ini key itself. Unlike in KeyParts, a leading '\' does not lead back
// to the root: "\A" has an empty first part and raises.
std::string TRegIniFile::SectionFolder(const std::string& Section, bool Create) const {
  auto Parts = FCurrentParts;
  const auto More = SplitKeyPath(Section, Section);
  Parts.insert(Parts.end(), More.begin(), More.end());
  return KeyFolder(Parts, Create);
}

std::string TRegIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                    const std::string& Default) {
  const TValues Values = LoadValues(SectionFolder(Section, false));
  const TValue* V = FindValue(Values, Ident);
  if (!V) return Default;
  if (V->Type != rdString && V->Type != rdExpandString) InvalidType(Ident);
  return V->Data;
}

void TRegIniFile::WriteString(const std::string& Section, const std::string& Ident,
                              const std::string& Value) {
  // The section is created first because PutValue raises for a missing key.
  PutValue(SectionFolder(Section, true), Ident, rdString, Value);
}

// Accepts both forms: true integers as written by TRegistry and the decimal text that WriteInteger
// below stores. Text that is not a number gives Default, but binary data raises.
int TRegIniFile::ReadInteger(const std::string& Section, const std::string& Ident, int Default) {
  const TValues Values = LoadValues(SectionFolder(Section, false));
  const TValue* V = FindValue(Values, Ident);
  if (!V) return Default;
  if (V->Type == rdInteger) return IntegerOf(V->Data);
  if (V->Type != rdString && V->Type != rdExpandString) InvalidType(Ident);
  return StrToIntDef(V->Data, Default);
}

// Stores text, not an integer value, so ReadString can read it back as well; an integer value
// would make it raise.
void TRegIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int Value) {
  WriteString(Section, Ident, IntToStr(Value));
}

// Any number but 0 is true, so "2" reads as true. Text such as "yes" is not a number and gives
// Default.
bool TRegIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TRegIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
  WriteInteger(Section, Ident, Value ? 1 : 0);
}

void TRegIniFile::ReadSection(const std::string& Section, TStrings* Strings) {
  Strings->BeginUpdate();
  Strings->Clear();
  for (const TValue& V : LoadValues(SectionFolder(Section, false))) Strings->Add(V.Name);
  Strings->EndUpdate();
}

// Lists only the direct subkeys of the open key; a section nested as A\B appears just as A.
void TRegIniFile::ReadSections(TStrings* Strings) { GetKeyNames(Strings); }

// Gives one name=value line for each value. Integers appear in decimal and binary data as hex
// digits, so the type can't be told from the text.
void TRegIniFile::ReadSectionValues(const std::string& Section, TStrings* Strings) {
  Strings->BeginUpdate();
  Strings->Clear();
  for (const TValue& V : LoadValues(SectionFolder(Section, false)))
    Strings->Add(V.Name + "=" + ValueText(V));
  Strings->EndUpdate();
}

// Removes the section's values together with all keys nested below it. A section that does not
// exist is left alone and is not created.
void TRegIniFile::EraseSection(const std::string& Section) {
  if (Section.empty()) return;   // the ini key itself is not a section
  const std::string Folder = SectionFolder(Section, false);
  std::error_code Ec;
  if (!Folder.empty()) fs::remove_all(Folder, Ec);
}

// Hides TRegistry::DeleteKey and does something else: it removes one value from a section, never a
// key. A missing section or value is silently ignored.
void TRegIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
  RemoveValue(SectionFolder(Section, false), Ident);
}

}  // namespace fw
