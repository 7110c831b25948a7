#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sdk {

/// One named value of an analytics event.
struct AnalyticsParameter {
    using Value = std::variant<std::string, std::int64_t, double>;
    std::string name;
    Value value;
};

/// What the analytics service's check of the device found: everything it needs is there, or
/// the first reason it is not.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

/// The status's name as the service writes it ("Available", "UnavailableMissing"...).
std::string_view DependencyStatusName(DependencyStatus status);

/// The analytics service: named events with ordered parameters, and a check (with repair where
/// it can) of what the service needs on the device. Events may be logged at any time from the
/// main thread, before the check has finished too: the service decides what to do with them.
class AnalyticsSdk {
public:
    using DependencyCallback = std::function<void(DependencyStatus)>;

    virtual ~AnalyticsSdk() = default;

    /// Parameters keep the order given.
    virtual void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) = 0;
    /// Starts the check; `done` runs later, on the main thread, with what it found.
    virtual void CheckAndFixDependenciesAsync(DependencyCallback done) = 0;
};

}  // namespace sdk
