/*
 * Drives the process-wide voice manager from Lua scripts against a FileVoiceEngine and checks both
 * the answers the scripts get and the calls the engine journals. The scripts' handlers add lines
 * to the Lua table `got`, and answers() joins them with semicolons in the order they arrived. Time
 * stands still until pass() moves the engine's clock and the scheduler together, so whatever the
 * engine reports in a poll reaches a handler during pass(), not during the request. The manager
 * outlives each test, so SetUp brings a new engine and an empty cache, and TearDown makes the
 * manager drop its pending requests.
 */
#include "platform/voice_manager.h"

#include "engine/core/scheduler.h"
#include "engine/files/file_utils.h"
#include "platform/voice_cache.h"
#include "services/file_voice_engine.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using services::FileVoiceEngine;
using testing::ElementsAre;
namespace voice = services::voice;

// Each handler that a script gives appends what it got to the global `got`: "result id seconds|text".
constexpr const char* kAnswers = R"(
    got = {}
    function answer(t)
        local line = tostring(t.result)
        if t.id ~= nil then line = line .. " " .. t.id end
        if t.seconds ~= nil then line = line .. " " .. string.format("%.1f", t.seconds) end
        if t.text ~= nil then line = line .. " [" .. t.text .. "]" end
        got[#got + 1] = line
    end
    function answers() return table.concat(got, ";") end
)";

// The fixture keeps a plain pointer to an engine that installVoiceEngine() owns. A test that
// installs another engine has to set `engine` again, or leave it alone from then on.
class VoiceManagerTest : public testing::Test {
protected:
    // The manager and the cache serve the whole process, and the manager keeps the file of a cancelled
    // recording for the next one: so the voice files have one folder for the whole program, as in a game.
    static const support::TemporaryFolder& updates() {
        static const support::TemporaryFolder kept;
        return kept;
    }

    void SetUp() override {
        eng::FileUtils::getInstance()->setResUpdtDirectory(updates().path());
        // Another test's service gave out the same ids.
        *CVoiceCache::instance() = CVoiceCache();
        // The engine reads its time from `now` through this function, so pass() governs how long
        // recordings, playbacks and delays last. The pointer is taken before the move below, which
        // leaves `made` empty.
        auto made = std::make_unique<FileVoiceEngine>(folder.path() + "service", [this] { return now; });
        engine = made.get();
        engine->setHeard("hello, 世界");
        services::installVoiceEngine(std::move(made));
        support::runLua(kAnswers);
    }
    // What a test left under way ends here, unanswered.
    void TearDown() override {
        // Forgetting comes before the polls: the events still due then find no handler in the
        // manager, so nothing of this test is answered in the next one.
        CVoiceManager::instance()->forgetGame();
        pass(100);
    }

    // Moves the clock and the scheduler by that many milliseconds, in frames of 50.
    void pass(int milliseconds) {
        // The division drops a remainder: 2400 gives 48 frames, and 120 would move the time by 100
        // only. The clock moves before the scheduler, so a poll made in a frame already sees that
        // frame's time.
        for (int frame = 0; frame < milliseconds / 50; ++frame) {
            now += 50;
            eng::Scheduler::getInstance()->update(std::chrono::milliseconds(50));
        }
    }

    static std::string answers() { return support::runLua("return answers()"); }
    static std::string lua(const std::string& code) { return support::runLua(code); }

    // Matches the beginning of a journal line. A trailing space in the prefix, as in "download ",
    // keeps out calls whose longer names start the same way.
    int count(const std::string& prefix) const {
        const auto& journal = engine->getJournal();
        return static_cast<int>(std::count_if(journal.begin(), journal.end(), [&](const std::string& call) {
            return call.starts_with(prefix);
        }));
    }

    // Records `seconds` of speech and uploads it; gives the file id.
    std::string recordMessage(int milliseconds) {
        // On a newly installed engine the recording starts during the first pass(), when the key
        // arrives, so the second pass() alone makes up its length: 2500 gives a message of 2.5 s.
        // The last pass() delivers the upload. `got` is emptied before the stop, so afterwards
        // answers() holds just the upload's line, and the id stays in the Lua global `uploaded`.
        lua("VoiceManager:setInitInfo('app', 'key', 'me') VoiceManager:startRecording(answer)");
        pass(100);
        pass(milliseconds);
        lua("got = {} VoiceManager:stopRecording(function(t) uploaded = t.id answer(t) end)");
        pass(100);
        return lua("return uploaded");
    }

    support::TemporaryFolder folder;
    long long now = 1'000'000;
    FileVoiceEngine* engine = nullptr;
};

