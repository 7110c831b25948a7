#pragma once

#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace game {
class Loading;
}

namespace game::scene {

/// A screen-space canvas at the game's reference resolution, with the UI's input dispatcher, as
/// each scene's own UI starts.
engine::Object* ScreenCanvas();

/// The wording of the text `key` in the saved language; the key itself when the data has none
/// (hand-made test data).
std::string Translated(std::string_view key);

/// The full-screen loading screen over `canvas` that hands over to `nextScene`, with the bar,
/// the version and the tips in the saved language. It takes every tap, so nothing under it
/// can be pressed. Its object starts inactive, and it runs once activated.
Loading& BuildLoadingScreen(engine::Object* canvas, std::string nextScene);

/// The same screen on a canvas of its own, "LoadingCanvas", drawn over every other canvas of
/// the scene and taking the pointer first.
Loading& BuildLoadingCanvas(std::string nextScene);

}  // namespace game::scene
