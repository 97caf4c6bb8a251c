/*
 * Hands the tag and then the alias to one static Java method. The caller gets no result, even if
 * the call fails.
 */
#include "platform/services/qz_jpush_manager.h"

#include "engine/jni/java_call.h"

namespace {

constinit eng::Singleton<QZJPushManager> instance;

} // namespace

QZJPushManager* QZJPushManager::getInstance() {
    return instance.get();
}

void QZJPushManager::setTagAndAlias(const char* tag, const char* alias) {
    eng::jni::callStatic(
        {"com/mirovale/jni/notification/JPushManager", "setTagAndAlias", eng::jni::Cache::On}, tag, alias);
}
