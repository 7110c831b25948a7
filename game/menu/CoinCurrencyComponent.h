#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

/// One coin counter of the menu; the menu's manager writes the balance into every one.
class CoinCurrencyComponent : public engine::Component {
public:
    engine::Ref<engine::Text> currencyText;

    void UpdateText(int Value);
};

}  // namespace game