TEST_F(VoiceManagerTest, WithoutAVoiceEngineEachRequestAnswersInItsOwnShape) {
    services::installVoiceEngine(nullptr);
    lua("VoiceManager:startRecording(answer) VoiceManager:stopRecording(answer)"
        "VoiceManager:playRecord('id', answer) VoiceManager:speechToText('id', answer)"
        "VoiceManager:cancelRecording() VoiceManager:stopPlayRecord() VoiceManager:setServerInfo('x')");
    // An empty id still adds its space, hence the two spaces: "-2", then " " with no id, then "
    // 0.0" for the stop or " []" for the text. The three calls without a handler add nothing; they
    // are here to run without an engine.
    EXPECT_EQ(answers(), "-2;-2  0.0;-2;-2  []");
}

TEST_F(VoiceManagerTest, AFirstRecordingSetsTheEngineUpAndWaitsForTheKey) {
    lua("VoiceManager:setInitInfo('app', 'key', 'me') VoiceManager:startRecording(answer)");
    EXPECT_EQ(answers(), "") << "the key comes in a poll";
    // No frame has passed yet, so the manager has to hold the request in this state until a poll
    // brings the key.
    EXPECT_EQ(CVoiceManager::instance()->getState(), CVoiceManager::WaitingForKey);
    pass(100);
    EXPECT_EQ(answers(), "0");
    EXPECT_EQ(CVoiceManager::instance()->getState(), CVoiceManager::Recording);
    const std::string path = updates().path() + "update/Voice/";
    // The order shows that the manager does not set the engine up in advance. It tries to start,
    // sets the engine up, tries again, asks for the key, and starts a third time once the key is
    // there.
    EXPECT_THAT(std::vector(engine->getJournal().begin(), engine->getJournal().end()),
                ElementsAre(testing::StartsWith("startRecording " + path), "setAppInfo app key me", "init",
                            "setNotify", "setMode 2", testing::StartsWith("startRecording"),
                            "applyMessageKey 10000", testing::StartsWith("startRecording")));
}

TEST_F(VoiceManagerTest, AMessageGoesUpPlaysFromTheCacheAndGivesItsText) {
    const std::string fileId = recordMessage(2500);
    EXPECT_EQ(answers(), "0 " + fileId + " 2.5");
    EXPECT_EQ(CVoiceManager::instance()->getState(), CVoiceManager::Idle);

    lua("got = {} VoiceManager:playRecord('" + fileId + "', answer)");
    // 2400 ms stops 100 ms short of the end of the message, and the next 200 ms go past it with
    // time for a poll to report it.
    pass(2400);
    EXPECT_EQ(answers(), "") << "the message lasts 2.5 s";
    pass(200);
    EXPECT_EQ(answers(), "0");
    EXPECT_EQ(engine->getDownloadCount(), 0) << "uploaded in this run, so cached";
    // Another end of a playback reaches the script as it is.
    engine->failNext(FileVoiceEngine::Event::Play, voice::kPlayFailed);
    lua("got = {} VoiceManager:playRecord('" + fileId + "', answer)");
    pass(2600);
    EXPECT_EQ(answers(), "22");

    // The engine's call is counted before any time passes, so the request must reach the engine at
    // once; the text itself comes with a later poll.
    lua("got = {} VoiceManager:speechToText('" + fileId + "', answer)");
    EXPECT_EQ(count("speechToText " + fileId + " 600000 0"), 1);
    pass(100);
    EXPECT_EQ(answers(), "0 " + fileId + " [hello, 世界]");
}

TEST_F(VoiceManagerTest, AnUnknownMessageIsDownloadedOnceIntoAFileOfItsOwn) {
    const std::string fileId = recordMessage(1000);
    // Another process, with an empty cache, plays what this one sent.
    CVoiceCache* cache = CVoiceCache::instance();
    // The path has to be read before the cache is replaced, because the new cache does not know
    // the id.
    const std::string sent = cache->getFileName(fileId);
    *cache = CVoiceCache();
    lua("got = {} VoiceManager:playRecord('" + fileId + "', answer)");
    pass(1100);
    // The first playback entered its download in the cache, so this one plays from there and the
    // download count stays at 1.
    lua("VoiceManager:playRecord('" + fileId + "', answer)");
    pass(1100);
    EXPECT_EQ(answers(), "0;0");
    EXPECT_EQ(engine->getDownloadCount(), 1);
    // The file that was sent still lies in the shared folder, and a new name passes over files
    // that exist, so the download cannot overwrite it.
    EXPECT_NE(cache->getFileName(fileId), sent);
    EXPECT_EQ(support::readText(cache->getFileName(fileId)), support::readText(sent));
}

