#pragma once

#include <string>

namespace engine {

/// Opens the sound device through SDL and makes it the current engine's audio backend, for
/// windowed runs; headless runs keep the null backend. When there is no device, returns false
/// with the reason and leaves the backend as it was. The device closes with the engine, or when
/// another backend is set; installing again while it is open keeps it. SDL picks the driver, or
/// the one named in SDL_AUDIODRIVER.
bool InstallSdlAudio(std::string& reason);

}  // namespace engine
