/*
 * Answers the scripts' questions by passing them to whichever source knows: the Java helper, the
 * stored device texts, the CPU probe or OpenGL. It keeps no state of its own; a device id fetched
 * from Java is written back to the device texts. The GL answers depend on the context that is
 * current on the calling thread.
 */
#include "platform/qz_platform.h"

#include "engine/core/director.h"
#include "platform/device_texts.h"
#include "platform/helper_jni.h"
#include "services/cpu_probe.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace {

using services::CpuFamily;

// A stored id of fewer bytes is only a stand-in, until Java has the real one.
constexpr std::size_t kFullDeviceIdSize = 30;

const char* glText(GLenum name) {
    return reinterpret_cast<const char*>(glGetString(name));
}

bool hasExtension(const char* name) {
    const char* extensions = glText(GL_EXTENSIONS);
    // The null check comes first because strstr must not be given a null list; without a context,
    // every extension counts as absent.
    return extensions && std::strstr(extensions, name);
}

} // namespace

const char* QZPlatform::getCPUType() {
    const services::CpuInfo cpu = services::probeCpu();
    if (cpu.family == CpuFamily::Arm) {
        // Only features equal to kArmV7 give the longer name; any other value on a 32-bit ARM
        // gives the shorter one.
        return cpu.features == services::CpuInfo::kArmV7 ? "armebi-v7a" : "armebi";
    }
    return cpu.family == CpuFamily::Arm64 ? "arm64-v8a" : "other";
}

bool QZPlatform::isArm64Device() {
    return services::probeCpu().family == CpuFamily::Arm64;
}

std::string QZPlatform::getDeviceModel() {
    return getDeviceText(DeviceText::Model);
}

std::string QZPlatform::getDeviceID() {
    // Asks Java only while the stored id is short. With 16 bytes stored, Java is asked; an id of
    // 32 bytes replaces them and ends the asking, while a short one is stored but asked for again
    // next time. When Java has none, the stored id stays and is returned.
    if (getDeviceText(DeviceText::Id).size() < kFullDeviceIdSize) {
        if (const auto id = HelperJni::getDeviceId()) {
            setDeviceText(DeviceText::Id, *id);
        }
    }
    return getDeviceText(DeviceText::Id);
}

const char* QZPlatform::getGPUModel() {
    // The text belongs to GL, so callers must not free or change it.
    return glText(GL_RENDERER);
}

const char* QZPlatform::getGPUManufacturer() {
    return glText(GL_VENDOR);
}

const char* QZPlatform::getGPUSupportedTextureCompression() {
    return glText(GL_EXTENSIONS);
}

bool QZPlatform::isGPUSupportETC1() {
    return hasExtension("GL_OES_compressed_ETC1_RGB8_texture");
}

bool QZPlatform::isGPUSupportDXT() {
    return hasExtension("GL_EXT_texture_compression_dxt1") || hasExtension("GL_EXT_texture_compression_s3tc");
}

bool QZPlatform::isGPUSupportPVRTC() {
    return hasExtension("GL_IMG_texture_compression_pvrtc");
}

bool QZPlatform::isGPUSupportATITC() {
    return hasExtension("GL_AMD_compressed_ATC_texture") || hasExtension("GL_ATI_texture_compression_atitc");
}

int QZPlatform::currentReachabilityStatus() {
    switch (CUtilsJNI::getNetworkTypeJNI()) {
    case 1:
        return 1;
    case 2:
    case 3:
        return 2;
    // A failed Java call arrives as 0 and so lands here too, like any unlisted type.
    default:
        return 0;
    }
}

void QZPlatform::exitGame() {
    eng::Director::getInstance()->end();
}

std::string QZPlatform::getAppVersionName() {
    return HelperJni::getAppVersionName();
}

std::string QZPlatform::getAppDisplayName() {
    return HelperJni::getAppName();
}

bool QZPlatform::checkExternalStorage() {
    return CUtilsJNI::checkSDCardJNI();
}

int QZPlatform::getbatteryPct() {
    return HelperJni::getbatteryPct();
}
