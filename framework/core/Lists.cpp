// Lists: TList, TStrings (text forms, name=value, files, streaming) and TStringList.
//
// Sections: TList · TStrings · TStringList.
#include "framework/core/Lists.h"

#include <algorithm>
#include <numeric>

#include "framework/core/AtomicFile.h"
#include "framework/core/Filer.h"
#include "framework/core/RtlConsts.h"
#include "framework/core/Streams.h"

namespace fw {

// Implements a pointer list and string lists whose text, file and property forms are all built on
// a few virtual primitives. TStrings supplies default algorithms over Count, Get, Insert, Delete
// and Clear; TStringList replaces many of them with direct access to its vector of string and
// object pairs. Loading clears the list and adds strings again one by one, inside an update batch.
// TStringList brackets its changes with Changing and Changed, which stay silent while the update
// count is above zero. When it is sorted, its searches and insert positions depend on the items
// staying ordered by CompareStrings.
FW_PUBLISHED(TList) {}
FW_PUBLISHED(TStrings) {}
FW_PUBLISHED(TStringList) {}

// ---------------------------------------------------------------------------------------------
// TList

void TList::CheckIndex(int Index) const {
  // An empty list has no valid index, so First and Last raise here too: they ask for items 0 and
  // -1.
  if (Index < 0 || Index >= Count()) throw EListError(Format(SListIndexError, Index));
}

void TList::SetCount(int NewCount) {
  // Checked before the cast below, which would turn a negative count into a huge size.
  if (NewCount < 0) throw EListError(Format(SListCapacityError, NewCount));
  FList.resize(size_t(NewCount), nullptr);
}

void* TList::Items(int Index) const {
  CheckIndex(Index);
  return FList[size_t(Index)];
}

void TList::SetItems(int Index, void* Item) {
  CheckIndex(Index);
  FList[size_t(Index)] = Item;
}

int TList::IndexOf(void* Item) const {
  const auto It = std::find(FList.begin(), FList.end(), Item);
  return It == FList.end() ? -1 : int(It - FList.begin());
}

// The item goes at the end, so its index is the new count less one.
int TList::Add(void* Item) {
  FList.push_back(Item);
  return Count() - 1;
}

void TList::Insert(int Index, void* Item) {
  if (Index < 0 || Index > Count()) throw EListError(Format(SListIndexError, Index));
  FList.insert(FList.begin() + Index, Item);
}

void TList::Delete(int Index) {
  CheckIndex(Index);
  FList.erase(FList.begin() + Index);
}

// Takes out the first match only; further copies of the same pointer stay in the list.
int TList::Remove(void* Item) {
  const int Index = IndexOf(Item);
  if (Index >= 0) Delete(Index);
  return Index;
}

void* TList::Extract(void* Item) { return Remove(Item) >= 0 ? Item : nullptr; }

void TList::Exchange(int Index1, int Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  std::swap(FList[size_t(Index1)], FList[size_t(Index2)]);
}

void TList::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  void* Item = FList[size_t(CurIndex)];
  FList.erase(FList.begin() + CurIndex);
  // NewIndex is the final position, counted after the removal. Moving 0 to 2 in [a, b, c] leaves
  // [b, c], and inserting at 2 gives [b, c, a].
  FList.insert(FList.begin() + NewIndex, Item);
}

// std::remove shifts the kept pointers forward in their order, and erase cuts off the leftover
// tail, so the list shrinks in one pass.
void TList::Pack() { FList.erase(std::remove(FList.begin(), FList.end(), nullptr), FList.end()); }

void TList::Sort(TListSortCompare Compare) {
  std::stable_sort(FList.begin(), FList.end(), [&](void* A, void* B) { return Compare(A, B) < 0; });
}

// ---------------------------------------------------------------------------------------------
// TStrings

void TStrings::Error(const char* Msg, int Data) const { throw EStringListError(Format(Msg, Data)); }

// Appends through the virtual Insert. TStringList overrides this, since its Insert refuses sorted
// lists.
int TStrings::Add(const std::string& S) {
  const int Index = Count();
  Insert(Index, S);
  return Index;
}

