// The user system against the app's Java side in a real JVM: requests reach the Java stand-in, and its
// results come back through the natives, called on Java threads of their own.
#include "engine/core/main_thread_queue.h"
#include "engine/core/notification_center.h"
#include "engine/core/scheduler.h"
#include "engine/jni/java_call.h"
#include "engine/scene/node.h"
#include "engine/script/lua_engine.h"
#include "platform/users/user_system_android.h"
#include "platform/users/user_system_manager.h"
#include "tests/support/java_vm.h"
#include "tests/support/lua_run.h"
#include "tests/support/user_system_natives.h"

#include <gmock/gmock.h>

#include <chrono>
#include <optional>

namespace {

using eng::jni::callStatic;
using support::runLua;
using namespace std::chrono_literals;

constexpr const char* kJavaManager = support::kJavaUserSystem;

// Whether the process ran another test before this one, which may have started the user system.
bool anotherTestRan() {
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int suite = 0; suite < unit.total_test_suite_count(); ++suite) {
        const testing::TestSuite& tests = *unit.GetTestSuite(suite);
        for (int index = 0; index < tests.total_test_count(); ++index) {
            const testing::TestInfo* test = tests.GetTestInfo(index);
            if (test != unit.current_test_info() && test->result()->start_timestamp() != 0) {
                return true;
            }
        }
    }
    return false;
}

class UserSystem : public testing::Test {
protected:
    void SetUp() override {
        if (!support::kJavaRuns) {
            GTEST_SKIP() << "no JVM under this sanitizer";
        }
        JNIEnv* env = support::startJava();
        if (!env && support::hasJava()) {
            GTEST_SKIP() << "this process has a JVM on other classes";
        }
        ASSERT_NE(env, nullptr);
        ASSERT_TRUE(support::bindUserSystemNatives(env));
        eng::runMainThreadTasks();
        // The handlers of an earlier test call nothing.
        eng::LuaEngine::destroyInstance();
        ASSERT_TRUE(callStatic({kJavaManager, "setAnswering"}, false));
        ASSERT_TRUE(callStatic({kJavaManager, "setFailing"}, static_cast<const char*>(nullptr)));
        users = UserSystemManager::getInstance();
        // An address that an earlier test stored.
        users->setUpdateAddress(nullptr);
        runLua(R"lua(
            users = UserSystemManager:getInstance()
            heard = ""
            function hear(name)
                return function(...)
                    local result = select("#", ...) == 0 and "()" or (...).c2lua_json
                    heard = heard .. name .. " " .. result .. "; "
                end
            end
        )lua");
        requests();
    }
    // The manager serves the whole process: it is left logged out, with nothing on its way.
    void TearDown() override {
        if (users) {
            eng::LuaEngine::destroyInstance();
            answer("logout", 0, std::nullopt);
            deliver();
            requests();
        }
    }

    // The kind's native, called on a new Java thread; nothing stands for a null text.
    static void answer(const char* kind, int code, std::optional<std::string> message) {
        JNIEnv* env = eng::jni::getEnv();
        eng::jni::MethodInfo info;
        ASSERT_TRUE(eng::jni::getStaticMethodInfo(
            info, kJavaManager, "answer", "(Ljava/lang/String;ILjava/lang/String;)V", eng::jni::Cache::On));
        const auto name = eng::jni::toJava(env, kind);
        const auto text = message ? eng::jni::toJava(env, *message) : eng::jni::LocalRef<jstring>();
        env->CallStaticVoidMethod(info.type.get(), info.id, name.get(), code, text.get());
        ASSERT_FALSE(eng::jni::clearException(env, true));
    }

    // One frame, as the director runs it.
    static void frame(std::chrono::milliseconds elapsed = 16ms) {
        eng::Scheduler::getInstance()->update(elapsed);
        eng::runMainThreadTasks();
        eng::drainAutoreleasePool();
    }
    // The results queued so far, and the 0.1 s that delivers them.
    static void deliver() {
        frame();
        frame(100ms);
    }

    static std::string requests() {
        return callStatic<eng::jni::Text>({kJavaManager, "takeRequests"}).value().value_or("(null)");
    }
    static std::string heard() {
        const std::string text = runLua("return heard");
        runLua("heard = ''");
        return text;
    }

