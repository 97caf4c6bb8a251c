#pragma once

#include "engine/jni/java_method.h"

#include <variant>

// Calls of static Java methods, whose signature follows from the C++ types:
//
//     jni::callStatic<bool>({"a/b/Files", "remove", jni::Cache::On}, path).value_or(false)
//
// The result is empty if the method is missing or throws. No reference and no exception is left behind.
namespace eng::jni {

using Void = std::monostate;
// A Java string as a result, which may be null.
using Text = std::optional<std::string>;

struct StaticMethod {
    const char* className;
    const char* name;
    Cache cache = Cache::Off;
};

// How one C++ type is written in a signature, and passed or returned.
template <class T>
struct JavaType;

template <class T, class Java, char Letter, Java (JNIEnv::*Call)(jclass, jmethodID, ...)>
struct Primitive {
    static constexpr char kSignature[] = {Letter, '\0'};
    struct Argument {
        Argument(JNIEnv*, T given) : value(given) {}
        Java get() const { return value; }
        Java value;
    };
    template <class... Values>
    static T call(const MethodInfo& method, Values... values) {
        return (method.env->*Call)(method.type.get(), method.id, values...);
    }
};

template <>
struct JavaType<bool> : Primitive<bool, jboolean, 'Z', &JNIEnv::CallStaticBooleanMethod> {};
template <>
struct JavaType<jint> : Primitive<jint, jint, 'I', &JNIEnv::CallStaticIntMethod> {};
template <>
struct JavaType<jlong> : Primitive<jlong, jlong, 'J', &JNIEnv::CallStaticLongMethod> {};

template <>
struct JavaType<Void> {
    static constexpr char kSignature[] = "V";
    template <class... Values>
    static Void call(const MethodInfo& method, Values... values) {
        method.env->CallStaticVoidMethod(method.type.get(), method.id, values...);
        return {};
    }
};

template <>
struct JavaType<Text> {
    static constexpr char kSignature[] = "Ljava/lang/String;";
    struct Argument : LocalRef<jstring> {
        Argument(JNIEnv* env, std::string_view text) : LocalRef<jstring>(toJava(env, text)) {}
        // Null is sent as an empty text.
        Argument(JNIEnv* env, const char* text) : Argument(env, std::string_view(text ? text : "")) {}
    };
    template <class... Values>
    static Text call(const MethodInfo& method, Values... values) {
        jobject result = method.env->CallStaticObjectMethod(method.type.get(), method.id, values...);
        if (method.env->ExceptionCheck() || !result) {
            return std::nullopt;
        }
        return fromJava(method.env, LocalRef<jstring>(static_cast<jstring>(result)).get());
    }
};

template <std::convertible_to<std::string_view> T>
struct JavaType<T> : JavaType<Text> {};

// Calls a method that has been looked up.
template <class Result, class... Arguments>
std::optional<Result> callStatic(const MethodInfo& method, const Arguments&... arguments) {
    Result result = JavaType<Result>::call(
        method, typename JavaType<Arguments>::Argument(method.env, arguments).get()...);
    if (clearException(method.env, true)) {
        return std::nullopt;
    }
    return std::optional<Result>(std::in_place, std::move(result));
}

template <class Result = Void, class... Arguments>
std::optional<Result> callStatic(const StaticMethod& method, const Arguments&... arguments) {
    const std::string signature =
        (std::string("(") + ... + JavaType<Arguments>::kSignature) + ')' + JavaType<Result>::kSignature;
    MethodInfo info;
    if (!getStaticMethodInfo(info, method.className, method.name, signature.c_str(), method.cache)) {
        return std::nullopt;
    }
    return callStatic<Result>(info, arguments...);
}

} // namespace eng::jni
