/*
 * Forwards the two logs to static methods of one Java class, with the arguments in the order
 * given. Callers get no result, so they cannot tell whether a log was taken.
 */
#include "platform/services/qz_analyzer.h"

#include "engine/jni/java_call.h"

namespace {

constexpr const char* kStatistics = "com/mirovale/jni/analyze/TqStatJNIWrapper";

} // namespace

void CTqStatJNI::JNI_loginLog(const char* first, const char* second) {
    eng::jni::callStatic({kStatistics, "loginLog"}, first, second);
}

void CTqStatJNI::JNI_payLog(const char* first, int number, const char* second, const char* third,
                            const char* fourth) {
    eng::jni::callStatic({kStatistics, "payLog"}, first, number, second, third, fourth);
}
