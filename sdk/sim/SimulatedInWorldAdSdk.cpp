/*
 * Simulates ads on surfaces inside the game world and audio ads played over it. Each frame
 * PollInput runs Observe, which matches tracked placements to the registry, starts loads up to the
 * limit, passes on clicks and measures how well filled boards are seen. An audio ad goes from
 * loading through ready to playing, one at a time, and its serial tells late timers whether it is
 * still theirs. Both kinds take chances from their own seeded sequence and get answers through the
 * shared timeline. No locks are taken, so timers and calls are expected on one thread.
 */
#include "sdk/sim/SimulatedInWorldAdSdk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPlan.h"
#include "engine/render/Texture.h"
#include "engine/ui/SpritePaint.h"

namespace sdk {
namespace {

// The made-up advertisers the simulation serves, each with the colours of its picture.
struct Advertiser {
    const char* name;
    glm::vec4 top;
    glm::vec4 bottom;
    // Colours the product disc and the three bars beside it.
    glm::vec4 mark;
};
constexpr std::array<Advertiser, 4> kAdvertisers = {{
    {"Tide Cola",
     {0.95f, 0.3f, 0.25f, 1.0f},
     {0.6f, 0.08f, 0.12f, 1.0f},
     {1.0f, 0.95f, 0.85f, 1.0f}},
    {"Fernway Travel",
     {0.3f, 0.75f, 0.95f, 1.0f},
     {0.1f, 0.35f, 0.7f, 1.0f},
     {1.0f, 0.9f, 0.3f, 1.0f}},
    {"Moss & Pine Tea",
     {0.55f, 0.85f, 0.4f, 1.0f},
     {0.15f, 0.45f, 0.2f, 1.0f},
     {0.98f, 0.98f, 0.9f, 1.0f}},
    {"Comet Sneakers",
     {0.65f, 0.4f, 0.95f, 1.0f},
     {0.25f, 0.1f, 0.5f, 1.0f},
     {0.4f, 1.0f, 0.85f, 1.0f}},
}};

// The SplitMix64 generator: the state moves by a fixed odd step and the result is a scrambled copy
// of it. Any seed works, zero included, and equal states give equal sequences.
std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A placeholder ad, drawn once a run per advertiser: a gradient, a product disc with a
// highlight, a banner stripe and a corner badge, so a board reads as an ad from afar.
std::shared_ptr<const engine::Texture2D> AdPicture(std::size_t advertiser) {
    // Shared by all boards and kept until the program ends. The index must be below the number of
    // advertisers, which the caller ensures with a remainder.
    static std::array<std::shared_ptr<const engine::Texture2D>, kAdvertisers.size()> pictures;
    auto& picture = pictures[advertiser];
    if (picture) return picture;
    namespace shape = engine::paint::shape;
    constexpr int kWidth = 256, kHeight = 128;
    const Advertiser& a = kAdvertisers[advertiser];
    // Laid out in a 200 × 100 box.
    engine::paint::Picture paint(kWidth, kHeight, 200.0f / kWidth);
    paint.Fill(shape::RoundedBox({100.0f, 50.0f}, {100.0f, 50.0f}), a.top, a.bottom);
    paint.Fill(shape::RoundedBox({100.0f, 82.0f}, {100.0f, 9.0f}), {0.0f, 0.0f, 0.0f, 0.35f});
    paint.Fill(shape::Circle({58.0f, 45.0f}, 30.0f), a.mark,
               a.mark * glm::vec4(0.8f, 0.8f, 0.8f, 1));
    paint.Fill(shape::Circle({50.0f, 36.0f}, 9.0f), {1.0f, 1.0f, 1.0f, 0.55f});
    for (int i = 0; i < 3; ++i) {
        const float y = 28.0f + 14.0f * static_cast<float>(i);
        // Half-lengths, as the box is given by centre and half size: 34, 22 and 18. Adding the
        // same value to the centre lines up the left ends of all three bars at x = 126.
        const float length = i == 0 ? 34.0f : 26.0f - 4.0f * static_cast<float>(i);
        paint.Fill(shape::RoundedBox({126.0f + length, y}, {length, 4.5f}, 4.5f), a.mark);
    }
    paint.Fill(shape::RoundedBox({182.0f, 12.0f}, {14.0f, 8.0f}, 3.0f), {1.0f, 0.85f, 0.1f, 1.0f});
    paint.Fill(shape::Ring(shape::RoundedBox({100.0f, 50.0f}, {97.0f, 47.0f}, 4.0f), 1.5f),
               {1.0f, 1.0f, 1.0f, 0.8f});
    picture = engine::Texture2D::Make(std::string("ad_") + std::to_string(advertiser), kWidth,
                                      kHeight, paint.Rgba());
    return picture;
}

// A short bright tune of the ad's length: a pentatonic motif over a soft bass, bell-like notes
// that fade out over the last second.
std::vector<float> Jingle(std::uint64_t seed, double seconds, int rate) {
    // Steps in semitones above the base note.
    static constexpr std::array<int, 6> kScale = {0, 2, 4, 7, 9, 12};
    std::uint64_t state = seed;
    std::array<int, 8> motif{};
    for (int& step : motif) step = kScale[SplitMix(state) % kScale.size()];
    const std::size_t count = static_cast<std::size_t>(seconds * rate);
    std::vector<float> samples(count, 0.0f);
    constexpr float kNote = 0.25f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // Notes last a quarter of a second and a bar has eight. At t = 2.6 the index is 10, 0.1 s
        // into the note, in bar 1: it plays motif[2] raised by 5 semitones.
        const int index = static_cast<int>(t / kNote);
        const float inNote = t - static_cast<float>(index) * kNote;
        const int bar = index / 8;
        const float note = 72.0f + static_cast<float>(motif[index % 8] + (bar % 2 == 1 ? 5 : 0));
        // The envelope restarts with each note through `inNote`, while the tones run on `t`. The
        // quieter second tone an octave up gives the bell sound.
        const float bell = engine::synth::Pluck(inNote, 0.005f, 0.18f) *
                           (engine::synth::Sine(engine::synth::NoteHz(note) * t) +
                            0.3f * engine::synth::Sine(engine::synth::NoteHz(note + 12.0f) * t));
        const float bassNote = 48.0f + static_cast<float>(bar % 2 == 1 ? 5 : 0);
        const float bass = 0.35f * engine::synth::Triangle(engine::synth::NoteHz(bassNote) * t);
        // Stays at 1 until the last second, then falls in a straight line: in a 10 s ad it is 0.6
        // at t = 9.4.
        const float fade = std::clamp(static_cast<float>(seconds) - t, 0.0f, 1.0f);
        samples[i] = (0.6f * bell + bass) * fade;
    }
    engine::synth::Normalize(samples, 0.7f);
    return samples;
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

// Sutherland-Hodgman against one edge: keeps the points where `inside` is not negative.
template <class Inside>
std::vector<glm::vec3> ClipPolygon(const std::vector<glm::vec3>& polygon, Inside inside) {
    std::vector<glm::vec3> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec3& a = polygon[i];
        const glm::vec3& b = polygon[(i + 1) % polygon.size()];
        const float da = inside(a), db = inside(b);
        if (da >= 0.0f) kept.push_back(a);
        // Adds the crossing point when the edge changes sides. One distance is then negative and
        // the other is not, so the divisor cannot be zero; with da = 1 and db = -3 the point lies
        // a quarter of the way from a to b.
        if ((da >= 0.0f) != (db >= 0.0f)) kept.push_back(a + (b - a) * (da / (da - db)));
    }
    return kept;
}

// Whether a hill of the terrain stands between the eye and the point.
bool BehindTerrain(const glm::vec3& eye, const glm::vec3& point) {
    const engine::Terrain* terrain = engine::Terrain::activeTerrain();
    if (!terrain) return false;
    const float length = glm::length(point - eye);
    // About one sample per unit of distance, but at least 2 and at most 400: a board 10 units away
    // is tested at nine points, and one 800 away every 2 units.
    const int steps = std::clamp(static_cast<int>(length), 2, 400);
    // The last stretch is the board's own foot, which stands on the ground.
    for (int i = 1; i < steps; ++i) {
        const float s = static_cast<float>(i) / static_cast<float>(steps);
        if (s > 0.97f) break;
        const glm::vec3 p = eye + (point - eye) * s;
        // Contains is asked first, so the parts of the line beyond the terrain's edge do not hide
        // anything.
        if (terrain->Contains(p.x, p.z) && terrain->SampleHeight(p.x, p.z) > p.y) return true;
    }
    return false;
}

}  // namespace

