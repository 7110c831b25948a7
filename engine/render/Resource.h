#pragma once

#include <cstdint>
#include <memory>

namespace engine {

/// Lets a renderer keep a GPU copy of some data: it says whether the data changed since the copy
/// was made, and whether its owner still lives. A copy of the owner gets a stamp of its own, so
/// two owners never share a cached copy.
class ResourceStamp {
public:
    ResourceStamp() = default;
    ResourceStamp(const ResourceStamp&) {}
    ResourceStamp& operator=(const ResourceStamp&) {
        Touch();
        return *this;
    }

    /// Marks the data changed: the next frame uploads it again.
    void Touch() { ++version_; }
    std::uint64_t version() const { return version_; }
    /// Expires when the owner is destroyed.
    std::weak_ptr<const int> watch() const { return alive_; }

private:
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
    std::uint64_t version_ = 1;
};

}  // namespace engine
