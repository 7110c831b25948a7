#pragma once

#include <memory>

namespace engine {
class AudioClip;
class Object;
}  // namespace engine

namespace game {

/// A scene's sound manager: its one source on a child, and every clip it plays. With `music`
/// the source starts it, looping, as the scene starts; without, the scene starts its music
/// itself.
engine::Object* BuildSoundManager(const std::shared_ptr<engine::AudioClip>& music);

}  // namespace game
