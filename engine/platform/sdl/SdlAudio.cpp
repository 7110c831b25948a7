#include "engine/platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerBackend.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
// About 12 ms a buffer: short enough that a sound starts with what made it.
constexpr Uint16 kBufferFrames = 512;

// Holds one reference on SDL's audio subsystem and, once opened, the device. The mixer always
// runs at its own rate and layout; SDL converts to whatever the device takes.
class SdlAudioBackend final : public MixerBackend {
public:
    SdlAudioBackend() : MixerBackend(kRate, kChannels) {}
    // The callback must be stopped before the mixer it calls goes.
    ~SdlAudioBackend() override {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool Open(std::string& reason) {
        SDL_AudioSpec wanted{};
        wanted.freq = kRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = kChannels;
        wanted.samples = kBufferFrames;
        wanted.callback = &SdlAudioBackend::Callback;
        wanted.userdata = this;
        SDL_AudioSpec obtained{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (device_ == 0) {
            reason = std::string("no audio device: ") + SDL_GetError();
            return false;
        }
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

private:
    static void Callback(void* self, Uint8* stream, int bytes) {
        const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * kChannels);
        static_cast<SdlAudioBackend*>(self)->Render(reinterpret_cast<float*>(stream), frames);
    }

    SDL_AudioDeviceID device_ = 0;
};

}  // namespace

bool InstallSdlAudio(std::string& reason) {
    // A second call keeps the open device and what plays on it.
    if (dynamic_cast<SdlAudioBackend*>(&AudioSystem::Get().backend())) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = std::string("no audio driver: ") + SDL_GetError();
        return false;
    }
    auto backend = std::make_unique<SdlAudioBackend>();
    if (!backend->Open(reason)) return false;
    AudioSystem::Get().SetBackend(std::move(backend));
    return true;
}

}  // namespace engine
