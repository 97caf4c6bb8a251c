#include "app/app_delegate.h"

#include "engine/core/notification_center.h"
#include "engine/core/ref_ptr.h"
#include "platform/voice_manager.h"
#include "services/file_voice_engine.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

// Observers of the two notifications may still use the voice engine as it was: it pauses after the
// first and resumes after the second.
TEST(AppDelegateTest, TheVoiceEnginePausesAndResumesAfterTheNotifications) {
    const support::TemporaryFolder folder;
    auto made = std::make_unique<services::FileVoiceEngine>(folder.path());
    const services::FileVoiceEngine* engine = made.get();
    services::installVoiceEngine(std::move(made));
    CVoiceManager::instance()->init();

    std::vector<std::string> heard;
    const auto observer = eng::makeRef<eng::Ref>();
    eng::NotificationCenter* center = eng::NotificationCenter::getInstance();
    for (const char* name : {"ENTER_BACKGROUND", "event_come_to_foreground"}) {
        center->addObserver(
            observer.get(), [&heard, engine](eng::Ref*) { heard.push_back(engine->getJournal().back()); },
            name);
    }
    AppDelegate delegate;
    delegate.applicationDidEnterBackground();
    delegate.applicationWillEnterForeground();
    center->removeAllObservers(observer.get());
    EXPECT_THAT(heard, ElementsAre("init", "pause"));
    EXPECT_EQ(engine->getJournal().back(), "resume");
}

} // namespace
