#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace sdk {

/// An event of an outside service: any number of handlers, each removable by the token that
/// adding it returned. Safe to add, remove and raise from any thread. A raise calls the
/// handlers registered when it began, in the order they were added, outside the lock, so a
/// handler may add or remove handlers (its own included) without deadlock.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Token Add(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.emplace_back(++lastToken_, std::move(handler));
        return lastToken_;
    }

    /// Removing an unknown or already removed token does nothing. A raise already under way on
    /// another thread may still call the removed handler once.
    void Remove(Token token) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }

    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

    void Raise(Args... args) const {
        std::vector<std::pair<Token, Handler>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = handlers_;
        }
        for (const auto& entry : snapshot) entry.second(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<Token, Handler>> handlers_;
    Token lastToken_ = 0;
};

}  // namespace sdk