std::string AudioAdInfo::ToString() const {
    return "AudioAd(id: " + id + ", advertiser: " + advertiser +
           ", duration: " + Seconds(durationSeconds) + ")";
}

std::string_view ReasonName(AudioAdCancelReason reason) {
    switch (reason) {
        case AudioAdCancelReason::NoFill:
            return "NoFill";
        case AudioAdCancelReason::LoadError:
            return "LoadError";
        case AudioAdCancelReason::AlreadyPlaying:
            return "AlreadyPlaying";
        case AudioAdCancelReason::PlaybackError:
            return "PlaybackError";
    }
    // Reached by a value outside the enumerators. Leaving out a default case lets the compiler
    // warn when a new reason has no name.
    return "Unknown";
}

SimulatedInWorldAdSdk::SimulatedInWorldAdSdk(InWorldSettings settings)
    : settings_(std::move(settings)) {
    // The seeds are equal here, so it is the zero test in SetSettings that starts the sequences.
    SetSettings(settings_);
}

SimulatedInWorldAdSdk::~SimulatedInWorldAdSdk() {
    // Stops the sound and gives the music its volume back if the ad was still playing.
    StopJingle();
}

void SimulatedInWorldAdSdk::SetSettings(InWorldSettings settings) {
    // Restarts the sequences for a new seed, or when neither has been started yet. Other changes
    // leave them where they are, so the draws do not repeat.
    const bool reseed =
        settings.seed != settings_.seed || (placementDraws_ == 0 && audioDraws_ == 0);
    settings_ = std::move(settings);
    if (reseed) {
        // Two different starting points from one seed keep the sequences apart: playing an audio
        // ad does not shift what the placements draw next.
        placementDraws_ = settings_.seed ^ 0x5A17C0FFEEull;
        audioDraws_ = settings_.seed ^ 0xA0D10ADull;
    }
}

