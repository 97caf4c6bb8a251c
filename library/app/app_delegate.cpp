/*
 * Connects the engine's start hook and life-cycle callbacks to the app object, the sound and the
 * voice engine. The start entry logs the version and makes a delegate; the launch callback runs
 * the app object, and the background and foreground callbacks take matching steps in the same
 * order.
 */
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

using eng::AudioEngine;

// Never named again: it exists for its constructor, which runs at static initialisation.
const eng::HookSetter startHook(eng::hooks.start, &quazel_app_start);

void silenceInBackground(AudioEngine::Sounds sounds, bool silenced) {
    AudioEngine::getInstance()->setSilenced(AudioEngine::Silence::Background, silenced, sounds);
}

} // namespace

AppDelegate::~AppDelegate() {
    AudioEngine::end();
    Quazel::destroyRMInstance();
}

bool AppDelegate::applicationDidFinishLaunching() {
    Quazel::getInstance()->run();
    return true;
}

// Observers of the notification still hear the effects, and may still use the voice engine.
void AppDelegate::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    silenceInBackground(AudioEngine::Sounds::Music, true);
    eng::NotificationCenter::getInstance()->postNotification("ENTER_BACKGROUND");
    CVoiceManager::instance()->pause();
    silenceInBackground(AudioEngine::Sounds::Effects, true);
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    silenceInBackground(AudioEngine::Sounds::Music, false);
    eng::NotificationCenter::getInstance()->postNotification(eng::kEventComeToForeground);
    CVoiceManager::instance()->resume();
    // Effects return last, so observers of the notification above run while effects are still
    // silenced, though the silence on music is already lifted.
    silenceInBackground(AudioEngine::Sounds::Effects, false);
}

void quazel_app_start(JNIEnv*, jobject) {
    services::writeLog(services::LogPriority::Debug, "Quazel",
                       "starting app version " + Quazel::getInstance()->getBaseAppVersion());
    new AppDelegate;
}
