#pragma once

#include <string>

class QZProduct;

// The two calls of the Java analytics class. Where it or its method is missing, they do nothing. Main
// thread.
class CTqStatJNI {
public:
    static void JNI_loginLog(const char* first, const char* second);
    static void JNI_payLog(const char* first, int number, const char* second, const char* third,
                           const char* fourth);
};

// The analytics logs that scripts write. Only the two logs reach the Java side; the rest does nothing on
// this platform. Main thread.
class QZAnalyzer {
public:
    static void AppSessionStart() {}
    static void AppSessionEnd() {}
    static void setIsLogEnabled(bool) {}
    static void setIsDataStatEnabled(bool) {}
    static std::string getCheckVersionUrl() { return {}; }
    static void preparePay(const char*, QZProduct*) {}
    static void confirmPay(const char*, QZProduct*) {}
    static void logEvent(const char*) {}

    static void tqLoginLog(const char* first, const char* second) { CTqStatJNI::JNI_loginLog(first, second); }
    static void tqPayLog(const char* first, int number, const char* second, const char* third,
                         const char* fourth) {
        CTqStatJNI::JNI_payLog(first, number, second, third, fourth);
    }
};