// A start is tried up to five times: after four refusals the fifth try succeeds, and after five
// the code of the last is answered. The mode is set after the fifth refusal too, which is why
// 4102, 4100, 4102, 4105, 4102 counts four modes and five refused downloads count five. Code 9
// ends a start at once, and 4100 is retried for a start but answered at once for a download.
TEST_F(VoiceManagerTest, RefusalsAreRetriedAndTheLastTryIsAnswered) {
    struct Case {
        FileVoiceEngine::Call call;
        std::vector<int> refusals;
        const char* request;
        const char* answered;
        // The mode is set again after each 4102 and 4105, but speech to text retries nothing.
        int modes;
    };
    const Case cases[] = {
        {FileVoiceEngine::Call::StartRecording, {4102, 4102}, "VoiceManager:startRecording(answer)", "0", 2},
        {FileVoiceEngine::Call::StartRecording,
         {4100, 4105, 4102, 4100},
         "VoiceManager:startRecording(answer)",
         "0",
         2},
        {FileVoiceEngine::Call::StartRecording,
         {4102, 4100, 4102, 4105, 4102},
         "VoiceManager:startRecording(answer)",
         "4102",
         4},
        {FileVoiceEngine::Call::StartRecording, {4100, 9}, "VoiceManager:startRecording(answer)", "9", 0},
        {FileVoiceEngine::Call::Download,
         {4105, 4102, 4105, 4102, 4105},
         "VoiceManager:playRecord('x1', answer)",
         "4105",
         5},
        {FileVoiceEngine::Call::Download, {4100}, "VoiceManager:playRecord('x1', answer)", "4100", 0},
        {FileVoiceEngine::Call::SpeechToText,
         {4102},
         "VoiceManager:speechToText('x1', answer)",
         "4102  []",
         0},
    };
    // Set up once, so that only the scripted refusals stand in the way.
    recordMessage(100);
    for (const Case& tried : cases) {
        lua("got = {}");
        // The journal runs on through all the cases and already holds the setup's setMode, so each
        // case counts the difference.
        const int modes = count("setMode");
        engine->refuse(tried.call, tried.refusals);
        lua(tried.request);
        pass(100);
        // A case answered with "0" leaves a recording under way; it has to end before the next
        // case asks for a start.
        lua("VoiceManager:cancelRecording()");
        EXPECT_EQ(answers(), tried.answered) << tried.request << " after " << tried.refusals.size();
        EXPECT_EQ(count("setMode") - modes, tried.modes)
            << tried.request << " after " << tried.refusals.size();
    }
    EXPECT_EQ(count("init"), 1) << "once in a process";
}

TEST_F(VoiceManagerTest, AFailedDownloadAnswersOnlyThePlaybackOfItsId) {
    const std::string fileId = recordMessage(500);
    *CVoiceCache::instance() = CVoiceCache();
    lua("got = {} VoiceManager:playRecord('" + fileId + "', answer)");
    // Set after the request but before the poll that reports the download, so it is this download
    // that fails.
    engine->failNext(FileVoiceEngine::Event::Download, voice::kDownloadFailed);
    pass(100);
    EXPECT_EQ(answers(), "14");
    // A message that the service does not have fails the same way.
    lua("got = {} VoiceManager:playRecord('unknown', answer)");
    pass(100);
    EXPECT_EQ(answers(), "14");
}

TEST_F(VoiceManagerTest, ANewerRequestAnswersTheOneItReplaces) {
    recordMessage(500);
    // One refusal for each of the two starts, so that the second also has to wait for the key.
    engine->refuse(FileVoiceEngine::Call::StartRecording, {voice::kNeedsMessageKey, voice::kNeedsMessageKey});
    lua("got = {} VoiceManager:startRecording(function(t) answer({result = 'first ' .. t.result}) end)"
        "VoiceManager:startRecording(answer)");
    // The replaced start is answered within the script itself, before any poll.
    EXPECT_EQ(answers(), "first -3");
    pass(100);
    EXPECT_EQ(answers(), "first -3;0") << "the key restarted the second";

    *CVoiceCache::instance() = CVoiceCache();
    lua("got = {} VoiceManager:playRecord('a1', function(t) answer({result = 'first ' .. t.result}) end)"
        "VoiceManager:playRecord('a2', answer)");
    EXPECT_EQ(answers(), "first -1");
    // A handler that asks again while it is answered takes the place of the request that replaced it.
    lua("got = {} VoiceManager:playRecord('a4', function(t) VoiceManager:playRecord('a5', answer) end)"
        "VoiceManager:playRecord('a6', answer)");
    // The order is: a4 replaces a2, which gets the first -1. Then a6 replaces a4, whose handler
    // asks for a5 and adds no line of its own. The manager finds a5 in place when that handler
    // returns, so a6 gets the second -1 and is not downloaded.
    EXPECT_EQ(answers(), "-1;-1") << "for a2, and for a6";
    EXPECT_EQ(count("download a6"), 0);
    EXPECT_EQ(count("download a5"), 1);
}

