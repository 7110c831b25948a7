#pragma once

namespace engine {

/// The moments when what the game has saved should reach the disk: once an app pause has
/// reached the components (the system may end a paused app without a word) and between two
/// scenes. The engine calls Reached() at each; the saved game's store installs what happens
/// then, so the engine keeps no saved data of its own.
class SaveMoments {
public:
    using Handler = void (*)();

    /// Replaces the handler; null for none.
    static void Install(Handler handler);
    static void Reached();
};

}  // namespace engine
