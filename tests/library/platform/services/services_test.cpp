// The analytics, notification, push, share and camera bridges against the app's Java side in a real JVM:
// what scripts ask reaches the Java stand-ins as it was given, and what Java answers on threads of its own
// reaches the scripts' handlers on the main thread.
#include "engine/core/main_thread_queue.h"
#include "engine/jni/java_call.h"
#include "engine/script/lua_engine.h"
#include "platform/services/qz_analyzer.h"
#include "platform/services/qz_camera_manager.h"
#include "platform/services/qz_push_notification_center.h"
#include "platform/services/qz_social_manager.h"
#include "tests/library/platform/services/service_natives.h"
#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using support::runLua;
using support::takeCalls;

// Four bytes in UTF-8. JNI's own modified UTF-8 writes such a character as two surrogates of three
// bytes each, so a text that crossed in that form would not compare equal.
constexpr const char* kEmoji = "\xF0\x9F\x98\x80";

// The managers are singletons and the JVM lasts as long as the process, so handlers, recorded
// calls and late answers would pass from one test to the next. SetUp clears them all.
class Services : public testing::Test {
protected:
    void SetUp() override {
        if (!support::kJavaRuns) {
            GTEST_SKIP() << "no JVM under this sanitizer";
        }
        ASSERT_NE(support::startJavaWithServices(), nullptr);
        for (const char* service : {support::kPushCentre, support::kPushManager, support::kStatistics,
                                    support::kSocial, support::kCamera}) {
            takeCalls(service);
        }
        // Each test starts with no handler and no answer on its way.
        java(support::kCamera, "awaitAnswers");
        // The waits come before the run of the queue: an answer still on its way in a Java thread
        // would otherwise be queued after that run and reach a handler of the new test.
        java(support::kSocial, "awaitAnswers");
        eng::runMainThreadTasks();
        QZCameraManager::getInstance()->registerCapturedHandler({});
        QZSocialManager::getInstance()->registerSharedCallBackScriptFunc({});
        QZPushNotificationCenter::getInstance()->registerNotificationHandle({});
        // What the handlers hear, in order.
        runLua("heard = {} function hear(text) heard[#heard + 1] = text end");
    }

    // What the handlers heard once the main thread has run what the natives queued; then nothing.
    static std::string heard() {
        eng::runMainThreadTasks();
        // Texts are joined in the order heard, so "a" and "b" give "a; b", and none give an empty
        // text. The function hear looks up the global each time it runs, so it goes on with the
        // new table.
        return runLua("local all = table.concat(heard, '; ') heard = {} return all");
    }
    // Whole numbers are passed as jint by the callers, since the types of the arguments have to
    // match the Java method's signature.
    template <class... Arguments>
    static void java(const char* className, const char* method, const Arguments&... arguments) {
        ASSERT_TRUE(eng::jni::callStatic({className, method}, arguments...)) << method;
    }
};

TEST_F(Services, RequestsReachJavaWithTheirValuesInOrderEmojiIncludedAndNilAsEmpty) {
    // A script, the service whose record is read after it, and the calls expected there, one a
    // line.
    struct Case {
        std::string lua;
        const char* service;
        std::string calls;
    };
    // A std::string, because the + below cannot join two plain literals.
    const std::string emoji = kEmoji;
    const Case cases[] = {
        {"QZAnalyzer:tqPayLog('a', 5, 'b', 'c', 'd')", support::kStatistics, "payLog(a, 5, b, c, d)"},
        {"QZAnalyzer:tqLoginLog('" + emoji + "', 'ñ')", support::kStatistics, "loginLog(" + emoji + ", ñ)"},
        {"local c = QZPushNotificationCenter:getInstance() c:active() c:addLocalNotificationSinceTime(-7, "
         "'soon " +
             emoji +
             "') c:addLocalNotificationAtNextTime('1', '2', '3') "
             "c:setInvalidNotificationTimeInterval('22:00', 8) c:removeAllNotificationForLua()",
         support::kPushCentre,
         "active()\naddLocalNotificationSinceTime(-7, soon " + emoji +
             ")\naddLocalNotificationAtNextTime(1, 2, 3)\nsetInvalidNotificationTimeInterval(22:00, "
             "8)\nremoveAllNotificationForLua()"},
        {"QZJPushManager:getInstance():setTagAndAlias('tag', '" + emoji + "')", support::kPushManager,
         "setTagAndAlias(tag, " + emoji + ")"},
        {"QZSocialManager:getInstance():deauthorize(-3)", support::kSocial, "deauthorize(-3)"},
        {"QZCameraManager:getInstance():openCamera('front') QZCameraManager:new():openAlbum('')",
         support::kCamera, "openCamera(front)\nopenAlbum()"},
        // What this platform leaves empty reaches no service.
        {"QZAnalyzer:AppSessionStart() QZAnalyzer:AppSessionEnd() QZAnalyzer:setIsLogEnabled(true) "
         "QZAnalyzer:setIsDataStatEnabled(false) QZAnalyzer:logEvent('e') QZAnalyzer:preparePay('p', nil) "
         "QZAnalyzer:confirmPay('p', nil) "
         "QZPushNotificationCenter:getInstance():setNotificationSoundName('s') "
         "assert(QZAnalyzer:getCheckVersionUrl() == '')",
         support::kStatistics, ""},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(runLua(test.lua), "nil") << test.lua;
        // Taking empties the record, so the cases that share the statistics service do not see
        // each other's calls.
        EXPECT_EQ(takeCalls(test.service), test.calls) << test.lua;
    }
    // A null text from native code is sent as an empty one.
    QZAnalyzer::tqPayLog(nullptr, 0, nullptr, "x", nullptr);
    // The three null texts leave nothing between their commas, while the 0 and the x stand in
    // their places.
    EXPECT_EQ(takeCalls(support::kStatistics), "payLog(, 0, , x, )");
}

