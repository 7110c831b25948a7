/*
 * Reads and writes preferences by calling methods of a Java object through the native bridge. Each
 * accessor goes through `Call`, which gets the object from `Store`; that looks it up once and
 * caches it. When consent, bridge or object is missing, or the call fails, `Call` gives an empty
 * value and `Or` turns it into the caller's default.
 */
#include "game/analytics/AppPreferences.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/analytics/ConsentGate.h"

namespace game {

sdk::JavaObject AppPreferences::appPreferences;

namespace {

bool gTriedStore = false;

// A value of another type also gives the fallback: a string returned where an int was asked for is
// not converted.
template <class T>
T Or(const sdk::JavaValue& value, T fallback) {
    if (const T* got = std::get_if<T>(&value)) return *got;
    return fallback;
}

}  // namespace

sdk::NativeBridge* AppPreferences::Store() {
    sdk::NativeBridge* bridge = ServicesAllowed() ? sdk::NativeBridge::Installed() : nullptr;
    if (!bridge) return nullptr;
    // The lookup is marked as tried before it runs, so a failure is not repeated, or logged, on
    // each access. Without consent or a bridge the attempt is not used up.
    if (!gTriedStore) {
        gTriedStore = true;
        try {
            sdk::JavaValue store = bridge->CallStatic(
                kStoreClass, "getInstance", sdk::JavaReturn::Object, {bridge->CurrentActivity()});
            appPreferences = Or(store, sdk::JavaObject());
        } catch (const sdk::NativeCallError& e) {
            engine::Log::Warning(std::string("Native preferences unavailable: ") + e.what());
        }
    }
    return appPreferences ? bridge : nullptr;
}

sdk::JavaValue AppPreferences::Call(std::string_view method, sdk::JavaReturn result,
                                    const std::vector<sdk::JavaValue>& args) {
    sdk::NativeBridge* bridge = Store();
    if (!bridge) return {};
    try {
        return bridge->Call(appPreferences, method, result, args);
    } catch (const sdk::NativeCallError& e) {
        engine::Log::Warning(std::string("Native preferences failed: ") + e.what());
        return {};
    }
}

std::string AppPreferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Or(
        Call("getString", sdk::JavaReturn::String, {std::string(key), std::string(defaultValue)}),
        std::string(defaultValue));
}

int AppPreferences::GetInt(std::string_view key, int defaultValue) {
    // With no store, `GetInt("x", 5)` gets an empty value from `Call`, finds no 32-bit int in it
    // and returns 5.
    return Or(Call("getInt", sdk::JavaReturn::Int, {std::string(key), std::int32_t{defaultValue}}),
              std::int32_t{defaultValue});
}

float AppPreferences::GetFloat(std::string_view key, float defaultValue) {
    return Or(Call("getFloat", sdk::JavaReturn::Float, {std::string(key), defaultValue}),
              defaultValue);
}

void AppPreferences::SetString(std::string_view key, std::string_view value) {
    Call("putString", sdk::JavaReturn::Void, {std::string(key), std::string(value)});
}

void AppPreferences::SetInt(std::string_view key, int value) {
    Call("putInt", sdk::JavaReturn::Void, {std::string(key), std::int32_t{value}});
}

void AppPreferences::SetFloat(std::string_view key, float value) {
    Call("putFloat", sdk::JavaReturn::Void, {std::string(key), value});
}

bool AppPreferences::HasKey(std::string_view key) {
    // Without a store each key counts as absent.
    return Or(Call("contains", sdk::JavaReturn::Bool, {std::string(key)}), false);
}

void AppPreferences::DeleteKey(std::string_view key) {
    Call("remove", sdk::JavaReturn::Void, {std::string(key)});
}

void AppPreferences::DeleteAll() {
    Call("clear", sdk::JavaReturn::Void, {});
}

void AppPreferences::Save() {
    Call("apply", sdk::JavaReturn::Void, {});
}

void AppPreferences::Reset() {
    // Both must be cleared together: with the object gone but the flag still set, `Store` would
    // never look it up again.
    appPreferences = {};
    gTriedStore = false;
}

}  // namespace game
