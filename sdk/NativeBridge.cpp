#include "sdk/NativeBridge.h"

namespace sdk {
namespace {

std::shared_ptr<NativeBridge>& InstalledBridge() {
    static std::shared_ptr<NativeBridge> bridge;
    return bridge;
}

}  // namespace

void NativeBridge::Install(std::shared_ptr<NativeBridge> bridge) {
    InstalledBridge() = std::move(bridge);
}

NativeBridge* NativeBridge::Installed() {
    return InstalledBridge().get();
}

}  // namespace sdk
