#include "engine/audio/audio_engine.h"

#include "engine/core/hooks.h"
#include "engine/core/scoped_value.h"
#include "engine/files/file_utils.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>

#include <cmath>
#include <set>
#include <sstream>

namespace eng {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The values written one after another; numbers as short as they can be.
template <class... Values>
std::string text(const Values&... values) {
    std::ostringstream stream;
    (stream << ... << values);
    return stream.str();
}

// Writes down what it is asked, with the package folder cut from paths, and plays as a mixer would.
class RecordingBackend final : public AudioBackend {
public:
    explicit RecordingBackend(std::string folder) : _folder(std::move(folder)) {}

    bool loadMusic(const std::string& path) override {
        return note("loadMusic " + name(path)) && decodes(path);
    }
    bool playMusic(const std::string& path, bool loop) override {
        note(text("playMusic ", name(path), loop ? " loop" : ""));
        musicPlaying = decodes(path);
        return musicPlaying;
    }
    void stopMusic(bool release) override {
        note(release ? "stopMusic release" : "stopMusic");
        musicPlaying = false;
    }
    void pauseMusic() override {
        note("pauseMusic");
        musicPlaying = false;
    }
    void resumeMusic() override {
        note("resumeMusic");
        musicPlaying = true;
    }
    bool isMusicPlaying() const override { return musicPlaying; }
    void setMusicVolume(float volume) override { note(text("musicVolume ", volume)); }

    bool loadEffect(const std::string& path) override {
        return note("loadEffect " + name(path)) && decodes(path);
    }
    void unloadEffect(const std::string& path) override { note("unloadEffect " + name(path)); }
    int playEffect(const std::string& path, const EffectSound& sound) override {
        note(text("playEffect ", name(path), sound.loop ? " loop" : "", " pitch ", sound.pitch, " pan ",
                  sound.pan, " volume ", sound.volume));
        return decodes(path) ? nextVoice++ : -1;
    }
    void pauseEffect(int voice) override { note(text("pauseEffect ", voice)); }
    void resumeEffect(int voice) override { note(text("resumeEffect ", voice)); }
    void stopEffect(int voice) override { note(text("stopEffect ", voice)); }
    void setEffectVolume(int voice, float volume) override {
        note(text("effectVolume ", voice, " ", volume));
    }

    // What it was asked since the last look.
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    std::set<std::string> undecodable;
    bool musicPlaying = false;
    int nextVoice = 0;

private:
    bool note(std::string call) {
        calls.push_back(std::move(call));
        return true;
    }
    std::string name(const std::string& path) const {
        return path.starts_with(_folder) ? path.substr(_folder.size()) : "?" + path;
    }
    bool decodes(const std::string& path) const { return !undecodable.contains(name(path)); }

    const std::string _folder;
};

std::vector<std::string> reported;

struct AudioEngineTest : testing::Test {
    AudioEngineTest() {
        for (const char* name : {"Music/town.ogg", "Music/field.ogg", "Sound/hit.wav", "Sound/step.wav"}) {
            folder.write(name, "sound");
        }
        FileUtils::getInstance()->setPackagePath(folder.path());
        auto made = std::make_unique<RecordingBackend>(folder.path());
        backend = made.get();
        AudioEngine::setBackend(std::move(made));
    }
    // The engine goes with its sounds, so that the next test starts with none playing.
    ~AudioEngineTest() override {
        AudioEngine::end();
        AudioEngine::setBackend(nullptr);
    }

