// The SDL device end to end, on SDL's drivers that need no sound card.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlAudio.h"

namespace engine {
namespace {

TEST(SdlAudio, InstallsWhenTheDriverOpensAndKeepsTheNullBackendWhenNot) {
    struct Case {
        const char* driver;
        bool opens;
    };
    for (const Case& c : {Case{"dummy", true}, Case{"no-such-driver", false}}) {
        Log::SetEcho(false);
        ::setenv("SDL_AUDIODRIVER", c.driver, 1);
        Engine engine;
        std::string reason;
        EXPECT_EQ(InstallSdlAudio(reason), c.opens) << c.driver;
        EXPECT_EQ(AudioSystem::Get().nullBackend() == nullptr, c.opens) << c.driver;
        EXPECT_EQ(reason.empty(), c.opens) << c.driver << ": " << reason;
        if (c.opens) {
            AudioBackend* device = &AudioSystem::Get().backend();
            device->Play({AudioClip::FromSamples("tick", {0.5f}), 1.0f});
            EXPECT_TRUE(InstallSdlAudio(reason));
            EXPECT_EQ(&AudioSystem::Get().backend(), device) << "the open device is kept";
        }
    }
}

TEST(SdlAudio, WhatIsPlayedReachesTheDevice) {
    // The disk driver writes the device's stream to a file, as raw float frames.
    const auto file = std::filesystem::temp_directory_path() /
                      ("engine-audio-" + std::to_string(::getpid()) + ".raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);
    Log::SetEcho(false);
    constexpr std::uintmax_t kFrameBytes = 2 * sizeof(float);
    // A buffer already being written when the hum was asked for may still be silent.
    constexpr std::uintmax_t kSlackFrames = 1024;
    constexpr std::uintmax_t kHumFrames = 22050;
    std::uintmax_t before = 0;  // bytes written before the hum was asked for
    {
        Engine engine;
        std::string reason;
        ASSERT_TRUE(InstallSdlAudio(reason)) << reason;
        AudioSystem::Get().backend().Play(
            {AudioClip::FromSamples("hum", std::vector<float>(441, 0.25f)), 0.5f, true});
        std::error_code error;
        before = std::filesystem::file_size(file, error);
        // Half a second after that is plenty; the generous bound only guards a stalled device.
        const std::uintmax_t enough = before + (kSlackFrames + kHumFrames) * kFrameBytes;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::filesystem::file_size(file, error) < enough &&
               std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        AudioSystem::Get().SetBackend(nullptr);  // closes the device
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    for (float sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) {
        samples.push_back(sample);
    }
    std::filesystem::remove(file);
    const std::size_t surelyHum = (before + kSlackFrames * kFrameBytes) / sizeof(float);
    ASSERT_GE(samples.size(), surelyHum + 2 * kHumFrames);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float sample = samples[i];
        if (i >= surelyHum) {
            ASSERT_NEAR(sample, 0.125f, 1e-6) << "sample " << i;
        } else {
            ASSERT_TRUE(sample == 0.0f || std::abs(sample - 0.125f) < 1e-6) << sample;
        }
    }
}

}  // namespace
}  // namespace engine
