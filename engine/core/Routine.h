#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

/// Names a started routine, for `Component::StopRoutine`. Empty when default-made.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

/// The return type of a timed routine: a C++20 coroutine that suspends on the waits below.
/// A routine does nothing until a component starts it; it then runs at once up to its first
/// wait, and belongs to that component from then on.
class Routine {
public:
    struct promise_type {
        std::uint64_t id = 0;  // set when a component starts the routine
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine over to the scheduler that runs it.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

/// What a suspended routine waits for.
struct WaitCondition {
    enum class Kind { GameTime, RealTime, NextFrame, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> until;
};

namespace detail {
void SuspendRoutine(std::uint64_t routineId, WaitCondition condition);
}

/// The awaitable behind every wait.
struct RoutineWait {
    WaitCondition condition;
    bool await_ready() const {
        return condition.kind == WaitCondition::Kind::Until && condition.until();
    }
    void await_suspend(Routine::Handle handle) {
        detail::SuspendRoutine(handle.promise().id, std::move(condition));
    }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of game time, which stands still at time scale 0.
inline RoutineWait Wait(double seconds) {
    return {{WaitCondition::Kind::GameTime, seconds, {}}};
}
/// Waits `seconds` of real time, which runs on at time scale 0.
inline RoutineWait WaitRealtime(double seconds) {
    return {{WaitCondition::Kind::RealTime, seconds, {}}};
}
/// Waits until the routines of the next frame run.
inline RoutineWait NextFrame() {
    return {{WaitCondition::Kind::NextFrame, 0.0, {}}};
}
/// Waits until `predicate` holds; it is tested now and then once a frame.
inline RoutineWait Until(std::function<bool()> predicate) {
    return {{WaitCondition::Kind::Until, 0.0, std::move(predicate)}};
}

}  // namespace engine
