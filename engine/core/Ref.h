#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

/// The process-wide table behind `Ref`: one slot per live object or component, holding its
/// address and a serial number that is never reused. A slot is emptied the moment its target is
/// destroyed, even though the memory lives on until the end of the frame.
class RefTable {
public:
    struct Handle {
        std::uint32_t index = 0;
        std::uint64_t serial = 0;  // 0 never names a live target
    };

    static Handle Acquire(void* target);
    /// Makes every `Ref` to the slot read as empty; the slot itself is kept until `Release`.
    static void Invalidate(Handle handle);
    static void Release(Handle handle);
    /// Inline: a frame resolves refs by the thousand.
    static void* Resolve(Handle handle) {
        if (handle.serial == 0 || handle.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[handle.index];
        return slot.serial == handle.serial ? slot.target : nullptr;
    }

private:
    struct Slot {
        void* target = nullptr;
        std::uint64_t serial = 0;
    };
    // Constant-initialised, so they are there before any static initialiser could make a
    // target, and outlive every such one.
    static inline std::vector<Slot> slots_;
    static inline std::vector<std::uint32_t> freeSlots_;
    static inline std::uint64_t nextSerial_ = 1;
};

/// Implemented by `Object` and `Component`: the slot that refs to them use.
class Referable {
public:
    Referable() : handle_(RefTable::Acquire(this)) {}
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;
    virtual ~Referable() { RefTable::Release(handle_); }

    RefTable::Handle refHandle() const { return handle_; }
    /// True until destruction has fallen due.
    bool IsAlive() const { return RefTable::Resolve(handle_) != nullptr; }

protected:
    void InvalidateRefs() { RefTable::Invalidate(handle_); }

private:
    RefTable::Handle handle_;
};

/// A weak reference to an object or a component, as an index plus a serial. It reads as empty
/// once its target is destroyed, so "a destroyed instance counts as empty" holds everywhere.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) handle_ = static_cast<const Referable*>(target)->refHandle();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The target, or nullptr once it has been destroyed.
    T* get() const {
        static_assert(std::is_base_of_v<Referable, T>, "Ref targets objects and components");
        void* base = RefTable::Resolve(handle_);
        return base ? static_cast<T*>(static_cast<Referable*>(base)) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    RefTable::Handle handle_;
};

}  // namespace engine
