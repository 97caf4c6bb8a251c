/*
 * Checks how the file utilities turn a name into a full path: through the search paths in their
 * order, then the package, with found paths kept in a cache. The tests lay out small files in a
 * temporary folder and ask which copy wins. The object under test is a singleton, so the fixture
 * resets it before and after a test; otherwise search paths and cached names would leak into the
 * next one.
 */
#include "engine/files/file_utils.h"

#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

namespace eng {
namespace {

struct FileUtilsTest : testing::Test {
    void SetUp() override {
        files->reset();
        // The path is given without a closing slash, yet the lookups below expect one between it
        // and the name.
        files->setPackagePath(folder.path() + "package");
    }
    void TearDown() override { files->reset(); }

    support::TemporaryFolder folder;
    FileUtils* const files = FileUtils::getInstance();
};

TEST_F(FileUtilsTest, SearchPathsComeBeforeThePackageInTheirOrder) {
    // Each file holds its own path as its text, so the data read shows which copy was taken.
    for (const char* name : {"package/a", "package/b", "package/c", "data/update/a", "extra/a", "extra/b"}) {
        folder.write(name, name);
    }
    files->setResUpdtDirectory(folder.path() + "data");
    files->addSearchPath(folder.path() + "extra");
    // The update directory is already a search path; naming it again neither lists it twice nor
    // moves it from the front.
    files->addSearchPath(folder.path() + "data/update/");

    EXPECT_THAT(files->getSearchPaths(),
                testing::ElementsAre(folder.path() + "data/update/", folder.path() + "extra/"));
    EXPECT_EQ(files->fullPathForFilename("a"), folder.path() + "data/update/a");
    EXPECT_EQ(files->fullPathForFilename("b"), folder.path() + "extra/b");
    EXPECT_EQ(files->getFileData("c"), "package/c");
    EXPECT_EQ(files->fullPathForFilename("d"), "");
    EXPECT_EQ(files->fullPathForFilename("/etc/x"), "/etc/x");
}

TEST_F(FileUtilsTest, TheUpdateDirectoryIsTheUpdateFolderOfTheGivenOne) {
    EXPECT_EQ(files->getResUpdtDirectory(), "");
    files->setResUpdtDirectory("");
    EXPECT_EQ(files->getResUpdtDirectory(), "update/");
    EXPECT_THAT(files->getSearchPaths(), testing::ElementsAre(folder.path() + "package/update/"));
    for (const char* given : {"/data/x", "/data/x/"}) {
        files->setResUpdtDirectory(given);
        EXPECT_EQ(files->getResUpdtDirectory(), "/data/x/update/") << given;
    }
    // Both spellings of /data/x add a single search path between them, beside the one that was
    // there before.
    EXPECT_EQ(files->getSearchPaths().size(), 2U);
}

TEST_F(FileUtilsTest, AFoundNameIsCachedUntilItsEntryIsRemovedAndAMissIsNot) {
    files->setResUpdtDirectory(folder.path());
    // This miss must not be remembered, or the file written next would stay hidden.
    EXPECT_EQ(files->fullPathForFilename("n"), "");
    folder.write("package/n");
    EXPECT_EQ(files->fullPathForFilename("n"), folder.path() + "package/n");

    // An update that arrives later shows only once the cache has let go of the name.
    folder.write("update/n");
    EXPECT_EQ(files->fullPathForFilename("n"), folder.path() + "package/n");
    files->removeFullPathCache("other");
    EXPECT_EQ(files->fullPathForFilename("n"), folder.path() + "package/n");
    files->removeFullPathCache("n");
    EXPECT_EQ(files->fullPathForFilename("n"), folder.path() + "update/n");

    // The file goes first, then the cache: with the cached path still in place, the lookup would
    // name a file that no longer exists.
    std::filesystem::remove(folder.path() + "update/n");
    files->removeAllFullPathCache();
    EXPECT_EQ(files->fullPathForFilename("n"), folder.path() + "package/n");
}

TEST_F(FileUtilsTest, OnlyANameWithAClosingSlashFindsADirectory) {
    folder.write("package/sub/file");
    EXPECT_EQ(files->fullPathForFilename("sub"), "");
    EXPECT_FALSE(files->isFileExist("sub"));
    EXPECT_EQ(files->fullPathForFilename("sub/"), folder.path() + "package/sub/");
    EXPECT_TRUE(files->isFileExist("sub/file"));
}

TEST_F(FileUtilsTest, ThreadsMayLookUpWhileTheCacheIsEmptied) {
    files->setResUpdtDirectory(folder.path());
    const std::vector<std::string> names = {"a", "b", "c", "d"};
    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    for (const std::string& name : names) {
        // The file is written before its thread starts, so a lookup that fails counts as wrong.
        // "c" lies in the package, which makes its lookups pass the update folder first.
        const std::string expected = folder.write((name == "c" ? "package/" : "update/") + name);
        // The name and the path are copied because they end with this turn of the loop; `wrong` is
        // shared and therefore atomic.
        threads.emplace_back([&, name, expected] {
            for (int round = 0; round < 2000; ++round) {
                wrong += files->fullPathForFilename(name) != expected;
                if (round % 7 == 0) {
                    files->removeAllFullPathCache();
                }
            }
        });
    }
    // Joining comes before `wrong` is read, and a thread destroyed while still joinable would end
    // the process.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace
} // namespace eng
