#pragma once

#include <string>
#include <string_view>

#include "sdk/Event.h"

namespace engine {
class Camera;
}

namespace sdk {

class InWorldPlacement;

/// The ad that fills a placement: what the service serves into a board of the world.
struct AdContentInfo {
    std::string contentId;
    /// The placement it was served into.
    std::string placementId;
    std::string advertiser;
};

/// An audio ad as the service describes it.
struct AudioAdInfo {
    std::string id;
    std::string advertiser;
    double durationSeconds = 0.0;

    /// The text form the service gives it, e.g. "AudioAd(id: audio-3, advertiser: Tide Cola,
    /// duration: 6.5 s)".
    std::string ToString() const;
};

/// Why the service cancelled an audio ad.
enum class AudioAdCancelReason {
    /// No ad was to be had for the request.
    NoFill,
    /// The ad could not be fetched.
    LoadError,
    /// A play was asked for while another audio ad was playing.
    AlreadyPlaying,
    /// The ad was fetched but would not play.
    PlaybackError,
};
/// The service's name of a reason: "NoFill", "LoadError", "AlreadyPlaying", "PlaybackError".
std::string_view ReasonName(AudioAdCancelReason reason);

/// The in-world ad service: it fills placements that stand in the 3D scene (boards, each an
/// `InWorldPlacement`) with ad contents, measures whether the player can see them through the
/// camera it is handed, and plays audio ads.
///
/// Everything runs on the engine's main thread: operations are called there and every event
/// is raised there. Placement events carry the placement and its id; ad-content events the
/// content's details; audio events the audio ad's details, or nullptr when the event concerns
/// no ad (a request that found none).
class InWorldAdSdk {
public:
    virtual ~InWorldAdSdk() = default;

    /// The camera the placements are seen through; nullptr falls back to the main camera.
    virtual void SetCamera(engine::Camera* camera) = 0;
    /// Starts the service: from then on every active placement is filled, up to the maximum.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    /// The most ad contents kept in active placements at once; placements past it wait.
    virtual void SetMaxActiveAdContents(int count) = 0;
    /// Fetches an audio ad, so that the next play can start at once.
    virtual void PreloadAudioAd() = 0;
    /// Plays the preloaded audio ad, or fetches one and plays it when it is ready.
    virtual void PlayAudioAd() = 0;

    // Placements.
    Event<const InWorldPlacement&, const std::string& /*placementId*/> onPlacementLoaded;
    Event<const InWorldPlacement&, const std::string&> onPlacementVisible;
    Event<const InWorldPlacement&, const std::string&> onPlacementViewable;
    Event<const InWorldPlacement&, const std::string&> onPlacementClicked;
    Event<const InWorldPlacement&, const std::string&> onPlacementFailed;
    // Ad contents.
    Event<const AdContentInfo&> onAdContentLoaded;
    Event<const AdContentInfo&> onAdContentVisible;
    Event<const AdContentInfo&> onAdContentViewable;
    Event<const AdContentInfo&> onAdContentClicked;
    Event<const AdContentInfo&> onAdContentFailed;
    // Audio ads.
    Event<const AudioAdInfo*> onAudioAdLoad;
    Event<const AudioAdInfo*, AudioAdCancelReason> onAudioAdCancel;
    Event<const AudioAdInfo*> onAudioAdReadyToPlay;
    Event<const AudioAdInfo*> onAudioAdPlay;
    Event<const AudioAdInfo*> onAudioAdIncompletePlaythrough;
    Event<const AudioAdInfo*, bool /*completed*/> onAudioAdFinish;
};

}  // namespace sdk
