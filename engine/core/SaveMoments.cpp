#include "engine/core/SaveMoments.h"

namespace engine {
namespace {

// Process-wide like the store that installs it: one saved game per process.
SaveMoments::Handler installed = nullptr;

}  // namespace

void SaveMoments::Install(Handler handler) {
    installed = handler;
}

void SaveMoments::Reached() {
    if (installed) installed();
}

}  // namespace engine
