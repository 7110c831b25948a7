#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

/// Who the player is: fills every place of the menu where the avatar, the name or the level
/// shows, and the profile's lifetime numbers, and takes the avatar choice.
class ProfileManager : public engine::Component {
public:
    /// One per entry of `playerLevelTxt`.
    std::vector<engine::Ref<engine::Image>> progressBar;
    /// Every place where the avatar shows.
    std::vector<engine::Ref<engine::Image>> profileImg;
    /// By avatar number; each button's own image is its avatar picture.
    std::vector<engine::Ref<engine::Button>> avatarsSprites;
    /// What a fresh player may be named; at least one.
    std::vector<std::string> playerNames;
    std::vector<engine::Ref<engine::Text>> nameTxt;
    std::vector<engine::Ref<engine::Text>> playerLevelTxt;
    /// The frame that marks the chosen avatar.
    engine::Ref<engine::RectTransform> highlighter;
    engine::Ref<engine::Text> progressTxt;
    engine::Ref<engine::Text> winsTxt, winStreakTxt, killsTxt, storePurchasesTxt, upgradesTxt;
    /// Whether avatar and name changes are reported; the first drawing never is.
    bool callAnalytics = false;

    /// The chosen avatar's number (key "ProfileID", default 0).
    static int ProfileID();
    static void SetProfileID(int value);
    /// The display name (key "ProfileName"), "Player" until the profile first draws.
    static std::string ProfileName();
    static void SetProfileName(std::string_view value);

    void OnFirstFrame() override;
    void OnDeactivate() override;

    /// Bound to each avatar button with its number. A number with no avatar (a damaged save)
    /// is taken as avatar 0.
    void SetAvatar(int avatarID);
    /// Names a player still called "Player" once, at random from `playerNames`, and writes the
    /// name everywhere it shows.
    void ApplyName();
    void SetLevelProgress();
    void SetStats();
};

}  // namespace game