    support::TemporaryFolder folder;
    RecordingBackend* backend = nullptr;
    AudioEngine* const audio = AudioEngine::getInstance();
    const ScopedValue<void (*)(const std::string&)> missing{
        hooks.missingSound, [](const std::string& name) { reported.push_back(name); }};
};

TEST_F(AudioEngineTest, AMissingSoundPlaysNothingAndOnlyThoseUnderMusicAreReported) {
    audio->playBackgroundMusic("Music/town.ogg", true);
    audio->playBackgroundMusic("update/Music/gone.ogg", false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->playEffect("Sound/gone.wav", false, 1, 0, 1), 0U);
    EXPECT_EQ(audio->playEffect("pack/Music/hit.wav", false, 1, 0, 1), 0U);
    // Case matters, and loading alone reports nothing.
    EXPECT_EQ(audio->playEffect("music/x.wav", false, 1, 0, 1), 0U);
    audio->preloadBackgroundMusic("Music/late.ogg");
    audio->preloadEffect("Music/late.wav");

    EXPECT_THAT(reported, ElementsAre("Music/gone.ogg", "Music/hit.wav"));
    // The music before stops in favour of the missing one.
    EXPECT_THAT(backend->take(), ElementsAre("playMusic Music/town.ogg loop", "stopMusic"));
}

TEST_F(AudioEngineTest, MusicIsPlayedFromItsFoundPathAndRewindPlaysTheLastAgain) {
    FileUtils::getInstance()->addSearchPath(folder.path() + "update");
    folder.write("update/Music/town.ogg", "newer");
    audio->preloadBackgroundMusic("Music/field.ogg");
    audio->playBackgroundMusic("Music/town.ogg", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->rewindBackgroundMusic();
    audio->stopBackgroundMusic(false);
    audio->rewindBackgroundMusic();
    audio->stopBackgroundMusic(true);
    audio->rewindBackgroundMusic();
    EXPECT_THAT(backend->take(),
                ElementsAre("loadMusic Music/field.ogg", "playMusic update/Music/town.ogg loop", "pauseMusic",
                            "playMusic update/Music/town.ogg loop", "stopMusic",
                            "playMusic update/Music/town.ogg loop", "stopMusic release"));
}

TEST_F(AudioEngineTest, EffectIdsLastUntilTheirVoicePlaysAnother) {
    const unsigned int hit = audio->playEffect("Sound/hit.wav", false, 1, 0, 1);
    const unsigned int step = audio->playEffect("Sound/step.wav", true, 1, 0, 1);
    EXPECT_NE(hit, 0U);
    EXPECT_NE(hit, step);
    backend->undecodable.insert("Sound/step.wav");
    EXPECT_EQ(audio->playEffect("Sound/step.wav", false, 1, 0, 1), 0U);
    backend->undecodable.clear();

    // Voice 0 ended and plays a new effect: the first id no longer reaches it.
    backend->nextVoice = 0;
    const unsigned int again = audio->playEffect("Sound/step.wav", false, 1, 0, 1);
    backend->take();
    audio->pauseEffect(hit);
    audio->stopEffect(hit);
    audio->resumeEffect(12345);
    EXPECT_THAT(backend->take(), IsEmpty());

    audio->pauseEffect(again);
    audio->resumeEffect(step);
    audio->stopEffect(again);
    audio->stopEffect(again);
    audio->pauseAllEffects();
    audio->unloadEffect("Sound/step.wav");
    audio->stopAllEffects();
    EXPECT_THAT(backend->take(), ElementsAre("pauseEffect 0", "resumeEffect 1", "stopEffect 0",
                                             "pauseEffect 1", "unloadEffect Sound/step.wav"));
}

TEST_F(AudioEngineTest, EffectValuesAreClampedAndSoundAtTheirGainTimesTheEffectsVolume) {
    audio->setEffectsVolume(0.5F);
    audio->playEffect("Sound/hit.wav", true, 5, -3, 0.5F);
    audio->playEffect("Sound/hit.wav", false, 0.1F, 0.25F, 7);
    audio->playEffect("Sound/hit.wav", false, NAN, NAN, NAN);
    audio->setEffectsVolume(2);
    audio->setEffectsVolume(NAN);
    audio->setBackgroundMusicVolume(-1);
    EXPECT_EQ(audio->getEffectsVolume(), 1);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0);
    EXPECT_THAT(backend->take(),
                ElementsAre("playEffect Sound/hit.wav loop pitch 2 pan -1 volume 0.25",
                            "playEffect Sound/hit.wav pitch 0.5 pan 0.25 volume 0.5",
                            "playEffect Sound/hit.wav pitch 1 pan 0 volume 0.5", "effectVolume 0 0.5",
                            "effectVolume 1 1", "effectVolume 2 1", "effectVolume 0 0.5", "effectVolume 1 1",
                            "effectVolume 2 1", "musicVolume 0"));
}

TEST_F(AudioEngineTest, SilenceHoldsWhatPlaysAndLeavesWhatAScriptPausedPaused) {
    audio->playBackgroundMusic("Music/town.ogg", true);
    const unsigned int playing = audio->playEffect("Sound/hit.wav", true, 1, 0, 1);
    const unsigned int paused = audio->playEffect("Sound/step.wav", true, 1, 0, 1);
    audio->pauseEffect(paused);
    backend->take();

    audio->setSilenced(AudioEngine::Silence::Background, true);
    audio->onAudioFocusChange(-1);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_THAT(backend->take(), ElementsAre("pauseMusic", "pauseEffect 0"));

    // While silent, what starts or is resumed waits for the end of the silence.
    const unsigned int late = audio->playEffect("Sound/hit.wav", false, 1, 0, 1);
    audio->resumeEffect(playing);
    audio->pauseEffect(playing);
    audio->setSilenced(AudioEngine::Silence::Background, false);
    EXPECT_THAT(backend->take(), ElementsAre("playEffect Sound/hit.wav pitch 1 pan 0 volume 1",
                                             "pauseEffect 2", "pauseEffect 0"));
    audio->onAudioFocusChange(0);
    audio->onAudioFocusChange(1);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_THAT(backend->take(), ElementsAre("resumeMusic", "resumeEffect 2"));
    audio->resumeAllEffects();
    EXPECT_THAT(backend->take(), ElementsAre("resumeEffect 0", "resumeEffect 1", "resumeEffect 2"));
    EXPECT_NE(late, 0U);
}

// A silence of the music alone leaves the effects to the other reasons, and the music waits for all of
// its own.
TEST_F(AudioEngineTest, TheMusicAndTheEffectsAreSilencedApart) {
    audio->playBackgroundMusic("Music/town.ogg", true);
    audio->playEffect("Sound/hit.wav", true, 1, 0, 1);
    backend->take();

    audio->setSilenced(AudioEngine::Silence::Background, true, AudioEngine::Sounds::Music);
    EXPECT_THAT(backend->take(), ElementsAre("pauseMusic"));
    audio->onAudioFocusChange(-1);
    EXPECT_THAT(backend->take(), ElementsAre("pauseEffect 0"));
    audio->onAudioFocusChange(1);
    EXPECT_THAT(backend->take(), ElementsAre("resumeEffect 0"));
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->setSilenced(AudioEngine::Silence::Background, false, AudioEngine::Sounds::Music);
    EXPECT_THAT(backend->take(), ElementsAre("resumeMusic"));
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, MusicThatWasNotPlayingIsNotResumedAfterTheSilence) {
    struct Case {
        const char* name;
        void (*during)(AudioEngine&);
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"paused before", [](AudioEngine&) {}, {}},
        {"resumed meanwhile", [](AudioEngine& engine) { engine.resumeBackgroundMusic(); }, {"resumeMusic"}},
        {"stopped meanwhile", [](AudioEngine& engine) { engine.stopBackgroundMusic(false); }, {"stopMusic"}},
        {"played meanwhile",
         [](AudioEngine& engine) { engine.playBackgroundMusic("Music/field.ogg", false); },
         {"playMusic Music/field.ogg", "pauseMusic", "resumeMusic"}},
    };
    for (const Case& test : cases) {
        audio->playBackgroundMusic("Music/town.ogg", false);
        audio->pauseBackgroundMusic();
        backend->take();
        audio->setSilenced(AudioEngine::Silence::NoFocus, true);
        test.during(*audio);
        audio->setSilenced(AudioEngine::Silence::NoFocus, false);
        EXPECT_EQ(backend->take(), test.after) << test.name;
    }
}

