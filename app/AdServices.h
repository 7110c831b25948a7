#pragma once

#include <cstddef>
#include <memory>

namespace engine {
class Engine;
}
namespace sdk {
class SimulatedDirectAdSdk;
class SimulatedInWorldAdSdk;
class SimulatedMediationSdk;
}  // namespace sdk

namespace app {

struct Options;

/// The simulated ad services (mediated, direct and in-world), installed for the length of one run.
/// They leave the engine before it goes: the ad managers may hold on to them until the engine's own
/// teardown destroys those managers.
class AdServices {
public:
    AdServices(engine::Engine& engine, const Options& options);
    ~AdServices();
    AdServices(const AdServices&) = delete;
    AdServices& operator=(const AdServices&) = delete;

    /// A sound device plays: audio ads duck the music under them.
    void HearOnDevice();

private:
    std::shared_ptr<sdk::SimulatedMediationSdk> mediation_;
    std::shared_ptr<sdk::SimulatedDirectAdSdk> direct_;
    std::shared_ptr<sdk::SimulatedInWorldAdSdk> inWorld_;
    std::size_t sceneListener_ = 0;
};

}  // namespace app
