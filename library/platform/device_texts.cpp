/*
 * Keeps the device texts in one map for the whole process, behind one lock, because Java may push
 * a text on one thread while another reads it. The three natives convert their Java string first
 * and then store it through setDeviceText, where a later text replaces the earlier one.
 */
#include "platform/device_texts.h"

#include "engine/jni/java_vm.h"
#include "framework/util/singleton.h"

#include <map>
#include <mutex>

namespace {

struct Texts {
    std::mutex lock;
    std::map<DeviceText, std::string> values;
};

} // namespace

void setDeviceText(DeviceText which, std::string text) {
    Texts& texts = *cdf::immortal<Texts>();
    std::lock_guard guard(texts.lock);
    texts.values[which] = std::move(text);
}

std::string getDeviceText(DeviceText which) {
    Texts& texts = *cdf::immortal<Texts>();
    std::lock_guard guard(texts.lock);
    // Indexing adds an entry when the text was never set, so even this read may change the map and
    // needs the lock.
    return texts.values[which];
}

extern "C" {

JNIEXPORT void Java_com_mirovale_utils_UtilsHelper_nativeSetDeviceModel(JNIEnv* env, jclass, jstring model) {
    setDeviceText(DeviceText::Model, eng::jni::fromJava(env, model));
}

JNIEXPORT void Java_com_mirovale_utils_UtilsHelper_nativeSetDeviceID(JNIEnv* env, jclass, jstring id) {
    setDeviceText(DeviceText::Id, eng::jni::fromJava(env, id));
}

JNIEXPORT void Java_com_mirovale_utils_UtilsHelper_nativeSetBrand(JNIEnv* env, jclass, jstring brand) {
    setDeviceText(DeviceText::Brand, eng::jni::fromJava(env, brand));
}
}
