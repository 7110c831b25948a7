#include "sdk/jni/JniBridge.h"

#include <jni.h>

#include <mutex>
#include <string>
#include <utility>

namespace sdk {
namespace {

/// A global reference, let go of when the last handle copy goes. The VM outlives every
/// handle: a process keeps its VM to the end.
struct GlobalRef : JavaObject::Handle {
    GlobalRef(JavaVM* vm, jobject ref) : vm(vm), ref(ref) {}
    ~GlobalRef() override {
        JNIEnv* env = nullptr;
        if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) == JNI_OK && env) {
            env->DeleteGlobalRef(ref);
        }
    }
    JavaVM* vm;
    jobject ref;
};

jobject RefOf(const JavaObject& object) {
    auto* global = dynamic_cast<GlobalRef*>(object.handle());
    return global ? global->ref : nullptr;
}

std::string SlashName(std::string_view dotted) {
    std::string name(dotted);
    for (char& c : name) {
        if (c == '.') c = '/';
    }
    return name;
}

// Runs a block with a frame of local references that is dropped at the end, so repeated
// calls never fill the VM's local reference table.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env) : env_(env) { env_->PushLocalFrame(32); }
    ~LocalFrame() { env_->PopLocalFrame(nullptr); }

private:
    JNIEnv* env_;
};

// A pending Java exception becomes a NativeCallError naming `what`; the VM is left clear.
void ThrowIfPending(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck()) return;
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string text = "exception";
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString =
        throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    if (thrown && toString) {
        auto message = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (!env->ExceptionCheck() && message) {
            const char* chars = env->GetStringUTFChars(message, nullptr);
            text = chars;
            env->ReleaseStringUTFChars(message, chars);
        }
    }
    env->ExceptionClear();
    throw NativeCallError(what + ": " + text);
}

std::string ClassName(JNIEnv* env, jclass cls) {
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getName = env->GetMethodID(classClass, "getName", "()Ljava/lang/String;");
    auto name = static_cast<jstring>(env->CallObjectMethod(cls, getName));
    const char* chars = env->GetStringUTFChars(name, nullptr);
    std::string text = chars;
    env->ReleaseStringUTFChars(name, chars);
    return text;
}

// Whether a parameter of class `parameter` takes the boxed argument `arg`.
bool Accepts(JNIEnv* env, jclass parameter, const JavaValue& arg) {
    const std::string name = ClassName(env, parameter);
    switch (arg.index()) {
        case 0:  // null: any reference type
            return name.find('.') != std::string::npos || name.front() == '[';
        case 1:
            return name == "boolean";
        case 2:
            return name == "int";
        case 3:
            return name == "long";
        case 4:
            return name == "float";
        case 5:
            return name == "double";
        case 6:
            return name == "java.lang.String" || name == "java.lang.Object" ||
                   name == "java.lang.CharSequence";
        case 7: {
            jobject object = RefOf(std::get<JavaObject>(arg));
            return !object || env->IsInstanceOf(object, parameter);
        }
    }
    return false;
}

// The method named `method` of `cls` whose parameters take `args`, or null.
jmethodID FindMethod(JNIEnv* env, jclass cls, std::string_view method, bool isStatic,
                     const std::vector<JavaValue>& args) {
    jclass classClass = env->FindClass("java/lang/Class");
    jclass methodClass = env->FindClass("java/lang/reflect/Method");
    jclass modifierClass = env->FindClass("java/lang/reflect/Modifier");
    jmethodID getMethods =
        env->GetMethodID(classClass, "getMethods", "()[Ljava/lang/reflect/Method;");
    jmethodID getName = env->GetMethodID(methodClass, "getName", "()Ljava/lang/String;");
    jmethodID getParameterTypes =
        env->GetMethodID(methodClass, "getParameterTypes", "()[Ljava/lang/Class;");
    jmethodID getModifiers = env->GetMethodID(methodClass, "getModifiers", "()I");
    jmethodID isStaticModifier = env->GetStaticMethodID(modifierClass, "isStatic", "(I)Z");
    auto methods = static_cast<jobjectArray>(env->CallObjectMethod(cls, getMethods));
    if (env->ExceptionCheck() || !methods) return nullptr;
    const jsize count = env->GetArrayLength(methods);
    for (jsize i = 0; i < count; ++i) {
        LocalFrame frame(env);
        jobject candidate = env->GetObjectArrayElement(methods, i);
        auto name = static_cast<jstring>(env->CallObjectMethod(candidate, getName));
        const char* chars = env->GetStringUTFChars(name, nullptr);
        const bool sameName = method == chars;
        env->ReleaseStringUTFChars(name, chars);
        if (!sameName) continue;
        const jint modifiers = env->CallIntMethod(candidate, getModifiers);
        if (env->CallStaticBooleanMethod(modifierClass, isStaticModifier, modifiers) != isStatic)
            continue;
        auto parameters =
            static_cast<jobjectArray>(env->CallObjectMethod(candidate, getParameterTypes));
        if (env->GetArrayLength(parameters) != static_cast<jsize>(args.size())) continue;
        bool fits = true;
        for (std::size_t a = 0; a < args.size() && fits; ++a) {
            auto parameter =
                static_cast<jclass>(env->GetObjectArrayElement(parameters, static_cast<jsize>(a)));
            fits = Accepts(env, parameter, args[a]);
        }
        if (fits) return env->FromReflectedMethod(candidate);
    }
    return nullptr;
}

