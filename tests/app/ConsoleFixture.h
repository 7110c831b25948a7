#pragma once

#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/console/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

/// A headless engine on a fresh in-memory save with one test scene loaded, and a way to run a
/// console script on it and read what it printed.
class ConsoleFixture : public ::testing::Test {
protected:
    void Start(const std::string& scene, engine::SceneManager::Builder builder) {
        engine::Log::SetEcho(false);
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        engine::SceneManager::Register(scene, std::move(builder));
        engine_ = std::make_unique<engine::Engine>();
        engine_->LoadSceneNow(scene);
    }
    void TearDown() override {
        engine_.reset();
        engine::Log::SetEcho(true);
    }
    int Run(const std::string& script) {
        out_.str("");
        err_.str("");
        return app::RunScript("t.qa", script, out_, err_);
    }

    std::unique_ptr<engine::Engine> engine_;
    std::ostringstream out_, err_;
};
