/*
 * Relays calls to a native Java object, reached through a bridge that is looked up again for each
 * use. Entry points that go native first run a one-time set-up, which fetches that object and may
 * send the device statistics, then drop out quietly if the bridge or the object is missing. Calls
 * pass through one helper that turns a native failure into a logged warning. Listening adds a
 * scene listener, which reports loads to the native side, and a log listener, which repeats each
 * message as a warning.
 */
#include "game/analytics/PrefListner.h"

#include <cstddef>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/store/Prefs.h"
#include "game/analytics/AppPreferences.h"
#include "game/analytics/ConsentGate.h"
#include "game/save/SaveKeys.h"

namespace game {

std::string PrefListner::appId;
sdk::JavaObject PrefListner::zarvoInitializer;

namespace {

using sdk::JavaReturn;
using sdk::JavaValue;

// Set-up state for the whole process. A listener id of 0 means none is registered, which is how
// StartListening avoids adding a second one.
bool gInitialized = false;
std::size_t gLogListener = 0;
std::size_t gSceneListener = 0;
engine::Engine* gSceneListenerEngine = nullptr;
// The warning HandleLogEntry writes is itself a log message: it must never come back in.
thread_local bool gRelogging = false;

// Goes through the engine log, so once the log listener is on, this line is echoed by
// HandleLogEntry too.
void Warn(const char* what, const std::exception& e) {
    engine::Log::Warning(std::string("Native bridge: ") + what + " failed: " + e.what());
}

// Builds 32 lowercase hex digits, each drawn separately from 0 to 15, so the id carries up to 128
// random bits.
std::string RandomId() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[digit(device)];
    return id;
}

}  // namespace

// Consent is read on every call, not remembered, so a null result covers both a refused or pending
// accept and no installed bridge.
sdk::NativeBridge* PrefListner::Bridge() {
    return ServicesAllowed() ? sdk::NativeBridge::Installed() : nullptr;
}

void PrefListner::EnsureInitialized() {
    // Before the accept nothing may reach the native side, and a later start must still find
    // the library: the state is made only once the bridge may be used.
    if (gInitialized || !ServicesAllowed()) return;
    // Set before the work below, because SaveStatistics and CallInitializer call back into this
    // method; set later, they would recurse without end. It also means a failed getInstance is not
    // tried again until Reset.
    gInitialized = true;
// GCC 12 sees a one-character string assigned to a string as a copy that may overlap itself
// (a false -Wrestrict, fixed in later releases); the code is the standard one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    appId = "1";
#pragma GCC diagnostic pop
    zarvoInitializer = {};
    if (sdk::NativeBridge* bridge = Bridge()) {
        try {
            // A result of another type leaves the object empty, and the later calls then skip
            // themselves.
            JavaValue initializer = bridge->CallStatic(
                kInitializerClass, "getInstance", JavaReturn::Object, {bridge->CurrentActivity()});
            if (auto* object = std::get_if<sdk::JavaObject>(&initializer)) {
                zarvoInitializer = *object;
            }
        } catch (const sdk::NativeCallError& e) {
            Warn("getInstance", e);
        }
    }
    // Stored even when nothing could be sent, so the statistics go out at most once per
    // install, on its first start.
    if (AppPreferences::GetInt(kSavedStatisticsKey, 0) == 0) {
        // Must follow the steps above, since the statistics carry appId and go through
        // zarvoInitializer.
        SaveStatistics();
        AppPreferences::SetInt(kSavedStatisticsKey, 1);
        AppPreferences::Save();
    }
}

// A missing bridge or object drops the call without a log line. Only NativeCallError is caught;
// any other exception reaches the caller.
void PrefListner::CallInitializer(std::string_view method, const std::vector<JavaValue>& args) {
    EnsureInitialized();
    sdk::NativeBridge* bridge = Bridge();
    if (!bridge || !zarvoInitializer) return;
    try {
        bridge->Call(zarvoInitializer, method, JavaReturn::Void, args);
    } catch (const sdk::NativeCallError& e) {
        Warn(std::string(method).c_str(), e);
    }
}

// Checks the bridge itself although CallInitializer checks again, because the activity argument is
// read from the bridge before that call begins.
void PrefListner::CallWithActivity(std::string_view method) {
    EnsureInitialized();
    sdk::NativeBridge* bridge = Bridge();
    if (!bridge || !zarvoInitializer) return;
    CallInitializer(method, {bridge->CurrentActivity()});
}

// Before the accept this does nothing, so it has to be called again afterwards. Repeated calls on
// the same engine report the scene again but add no second listener.
void PrefListner::StartListening() {
    EnsureInitialized();
    if (!ServicesAllowed()) return;
    if (sdk::NativeBridge* bridge = Bridge(); bridge && zarvoInitializer) {
        // The listener added below hears only later loads, so the scene already active is reported
        // here.
        CallInitializer("CurrentLoadedScene",
                        {bridge->CurrentActivity(), engine::SceneManager::activeSceneName(),
                         std::string("-1"), std::string("-1")});
    }
    // Scene listeners belong to an engine: a run on a new one listens anew.
    if (engine::Engine::HasCurrent() &&
        (!gSceneListener || gSceneListenerEngine != &engine::Engine::Current())) {
        // The engine is remembered with the id, so Reset can tell whether the id still belongs to
        // the current one.
        gSceneListenerEngine = &engine::Engine::Current();
        gSceneListener = engine::SceneManager::AddLoadedListener(
            [](const std::string& scene) { OnLevelFinishedLoading(scene); });
    }
    if (!gLogListener) {
        gLogListener = engine::Log::AddListener(
            [](engine::LogLevel level, std::string_view line) { HandleLogEntry(line, "", level); });
    }
}

