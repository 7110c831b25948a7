#pragma once

#include <string>

namespace engine {

/// The facts about the device that a statistics record carries.
struct DeviceFacts {
    std::string deviceUniqueIdentifier;
    /// Megabytes.
    int systemMemorySize = 0;
    int processorCount = 0;
    std::string processorType;
    std::string graphicsDeviceName;
    std::string graphicsDeviceVendor;
    /// Megabytes.
    int graphicsMemorySize = 0;
    /// Pixels along the longer side of the largest texture the device takes.
    int maxTextureSize = 0;
};

/// The device's facts. Headless they are fixed and plainly fake, so a record made in a test or
/// a headless run is recognisable at a glance:
///   deviceUniqueIdentifier "headless-0000", systemMemorySize 4096 MB, processorCount 4,
///   processorType "Headless CPU", graphicsDeviceName "Null Renderer",
///   graphicsDeviceVendor "Headless", graphicsMemorySize 0 MB (there is no GPU),
///   maxTextureSize 4096.
/// The window client (or the Android port) sets the real ones at start.
class SystemInfo {
public:
    static const DeviceFacts& Headless();
    /// Replaces the facts for the current engine.
    static void Set(DeviceFacts facts);
    static const DeviceFacts& facts();

    static const std::string& deviceUniqueIdentifier() { return facts().deviceUniqueIdentifier; }
    static int systemMemorySize() { return facts().systemMemorySize; }
    static int processorCount() { return facts().processorCount; }
    static const std::string& processorType() { return facts().processorType; }
    static const std::string& graphicsDeviceName() { return facts().graphicsDeviceName; }
    static const std::string& graphicsDeviceVendor() { return facts().graphicsDeviceVendor; }
    static int graphicsMemorySize() { return facts().graphicsMemorySize; }
    static int maxTextureSize() { return facts().maxTextureSize; }
};

}  // namespace engine