TEST_F(Services, AJavaMethodThatThrowsLeavesNothingPendingAndTheNextCallGoesThrough) {
    for (const char* service : {support::kStatistics, support::kPushCentre, support::kSocial,
                                support::kCamera, support::kPushManager}) {
        // One failure for each service, which matches the one request that the script below makes
        // to each.
        java(service, "failNextCalls", jint{1});
    }
    testing::internal::CaptureStderr();
    // All five requests run in a row, so an exception left by one would still be pending when the
    // next calls into Java.
    EXPECT_EQ(runLua("QZAnalyzer:tqLoginLog('a', 'b') QZPushNotificationCenter:getInstance():active() "
                     "QZSocialManager:getInstance():deauthorize(1) "
                     "QZCameraManager:getInstance():openCamera('c') "
                     "QZJPushManager:getInstance():setTagAndAlias('t', 'a')"),
              "nil");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("the service failed"), std::string::npos);
    EXPECT_FALSE(eng::jni::clearException(eng::jni::getEnv()));
    EXPECT_EQ(runLua("QZAnalyzer:tqLoginLog('a', 'b') QZJPushManager:getInstance():setTagAndAlias('t', 'a')"),
              "nil");
    // The record has not been taken since the failure, so a single line shows that the call that
    // threw was not recorded and that the second one arrived.
    EXPECT_EQ(takeCalls(support::kStatistics), "loginLog(a, b)");
    EXPECT_EQ(takeCalls(support::kPushManager), "setTagAndAlias(t, a)");
    // The camera that failed answers nothing.
    java(support::kCamera, "awaitAnswers");
    // The main thread's queue has not run since the failed request. The handler is therefore in
    // place before heard() runs it, and would report an answer that had been queued.
    EXPECT_EQ(
        runLua("QZCameraManager:getInstance():registerCapturedHandler(function() hear('captured') end)"),
        "nil");
    EXPECT_EQ(heard(), "");
}

TEST_F(Services, AnOpenedNotificationRunsTheHandlerEachTimeWithFlagTrue) {
    java(support::kPushCentre, "open", jint{2});
    EXPECT_EQ(heard(), "") << "a notification with no handler is dropped";

    EXPECT_EQ(runLua("local centre = QZPushNotificationCenter:getInstance() "
                     "centre:registerNotificationHandle(function(t) hear('flag ' .. tostring(t.flag)) end)"),
              "nil");
    // Two openings before one run of the queue must give two calls of the handler. The two from
    // before the registration must not turn up here, or there would be four.
    java(support::kPushCentre, "open", jint{2});
    EXPECT_EQ(heard(), "flag true; flag true");
    // Called straight from the script, with no answer from Java: the handler gets the flag it is
    // given, here false.
    EXPECT_EQ(runLua("QZPushNotificationCenter:getInstance():excuteNotificationHandle(false)"), "nil");
    EXPECT_EQ(heard(), "flag false");
}

