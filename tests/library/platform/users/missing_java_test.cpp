// A Java side whose user-system class lacks every method that the library calls. Its JVM is one of its
// own, so the test runs only in a process that has none yet, as each test has under ctest.
#include "engine/core/main_thread_queue.h"
#include "engine/jni/java_call.h"
#include "tests/support/java_vm.h"
#include "tests/support/lua_run.h"
#include "tests/support/user_system_natives.h"

#include <gtest/gtest.h>

namespace {

TEST(UserSystemWithoutJavaMethods, EveryRequestDoesNothingAndResultsStillCome) {
    if (!support::kJavaRuns) {
        GTEST_SKIP() << "no JVM under this sanitizer";
    }
    static JNIEnv* const env = support::startJavaOn(LACKING_JAR ":" TEST_CLASS_PATH);
    if (!env) {
        GTEST_SKIP() << "this process has a JVM with the app's classes already";
    }
    ASSERT_TRUE(support::bindUserSystemNatives(env));
    eng::runMainThreadTasks();
    EXPECT_EQ(support::runLua(R"(
        users = UserSystemManager:getInstance()
        local role = QZRoleInfo:create("u1", "r1", "Ann", 12, "s1", "Z", 3, "us", "", "t", 0, "", 0)
        local item = QZItemInfo:create("p1", "Gems", "o1", 6, 60, "", "", "", "")
        users:purchase(QZProduct:create(function() end, role, item), 1)
        users:login() users:logout() users:userCenter() users:extraAPI(1, "x") users:gameEnd()
        users:setUpdateAddress("http://up") users:update() users:switchAccount() users:changeAccount()
        return tostring(users:hasUserCenter()) .. " " .. tostring(users:getSupportedPayType())
    )"),
              "false nil");
    EXPECT_FALSE(env->ExceptionCheck());

    // The natives belong to a class that is there.
    support::runLua("users:registerExtraApiCallBack(function(result) heard = result.c2lua_json end)");
    ASSERT_TRUE(eng::jni::callStatic(
        {"com/mirovale/jni/usersystem/UserSystemCallback", "nativeExtraCallback"}, jint{0}, "still here"));
    eng::runMainThreadTasks();
    EXPECT_EQ(support::runLua("return heard"), "still here");
}

} // namespace
