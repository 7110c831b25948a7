#pragma once

#include "engine/store/MemoryPrefsStore.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace engine::store_test {

/// An in-memory store that notes every flush: its budget and what `look` saw in the store at
/// that moment. Tests install it to check when the engine and the game flush.
class FlushWatch : public MemoryPrefsStore {
public:
    using Look = std::function<std::string(const PrefsStore&)>;

    explicit FlushWatch(Look look) : look_(std::move(look)) {}

    bool Flush(std::chrono::milliseconds budget) override {
        flushes.push_back({budget, look_(*this)});
        return true;
    }

    struct Seen {
        std::chrono::milliseconds budget;
        std::string held;
    };
    std::vector<Seen> flushes;

private:
    Look look_;
};

}  // namespace engine::store_test