std::vector<jvalue> Unbox(JNIEnv* env, const std::vector<JavaValue>& args) {
    std::vector<jvalue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        jvalue& v = values[i];
        const JavaValue& arg = args[i];
        if (auto* b = std::get_if<bool>(&arg)) {
            v.z = *b ? JNI_TRUE : JNI_FALSE;
        } else if (auto* n = std::get_if<std::int32_t>(&arg)) {
            v.i = *n;
        } else if (auto* l = std::get_if<std::int64_t>(&arg)) {
            v.j = *l;
        } else if (auto* f = std::get_if<float>(&arg)) {
            v.f = *f;
        } else if (auto* d = std::get_if<double>(&arg)) {
            v.d = *d;
        } else if (auto* s = std::get_if<std::string>(&arg)) {
            v.l = env->NewStringUTF(s->c_str());
        } else if (auto* o = std::get_if<JavaObject>(&arg)) {
            v.l = RefOf(*o);
        } else {
            v.l = nullptr;
        }
    }
    return values;
}

JavaValue Box(JNIEnv* env, JavaVM* vm, jobject object, JavaReturn result) {
    if (!object) return {};
    if (result == JavaReturn::String) {
        auto text = static_cast<jstring>(object);
        const char* chars = env->GetStringUTFChars(text, nullptr);
        std::string value = chars;
        env->ReleaseStringUTFChars(text, chars);
        return value;
    }
    return JavaObject(std::make_shared<GlobalRef>(vm, env->NewGlobalRef(object)));
}

std::once_flag gLaunchOnce;

}  // namespace

std::shared_ptr<JniBridge> JniBridge::Start(const Options& options, std::string& error) {
    JavaVM* vm = nullptr;
    jsize created = 0;
    if (JNI_GetCreatedJavaVMs(&vm, 1, &created) != JNI_OK || created == 0) {
        std::vector<std::string> texts = {"-Djava.class.path=" + options.classPath,
                                          // The VM must leave the game's own signals alone.
                                          "-Xrs", "-Xmx64m", "-XX:+UseSerialGC",
                                          "-XX:TieredStopAtLevel=1", "-XX:-UsePerfData"};
        texts.insert(texts.end(), options.vmOptions.begin(), options.vmOptions.end());
        std::vector<JavaVMOption> vmOptions(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            vmOptions[i].optionString = texts[i].data();
            vmOptions[i].extraInfo = nullptr;
        }
        JavaVMInitArgs init{};
        init.version = JNI_VERSION_1_8;
        init.nOptions = static_cast<jint>(vmOptions.size());
        init.options = vmOptions.data();
        init.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        const jint code = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &init);
        if (code != JNI_OK) {
            error = "cannot start a Java VM (code " + std::to_string(code) + ")";
            return nullptr;
        }
    }
    std::shared_ptr<JniBridge> bridge(new JniBridge(vm));
    try {
        std::call_once(gLaunchOnce, [&] {
            bridge->CallStatic(kPlayerClass, "launch", JavaReturn::Void, {options.filesDir});
        });
    } catch (const NativeCallError& e) {
        error = std::string("cannot launch the player: ") + e.what();
        return nullptr;
    }
    return bridge;
}

