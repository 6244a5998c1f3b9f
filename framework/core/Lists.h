// Lists: TList of pointers, the abstract string list TStrings with its text forms, files and
// streaming, and TStringList with objects, sorting and change events.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/Classes.h"

namespace fw {

class TStream;

// ---------------------------------------------------------------------------------------------
// TList

using TListSortCompare = int (*)(void* Item1, void* Item2);

// A list of untyped pointers it does not own. A bad index raises EListError ("List index out
// of bounds (5)").
class TList : public TObject {
  FW_OBJECT(TList, TObject)
public:
  TList() = default;
  ~TList() override = default;

  // Items
  int Count() const { return int(FList.size()); }
  void SetCount(int NewCount);   // new slots hold nullptr
  void* Items(int Index) const;
  void SetItems(int Index, void* Item);
  void* First() const { return Items(0); }
  void* Last() const { return Items(Count() - 1); }
  int IndexOf(void* Item) const;   // -1 when absent
  const std::vector<void*>& List() const { return FList; }

  // Changes
  int Add(void* Item);
  void Insert(int Index, void* Item);   // Index may be Count
  void Delete(int Index);
  int Remove(void* Item);               // the index it had, or -1
  void* Extract(void* Item);            // removes it; nullptr when absent
  void Clear() { FList.clear(); }
  void Exchange(int Index1, int Index2);
  void Move(int CurIndex, int NewIndex);
  void Pack();                          // drops the nullptr items
  // Stable: items that compare equal keep their order.
  void Sort(TListSortCompare Compare);

private:
  void CheckIndex(int Index) const;

  std::vector<void*> FList;
};

// ---------------------------------------------------------------------------------------------
// TStrings

// The strings of a list box, a memo or a TStringList, each with an optional object.
//
// Text ends every string with "\n" and reading it splits at "\r\n", "\n" or "\r".
// CommaText and DelimitedText join the strings with the delimiter, quoting those that hold a
// blank, a control character, the quote or the delimiter; reading them splits at delimiters and
// at blanks outside quotes. Names, Values and ValueFromIndex read "name=value" strings. Lookups
// compare with CompareStrings: without case (AnsiCompareText) unless a subclass says otherwise.
// A bad index raises EStringListError ("List index out of bounds (5)").
class TStrings : public TPersistent {
  FW_OBJECT(TStrings, TPersistent)
public:
  ~TStrings() override = default;

  // Items
  virtual int Count() const = 0;
  std::string Strings(int Index) const { return Get(Index); }
  void SetStrings(int Index, const std::string& S) { Put(Index, S); }
  TObject* Objects(int Index) const { return GetObject(Index); }
  void SetObjects(int Index, TObject* AObject) { PutObject(Index, AObject); }

  // Adding, removing and moving
  virtual int Add(const std::string& S);   // the index of the new string
  virtual int AddObject(const std::string& S, TObject* AObject);
  void Append(const std::string& S) { Add(S); }
  virtual void AddStrings(TStrings* Strings);
  virtual void Insert(int Index, const std::string& S) = 0;
  virtual void InsertObject(int Index, const std::string& S, TObject* AObject);
  virtual void Delete(int Index) = 0;
  virtual void Clear() = 0;
  virtual void Exchange(int Index1, int Index2);
  virtual void Move(int CurIndex, int NewIndex);
  void Assign(TPersistent* Source) override;

  // Lookups: -1 when absent
  virtual int IndexOf(const std::string& S) const;
  int IndexOfName(const std::string& Name) const;
  int IndexOfObject(TObject* AObject) const;
  bool Equals(const TStrings* Strings) const;   // the same strings, case counted

  // "name=value" strings. Setting an empty value deletes the name's string.
  std::string Names(int Index) const;
  std::string Values(const std::string& Name) const;
  void SetValues(const std::string& Name, const std::string& Value);
  std::string ValueFromIndex(int Index) const;

  // Text forms
  virtual std::string Text() const;
  virtual void SetText(const std::string& Value);
  std::string CommaText() const;
  void SetCommaText(const std::string& Value);
  std::string DelimitedText() const;
  void SetDelimitedText(const std::string& Value);
  char Delimiter() const { return FDelimiter; }
  void SetDelimiter(char Value) { FDelimiter = Value; }
  char QuoteChar() const { return FQuoteChar; }
  void SetQuoteChar(char Value) { FQuoteChar = Value; }

