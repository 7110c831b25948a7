/*
 * Puts progress analytics and attribution on two separate objects, and sets the attribution app
 * key in the component's setup callback.
 */
#include "content/scenes/Reporting.h"

#include "engine/core/Object.h"
#include "game/analytics/AttributionCallScript.h"
#include "game/analytics/ProgressAnalytics.h"

namespace game {

void BuildReporting() {
    engine::Object::Create("ProgressAnalytics")->AddComponent<ProgressAnalytics>();
    engine::Object::Create("Attribution")
        ->AddComponent<AttributionCallScript>(
            [](AttributionCallScript& attribution) { attribution.AppKey = kAttributionAppKey; });
}

}  // namespace game
