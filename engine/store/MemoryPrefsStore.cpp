#include "engine/store/MemoryPrefsStore.h"

namespace engine {
namespace {

/// The value under `key` if it holds a T; a key of another kind reads as absent.
template <class T>
const T* Find(const PrefsMirror& mirror, std::string_view key) {
    auto it = mirror.find(key);
    return it == mirror.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    return std::make_unique<MemoryPrefsStore>();
}

std::int32_t MemoryPrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* value = Find<std::int32_t>(mirror_, key);
    return value ? *value : defaultValue;
}

float MemoryPrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = Find<float>(mirror_, key);
    return value ? *value : defaultValue;
}

std::string MemoryPrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = Find<std::string>(mirror_, key);
    return value ? *value : std::string(defaultValue);
}

void MemoryPrefsStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}
void MemoryPrefsStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void MemoryPrefsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, PrefValue(std::in_place_type<std::string>, value));
}

bool MemoryPrefsStore::HasKey(std::string_view key) const {
    return mirror_.contains(key);
}

std::vector<PrefEntry> MemoryPrefsStore::List() const {
    std::vector<PrefEntry> entries;
    entries.reserve(mirror_.size());
    for (const auto& [key, value] : mirror_) entries.push_back({key, value});
    return entries;
}

void MemoryPrefsStore::DeleteAll() {
    mirror_.clear();
    PersistDeleteAll();
}

void MemoryPrefsStore::Set(std::string_view key, PrefValue value) {
    // Look up before building a std::string, so rewriting a known key (the common case: a
    // counter going up) allocates nothing for the key.
    auto it = mirror_.find(key);
    if (it == mirror_.end()) {
        it = mirror_.emplace(std::string(key), std::move(value)).first;
    } else {
        it->second = std::move(value);
    }
    Persist(it->first, it->second);
}

}  // namespace engine
