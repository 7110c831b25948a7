/*
 * Mixes a changing set of voices into one mono sum, bends that sum into range and copies it to
 * every output channel. Play, Stop and SetVolume only edit the voice list; the audible effect
 * comes in Mix, which has Render add each voice's block and say whether the voice lives on. Each
 * voice carries its own read position and gain between blocks, so the block size does not alter
 * its pitch or fades.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Below the knee a sample passes untouched, so quiet mixes sound exactly as authored.
constexpr float kKnee = 0.75f;

float Volume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

Mixer::Mixer(int sampleRate, int channels)
    : sampleRate_(std::max(1, sampleRate)), channels_(std::max(1, channels)) {
    // The device's thread should not allocate while a normal scene plays.
    voices_.reserve(64);
}

float Mixer::SoftClip(float sample) {
    if (std::isnan(sample)) return 0.0f;
    const float magnitude = std::fabs(sample);
    if (magnitude <= kKnee) return sample;
    // At the knee tanh is 0 with slope 1, so the curve leaves the straight part without a corner;
    // a sum of 1.0 comes out near 0.94.
    const float bent = kKnee + (1.0f - kKnee) * std::tanh((magnitude - kKnee) / (1.0f - kKnee));
    return std::copysign(std::min(bent, 1.0f), sample);
}

// The pointer goes into voices_, so it holds only until that vector next changes.
Mixer::Playing* Mixer::Find(Voice voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [voice](const Playing& p) { return p.voice == voice; });
    return it == voices_.end() ? nullptr : &*it;
}

// A voice that is fading out counts as not playing here, though voiceCount still includes it.
bool Mixer::IsPlaying(Voice voice) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [voice](const Playing& p) { return p.voice == voice && !p.stopping; });
}

void Mixer::Play(Voice voice, const AudioPlay& play) {
    if (!play.clip) return;
    Playing playing;
    playing.voice = voice;
    playing.clip = play.clip;
    const int clipRate = play.clip->sampleRate > 0 ? play.clip->sampleRate : sampleRate_;
    // A 22050 clip on a 44100 device steps 0.5 clip samples per frame, so its 22050 samples last
    // 44100 frames, one second.
    playing.step = static_cast<double>(clipRate) / sampleRate_;
    playing.end = play.clip->samples.empty()
                      ? std::floor(static_cast<double>(play.clip->length) * clipRate)
                      : static_cast<double>(play.clip->samples.size());
    // Nothing to play, so no voice is added; this also keeps the wrap in Render from taking a
    // remainder by zero.
    if (playing.end <= 0.0) return;
    // A clip starts at its full volume: its own attack shapes the onset.
    playing.gain = playing.target = Volume(play.volume);
    playing.loop = play.loop;
    if (Playing* same = Find(voice)) {
        *same = std::move(playing);
    } else {
        voices_.push_back(std::move(playing));
    }
}

void Mixer::Stop(Voice voice) {
    if (Playing* playing = Find(voice)) {
        playing->stopping = true;
        playing->target = 0.0f;
    }
}

void Mixer::SetVolume(Voice voice, float volume) {
    // A stopping voice ignores volume changes; a new target would lift the gain again and the
    // voice would never finish its fade.
    if (Playing* playing = Find(voice); playing && !playing->stopping) {
        playing->target = Volume(volume);
    }
}

bool Mixer::Render(Playing& p, float* sum, std::size_t frames) const {
    const std::vector<float>& samples = p.clip->samples;
    const std::size_t count = samples.size();
    constexpr float kGlide = 1.0f / kRampFrames;
    for (std::size_t i = 0; i < frames; ++i) {
        if (p.position >= p.end) {
            if (!p.loop) return false;
            // The remainder keeps the fraction past the end, so the loop does not drift: with end
            // 100, position 100.5 becomes 0.5. It also copes with a step longer than the clip.
            p.position = std::fmod(p.position, p.end);
        }
        if (p.gain != p.target) {
            // The gain moves at most 1/64 per frame and min or max halts it exactly on the target,
            // so a stop from 0.5 takes 32 frames.
            p.gain = p.gain < p.target ? std::min(p.target, p.gain + kGlide)
                                       : std::max(p.target, p.gain - kGlide);
        }
        if (p.stopping && p.gain <= 0.0f) return false;
        if (count > 0) {
            const std::size_t index = static_cast<std::size_t>(p.position);
            const float fraction = static_cast<float>(p.position - static_cast<double>(index));
            const float a = samples[index];
            // A loop reads across its seam into its own start, so the wrap is seamless.
            const float b = index + 1 < count ? samples[index + 1] : (p.loop ? samples[0] : 0.0f);
            sum[i] += p.gain * (a + (b - a) * fraction);
        }
        p.position += p.step;
    }
    // Tested again after the block, so a voice that ended on its last frame is dropped now and not
    // one block later.
    return !(p.stopping && p.gain <= 0.0f) && (p.loop || p.position < p.end);
}

void Mixer::Mix(float* out, std::size_t frames) {
    sum_.assign(frames, 0.0f);
    std::erase_if(voices_, [&](Playing& p) { return !Render(p, sum_.data(), frames); });
    for (std::size_t i = 0; i < frames; ++i) {
        // Clipping works on the finished sum, not on single voices, so how far a sample bends
        // depends on everything playing together.
        const float sample = SoftClip(sum_[i]);
        for (int c = 0; c < channels_; ++c) out[i * channels_ + c] = sample;
    }
}

}  // namespace engine