// Returns before the arguments are built when nothing can be sent, so no install id is created for
// a report that would be dropped.
void PrefListner::SaveStatistics() {
    EnsureInitialized();
    if (!Bridge() || !zarvoInitializer) return;
    CallInitializer(
        "SaveStatistics",
        {DeviceInstallId(), appId, std::int32_t{engine::SystemInfo::systemMemorySize()},
         std::int32_t{engine::SystemInfo::processorCount()}, engine::SystemInfo::processorType(),
         std::int32_t{engine::Screen::width()}, std::int32_t{engine::Screen::height()},
         engine::Screen::dpi(), engine::SystemInfo::graphicsDeviceName(),
         engine::SystemInfo::graphicsDeviceVendor(),
         std::int32_t{engine::SystemInfo::graphicsMemorySize()},
         std::int32_t{engine::SystemInfo::maxTextureSize()}});
}

void PrefListner::SetHandler() {
    CallWithActivity("SetHandler");
}

void PrefListner::UpdateWaitTime(std::int64_t waitTime) {
    CallInitializer("updateWaitTime", {waitTime});
}

// The scene passed in is ignored; the name sent is that of the active scene at the time of the
// call.
void PrefListner::OnLevelFinishedLoading(std::string_view) {
    EnsureInitialized();
    sdk::NativeBridge* bridge = Bridge();
    if (!bridge || !zarvoInitializer) return;
    CallInitializer("CurrentLoadedScene",
                    {bridge->CurrentActivity(), engine::SceneManager::activeSceneName(),
                     std::string("-1"), std::string("-1")});
}

void PrefListner::HandleLogEntry(std::string_view logEntry, std::string_view stackTrace,
                                 engine::LogLevel) {
    // The flag is per thread, so it stops only the echo of this thread's own warning; a message
    // logged meanwhile on another thread is still repeated.
    if (gRelogging) return;
    gRelogging = true;
    engine::Log::Warning(std::string(logEntry) + "\n" + std::string(stackTrace));
    gRelogging = false;
}

// Has two fallbacks: without a usable bridge, an underscore followed by the platform name; with a
// bridge but no object, a failed call or a result that is not text, an empty string.
std::string PrefListner::GetStatistics() {
    EnsureInitialized();
    sdk::NativeBridge* bridge = Bridge();
    if (!bridge) {
        // Appended rather than prepended: GCC 12 takes a one-character prefix for an
        // overlapping copy (a false -Wrestrict).
        std::string offThePhone = "_";
        offThePhone += engine::Application::platform();
        return offThePhone;
    }
    if (!zarvoInitializer) return {};
    try {
        JavaValue text = bridge->Call(zarvoInitializer, "GetStatistics", JavaReturn::String, {});
        if (auto* got = std::get_if<std::string>(&text)) return *got;
    } catch (const sdk::NativeCallError& e) {
        Warn("GetStatistics", e);
    }
    return {};
}

std::string PrefListner::getLoadedLevel() {
    return "-1";
}

std::string PrefListner::getUnlockedLevels() {
    return "-1";
}

void PrefListner::TestSleep() {
    CallWithActivity("TestSleep");
}
void PrefListner::InfiniteLoop() {
    CallWithActivity("InfiniteLoop");
}
void PrefListner::DeadLock() {
    CallWithActivity("DeadLock");
}
void PrefListner::Crash() {
    CallWithActivity("Crash");
}
void PrefListner::CrashCatch() {
    CallWithActivity("CrashCatch");
}

void PrefListner::TestNothing() {}
void PrefListner::TestNothingEither() {}
void PrefListner::TestThrow() {
    throw std::runtime_error("test error");
}
void PrefListner::TestThrowCaught() {
    throw std::runtime_error("test error");
}

// An empty stored value counts as no id yet, so the first call creates and stores one and later
// calls return the same text.
std::string PrefListner::DeviceInstallId() {
    std::string id = engine::Prefs::GetString(SaveKeys::DeviceInstallId);
    if (id.empty()) {
        id = RandomId();
        engine::Prefs::SetString(SaveKeys::DeviceInstallId, id);
    }
    return id;
}

void PrefListner::Reset() {
    if (gLogListener) engine::Log::RemoveListener(gLogListener);
    gLogListener = 0;
    // The scene listener is removed only while its own engine is current; otherwise the id is just
    // forgotten, as it means nothing to another engine.
    if (gSceneListener && engine::Engine::HasCurrent() &&
        &engine::Engine::Current() == gSceneListenerEngine) {
        engine::SceneManager::RemoveLoadedListener(gSceneListener);
    }
    gSceneListener = 0;
    gSceneListenerEngine = nullptr;
    // Lets the next operation run the set-up again, which refills appId and fetches the native
    // object anew.
    gInitialized = false;
    appId.clear();
    zarvoInitializer = {};
    AppPreferences::Reset();
}

}  // namespace game