// Keeps the top 53 bits, as many as a double holds exactly, and scales them to [0, 1). Since 1
// cannot come out, a chance of 1 passes every `<` test and a chance of 0 passes none.
double SimulatedInWorldAdSdk::NextUnit(std::uint64_t& state) {
    return static_cast<double>(SplitMix(state) >> 11) * 0x1.0p-53;
}

void SimulatedInWorldAdSdk::SetCamera(engine::Camera* camera) {
    // With null, Measure falls back to the main camera.
    camera_ = camera;
}

void SimulatedInWorldAdSdk::Initialize() {
    initialized_ = true;
}

void SimulatedInWorldAdSdk::SetMaxActiveAdContents(int count) {
    // A negative count becomes 0, which stops new loads; ads already in place stay.
    maxActive_ = std::max(0, count);
}

// --- Placements -----------------------------------------------------------------------------

void SimulatedInWorldAdSdk::PollInput() {
    SimulatedService::PollInput();
    Observe(engine::Engine::Current().time().deltaTime);
}

// Compares addresses, so two placements with the same id remain separate, and an entry whose
// placement is gone does not match.
SimulatedInWorldAdSdk::Tracked* SimulatedInWorldAdSdk::Find(const InWorldPlacement& placement) {
    for (auto& [key, tracked] : placements_) {
        if (tracked.placement.get() == &placement) return &tracked;
    }
    return nullptr;
}

