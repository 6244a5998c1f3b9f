// The case-insensitive name index of an owner's components.
#include "framework/core/NameIndex.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

#include "framework/core/Classes.h"
#include "framework/core/Utf8.h"

namespace fw {

namespace {

// Implements the open-addressed table behind the name index. Probing is linear from a slot chosen
// by the hash, and hash and comparison both fold ASCII case so that they agree on equal names.
// Every probe loop stops at an empty slot, which exists because Add grows the table before more
// than half of it is used. Removed entries stay as tombstones until Grow rebuilds the table.
bool SameName(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (size_t I = 0; I < A.size(); ++I)
    if (AsciiUpper(A[I]) != AsciiUpper(B[I])) return false;
  return true;
}

constexpr size_t LargePage = size_t(2) << 20;

}  // namespace

template <class T> T* TNameIndex::TLargePageAllocator<T>::allocate(size_t Count) {
  size_t Bytes = Count * sizeof(T);
  if (Bytes < LargePage) return static_cast<T*>(::operator new(Bytes));
  Bytes = (Bytes + LargePage - 1) & ~(LargePage - 1);
  void* Block = std::aligned_alloc(LargePage, Bytes);
  if (!Block) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  madvise(Block, Bytes, MADV_HUGEPAGE);
#endif
  return static_cast<T*>(Block);
}

template <class T> void TNameIndex::TLargePageAllocator<T>::deallocate(T* Block, size_t Count) {
  // Tests the same unrounded size as allocate, so each block goes back through the release
  // function that matches its origin.
  if (Count * sizeof(T) < LargePage) ::operator delete(Block);
  else std::free(Block);
}

template struct TNameIndex::TLargePageAllocator<TNameIndex::TSlot>;

uint64_t TNameIndex::Hash(std::string_view Name) {
  uint64_t H = 14695981039346656037ull;   // FNV-1a
  for (char C : Name) H = (H ^ uint8_t(AsciiUpper(C))) * 1099511628211ull;
  return H;
}

TComponent* TNameIndex::Find(std::string_view Name) const {
  if (FCount == 0 || Name.empty()) return nullptr;
  uint64_t H = Hash(Name);
  for (size_t I = SlotOf(H);; I = (I + 1) & (FSlots.size() - 1)) {
    const TSlot& S = FSlots[I];
    if (!S.Component) return nullptr;
    // A tombstone keeps its old hash, so it must be ruled out before Name() would follow its fake
    // address.
    if (S.Hash == H && S.Component != Tombstone() && SameName(S.Component->Name(), Name))
      return S.Component;
  }
}

TComponent* TNameIndex::Add(TComponent* Component, std::string_view Name) {
  if (Name.empty()) return Component;
  // Tombstones count as used because they lengthen probes. With 16 slots, 8 of them used, 9 * 2 =
  // 18 exceeds 16 and the table is rebuilt.
  if ((FUsed + 1) * 2 > FSlots.size()) Grow();
  uint64_t H = Hash(Name);
  size_t Free = SIZE_MAX;
  for (size_t I = SlotOf(H);; I = (I + 1) & (FSlots.size() - 1)) {
    TSlot& S = FSlots[I];
    if (!S.Component) {
      if (Free == SIZE_MAX) {
        Free = I;
        ++FUsed;
      }
      break;
    }
    if (S.Component == Tombstone()) {
      // The first tombstone is kept for reuse, but probing goes on, as the name may still sit
      // further along.
      if (Free == SIZE_MAX) Free = I;
      continue;
    }
    if (S.Hash == H && (S.Component == Component || SameName(S.Component->Name(), Name)))
      return S.Component;
  }
  FSlots[Free] = TSlot{H, Component};
  ++FCount;
  return Component;
}

void TNameIndex::Remove(TComponent* Component, std::string_view Name) {
  if (FCount == 0 || Name.empty()) return;
  uint64_t H = Hash(Name);
  for (size_t I = SlotOf(H);; I = (I + 1) & (FSlots.size() - 1)) {
    TSlot& S = FSlots[I];
    if (!S.Component) return;
    if (S.Component == Component) {
      // An empty slot here would cut off entries that were placed beyond it. FUsed stays unchanged
      // because the slot is still occupied for probing.
      S.Component = Tombstone();
      --FCount;
      return;
    }
  }
}

void TNameIndex::Clear() {
  FSlots.clear();
  FCount = FUsed = 0;
}

void TNameIndex::Grow() {
  decltype(FSlots) Old;
  Old.swap(FSlots);
  // Half full at most, a quarter full at least: short probes without idle megabytes.
  size_t Size = 16;
  while (Size < (FCount + 1) * 2) Size *= 2;
  FSlots.assign(Size, TSlot{});
  FUsed = FCount;
  for (const TSlot& S : Old) {
    if (!S.Component || S.Component == Tombstone()) continue;
    size_t I = SlotOf(S.Hash);
    while (FSlots[I].Component) I = (I + 1) & (Size - 1);
    FSlots[I] = S;
  }
}

}  // namespace fw
