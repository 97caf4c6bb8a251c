#include "platform/voice_cache.h"

#include "engine/files/file_utils.h"
#include "tests/support/manual_clock.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class VoiceCacheTest : public testing::Test {
protected:
    void SetUp() override { eng::FileUtils::getInstance()->setResUpdtDirectory(folder.path()); }

    support::TemporaryFolder folder;
    CVoiceCache cache;
};

TEST_F(VoiceCacheTest, NamesComeFromTheTimeOfDayAndNeverRepeat) {
    // 123,456,789 ms past a multiple of 100,000,000.
    support::ManualClock clock(17 * 100'000'000LL + 23'456'789);
    const std::string directory = folder.path() + "update/Voice/";
    EXPECT_EQ(cache.getFileDir(), directory);
    EXPECT_EQ(cache.getNewVoiceFileName(), directory + "23456789.dat");
    EXPECT_TRUE(std::filesystem::is_directory(directory));
    // The same millisecond, and a file left by an earlier run on the next number.
    folder.write("update/Voice/23456791.dat");
    EXPECT_EQ(cache.getNewVoiceFileName(), directory + "23456790.dat");
    EXPECT_EQ(cache.getNewVoiceFileName(), directory + "23456792.dat");
    // The number wraps round without leading zeros.
    clock.advance(100'000'000 - 23'456'789 + 7);
    EXPECT_EQ(cache.getNewVoiceFileName(), directory + "7.dat");
}

TEST_F(VoiceCacheTest, TheFolderIsKeptWhenTheUpdateDirectoryMoves) {
    const std::string first = cache.getFileDir();
    eng::FileUtils::getInstance()->setResUpdtDirectory(folder.path() + "other/");
    EXPECT_EQ(cache.getFileDir(), first);
}

TEST_F(VoiceCacheTest, AFileIdKeepsItsFirstFile) {
    EXPECT_FALSE(cache.hasFile("m1"));
    EXPECT_EQ(cache.getFileName("m1"), "");
    cache.setFileId("/a.dat", "m1");
    cache.setFileId("/b.dat", "m1");
    EXPECT_TRUE(cache.hasFile("m1"));
    EXPECT_EQ(cache.getFileName("m1"), "/a.dat");
}

// The folder itself goes through the Java side, which these tests do not start.
TEST_F(VoiceCacheTest, ClearingForgetsTheMessages) {
    cache.setFileId(cache.getNewVoiceFileName(), "m1");
    cache.clearCache();
    EXPECT_FALSE(cache.hasFile("m1")) << "a later playback fetches the message again";
}

} // namespace
