// The voice messages against the desktop's voice library in a real JVM: what the manager calls reaches
// Java as it was given, and the reports that Java sends from a thread of its own reach the scripts'
// handlers on the main thread, in order.
#include "platform/audio/qz_audio_manager.h"

#include "engine/core/dictionary.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/notification_center.h"
#include "engine/core/values.h"
#include "engine/jni/java_call.h"
#include "engine/script/lua_engine.h"
#include "platform/users/qz_role_info.h"
#include "tests/support/java_vm.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/voice_library_natives.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using eng::jni::callStatic;
using eng::jni::LocalRef;
using support::kVoiceLibrary;
using support::runLua;

// Four bytes in UTF-8, which Java holds as two chars and JNI's modified UTF-8 writes as six bytes.
// Text handed to NewStringUTF as it stands would therefore not arrive intact, so this character in
// a path, tag or report shows that the conversion works in both directions.
constexpr const char* kEmoji = "\xF0\x9F\x8E\xA4";

// Handlers that note each table they get, its keys sorted, strings quoted.
constexpr const char* kNoting = R"(
    got = {}
    function noting(kind) return function(status)
        local keys = {}
        for key in pairs(status) do keys[#keys + 1] = key end
        table.sort(keys)
        local shown = {}
        for _, key in ipairs(keys) do
            local value = status[key]
            shown[#shown + 1] = key .. '=' .. (type(value) == 'string' and ('"' .. value .. '"') or tostring(value))
        end
        got[#got + 1] = kind .. ' ' .. table.concat(shown, ' ')
    end end
    function taken() local all = table.concat(got, '; ') got = {} return all end
    audio = QZAudioManager:getInstance()
)";

// Calls a native of the voice library through the JVM, on the calling thread. Null texts stay null.
void notify(const char* native, bool ok, const char* reason) {
    JNIEnv* env = eng::jni::getEnv();
    const auto library = eng::jni::loadClass(env, kVoiceLibrary);
    const jmethodID method = env->GetStaticMethodID(library.get(), native, "(ZLjava/lang/String;)V");
    const LocalRef<jstring> text = reason ? eng::jni::toJava(env, reason) : nullptr;
    env->CallStaticVoidMethod(library.get(), method, static_cast<jboolean>(ok), text.get());
    ASSERT_FALSE(eng::jni::clearException(env, true));
}

// The form for uploads and downloads: overload resolution picks it by the text that follows the
// name. A null quest or data reaches Java as a null reference, which is a different case from an
// empty string.
void notify(const char* native, const char* quest, int code, const char* data) {
    JNIEnv* env = eng::jni::getEnv();
    const auto library = eng::jni::loadClass(env, kVoiceLibrary);
    const jmethodID method =
        env->GetStaticMethodID(library.get(), native, "(Ljava/lang/String;ILjava/lang/String;)V");
    const LocalRef<jstring> questText = quest ? eng::jni::toJava(env, quest) : nullptr;
    const LocalRef<jstring> dataText = data ? eng::jni::toJava(env, data) : nullptr;
    env->CallStaticVoidMethod(library.get(), method, questText.get(), static_cast<jint>(code),
                              dataText.get());
    ASSERT_FALSE(eng::jni::clearException(env, true));
}

// One of each report, from another Java thread, with null and emoji texts.
void notifyEachFromAnotherThread(const std::string& mark) {
    // Joining before returning means all four reports have been sent when the caller goes on, so
    // two calls in a row keep their order. It also keeps the captured reference to mark valid.
    std::thread([&mark] {
        notify("nativeRecordStatusNotify", false, ("mic busy " + mark).c_str());
        notify("nativePlayStatusNotify", true, nullptr);
        notify("nativeUploadStatusNotify", (mark + kEmoji).c_str(), 0, "");
        notify("nativeDownloadStatusNotify", nullptr, -7, mark.c_str());
    }).join();
}

// What the noting handlers make of those four reports, joined as taken() joins them. Keys are
// sorted, so reason stands before recOK and responseData before retCode, and Java's null texts
// arrive as empty strings. The mark tells one batch from the next: each("1") begins with record
// reason="mic busy 1".
std::string each(const std::string& mark) {
    return "record reason=\"mic busy " + mark +
           "\" recOK=false; play playOK=true reason=\"\"; upload questID=\"" + mark + kEmoji +
           "\" responseData=\"\" retCode=0; download questID=\"\" responseData=\"" + mark + "\" retCode=-7";
}

QZRoleInfo* role() {
    return QZRoleInfo::create("u1", "r1", "Ann", 12, "s1", "Z", 3, "us", "", "t", 5, "p", 1);
}

// Fixture for the tests that need a JVM. The JVM, the audio manager and the Lua engine are shared
// by the tests of one process, so SetUp clears what they hold in common. A test drives the manager
// from C++ or Lua, lets Java report back, runs the main-thread tasks and then reads what the
// handlers noted.
class AudioManager : public testing::Test {
protected:
    void SetUp() override {
        if (!support::kJavaRuns) {
            GTEST_SKIP() << "no JVM under this sanitizer";
        }
        ASSERT_NE(support::startJavaWithVoiceLibrary(), nullptr);
        // What an earlier test in this process left behind.
        library("reset");
        // Runs reports still queued from earlier, so that they cannot be delivered in the middle
        // of this test.
        eng::runMainThreadTasks();
        QZAudioManager* audio = QZAudioManager::getInstance();
        audio->registerRecordHandler({});
        audio->registerPlayHandler({});
        audio->registerUploadHandler({});
        audio->registerDownloadHandler({});
        ASSERT_EQ(runLua(kNoting), "nil");
    }

    template <class Result = eng::jni::Void, class... Arguments>
    static Result library(const char* method, const Arguments&... arguments) {
        return callStatic<Result>({kVoiceLibrary, method}, arguments...).value();
    }
    static std::string takeCalls() { return library<eng::jni::Text>("takeCalls").value(); }
    // Waits for the reports that Java has been asked for, then runs a frame's tasks.
    static void deliver() {
        library("awaitReports");
        eng::runMainThreadTasks();
    }
    static std::string taken() { return runLua("return taken()"); }

    support::TemporaryFolder _folder;
};

TEST_F(AudioManager, EveryOperationHandsJavaItsTextsAndReturnsItsAnswer) {
    QZAudioManager* audio = QZAudioManager::getInstance();
    ASSERT_EQ(audio, QZAudioManager::getInstance());
    // Before init the voice library knows no service folder, so it refuses transfers.
    EXPECT_FALSE(audio->upload("a", "b", role()));
    audio->init(kEmoji, nullptr, "", (_folder.path() + "service").c_str());
    const std::string file = _folder.path() + "voice " + kEmoji + ".wav";
    EXPECT_TRUE(audio->startRecord(file.c_str()));
    EXPECT_FALSE(audio->startRecord(file.c_str())) << "while recording";
    audio->stopRecord();
    EXPECT_TRUE(audio->startPlay(file.c_str()));
    // A refused call is still noted on the Java side: the second startRecord and this startPlay
    // without a file both appear below, whereas the calls without a role do not.
    EXPECT_FALSE(audio->startPlay(nullptr));
    audio->stopPlay();
    EXPECT_TRUE(audio->upload(file.c_str(), nullptr, role()));
    const std::string copy = _folder.path() + "copy.wav";
    EXPECT_TRUE(audio->download("upload-1", copy.c_str(), kEmoji, role()));
    // Without a role, Java hears nothing.
    EXPECT_FALSE(audio->upload(file.c_str(), "", nullptr));
    EXPECT_FALSE(audio->download("a", "b", "c", nullptr));

    // Built from a fresh role, yet equal to what the uploads sent, as role() uses fixed values.
    // The text ends in a line break, so the closing bracket of each transfer stands on a line of
    // its own.
    const std::string json = genRoleJson(role());
    ASSERT_EQ(json.back(), '\n');
    EXPECT_EQ(takeCalls(), "uploadVoiceFile(a, b, " + json +
                               ")\n"
                               "initFromNative(" +
                               kEmoji + ", , , " + _folder.path() + "service)\nstartRecord(" + file +
                               ")\nstartRecord(" + file + ")\nstopRecord()\nstartPlay(" + file +
                               ")\nstartPlay()\nstopPlay()\nuploadVoiceFile(" + file + ", , " + json +
                               ")\ndownloadVoiceFile(upload-1, " + copy + ", " + kEmoji + ", " + json + ")");
}

TEST_F(AudioManager, ReportsFromAnotherJavaThreadReachTheHandlersOnTheMainThreadInOrder) {
    runLua(R"(
        audio:init('', '', '', '')
        audio:registerRecordHandler(noting('record'))
        audio:registerPlayHandler(noting('play'))
        audio:registerUploadHandler(noting('upload'))
        audio:registerDownloadHandler(noting('download')))");
    notifyEachFromAnotherThread("1");
    notifyEachFromAnotherThread("2");
    EXPECT_EQ(taken(), "") << "before the main thread runs its tasks";
    eng::runMainThreadTasks();
    EXPECT_EQ(taken(), each("1") + "; " + each("2"));
    // The handlers stay, and the retCode is a number.
    notify("nativeUploadStatusNotify", "q", 3, "r");
    eng::runMainThreadTasks();
    // The 3 stands without quotes because noting() quotes strings only; a retCode passed on as
    // text would read "3".
    EXPECT_EQ(taken(), R"(upload questID="q" responseData="r" retCode=3)");
    EXPECT_GT(QZAudioManager::getInstance()->getUploadHandler(), 0);
    EXPECT_GT(QZAudioManager::getInstance()->getRecordHandler(), 0);
}

TEST_F(AudioManager, AHandlerIsReplacedAndReleasedAndAReportWithoutOneIsLost) {
    runLua("audio:init('', '', '', '')");
    EXPECT_EQ(QZAudioManager::getInstance()->getPlayHandler(), 0);
    // No handler is set, so running the task drops this report; it is not kept for the handler
    // registered next, as the final check shows.
    notify("nativePlayStatusNotify", true, "unheard");
    eng::runMainThreadTasks();
    runLua("audio:registerPlayHandler(noting('first'))");
    const long handlers = eng::LuaEngine::getInstance()->getHandlerCount();
    const int first = QZAudioManager::getInstance()->getPlayHandler();
    runLua("audio:registerPlayHandler(noting('second'))");
    // Equal counts mean that one handler was added and one released. Without the release, each new
    // registration would leave a Lua function behind.
    EXPECT_EQ(eng::LuaEngine::getInstance()->getHandlerCount(), handlers) << "the first is released";
    EXPECT_NE(QZAudioManager::getInstance()->getPlayHandler(), first);
    notify("nativePlayStatusNotify", false, "stopped");
    eng::runMainThreadTasks();
    EXPECT_EQ(taken(), R"(second playOK=false reason="stopped")");
}

TEST_F(AudioManager, InitTwiceTellsJavaTwiceAndStillDeliversOnce) {
    runLua("audio:init('a', 'b', 'c', 'd') audio:init('a', 'b', 'c', 'd')"
           "audio:registerRecordHandler(noting('record'))");
    EXPECT_EQ(takeCalls(), "initFromNative(a, b, c, d)\ninitFromNative(a, b, c, d)");
    // If the second init had added a second observer, this one report would be noted twice.
    notify("nativeRecordStatusNotify", true, "once");
    eng::runMainThreadTasks();
    EXPECT_EQ(taken(), R"(record reason="once" recOK=true)");
}

TEST_F(AudioManager, AManagerOfItsOwnHearsOnlyOnceInitialisedAndNothingOnceFreed) {
    runLua(R"(
        own = QZAudioManager:new()
        own:retain()
        own:registerRecordHandler(noting('own')))");
    // Now only the script's reference holds it.
    eng::drainAutoreleasePool();
    notify("nativeRecordStatusNotify", true, "not observed");
    eng::runMainThreadTasks();
    EXPECT_EQ(taken(), "");

    // Its handler frees it while it runs.
    runLua(R"(
        own:init('', '', '', '')
        local note = noting('own')
        own:registerRecordHandler(function(status) note(status) own:release() own = nil end))");
    // Both reports are queued before either is handled. The first runs the handler, which drops
    // the last reference to its own manager, so the second has to find no observer. The local note
    // is needed because own is already nil by the end of the handler.
    notify("nativeRecordStatusNotify", true, "heard");
    notify("nativeRecordStatusNotify", true, "after");
    eng::runMainThreadTasks();
    EXPECT_EQ(taken(), R"(own reason="heard" recOK=true)");
    // Another manager's reports are its own.
    runLua("audio:init('', '', '', '') audio:registerRecordHandler(noting('shared'))");
    notify("nativeRecordStatusNotify", false, "");
    eng::runMainThreadTasks();
    EXPECT_EQ(taken(), R"(shared reason="" recOK=false)");
}

TEST_F(AudioManager, AJavaMethodThatThrowsGivesFalseAndNoReport) {
    runLua(R"(
        audio:init('', '', '', ')" +
           _folder.path() + R"(')
        for _, kind in ipairs({'record', 'play', 'upload', 'download'}) do
            audio['register' .. kind:sub(1, 1):upper() .. kind:sub(2) .. 'Handler'](audio, noting(kind))
        end)");
    const std::string file = _folder.write("voice.wav", "RIFF");
    QZAudioManager* audio = QZAudioManager::getInstance();
    struct Case {
        const char* method;
        bool (*call)(QZAudioManager&, const char*);
    };
    const Case cases[] = {
        {"startRecord", [](QZAudioManager& a, const char* f) { return a.startRecord(f); }},
        {"stopRecord", [](QZAudioManager& a, const char*) { return a.stopRecord(), false; }},
        {"startPlay", [](QZAudioManager& a, const char* f) { return a.startPlay(f); }},
        {"stopPlay", [](QZAudioManager& a, const char*) { return a.stopPlay(), false; }},
        {"uploadVoiceFile", [](QZAudioManager& a, const char* f) { return a.upload(f, "", role()); }},
        {"downloadVoiceFile",
         [](QZAudioManager& a, const char* f) { return a.download("x", f, "", role()); }},
        {"initFromNative", [](QZAudioManager& a, const char*) { return a.init("", "", "", ""), false; }},
    };
    for (const Case& failing : cases) {
        // Makes the named Java method throw; the call with an empty name after the loop turns this
        // off again, as the startPlay that follows it needs.
        library("fail", failing.method);
        // The exception text goes to stderr. Capturing it proves that Java was reached, since a
        // manager that never made the call would return false as well.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(failing.call(*audio, file.c_str())) << failing.method;
        // The library was called, and threw.
        EXPECT_THAT(testing::internal::GetCapturedStderr(),
                    testing::HasSubstr(std::string("the service failed: ") + failing.method + "("));
        // An exception left pending would spoil the JNI calls that follow, so each operation has
        // to clear its own.
        EXPECT_FALSE(eng::jni::getEnv()->ExceptionCheck()) << failing.method;
    }
    library("fail", "");
    // Waits for Java first, so an empty answer means that no report was sent, not that one was
    // still on its way.
    deliver();
    EXPECT_EQ(taken(), "");
    // The library still works.
    EXPECT_TRUE(audio->startPlay(file.c_str()));
    deliver();
    EXPECT_EQ(taken(), R"(play playOK=true reason=")" + file + '"');
    EXPECT_EQ(takeCalls(), "initFromNative(, , , " + _folder.path() + ")\nstartPlay(" + file + ")")
        << "a call that threw is not kept";
}

TEST_F(AudioManager, AMessageIsRecordedUploadedDownloadedAndPlayed) {
    const std::string service = _folder.path() + "service";
    runLua(R"(
        audio:init('app', 'key', 'me', ')" +
           service + R"(')
        for _, kind in ipairs({'record', 'play', 'upload', 'download'}) do
            audio['register' .. kind:sub(1, 1):upper() .. kind:sub(2) .. 'Handler'](audio, noting(kind))
        end
        role = QZRoleInfo:create('u1', 'r1', 'Ann', 12, 's1', 'Z', 3, 'us', '', 't', 5, 'p', 1))");
    const std::string file = _folder.path() + "mine/" + kEmoji + ".wav";
    const std::string copy = _folder.path() + "theirs/copy.wav";
    EXPECT_EQ(runLua("return audio:startRecord('" + file + "')"), "true");
    runLua("audio:stopRecord()");
    runLua("audio:stopRecord()");
    deliver();
    EXPECT_EQ(taken(),
              "record reason=\"" + file + "\" recOK=true; record reason=\"not recording\" recOK=false");
    EXPECT_EQ(support::readText(file).substr(0, 4), "RIFF");

    EXPECT_EQ(runLua("return audio:upload('" + file + "', 'tag', role)"), "true");
    // True only says that the transfer was accepted. That the file cannot be read arrives later,
    // as a report with retCode 1.
    EXPECT_EQ(runLua("return audio:upload('" + _folder.path() + "none.wav', 'tag', role)"), "true");
    deliver();
    EXPECT_EQ(taken(), R"(upload questID="upload-1" responseData="upload-1" retCode=0; )"
                       R"(upload questID="upload-2" responseData="cannot read )" +
                           _folder.path() + R"(none.wav" retCode=1)");

    EXPECT_EQ(runLua("return audio:download('upload-1', '" + copy + "', 'tag', role)"), "true");
    // The quest numbers run on over uploads and downloads, so these two are 3 and 4. The second ID
    // matches no stored voice, which gives retCode 2.
    EXPECT_EQ(runLua("return audio:download('../upload-1', '" + copy + "', 'tag', role)"), "true");
    deliver();
    EXPECT_EQ(
        taken(),
        R"(download questID="download-3" responseData=")" + copy +
            R"(" retCode=0; download questID="download-4" responseData="no voice ../upload-1" retCode=2)");
    EXPECT_EQ(support::readText(copy), support::readText(file));

    EXPECT_EQ(runLua("return audio:startPlay('" + copy + "')"), "true");
    // Playing answers at once: a missing file gives false and no report, so only the first call is
    // noted below.
    EXPECT_EQ(runLua("return audio:startPlay('" + _folder.path() + "none.wav')"), "false");
    deliver();
    EXPECT_EQ(taken(), "play playOK=true reason=\"" + copy + '"');

    // Only a role will do.
    EXPECT_EQ(runLua("return audio:upload('" + file + "', 'tag', audio)"), "nil");
    EXPECT_EQ(runLua("return audio:download('a', 'b', 'c', nil)"), "nil");
}

TEST_F(AudioManager, AfterARestartOnlyTheNewStatesHandlersHear) {
    runLua("audio:init('', '', '', '') audio:registerRecordHandler(noting('old'))"
           "audio:registerDownloadHandler(noting('old'))");
    // Reports queued before the restart, and sent while it runs.
    notifyEachFromAnotherThread("before");
    // This thread races with the restart: its reports may be queued before, during or after the
    // end of the old engine, and in none of these cases may an old handler be heard.
    std::thread during([] { notifyEachFromAnotherThread("during"); });
    eng::LuaEngine::destroyInstance();
    ASSERT_EQ(runLua(kNoting), "nil");
    // Joined first, so that all eight reports are queued and this one run settles them.
    during.join();
    eng::runMainThreadTasks();
    EXPECT_EQ(taken(), "");

    runLua("audio:registerRecordHandler(noting('new'))");
    // No new init is needed, as the manager outlives the engine and goes on observing. Only a
    // record handler was registered again, so the download report finds none: a handler number
    // kept from the old state must not be used in the new one.
    notify("nativeRecordStatusNotify", true, "after");
    notify("nativeDownloadStatusNotify", "q", 0, "");
    eng::runMainThreadTasks();
    EXPECT_EQ(taken(), R"(new reason="after" recOK=true)");
}

// In a process of its own, whose JVM finds a voice library of another make first. Exits 0 when every
// operation left it alone, those that answer said false, and init, which found no method, left the
// reports unobserved.
[[noreturn]] void callALibraryOfAnotherMake() {
    // The class path is searched in order, so a class from LACKING_JAR hides one of the same name
    // from the test's own path.
    const JNIEnv* env = support::startJavaOn(LACKING_JAR ":" TEST_CLASS_PATH);
    eng::runMainThreadTasks();
    QZAudioManager* audio = QZAudioManager::getInstance();
    audio->init("a", "b", "c", "d");
    runLua("QZAudioManager:getInstance():registerRecordHandler(function() heard = true end)");
    // Posted straight from C++, since init found no Java method; a manager that observed
    // regardless would run the handler and set heard.
    postAudioRecordStatus(true, "unobserved");
    eng::runMainThreadTasks();
    bool alone = env && runLua("return heard") == "nil" && !audio->startRecord("x") &&
                 !audio->startPlay("x") && !audio->upload("x", "y", role()) &&
                 !audio->download("x", "y", "z", role());
    audio->stopRecord();
    audio->stopPlay();
    alone = alone && !eng::jni::getEnv()->ExceptionCheck() &&
            callStatic<jint>({kVoiceLibrary, "getCalls"}) == std::optional<jint>(0);
    std::fputs(alone ? "left alone\n" : "called\n", stderr);
    std::fflush(stderr);
    // Without the leak check at exit, which would meet the JVM's own memory.
    std::_Exit(alone ? 0 : 1);
}

TEST(AudioManagerWithoutItsLibrary, AMissingMethodIsNotCalledAndAnswersFalse) {
    if (!support::kJavaRuns) {
        GTEST_SKIP() << "no JVM under this sanitizer";
    }
    // In this style the child starts the test program afresh rather than going on from a fork.
    // That gives it a process without a JVM, which matters because a second one cannot be created
    // in a process that already has one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(callALibraryOfAnotherMake(), testing::ExitedWithCode(0), "left alone");
}

// Needs no JVM, so it runs under every sanitizer: the hand-over itself.
TEST(AudioManagerHandOver, ReportsFromManyThreadsArriveWholeOnTheMainThreadInTheirOrder) {
    eng::runMainThreadTasks();
    struct Seen {
        // One list of codes for each posting thread. The observer is meant to run on the main
        // thread, so nothing here is locked; offMain counts calls that break this rule.
        std::vector<std::vector<int>> codes = std::vector<std::vector<int>>(4);
        int offMain = 0;
        int wrong = 0;
    } seen;
    const eng::RefPtr<eng::Ref> observer = eng::makeRef<eng::Ref>();
    eng::NotificationCenter::getInstance()->addObserver(
        observer.get(),
        [&seen](eng::Ref* posted) {
            const auto* status = dynamic_cast<const eng::Dictionary*>(posted);
            const auto* quest = dynamic_cast<const eng::String*>(status->objectForKey("questID"));
            const auto* code = dynamic_cast<const eng::Integer*>(status->objectForKey("retCode"));
            const auto* data = dynamic_cast<const eng::String*>(status->objectForKey("responseData"));
            seen.offMain += eng::isMainThread() ? 0 : 1;
            // Quest and data both carry the thread's number, so parts taken from two threads'
            // reports would not match: thread 2 posts "2" and "2" followed by the emoji.
            if (!quest || !code || !data || data->getValue() != quest->getValue() + kEmoji) {
                ++seen.wrong;
                return;
            }
            seen.codes.at(std::stoi(quest->getValue())).push_back(code->getValue());
        },
        kAudioUploadFinished);
    constexpr int kEach = 500;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([thread] {
            for (int index = 0; index < kEach; ++index) {
                postAudioUploadStatus(std::to_string(thread), index, std::to_string(thread) + kEmoji);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Taken after the posts and before delivery; whatever the run creates must be gone again when
    // it ends.
    const long live = eng::Ref::getLiveCount();
    eng::runMainThreadTasks();
    // The observer refers to seen, a local, so it must go before the test returns.
    eng::NotificationCenter::getInstance()->removeAllObservers(observer.get());
    EXPECT_EQ(seen.offMain, 0);
    EXPECT_EQ(seen.wrong, 0);
    for (const std::vector<int>& codes : seen.codes) {
        ASSERT_EQ(codes.size(), std::size_t{kEach});
        for (int index = 0; index < kEach; ++index) {
            // The codes of one thread must run from 0 to 499 without gap or swap. How the four
            // threads interleave is left open.
            ASSERT_EQ(codes[index], index);
        }
    }
    EXPECT_LE(eng::Ref::getLiveCount(), live) << "every status is released";
}

} // namespace