TEST_F(VoiceManagerTest, BusyStatesAnswerMinusFour) {
    lua("VoiceManager:stopRecording(answer)");
    EXPECT_EQ(answers(), "-4  0.0") << "stopped while idle";
    lua("got = {} VoiceManager:setInitInfo('app', 'key', 'me') VoiceManager:startRecording(answer)");
    pass(100);
    lua("VoiceManager:stopRecording(answer) VoiceManager:startRecording(answer)");
    // The "0" belongs to the start above. The stop has no line yet, because its upload is answered
    // in a later poll.
    EXPECT_EQ(answers(), "0;-4") << "started while uploading";
}

TEST_F(VoiceManagerTest, ACancelledRecordingLeavesItsFileToTheNext) {
    lua("VoiceManager:setInitInfo('app', 'key', 'me') VoiceManager:startRecording(answer)");
    pass(100);
    lua("VoiceManager:cancelRecording() VoiceManager:startRecording(answer)");
    EXPECT_EQ(CVoiceManager::instance()->getState(), CVoiceManager::Recording);
    std::vector<std::string> starts;
    for (const std::string& call : engine->getJournal()) {
        if (call.starts_with("startRecording")) {
            starts.push_back(call);
        }
    }
    // A journal line contains the path, so equal lines mean the same file, from the first try
    // before the setup to the start after the cancel.
    EXPECT_EQ(starts.front(), starts.back());
    // After an upload, the next recording takes a new file.
    lua("VoiceManager:stopRecording(answer)");
    pass(100);
    lua("VoiceManager:startRecording(answer)");
    // The engine has its key by now, so the start goes through at once and is the last call in the
    // journal.
    EXPECT_NE(engine->getJournal().back(), starts.back());
}

TEST_F(VoiceManagerTest, AFailedKeyAnswersTheWaitingStartAndPlayback) {
    lua("VoiceManager:setInitInfo('', '', 'me') VoiceManager:startRecording(answer)");
    pass(100);
    EXPECT_EQ(answers(), "8");
    // This message is not in the cache, so playing it needs a download and therefore the key. The
    // start has already been answered, so the new "8" is the playback's own.
    lua("got = {} VoiceManager:playRecord('a1', answer)");
    pass(100);
    EXPECT_EQ(answers(), "8");
}

TEST_F(VoiceManagerTest, AKeyThatRestartsARecordingAnswersTheWaitingPlaybackWithItsCode) {
    const std::string fileId = recordMessage(300);
    *CVoiceCache::instance() = CVoiceCache();
    // Both requests meet the missing key and wait for the same event. The manager starts the
    // recording again but does not repeat the download, so the playback gets the key event's code
    // 7 instead of a message.
    engine->refuse(FileVoiceEngine::Call::StartRecording, {voice::kNeedsMessageKey});
    engine->refuse(FileVoiceEngine::Call::Download, {voice::kNeedsMessageKey});
    lua("got = {} VoiceManager:startRecording(answer) VoiceManager:playRecord('" + fileId + "', answer)");
    pass(100);
    EXPECT_EQ(answers(), "0;7") << "the recording started, and the playback heard of the key";
    // Longer than the 300 ms message, so a playback started after all would have shown up as
    // another answer.
    pass(500);
    EXPECT_EQ(answers(), "0;7");
    EXPECT_EQ(count("download "), 1) << "only the one that met the missing key";
}

