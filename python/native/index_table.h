// An open-addressed hash table of indexes into a caller's vector, for the batch's distinct
// keys and answers: one probe in one array for most lookups, where a node-based map takes a
// cache miss per node.
#ifndef MOVARO_PYTHON_NATIVE_INDEX_TABLE_H_
#define MOVARO_PYTHON_NATIVE_INDEX_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <vector>

namespace movaro::python {

// Maps 64-bit hashes to the indexes of the items that have them; the caller tells items of one
// hash apart. Grows to keep at least half its slots free.
class IndexTable {
 public:
  // Returns the index of the item with `hash` for which `same(index)` holds, or -1.
  template <typename Same>
  std::int32_t Find(std::uint64_t hash, Same same) const {
    for (std::size_t slot = SlotOf(hash);; slot = (slot + 1) & mask_) {
      const Slot& at = slots_[slot];
      if (at.index < 0) return -1;
      if (at.hash == hash && same(at.index)) return at.index;
    }
  }

  // Adds `index`, the index of an item with `hash` that Find did not find.
  void Insert(std::uint64_t hash, std::int32_t index) {
    if (2 * (size_ + 1) > slots_.size()) Grow();
    Place(hash, index);
    ++size_;
  }

  // An empty table with room for `items` items before it grows, at most 2^20.
  explicit IndexTable(std::size_t items = 0) { Reset(items); }

  // Empties the table and gives it room for `items` items before it grows, at most 2^20, in
  // the memory that it holds where that is enough.
  void Reset(std::size_t items) {
    std::size_t slots = kFirstSlots;
    while (slots < 2 * items && slots < (std::size_t{1} << 21)) slots *= 2;
    slots_.assign(slots, Slot{});
    mask_ = slots - 1;
    size_ = 0;
  }

 private:
  struct Slot {
    std::uint64_t hash = 0;
    std::int32_t index = -1;
  };
  static constexpr std::size_t kFirstSlots = 64;

  std::size_t SlotOf(std::uint64_t hash) const {
    // Fibonacci hashing: the keys' words differ mostly in a few bytes, which the product
    // spreads over the bits that pick the slot.
    return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15u) >> 32) & mask_;
  }

  void Place(std::uint64_t hash, std::int32_t index) {
    std::size_t slot = SlotOf(hash);
    while (slots_[slot].index >= 0) slot = (slot + 1) & mask_;
    slots_[slot] = {hash, index};
  }

  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.index >= 0) Place(slot.hash, slot.index);
    }
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
};

}  // namespace movaro::python

#endif  // MOVARO_PYTHON_NATIVE_INDEX_TABLE_H_
