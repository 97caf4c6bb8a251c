// A Java side whose service classes lack the methods that the library calls: every request does
// nothing, and leaves nothing behind. Its JVM is one of its own, so it runs only in a process that has
// none yet, as each test has under ctest.
#include "engine/jni/java_vm.h"
#include "platform/helper_jni.h"
#include "platform/services/qz_social_manager.h"
#include "tests/host/engine/scene/scene_drawing.h"
#include "tests/support/java_vm.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Skips are decided before the drawing is set up, since GTEST_SKIP returns from SetUp at once.
class MissingJava : public support::SceneDrawing {
protected:
    void SetUp() override {
        if (!support::kJavaRuns) {
            GTEST_SKIP() << "no JVM under this sanitizer";
        }
        // The class path is searched from left to right, so a class in the lacking jar hides one
        // of the same name further on. The static keeps the result of the first start, as a
        // process can hold one JVM and a second test here could not start another.
        static JNIEnv* const env = support::startJavaOn(LACKING_JAR ":" TEST_CLASS_PATH);
        if (!env) {
            GTEST_SKIP() << "this process has a JVM with the app's classes already";
        }
        SceneDrawing::SetUp();
    }
};

TEST_F(MissingJava, EveryRequestDoesNothingAndTheShareStillDrawsItsPicture) {
    const support::TemporaryFolder folder;
    HelperJni::setExternalAssetPath(folder.path());
    testing::internal::CaptureStderr();
    // The requests run in one script, so each lookup follows others that have already failed. An
    // exception left pending by one of them would still be there for the next. The second
    // setTagAndAlias repeats a lookup that failed just before.
    EXPECT_EQ(support::runLua(R"(
        QZAnalyzer:tqLoginLog("a", "b")
        QZAnalyzer:tqPayLog("a", 5, "b", "c", "d")
        local centre = QZPushNotificationCenter:getInstance()
        centre:active()
        centre:addLocalNotificationSinceTime(5, "x")
        centre:addLocalNotificationAtNextTime("1", "2", "3")
        centre:setInvalidNotificationTimeInterval("x", 1)
        centre:removeAllNotificationForLua()
        QZJPushManager:getInstance():setTagAndAlias("t", "a")
        QZJPushManager:getInstance():setTagAndAlias("t", "a")
        QZCameraManager:getInstance():openCamera("c")
        QZCameraManager:new():openAlbum("c")
        local social = QZSocialManager:getInstance()
        social:deauthorize(1)
        social:send("x", eng.Node:create(), 1, {x = 0, y = 0}, {width = 4, height = 4}))"),
              "nil");
    const std::string log = testing::internal::GetCapturedStderr();
    // A failed GetStaticMethodID raises NoSuchMethodError; false here means that none was left
    // pending.
    EXPECT_FALSE(eng::jni::clearException(eng::jni::getEnv()));
    for (const char* method :
         {"loginLog", "payLog", "active", "addLocalNotificationSinceTime", "addLocalNotificationAtNextTime",
          "setInvalidNotificationTimeInterval", "removeAllNotificationForLua", "setTagAndAlias", "openCamera",
          "openAlbum", "deauthorize", "send"}) {
        // One message is looked for per method, so a request that gave up before its lookup is
        // noticed too.
        EXPECT_NE(log.find(std::string("Failed to find static method id of ") + method), std::string::npos)
            << method;
    }
    // The picture is there although the lookup of send failed, because it is written before Java
    // is asked.
    EXPECT_TRUE(std::filesystem::exists(folder.path() + QZSocialManager::kPictureName));
}

} // namespace
