#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Service.h"

namespace engine {

/// A log of what scripted input and UI clicks were given, in the words of a QA console script
/// ("hold Vertical 1", "press R", "tap \"Canvas/Pause\""), each with the frame it came before.
/// Off until started, so ordinary runs keep nothing. Whoever drives the game, a script or a
/// program, leaves the same trace, and the trace plays back as a script.
class InputRecording final : public Service {
public:
    struct Entry {
        std::uint64_t frame = 0;  // frames run before it was given
        std::string line;
    };

    /// The current engine's recording.
    static InputRecording& Current();
    /// Adds `line` to the current engine's recording, if it is on.
    static void Note(std::string line);

    /// The shortest text that reads back as the same float, so a recording plays back exactly.
    static std::string ExactText(float value);

    void Start();
    /// Ends the recording; the script then runs on to this frame.
    void Stop();
    bool recording() const { return on_; }
    const std::vector<Entry>& entries() const { return entries_; }

    /// The recording as a script that gives the same input at the same frames: "frames N"
    /// stands between lines given at different frames, and runs on to the stop.
    std::string AsScript() const;

private:
    bool on_ = false;
    std::uint64_t startFrame_ = 0;
    std::uint64_t stopFrame_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace engine