JNIEnv* JniBridge::Env() {
    JNIEnv* env = nullptr;
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) == JNI_EDETACHED) {
        vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
    }
    if (!env) throw NativeCallError("this thread cannot reach the Java VM");
    return env;
}

JavaValue JniBridge::CallStatic(std::string_view className, std::string_view method,
                                JavaReturn result, const std::vector<JavaValue>& args) {
    JNIEnv* env = Env();
    LocalFrame frame(env);
    jclass cls = env->FindClass(SlashName(className).c_str());
    ThrowIfPending(env, "no class " + std::string(className));
    return Invoke(cls, true, method, result, args);
}

JavaValue JniBridge::Call(const JavaObject& target, std::string_view method, JavaReturn result,
                          const std::vector<JavaValue>& args) {
    jobject object = RefOf(target);
    if (!object) throw NativeCallError("call of " + std::string(method) + " on null");
    JNIEnv* env = Env();
    LocalFrame frame(env);
    return Invoke(object, false, method, result, args);
}

JavaValue JniBridge::Invoke(void* classOrObject, bool isStatic, std::string_view method,
                            JavaReturn result, const std::vector<JavaValue>& args) {
    JNIEnv* env = Env();
    auto* target = static_cast<jobject>(classOrObject);
    jclass cls = isStatic ? static_cast<jclass>(target) : env->GetObjectClass(target);
    jmethodID id = FindMethod(env, cls, method, isStatic, args);
    ThrowIfPending(env, "looking up " + std::string(method));
    if (!id) {
        throw NativeCallError("no " + std::string(isStatic ? "static " : "") + "method " +
                              std::string(method) + " of " + ClassName(env, cls) + " takes " +
                              std::to_string(args.size()) + " such arguments");
    }
    std::vector<jvalue> values = Unbox(env, args);
    const jvalue* a = values.data();
    const std::string what = std::string(method);
    JavaValue value;
    switch (result) {
        case JavaReturn::Void:
            isStatic ? env->CallStaticVoidMethodA(cls, id, a) : env->CallVoidMethodA(target, id, a);
            break;
        case JavaReturn::Bool:
            value = (isStatic ? env->CallStaticBooleanMethodA(cls, id, a)
                              : env->CallBooleanMethodA(target, id, a)) == JNI_TRUE;
            break;
        case JavaReturn::Int:
            value = static_cast<std::int32_t>(isStatic ? env->CallStaticIntMethodA(cls, id, a)
                                                       : env->CallIntMethodA(target, id, a));
            break;
        case JavaReturn::Long:
            value = static_cast<std::int64_t>(isStatic ? env->CallStaticLongMethodA(cls, id, a)
                                                       : env->CallLongMethodA(target, id, a));
            break;
        case JavaReturn::Float:
            value = static_cast<float>(isStatic ? env->CallStaticFloatMethodA(cls, id, a)
                                                : env->CallFloatMethodA(target, id, a));
            break;
        case JavaReturn::Double:
            value = static_cast<double>(isStatic ? env->CallStaticDoubleMethodA(cls, id, a)
                                                 : env->CallDoubleMethodA(target, id, a));
            break;
        case JavaReturn::String:
        case JavaReturn::Object: {
            jobject object = isStatic ? env->CallStaticObjectMethodA(cls, id, a)
                                      : env->CallObjectMethodA(target, id, a);
            ThrowIfPending(env, what);
            return Box(env, vm_, object, result);
        }
    }
    ThrowIfPending(env, what);
    return value;
}

JavaObject JniBridge::GetStaticObject(std::string_view className, std::string_view field) {
    JNIEnv* env = Env();
    LocalFrame frame(env);
    jclass cls = env->FindClass(SlashName(className).c_str());
    ThrowIfPending(env, "no class " + std::string(className));
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getField =
        env->GetMethodID(classClass, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    jstring fieldName = env->NewStringUTF(std::string(field).c_str());
    jobject reflected = env->CallObjectMethod(cls, getField, fieldName);
    ThrowIfPending(env, "no field " + std::string(field) + " of " + std::string(className));
    jfieldID id = env->FromReflectedField(reflected);
    jobject value = env->GetStaticObjectField(cls, id);
    ThrowIfPending(env, std::string(field));
    JavaValue boxed = Box(env, vm_, value, JavaReturn::Object);
    if (auto* object = std::get_if<JavaObject>(&boxed)) return *object;
    return {};
}

}  // namespace sdk
