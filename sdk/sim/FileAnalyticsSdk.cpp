#include "sdk/sim/FileAnalyticsSdk.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

namespace sdk {

FileAnalyticsSdk::FileAnalyticsSdk(std::filesystem::path file)
    : FileAnalyticsSdk(std::move(file), Settings{}) {}

FileAnalyticsSdk::FileAnalyticsSdk(std::filesystem::path file, Settings settings)
    : settings_(settings), file_(std::move(file), "analytics", settings.file) {}

std::string FileAnalyticsSdk::JsonLine(std::string_view name,
                                       const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters) {
        std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    }
    nlohmann::ordered_json line;
    line["event"] = std::string(name);
    line["params"] = std::move(params);
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void FileAnalyticsSdk::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    file_.Append(JsonLine(name, parameters));
    std::lock_guard lock(mutex_);
    events_.push_back({std::string(name), std::move(parameters)});
}

void FileAnalyticsSdk::CheckAndFixDependenciesAsync(DependencyCallback done) {
    std::lock_guard lock(mutex_);
    checks_.push_back({now_ + settings_.checkLatency, std::move(done)});
}

void FileAnalyticsSdk::Tick(double realSeconds) {
    std::vector<PendingCheck> due;
    {
        std::lock_guard lock(mutex_);
        now_ += realSeconds;
        auto split = std::stable_partition(checks_.begin(), checks_.end(),
                                           [&](const PendingCheck& c) { return c.due <= now_; });
        due.assign(std::make_move_iterator(checks_.begin()), std::make_move_iterator(split));
        checks_.erase(checks_.begin(), split);
    }
    for (PendingCheck& check : due) {
        if (check.done) check.done(settings_.status);
    }
}

void FileAnalyticsSdk::OnAppPause(bool paused) {
    // A phone may end an app in the background without a word.
    if (paused) Flush();
}

bool FileAnalyticsSdk::Flush(std::chrono::milliseconds budget) {
    return file_.Flush(budget);
}

std::vector<FileAnalyticsSdk::LoggedEvent> FileAnalyticsSdk::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

int FileAnalyticsSdk::Count(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(events_.begin(), events_.end(),
                                          [&](const LoggedEvent& e) { return e.name == name; }));
}

}  // namespace sdk
