#include "utf8/conversion_pool.h"

namespace movaro::utf8 {

ConversionPool::Lease::~Lease() {
  // Releasing the slot publishes what the holder did to its conversions to the next holder.
  if (pool_ != nullptr) pool_->slots_[slot_].busy.store(false, std::memory_order_release);
}

ConversionPool::Lease ConversionPool::Borrow() {
  for (std::size_t i = 0; i < kSlots; ++i) {
    Slot& slot = slots_[i];
    // A plain load first, so that threads pass busy slots without taking their cache lines.
    if (slot.busy.load(std::memory_order_relaxed) ||
        slot.busy.exchange(true, std::memory_order_acquire)) {
      continue;
    }
    if (slot.conversions == nullptr) slot.conversions = std::make_unique<Conversions>();
    return Lease(this, i, slot.conversions.get(), nullptr);
  }
  auto own = std::make_unique<Conversions>();
  Conversions* conversions = own.get();
  return Lease(nullptr, 0, conversions, std::move(own));
}

}  // namespace movaro::utf8