int TStrings::AddObject(const std::string& S, TObject* AObject) {
  const int Index = Add(S);
  // Uses the index Add returned, not Count() - 1, because a subclass may place the string
  // elsewhere.
  PutObject(Index, AObject);
  return Index;
}

void TStrings::AddStrings(TStrings* Strings) {
  BeginUpdate();
  for (int I = 0; I < Strings->Count(); ++I) AddObject(Strings->Get(I), Strings->GetObject(I));
  EndUpdate();
}

void TStrings::InsertObject(int Index, const std::string& S, TObject* AObject) {
  Insert(Index, S);
  PutObject(Index, AObject);
}

// Replaces by deleting and inserting again. The object is fetched first because the deletion takes
// it away with the string, and the batch makes both steps count as one change.
void TStrings::Put(int Index, const std::string& S) {
  TObject* Obj = GetObject(Index);
  BeginUpdate();
  Delete(Index);
  InsertObject(Index, S, Obj);
  EndUpdate();
}

TObject* TStrings::GetObject(int) const { return nullptr; }
void TStrings::PutObject(int, TObject*) {}
void TStrings::SetUpdateState(bool) {}

// Saves the first string and object before overwriting them. Put carries over the object already
// in the slot, so each Put is followed by a PutObject that sets the swapped one.
void TStrings::Exchange(int Index1, int Index2) {
  BeginUpdate();
  const std::string S1 = Get(Index1);
  TObject* O1 = GetObject(Index1);
  Put(Index1, Get(Index2));
  PutObject(Index1, GetObject(Index2));
  Put(Index2, S1);
  PutObject(Index2, O1);
  EndUpdate();
}

void TStrings::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  BeginUpdate();
  const std::string S = Get(CurIndex);
  TObject* Obj = GetObject(CurIndex);
  Delete(CurIndex);
  // NewIndex applies to the list already shortened by Delete, which makes it the string's final
  // position.
  InsertObject(NewIndex, S, Obj);
  EndUpdate();
}

void TStrings::Assign(TPersistent* Source) {
  if (auto* Other = dyn_cast<TStrings>(Source)) {
    // Without this test, assigning a list to itself would clear it before anything was copied.
    if (Other == this) return;
    BeginUpdate();
    Clear();
    AddStrings(Other);
    EndUpdate();
    return;
  }
  TPersistent::Assign(Source);
}

int TStrings::CompareStrings(const std::string& S1, const std::string& S2) const {
  return AnsiCompareText(S1, S2);
}

int TStrings::IndexOf(const std::string& S) const {
  for (int I = 0; I < Count(); ++I)
    if (CompareStrings(Get(I), S) == 0) return I;
  return -1;
}

// The name ends at the first "=", and strings without one are skipped. For "a=b=c" the name is "a"
// and ValueFromIndex gives "b=c".
int TStrings::IndexOfName(const std::string& Name) const {
  for (int I = 0; I < Count(); ++I) {
    const std::string S = Get(I);
    const size_t Eq = S.find('=');
    if (Eq != std::string::npos && CompareStrings(S.substr(0, Eq), Name) == 0) return I;
  }
  return -1;
}

int TStrings::IndexOfObject(TObject* AObject) const {
  for (int I = 0; I < Count(); ++I)
    if (GetObject(I) == AObject) return I;
  return -1;
}

// Compares with !=, not CompareStrings, so case counts even in a list that ignores it. Objects are
// not compared.
bool TStrings::Equals(const TStrings* Strings) const {
  if (Count() != Strings->Count()) return false;
  for (int I = 0; I < Count(); ++I)
    if (Get(I) != Strings->Get(I)) return false;
  return true;
}

std::string TStrings::Names(int Index) const {
  const std::string S = Get(Index);
  const size_t Eq = S.find('=');
  return Eq == std::string::npos ? std::string() : S.substr(0, Eq);
}

std::string TStrings::ValueFromIndex(int Index) const {
  const std::string S = Get(Index);
  const size_t Eq = S.find('=');
  return Eq == std::string::npos ? std::string() : S.substr(Eq + 1);
}

// An empty result can mean either that the name is absent or that its string is "name=";
// IndexOfName tells them apart.
std::string TStrings::Values(const std::string& Name) const {
  const int Index = IndexOfName(Name);
  return Index < 0 ? std::string() : ValueFromIndex(Index);
}

