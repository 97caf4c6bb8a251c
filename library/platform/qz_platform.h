#pragma once

#include <string>

// What scripts may ask about the device. Main thread.
class QZPlatform {
public:
    // The misspelt "armebi" is what servers expect.
    static const char* getCPUType();
    static bool isArm64Device();
    static int getCurrentPlatform() { return 2; }

    static std::string getDeviceModel();
    static std::string getDeviceID();
    // This platform has none of these four.
    static std::string getDeviceVersion() { return {}; }
    static std::string getIDFA() { return {}; }
    static std::string getIDFV() { return {}; }
    static std::string getMAC_MD5() { return {}; }

    // Null without a GL context.
    static const char* getGPUModel();
    static const char* getGPUManufacturer();
    static const char* getGPUSupportedTextureCompression();
    static bool isGPUSupportETC1();
    static bool isGPUSupportDXT();
    static bool isGPUSupportPVRTC();
    static bool isGPUSupportATITC();

    // 1 for Java's network type 1, 2 for its types 2 and 3, or else 0.
    static int currentReachabilityStatus();
    static void exitGame();
    static std::string getAppVersionName();
    static std::string getAppDisplayName();
    static bool checkExternalStorage();
    static int getbatteryPct();
};
