#pragma once

namespace game {

/// The reporting components of a scene that reports progress and ad revenue (the menu and the
/// game scene): progress analytics, and attribution with its app key.
void BuildReporting();

/// The attribution app key the scenes carry. A placeholder: the real key is the publisher's
/// and goes into the shipped scenes, never into a log or a file of this tree.
inline constexpr const char* kAttributionAppKey = "ENTER_ATTRIBUTION_APP_KEY_HERE";

}  // namespace game
