/*
 * Looks up and calls methods of a Java class in a real JVM, and judges the method cache by the
 * debug lines that the look-ups write to stderr. The cache belongs to the process and not to a
 * test, so the numbers in those lines depend on what was looked up before.
 */
#include "engine/jni/java_call.h"
#include "tests/support/java_vm.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using eng::jni::Cache;

class JavaMethod : public testing::Test {
protected:
    // A skip or a failed assertion in here also keeps the test body from running, so the bodies
    // can count on a JVM.
    void SetUp() override {
        if (!support::kJavaRuns) {
            GTEST_SKIP() << "no JVM under this sanitizer";
        }
        ASSERT_NE(support::startJava(), nullptr);
    }

    // The debug lines of the look-ups that `run` makes.
    template <class Run>
    static std::string logOf(Run run) {
        // Only one capture of stderr can be active at a time, so calls of this function must not
        // be nested.
        testing::internal::CaptureStderr();
        run();
        return testing::internal::GetCapturedStderr();
    }

    static bool lookUp(int index, Cache cache = Cache::On) {
        eng::jni::MethodInfo info;
        const std::string name = "m" + std::to_string(index);
        return eng::jni::getStaticMethodInfo(info, "probe/Many", name.c_str(), "()I", cache);
    }
};

// The number logged is the count of entries before the new one, so m0 to m100 end with No.100. The
// limit is tested before adding: at m100 the map holds 100, which is not above 100, and it grows
// to 101.
TEST_F(JavaMethod, TheCacheHoldsAHundredAndOneEntriesAtMost) {
    std::string log = logOf([] {
        for (int index = 0; index <= 100; ++index) {
            ASSERT_TRUE(lookUp(index));
        }
    });
    EXPECT_EQ(log.find("clearing"), std::string::npos);
    EXPECT_NE(log.find("method cached! No.100 STATICprobe/Manym100()I"), std::string::npos);

    // Now 101 entries are above the limit, so the whole cache is emptied and m101 goes in as No.0.
    log = logOf([] { ASSERT_TRUE(lookUp(101)); });
    EXPECT_NE(log.find("checkCache map.size() > 100! clearing!\n"), std::string::npos) << log;
    EXPECT_NE(log.find("method cached! No.0 STATICprobe/Manym101()I"), std::string::npos) << log;
    // What was cleared is looked up again.
    EXPECT_NE(logOf([] { lookUp(0); }).find("method cached! No.1"), std::string::npos);
}

TEST_F(JavaMethod, ACachedMethodIsLookedUpOnce) {
    // Three calls of m7 may log one line, and the uncached look-up of m8 none. The expression has
    // to match the entire log, so a further line fails the test. m7 must not be cached yet; in the
    // order of the file, the clearing above has dropped it.
    const std::string log = logOf([] {
        for (int call = 0; call < 3; ++call) {
            EXPECT_EQ(eng::jni::callStatic<jint>({"probe/Many", "m7", Cache::On}), 7);
        }
        EXPECT_TRUE(lookUp(8, Cache::Off));
    });
    // Other tests may have filled the cache before.
    EXPECT_THAT(log,
                testing::MatchesRegex("D/Engine: method cached! No\\.[0-9]+ STATICprobe/Manym7\\(\\)I\n"));
}

TEST_F(JavaMethod, AMissingClassOrMethodFailsAndLeavesNoException) {
    eng::jni::MethodInfo info;
    EXPECT_EQ(logOf([&] {
                  EXPECT_FALSE(eng::jni::getStaticMethodInfo(info, "probe/None", "m", "()I", Cache::On));
              }),
              "D/Engine: Failed to find class probe/None\n");
    // The method exists, but returns an int and not the long that the signature asks for.
    EXPECT_EQ(logOf([&] {
                  EXPECT_FALSE(eng::jni::getStaticMethodInfo(info, "probe/Many", "m1", "()J", Cache::On));
              }),
              "D/Engine: Failed to find static method id of m1\n");
    // The same static method is not found when it is looked up as an instance method.
    EXPECT_EQ(
        logOf([&] { EXPECT_FALSE(eng::jni::getMethodInfo(info, "probe/Many", "m1", "()I", Cache::On)); }),
        "D/Engine: Failed to find method id of m1\n");
    EXPECT_FALSE(eng::jni::getStaticMethodInfo(info, nullptr, "m1", "()I", Cache::On));
    // A failed JNI look-up leaves an exception pending, and most JNI calls are not allowed until
    // it is cleared.
    EXPECT_FALSE(support::startJava()->ExceptionCheck());
    EXPECT_EQ(eng::jni::callStatic<jint>({"probe/Many", "m200"}), std::nullopt);
}

} // namespace
