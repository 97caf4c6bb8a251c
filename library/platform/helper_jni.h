#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Calls of the Java class UtilsHelper. Where a method is missing or throws, they give false, 0 or an empty
// text.
class HelperJni {
public:
    static std::string getAppVersionName();
    static std::string getAppName();
    static std::optional<std::string> getDeviceId();
    static bool createDirectory(const char* path);
    static bool removeDirectory(const char* path);
    static void makeToast(const char* text, int duration);
    static void openURL(const char* url);
    // Bytes.
    static std::uint64_t getAvailableExternalSizeJNI();
    // Kilobytes.
    static int getPssMemory();
    static int getUssMemory();
    static int getbatteryPct();
    // Always false: the Java method has no result.
    static bool initGVoice();

    // The writable path. Any thread.
    static void setExternalAssetPath(const std::string& path);
    static std::string getExternalAssetPath();
};

class CUtilsJNI {
public:
    static bool checkSDCardJNI();
    static int getNetworkTypeJNI();
};
