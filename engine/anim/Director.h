#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Timeline.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;

/// What a director does when its time reaches the end of the timeline.
enum class DirectorWrapMode {
    /// Stays playing and holds the last frame until stopped.
    Hold,
    /// Starts over from the beginning.
    Loop,
    /// Shows the last frame, then stops: time goes back to 0 and `onStopped` runs.
    None,
};

enum class PlayState { Paused, Playing };

/// Plays a `TimelineAsset` on game time, applying its tracks to the objects bound by name.
/// Each activation with `playOnAwake` plays it from the start; deactivation stops it without
/// `onStopped`, as nothing finished.
class Director : public Component {
public:
    std::shared_ptr<const TimelineAsset> playableAsset;
    /// Track bindings and camera names to objects; an unbound or destroyed target is skipped.
    std::map<std::string, Ref<Object>, std::less<>> bindings;
    bool playOnAwake = true;
    DirectorWrapMode wrapMode = DirectorWrapMode::Hold;
    /// Seconds into the timeline. Set it and call `Evaluate` to show another moment.
    double time = 0.0;
    /// Told when the timeline stops: by `Stop`, or at its end with `DirectorWrapMode::None`.
    std::vector<std::function<void(Director&)>> onStopped;

    void SetBinding(std::string name, Object* target);
    Object* GetBinding(std::string_view name) const;

    /// Plays from `time` (from the start if it is at the end), and shows that moment at once.
    /// Does nothing while already playing.
    void Play();
    /// Stops advancing and keeps the time; `Play` goes on from there.
    void Pause();
    /// Ends the playback: time goes back to 0 and `onStopped` runs. The objects keep what the
    /// tracks last gave them. Does nothing if it was not playing or paused mid-way.
    void Stop();
    /// Applies every track at `time`.
    void Evaluate();

    PlayState state() const { return state_; }
    double duration() const;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

private:
    void Finish();

    PlayState state_ = PlayState::Paused;
    bool started_ = false;  // from `Play` until it stops
    bool awake_ = false;    // OnCreate has run, so it sits on an object
};

}  // namespace engine
