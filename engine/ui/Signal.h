#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class Signature>
class Signal;

/// A list of listeners called with the same arguments: a button's click, a slider's new value.
/// Listeners may add or remove listeners while it is raised (a click handler that rewires its
/// own button is common): one added then waits for the next raise, one removed is not called.
template <class... Args>
class Signal<void(Args...)> {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    /// Adds a listener; the id removes it again.
    ListenerId AddListener(Listener listener) {
        if (!listener) return 0;
        entries_.push_back(std::make_shared<Entry>(Entry{nextId_, std::move(listener)}));
        return nextId_++;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(entries_, [id](const std::shared_ptr<Entry>& e) {
            if (e->id != id) return false;
            e->removed = true;
            return true;
        });
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }
    /// Calls the listeners in the order they were added.
    void Invoke(Args... args) const {
        auto snapshot = entries_;
        for (const auto& e : snapshot) {
            if (!e->removed) e->call(args...);
        }
    }
    std::size_t listenerCount() const { return entries_.size(); }

private:
    struct Entry {
        ListenerId id;
        Listener call;
        bool removed = false;
    };
    // Shared so a raise in progress keeps the listeners it has yet to call alive and can see
    // which of them were removed meanwhile.
    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerId nextId_ = 1;
};

}  // namespace engine
