#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/NativeBridge.h"

struct JavaVM_;
struct JNIEnv_;

namespace sdk {

/// The native bridge over JNI, into the Java classes of the app's native side. On a desktop it
/// starts the process's Java VM itself, with the app's Java library on its class path; a
/// process has one VM for its whole life, so a second start joins the VM already running.
/// Methods are found by name and by the boxes of their arguments, through reflection, so an
/// object argument matches a parameter of its class or of any class above it.
class JniBridge : public NativeBridge {
public:
    struct Options {
        /// The Java library's classes (a jar or a directory).
        std::string classPath;
        /// The app's files directory, which the player's activity hands to native libraries.
        std::string filesDir;
        /// Further options for a VM this start creates.
        std::vector<std::string> vmOptions;
    };

    /// A bridge over the process's VM, created now if there is none, with the player launched
    /// on `filesDir`; null with `error` set when no VM can be had.
    static std::shared_ptr<JniBridge> Start(const Options& options, std::string& error);

    JavaValue CallStatic(std::string_view className, std::string_view method, JavaReturn result,
                         const std::vector<JavaValue>& args) override;
    JavaValue Call(const JavaObject& target, std::string_view method, JavaReturn result,
                   const std::vector<JavaValue>& args) override;
    JavaObject GetStaticObject(std::string_view className, std::string_view field) override;

private:
    explicit JniBridge(JavaVM_* vm) : vm_(vm) {}
    JNIEnv_* Env();
    JavaValue Invoke(void* classOrObject, bool isStatic, std::string_view method, JavaReturn result,
                     const std::vector<JavaValue>& args);

    JavaVM_* vm_;
};

}  // namespace sdk