TEST_F(AudioEngineTest, TheEndStopsEverythingOnce) {
    audio->playBackgroundMusic("Music/town.ogg", true);
    audio->playEffect("Sound/hit.wav", true, 1, 0, 1);
    backend->take();
    AudioEngine::end();
    EXPECT_THAT(backend->take(), ElementsAre("stopEffect 0", "stopMusic release"));
    AudioEngine::end();
    EXPECT_THAT(backend->take(), IsEmpty());
}

TEST_F(AudioEngineTest, ScriptsReachTheOneEngine) {
    EXPECT_EQ(support::runLua(R"(
        local audio = eng.AudioEngine:getInstance()
        assert(audio == eng.AudioEngine:getInstance())
        audio:playBackgroundMusic('Music/town.ogg')
        local playing = audio:isBackgroundMusicPlaying()
        audio:setEffectsVolume(0.5)
        local id = audio:playEffect('Sound/hit.wav')
        local pitched = audio:playEffect('Sound/hit.wav', true, 2, -1, 0.5)
        audio:stopEffect(pitched)
        assert(audio:playEffect() == nil and audio:playEffect({}) == nil)
        return table.concat({tostring(playing), id, pitched, audio:getEffectsVolume()}, ' '))"),
              "true 1 2 0.5");
    EXPECT_THAT(backend->take(),
                ElementsAre("playMusic Music/town.ogg", "playEffect Sound/hit.wav pitch 1 pan 0 volume 0.5",
                            "playEffect Sound/hit.wav loop pitch 2 pan -1 volume 0.25", "stopEffect 1"));
}

} // namespace
} // namespace eng
