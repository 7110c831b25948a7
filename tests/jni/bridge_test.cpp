/*
 * Exercises the JNI bridge against a real Java VM: the activity it hands out, a Java preference
 * store reached through it, and calls that fail. The tests share the one bridge of the process,
 * started on first use, so state left on the Java side can reach a later test. Results come back
 * as variants, which are compared whole or unpacked with std::get.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "JniFixture.h"

namespace jnitest {
namespace {

using sdk::JavaReturn;
using sdk::JavaValue;

TEST(JniBridge, TheCurrentActivityIsThePlayersAndCarriesTheFilesDirectory) {
    auto bridge = Bridge();
    // Bridge() gives null when the VM could not start, so the test stops before using it.
    ASSERT_TRUE(bridge);
    sdk::JavaObject activity = bridge->CurrentActivity();
    ASSERT_TRUE(activity);
    EXPECT_EQ(std::get<std::string>(bridge->Call(activity, "getFilesDir", JavaReturn::String, {})),
              FilesDir().string());
    // A second start in the same process joins the VM already running.
    std::string error;
    // The other directory passed here must have no effect: the activity still reports the first
    // one below.
    EXPECT_NE(
        sdk::JniBridge::Start({.classPath = "", .filesDir = "/elsewhere", .vmOptions = {}}, error),
        nullptr)
        << error;
    EXPECT_EQ(std::get<std::string>(
                  bridge->Call(bridge->CurrentActivity(), "getFilesDir", JavaReturn::String, {})),
              FilesDir().string());
}

TEST(JniBridge, ThePreferenceStoreKeepsEachTypeAndWritesItsFileOnApply) {
    auto bridge = Bridge();
    ASSERT_TRUE(bridge);
    // The Java store is obtained with the activity as its argument, and the object returned is the
    // target of the calls that follow.
    JavaValue store = bridge->CallStatic("com.corvane.pref.AppPreferences", "getInstance",
                                         JavaReturn::Object, {bridge->CurrentActivity()});
    sdk::JavaObject prefs = std::get<sdk::JavaObject>(store);
    ASSERT_TRUE(prefs);
    // Each row pairs a put with its get, a value, and a fallback that differs from it, so a stored
    // value cannot be mistaken for the default.
    const struct {
        const char* put;
        const char* get;
        JavaReturn type;
        JavaValue value;
        JavaValue fallback;
    } cases[] = {
        {"putInt", "getInt", JavaReturn::Int, std::int32_t{7}, std::int32_t{0}},
        {"putFloat", "getFloat", JavaReturn::Float, 2.5f, 0.0f},
        {"putString", "getString", JavaReturn::String, std::string("héllo, world"),
         std::string("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.put);
        // Each type gets its own key, such as "key-putInt", which the steps after the loop rely
        // on.
        const std::string key = std::string("key-") + c.put;
        // Nothing is stored under the key yet, so the fallback must come back.
        EXPECT_EQ(bridge->Call(prefs, c.get, c.type, {key, c.fallback}), c.fallback);
        bridge->Call(prefs, c.put, JavaReturn::Void, {key, c.value});
        EXPECT_EQ(bridge->Call(prefs, c.get, c.type, {key, c.fallback}), c.value);
        EXPECT_EQ(bridge->Call(prefs, "contains", JavaReturn::Bool, {key}), JavaValue(true));
    }
    // A value read as another type gives the default.
    EXPECT_EQ(bridge->Call(prefs, "getInt", JavaReturn::Int,
                           {std::string("key-putFloat"), std::int32_t{-1}}),
              JavaValue(std::int32_t{-1}));
    bridge->Call(prefs, "remove", JavaReturn::Void, {std::string("key-putInt")});
    EXPECT_EQ(bridge->Call(prefs, "contains", JavaReturn::Bool, {std::string("key-putInt")}),
              JavaValue(false));
    // The file is read only after this call, which writes it.
    bridge->Call(prefs, "apply", JavaReturn::Void, {});
    std::ifstream file(FilesDir() / "corvane_prefs.properties");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("key-putString"), std::string::npos);
    // The key removed above must be gone from the file too, not just from memory.
    EXPECT_EQ(text.find("key-putInt="), std::string::npos);
    bridge->Call(prefs, "clear", JavaReturn::Void, {});
    EXPECT_EQ(bridge->Call(prefs, "contains", JavaReturn::Bool, {std::string("key-putString")}),
              JavaValue(false));
}

TEST(JniBridge, AFailedCallIsAnErrorAndTheVmCarriesOn) {
    auto bridge = Bridge();
    ASSERT_TRUE(bridge);
    const struct {
        const char* what;
        // Wrapping each call delays it until EXPECT_THROW runs it inside the loop.
        std::function<void()> call;
    } cases[] = {
        {"no class", [&] { bridge->CallStatic("com.corvane.Missing", "x", JavaReturn::Void, {}); }},
        {"no method",
         [&] { bridge->CallStatic("com.corvane.ReceivedCalls", "nothing", JavaReturn::Void, {}); }},
        {"wrong arguments",
         [&] {
             // count takes a method name as a string, so an int argument matches no method.
             bridge->CallStatic("com.corvane.ReceivedCalls", "count", JavaReturn::Int,
                                {std::int32_t{3}});
         }},
        {"a throwing method",
         [&] {
             // Here the method is found and Java itself throws, which must reach C++ as the same
             // NativeCallError.
             bridge->CallStatic("java.lang.Integer", "parseInt", JavaReturn::Int,
                                {std::string("not a number")});
         }},
        {"no field", [&] { bridge->GetStaticObject("com.corvane.ReceivedCalls", "missing"); }},
        {"a null target", [&] { bridge->Call({}, "toString", JavaReturn::String, {}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(c.call(), sdk::NativeCallError);
    }
    // The same method now succeeds. A Java exception still pending from the failures above would
    // get in the way of this call.
    EXPECT_EQ(
        bridge->CallStatic("java.lang.Integer", "parseInt", JavaReturn::Int, {std::string("42")}),
        JavaValue(std::int32_t{42}));
}

}  // namespace
}  // namespace jnitest
