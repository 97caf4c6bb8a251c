#include "app/app_delegate.h"

#include "app/quazel.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/hooks.h"
#include "engine/core/notification_center.h"
#include "platform/voice_manager.h"
#include "services/system_log.h"

namespace {

const eng::HookSetter startHook(eng::hooks.start, &quazel_app_start);

} // namespace

AppDelegate::~AppDelegate() {
    eng::AudioEngine::end();
    Quazel::destroyRMInstance();
}

bool AppDelegate::applicationDidFinishLaunching() {
    Quazel::getInstance()->run();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    eng::AudioEngine::getInstance()->setSilenced(eng::AudioEngine::Silence::Background, true);
    eng::NotificationCenter::getInstance()->postNotification("ENTER_BACKGROUND");
    CVoiceManager::instance()->pause();
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    eng::AudioEngine::getInstance()->setSilenced(eng::AudioEngine::Silence::Background, false);
    eng::NotificationCenter::getInstance()->postNotification(eng::kEventComeToForeground);
    CVoiceManager::instance()->resume();
}

void quazel_app_start(JNIEnv*, jobject) {
    services::writeLog(services::LogPriority::Debug, "Quazel",
                       "starting app version " + Quazel::getInstance()->getBaseAppVersion());
    new AppDelegate;
}
