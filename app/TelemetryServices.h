#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Engine;
}
namespace sdk {
class FileAnalyticsSdk;
class NativeBridge;
class SimulatedAttributionSdk;
}  // namespace sdk

namespace app {

struct Options;

/// Where the analytics and attribution stand-ins append what the game sends, in the data
/// directory.
inline constexpr const char* kAnalyticsFileName = "analytics.jsonl";
inline constexpr const char* kAttributionFileName = "attribution.jsonl";

/// The analytics and attribution stand-ins, and the device-statistics bridge when asked for,
/// installed for the length of one run (none with --services off). Their files are written
/// off the frame thread; what is still queued is written when this goes, at quit.
class TelemetryServices {
public:
    TelemetryServices(engine::Engine& engine, const Options& options,
                      const std::filesystem::path& dataDirectory);
    ~TelemetryServices();
    TelemetryServices(const TelemetryServices&) = delete;
    TelemetryServices& operator=(const TelemetryServices&) = delete;

    /// Empty when all went well; else why the bridge asked for could not start.
    const std::string& problem() const { return problem_; }

private:
    std::shared_ptr<sdk::FileAnalyticsSdk> analytics_;
    std::shared_ptr<sdk::SimulatedAttributionSdk> attribution_;
    std::string problem_;
};

}  // namespace app
