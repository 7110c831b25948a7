/*
 * Connects the analytics and attribution sinks, and on request the Java bridge, to the game for
 * the lifetime of one object. The constructor attaches each sink to the engine before handing it
 * to the game, and the destructor undoes this in the opposite order. A bridge that cannot start
 * only sets problem_, and the sinks stay installed.
 */
#include "app/TelemetryServices.h"

#include "app/CommandLine.h"
#include "engine/core/Engine.h"
#include "game/analytics/AnalyticsEventsHandler.h"
#include "game/analytics/AttributionCallScript.h"
#include "game/analytics/PrefListner.h"
#include "sdk/NativeBridge.h"
#include "sdk/sim/FileAnalyticsSdk.h"
#include "sdk/sim/SimulatedAttributionSdk.h"
#ifdef DINO_NATIVE_CLASS_PATH
#include "sdk/jni/JniBridge.h"
#endif

namespace app {

TelemetryServices::TelemetryServices(engine::Engine& engine, const Options& options,
                                     const std::filesystem::path& dataDirectory) {
    if (options.services) {
        analytics_ = std::make_shared<sdk::FileAnalyticsSdk>(dataDirectory / kAnalyticsFileName);
        analytics_->Attach(engine);
        game::AnalyticsEventsHandler::SetSdk(analytics_);
        attribution_ = std::make_shared<sdk::SimulatedAttributionSdk>(
            sdk::SimulatedAttributionSdk::Settings{.seed = options.seed},
            dataDirectory / kAttributionFileName);
        attribution_->Attach(engine);
        game::AttributionCallScript::SetSdk(attribution_);
    }
    if (options.jniBridge) {
#ifdef DINO_NATIVE_CLASS_PATH
        std::string error;
        auto bridge = sdk::JniBridge::Start({.classPath = DINO_NATIVE_CLASS_PATH,
                                             .filesDir = dataDirectory.string(),
                                             .vmOptions = {}},
                                            error);
        if (bridge) {
            sdk::NativeBridge::Install(bridge);
        } else {
            problem_ = "the statistics bridge cannot start: " + error;
        }
#else
        problem_ = "this build has no JNI bridge (no JDK was found when it was configured)";
#endif
    }
}

TelemetryServices::~TelemetryServices() {
    game::PrefListner::Reset();
    // Cleared whether or not this run installed a bridge.
    sdk::NativeBridge::Install(nullptr);
    // The game's handlers let go of the sinks before these detach, so no event goes through them
    // to a sink that has already left the engine.
    game::AnalyticsEventsHandler::SetSdk(nullptr);
    game::AttributionCallScript::SetSdk(nullptr);
    // Both pointers are null when the run had services off.
    if (analytics_) analytics_->Detach();
    if (attribution_) attribution_->Detach();
}

}  // namespace app
