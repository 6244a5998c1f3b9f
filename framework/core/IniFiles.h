// Ini files: sections of "key=value" lines. TIniFile works on the file itself (every write
// replaces it atomically), TMemIniFile on a copy in memory written by UpdateFile.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/SysUtils.h"
#include "framework/core/System.h"

namespace fw {

class TStrings;
class TIniDocument;
class TFileLock;

FW_DECLARE_EXCEPTION(EIniFileException, Exception)

// The folder bare ini file names live in: $OMBRIX_PROFILE_DIR, else $XDG_CONFIG_HOME, else
// ~/.config.
std::string ProfileFolder();
// The file an ini file name means: a bare name (no directory) is in the profile folder and
// gets ".ini" when it has no extension ("Ombrix" → "~/.config/Ombrix.ini"); a name with a
// directory is used as it is.
std::string IniFileNameOf(const std::string& FileName);

// The operations of every ini file. Section and key names compare without case. Lines that are
// no "key=value" (comments starting with ';', blank lines) are kept as they are. Blanks around
// names and values are not kept, as in the profile API. Writing a section or key name that
// could not be read back, or a value with a line break, raises EIniFileException.
class TCustomIniFile : public TObject {
  FW_OBJECT(TCustomIniFile, TObject)
public:
  explicit TCustomIniFile(const std::string& AFileName);
  ~TCustomIniFile() override;

  const std::string& FileName() const { return FFileName; }

  // Values: a missing value, or one that is no valid number, reads as the default. Booleans
  // are written as "1" and "0" and read as integers (non-zero is true).
  virtual std::string ReadString(const std::string& Section, const std::string& Ident,
                                 const std::string& Default);
  virtual void WriteString(const std::string& Section, const std::string& Ident,
                           const std::string& Value);
  int ReadInteger(const std::string& Section, const std::string& Ident, int Default);
  void WriteInteger(const std::string& Section, const std::string& Ident, int Value);
  bool ReadBool(const std::string& Section, const std::string& Ident, bool Default);
  void WriteBool(const std::string& Section, const std::string& Ident, bool Value);
  double ReadFloat(const std::string& Section, const std::string& Ident, double Default);
  void WriteFloat(const std::string& Section, const std::string& Ident, double Value);
  bool SectionExists(const std::string& Section);
  bool ValueExists(const std::string& Section, const std::string& Ident);

  // Sections
  virtual void ReadSection(const std::string& Section, TStrings* Strings);   // the keys
  virtual void ReadSections(TStrings* Strings);
  virtual void ReadSectionValues(const std::string& Section, TStrings* Strings);   // "key=value"
  virtual void EraseSection(const std::string& Section);
  virtual void DeleteKey(const std::string& Section, const std::string& Ident);

  // Puts the content on disk, atomically.
  virtual void UpdateFile() = 0;

protected:
  // Run before every read or change (to pick up changes of the file) and after every change.
  virtual void BeforeAccess() = 0;
  virtual void AfterChange() = 0;
  // Held over each change, from reading the file to writing it; nullptr: no lock needed.
  virtual std::unique_ptr<TFileLock> LockForChange();
  void LoadDocument();          // the file's content, or nothing when there is no file
  void SaveDocument();
  void ForceFolder() const;
  TIniDocument& Document() { return *FDocument; }

private:
  std::string FFileName;
  std::unique_ptr<TIniDocument> FDocument;
};

// An ini file that reads the file again when it changed and writes it on every change, so
// several objects (or programs) on one file see each other's values.
class TIniFile : public TCustomIniFile {
  FW_OBJECT(TIniFile, TCustomIniFile)
public:
  explicit TIniFile(const std::string& AFileName);

  void UpdateFile() override;   // nothing left to do: every change is already on disk

protected:
  void BeforeAccess() override;
  void AfterChange() override;
  std::unique_ptr<TFileLock> LockForChange() override;

private:
  void RememberFileState();

  struct TFileState {
    bool Exists = false;
    uint64_t Device = 0, Inode = 0, Size = 0;
    int64_t MTimeNs = 0;
    friend bool operator==(const TFileState&, const TFileState&) = default;
  };
  TFileState CurrentFileState() const;
  TFileState FState;
  bool FLoaded = false;
};

// An ini file read once into memory. UpdateFile writes it; the destructor writes changes that
// UpdateFile did not (and, since it cannot raise, reports a failure on stderr: call
// UpdateFile to handle errors).
class TMemIniFile : public TCustomIniFile {
  FW_OBJECT(TMemIniFile, TCustomIniFile)
public:
  explicit TMemIniFile(const std::string& AFileName);
  ~TMemIniFile() override;

  void UpdateFile() override;
  void Clear();   // forgets every section (the file changes on UpdateFile)

protected:
  void BeforeAccess() override {}
  void AfterChange() override { FDirty = true; }

private:
  bool FDirty = false;
};

}  // namespace fw
