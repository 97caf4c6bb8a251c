#pragma once

#include "engine/core/export.h"

#include <jni.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng::jni {

// Gives the JNI environment of the calling thread, which it attaches until the thread ends.
// Null before the Java side has loaded the library.
ENG_EXPORT JNIEnv* getEnv();

// True if one was pending. `describe` prints it first.
ENG_EXPORT bool clearException(JNIEnv* env, bool describe = false);

struct LocalRefDeleter {
    void operator()(jobject reference) const { getEnv()->DeleteLocalRef(reference); }
};

// Owns a local reference, such as a jstring.
template <class Reference>
using LocalRef = std::unique_ptr<std::remove_pointer_t<Reference>, LocalRefDeleter>;

// Through the app's class loader, which also works on threads that Java did not start. The name has
// slashes or dots. Null if there is no such class.
ENG_EXPORT LocalRef<jclass> loadClass(JNIEnv* env, std::string_view name);

// Texts cross as UTF-16: JNI's own UTF functions mangle emoji and zeros.
ENG_EXPORT LocalRef<jstring> toJava(JNIEnv* env, std::string_view text);
// Empty for null.
ENG_EXPORT std::string fromJava(JNIEnv* env, jstring text);

} // namespace eng::jni
