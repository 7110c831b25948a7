/*
 * Plays the native side in memory, so that a test can read back which calls crossed the bridge and
 * with which arguments. CallStatic and Call first write the call to `calls` through Record, then
 * answer from `store` or with a fixed value. A call that gets an empty answer is therefore still
 * on record. GetStaticObject is the exception: it answers without leaving a line.
 */
#pragma once

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "sdk/NativeBridge.h"

namespace game::analyticstest {

/// A native side in memory: the statistics library and its preference store answer as the
/// real ones do, and every call is kept as "method(arg, arg...)", an activity as "activity".
class RecordingBridge : public sdk::NativeBridge {
public:
    // The name is what Text prints in place of the object, so an activity passed as an argument
    // reads "activity".
    struct Named : sdk::JavaObject::Handle {
        explicit Named(std::string name) : name(std::move(name)) {}
        std::string name;
    };

    sdk::JavaValue CallStatic(std::string_view className, std::string_view method, sdk::JavaReturn,
                              const std::vector<sdk::JavaValue>& args) override {
        Record(std::string(className) + "." + std::string(method), args);
        // libraryPresent switches off both getInstance calls, initializerPresent just the
        // initializer's, so preferences can still work without it.
        if (!libraryPresent ||
            (!initializerPresent && className == "com.corvane.ZarvoInitializer")) {
            return {};
        }
        return sdk::JavaObject(std::make_shared<Named>(std::string(className)));
    }

    // The target is not looked at: all objects share the one `store`. getInt and putInt read
    // args[1] and so need two arguments.
    sdk::JavaValue Call(const sdk::JavaObject& target, std::string_view method, sdk::JavaReturn,
                        const std::vector<sdk::JavaValue>& args) override {
        Record(std::string(method), args);
        const auto key = args.empty() ? std::string() : Text(args[0]);
        if (method == "getInt") {
            auto found = store.find(key);
            // A missing key gives the caller's default. A stored value must be a std::int32_t, or
            // std::get throws.
            return found != store.end() ? std::get<std::int32_t>(found->second) : args[1];
        }
        if (method == "putInt") store[key] = args[1];
        if (method == "contains") return store.count(key) > 0;
        if (method == "GetStatistics") return std::string("statistics");
        (void)target;
        // Other methods, such as apply or SetHandler, are recorded and answered with the empty
        // value.
        return {};
    }

    sdk::JavaObject GetStaticObject(std::string_view, std::string_view) override {
        return sdk::JavaObject(std::make_shared<Named>("activity"));
    }

    std::vector<std::string> CallsOf(std::string_view method) const {
        std::vector<std::string> picked;
        for (const std::string& call : calls) {
            // The "(" is part of the comparison, so "getInt" does not pick up a longer name that
            // starts the same way. A static call has to be asked for with its class name in front.
            if (call.compare(0, method.size() + 1, std::string(method) + "(") == 0) {
                picked.push_back(call);
            }
        }
        return picked;
    }

    static std::string Text(const sdk::JavaValue& value) {
        std::ostringstream text;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    text << "null";
                } else if constexpr (std::is_same_v<T, sdk::JavaObject>) {
                    auto* named = dynamic_cast<Named*>(v.handle());
                    text << (named ? named->name : "object");
                } else if constexpr (std::is_same_v<T, bool>) {
                    // Without a branch of its own a bool would print as 1 or 0.
                    text << (v ? "true" : "false");
                } else {
                    text << v;
                }
            },
            value);
        return text.str();
    }

    /// Whether the library hands out its objects; without it every getInstance gives null.
    bool libraryPresent = true;
    /// Whether the library has a statistics initializer to hand out.
    bool initializerPresent = true;
    std::vector<std::string> calls;
    std::map<std::string, sdk::JavaValue> store;

private:
    // "putInt" with a key and 1 becomes "putInt(isSavedStatistis, 1)"; no arguments give
    // "apply()".
    void Record(std::string method, const std::vector<sdk::JavaValue>& args) {
        std::string line = method + "(";
        for (std::size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + Text(args[i]);
        calls.push_back(line + ")");
    }
};

}  // namespace game::analyticstest
