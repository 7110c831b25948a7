#include "engine/core/Ref.h"

namespace engine {

std::uint64_t RefTable::nextSerial_ = 1;

std::vector<RefTable::Slot>& RefTable::Slots() {
    static std::vector<Slot> slots;
    return slots;
}

std::vector<std::uint32_t>& RefTable::FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

RefTable::Handle RefTable::Acquire(void* target) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    Handle handle{index, nextSerial_++};
    slots[index] = {target, handle.serial};
    return handle;
}

void RefTable::Invalidate(Handle handle) {
    Slot& slot = Slots()[handle.index];
    if (slot.serial == handle.serial) slot.target = nullptr;
}

void RefTable::Release(Handle handle) {
    Slot& slot = Slots()[handle.index];
    if (slot.serial != handle.serial) return;
    slot = {};
    FreeSlots().push_back(handle.index);
}

void* RefTable::Resolve(Handle handle) {
    if (handle.serial == 0) return nullptr;
    const auto& slots = Slots();
    if (handle.index >= slots.size()) return nullptr;
    const Slot& slot = slots[handle.index];
    return slot.serial == handle.serial ? slot.target : nullptr;
}

}  // namespace engine
