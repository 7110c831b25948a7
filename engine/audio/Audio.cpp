/*
 * Turns requests on a source into voices on the current backend, and keeps for each source a
 * record of when those voices end. Play and PlayOneShot both go through Start, which works out the
 * heard volume, takes an end time from the clip's length and keeps the voice number the backend
 * returns. OnAfterFrame later forgets sounds whose time is up and sends on changed volumes. The
 * backend, master volume, loop ducking and pause state sit in one AudioSystem fetched from the
 * current engine, so its sources share them.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Frame times are sums of rounded fractions; a sound that ends within this of "now" has ended.
constexpr double kEndEpsilon = 1e-6;

// NaN is turned into silence first because std::clamp would let it through: its comparisons are
// all false. A NaN kept as a sent volume would also differ from itself on every frame.
float Clamp01(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

// --- Clips and backend ----------------------------------------------------------------------

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds,
                                             int sampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    // A negative or NaN length becomes 0, as std::max keeps its first argument when the comparison
    // fails.
    clip->length = std::max(0.0f, lengthSeconds);
    clip->sampleRate = sampleRate;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples,
                                                  int sampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    // Divided in double before narrowing: 22050 samples at 44100 give 0.5 s. A rate of zero or
    // less gives length 0 instead of a division by zero.
    clip->length =
        sampleRate > 0 ? static_cast<float>(static_cast<double>(samples.size()) / sampleRate) : 0;
    clip->samples = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, float lengthSeconds,
                                               int sampleRate,
                                               std::function<std::vector<float>()> make) {
    auto clip = Create(std::move(name), lengthSeconds, sampleRate);
    clip->make_ = std::move(make);
    return clip;
}

void AudioClip::Realise() {
    if (!make_) return;
    // The maker is moved out and the member cleared before the call, so a second Realise does
    // nothing even if the maker throws. A moved-from std::function has no guaranteed state, hence
    // the explicit nullptr.
    auto make = std::move(make_);
    make_ = nullptr;
    samples = make();
}

AudioBackend::Voice NullAudioBackend::Play(const AudioPlay& play) {
    // A play without a clip is still recorded, under an empty name, and still uses up a voice
    // number.
    played_.push_back(
        {play.clip ? play.clip->name : std::string(), play.volume, play.loop, play.oneShot});
    return nextVoice_++;
}

// --- System and listener --------------------------------------------------------------------

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem& AudioSystem::Get() {
    return Engine::Current().GetService<AudioSystem>();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // The new backend has not heard of an earlier pause, and SetPaused ignores a repeat of the
    // current state, so the pause is passed on here.
    if (paused_) backend_->SetPaused(true);
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    backend_->SetPaused(paused);
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = Clamp01(volume);
}

void AudioSystem::SetLoopDucking(float gain) {
    loopDucking_ = Clamp01(gain);
}

float AudioListener::volume() {
    return AudioSystem::Get().masterVolume();
}
void AudioListener::SetVolume(float volume) {
    AudioSystem::Get().SetMasterVolume(volume);
}

// --- Source ---------------------------------------------------------------------------------

double AudioSource::Now() {
    return Engine::Current().time().realtimeSinceStartup;
}

// A loop's infinite end time keeps this false until the loop is stopped.
bool AudioSource::Finished(const Sound& sound, double now) {
    return now + kEndEpsilon >= sound.endsAt;
}

// The scale has no upper limit of its own, but the product is capped at 1. A one-shot can
// therefore lift a quiet source: volume 0.5, scale 2 and master 0.5 give 0.5.
float AudioSource::HeardVolume(float volumeScale, bool looping) const {
    float scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
    const AudioSystem& system = AudioSystem::Get();
    const float ducking = looping ? system.loopDucking() : 1.0f;
    return Clamp01(Clamp01(volume) * scale * system.masterVolume() * ducking);
}

// The clip must not be null, since its length is read unchecked; both callers test it. An empty
// result means the source was inactive and nothing reached the backend.
std::optional<AudioSource::Sound> AudioSource::Start(const std::shared_ptr<AudioClip>& sound,
                                                     float volumeScale, bool looping,
                                                     bool oneShot) {
    if (!isActiveAndEnabled()) {
        Log::Warning("audio: cannot play on an inactive source: " + object().name);
        return std::nullopt;
    }
    Sound started;
    started.volumeScale = volumeScale;
    started.looping = looping;
    started.sentVolume = HeardVolume(volumeScale, looping);
    // A loop of zero length ends at the present moment. With an infinite end, isPlaying would stay
    // true for a sound that has nothing to play.
    started.endsAt = looping && sound->length > 0.0f ? std::numeric_limits<double>::infinity()
                                                     : Now() + sound->length;
    started.voice =
        AudioSystem::Get().backend().Play({sound, started.sentVolume, looping, oneShot});
    return started;
}

void AudioSource::Play() {
    if (!clip) return;
    // The old voice is stopped first because main_ is about to be overwritten, which would lose
    // its number while the device played on. On an inactive source main_ ends up empty.
    if (main_) AudioSystem::Get().backend().Stop(main_->voice);
    main_ = Start(clip, 1.0f, loop, false);
}

void AudioSource::Stop() {
    if (!main_ && oneShots_.empty()) return;
    AudioBackend& backend = AudioSystem::Get().backend();
    if (main_) backend.Stop(main_->voice);
    for (const Sound& sound : oneShots_) backend.Stop(sound.voice);
    main_.reset();
    oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("audio: PlayOneShot without a clip on " + object().name);
        return;
    }
    if (auto started = Start(oneShot, volumeScale, false, true)) oneShots_.push_back(*started);
}

bool AudioSource::isPlaying() const {
    // Compared with the clock, because an ended sound stays listed until OnAfterFrame removes it.
    const double now = Now();
    if (main_ && !Finished(*main_, now)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [now](const Sound& sound) { return !Finished(sound, now); });
}

void AudioSource::OnActivate() {
    if (playOnAwake) Play();
}

void AudioSource::OnDeactivate() {
    Stop();
}

void AudioSource::OnAfterFrame() {
    if (!main_ && oneShots_.empty()) return;
    const double now = Now();
    // Ended sounds are dropped first, so no volume is sent for them. They need no Stop, as the
    // backend ends a voice that does not loop by itself.
    if (main_ && Finished(*main_, now)) main_.reset();
    std::erase_if(oneShots_, [now](const Sound& sound) { return Finished(sound, now); });
    // Volume is a plain field and the master can change at any time: hand the device what is
    // heard now, once per frame, and only when it changed.
    AudioBackend& backend = AudioSystem::Get().backend();
    auto follow = [&](Sound& sound) {
        float heard = HeardVolume(sound.volumeScale, sound.looping);
        if (heard != sound.sentVolume) {
            sound.sentVolume = heard;
            backend.SetVolume(sound.voice, heard);
        }
    };
    if (main_) follow(*main_);
    for (Sound& sound : oneShots_) follow(sound);
}

}  // namespace engine