  // Updates: changes between BeginUpdate and the matching EndUpdate notify once, at the end.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

  // Files and streams (UTF-8; a byte order mark is skipped). SaveToFile is atomic.
  virtual void LoadFromFile(const std::string& FileName);
  virtual void LoadFromStream(TStream* Stream);   // from the position to the end
  virtual void SaveToFile(const std::string& FileName);
  virtual void SaveToStream(TStream* Stream);

  // Streaming: the strings go to a stream as the list property "Strings".
  void DefineProperties(TFiler* Filer) override;

protected:
  virtual std::string Get(int Index) const = 0;
  virtual void Put(int Index, const std::string& S);
  virtual TObject* GetObject(int Index) const;   // nullptr unless a subclass keeps objects
  virtual void PutObject(int Index, TObject* AObject);   // ignored unless a subclass keeps them
  // Runs when BeginUpdate starts a batch (true) and EndUpdate ends it (false).
  virtual void SetUpdateState(bool Updating);
  virtual int CompareStrings(const std::string& S1, const std::string& S2) const;
  [[noreturn]] void Error(const char* Msg, int Data) const;

private:
  std::string GetDelimitedText(char Delim) const;
  void SetDelimitedText(const std::string& Value, char Delim);
  void ReadData(TReader* Reader);
  void WriteData(TWriter* Writer);

  int FUpdateCount = 0;
  char FDelimiter = ',';
  char FQuoteChar = '"';
};

// ---------------------------------------------------------------------------------------------
// TStringList

enum TDuplicates : uint8_t { dupIgnore, dupAccept, dupError };
FW_ENUM(TDuplicates, dupIgnore, dupAccept, dupError)

class TStringList;
// < 0, 0 or > 0 for the strings at Index1 and Index2 of List.
using TStringListSortCompare = int (*)(TStringList* List, int Index1, int Index2);

// A list of strings with objects it does not own. Sorted lists keep their order as strings
// are added (Duplicates decides about equal ones: dupIgnore drops them, dupError raises
// EStringListError "String list does not allow duplicates") and refuse Insert, Put, Exchange
// and Move with "Operation not allowed on sorted string list". Comparisons ignore case unless
// CaseSensitive. Objects travel with their strings when the list is sorted.
class TStringList : public TStrings {
  FW_OBJECT(TStringList, TStrings)
public:
  TStringList() = default;
  ~TStringList() override;

  int Count() const override { return int(FList.size()); }
  int Add(const std::string& S) override { return AddObject(S, nullptr); }
  // The index of the string; in a sorted list that ignored a duplicate, the existing one's.
  int AddObject(const std::string& S, TObject* AObject) override;
  void Insert(int Index, const std::string& S) override { InsertObject(Index, S, nullptr); }
  void InsertObject(int Index, const std::string& S, TObject* AObject) override;
  void Delete(int Index) override;
  void Clear() override;
  void Exchange(int Index1, int Index2) override;
  void Move(int CurIndex, int NewIndex) override;

  // Sorting and searching. Find works on sorted lists: true when found, Index at the first
  // equal string or where S would go.
  bool Find(const std::string& S, int& Index) const;
  int IndexOf(const std::string& S) const override;
  virtual void Sort();   // stable; nothing happens when the list is already Sorted
  virtual void CustomSort(TStringListSortCompare Compare);

  // Settings
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool Value);

  // Events: OnChanging before a change, OnChange after it; inside BeginUpdate/EndUpdate once.
  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

protected:
  std::string Get(int Index) const override;
  void Put(int Index, const std::string& S) override;
  TObject* GetObject(int Index) const override;
  void PutObject(int Index, TObject* AObject) override;
  void SetUpdateState(bool Updating) override;
  int CompareStrings(const std::string& S1, const std::string& S2) const override;
  virtual void Changing();
  virtual void Changed();

private:
  struct TStringItem {
    std::string FString;
    TObject* FObject = nullptr;
  };
  void CheckIndex(int Index) const;
  void CheckUnsorted() const;
  void InsertItem(int Index, const std::string& S, TObject* AObject);
  void DeleteItems();

  // Owned, each item on its own: inserting into a sorted list then moves plain pointers (one
  // memmove), not strings, which keeps building a large sorted list one Add at a time a small
  // multiple of one sort.
  std::vector<TStringItem*> FList;
  TDuplicates FDuplicates = dupIgnore;
  bool FSorted = false;
  bool FCaseSensitive = false;
};

}  // namespace fw
