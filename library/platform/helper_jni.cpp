/*
 * Wraps static methods of one Java class, so that callers get plain C++ values and no trace of a
 * failed call except a fallback. The path of the external assets goes the other way: the engine's
 * hook hands it in, and it is kept among the device texts, where the getter reads it without
 * calling Java.
 */
#include "platform/helper_jni.h"

#include "engine/core/hooks.h"
#include "engine/jni/java_call.h"
#include "platform/device_texts.h"

#include <cstdlib>

namespace {

using namespace eng::jni;

constexpr const char* kUtilsHelper = "com/mirovale/utils/UtilsHelper";

constexpr StaticMethod cached(const char* name) {
    return {kUtilsHelper, name, Cache::On};
}

constexpr StaticMethod uncached(const char* name) {
    return {kUtilsHelper, name, Cache::Off};
}

std::string askForText(const char* method, const char* ifNull) {
    // Two fallbacks, for two cases: the first stands in when the call itself fails, the second
    // when Java answers null. So a null version name becomes "1.0.4", while a missing method does
    // not.
    return callStatic<Text>(cached(method)).value_or("").value_or(ifNull);
}

// Constructed with the library's other static objects, so the hook needs no explicit set-up call.
const eng::HookSetter assetPathHook(eng::hooks.setExternalAssetPath, &HelperJni::setExternalAssetPath);

} // namespace

std::string HelperJni::getAppVersionName() {
    return askForText("getAppVersionName", "1.0.4");
}

std::string HelperJni::getAppName() {
    return askForText("getAppName", "game");
}

std::optional<std::string> HelperJni::getDeviceId() {
    // A failed call and a null answer both become nullopt; the caller cannot tell them apart.
    return callStatic<Text>(cached("getDeviceIdByOneSDK")).value_or(std::nullopt);
}

bool HelperJni::createDirectory(const char* path) {
    return callStatic<bool>(cached("createDirectory"), path).value_or(false);
}

bool HelperJni::removeDirectory(const char* path) {
    return callStatic<bool>(cached("removeDirectory"), path).value_or(false);
}

void HelperJni::makeToast(const char* text, int duration) {
    callStatic(uncached("makeToast"), text, duration);
}

void HelperJni::openURL(const char* url) {
    callStatic(uncached("openURL"), url);
}

std::uint64_t HelperJni::getAvailableExternalSizeJNI() {
    // Java sends the size as text. Base 0 lets the prefix choose the base: "4096" is decimal,
    // "0x1000" is the same number in hexadecimal. Text without a leading number gives 0.
    return std::strtoull(askForText("getAvailableExternalSize", "").c_str(), nullptr, 0);
}

int HelperJni::getPssMemory() {
    return callStatic<int>(cached("getPssMemory")).value_or(0);
}

int HelperJni::getUssMemory() {
    return callStatic<int>(cached("getUssMemory")).value_or(0);
}

int HelperJni::getbatteryPct() {
    return callStatic<int>(cached("getbatteryPct")).value_or(0);
}

bool HelperJni::initGVoice() {
    callStatic(cached("initGVoice"));
    return false;
}

void HelperJni::setExternalAssetPath(const std::string& path) {
    setDeviceText(DeviceText::ExternalAssetPath, path);
}

std::string HelperJni::getExternalAssetPath() {
    return getDeviceText(DeviceText::ExternalAssetPath);
}

bool CUtilsJNI::checkSDCardJNI() {
    return callStatic<bool>(uncached("checkSDCard")).value_or(false);
}

int CUtilsJNI::getNetworkTypeJNI() {
    return callStatic<int>(uncached("getNetworkType")).value_or(0);
}
