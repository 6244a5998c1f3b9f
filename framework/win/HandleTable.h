// The table behind every kind of handle: slots with generation counts, so a handle that
// outlived its record (or never named one) looks up as nothing instead of as a dangling pointer.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace fw::detail {

// A handle's value: 0 is never a valid handle. The low IndexBits hold the slot + 1, the next
// KindBits name the table, the bits above them the slot's generation (as far as GenerationMask
// keeps it); a kind mismatch (an HDC passed as an HWND) fails too. Handles take the default
// layout; window procedure identities a smaller one that stays a positive 32-bit number.
enum class THandleKind : uint8_t {
  None = 0, Window = 1, Gdi = 2, Dc = 3, Hook = 4, Cursor = 5, Timer = 6
};
constexpr unsigned kHandleIndexBits = 24;   // of the handles' layout, after which 8 kind bits

template <class T, unsigned IndexBits = kHandleIndexBits, unsigned KindBits = 8,
          uint32_t GenerationMask = 0x7FFFFFFF>
class THandleTable {
  static constexpr uint64_t IndexMask = (uint64_t(1) << IndexBits) - 1;
  static constexpr unsigned GenerationShift = IndexBits + KindBits;

public:
  explicit THandleTable(THandleKind Kind = THandleKind::None) : FKind(Kind) {}
  THandleTable(const THandleTable&) = delete;
  THandleTable& operator=(const THandleTable&) = delete;

  // Stores Item and returns its handle value.
  uint64_t Add(std::unique_ptr<T> Item) {
    uint32_t Index;
    if (!FFree.empty()) {
      Index = FFree.back();
      FFree.pop_back();
    } else {
      Index = uint32_t(FSlots.size());
      FSlots.emplace_back();
    }
    FSlots[Index].Item = std::move(Item);
    ++FCount;
    return Encode(Index, FSlots[Index].Generation);
  }

  // The record a handle names; nullptr for a stale, foreign or unknown value.
  T* Find(uint64_t Value) const {
    const uint64_t Slot = Value & IndexMask;
    if (Slot == 0 || Slot > FSlots.size()) return nullptr;
    if (((Value >> IndexBits) & ((uint64_t(1) << KindBits) - 1)) != uint64_t(FKind)) return nullptr;
    const TSlot& S = FSlots[Slot - 1];
    if ((Value >> GenerationShift) != S.Generation) return nullptr;
    return S.Item.get();
  }

  // Takes the record out; the handle value is dead from now on (its slot's generation moves).
  std::unique_ptr<T> Remove(uint64_t Value) {
    if (!Find(Value)) return nullptr;
    const uint32_t Index = uint32_t((Value & IndexMask) - 1);
    TSlot& S = FSlots[Index];
    std::unique_ptr<T> Item = std::move(S.Item);
    S.Generation = (S.Generation + 1) & GenerationMask;
    if (S.Generation == 0) S.Generation = 1;
    FFree.push_back(Index);
    --FCount;
    return Item;
  }

  size_t Count() const { return FCount; }

  template <class F> void ForEach(F&& Fn) const {
    for (uint32_t I = 0; I < FSlots.size(); ++I)
      if (FSlots[I].Item) Fn(Encode(I, FSlots[I].Generation), *FSlots[I].Item);
  }

  // Drops every record; handles given out before stay dead.
  void Clear() {
    for (uint32_t I = 0; I < FSlots.size(); ++I)
      if (FSlots[I].Item) Remove(Encode(I, FSlots[I].Generation));
  }

private:
  struct TSlot {
    uint32_t Generation = 1;
    std::unique_ptr<T> Item;
  };

  uint64_t Encode(uint32_t Index, uint32_t Generation) const {
    return (uint64_t(Generation) << GenerationShift) | (uint64_t(FKind) << IndexBits) | (Index + 1);
  }

  THandleKind FKind;
  std::vector<TSlot> FSlots;
  std::vector<uint32_t> FFree;
  size_t FCount = 0;
};

template <class H> inline uint64_t HandleValue(H Handle) {
  return uint64_t(reinterpret_cast<uintptr_t>(Handle));
}
template <class H> inline H MakeHandle(uint64_t Value) {
  return reinterpret_cast<H>(uintptr_t(Value));
}

}  // namespace fw::detail
