#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/data/GameData.h"
#include "engine/core/Object.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiInput.h"
#include "support/Stage.h"

namespace support {

/// A headless engine over the shipped content: the authored data is loaded and the content
/// registered once per run, and every test gets a fresh engine and an empty saved game kept in
/// memory. A fixture that needs more calls these first from its own `SetUpTestSuite`/`SetUp`.
class ContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(game::LoadGameDataOnce(error)) << error;
        game::RegisterContent();
    }

    void SetUp() override { engine::Prefs::Install(engine::PrefsStore::OpenInMemory()); }

    /// Whether the object at `path` is there and shows.
    bool Shown(std::string_view path) const {
        engine::Object* object = stage.Find(path);
        return object && object->activeInHierarchy();
    }

    /// Presses the control at `path` as a finger would, failing the test when it is missing or
    /// takes no press.
    void Tap(const std::string& path) {
        engine::Object* object = stage.Find(path);
        ASSERT_NE(object, nullptr) << path;
        auto* control = object->GetComponent<engine::Selectable>();
        ASSERT_NE(control, nullptr) << path;
        ASSERT_TRUE(engine::UiInput::Click(*control)) << path << " took no press";
    }

    stage::Stage stage;
};

}  // namespace support
