#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sdk {

/// An object of the native (Java) side, held for as long as a copy of this handle lives. An
/// empty handle stands for null.
class JavaObject {
public:
    /// What a bridge keeps for an object; it lets go of the object when destroyed.
    struct Handle {
        virtual ~Handle() = default;
    };

    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<Handle> handle) : handle_(std::move(handle)) {}

    explicit operator bool() const { return handle_ != nullptr; }
    Handle* handle() const { return handle_.get(); }
    /// The same handle; two handles of one Java object made apart compare unequal.
    bool operator==(const JavaObject& other) const { return handle_ == other.handle_; }

private:
    std::shared_ptr<Handle> handle_;
};

/// A boxed argument or result of a native call: nothing (void, or null), a Java boolean, int,
/// long, float, double, String, or object.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double,
                               std::string, JavaObject>;

/// What a native method returns, for the bridge to call it by the right signature.
enum class JavaReturn { Void, Bool, Int, Long, Float, Double, String, Object };

/// A failed native call: no such class or method, or the method threw.
class NativeCallError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The engine's bridge to the app's native side: static and instance methods of Java classes
/// and objects, called by name with boxed arguments, and the engine player's current activity.
/// An argument's Java type follows its box; an object argument counts as its own class. A
/// string result arrives as std::string, a null one as std::monostate.
class NativeBridge {
public:
    /// The Java class whose static "currentActivity" is the app's activity.
    static constexpr std::string_view kPlayerClass = "com.dinoisland.engine.GamePlayer";

    virtual ~NativeBridge() = default;

    /// `className` with dots ("com.corvane.ZarvoInitializer"). Throws NativeCallError.
    virtual JavaValue CallStatic(std::string_view className, std::string_view method,
                                 JavaReturn result, const std::vector<JavaValue>& args) = 0;
    virtual JavaValue Call(const JavaObject& target, std::string_view method, JavaReturn result,
                           const std::vector<JavaValue>& args) = 0;
    /// A static object field of a class; an empty handle when it is null.
    virtual JavaObject GetStaticObject(std::string_view className, std::string_view field) = 0;

    /// The current activity: the player class's static "currentActivity".
    JavaObject CurrentActivity() { return GetStaticObject(kPlayerClass, "currentActivity"); }

    /// The bridge of this process: installed where the app runs over a native side (on the
    /// phone, and wherever a JVM was started for it); none elsewhere.
    static void Install(std::shared_ptr<NativeBridge> bridge);
    static NativeBridge* Installed();
};

}  // namespace sdk
