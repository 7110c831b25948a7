#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/AnalyticsSdk.h"
#include "sdk/sim/JsonLinesFile.h"
#include "sdk/sim/SimulatedService.h"

namespace sdk {

/// The analytics service off the phone: every event is appended as one JSON line,
/// {"event": NAME, "params": {...}} with the parameters in their order, to a file (the app's
/// is analytics.jsonl in the data directory), off the frame thread. The file takes what is
/// queued at least once a second, when the app goes to the background and when the service
/// goes. The dependency check answers after `checkLatency` real seconds with `status`.
class FileAnalyticsSdk : public SimulatedService, public AnalyticsSdk {
public:
    struct Settings {
        DependencyStatus status = DependencyStatus::Available;
        double checkLatency = 0.25;
        JsonLinesFile::Options file;
    };

    struct LoggedEvent {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };

    explicit FileAnalyticsSdk(std::filesystem::path file);
    FileAnalyticsSdk(std::filesystem::path file, Settings settings);

    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) override;
    void CheckAndFixDependenciesAsync(DependencyCallback done) override;

    void Tick(double realSeconds) override;
    void OnAppPause(bool paused) override;

    /// Has the file take every event logged so far; see JsonLinesFile::Flush.
    bool Flush(std::chrono::milliseconds budget = JsonLinesFile::kFlushBudget);
    /// Every event logged, oldest first, and the count of those named `name`.
    std::vector<LoggedEvent> events() const;
    int Count(std::string_view name) const;
    const std::filesystem::path& path() const { return file_.path(); }

    /// One event as the file's line.
    static std::string JsonLine(std::string_view name,
                                const std::vector<AnalyticsParameter>& parameters);

private:
    struct PendingCheck {
        double due = 0.0;
        DependencyCallback done;
    };

    Settings settings_;
    JsonLinesFile file_;
    mutable std::mutex mutex_;
    std::vector<LoggedEvent> events_;
    std::vector<PendingCheck> checks_;
    double now_ = 0.0;
};

}  // namespace sdk
