// TMainMenu97: a docking toolbar of drop-down buttons mirroring a main menu through copies of
// its items, and the stored bitmaps of those items.
#include "components/MainMenu97.h"

#include <functional>

#include "components/ComponentsConsts.h"
#include "framework/core/Filer.h"
#include "framework/core/RtlConsts.h"
#include "framework/core/Streams.h"
#include "framework/core/SysUtils.h"

namespace ombrix {

using namespace fw;

// ---------------------------------------------------------------------------------------------
// TMenuItemBitmaps
//
// Data, all numbers little-endian: the signature "OMIB", a 16-bit version (1), a 32-bit entry
// count, then per entry a 16-bit name length, the name's bytes (UTF-8, not empty), a 32-bit
// length and that many bytes of a BMP file.

namespace {

constexpr char BitmapsSignature[4] = {'O', 'M', 'I', 'B'};
constexpr uint16_t BitmapsVersion = 1;

// The signature and the version we write: what follows is read as our format.
bool IsOurs(const std::string& Bytes) {
  // The size test comes first because bytes 4 and 5 are read after it; six bytes are the least
  // that can pass. Data with our signature but another version fails here too, and SetData then
  // keeps it as foreign bytes.
  return Bytes.size() >= sizeof BitmapsSignature + 2 && Bytes.compare(0, 4, BitmapsSignature, 4) == 0 &&
         uint8_t(Bytes[4]) == (BitmapsVersion & 0xFF) && uint8_t(Bytes[5]) == (BitmapsVersion >> 8);
}

// Reads the blob front to back; every read checks what is left, so nothing is read past its end.
class TBitmapsReader {
public:
  // Keeps only a reference, so the blob must outlive the reader and every view that Take returns.
  explicit TBitmapsReader(const std::string& Bytes) : FBytes(Bytes) {}

