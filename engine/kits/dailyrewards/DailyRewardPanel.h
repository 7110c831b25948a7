#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Signal.h"

namespace engine {

class Button;
class CanvasGroup;
class Image;
class Object;
class Text;

/// The controls that show one day of the calendar.
struct DailyRewardDaySlot {
    /// The day's caption ("Day 3").
    Ref<Text> dayName;
    Ref<Image> picture;
    /// The amount, or the label of a prize with none.
    Ref<Text> amount;
    Ref<Object> claimedTick;
    Ref<Object> todayHighlight;
};

/// Lists the calendar's days and claims today's prize. CLAIM acts only while a day is
/// claimable; until then it is faded and the countdown shows the time left. Every text is
/// redrawn each frame it is on show, so the wordings may follow the player's language.
class DailyRewardPanel : public Component {
public:
    using Wording = std::function<std::string(std::string_view value)>;

    /// Slot i shows day i + 1.
    std::vector<DailyRewardDaySlot> days;
    Ref<Button> claimButton;
    /// Faded to `waitingAlpha` while nothing can be claimed; optional.
    Ref<CanvasGroup> claimFade;
    float waitingAlpha = 0.45f;
    Ref<Text> countdown;
    /// Turns the time left ("05:03:09") into the countdown's sentence; the game puts its own
    /// translated wording here. Empty: "Next reward in {time}".
    Wording countdownWording;
    /// Turns a day's number ("3") into its caption. Empty: "Day 3".
    Wording dayWording;
    /// Turns the label of a prize with no amount into what its slot shows. Empty: the label.
    Wording labelWording;

    /// The panel on show (the last one activated), or nullptr.
    static DailyRewardPanel* OnShow();

    /// What a finger on CLAIM does: claims when a day is claimable, else nothing. Returns the
    /// day claimed, or 0.
    int PressClaim();
    /// Redraws the slots, CLAIM and the countdown from the calendar and the clock.
    void Refresh();

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

    /// "hh:mm:ss" of a wait, hours running past 24 when a clock set back makes it longer.
    static std::string FormatWait(long long seconds);

private:
    Signal<void()>::ListenerId clickListener_ = 0;
};

}  // namespace engine
