// Settings in a registry tree: TRegistry with keys and typed values, and TRegIniFile, which
// reads a key as an ini file with sections. The tree lives under one folder per user.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/SysUtils.h"
#include "framework/core/System.h"

namespace fw {

class TStrings;

// The root keys are values, as in the classic API; each is a subfolder of the registry folder
// (HKEY_CURRENT_USER → "HKCU").
using HKEY = uint32_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr HKEY HKEY_USERS = 0x80000003u;
inline constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005u;

enum TRegDataType : uint8_t { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

struct TRegDataInfo {
  TRegDataType RegData = rdUnknown;
  int DataSize = 0;
};

// The folder that holds the tree: $OMBRIX_REGISTRY_DIR, else $XDG_CONFIG_HOME/ombrix/registry,
// else ~/.config/ombrix/registry.
std::string RegistryFolder();

// A registry key open for reading and writing its values and subkeys.
//
// Key paths are separated by '\'. A leading '\' starts at the root key, otherwise a path is
// relative to the current key; with no key open the current key is the root key. Names compare
// without case and keep the spelling they were created with. A path with an empty part, "." or
// "..", '/' or a NUL is refused with ERegistryException: no key reaches outside the registry
// folder. Every write replaces the key's value file atomically.
class TRegistry : public TObject {
  FW_OBJECT(TRegistry, TObject)
public:
  explicit TRegistry(HKEY ARootKey = HKEY_CURRENT_USER);
  ~TRegistry() override = default;

  // Root and current key
  HKEY RootKey() const { return FRootKey; }
  void SetRootKey(HKEY Value);   // closes the current key; ERegistryException for an unknown root
  const std::string& CurrentPath() const { return FCurrentPath; }   // no leading '\'
  // True (the default): a write is atomic and survives a crash as old or new value, and the
  // system puts it on disk at its pace. False: each write is on disk when it returns.
  bool LazyWrite() const { return FLazyWrite; }
  void SetLazyWrite(bool Value) { FLazyWrite = Value; }

  // Keys. OpenKey and OpenKeyReadOnly make the key current and return false when it does not
  // exist (and may not be created); the current key then stays as it was.
  bool OpenKey(const std::string& Key, bool CanCreate);
  bool OpenKeyReadOnly(const std::string& Key);
  void CloseKey();
  bool CreateKey(const std::string& Key);   // ERegistryException when it cannot be created
  bool DeleteKey(const std::string& Key);   // with all its subkeys; false when missing
  bool KeyExists(const std::string& Key);
  bool HasSubKeys();
  std::vector<std::string> GetKeyNames();   // the current key's subkeys, sorted
  void GetKeyNames(TStrings* Strings);

  // Values of the current key
  bool ValueExists(const std::string& Name);
  bool DeleteValue(const std::string& Name);
  std::vector<std::string> GetValueNames();   // in the order they were first written
  void GetValueNames(TStrings* Strings);
  TRegDataType GetDataType(const std::string& Name);   // rdUnknown when missing
  int GetDataSize(const std::string& Name);   // -1 when missing; strings count a terminator
  bool GetDataInfo(const std::string& Name, TRegDataInfo& Info);

  // Reading a value of another type raises ERegistryException ("Invalid data type for 'x'"),
  // as does reading a missing integer, Boolean or float; a missing string reads as empty and
  // missing binary data as 0 bytes.
  std::string ReadString(const std::string& Name);
  int ReadInteger(const std::string& Name);
  bool ReadBool(const std::string& Name);
  double ReadFloat(const std::string& Name);
  // The number of bytes copied; ERegistryException when the value is larger than BufSize.
  int ReadBinaryData(const std::string& Name, void* Buffer, int BufSize);

  // Writing raises ERegistryException ("Failed to set data for 'x'. <reason>").
  void WriteString(const std::string& Name, const std::string& Value);
  void WriteExpandString(const std::string& Name, const std::string& Value);
  void WriteInteger(const std::string& Name, int Value);
  void WriteBool(const std::string& Name, bool Value);
  void WriteFloat(const std::string& Name, double Value);   // 8 bytes of binary data
  void WriteBinaryData(const std::string& Name, const void* Buffer, int BufSize);

protected:
  struct TValue {
    std::string Name;
    TRegDataType Type = rdUnknown;
    std::string Data;   // the text, 4 little-endian bytes of an integer, or the bytes
  };
  using TValues = std::vector<TValue>;

  // The key path below the root, checked; relative paths continue the current key.
  std::vector<std::string> KeyParts(const std::string& Key) const;
  // The folder of a key; empty when it does not exist and Create is false.
  std::string KeyFolder(const std::vector<std::string>& Parts, bool Create) const;
  std::string CurrentFolder() const { return KeyFolder(FCurrentParts, false); }

  TValues LoadValues(const std::string& Folder) const;
  // Nullptr when Folder has no value of that name.
  static const TValue* FindValue(const TValues& Values, const std::string& Name);
  void PutValue(const std::string& Folder, const std::string& Name, TRegDataType Type,
                std::string Data);
  bool RemoveValue(const std::string& Folder, const std::string& Name);
  static std::vector<std::string> SubKeyNames(const std::string& Folder);
  static std::string ValueText(const TValue& Value);   // for ReadSectionValues
  [[noreturn]] static void InvalidType(const std::string& Name);

  std::vector<std::string> FCurrentParts;

private:
  std::string RootFolder() const;
  void ChangeKey(std::vector<std::string> Parts, bool ReadOnly);
  // ERegistryException ("Failed to set data for 'Name'") when the file cannot be written.
  void SaveValues(const std::string& Folder, const TValues& Values, const std::string& Name);
  const TValue* ReadValue(const std::string& Name, TValues& Values);

  HKEY FRootKey = HKEY_CURRENT_USER;
  std::string FCurrentPath;
  bool FReadOnly = false;
  bool FLazyWrite = true;
};

// A registry key read as an ini file: sections are its subkeys, idents their values. The key is
// opened (created when missing) under HKEY_CURRENT_USER on construction. Reads of missing
// sections or values return the default; integers and Booleans are written as strings ("1",
// "0") and read from strings or integers.
class TRegIniFile : public TRegistry {
  FW_OBJECT(TRegIniFile, TRegistry)
public:
  explicit TRegIniFile(const std::string& AFileName);

  const std::string& FileName() const { return FFileName; }

  std::string ReadString(const std::string& Section, const std::string& Ident,
                         const std::string& Default);
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
  int ReadInteger(const std::string& Section, const std::string& Ident, int Default);
  void WriteInteger(const std::string& Section, const std::string& Ident, int Value);
  bool ReadBool(const std::string& Section, const std::string& Ident, bool Default);
  void WriteBool(const std::string& Section, const std::string& Ident, bool Value);

  void ReadSection(const std::string& Section, TStrings* Strings);      // the idents
  void ReadSections(TStrings* Strings);                                 // the section names
  void ReadSectionValues(const std::string& Section, TStrings* Strings);   // "Ident=Value"
  void EraseSection(const std::string& Section);
  using TRegistry::DeleteKey;
  void DeleteKey(const std::string& Section, const std::string& Ident);

private:
  std::string SectionFolder(const std::string& Section, bool Create) const;

  std::string FFileName;
};

}  // namespace fw