void SimulatedInWorldAdSdk::Observe(double gameSeconds) {
    if (!engine::Engine::HasCurrent()) return;
    PlacementRegistry& registry = PlacementRegistry::Get();
    // Forgets entries whose placement is gone, except those still loading: their answer is on the
    // way and removes them itself.
    std::erase_if(placements_, [](const auto& entry) {
        return !entry.second.placement && entry.second.state != PlacementState::Loading;
    });
    if (!initialized_) {
        // Interactions made before Initialize are taken and dropped, so they do not turn up as
        // clicks later.
        registry.TakeInteractions();
        return;
    }
    for (const auto& ref : registry.active()) {
        if (ref && !Find(*ref)) {
            Tracked tracked;
            tracked.placement = ref;
            // The id is copied so that the entry can still name its placement in logs after the
            // object has gone.
            tracked.id = ref->placementId;
            placements_.emplace(nextPlacementKey_++, std::move(tracked));
        }
    }
    auto isActive = [](const Tracked& t) {
        return t.placement && t.placement->isActiveAndEnabled();
    };
    // Counts active boards that have an ad or are waiting for one. With a limit of 2, switching
    // one of two filled boards off lets a waiting one load; the first keeps its ad, so the count
    // may pass the limit when it returns.
    int holding = 0;
    for (const auto& [key, tracked] : placements_) {
        if (isActive(tracked) &&
            (tracked.state == PlacementState::Filled || tracked.state == PlacementState::Loading)) {
            ++holding;
        }
    }
    for (auto& [key, tracked] : placements_) {
        if (holding >= maxActive_) break;
        // A failed placement is not asked for again, because loads start from Waiting alone.
        if (tracked.state == PlacementState::Waiting && isActive(tracked)) {
            StartLoad(key);
            ++holding;
        }
    }
    for (const auto& ref : registry.TakeInteractions()) {
        Tracked* tracked = ref ? Find(*ref) : nullptr;
        // A tap counts only on a board that shows an ad, not while it is loading or after it
        // failed.
        if (!tracked || tracked->state != PlacementState::Filled) continue;
        ++history_.clicks;
        onAdContentClicked.Raise(tracked->content);
        onPlacementClicked.Raise(*ref, tracked->id);
    }
    for (auto& [key, tracked] : placements_) {
        if (tracked.state == PlacementState::Filled && isActive(tracked))
            Measure(tracked, gameSeconds);
    }
}

// Works by key rather than by reference because the entry may be gone when the answer arrives.
void SimulatedInWorldAdSdk::StartLoad(std::uint64_t key) {
    Tracked& tracked = placements_.at(key);
    tracked.state = PlacementState::Loading;
    // Both chances are drawn even when the first already means no ad, so each load uses two draws
    // and later loads keep their outcomes.
    const bool filled = NextUnit(placementDraws_) < settings_.placement.fill;
    const bool failed = NextUnit(placementDraws_) < settings_.placement.failure;
    engine::Log::Info("in-world ad sim: placement " + tracked.id + " asks for an ad, answers in " +
                      Seconds(settings_.placement.latency));
    timeline_.After(settings_.placement.latency,
                    [this, key, filled, failed] { AnswerLoad(key, filled, failed); });
}

void SimulatedInWorldAdSdk::AnswerLoad(std::uint64_t key, bool filled, bool failed) {
    auto found = placements_.find(key);
    if (found == placements_.end()) return;
    Tracked& tracked = found->second;
    InWorldPlacement* placement = tracked.placement.get();
    // The placement was destroyed while loading: the entry goes, and neither history nor events
    // mention it.
    if (!placement) {
        placements_.erase(found);
        return;
    }
    // Advertisers take turns, and failed answers use up a turn too. The first answer is content-1
    // from advertiser 0, and the fifth is content-5 from advertiser 0 again.
    const std::size_t advertiser = contentsServed_ % kAdvertisers.size();
    tracked.content = {"content-" + std::to_string(++contentsServed_), tracked.id,
                       kAdvertisers[advertiser].name};
    // Two ways to fail: nothing was found, or an ad was found but could not be shown. They differ
    // in the log and share the events.
    if (!filled || failed) {
        tracked.state = PlacementState::Failed;
        ++history_.placementsFailed;
        engine::Log::Info("in-world ad sim: placement " + tracked.id +
                          (filled ? " failed to show its ad" : " found no ad"));
        onAdContentFailed.Raise(tracked.content);
        onPlacementFailed.Raise(*placement, tracked.id);
        return;
    }
    // State and history are updated before the events, so a handler that looks at them sees the
    // finished load.
    tracked.state = PlacementState::Filled;
    ++history_.placementsLoaded;
    if (engine::MeshRenderer* surface = placement->surface.get()) {
        // A placement without a surface or material still counts as loaded; there is just nothing
        // to paint.
        if (surface->material) surface->material->SetTexture("_MainTex", AdPicture(advertiser));
    }
    onAdContentLoaded.Raise(tracked.content);
    onPlacementLoaded.Raise(*placement, tracked.id);
}

