/*
 * Holds timed work in a vector ordered by id and runs the due part of it in RunDue. Cancelling
 * only flags an entry, and flagged entries are erased at the end of a run, so actions can add and
 * cancel work while the run is in progress. An entry fires once; repeated work has to be added
 * again.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
// Sums of many small frame times drift; a wait due within this margin counts as due.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

// Turns a timed wait into a due time on its own clock: 2 seconds asked for at game time 5 gives 7.
// Ids only grow and entries are appended, which keeps the vector sorted for FindEntry.
std::uint64_t Scheduler::Add(Kind kind, const Component* owner, WaitCondition wait,
                             const Clocks& now, std::function<void()> action, MethodKey method) {
    Entry entry;
    entry.id = nextId_++;
    entry.kind = kind;
    entry.owner = owner;
    switch (wait.kind) {
        case WaitCondition::Kind::GameTime:
            entry.due = now.gameTime + wait.seconds;
            break;
        case WaitCondition::Kind::RealTime:
            entry.due = now.realTime + wait.seconds;
            break;
        // These kinds are decided by the frame number or the predicate, so IsDue does not read
        // this value.
        default:
            entry.due = now.gameTime;
            break;
    }
    entry.wait = std::move(wait);
    entry.frameAdded = now.frame;
    entry.action = std::move(action);
    entry.method = method;
    entries_.push_back(std::move(entry));
    return entries_.back().id;
}

// A binary search that relies on the id order. The pointer lasts only until entries are next added
// or erased.
const Scheduler::Entry* Scheduler::FindEntry(std::uint64_t id) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, std::uint64_t value) { return e.id < value; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

Scheduler::Entry* Scheduler::FindEntry(std::uint64_t id) {
    return const_cast<Entry*>(std::as_const(*this).FindEntry(id));
}

void Scheduler::Remove(std::uint64_t id) {
    if (Entry* entry = FindEntry(id)) entry->removed = true;
}

bool Scheduler::Contains(std::uint64_t id) const {
    const Entry* entry = FindEntry(id);
    return entry && !entry->removed;
}

void Scheduler::RemoveOwned(const Component* owner, Kind kind) {
    for (Entry& e : entries_) {
        if (e.owner == owner && e.kind == kind) e.removed = true;
    }
}

void Scheduler::RemoveAllOwned(const Component* owner) {
    for (Entry& e : entries_) {
        if (e.owner == owner) e.removed = true;
    }
}

void Scheduler::RemoveCalls(const Component* owner, const MethodKey& method) {
    for (Entry& e : entries_) {
        if (e.owner == owner && e.kind == Kind::Call && e.method == method) e.removed = true;
    }
}

bool Scheduler::HasCall(const Component* owner, const MethodKey& method) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.removed && e.owner == owner && e.kind == Kind::Call && e.method == method;
    });
}

bool Scheduler::IsDue(Entry& entry, const Clocks& now) const {
    switch (entry.wait.kind) {
        case WaitCondition::Kind::GameTime:
            // Ten steps of 0.1 add up to slightly less than 1.0, and the margin lets a one-second
            // wait still end on the tenth.
            return entry.due <= now.gameTime + kTimeEpsilon;
        case WaitCondition::Kind::RealTime:
            return entry.due <= now.realTime + kTimeEpsilon;
        case WaitCondition::Kind::NextFrame:
            // An entry added in frame 10 is first due in frame 11.
            return now.frame > entry.frameAdded;
        case WaitCondition::Kind::Until:
            return entry.wait.until();
    }
    return false;
}

void Scheduler::RunDue(const Clocks& now) {
    // An action that calls back into RunDue returns here, so the outer run stays the only one that
    // erases entries.
    if (running_) return;
    running_ = true;
    // Entries are kept in id order, so those added by the actions below sit past `count` and
    // wait for the next frame.
    std::size_t count = entries_.size();
    struct Due {
        double order;
        std::uint64_t id;
    };
    // Holds ids rather than pointers, since an action that adds an entry can move the vector.
    std::vector<Due> due;
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.removed || !IsDue(e, now)) continue;
        // Waits without a game-time due sort as if due now: at game time 5.0, a call due at 4.98
        // runs before a real-time wait, whatever their ids.
        double order = e.wait.kind == WaitCondition::Kind::GameTime ? e.due : now.gameTime;
        due.push_back({order, e.id});
    }
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        return a.order != b.order ? a.order < b.order : a.id < b.id;
    });
    for (const Due& d : due) {
        // Looked up afresh because an earlier action in this run may have cancelled the entry or
        // cleared the list.
        Entry* entry = FindEntry(d.id);
        if (!entry || entry->removed) continue;
        // Flagged before the action runs, so Contains and HasCall no longer count this entry from
        // inside it.
        entry->removed = true;
        // The action may add entries and so move the vector: take it out first.
        std::function<void()> action = std::move(entry->action);
        action();
    }
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    running_ = false;
}

}  // namespace engine
