/*
 * Hands out the slots behind weak references and recycles them; the serial, not the index, tells
 * an old handle from the slot's next user.
 */
#include "engine/core/Ref.h"

namespace engine {

RefTable::Handle RefTable::Acquire(void* target) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Handle handle{index, nextSerial_++};
    slots_[index] = {target, handle.serial};
    return handle;
}

void RefTable::Invalidate(Handle handle) {
    Slot& slot = slots_[handle.index];
    if (slot.serial == handle.serial) slot.target = nullptr;
}

void RefTable::Release(Handle handle) {
    Slot& slot = slots_[handle.index];
    // A second release of the same handle stops here, so its index cannot enter the free list
    // twice.
    if (slot.serial != handle.serial) return;
    slot = {};
    freeSlots_.push_back(handle.index);
}

}  // namespace engine