    UserSystemManager* users = nullptr;
};

TEST_F(UserSystem, ALoginResultReachesTheHandlerATenthOfASecondLaterAndAFailedOneNothing) {
    runLua("users:registerLoginCallback(hear('login'))");
    answer("login", 1, "{\"error\":1}");
    deliver();
    EXPECT_FALSE(users->isLogined());
    EXPECT_EQ(heard(), "");

    answer("login", 0, "{}");
    frame();
    EXPECT_TRUE(users->isLogined());
    frame(99ms);
    EXPECT_EQ(heard(), "");
    frame(1ms);
    EXPECT_EQ(heard(), "login {}; ");
    frame(500ms);
    EXPECT_EQ(heard(), "");
    EXPECT_EQ(runLua("return users:isLogined()"), "true");
}

TEST_F(UserSystem, ALogoutClearsTheFlagAndAFailedOneIsOnlyLogged) {
    runLua("users:registerLogoutCallback(hear('logout'))");
    answer("login", 0, "{}");
    deliver();
    testing::internal::CaptureStderr();
    answer("logout", 2, "no session 😀");
    deliver();
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("logout unknown error: code=2, msg=no session 😀"));
    EXPECT_TRUE(users->isLogined());
    EXPECT_EQ(heard(), "");

    answer("logout", 0, std::nullopt);
    deliver();
    EXPECT_FALSE(users->isLogined());
    EXPECT_EQ(heard(), "logout (); ");
}

TEST_F(UserSystem, ResultsOfAKindWithinATenthOfASecondCollapseToTheLastAndExtraOnesAreEach) {
    // Without handlers, results are dropped, and not kept for a handler that comes later.
    answer("extra", 0, "lost");
    answer("switchAccount", 0, "lost");
    answer("userCenter", 0, "nothing");
    deliver();
    runLua(R"(
        users:registerSwitchAccountCallback(hear('switch'))
        users:registerChangeAccountCallback(hear('change'))
        users:registerExtraApiCallBack(hear('extra'))
    )");
    deliver();
    EXPECT_EQ(heard(), "");
    answer("switchAccount", 0, "one");
    answer("switchAccount", 5, "two");
    answer("changeAccount", 0, std::nullopt);
    answer("extra", 0, "x1");
    answer("extra", 3, std::nullopt);
    answer("extra", 0, "名前 😀");
    testing::internal::CaptureStderr();
    frame();
    // Extra results need no delay.
    EXPECT_EQ(heard(), "extra x1; extra ; extra 名前 😀; ");
    frame(100ms);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(heard(), "switch two; change ; ");
    const auto at = [&log](const char* line) { return log.find(line); };
    EXPECT_LT(at("usersystem switchAccountCallback"), at("usersystem callback switchAccount_callback"));
    EXPECT_LT(at("usersystem callback switchAccount_callback"), at("usersystem delaySwitchAccountCallback"));
    EXPECT_LT(at("usersystem delaySwitchAccountCallback\n"),
              at("usersystem delaySwitchAccountCallback script"));
    EXPECT_NE(at("usersystem delayChangeAccountCallback script"), std::string::npos);
}

TEST_F(UserSystem, APurchaseSendsTheProductAndItsResultReachesTheProductOnce) {
    runLua(R"(
        role = QZRoleInfo:create("u1", "r1", "Ann", 12, "s1", "Z", 3, "us", "", "t", 0, "", 0)
        role:retain()
        function product(id, name)
            return QZProduct:create(hear(name), role, QZItemInfo:create(id, "Gems", "o1", 6, 60, "", "", "", ""))
        end
        users:purchase(product("p1", "first"), 3)
    )");
    const std::string sent = requests();
    EXPECT_THAT(sent, testing::StartsWith(R"(purchase 3 {"iteminfo":{"amount":6,)"));
    EXPECT_THAT(sent, testing::HasSubstr(R"("productid":"p1")"));
    EXPECT_EQ(sent.back(), '\n');

    answer("purchase", 0, "paid once");
    answer("purchase", 1, "paid twice");
    deliver();
    EXPECT_EQ(heard(), "first paid twice; ");
    answer("purchase", 0, "paid again");
    deliver();
    EXPECT_EQ(heard(), "");

    // A second purchase displaces the first, whose handler never runs; the pay type defaults to 0.
    runLua("users:purchase(product('p2', 'second')) users:purchase(product('p3', 'third'))");
    EXPECT_THAT(requests(), testing::StartsWith("purchase 0 "));
    answer("purchase", 0, "for the third");
    deliver();
    EXPECT_EQ(heard(), "third for the third; ");
}

