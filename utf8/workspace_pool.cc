#include "utf8/workspace_pool.h"

namespace movaro::utf8 {

WorkspacePool::Lease::~Lease() {
  // Releasing the slot publishes what the holder did to its workspace to the next holder.
  if (pool_ != nullptr) pool_->slots_[slot_].busy.store(false, std::memory_order_release);
}

WorkspacePool::Lease WorkspacePool::Borrow() {
  // Each thread starts where it found a free slot last time, so that threads keep to slots, and
  // to cache lines and memos, of their own. Trivially destructible: nothing to run when a
  // thread ends or the library is unloaded.
  thread_local std::size_t hint = 0;
  for (std::size_t n = 0; n < kSlots; ++n) {
    const std::size_t i = (hint + n) % kSlots;
    Slot& slot = slots_[i];
    // A plain load first, so that threads pass busy slots without taking their cache lines.
    if (slot.busy.load(std::memory_order_relaxed) ||
        slot.busy.exchange(true, std::memory_order_acquire)) {
      continue;
    }
    if (slot.workspace == nullptr) slot.workspace = std::make_unique<Workspace>();
    hint = i;
    return Lease(this, i, slot.workspace.get(), nullptr);
  }
  auto own = std::make_unique<Workspace>();
  Workspace* workspace = own.get();
  return Lease(nullptr, 0, workspace, std::move(own));
}

}  // namespace movaro::utf8