TEST_F(VoiceManagerTest, AnEventReachesOnlyThePlaybackItBelongsTo) {
    const std::string fileId = recordMessage(1000);
    const std::string play = "VoiceManager:playRecord('" + fileId + "', answer)";

    // A key that a recording waited for, while a message plays from the cache.
    engine->refuse(FileVoiceEngine::Call::StartRecording, {voice::kNeedsMessageKey});
    engine->failNext(FileVoiceEngine::Event::Key, voice::kKeyRefused);
    // The cached message lasts 1 s and needs no key, so the failed key at 100 ms must leave it
    // alone. It gets its "0" when it ends.
    lua("got = {} " + play + " VoiceManager:startRecording(answer)");
    pass(100);
    EXPECT_EQ(answers(), "8") << "the start only";
    pass(1100);
    EXPECT_EQ(answers(), "8;0");

    // The end of a playback that a newer request replaced, while the newer one downloads.
    engine->setLatency(3000);
    // The first message would end after 1 s, while the download of 'other' takes 3 s. At 1500 ms
    // the sole answer is the -1 for the replaced request; an end credited to the wrong playback
    // would show here.
    lua("got = {} " + play + " VoiceManager:playRecord('other', answer)");
    pass(1500);
    EXPECT_EQ(answers(), "-1");
    pass(1600);
    EXPECT_EQ(answers(), "-1;14") << "the service has no such message";
    engine->setLatency(0);

    // A failed download of another message, or an older one of the same message.
    for (const bool sameMessage : {false, true}) {
        *CVoiceCache::instance() = CVoiceCache();
        if (sameMessage) {
            engine->failNext(FileVoiceEngine::Event::Download, voice::kDownloadFailed);
        }
        // With an empty cache both requests download. When they ask for the same message, the id
        // alone cannot tell the failure of the older download from the newer one, which still has
        // to play to its end.
        lua("got = {} VoiceManager:playRecord('" + (sameMessage ? fileId : "missing") + "', answer) " + play);
        pass(1200);
        EXPECT_EQ(answers(), "-1;0") << (sameMessage ? "the same message" : "another message");
    }
}

TEST_F(VoiceManagerTest, PauseAndResumePassOnlyOnceInitialised) {
    CVoiceManager::instance()->pause();
    EXPECT_EQ(count("pause"), 0);
    recordMessage(100);
    CVoiceManager::instance()->pause();
    lua("got = {} VoiceManager:speechToText('" + lua("return uploaded") + "', answer)");
    pass(200);
    EXPECT_EQ(answers(), "") << "a paused engine delivers nothing";
    CVoiceManager::instance()->resume();
    pass(100);
    EXPECT_THAT(answers(), testing::StartsWith("0 "));
}

TEST_F(VoiceManagerTest, AnEngineThatReplacesTheOneSetUpIsSetUpInItsTurn) {
    recordMessage(100);
    auto made = std::make_unique<FileVoiceEngine>(folder.path() + "other", [this] { return now; });
    engine = made.get();
    services::installVoiceEngine(std::move(made));
    // The manager has initialised an engine before, but not this one, so what it remembers of the
    // setup must belong to the engine and not to the process.
    CVoiceManager::instance()->pause();
    EXPECT_EQ(count("pause"), 0) << "not initialised yet";

    const std::string fileId = recordMessage(100);
    EXPECT_THAT(answers(), testing::StartsWith("0 " + fileId + " ")) << "its notifications reach the manager";
    EXPECT_EQ(count("init"), 1);
    EXPECT_EQ(count("setNotify"), 1);
    CVoiceManager::instance()->pause();
    EXPECT_EQ(count("pause"), 1);
}

TEST_F(VoiceManagerTest, TheEngineIsPolledTenTimesASecond) {
    recordMessage(100);
    const long long polls = engine->getPollCount();
    pass(1000);
    // 1000 ms are 20 frames, so a poll falls on every second frame; polling in each frame would
    // give 20.
    EXPECT_EQ(engine->getPollCount() - polls, 10);
}

TEST_F(VoiceManagerTest, ANewGameHearsNothingOfTheOldOneAndIsPolledAgain) {
    const std::string fileId = recordMessage(300);
    *CVoiceCache::instance() = CVoiceCache();
    lua("got = {} VoiceManager:playRecord('" + fileId + "', answer) VoiceManager:speechToText('" + fileId +
        "', answer)");
    // The restart: the purge's step, polls until the next pass of the main loop, the engine's purge of
    // the scheduler, and a new Lua state.
    CVoiceManager::instance()->forgetGame();
    pass(200);
    EXPECT_EQ(answers(), "") << "while the old game ends";
    eng::Scheduler::getInstance()->unscheduleAll();
    // The handlers, `got` and answer() go with the old Lua state, so the helper script has to be
    // run again in the new one.
    eng::LuaEngine::destroyInstance();
    support::runLua(kAnswers);
    const long long polls = engine->getPollCount();
    pass(1000);
    // Polling has to come back exactly once after the scheduler was emptied: a lost schedule would
    // give 0 polls, and a doubled one 20.
    EXPECT_EQ(engine->getPollCount() - polls, 10);
    EXPECT_EQ(answers(), "");
    EXPECT_EQ(count("play "), 0) << "the old game's message is not played";
    // The new game's requests are answered.
    lua("VoiceManager:playRecord('" + fileId + "', answer)");
    pass(500);
    EXPECT_EQ(answers(), "0");
}

} // namespace
