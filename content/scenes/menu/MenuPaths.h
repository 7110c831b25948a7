#pragma once

#include <string>

/// Where the start scenes' and the menu's controls sit, by path from the scene root, as their
/// builders make them (Consent.cpp, MenuCanvas.cpp, Park.cpp, Menu.cpp). A player from outside
/// the game logic, such as the autopilot, finds what to tap through these.
namespace game::scene::menu_paths {

inline constexpr const char* kConsentAccept = "Canvas/ConsentPanel/Accept";

// The hub.
inline constexpr const char* kHub = "Canvas/Menu";
inline constexpr const char* kPlay = "Canvas/Menu/Play";
inline constexpr const char* kOpenPark = "Canvas/Menu/Park";
inline constexpr const char* kCoins = "Canvas/Menu/Coins/Text";
/// The menu's reward pop-up, whose OK pays.
inline constexpr const char* kReward = "Canvas/Reward/Popup";
inline constexpr const char* kRewardConfirm = "Canvas/Reward/Popup/Confirm";
/// The loading screen PLAY opens over every canvas.
inline constexpr const char* kLoading = "LoadingCanvas/Loading";

// The hub's buttons of the daily tasks and the daily prizes, each with a "Badge" that shows
// while something is ready, and their panels.
inline constexpr const char* kOpenTasks = "Canvas/Menu/Tasks";
inline constexpr const char* kOpenDaily = "Canvas/Menu/Daily";
inline constexpr const char* kBadge = "Badge";
inline constexpr const char* kTasks = "Canvas/Tasks";
inline constexpr const char* kTasksAction = "Canvas/Tasks/Action";
inline constexpr const char* kTasksClose = "Canvas/Tasks/Close";
inline constexpr const char* kDaily = "Canvas/Daily";
inline constexpr const char* kDailyClaim = "Canvas/Daily/Claim";
inline constexpr const char* kDailyClose = "Canvas/Daily/Close";

// The dino park, a canvas of its own.
inline constexpr const char* kPark = "Park";
inline constexpr const char* kParkCoins = "Park/Coins/Text";
inline constexpr const char* kUpgrade = "Park/Info/Upgrade";
inline constexpr const char* kBuyWithCoins = "Park/Info/Buy/Coins";
inline constexpr const char* kSelect = "Park/Info/PlayButton/Select";
inline constexpr const char* kParkPlay = "Park/Info/PlayButton/Play";

/// The roster button of entry `number`; its child "Highlighter" shows while it is on show.
inline std::string Tile(int number) {
    return "Park/List/Grid/Dino" + std::to_string(number);
}
inline constexpr const char* kHighlighter = "Highlighter";

/// Every path above that the menu always has, for a check that the scenes make each one.
inline constexpr const char* kMenuAll[] = {
    kHub,  kPlay,      kOpenPark, kCoins,        kReward, kRewardConfirm, kLoading,
    kPark, kParkCoins, kUpgrade,  kBuyWithCoins, kSelect, kParkPlay};

}  // namespace game::scene::menu_paths
