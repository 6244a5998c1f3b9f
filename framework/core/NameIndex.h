// The index of an owner's components by name, compared without regard to ASCII case. Open
// addressing over a flat array of hashes and component pointers: a lookup touches one slot and,
// on a hash match, the component's name, which keeps naming linear in large trees.
#pragma once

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
  bool Empty() const { return FCount == 0; }

  static uint64_t Hash(std::string_view Name);

private:
  struct TSlot {
    uint64_t Hash = 0;
    TComponent* Component = nullptr;   // nullptr: empty; Tombstone(): removed
  };
  static TComponent* Tombstone() { return reinterpret_cast<TComponent*>(uintptr_t(1)); }
  size_t SlotOf(uint64_t Hash) const { return size_t(Hash) & (FSlots.size() - 1); }
  void Grow();

  std::vector<TSlot> FSlots;
  size_t FCount = 0;
  size_t FUsed = 0;   // live and removed slots
};

}  // namespace fw
