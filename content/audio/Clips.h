#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace game {

/// The game's sound effects, made in code and shared by every scene and engine. Their samples
/// are made the first time a device plays them, so headless runs never spend the time.
struct GameSounds {
    std::shared_ptr<engine::AudioClip> click, unlock, collect, upgrade, step, bite, roar, eat,
        drink, death, coin;
};
const GameSounds& Sounds();

/// The two music loops, made the same way. Both end exactly where they begin, so a looping
/// source plays them without a seam.
const std::shared_ptr<engine::AudioClip>& MenuMusic();
const std::shared_ptr<engine::AudioClip>& GameplayMusic();

/// Makes the effects' samples now, so the first bite of a windowed run does not wait for them.
/// Headless runs never call it.
void PrepareSounds();

/// Fresh copies with their samples made, anew on each call.
GameSounds SynthesiseSounds();
std::shared_ptr<engine::AudioClip> SynthesiseMenuMusic();
std::shared_ptr<engine::AudioClip> SynthesiseGameplayMusic();

}  // namespace game
