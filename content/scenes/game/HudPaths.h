#pragma once

/// Where the quest HUD's panels and buttons sit, by path from the scene root, as the builders
/// of the game scene make them (Hud.cpp, Results.cpp, Offers.cpp). A player from outside the
/// game logic, such as the autopilot, finds what to tap through these.
namespace game::scene::hud_paths {

// The controls over the island.
inline constexpr const char* kAttack = "Canvas/Controls/Attack";
inline constexpr const char* kSprint = "Canvas/Controls/Sprint";
inline constexpr const char* kFreeze = "Canvas/Controls/Freeze";
inline constexpr const char* kEat = "Canvas/Controls/Food";
inline constexpr const char* kDrink = "Canvas/Controls/Water";
inline constexpr const char* kLook = "Canvas/Controls/Look";
inline constexpr const char* kStick = "Canvas/Controls/Stick";

// The first quest's tutorial window and its buttons.
inline constexpr const char* kTutorialWindow = "Canvas/Tutorial/Window";
inline constexpr const char* kTutorialContinue = "Canvas/Tutorial/Window/Continue";
inline constexpr const char* kTutorialTryIt = "Canvas/Tutorial/Window/TryIt";

// The panels over a quest, and the buttons that close them.
inline constexpr const char* kResume = "Canvas/Pause/Resume";
inline constexpr const char* kOffer = "Canvas/Offer";
inline constexpr const char* kOfferDecline = "Canvas/Offer/Decline";
inline constexpr const char* kReward = "Canvas/Reward/Popup";
inline constexpr const char* kRewardConfirm = "Canvas/Reward/Popup/Confirm";
inline constexpr const char* kUnlockClose = "Canvas/UnlockPlayer/Close";
inline constexpr const char* kRateUsClose = "Canvas/RateUs/Close";
inline constexpr const char* kCompleteUpgrade = "Canvas/Complete/Upgrade";
inline constexpr const char* kCompleteHome = "Canvas/Complete/Home";
inline constexpr const char* kCompleteNext = "Canvas/Complete/Next";
inline constexpr const char* kFailUpgrade = "Canvas/Fail/Upgrade";
inline constexpr const char* kFailNext = "Canvas/Fail/Next";

/// The start button of either instructions panel, by its name inside the panel.
inline constexpr const char* kInstructionsStart = "Start";

/// Every path above, for a check that the scene makes each one.
inline constexpr const char* kAll[] = {kAttack,
                                       kSprint,
                                       kFreeze,
                                       kEat,
                                       kDrink,
                                       kResume,
                                       kOffer,
                                       kOfferDecline,
                                       kReward,
                                       kRewardConfirm,
                                       kUnlockClose,
                                       kRateUsClose,
                                       kCompleteUpgrade,
                                       kCompleteHome,
                                       kCompleteNext,
                                       kFailUpgrade,
                                       kFailNext,
                                       kLook,
                                       kStick,
                                       kTutorialWindow,
                                       kTutorialContinue,
                                       kTutorialTryIt};

}  // namespace game::scene::hud_paths
