#include "engine/core/TypeId.h"

#include <atomic>

namespace engine::detail {

TypeId NextTypeId() {
    // Zero stays free, so a default-made holder names no type.
    static std::atomic<TypeId> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine::detail
