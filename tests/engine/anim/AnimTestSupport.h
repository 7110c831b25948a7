#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/StateHook.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace animtest {

inline constexpr double kFrame = 1.0 / 60.0;

struct Quiet {
    Quiet() { engine::Log::SetEcho(false); }
};

/// A fresh engine per test, run in frames of 1/60 s.
class World : public ::testing::Test {
protected:
    void Frames(int count) { engine.RunFrames(count, kFrame); }

    Quiet quiet;
    engine::Engine engine;
};

/// Writes "enter S" / "exit S" to a shared journal, then runs an optional reaction.
class JournalHook : public engine::StateHook {
public:
    using React = std::function<void(engine::Animator&)>;
    JournalHook(std::vector<std::string>* journal, React onExit = {})
        : journal_(journal), onExit_(std::move(onExit)) {}

    void OnStateEnter(engine::Animator&, const std::string& state) override {
        journal_->push_back("enter " + state);
    }
    void OnStateExit(engine::Animator& animator, const std::string& state) override {
        journal_->push_back("exit " + state);
        if (onExit_) onExit_(animator);
    }

private:
    std::vector<std::string>* journal_;
    React onExit_;
};

}  // namespace animtest