  // Goes from the last byte to the first, as the lowest byte is stored first: the bytes 01 02 give
  // 2, then 2 * 256 + 1 = 513. Size may be 4 at most, or the high bytes are shifted out.
  uint32_t Number(size_t Size, const char* What) {
    const std::string_view Raw = Take(Size, What);
    uint32_t Value = 0;
    for (size_t I = Size; I-- > 0;) Value = Value << 8 | uint8_t(Raw[I]);
    return Value;
  }
  std::string_view Take(size_t Size, const char* What) {
    // Compares with what is left instead of adding Size to FPos, so a huge stored length cannot
    // wrap around. FPos never passes the end, which keeps the subtraction from wrapping as well.
    if (Size > FBytes.size() - FPos) throw EReadError(Format(SMenuBitmapsEnd, What, int64_t(FPos)));
    const std::string_view Part(FBytes.data() + FPos, Size);
    FPos += Size;
    return Part;
  }
  size_t Left() const { return FBytes.size() - FPos; }

private:
  const std::string& FBytes;
  size_t FPos = 0;
};

// The counterpart of TBitmapsReader::Number: 513 in two bytes is written as 01 02. Bits above Size
// bytes are dropped, so the caller must make sure the value fits.
void PutNumber(std::string& Out, uint32_t Value, size_t Size) {
  for (size_t I = 0; I < Size; ++I) Out += char(Value >> (8 * I) & 0xFF);
}

std::unique_ptr<TBitmap> CopyOf(TBitmap* Bitmap) {
  auto Copy = std::make_unique<TBitmap>();
  Copy->Assign(Bitmap);
  return Copy;
}

// Turns a failure to decode into an EReadError that names the item, the one type that
// DefineProperties catches and passes to the reader.
std::unique_ptr<TBitmap> ReadBmp(std::string_view Bytes, const std::string& Name) {
  auto Bitmap = std::make_unique<TBitmap>();
  TStringStream Stream{std::string(Bytes)};
  try {
    Bitmap->LoadFromStream(&Stream);
  } catch (const Exception& E) {
    throw EReadError(Format(SMenuBitmapsBadImage, Name, E.Message()));
  }
  // An entry must hold a real image; SetBitmap likewise treats an empty bitmap as no entry.
  if (Bitmap->Empty()) throw EReadError(Format(SMenuBitmapsEmptyImage, Name));
  return Bitmap;
}

}  // namespace

FW_PUBLISHED(TMenuItemBitmaps) {}

TMenuItemBitmaps::TMenuItemBitmaps() = default;
TMenuItemBitmaps::~TMenuItemBitmaps() = default;

void TMenuItemBitmaps::Assign(TPersistent* Source) {
  if (auto* Other = dyn_cast<TMenuItemBitmaps>(Source)) {
    if (Other == this) return;
    // The copies are made in a local list first, so an exception on the way leaves the present
    // entries untouched.
    std::vector<TEntry> Entries;
    for (const TEntry& E : Other->FEntries) Entries.push_back(TEntry{E.Name, CopyOf(E.Bitmap.get())});
    FEntries = std::move(Entries);
    FForeign = Other->FForeign;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

// A damaged blob is reported by the reader, with the property and component it belongs to.
void TMenuItemBitmaps::DefineProperties(TFiler* Filer) {
  // The blob is the only thing stored. It is written when there are entries or foreign bytes, and
  // reading takes all that remains of the stream as one blob.
  Filer->DefineBinaryProperty(
      "Data",
      [this, Filer](TStream* Stream) {
        std::string Bytes(size_t(Stream->Size() - Stream->Position()), '\0');
        if (!Bytes.empty()) Stream->ReadBuffer(Bytes.data(), int64_t(Bytes.size()));
        try {
          SetData(Bytes);
        } catch (const EReadError& E) {
          if (auto* Reader = dyn_cast<TReader>(Filer)) Reader->Error(E.Message());
          throw;
        }
      },
      [this](TStream* Stream) {
        const std::string Bytes = Data();
        if (!Bytes.empty()) Stream->WriteBuffer(Bytes.data(), int64_t(Bytes.size()));
      },
      !FEntries.empty() || !FForeign.empty());
}

const std::string& TMenuItemBitmaps::Names(int Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(Format(SListIndexError, Index));
  return FEntries[size_t(Index)].Name;
}

// Upper and lower case count as equal, and -1 means there is no such entry.
int TMenuItemBitmaps::IndexOf(const std::string& ItemName) const {
  for (size_t I = 0; I < FEntries.size(); ++I)
    if (SameText(FEntries[I].Name, ItemName)) return int(I);
  return -1;
}

// The bitmap still belongs to its entry: callers must not free it, and the pointer is dead once
// the entry is removed or the list is replaced.
TBitmap* TMenuItemBitmaps::Bitmap(const std::string& ItemName) const {
  const int I = IndexOf(ItemName);
  return I < 0 ? nullptr : FEntries[size_t(I)].Bitmap.get();
}

// Any edit makes the entries the whole truth: foreign bytes cannot be merged with them.
void TMenuItemBitmaps::SetBitmap(const std::string& ItemName, TBitmap* Value) {
  if (ItemName.empty() || ItemName.size() > 0xFFFF) throw EInvalidOperation(SMenuBitmapNeedsName);
  const int I = IndexOf(ItemName);
  // A null or empty bitmap removes the entry. When there is none to remove, the foreign bytes are
  // still dropped and the change is still announced.
  if (!Value || Value->Empty()) {
    if (I >= 0) FEntries.erase(FEntries.begin() + I);
  } else if (I >= 0) {
    FEntries[size_t(I)].Bitmap->Assign(Value);
  } else {
    FEntries.push_back(TEntry{ItemName, CopyOf(Value)});
  }
  FForeign.clear();
  Changed();
}

void TMenuItemBitmaps::Clear() {
  FEntries.clear();
  FForeign.clear();
  Changed();
}

// Foreign bytes go out exactly as they came in, so loading and saving does not lose them.
// Otherwise the header takes 4 + 2 + 4 = 10 bytes, and an entry named Open with a 100-byte BMP
// adds 2 + 4 + 4 + 100, making 120. No entries give an empty string, without a header.
std::string TMenuItemBitmaps::Data() const {
  if (!FForeign.empty()) return FForeign;
  if (FEntries.empty()) return {};
  std::string Out(BitmapsSignature, sizeof BitmapsSignature);
  PutNumber(Out, BitmapsVersion, 2);
  PutNumber(Out, uint32_t(FEntries.size()), 4);
  for (const TEntry& E : FEntries) {
    TStringStream Bmp;
    E.Bitmap->SaveToStream(&Bmp);
    PutNumber(Out, uint32_t(E.Name.size()), 2);
    Out += E.Name;
    PutNumber(Out, uint32_t(Bmp.DataString().size()), 4);
    Out += Bmp.DataString();
  }
  return Out;
}

// Everything is read into a local list and taken over only at the end, so a damaged blob throws
// and leaves the old state. Afterwards either FEntries or FForeign is empty: data in our format
// fills the first, other data the second.
void TMenuItemBitmaps::SetData(const std::string& Value) {
  std::vector<TEntry> Entries;
  if (IsOurs(Value)) {
    TBitmapsReader In(Value);
    In.Take(sizeof BitmapsSignature + 2, "the header");
    // The count is not used to reserve memory; one that is too large ends in the reader's error
    // when the bytes run out.
    const uint32_t Count = In.Number(4, "the header");
    for (uint32_t I = 0; I < Count; ++I) {
      // The inner call reads the length and moves past it before the outer Take reads that many
      // bytes.
      const std::string Name(In.Take(In.Number(2, "an entry's name"), "an entry's name"));
      if (Name.empty()) throw EReadError(Format(SMenuBitmapsNoName, int64_t(I)));
      // Names are compared as IndexOf does it, since a second entry differing only in case could
      // never be found.
      for (const TEntry& E : Entries)
        if (SameText(E.Name, Name)) throw EReadError(Format(SMenuBitmapsRepeated, int64_t(I), Name));
      const std::string_view Bmp = In.Take(In.Number(4, "an entry's bitmap"), "an entry's bitmap");
      Entries.push_back(TEntry{Name, ReadBmp(Bmp, Name)});
    }
    if (In.Left() > 0) throw EReadError(Format(SMenuBitmapsTrailing, int64_t(In.Left())));
  }
  FEntries = std::move(Entries);
  FForeign = IsOurs(Value) ? std::string() : Value;
  Changed();
}

void TMenuItemBitmaps::Changed() {
  if (FOnChange.Assigned()) FOnChange(this);
}

// ---------------------------------------------------------------------------------------------
// TMainMenu97

FW_PUBLISHED(TMainMenu97) {
  p.Property("Bitmaps", &TMainMenu97::Bitmaps, &TMainMenu97::SetBitmaps);
  p.Property("Menu", &TMainMenu97::Menu, &TMainMenu97::SetMenu);
}

TMainMenu97::TMainMenu97(TComponent* AOwner)
    : TToolbar97(AOwner), FBitmaps(std::make_unique<TMenuItemBitmaps>()) {
  SetCaption(SMenuBarCaption);
  // From here on an edit of the bitmaps rebuilds the bar, so the item copies pick up the new
  // images.
  FBitmaps->SetOnChange(Bind<&TMainMenu97::BitmapsChanged>(this));
}

TMainMenu97::~TMainMenu97() {
  // Marked as being destroyed first, so that SetMenu below detaches from the menu without building
  // the bar again.
  Destroying();
  Clear();
  SetMenu(nullptr);
}

// Every assignment builds the bar, the same menu again included.
void TMainMenu97::SetMenu(TMainMenu* Value) {
  if (FMenu != Value) {
    if (FMenu) FMenu->RemoveFreeNotification(this);
    FMenu = Value;
    if (Value) Value->FreeNotification(this);
  }
  if (!IsDestroying()) Rebuild();
}

// The menu and the parts of an entry can be freed by others. Their pointers become null here, so
// Clear does not delete them twice; the entry itself stays, and its getters can then return null.
void TMainMenu97::Notification(TComponent* AComponent, TOperation Operation) {
  TToolbar97::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FMenu) FMenu = nullptr;
  for (TEntry& E : FEntries) {
    if (E.Top == AComponent) E.Top = nullptr;
    if (E.Button == AComponent) E.Button = nullptr;
    if (E.Popup == AComponent) E.Popup = nullptr;
  }
}

// A stream sets Menu before the menu's items are read: the bar is built once all is there.
void TMainMenu97::Loaded() {
  // The inherited call has to come first, because Rebuild does nothing while IsLoading holds.
  TToolbar97::Loaded();
  Rebuild();
}

// ---- What the bar holds -------------------------------------------------------------------------

const TMainMenu97::TEntry& TMainMenu97::Entry(int Index) const {
  if (Index < 0 || Index >= MenuCount()) throw EListError(Format(SListIndexError, Index));
  return FEntries[size_t(Index)];
}

TToolbarButton97* TMainMenu97::Buttons(int Index) const { return Entry(Index).Button; }
TPopupMenu* TMainMenu97::Menus(int Index) const { return Entry(Index).Popup; }
TMenuItem* TMainMenu97::TopItems(int Index) const { return Entry(Index).Top; }

// Takes the name of the copy, prefix included. The top-level copies are tried first, then each
// popup from top to bottom, an item before its own subitems.
TMenuItem* TMainMenu97::FindItemCopy(const std::string& AName) const {
  std::function<TMenuItem*(TMenuItem*)> Find = [&](TMenuItem* Item) -> TMenuItem* {
    for (int I = 0; I < Item->Count(); ++I) {
      TMenuItem* Sub = Item->Items(I);
      if (SameText(Sub->Name(), AName)) return Sub;
      if (TMenuItem* Found = Find(Sub)) return Found;
    }
    return nullptr;
  };
  for (const TEntry& E : FEntries)
    if (E.Top && SameText(E.Top->Name(), AName)) return E.Top;
  for (const TEntry& E : FEntries)
    if (E.Popup)
      if (TMenuItem* Found = Find(E.Popup->Items())) return Found;
  return nullptr;
}

// ---- Building -----------------------------------------------------------------------------------

void TMainMenu97::Clear() {
  std::vector<TEntry> Entries;
  // The list is emptied before anything is deleted, so the notifications sent by the deletions
  // find no entries to change while this loop runs.
  Entries.swap(FEntries);
  for (TEntry& E : Entries) {
    delete E.Button;
    delete E.Popup;   // its items go with it
    delete E.Top;
  }
}

// Makes one entry per top-level item. For a menu of File with two subitems and Help with none,
// File gets a button that drops a popup of two copies, and Help a button that goes through
// ButtonClick.
void TMainMenu97::Rebuild() {
  if (IsLoading()) return;
  // Comes before the test of FMenu, so that setting no menu empties the bar. It also frees the
  // names of the old copies for the new ones.
  Clear();
  if (!FMenu) return;
  TMenuItem* Root = FMenu->Items();
  for (int I = 0; I < Root->Count(); ++I) {
    const TMenuItem* Source = Root->Items(I);
    TEntry E;
    E.Top = CopyItem(Source);
    // The copy belongs to the bar's owner when there is one and may be freed before the bar, which
    // has to hear of it.
    E.Top->FreeNotification(this);
    E.Popup = new TPopupMenu(this);
    CopySubItems(Source, E.Popup->Items());
    E.Button = new TToolbarButton97(this);
    E.Button->SetCaption(Source->Caption());
    E.Button->SetDisplayMode(dmTextOnly);
    E.Button->SetDropdownArrow(false);
    E.Button->SetHint(Source->Hint());
    E.Button->SetEnabled(Source->Enabled());
    E.Button->SetVisible(Source->Visible());
    // An item without subitems still gets a popup, but the button is not tied to it; the empty
    // popup is how ButtonClick recognises such an item.
    if (Source->Count() > 0) E.Button->SetDropdownMenu(E.Popup);
    E.Button->OnClick = Bind<&TMainMenu97::ButtonClick>(this);
    E.Button->SetParent(this);
    FEntries.push_back(E);
  }
}

// Copies the whole tree below Source, to any depth; an item without subitems ends the recursion.
void TMainMenu97::CopySubItems(const TMenuItem* Source, TMenuItem* Dest) {
  for (int I = 0; I < Source->Count(); ++I) {
    TMenuItem* Copy = CopyItem(Source->Items(I));
    Dest->Add(Copy);
    CopySubItems(Source->Items(I), Copy);
  }
}

// The copy's settings are made before it joins its parent, so that its check mark turns no
// radio sibling off.
TMenuItem* TMainMenu97::CopyItem(const TMenuItem* Source) {
  // Copies are owned, and their names looked up, where the bar itself lives; a bar without an
  // owner takes them itself.
  TComponent* Home = Owner() ? Owner() : this;
  auto* Copy = new TMenuItem(Home);
  const std::string CopyName = Source->Name().empty() ? std::string() : SMenuCopyPrefix + Source->Name();
  // If the name is already taken in Home, the copy stays unnamed, and FindItemCopy cannot find it
  // by the prefixed name.
  if (!CopyName.empty() && !Home->FindComponent(CopyName)) Copy->SetName(CopyName);
  Copy->SetCaption(Source->Caption());
  Copy->SetRadioItem(Source->RadioItem());
  Copy->SetGroupIndex(Source->GroupIndex());
  Copy->SetChecked(Source->Checked());
  Copy->SetAutoCheck(Source->AutoCheck());
  Copy->SetEnabled(Source->Enabled());
  Copy->SetVisible(Source->Visible());
  Copy->SetShortCut(Source->ShortCut());
  Copy->SetHint(Source->Hint());
  Copy->SetHelpContext(Source->HelpContext());
  Copy->SetImageIndex(Source->ImageIndex());
  Copy->SetTag(Source->Tag());
  // Bitmaps are stored under the name of the source item, not of the copy, so an unnamed item gets
  // none from here.
  if (TBitmap* Bitmap = Source->Name().empty() ? nullptr : FBitmaps->Bitmap(Source->Name())) Copy->SetBitmap(Bitmap);
  Copy->OnClick = Source->OnClick;
  return Copy;
}

void TMainMenu97::BitmapsChanged(TObject*) {
  if (!IsDestroying()) Rebuild();
}

// Clicks the hidden top-level copy for a button without a popup to drop; for the others nothing
// happens here.
void TMainMenu97::ButtonClick(TObject* Sender) {
  for (const TEntry& E : FEntries)
    if (E.Button == Sender && E.Top && E.Popup && E.Popup->Items()->Count() == 0) {
      E.Top->Click();
      // The click can run a handler that rebuilds the bar and replaces FEntries, so the loop must
      // not go on after it.
      return;
    }
}

}  // namespace ombrix