TEST_F(Services, ACaptureReachesOnlyTheSingletonsHandlerWithItsResultAndPath) {
    java(support::kCamera, "capture", true, "/lost.jpg");
    EXPECT_EQ(heard(), "") << "a capture before any handler is dropped";
    // Both managers get a handler, but the one made with new() is not the singleton that the
    // captures go to, so "separate" must not be heard below.
    EXPECT_EQ(runLua("QZCameraManager:getInstance():registerCapturedHandler(function(t) "
                     "  hear(tostring(t.capOK) .. ' ' .. t.fullpath) end) "
                     "QZCameraManager:new():registerCapturedHandler(function() hear('separate') end)"),
              "nil");
    // Registering must not bring back the capture that was dropped before.
    EXPECT_EQ(heard(), "");

    java(support::kCamera, "capture", true, "/a/b.jpg");
    // Sent before the first capture is heard, so the check also covers the order of the two.
    java(support::kCamera, "capture", false, std::string("/") + kEmoji + "Ã±.jpg");
    EXPECT_EQ(heard(), std::string("true /a/b.jpg; false /") + kEmoji + "Ã±.jpg");

    // A failure with no path, as the desktop's camera answers a request.
    EXPECT_EQ(runLua("QZCameraManager:getInstance():openCamera('back')"), "nil");
    // The camera answers the request from a thread of its own, so the answer has to be waited for
    // before the queue runs.
    java(support::kCamera, "awaitAnswers");
    // The path is an empty text and not nil: joining nil in the handler would raise an error, and
    // nothing would be heard.
    EXPECT_EQ(heard(), "false ");

    // Unregistering leaves the handler as it is.
    EXPECT_EQ(runLua("QZCameraManager:getInstance():unregisterHandler(function() end)"), "nil");
    java(support::kCamera, "capture", true, "/c.jpg");
    EXPECT_EQ(heard(), "true /c.jpg");
}

TEST_F(Services, ASecondShareHandlerReplacesAndReleasesTheFirst) {
    // Counted after SetUp has removed the handlers of earlier tests, so the difference comes from
    // this test alone.
    const long before = eng::LuaEngine::getInstance()->getHandlerCount();
    EXPECT_EQ(runLua("QZSocialManager:getInstance():registerSharedCallBackScriptFunc(function(...) "
                     "  hear('first ' .. select('#', ...)) end)"),
              "nil");
    java(support::kSocial, "finishShare");
    // select('#', ...) counts the arguments, nil ones included: the handler is called with none.
    EXPECT_EQ(heard(), "first 0");

    EXPECT_EQ(runLua("QZSocialManager:getInstance():registerSharedCallBackScriptFunc(function(...) "
                     "  hear('second ' .. select('#', ...)) end)"),
              "nil");
    // Two registrations but one handler more: the first was released when the second took its
    // place. Without that the count would be before + 2.
    EXPECT_EQ(eng::LuaEngine::getInstance()->getHandlerCount(), before + 1);
    java(support::kSocial, "finishShare");
    java(support::kSocial, "finishShare");
    EXPECT_EQ(heard(), "second 0; second 0");
}

TEST_F(Services, AnswersQueuedForAnEarlierLuaStateRunNoHandler) {
    // Each handler raises an error with "old" in its text, so that a call of any of them can be
    // found in the log.
    EXPECT_EQ(runLua("QZSocialManager:getInstance():registerSharedCallBackScriptFunc(function() "
                     "  error('old share handler') end) "
                     "QZPushNotificationCenter:getInstance():registerNotificationHandle(function() "
                     "  error('old push handler') end) "
                     "QZCameraManager:getInstance():registerCapturedHandler(function() "
                     "  error('old camera handler') end)"),
              "nil");
    java(support::kSocial, "finishShare");
    java(support::kPushCentre, "open", jint{1});
    java(support::kCamera, "capture", true, "/old.jpg");
    // The three answers are still queued here, as nothing has run the main thread's tasks since
    // they were sent. Their handlers go away with this Lua state.
    eng::LuaEngine::destroyInstance();
    // Between the states the answers have no script to reach.
    eng::runMainThreadTasks();

    // These two are sent while there is no script engine and run after the next state exists,
    // where no handler has been registered.
    java(support::kSocial, "finishShare");
    java(support::kCamera, "capture", false, "/new.jpg");
    testing::internal::CaptureStderr();
    // The table and the function that SetUp made went with the old state, so heard() needs them
    // again.
    runLua("heard = {} function hear(text) heard[#heard + 1] = text end");
    EXPECT_EQ(heard(), "");
    // The capture of the log began before the new state was made, so it covers the run of the
    // queue inside heard().
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("old"), std::string::npos);
}

} // namespace