// Reports visible once, then viewable once after an unbroken stretch at a large enough share of
// the screen. Whatever breaks the stretch sets the clock back to zero.
void SimulatedInWorldAdSdk::Measure(Tracked& tracked, double gameSeconds) {
    engine::Camera* camera = camera_ ? camera_.get() : engine::Camera::main();
    if (!camera || !camera->isActiveAndEnabled()) {
        tracked.viewedSeconds = 0.0;
        return;
    }
    const Sight sight =
        Look(*tracked.placement, *camera, {engine::Screen::width(), engine::Screen::height()});
    if (!sight.visible) {
        tracked.viewedSeconds = 0.0;
        return;
    }
    // Set once and not cleared, so a board that leaves the view and returns is not reported again.
    if (!tracked.seen) {
        tracked.seen = true;
        ++history_.visible;
        onAdContentVisible.Raise(tracked.content);
        onPlacementVisible.Raise(*tracked.placement, tracked.id);
    }
    if (sight.screenShare < kViewableShare) {
        tracked.viewedSeconds = 0.0;
        return;
    }
    // The whole frame is credited to what is seen at its end, the first good frame included.
    tracked.viewedSeconds += gameSeconds;
    // Frame times are sums of rounded fractions: sixty frames of 1/60 s are one second.
    if (!tracked.viewable && tracked.viewedSeconds + 1e-6 >= kViewableSeconds) {
        tracked.viewable = true;
        ++history_.viewable;
        onAdContentViewable.Raise(tracked.content);
        onPlacementViewable.Raise(*tracked.placement, tracked.id);
    }
}

