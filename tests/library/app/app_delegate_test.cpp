#include "app/app_delegate.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/core/notification_center.h"
#include "engine/core/ref_ptr.h"
#include "engine/files/file_utils.h"
#include "platform/voice_manager.h"
#include "services/voice_engine.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

// What the music, the effects, the voice engine and the observers saw, in the order they saw it.
std::vector<std::string> timeline;

// Accepts every load and play request without touching a sound device. It keeps just enough state
// to answer whether music is playing, and records pauses and resumes but not stops.
class RecordingAudio final : public eng::AudioBackend {
public:
    bool loadMusic(const std::string&) override { return true; }
    // The assignment is also the return value: the music counts as playing and the call reports
    // success.
    bool playMusic(const std::string&, bool) override { return playing = true; }
    void stopMusic(bool) override { playing = false; }
    void pauseMusic() override {
        timeline.emplace_back("music pauses");
        playing = false;
    }
    void resumeMusic() override {
        timeline.emplace_back("music resumes");
        playing = true;
    }
    bool isMusicPlaying() const override { return playing; }
    void setMusicVolume(float) override {}
    bool loadEffect(const std::string&) override { return true; }
    void unloadEffect(const std::string&) override {}
    // Each effect gets the id 0. The test plays a single effect, so one pause of the effects means
    // one entry.
    int playEffect(const std::string&, const eng::EffectSound&) override { return 0; }
    void pauseEffect(int) override { timeline.emplace_back("effects pause"); }
    void resumeEffect(int) override { timeline.emplace_back("effects resume"); }
    void stopEffect(int) override {}
    void setEffectVolume(int, float) override {}

private:
    bool playing = false;
};

// Answers every request at once; notes only the pauses and resumes.
class RecordingVoice final : public services::VoiceEngine {
public:
    int getFileParameters(const std::string&, unsigned int&, float&) override { return 0; }
    int setServerInfo(const std::string&) override { return 0; }
    int setAppInfo(const std::string&, const std::string&, const std::string&) override { return 0; }
    int init() override { return 0; }
    int setNotify(services::VoiceNotify*) override { return 0; }
    int setMode(int) override { return 0; }
    int poll() override { return 0; }
    int pause() override {
        timeline.emplace_back("voice pauses");
        return 0;
    }
    int resume() override {
        timeline.emplace_back("voice resumes");
        return 0;
    }
    int applyMessageKey(int) override { return 0; }
    int startRecording(const std::string&) override { return 0; }
    int stopRecording() override { return 0; }
    int uploadRecordedFile(const std::string&, int) override { return 0; }
    int downloadRecordedFile(const std::string&, const std::string&, int) override { return 0; }
    int playRecordedFile(const std::string&) override { return 0; }
    int stopPlayFile() override { return 0; }
    int speechToText(const std::string&, int, int) override { return 0; }
};

// The two callbacks step by step, as the music, the effects, the voice engine and the notifications'
// observers see them. The second background pauses the voice engine again; the audio stays paused once.
TEST(AppDelegateTest, TheLifeCycleCallbacksTakeTheirStepsInOrder) {
    const support::TemporaryFolder folder;
    // The contents are not real audio; the back end above never decodes them.
    folder.write("Music/town.ogg", "music");
    folder.write("Sound/hit.wav", "sound");
    eng::FileUtils::getInstance()->setPackagePath(folder.path());
    // The back end and the voice engine go in before the manager's init and the first play calls,
    // so that those calls reach the recorders.
    eng::AudioEngine::setBackend(std::make_unique<RecordingAudio>());
    services::installVoiceEngine(std::make_unique<RecordingVoice>());
    CVoiceManager::instance()->init();
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    // Music and an effect must both be running, otherwise there would be nothing to pause and the
    // timeline would lack their entries.
    audio->playBackgroundMusic("Music/town.ogg", true);
    audio->playEffect("Sound/hit.wav", true, 1, 0, 1);

    // A bare object that serves as the identity of both registrations, so that one call can remove
    // them together.
    const auto observer = eng::makeRef<eng::Ref>();
    eng::NotificationCenter* center = eng::NotificationCenter::getInstance();
    for (const char* name : {"ENTER_BACKGROUND", "event_come_to_foreground"}) {
        center->addObserver(
            observer.get(),
            [name](eng::Ref*) {
                // The animation state is sampled while the notification is being delivered. This
                // shows that frames have already stopped, or already run again, when observers
                // hear of it.
                timeline.push_back(std::string(name) + ", frames " +
                                   (eng::Director::getInstance()->isAnimating() ? "run" : "stopped"));
            },
            name);
    }
    {
        AppDelegate delegate;
        // Drops whatever the setup and the delegate's construction recorded, so the first entry
        // belongs to the first callback.
        timeline.clear();
        delegate.applicationDidEnterBackground();
        delegate.applicationDidEnterBackground();
        delegate.applicationWillEnterForeground();
    }
    // The notification center and the audio engine are shared singletons that outlive this test,
    // so the observer and both recorders are taken out of them here.
    center->removeAllObservers(observer.get());
    eng::AudioEngine::setBackend(nullptr);
    services::installVoiceEngine(nullptr);

    // The first background gives four entries, the second just the notification and the voice
    // pause, and the foreground four more. Music comes first and effects last in both directions.
    // Because the check follows the clean-up, an entry added by that would fail it too.
    EXPECT_THAT(timeline, ElementsAre("music pauses", "ENTER_BACKGROUND, frames stopped", "voice pauses",
                                      "effects pause", "ENTER_BACKGROUND, frames stopped", "voice pauses",
                                      "music resumes", "event_come_to_foreground, frames run",
                                      "voice resumes", "effects resume"));
}

} // namespace
