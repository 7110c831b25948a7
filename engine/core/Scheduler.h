#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <typeinfo>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

/// Identifies a component's own operation for delayed calls, so `CancelInvoke(&T::Method)`
/// finds the calls that `Invoke(&T::Method, s)` made.
struct MethodKey {
    const std::type_info* type = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};

    template <class T>
    static MethodKey Of(void (T::*method)()) {
        static_assert(sizeof(method) <= sizeof(bytes), "member pointer larger than expected");
        MethodKey key;
        key.type = &typeid(T);
        std::memcpy(key.bytes.data(), &method, sizeof(method));
        return key;
    }
    friend bool operator==(const MethodKey& a, const MethodKey& b) {
        return a.type && b.type && *a.type == *b.type && a.bytes == b.bytes;
    }
};

/// The one timer of the engine: routine resumptions, delayed calls and delayed destruction all
/// wait here, on game time, real time, the next frame or a condition. Due entries run once a
/// frame, in time order; an entry added while they run waits for the next frame.
class Scheduler {
public:
    enum class Kind { Resume, Call, Destroy };

    struct Clocks {
        double gameTime = 0.0;
        double realTime = 0.0;
        std::uint64_t frame = 0;
    };

    std::uint64_t Add(Kind kind, const Component* owner, WaitCondition wait, const Clocks& now,
                      std::function<void()> action, MethodKey method = {});
    void Remove(std::uint64_t id);
    /// Removes the owner's entries of one kind, or of every kind.
    void RemoveOwned(const Component* owner, Kind kind);
    void RemoveAllOwned(const Component* owner);
    void RemoveCalls(const Component* owner, const MethodKey& method);
    bool HasCall(const Component* owner, const MethodKey& method) const;
    bool Contains(std::uint64_t id) const;

    void RunDue(const Clocks& now);
    std::size_t size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        std::uint64_t id = 0;
        Kind kind = Kind::Call;
        const Component* owner = nullptr;
        WaitCondition wait;
        double due = 0.0;  // on the wait's own clock
        std::uint64_t frameAdded = 0;
        std::function<void()> action;
        MethodKey method;
        bool removed = false;
    };
    bool IsDue(Entry& entry, const Clocks& now) const;
    const Entry* FindEntry(std::uint64_t id) const;
    Entry* FindEntry(std::uint64_t id);

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    bool running_ = false;
};

}  // namespace engine