// Changes the first string with this name, or appends one. Changing an existing value goes through
// Put, which a sorted TStringList refuses, while adding and deleting still work there.
void TStrings::SetValues(const std::string& Name, const std::string& Value) {
  const int Index = IndexOfName(Name);
  if (Value.empty()) {
    if (Index >= 0) Delete(Index);
  } else if (Index < 0) {
    Add(Name + "=" + Value);
  } else {
    Put(Index, Name + "=" + Value);
  }
}

std::string TStrings::Text() const {
  std::string R;
  for (int I = 0; I < Count(); ++I) {
    R += Get(I);
    R += '\n';
  }
  return R;
}

// A line break ends a string and does not start another, so "a\n" gives one string and "a\n\n"
// gives "a" and an empty one. This matches Text, which ends every string with a break.
void TStrings::SetText(const std::string& Value) {
  BeginUpdate();
  Clear();
  size_t From = 0;
  while (From < Value.size()) {
    const size_t Eol = Value.find_first_of("\r\n", From);
    if (Eol == std::string::npos) {
      Add(Value.substr(From));
      break;
    }
    Add(Value.substr(From, Eol - From));
    // Steps over "\r\n" as one break: in "a\r\nb" Eol is 1 and From becomes 3. A lone "\r" or "\n"
    // advances by one.
    From = Eol + (Value[Eol] == '\r' && Eol + 1 < Value.size() && Value[Eol + 1] == '\n' ? 2 : 1);
  }
  EndUpdate();
}

std::string TStrings::GetDelimitedText(char Delim) const {
  // A single empty string is written as a pair of quotes; otherwise the result would be empty and
  // read back as no strings.
  if (Count() == 1 && Get(0).empty()) return std::string(2, FQuoteChar);
  std::string R;
  for (int I = 0; I < Count(); ++I) {
    const std::string S = Get(I);
    const bool NeedsQuotes = std::any_of(S.begin(), S.end(), [&](char C) {
      // The cast keeps UTF-8 bytes above 127 from counting as negative, and so as blanks, where
      // char is signed.
      return static_cast<unsigned char>(C) <= ' ' || C == FQuoteChar || C == Delim;
    });
    if (I > 0) R += Delim;
    R += NeedsQuotes ? AnsiQuotedStr(S, FQuoteChar) : S;
  }
  return R;
}

// Takes one quoted or plain string per round, then at most one delimiter. With a comma, "a,,b"
// gives "a", an empty string and "b", because the second round starts on a delimiter and takes
// zero characters.
void TStrings::SetDelimitedText(const std::string& Value, char Delim) {
  auto IsBlank = [](char C) { return C != '\0' && static_cast<unsigned char>(C) <= ' '; };
  BeginUpdate();
  Clear();
  std::string_view P = Value;
  auto SkipBlanks = [&] {
    while (!P.empty() && IsBlank(P.front())) P.remove_prefix(1);
  };
  SkipBlanks();
  while (!P.empty()) {
    if (P.front() == FQuoteChar) {
      Add(AnsiExtractQuotedStr(P, FQuoteChar));
    } else {
      size_t End = 0;
      while (End < P.size() && static_cast<unsigned char>(P[End]) > ' ' && P[End] != Delim) ++End;
      Add(std::string(P.substr(0, End)));
      P.remove_prefix(End);
    }
    SkipBlanks();
    if (!P.empty() && P.front() == Delim) {
      // A delimiter at the very end stands for one more, empty string.
      if (P.size() == 1) Add("");
      P.remove_prefix(1);
      SkipBlanks();
    }
  }
  EndUpdate();
}

std::string TStrings::CommaText() const { return GetDelimitedText(','); }
void TStrings::SetCommaText(const std::string& Value) { SetDelimitedText(Value, ','); }
std::string TStrings::DelimitedText() const { return GetDelimitedText(FDelimiter); }
void TStrings::SetDelimitedText(const std::string& Value) { SetDelimitedText(Value, FDelimiter); }

void TStrings::BeginUpdate() {
  // The state changes while the count is still 0, so that OnChanging fires for the batch.
  if (FUpdateCount == 0) SetUpdateState(true);
  ++FUpdateCount;
}

