#pragma once

#include "engine/store/Prefs.h"

#include <functional>
#include <map>

namespace engine {

/// Key to value, sorted so that listing needs no sort, and searchable by string_view.
using PrefsMirror = std::map<std::string, PrefValue, std::less<>>;

/// A store held entirely in memory. It is also the mirror that the file store reads from: the
/// file store derives from it and writes each change through the `Persist` hooks.
class MemoryPrefsStore : public PrefsStore {
public:
    MemoryPrefsStore() = default;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const final;
    float GetFloat(std::string_view key, float defaultValue) const final;
    std::string GetString(std::string_view key, std::string_view defaultValue) const final;

    void SetInt(std::string_view key, std::int32_t value) final;
    void SetFloat(std::string_view key, float value) final;
    void SetString(std::string_view key, std::string_view value) final;

    bool HasKey(std::string_view key) const final;
    std::vector<PrefEntry> List() const final;
    void DeleteAll() final;

    const std::filesystem::path& Path() const override { return path_; }

protected:
    explicit MemoryPrefsStore(std::filesystem::path path) : path_(std::move(path)) {}

    /// Called once `key` holds its new value in the mirror.
    virtual void Persist(const std::string& /*key*/, const PrefValue& /*value*/) {}
    /// Called once the mirror has been emptied.
    virtual void PersistDeleteAll() {}

    PrefsMirror mirror_;

private:
    void Set(std::string_view key, PrefValue value);

    std::filesystem::path path_;
};

}  // namespace engine
