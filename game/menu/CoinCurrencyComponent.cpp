/*
 * Writes a number as plain decimal digits into its text, if set.
 */
#include "game/menu/CoinCurrencyComponent.h"

#include <string>

#include "engine/ui/Text.h"

namespace game {

void CoinCurrencyComponent::UpdateText(int Value) {
    if (currencyText) currencyText->text = std::to_string(Value);
}

}  // namespace game
