// The index of an owner's components by name, compared without regard to ASCII case. Open
// addressing over a flat array of hashes and component pointers: a lookup touches one slot and,
// on a hash match, the component's name, which keeps naming linear in large trees.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fw {

class TComponent;

class TNameIndex {
public:
  // The component whose name equals Name without case; nullptr when none.
  TComponent* Find(std::string_view Name) const;
  // Adds Component under Name (its current or coming name), unless another component holds the
  // name: then returns that one and changes nothing. Returns Component when added or present.
  TComponent* Add(TComponent* Component, std::string_view Name);
  // Removes Component, indexed under Name; nothing when it is not there.
  void Remove(TComponent* Component, std::string_view Name);
  void Clear();
  // Starts fetching the slot Name will be looked up in, for a caller that has other work to do
  // first: in a large owner that slot is most likely out of the processor's caches.
  void Prefetch(std::string_view Name) const {
    if (!FSlots.empty()) __builtin_prefetch(&FSlots[SlotOf(Hash(Name))]);
  }
  bool Empty() const { return FCount == 0; }

  static uint64_t Hash(std::string_view Name);

private:
  struct TSlot {
    uint64_t Hash = 0;
    TComponent* Component = nullptr;   // nullptr: empty; Tombstone(): removed
  };
  static TComponent* Tombstone() { return reinterpret_cast<TComponent*>(uintptr_t(1)); }
  // The low bits of FNV-1a follow only the low bits of the characters, so similar names
  // ("Label1", "Label2", ...) would crowd together: the top log2(slot count) bits of a
  // multiplicative spread choose the slot instead (the count is a power of two).
  size_t SlotOf(uint64_t Hash) const {
    return size_t((Hash * 0x9E3779B97F4A7C15ull) >> (std::countl_zero(FSlots.size()) + 1));
  }
  void Grow();

  // Large tables ask for huge pages: random probes into megabytes of slots would otherwise
  // miss the address translation cache on nearly every naming.
  template <class T> struct TLargePageAllocator {
    using value_type = T;
    TLargePageAllocator() = default;
    template <class U> TLargePageAllocator(const TLargePageAllocator<U>&) {}
    T* allocate(size_t Count);
    void deallocate(T* Block, size_t Count);
    bool operator==(const TLargePageAllocator&) const { return true; }
  };
  std::vector<TSlot, TLargePageAllocator<TSlot>> FSlots;
  size_t FCount = 0;
  size_t FUsed = 0;   // live and removed slots
};

}  // namespace fw
