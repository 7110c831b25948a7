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
class Image;
class Object;
class Text;

/// The controls that show one day of the calendar.
struct DailyRewardDaySlot {
    Ref<Image> picture;
    /// The amount, or the label of a prize with none.
    Ref<Text> amount;
    Ref<Object> claimedTick;
    Ref<Object> todayHighlight;
};

/// Lists the calendar's days and claims today's prize. CLAIM acts only while a day is
/// claimable; until then the countdown shows the time left.
class DailyRewardPanel : public Component {
public:
    using Wording = std::function<std::string(std::string_view time)>;

    /// Slot i shows day i + 1.
    std::vector<DailyRewardDaySlot> days;
    Ref<Button> claimButton;
    Ref<Text> countdown;
    /// Turns the time left ("05:03:09") into the countdown's sentence; the game puts its own
    /// translated wording here. Empty: "Next reward in {time}".
    Wording countdownWording;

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
