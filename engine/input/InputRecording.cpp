/*
 * Collects input lines stamped with frames counted from Start, and writes them out as a script
 * with the waits between them.
 */
#include "engine/input/InputRecording.h"

#include <charconv>

#include "engine/core/Engine.h"

namespace engine {

InputRecording& InputRecording::Current() {
    return Engine::Current().GetService<InputRecording>();
}

void InputRecording::Note(std::string line) {
    // Sources can be driven with no engine running, and then there is no recording to reach.
    if (!Engine::HasCurrent()) return;
    InputRecording& recording = Current();
    if (!recording.on_) return;
    const std::uint64_t frame = Engine::Current().time().frameCount - recording.startFrame_;
    recording.entries_.push_back({frame, std::move(line)});
}

std::string InputRecording::ExactText(float value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the end comes from its result.
    return std::string(text, result.ptr);
}

void InputRecording::Start() {
    on_ = true;
    entries_.clear();
    startFrame_ = Engine::Current().time().frameCount;
    stopFrame_ = startFrame_;
}

void InputRecording::Stop() {
    if (on_) stopFrame_ = Engine::Current().time().frameCount;
    on_ = false;
}

std::string InputRecording::AsScript() const {
    std::string script;
    std::uint64_t at = 0;
    for (const Entry& entry : entries_) {
        // Lines at frames 3, 3 and 10 with a stop at 12 give waits of 3, 7 and a closing 2. Lines
        // sharing a frame get no wait between them.
        if (entry.frame > at) script += "frames " + std::to_string(entry.frame - at) + "\n";
        at = entry.frame;
        script += entry.line + "\n";
    }
    if (!on_ && stopFrame_ - startFrame_ > at) {
        script += "frames " + std::to_string(stopFrame_ - startFrame_ - at) + "\n";
    }
    return script;
}

}  // namespace engine
