/*
 * Lets a Lua script call a static Java method by class, name and JNI signature. The signature is
 * parsed into one-letter type codes, which decide how each Lua argument is checked and converted,
 * which JNI call is made and how the result comes back. Arguments are checked before any Java
 * runs, and the call happens on a thread of its own that touches no Lua state. Its outcome becomes
 * a Lua result or error after that thread has ended.
 */
#include "desktop/static_call.h"

#include "engine/jni/java_vm.h"

#include <lua.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace desktop {
namespace {

using Value = std::variant<std::monostate, bool, double, std::string>;

// arguments[i] belongs to parameters[i] and holds a string for T, a bool for Z and a double for
// every other code. toJava relies on that: std::get throws on a mismatch.
struct Call {
    std::string className;
    std::string method;
    std::string signature;
    // One type code for each parameter: Z B C S I J F D, or T for a String.
    std::string parameters;
    char result = 'V';
    std::vector<Value> arguments;
};

// Reads one type of a signature at `position`, and moves past it. 0 for a type that cannot cross.
char readType(const std::string& signature, std::size_t& position) {
    const char code = position < signature.size() ? signature[position++] : 0;
    if (code == 'L') {
        // In (Ljava/lang/String;I)V the name starts at 2 and its ; is at 18, so position moves to
        // 19, the I. Other classes are skipped the same way but give 0.
        const std::size_t end = signature.find(';', position);
        const bool isString =
            end != std::string::npos && signature.compare(position, end - position, "java/lang/String") == 0;
        position = end == std::string::npos ? signature.size() : end + 1;
        return isString ? 'T' : 0;
    }
    return std::string_view("ZBCSIJFDV").find(code) == std::string_view::npos ? 0 : code;
}

bool parseSignature(Call& call) {
    const std::string& signature = call.signature;
    std::size_t position = 1;
    if (signature.empty() || signature[0] != '(') {
        return false;
    }
    while (position < signature.size() && signature[position] != ')') {
        const char type = readType(signature, position);
        if (type == 0 || type == 'V') {
            return false;
        }
        call.parameters += type;
    }
    // Without a closing bracket, as in (I, position is now past the end and readType gives 0, so
    // the signature is refused.
    ++position;
    call.result = readType(signature, position);
    return call.result != 0 && position == signature.size();
}

// Whether the number converts to T without leaving its range; NaN does not, for an integer.
template <class T>
bool fits(double number) {
    if constexpr (std::is_floating_point_v<T>) {
        return !std::isfinite(number) || std::fabs(number) <= std::numeric_limits<T>::max();
    } else {
        // The upper bound is max + 1, exclusive: for jbyte 127.9 passes and 128 does not. For
        // jlong, max itself rounds to 2^63 as a double, so a test with <= would let 2^63 through.
        return number >= static_cast<double>(std::numeric_limits<T>::min()) &&
               number < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    }
}

bool fitsType(char type, double number) {
    switch (type) {
    case 'B':
        return fits<jbyte>(number);
    case 'C':
        return fits<jchar>(number);
    case 'S':
        return fits<jshort>(number);
    case 'I':
        return fits<jint>(number);
    case 'J':
        return fits<jlong>(number);
    case 'F':
        return fits<jfloat>(number);
    default:
        return true;
    }
}

jvalue toJava(JNIEnv* env, char type, const Value& value, std::vector<jobject>& made) {
    jvalue converted{};
    if (type == 'T') {
        // release() gives up the owning handle, so the local reference is noted in made for invoke
        // to delete after the call.
        const jstring text = eng::jni::toJava(env, std::get<std::string>(value)).release();
        made.push_back(text);
        converted.l = text;
        return converted;
    }
    if (type == 'Z') {
        converted.z = std::get<bool>(value) ? JNI_TRUE : JNI_FALSE;
        return converted;
    }
    // Fractions are cut toward zero for the integer types: 3.7 becomes 3. The number must have
    // passed fitsType, as converting one out of range is undefined.
    const double number = std::get<double>(value);
    switch (type) {
    case 'B':
        converted.b = static_cast<jbyte>(number);
        break;
    case 'C':
        converted.c = static_cast<jchar>(number);
        break;
    case 'S':
        converted.s = static_cast<jshort>(number);
        break;
    case 'I':
        converted.i = static_cast<jint>(number);
        break;
    case 'J':
        converted.j = static_cast<jlong>(number);
        break;
    case 'F':
        converted.f = static_cast<jfloat>(number);
        break;
    default:
        converted.d = number;
        break;
    }
    return converted;
}

// On the calling thread, which the engine attaches to the JVM. Gives the result, or an error text.
std::variant<Value, std::string> invoke(const Call& call) {
    JNIEnv* env = eng::jni::getEnv();
    if (!env) {
        return std::string("no Java VM");
    }
    const auto type = eng::jni::loadClass(env, call.className);
    if (!type) {
        return "no class " + call.className;
    }
    const jmethodID method = env->GetStaticMethodID(type.get(), call.method.c_str(), call.signature.c_str());
    if (!method) {
        // A failed lookup leaves a Java exception pending, which must not stay for later JNI
        // calls.
        eng::jni::clearException(env);
        return "no static method " + call.method + call.signature + " in " + call.className;
    }
    std::vector<jobject> made;
    std::vector<jvalue> arguments;
    for (std::size_t index = 0; index < call.parameters.size(); ++index) {
        arguments.push_back(toJava(env, call.parameters[index], call.arguments[index], made));
    }
    // Stays empty for a void method and for a null String; the latter reaches Lua as nil.
    Value result;
    jclass owner = type.get();
    switch (call.result) {
    case 'V':
        env->CallStaticVoidMethodA(owner, method, arguments.data());
        break;
    case 'Z':
        result = env->CallStaticBooleanMethodA(owner, method, arguments.data()) == JNI_TRUE;
        break;
    case 'B':
        // Java numbers become a double, the one number type in Value; a long beyond 2^53 may lose
        // its last digits.
        result = double(env->CallStaticByteMethodA(owner, method, arguments.data()));
        break;
    case 'C':
        result = double(env->CallStaticCharMethodA(owner, method, arguments.data()));
        break;
    case 'S':
        result = double(env->CallStaticShortMethodA(owner, method, arguments.data()));
        break;
    case 'I':
        result = double(env->CallStaticIntMethodA(owner, method, arguments.data()));
        break;
    case 'J':
        result = double(env->CallStaticLongMethodA(owner, method, arguments.data()));
        break;
    case 'F':
        result = double(env->CallStaticFloatMethodA(owner, method, arguments.data()));
        break;
    case 'D':
        result = env->CallStaticDoubleMethodA(owner, method, arguments.data());
        break;
    // T is the only code left, as parseSignature lets no other through. The text is not read while
    // an exception is pending.
    default: {
        const auto text = static_cast<jstring>(env->CallStaticObjectMethodA(owner, method, arguments.data()));
        if (text && !env->ExceptionCheck()) {
            result = eng::jni::fromJava(env, text);
        }
        made.push_back(text);
    }
    }
    std::string failure;
    // The exception is cleared before toString is looked up and called, since such JNI calls are
    // not allowed while one is pending. If toString itself throws, the fixed text stands in and
    // that second exception is cleared as well.
    if (env->ExceptionCheck()) {
        jthrowable thrown = env->ExceptionOccurred();
        env->ExceptionClear();
        jclass throwable = env->FindClass("java/lang/Throwable");
        const jmethodID describe = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
        const auto text = static_cast<jstring>(env->CallObjectMethod(thrown, describe));
        failure = text ? eng::jni::fromJava(env, text) : "a Java exception";
        eng::jni::clearException(env);
        for (jobject reference :
             {static_cast<jobject>(text), static_cast<jobject>(throwable), static_cast<jobject>(thrown)}) {
            env->DeleteLocalRef(reference);
        }
    }
    for (jobject reference : made) {
        env->DeleteLocalRef(reference);
    }
    if (!failure.empty()) {
        return failure;
    }
    return result;
}

} // namespace

