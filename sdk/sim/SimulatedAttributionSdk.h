#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/AttributionSdk.h"
#include "sdk/sim/JsonLinesFile.h"
#include "sdk/sim/SimulatedService.h"

namespace sdk {

/// The attribution service off the phone. Each record and user-property operation is kept in
/// memory and, given a file, appended to it as one JSON line ({"kind": ..., then the record's
/// fields}). After `Init` the two callbacks answer on the main thread, `latency` real seconds
/// apart, with codes drawn from the seed: init completes with 0 unless it draws a failure
/// (`initFailure`, code 1001), and the attribution answers with the install's channel data, or
/// with code 2001 (`attributionFailure`).
class SimulatedAttributionSdk : public SimulatedService, public AttributionSdk {
public:
    struct Settings {
        std::uint64_t seed = 1;
        double latency = 0.5;
        double initFailure = 0.0;
        double attributionFailure = 0.25;
    };

    static constexpr int kInitFailedCode = 1001;
    static constexpr int kAttributionFailedCode = 2001;

    /// What reached the service: its kind ("ad_impression", "ad_click", "register", "login",
    /// "order", "purchase", "app_attribution", "custom", "user_init", "user_update",
    /// "user_add", "user_unset", "user_append", "user_delete") and its fields in order, each
    /// as text (numbers in their shortest form, true/false, maps as JSON).
    struct SentRecord {
        std::string kind;
        std::vector<std::pair<std::string, std::string>> fields;
        std::optional<std::string> Field(std::string_view name) const;
    };

    explicit SimulatedAttributionSdk(Settings settings, std::filesystem::path file = {});

    void PreInit(std::string_view appKey) override;
    void Init(std::string_view appKey, const Config& config,
              const RemoteConfig& remoteConfig) override;
    void TrackAdImpression(const ImpressionAttributes& attributes) override;
    void TrackAdClick(const AdClick& click) override;
    void TrackRegister(const Register& record) override;
    void TrackLogin(const Login& record) override;
    void TrackOrder(const Order& record) override;
    void TrackPurchase(const Purchase& record) override;
    void TrackAppAttribution(const AppAttribution& record) override;
    void Track(const CustomEvent& event) override;
    void UserInit(const Properties& properties) override;
    void UserUpdate(const Properties& properties) override;
    void UserAdd(const Properties& properties) override;
    void UserUnset(const std::vector<std::string>& keys) override;
    void UserAppend(const Properties& properties) override;
    void UserDeleteByAccountId() override;
    void UserDeleteByVisitorId() override;

    void Tick(double realSeconds) override;
    void OnAppPause(bool paused) override;

    std::vector<SentRecord> records() const;
    bool preInitialized() const;
    bool initialized() const;
    /// The key the service was set up with (tests check it arrived; nothing prints it).
    std::string appKey() const;
    void Flush();

private:
    struct Pending {
        double due = 0.0;
        std::function<void()> call;
    };
    template <class Json>
    void Send(std::string_view kind, Json&& fields);

    Settings settings_;
    std::mt19937_64 random_;
    std::unique_ptr<JsonLinesFile> file_;
    mutable std::mutex mutex_;
    std::vector<SentRecord> records_;
    std::vector<Pending> pending_;
    double now_ = 0.0;
    bool preInitialized_ = false;
    bool initialized_ = false;
    std::string appKey_;
};

}  // namespace sdk