void TStrings::EndUpdate() {
  FW_ASSERT(FUpdateCount > 0, "EndUpdate without BeginUpdate");
  // The count drops before the call, so that Changed finds 0 and fires. Inner pairs of nested
  // batches only change the count.
  if (--FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::LoadFromFile(const std::string& FileName) {
  TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&Stream);
}

void TStrings::LoadFromStream(TStream* Stream) {
  const int64_t Left = std::max<int64_t>(Stream->Size() - Stream->Position(), 0);
  std::string Data(size_t(Left), '\0');
  // Cuts the buffer to the bytes really read, so a short read leaves no trailing zero characters
  // in the text.
  Data.resize(size_t(Stream->Read(Data.data(), Left)));
  // Removed before splitting, or the mark would become part of the first string.
  if (Data.compare(0, 3, "\xEF\xBB\xBF") == 0) Data.erase(0, 3);
  SetText(Data);
}

void TStrings::SaveToFile(const std::string& FileName) { WriteFileAtomic(FileName, Text()); }

void TStrings::SaveToStream(TStream* Stream) {
  const std::string S = Text();
  Stream->WriteBuffer(S.data(), int64_t(S.size()));
}

void TStrings::DefineProperties(TFiler* Filer) {
  // Written when the strings differ from the ancestor's (an inherited form), or when there are
  // any without an ancestor.
  bool HasData = Count() > 0;
  if (Filer->Ancestor()) {
    auto* AncestorStrings = dyn_cast<TStrings>(Filer->Ancestor());
    // An empty list is still written when the ancestor has strings; otherwise reading would leave
    // the inherited ones in place. An ancestor that is no TStrings also forces writing.
    HasData = !AncestorStrings || !Equals(AncestorStrings);
  }
  Filer->DefineProperty(
      "Strings", [this](TReader* Reader) { ReadData(Reader); },
      [this](TWriter* Writer) { WriteData(Writer); }, HasData);
}

void TStrings::ReadData(TReader* Reader) {
  Reader->ReadListBegin();
  BeginUpdate();
  Clear();
  while (!Reader->EndOfList()) Add(Reader->ReadString());
  EndUpdate();
  Reader->ReadListEnd();
}

// Only the strings are written; their objects are not part of the stream.
void TStrings::WriteData(TWriter* Writer) {
  Writer->WriteListBegin();
  for (int I = 0; I < Count(); ++I) Writer->WriteString(Get(I));
  Writer->WriteListEnd();
}

// ---------------------------------------------------------------------------------------------
// TStringList

TStringList::~TStringList() { DeleteItems(); }

void TStringList::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count()) Error(SListIndexError, Index);
}

void TStringList::CheckUnsorted() const {
  if (FSorted) throw EStringListError(SSortedListError);
}

// Silent within a batch, since BeginUpdate has already announced it while the count was 0.
void TStringList::Changing() {
  if (UpdateCount() == 0 && OnChanging.Assigned()) OnChanging(this);
}

void TStringList::Changed() {
  if (UpdateCount() == 0 && OnChange.Assigned()) OnChange(this);
}

void TStringList::SetUpdateState(bool Updating) {
  if (Updating) Changing();
  else Changed();
}

int TStringList::CompareStrings(const std::string& S1, const std::string& S2) const {
  return FCaseSensitive ? AnsiCompareStr(S1, S2) : AnsiCompareText(S1, S2);
}

std::string TStringList::Get(int Index) const {
  CheckIndex(Index);
  return FList[size_t(Index)]->FString;
}

TObject* TStringList::GetObject(int Index) const {
  CheckIndex(Index);
  return FList[size_t(Index)]->FObject;
}

void TStringList::Put(int Index, const std::string& S) {
  CheckUnsorted();
  CheckIndex(Index);
  Changing();
  FList[size_t(Index)]->FString = S;
  Changed();
}

void TStringList::PutObject(int Index, TObject* AObject) {
  CheckIndex(Index);
  Changing();
  FList[size_t(Index)]->FObject = AObject;
  Changed();
}

