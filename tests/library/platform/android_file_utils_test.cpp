/*
 * Checks how the file utilities make folders, remove files, choose between two copies and list
 * directories, working on real files in a temporary folder. The fixture remembers the process-wide
 * working folder and file mask and puts them back after each test, while the FileUtils object is a
 * shared instance. Directory listings go through Lua: a script callback receives the records, and
 * a helper turns them into plain paths to compare.
 */
#include "engine/core/ref.h"
#include "engine/files/file_utils.h"
#include "engine/script/lua_engine.h"
#include "platform/helper_jni.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <sstream>

namespace {

using support::runLua;

struct AndroidFileUtilsTest : testing::Test {
    // A test may move into its folder and change the mask: the next one finds both as they were.
    void TearDown() override {
        // TearDown runs before the members are destroyed, so the process has left the temporary
        // folder by the time its object goes away.
        std::filesystem::current_path(workingFolder);
        umask(mask);
    }

    static bool isDirectory(const std::string& path) { return std::filesystem::is_directory(path); }

    const std::filesystem::path workingFolder = std::filesystem::current_path();
    // The mask can only be read by setting it, so this sets 0 and at once puts the old value back.
    const mode_t mask = [] {
        const mode_t current = umask(0);
        umask(current);
        return current;
    }();
    support::TemporaryFolder folder;
    eng::FileUtils* const files = eng::FileUtils::getInstance();
};

TEST_F(AndroidFileUtilsTest, CreateDirectoryMakesTheFoldersBeforeEachSlash) {
    // With a mask of 0 the mode checked below is the one createDirectory asked for; a mask of 022
    // would turn 0770 into 0750.
    umask(0);
    ASSERT_EQ(chdir(folder.path().c_str()), 0);
    EXPECT_TRUE(files->createDirectory("a/b"));
    EXPECT_TRUE(isDirectory("a"));
    EXPECT_FALSE(std::filesystem::exists("a/b"));
    // Without a closing slash the path never exists, so "a" is made again, and that fails.
    EXPECT_FALSE(files->createDirectory("a/b"));
    EXPECT_FALSE(std::filesystem::exists("a/b"));

    // The empty part before the first slash cannot be made, so the first answer is false.
    const std::string nested = folder.path() + "n1/n2/n3/";
    EXPECT_FALSE(files->createDirectory(nested));
    EXPECT_TRUE(isDirectory(nested));
    EXPECT_TRUE(files->createDirectory(nested));
    EXPECT_TRUE(files->createDirectory(""));

    // Others of the group, and the owner without special rights, can enter and write there.
    struct stat status {};
    ASSERT_EQ(stat((folder.path() + "n1").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0770U);
    EXPECT_TRUE(std::filesystem::exists(folder.write("n1/n2/n3/file")));
}

TEST_F(AndroidFileUtilsTest, RemovingAFileShowsWhatLiesBehindItAgain) {
    files->setPackagePath(folder.path() + "package");
    files->setResUpdtDirectory(folder.path());
    folder.write("package/f", "old");
    const std::string update = folder.write("update/f", "new");
    // Both folders hold an f; the copy below update/ is preferred to the one in the package until
    // it is removed.
    EXPECT_EQ(files->getFileData("f"), "new");

    EXPECT_TRUE(files->removeFile(update));
    EXPECT_EQ(files->getFileData("f"), "old");
    EXPECT_TRUE(files->removeFile(update));
    EXPECT_TRUE(files->removeFile(""));
    // A plain file passes too: the answer tells whether something exists at the path, not whether
    // it is a directory.
    EXPECT_TRUE(files->isDirectoryExist(folder.path() + "package/f"));
    EXPECT_TRUE(files->isDirectoryExist(folder.path() + "package"));
    EXPECT_FALSE(files->isDirectoryExist(update));
}

TEST_F(AndroidFileUtilsTest, TheWritablePathEndsInASlash) {
    EXPECT_EQ(files->getWritablePath(), "");
    HelperJni::setExternalAssetPath("/data/game");
    EXPECT_EQ(files->getWritablePath(), "/data/game/");
    HelperJni::setExternalAssetPath("/data/game/");
    EXPECT_EQ(files->getWritablePath(), "/data/game/");
}

// The records in the order of their keys, as the paths below the folder, a directory's with a slash.
std::vector<std::string> listing(const std::string& folder, const std::string& arguments) {
    // The callback's table is keyed by the strings "1", "2" and so on, so a gap in the numbering
    // ends in a Lua error instead of a shorter list. Lua counts characters from 1: behind a folder
    // of 7 characters the relative path starts at 8.
    const std::string text =
        runLua("local found "
               "eng.FileUtils:getInstance():visitDirectory(function(records) found = records end, " +
               arguments +
               ") "
               "if not found then return 'no argument' end "
               "local list, count = {}, 0 "
               "for _ in pairs(found) do count = count + 1 end "
               "for key = 1, count do "
               "  local record = found[tostring(key)] "
               "  list[key] = record.path:sub(" +
               std::to_string(folder.size() + 1) +
               ") .. (record.isdir and '/' or '') "
               "end "
               "return table.concat(list, ' ')");
    std::istringstream words(text);
    return {std::istream_iterator<std::string>(words), {}};
}

TEST_F(AndroidFileUtilsTest, VisitDirectoryNumbersEntriesDepthFirst) {
    for (const char* name : {"top/x", "top/y", "top/d/z", "top/d/e/w", "top/d/e/v"}) {
        folder.write(name);
    }
    // An empty script brings the engine up before existing() is asked for it. The handler count
    // taken next must be the same at the end, when each callback has been released.
    runLua("");
    const long handlers = eng::LuaEngine::existing()->getHandlerCount();
    const std::vector<std::string> all = listing(folder.path(), "'" + folder.path() + "top', true");

    EXPECT_THAT(all, testing::UnorderedElementsAre("top/x", "top/y", "top/d/", "top/d/z", "top/d/e/",
                                                   "top/d/e/w", "top/d/e/v"));
    // The listing order is the file system's, but each directory comes just before its contents.
    for (std::size_t index = 0; index < all.size(); ++index) {
        if (all[index].ends_with('/')) {
            const auto inside = [&](const std::string& path) { return path.starts_with(all[index]); };
            // The directory matches its own prefix, hence the -1: top/d/ matches 5 paths, so the 4
            // entries right behind it must all lie inside.
            const auto count = std::ranges::count_if(all, inside) - 1;
            ASSERT_LE(index + 1 + static_cast<std::size_t>(count), all.size());
            EXPECT_TRUE(std::all_of(all.begin() + static_cast<long>(index) + 1,
                                    all.begin() + static_cast<long>(index) + 1 + count, inside))
                << all[index];
        }
    }

    EXPECT_THAT(listing(folder.path(), "'" + folder.path() + "top/'"),
                testing::UnorderedElementsAre("top/x", "top/y", "top/d/"));
    // For a missing folder the callback still runs, with no argument at all: the result is 0,
    // where -1 would mean that it never ran.
    EXPECT_EQ(runLua("local count = -1 "
                     "eng.FileUtils:getInstance():visitDirectory(function(...) count = select('#', ...) end, "
                     "'/nowhere', true) "
                     "return count"),
              "0");
    EXPECT_EQ(eng::LuaEngine::existing()->getHandlerCount(), handlers);
}

} // namespace