// Stack slots 1 to 3 hold class, method and signature, and the method's arguments start at 4.
// Returns the number of Lua results: 0 for a void method, otherwise 1.
int callStaticJava(lua_State* state) {
    Call call{
        luaL_checkstring(state, 1), luaL_checkstring(state, 2), luaL_checkstring(state, 3), {}, 'V', {}};
    if (!parseSignature(call)) {
        return luaL_argerror(state, 3, "a signature of booleans, numbers and strings");
    }
    const int given = lua_gettop(state) - 3;
    if (given != static_cast<int>(call.parameters.size())) {
        return luaL_error(state, "drive.java: %s takes %d arguments, not %d", call.method.c_str(),
                          static_cast<int>(call.parameters.size()), given);
    }
    for (int index = 0; index < given; ++index) {
        const int stack = index + 4;
        const char type = call.parameters[index];
        if (type == 'T') {
            call.arguments.emplace_back(std::string(luaL_checkstring(state, stack)));
        } else if (type == 'Z') {
            luaL_checktype(state, stack, LUA_TBOOLEAN);
            call.arguments.emplace_back(lua_toboolean(state, stack) != 0);
        } else {
            const double number = luaL_checknumber(state, stack);
            luaL_argcheck(state, fitsType(type, number), stack, "a number out of the parameter's range");
            call.arguments.emplace_back(number);
        }
    }
    std::variant<Value, std::string> outcome;
    // join() makes the Lua thread wait, so outcome is complete when read below. A Java method that
    // waits for the calling thread would never return.
    std::thread([&] { outcome = invoke(call); }).join();
    // A String result is a string inside Value, so it is not taken for an error text, the outer
    // string.
    if (const auto* failure = std::get_if<std::string>(&outcome)) {
        return luaL_error(state, "drive.java: %s", failure->c_str());
    }
    const Value& result = std::get<Value>(outcome);
    if (call.result == 'V') {
        return 0;
    }
    if (const auto* flag = std::get_if<bool>(&result)) {
        lua_pushboolean(state, *flag);
    } else if (const auto* number = std::get_if<double>(&result)) {
        lua_pushnumber(state, *number);
    } else if (const auto* text = std::get_if<std::string>(&result)) {
        lua_pushlstring(state, text->data(), text->size());
    } else {
        lua_pushnil(state);
    }
    return 1;
}

} // namespace desktop