void TStringList::InsertItem(int Index, const std::string& S, TObject* AObject) {
  Changing();
  auto Item = std::make_unique<TStringItem>(TStringItem{S, AObject});
  FList.insert(FList.begin() + Index, Item.get());
  Item.release();
  Changed();
}

int TStringList::AddObject(const std::string& S, TObject* AObject) {
  if (!FSorted) {
    InsertItem(Count(), S, AObject);
    return Count() - 1;
  }
  int Index;
  if (Find(S, Index)) {
    if (FDuplicates == dupIgnore) return Index;
    if (FDuplicates == dupError) throw EStringListError(SDuplicateString);
    // Equal strings keep the order they were added in.
    while (Index < Count() && CompareStrings(FList[size_t(Index)]->FString, S) == 0) ++Index;
  }
  InsertItem(Index, S, AObject);
  return Index;
}

void TStringList::InsertObject(int Index, const std::string& S, TObject* AObject) {
  CheckUnsorted();
  if (Index < 0 || Index > Count()) Error(SListIndexError, Index);
  InsertItem(Index, S, AObject);
}

void TStringList::Delete(int Index) {
  CheckIndex(Index);
  Changing();
  delete FList[size_t(Index)];
  FList.erase(FList.begin() + Index);
  Changed();
}

void TStringList::Clear() {
  if (FList.empty()) return;
  Changing();
  DeleteItems();
  Changed();
}

void TStringList::DeleteItems() {
  for (TStringItem* Item : FList) delete Item;
  FList.clear();
}

void TStringList::Exchange(int Index1, int Index2) {
  CheckUnsorted();
  CheckIndex(Index1);
  CheckIndex(Index2);
  Changing();
  std::swap(FList[size_t(Index1)], FList[size_t(Index2)]);
  Changed();
}

void TStringList::Move(int CurIndex, int NewIndex) {
  CheckUnsorted();
  if (CurIndex == NewIndex) return;
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  Changing();
  TStringItem* Item = FList[size_t(CurIndex)];
  FList.erase(FList.begin() + CurIndex);
  FList.insert(FList.begin() + NewIndex, Item);
  Changed();
}

bool TStringList::Find(const std::string& S, int& Index) const {
  const auto It = std::lower_bound(FList.begin(), FList.end(), S, [&](const TStringItem* Item, const std::string& V) {
    return CompareStrings(Item->FString, V) < 0;
  });
  Index = int(It - FList.begin());
  return It != FList.end() && CompareStrings((*It)->FString, S) == 0;
}

int TStringList::IndexOf(const std::string& S) const {
  // An unsorted list can't be searched by halves, so it is scanned from the start.
  if (!FSorted) return TStrings::IndexOf(S);
  int Index;
  return Find(S, Index) ? Index : -1;
}

void TStringList::Sort() {
  CustomSort([](TStringList* List, int Index1, int Index2) {
    return List->CompareStrings(List->FList[size_t(Index1)]->FString, List->FList[size_t(Index2)]->FString);
  });
}

void TStringList::CustomSort(TStringListSortCompare Compare) {
  if (FSorted || Count() < 2) return;
  // Compare takes indexes into the list, so sort a permutation and apply it afterwards.
  std::vector<int> Order(FList.size());
  std::iota(Order.begin(), Order.end(), 0);
  std::stable_sort(Order.begin(), Order.end(), [&](int A, int B) { return Compare(this, A, B) < 0; });
  Changing();
  std::vector<TStringItem*> Sorted;
  Sorted.reserve(FList.size());
  for (int I : Order) Sorted.push_back(FList[size_t(I)]);
  FList = std::move(Sorted);
  Changed();
}

void TStringList::SetSorted(bool Value) {
  if (FSorted == Value) return;
  // Sorts before the flag is set, because CustomSort does nothing on a list already marked sorted.
  // Turning the flag off leaves the order as it is.
  if (Value) Sort();
  FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
  if (FCaseSensitive == Value) return;
  FCaseSensitive = Value;
  if (FSorted) {
    // The new comparison can order the items differently, and Find relies on that order. The flag
    // is lowered for the moment so that Sort does its work.
    FSorted = false;
    Sort();
    FSorted = true;
  }
}

}  // namespace fw
