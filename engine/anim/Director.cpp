/*
 * Advances a playback clock over a shared timeline and writes the pose, activation and camera
 * state for that moment onto bound objects. `Play` and `OnFrame` both go through `Evaluate`, which
 * reads the clock but never moves it, so it also works while paused. The playing state says
 * whether the clock runs; `started_` also covers a pause, so that `Stop` can still end a paused
 * playback. Switching targets can run code that calls back into the director, hence the local
 * copies and repeated checks.
 */
#include "engine/anim/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// The end is exclusive except at the timeline's own end. With duration 10 and time 10, a clip 8 to
// 10 is still live through `held`, while one from 5 to 8 is not.
bool Live(double start, double end, double time, double duration) {
    const bool held = time >= duration && end >= duration;
    return time >= start && (time < end || held);
}

// Needs at least one key, as it reads the front and back unchecked; `Evaluate` skips tracks
// without keys.
void Pose(Object& target, const std::vector<TransformKey>& keys, double time) {
    Transform& t = target.transform();
    if (time <= keys.front().time) {
        t.SetLocalPosition(keys.front().position);
        t.SetLocalRotation(keys.front().rotation);
        return;
    }
    if (time >= keys.back().time) {
        t.SetLocalPosition(keys.back().position);
        t.SetLocalRotation(keys.back().rotation);
        return;
    }
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](double at, const TransformKey& key) { return at < key.time; });
    const TransformKey& b = *after;
    const TransformKey& a = *(after - 1);
    const double span = b.time - a.time;
    // Keys at 2 and 6 with time 3 give 0.25, a quarter of the way from a to b.
    const float f = span > 0.0 ? static_cast<float>((time - a.time) / span) : 1.0f;
    t.SetLocalPosition(glm::mix(a.position, b.position, f));
    t.SetLocalRotation(glm::slerp(a.rotation, b.rotation, f));
}

}  // namespace

void Director::SetBinding(std::string name, Object* target) {
    bindings[std::move(name)] = target;
}

Object* Director::GetBinding(std::string_view name) const {
    auto it = bindings.find(name);
    return it == bindings.end() ? nullptr : it->second.get();
}

double Director::duration() const {
    return playableAsset ? playableAsset->duration : 0.0;
}

void Director::Play() {
    if (!playableAsset) {
        Log::Warning(awake_ ? "director on " + object().name + " has no timeline to play"
                            : std::string("a director has no timeline to play"));
        return;
    }
    // A second `Play` must not fall through, or it would apply the tracks again in the middle of a
    // playback.
    if (state_ == PlayState::Playing) return;
    if (time >= duration() || time < 0.0) time = 0.0;
    // Both flags are set before `Evaluate`, so a hook it triggers sees a playing director and can
    // pause or stop it.
    state_ = PlayState::Playing;
    started_ = true;
    Evaluate();
}

void Director::Pause() {
    if (state_ == PlayState::Playing) state_ = PlayState::Paused;
}

void Director::Stop() {
    if (!started_) return;
    Finish();
}

void Director::Finish() {
    // The state is reset before the listeners run; otherwise a listener's `Play` would return
    // early as already playing.
    state_ = PlayState::Paused;
    started_ = false;
    time = 0.0;
    // A listener may add or drop listeners, or play again.
    auto listeners = onStopped;
    for (auto& listener : listeners) {
        if (listener) listener(*this);
    }
}

void Director::Evaluate() {
    // Track targets switched on or off below run their own hooks, which may touch this director.
    const std::shared_ptr<const TimelineAsset> asset = playableAsset;
    if (!asset) return;
    // Read once, so all tracks show the same moment even if a hook changes `time` midway.
    const double now = time;
    const double end = asset->duration;

    for (const TransformTrack& track : asset->transformTracks) {
        Object* target = GetBinding(track.binding);
        if (target && !track.keys.empty()) Pose(*target, track.keys, now);
    }
    for (const ActivationTrack& track : asset->activationTracks) {
        Object* target = GetBinding(track.binding);
        if (!target) continue;
        const bool on =
            std::any_of(track.clips.begin(), track.clips.end(),
                        [&](const TimelineClip& c) { return Live(c.start, c.end, now, end); });
        if (target->activeSelf() != on) target->SetActive(on);
    }
    for (const CameraCutTrack& track : asset->cameraCutTracks) {
        // Where clips overlap, the first in list order wins.
        auto cut = std::find_if(track.clips.begin(), track.clips.end(),
                                [&](const CameraCut& c) { return Live(c.start, c.end, now, end); });
        if (cut == track.clips.end()) continue;
        Object* live = GetBinding(cut->camera);
        // Off first, so that two cameras are never on at once.
        for (const CameraCut& other : track.clips) {
            Object* camera = GetBinding(other.camera);
            // One camera may have several clips on the track, so the live one is compared by
            // object, not by clip.
            if (camera && camera != live && camera->activeSelf()) camera->SetActive(false);
        }
        if (live && !live->activeSelf()) live->SetActive(true);
    }
}

void Director::OnCreate() {
    awake_ = true;
}

void Director::OnActivate() {
    if (!playOnAwake || !playableAsset) return;
    // Clearing the state and time first makes `Play` start from 0 instead of returning early or
    // going on from an old time.
    state_ = PlayState::Paused;
    time = 0.0;
    Play();
}

void Director::OnDeactivate() {
    state_ = PlayState::Paused;
    started_ = false;
    time = 0.0;
}

void Director::OnFrame() {
    if (state_ != PlayState::Playing || !playableAsset) return;
    time += Time::deltaTime();
    const double end = duration();
    if (time < end) {
        Evaluate();
        return;
    }
    switch (wrapMode) {
        case DirectorWrapMode::Loop:
            // The remainder keeps the overshoot: with duration 4, a time of 4.2 becomes 0.2. A
            // zero duration is kept out of fmod, which would give NaN.
            time = end > 0.0 ? std::fmod(time, end) : 0.0;
            Evaluate();
            break;
        case DirectorWrapMode::Hold:
            time = end;
            Evaluate();
            break;
        case DirectorWrapMode::None:
            time = end;
            Evaluate();
            // A track's target may have stopped or replayed the director from its hooks.
            if (state_ == PlayState::Playing && time >= end) Finish();
            break;
    }
}

}  // namespace engine
