#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Ref.h"
#include "sdk/InWorldAdSdk.h"
#include "sdk/InWorldPlacement.h"
#include "sdk/sim/InWorldSettings.h"
#include "sdk/sim/SimulatedService.h"
#include "sdk/sim/Timeline.h"

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace sdk {

/// The in-world ad service as it behaves on a phone, without a network.
///
/// Placements: once initialised, every active placement of the current engine asks for an ad,
/// as many at once as the maximum of active contents allows. After the placement latency the
/// seeded draws fill it (its surface shows a placeholder ad picture drawn in code) or fail it.
/// A filled placement is "visible" the first time its centre is inside the camera's view and
/// no hill of the terrain stands between them, and "viewable" once it has covered at least
/// 1.5 % of the screen for one second of game time without a break; each is raised once per
/// ad. An interaction with a filled placement is a click.
///
/// Audio ads: a request is announced at once ("load"), answers after the audio latency (ready
/// to play, or cancelled for no fill) and then plays for its seeded length, a synthesised
/// jingle on the sound device, to its finish, or is cut off (incomplete playthrough, then a
/// finish that is not complete), or will not play at all (cancelled). Events follow their
/// operations at the next tick, as on a phone.
class SimulatedInWorldAdSdk final : public InWorldAdSdk, public SimulatedService {
public:
    /// At least this share of the screen...
    static constexpr double kViewableShare = 0.015;
    /// ...for this long, in game time, makes a placement viewable.
    static constexpr double kViewableSeconds = 1.0;
    /// Music and ambience under a playing audio ad.
    static constexpr float kDuckedGain = 0.3f;

    explicit SimulatedInWorldAdSdk(InWorldSettings settings = {});
    ~SimulatedInWorldAdSdk() override;

    void SetCamera(engine::Camera* camera) override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void SetMaxActiveAdContents(int count) override;
    void PreloadAudioAd() override;
    void PlayAudioAd() override;

    void Tick(double realSeconds) override { timeline_.Advance(realSeconds); }
    /// Each frame: the clock moves on, then the placements are looked at over the frame's
    /// game time.
    void PollInput() override;
    /// Fills waiting placements, hands on interactions and measures what the camera sees over
    /// `gameSeconds`. The frame calls it; tests with an engine may call it themselves.
    void Observe(double gameSeconds);

    // --- The simulation's own controls ----------------------------------------------------
    const InWorldSettings& settings() const { return settings_; }
    /// Applies to requests from now on; a new seed starts the draws again.
    void SetSettings(InWorldSettings settings);
    int maxActiveAdContents() const { return maxActive_; }
    bool audioAdPlaying() const { return audio_ && audio_->state == AudioState::Playing; }

    struct History {
        int placementsLoaded = 0;
        int placementsFailed = 0;
        int visible = 0;
        int viewable = 0;
        int clicks = 0;
        int audioLoads = 0;
        int audioReady = 0;
        int audioPlays = 0;
        int audioCompleted = 0;
        int audioIncomplete = 0;
        int audioCancelled = 0;
    };
    const History& history() const { return history_; }

    /// What a camera makes of a placement: whether its centre is in view and not behind the
    /// terrain, and the share of a screen of `screen` pixels its rectangle covers (0..1).
    struct Sight {
        bool visible = false;
        double screenShare = 0.0;
    };
    static Sight Look(const InWorldPlacement& placement, const engine::Camera& camera,
                      glm::ivec2 screen);

private:
    enum class PlacementState { Waiting, Loading, Filled, Failed };
    struct Tracked {
        engine::Ref<InWorldPlacement> placement;
        std::string id;
        PlacementState state = PlacementState::Waiting;
        AdContentInfo content;
        bool seen = false;
        bool viewable = false;
        double viewedSeconds = 0.0;
    };
    enum class AudioState { Loading, Ready, Playing };
    struct AudioAd {
        std::uint64_t serial = 0;
        AudioAdInfo info;
        AudioState state = AudioState::Loading;
        bool playWhenReady = false;
    };

    Tracked* Find(const InWorldPlacement& placement);
    void StartLoad(std::uint64_t key);
    void AnswerLoad(std::uint64_t key, bool filled, bool failed);
    void Measure(Tracked& tracked, double gameSeconds);
    void StartAudioLoad(bool playWhenReady);
    void StartPlay();
    void EndPlay(std::uint64_t serial, bool completed);
    void StartJingle(const AudioAdInfo& info);
    void StopJingle();
    double NextUnit(std::uint64_t& state);

    InWorldSettings settings_;
    std::uint64_t placementDraws_ = 0;
    std::uint64_t audioDraws_ = 0;
    sim::Timeline timeline_;
    History history_;
    engine::Ref<engine::Camera> camera_;
    bool initialized_ = false;
    int maxActive_ = 10;
    // Keyed by the order they were first seen; never erased while an answer may be due.
    std::map<std::uint64_t, Tracked> placements_;
    std::uint64_t nextPlacementKey_ = 0;
    std::uint64_t contentsServed_ = 0;
    std::optional<AudioAd> audio_;
    std::uint64_t audioServed_ = 0;
    // The jingle on the device, and the engine whose device it is.
    engine::Engine* jingleEngine_ = nullptr;
    engine::AudioBackend::Voice jingleVoice_ = 0;
    bool ducked_ = false;
};

}  // namespace sdk