// Visibility depends on the board's centre alone: a board with its centre off screen or behind a
// hill is not visible, even if an edge shows. Objects other than the terrain are not considered.
SimulatedInWorldAdSdk::Sight SimulatedInWorldAdSdk::Look(const InWorldPlacement& placement,
                                                         const engine::Camera& camera,
                                                         glm::ivec2 screen) {
    const engine::ViewData view = engine::ViewData::ForCamera(camera, screen, camera.farClipPlane);
    const glm::mat4 world = placement.transform().localToWorld();
    const glm::vec3 centre = glm::vec3(world * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    Sight sight;
    const glm::vec4 clip = view.viewProjection * glm::vec4(centre, 1.0f);
    // A point is on screen when x, y and z lie within ±w. The test against the near plane also
    // rules out points behind the camera.
    const bool inView = clip.w > view.nearPlane && std::abs(clip.x) <= clip.w &&
                        std::abs(clip.y) <= clip.w && std::abs(clip.z) <= clip.w;
    if (!inView || BehindTerrain(view.position, centre)) return sight;
    sight.visible = true;

    // The rectangle in the camera's space, cut at the near plane, then projected and cut to
    // the screen: what is left is the share it covers.
    const float w = placement.width * 0.5f, h = placement.height * 0.5f;
    std::vector<glm::vec3> polygon;
    // The corners go round the rectangle; both the clipping and the area sum depend on that order.
    for (glm::vec2 corner :
         {glm::vec2(-w, -h), glm::vec2(w, -h), glm::vec2(w, h), glm::vec2(-w, h)}) {
        polygon.push_back(glm::vec3(view.view * world * glm::vec4(corner, 0.0f, 1.0f)));
    }
    // Has to come before the division by w: a corner at or behind the camera would otherwise
    // divide by zero or land mirrored on the screen.
    polygon = ClipPolygon(polygon, [&](const glm::vec3& p) { return p.z - view.nearPlane; });
    for (glm::vec3& p : polygon) {
        const glm::vec4 projected = view.projection * glm::vec4(p, 1.0f);
        p = glm::vec3(projected.x / projected.w, projected.y / projected.w, 0.0f);
    }
    // One cut for each side of the screen, which spans -1 to 1 on both axes.
    polygon = ClipPolygon(polygon, [](const glm::vec3& p) { return 1.0f - p.x; });
    polygon = ClipPolygon(polygon, [](const glm::vec3& p) { return p.x + 1.0f; });
    polygon = ClipPolygon(polygon, [](const glm::vec3& p) { return 1.0f - p.y; });
    polygon = ClipPolygon(polygon, [](const glm::vec3& p) { return p.y + 1.0f; });
    // The shoelace sum gives twice the area, with a sign that depends on the facing. A polygon
    // clipped away entirely gives 0.
    double area = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec3& a = polygon[i];
        const glm::vec3& b = polygon[(i + 1) % polygon.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    // The screen is 2 × 2 in these units.
    sight.screenShare = std::min(1.0, std::abs(area) * 0.5 / 4.0);
    return sight;
}

// --- Audio ads ------------------------------------------------------------------------------

void SimulatedInWorldAdSdk::PreloadAudioAd() {
    // Does nothing while an ad exists in any state, so a playing ad is not followed by a preload
    // until it ends.
    if (!audio_) StartAudioLoad(false);
}

void SimulatedInWorldAdSdk::PlayAudioAd() {
    if (!audio_) {
        StartAudioLoad(true);
    } else if (audio_->state == AudioState::Loading) {
        // Turns a preload in progress into a play as soon as it is ready; no second load is
        // started.
        audio_->playWhenReady = true;
    } else if (audio_->state == AudioState::Ready) {
        StartPlay();
    } else {
        // The ad that is playing goes on untouched. The refusal carries no ad info and comes
        // through the timeline, not inside this call.
        ++history_.audioCancelled;
        timeline_.After(
            0.0, [this] { onAudioAdCancel.Raise(nullptr, AudioAdCancelReason::AlreadyPlaying); });
    }
}

void SimulatedInWorldAdSdk::StartAudioLoad(bool playWhenReady) {
    AudioAd ad;
    ad.serial = ++audioServed_;
    ad.playWhenReady = playWhenReady;
    // Advertiser, length and fill are drawn in this order for each load, filled or not, so
    // changing the fill chance does not alter which ads come up.
    const std::size_t advertiser = SplitMix(audioDraws_) % kAdvertisers.size();
    // Between 75 % and 125 % of the configured duration: with 20 s and a draw of 0.3 the ad lasts
    // 20 × 0.9 = 18 s.
    const double length = settings_.duration * (0.75 + 0.5 * NextUnit(audioDraws_));
    ad.info = {"audio-" + std::to_string(ad.serial), kAdvertisers[advertiser].name,
               std::round(length * 10.0) / 10.0};
    const bool filled = NextUnit(audioDraws_) < settings_.audio.fill;
    audio_ = ad;
    ++history_.audioLoads;
    // Raised on the timeline with its own copy of the info, as the ad may be gone by then.
    timeline_.After(0.0, [this, info = ad.info] { onAudioAdLoad.Raise(&info); });
    timeline_.After(settings_.audio.latency, [this, serial = ad.serial, filled] {
        // Ignores the answer when the ad it belongs to has ended or been replaced.
        if (!audio_ || audio_->serial != serial) return;
        if (!filled) {
            // Cleared before the event, so a handler may ask for the next ad straight away.
            audio_.reset();
            ++history_.audioCancelled;
            onAudioAdCancel.Raise(nullptr, AudioAdCancelReason::NoFill);
            return;
        }
        audio_->state = AudioState::Ready;
        ++history_.audioReady;
        // Copied because a handler may play the ad, and a playback error would then clear `audio_`
        // during the event.
        const AudioAdInfo info = audio_->info;
        const bool play = audio_->playWhenReady;
        onAudioAdReadyToPlay.Raise(&info);
        if (play && audio_ && audio_->serial == serial) StartPlay();
    });
}

// Needs a ready ad. It settles the outcome up front: a playback error, a play cut short or a full
// one, with the end timed accordingly.
void SimulatedInWorldAdSdk::StartPlay() {
    const AudioAdInfo info = audio_->info;
    const std::uint64_t serial = audio_->serial;
    if (NextUnit(audioDraws_) < settings_.audio.failure) {
        // The place is free at once, while the cancel event follows on the timeline with the
        // copied info.
        audio_.reset();
        ++history_.audioCancelled;
        timeline_.After(0.0, [this, info] {
            onAudioAdCancel.Raise(&info, AudioAdCancelReason::PlaybackError);
        });
        return;
    }
    const bool cutOff = NextUnit(audioDraws_) < settings_.incomplete;
    // A play cut short is heard for 20 % to 80 % of its length: an 18 s ad with a draw of 0.5
    // stops after 9 s.
    const double heard =
        cutOff ? info.durationSeconds * (0.2 + 0.6 * NextUnit(audioDraws_)) : info.durationSeconds;
    // Set before the sound starts, so another PlayAudioAd in between is answered with
    // AlreadyPlaying.
    audio_->state = AudioState::Playing;
    ++history_.audioPlays;
    timeline_.After(0.0, [this, info, serial] {
        if (!audio_ || audio_->serial != serial) return;
        StartJingle(info);
        onAudioAdPlay.Raise(&info);
    });
    // The timeline ends the ad, not the sound, so it finishes on time even where no audio is
    // played.
    timeline_.After(heard, [this, serial, cutOff] { EndPlay(serial, !cutOff); });
}

void SimulatedInWorldAdSdk::EndPlay(std::uint64_t serial, bool completed) {
    if (!audio_ || audio_->serial != serial) return;
    const AudioAdInfo info = audio_->info;
    // Ad and sound are both cleared before any event, so a handler that starts the next ad does
    // not have it stopped here.
    audio_.reset();
    StopJingle();
    if (completed) {
        ++history_.audioCompleted;
    } else {
        ++history_.audioIncomplete;
        // An ad cut short raises two events: this one, then onAudioAdFinish with completed false.
        onAudioAdIncompletePlaythrough.Raise(&info);
    }
    onAudioAdFinish.Raise(&info, completed);
}

void SimulatedInWorldAdSdk::StartJingle(const AudioAdInfo& info) {
    // Without an engine the ad stays silent; its events and timing are unchanged.
    if (!engine::Engine::HasCurrent()) return;
    StopJingle();
    engine::AudioSystem& audio = engine::AudioSystem::Get();
    constexpr int kRate = 44100;
    const double length = info.durationSeconds;
    // One ad is held at a time, so the counter is the playing ad's serial. Each ad of a run gets
    // its own tune, and the same run gets the same tunes again.
    const std::uint64_t seed = settings_.seed * 31u + audioServed_;
    auto clip =
        engine::AudioClip::Deferred("audio ad " + info.id, static_cast<float>(length), kRate,
                                    [seed, length] { return Jingle(seed, length, kRate); });
    jingleVoice_ = audio.backend().Play({clip, 0.9f * audio.masterVolume(), false, true});
    // Doubles as the sign that a jingle is up: StopJingle does nothing while it is null.
    jingleEngine_ = &engine::Engine::Current();
    if (settings_.duckMusic) {
        audio.SetLoopDucking(kDuckedGain);
        // Remembered apart from the setting, which may change while the ad plays; the music must
        // come back either way.
        ducked_ = true;
    }
}

// May be called at any time, repeatedly too: the first call clears the marker and later ones
// return at once.
void SimulatedInWorldAdSdk::StopJingle() {
    if (!jingleEngine_) return;
    // The engine that played it may be gone, and its device with it.
    if (engine::Engine::HasCurrent() && &engine::Engine::Current() == jingleEngine_) {
        engine::AudioSystem& audio = engine::AudioSystem::Get();
        audio.backend().Stop(jingleVoice_);
        if (ducked_) audio.SetLoopDucking(1.0f);
    }
    // Cleared even when the engine has changed, so an old voice number is not used on a new
    // device.
    ducked_ = false;
    jingleEngine_ = nullptr;
    jingleVoice_ = 0;
}

}  // namespace sdk