// A result that comes while its kind waits takes the earlier one's place but not its time: results that
// keep coming faster than a tenth of a second are still delivered.
TEST_F(UserSystem, ALaterResultKeepsTheTimeOfTheFirst) {
    runLua("users:registerLoginCallback(hear('login'))");
    answer("login", 0, "first");
    frame();
    frame(60ms);
    answer("login", 0, "second");
    frame();
    EXPECT_EQ(heard(), "");
    frame(24ms);
    EXPECT_EQ(heard(), "login second; ");
}

// What else posts under the user system's names, with an object that is no dictionary or none, runs the
// handler with no argument; it logs nobody in.
TEST_F(UserSystem, ANotificationWithoutADictionaryGivesTheHandlerNoArgument) {
    runLua("users:registerLoginCallback(hear('login')) users:registerSwitchAccountCallback(hear('switch'))");
    const auto node = eng::makeRef<eng::Node>();
    eng::NotificationCenter::getInstance()->postNotification("US_LOGIN_CALLBACK", node.get());
    eng::NotificationCenter::getInstance()->postNotification("US_SWITCH_ACCOUNT_CALLBACK");
    deliver();
    EXPECT_EQ(heard(), "login (); switch (); ");
    EXPECT_FALSE(users->isLogined());
}

// The running product and the new one both survive a handler that buys again.
TEST_F(UserSystem, AProductHandlerMayBuyAgain) {
    const long handlers = eng::LuaEngine::getInstance()->getHandlerCount();
    runLua(R"(
        local role = QZRoleInfo:create("u1", "r1", "Ann", 12, "s1", "Z", 3, "us", "", "t", 0, "", 0)
        local item = QZItemInfo:create("p1", "Gems", "o1", 6, 60, "", "", "", "")
        users:purchase(QZProduct:create(function(result)
            heard = heard .. "first " .. result.c2lua_json .. "; "
            users:purchase(QZProduct:create(hear("second"), role, item), 1)
            collectgarbage()
        end, role, item), 1)
        again = QZProduct:create(function(result)
            heard = heard .. "again " .. result.c2lua_json .. "; "
            if result.c2lua_json == "a" then users:purchase(again, 1) end
        end, role, item)
        again:retain()
    )");
    answer("purchase", 0, "one");
    deliver();
    answer("purchase", 0, "two");
    deliver();
    EXPECT_EQ(heard(), "first one; second two; ");

    // The same product bought again from its handler keeps the handler for its next result.
    runLua("users:purchase(again, 1)");
    answer("purchase", 0, "a");
    deliver();
    answer("purchase", 0, "b");
    deliver();
    answer("purchase", 0, "c");
    deliver();
    EXPECT_EQ(heard(), "again a; again b; ");
    runLua("again:release() again = nil collectgarbage()");
    eng::drainAutoreleasePool();
    EXPECT_EQ(eng::LuaEngine::getInstance()->getHandlerCount(), handlers);
}

TEST_F(UserSystem, RequestsReachJavaAsTheyAre) {
    users->update();
    EXPECT_EQ(requests(), "");
    runLua(R"(
        users:setUpdateAddress("http://up 😀")
        users:update()
        users:extraAPI(4, "名前")
        users:extraAPI(5)
        users:extraAPI(6, nil)
        users:login() users:logout() users:userCenter() users:switchAccount() users:changeAccount()
        users:gameEnd()
        users:purchase(nil, 1)
    )");
    users->extraAPI(7, nullptr);
    EXPECT_EQ(
        requests(),
        "update http://up 😀\nextraAPI 4 名前\nextraAPI 6 \nlogin\nlogout\nopenUserCenter\nswitchAccount\n"
        "changeAccount\ngameEnd\nextraAPI 7 ");
    EXPECT_EQ(runLua("return tostring(users:hasUserCenter())"), "true");
    EXPECT_EQ(runLua("return users:getAppID() .. users:getAppKey() .. users:checkInAuditing()"), "00");
}

