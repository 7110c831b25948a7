#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

/// A loading screen: a bar that fills frame by frame under changing tips, then hands over to
/// the next scene. It starts each time its object is activated or it is enabled.
class Loading : public engine::Component {
public:
    engine::Ref<engine::Image> loadingSlider;
    engine::Ref<engine::Text> versionTxt;
    engine::Ref<engine::Text> instructText;
    std::string SceneToLoad;
    float fillSpeed = 1.0f;
    /// The tips, at least three.
    std::vector<std::string> instructions;
    bool filling = true;
    bool isSceneLoading = false;
    int insNumber = 0;

    /// The bar never shows full: it stops here, and the next frame loads the scene.
    static constexpr float kStopFill = 0.9f;

    void OnActivate() override;
    void OnAfterFrame() override;

private:
    void ShowTip(int index);
    void LoadNextScene();
};

}  // namespace game