TEST_F(UserSystem, PayTypesLeaveOutMinusOneAndNoneIsNil) {
    const auto payTypes = [](std::optional<std::vector<jint>> types) {
        JNIEnv* env = eng::jni::getEnv();
        eng::jni::LocalRef<jintArray> array;
        if (types) {
            array.reset(env->NewIntArray(static_cast<jsize>(types->size())));
            env->SetIntArrayRegion(array.get(), 0, static_cast<jsize>(types->size()), types->data());
        }
        const auto manager = eng::jni::loadClass(env, kJavaManager);
        env->CallStaticVoidMethod(manager.get(),
                                  env->GetStaticMethodID(manager.get(), "setPayTypes", "([I)V"), array.get());
        EXPECT_FALSE(eng::jni::clearException(env, true));
        return runLua(R"(
            local types = users:getSupportedPayType()
            return types and table.concat(types, ",") or "nil")");
    };
    EXPECT_EQ(payTypes(std::vector<jint>{1, -1, 3}), "1,3");
    EXPECT_EQ(payTypes(std::vector<jint>{-1}), "nil");
    EXPECT_EQ(payTypes(std::vector<jint>{}), "nil");
    EXPECT_EQ(payTypes(std::nullopt), "nil");
}

TEST_F(UserSystem, AJavaMethodThatThrowsDoesNothing) {
    for (const char* method : {"login", "hasUserCenter", "getSupportPayType", "purchase", "extraAPI"}) {
        ASSERT_TRUE(callStatic({kJavaManager, "setFailing"}, method));
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(runLua(R"(
        users:login()
        local role = QZRoleInfo:create("u1", "r1", "Ann", 12, "s1", "Z", 3, "us", "", "t", 0, "", 0)
        local item = QZItemInfo:create("p1", "Gems", "o1", 6, 60, "", "", "", "")
        users:purchase(QZProduct:create(hear("bought"), role, item), 1)
        users:extraAPI(1, "x")
        return tostring(users:hasUserCenter()) .. " " .. tostring(users:getSupportedPayType())
    )"),
              "false nil");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("IllegalStateException"));
    EXPECT_EQ(requests(), "");
    EXPECT_FALSE(eng::jni::getEnv()->ExceptionCheck());
}

TEST_F(UserSystem, RegisteringAgainReleasesTheHandlerBefore) {
    const long handlers = eng::LuaEngine::getInstance()->getHandlerCount();
    runLua("users:registerLoginCallback(hear('one')) users:registerLoginCallback(hear('two'))");
    EXPECT_EQ(eng::LuaEngine::getInstance()->getHandlerCount(), handlers + 1);
    answer("login", 0, "x");
    deliver();
    EXPECT_EQ(heard(), "two x; ");
}

// Without the manager, the slots are empty: what comes is dropped, and no later handler gets it.
TEST(UserSystemBeforeStart, ResultsThatComeFirstAreDropped) {
    if (!support::kJavaRuns) {
        GTEST_SKIP() << "no JVM under this sanitizer";
    }
    if (anotherTestRan()) {
        GTEST_SKIP() << "needs a process of its own";
    }
    JNIEnv* env = support::startJava();
    ASSERT_TRUE(env && support::bindUserSystemNatives(env));
    eng::runMainThreadTasks();
    ASSERT_TRUE(callStatic({kJavaManager, "answer"}, "login", jint{0}, "early"));
    ASSERT_TRUE(callStatic({kJavaManager, "answer"}, "purchase", jint{0}, "early"));
    eng::runMainThreadTasks();
    runLua(
        "heard = '' UserSystemManager:getInstance():registerLoginCallback(function() heard = 'called' end)");
    eng::Scheduler::getInstance()->update(1s);
    eng::runMainThreadTasks();
    eng::Scheduler::getInstance()->update(1s);
    EXPECT_EQ(runLua("return heard"), "");
    EXPECT_FALSE(UserSystemManager::getInstance()->isLogined());
}

} // namespace
