/*
 * Checks how QZFile finds, decrypts and merges script packs into one module list, how Lua's
 * require consumes that list, and how a pending archive and the image log are handled. The fixture
 * points the file utilities at a temporary package folder and a writable folder; a test writes
 * files there and then calls the shared store. The store, the file utilities and the processor
 * description outlive a single test, so they are set up before each one and reset after it.
 * Results are read from the list, from Lua, from captured stderr or from disk.
 */
#include "app/packs/qz_file.h"

#include "app/lua_script_manager.h"
#include "engine/core/configuration.h"
#include "engine/files/file_utils.h"
#include "engine/files/xxtea.h"
#include "pack_fixture.h"
#include "platform/helper_jni.h"
#include "services/cpu_probe.h"
#include "tests/support/lua_run.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using pack_fixture::listBytes;
using pack_fixture::listOf;
using pack_fixture::Named;
using pack_fixture::namesAndTexts;
using pack_fixture::packOf;
using pack_fixture::zipOf;
using support::readText;
using support::runLua;
using testing::HasSubstr;
using testing::Not;

constexpr const char* kKey = "a test key of more than sixteen bytes";

struct QZFileTest : testing::Test {
    void SetUp() override {
        // The packs' names depend on the processor: these tests name those of a device that is no
        // 64-bit ARM one, whatever runs them.
        services::replaceCpu(services::CpuInfo{});
        // The store decrypts with this setting, so it must equal the key that writePack uses by
        // default.
        eng::configuration::set("script_pack_key", kKey);
        HelperJni::setExternalAssetPath(writable);
        files->setPackagePath(folder.path() + "package");
        // The loader of packs, as the app's script type is 1.
        QZLuaScriptManager::getInstance();
    }
    // The store keeps its list and the names of its packs, and the files their folders.
    void TearDown() override {
        QZFile::destroyInstance();
        files->reset();
        services::replaceCpu(std::nullopt);
    }

    // Another key gives a pack that is well formed but that the store cannot load.
    void writePack(const std::string& name, const Named& modules, const std::string& key = kKey) const {
        folder.write("package/" + name, packOf(modules, key));
    }
    void writeFile(const std::string& name, const std::string& bytes) const {
        folder.write("package/" + name, bytes);
    }

    // Asked for at each use, since TearDown destroys the instance and a kept pointer would not
    // survive it.
    static QZFile* store() { return QZFile::getInstance(); }
    static Named entries() { return namesAndTexts(store()->getLuaFiles()); }

    // Must stay the first member: the initializer of the writable path reads it, and members are
    // initialized in the order of their declaration.
    support::TemporaryFolder folder;
    const std::string writable = folder.path() + "data/";
    eng::FileUtils* const files = eng::FileUtils::getInstance();
};

TEST_F(QZFileTest, TheBootPackRunsAgentAndThenTheMainPackAndItsPatchesMakeTheList) {
    // Agent leaves a global behind, which proves that it ran during the unpacking. Dropped must
    // not show up in the list, as the boot pack's modules are not kept there.
    writePack("Script/Script0", {{"Agent", "agentSaw = 'boot'"}, {"Dropped", ""}});
    writePack("Script/Script", {{"Check", "c"}, {"ui.main", "main"}, {"Version", "v"}, {"Main", "m"}});
    writePack("Script/Script2", {{"ui.main", "patch 2"}, {"p2", "2"}});
    writePack("Script/Script5", {{"ui.main", "patch 5"}});
    // Damaged in each way that a pack may be; the third is missing.
    writePack("Script/Script1", {{"ui.main", "wrong key"}}, "another key");
    // Cut after encryption, so the encrypted bytes themselves are incomplete.
    writeFile("Script/Script4", packOf({{"ui.main", "cut"}}, kKey).substr(0, 40));
    // Encryption and archive are both sound here; the nine bytes of the serialized list inside are
    // too few, so the failure comes at the last stage of loading.
    writeFile(
        "Script/Script6",
        eng::xxtea::encrypt(zipOf({{"x", listBytes(listOf({{"ui.main", "short"}})).substr(0, 9)}}), kKey));
    writeFile("Script/Script7", eng::xxtea::encrypt("not an archive", kKey));
    writeFile("Script/Script8", "");

    testing::internal::CaptureStderr();
    store()->unpackLuaFiles();
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(runLua("return agentSaw"), "boot");
    // A patched module leaves its place and goes to the end. Patch 2 turns Check, ui.main,
    // Version, Main into Check, Version, Main, ui.main, p2; patch 5 then moves ui.main behind p2.
    // The damaged packs between them change nothing and do not stop the later ones.
    EXPECT_EQ(entries(),
              (Named{{"Check", "c"}, {"Version", "v"}, {"Main", "m"}, {"p2", "2"}, {"ui.main", "patch 5"}}));
    for (const char* damaged : {"Script/Script1", "Script/Script4", "Script/Script6", "Script/Script7"}) {
        EXPECT_THAT(log, HasSubstr(std::string("Error loading zip buffer from ") + damaged + "\n"));
    }
    // A missing pack and an empty one are passed over without a message, unlike a damaged one.
    EXPECT_THAT(log, Not(HasSubstr("Script/Script3")));
    EXPECT_THAT(log, Not(HasSubstr("Script/Script8")));
}

// Each pack is looked for in the update directory first.
TEST_F(QZFileTest, APatchInTheUpdateDirectoryReplacesTheAppsOwn) {
    files->setResUpdtDirectory(writable);
    writePack("Script/Script", {{"a", "main"}, {"b", "main"}});
    writePack("Script/Script1", {{"a", "app's patch"}});
    folder.write("data/update/Script/Script1", packOf({{"b", "downloaded patch"}}, kKey));
    store()->unpackLuaFiles("");
    store()->updateLuaFile();
    // The downloaded Script1 stands in for the whole packaged Script1 and is not merged with it.
    // That is why "a" keeps the main pack's text although the packaged patch holds an "a" too.
    EXPECT_EQ(entries(), (Named{{"a", "main"}, {"b", "downloaded patch"}}));
}

TEST_F(QZFileTest, OnA64BitArmDeviceEveryPackHasItsOwnName) {
    services::replaceCpu(services::CpuInfo{.family = services::CpuFamily::Arm64});
    writePack("Script/Script0_arm64", {{"Agent", ""}});
    writePack("Script/Script_arm64", {{"a", "main"}, {"b", "main"}});
    // The patch number follows the processor suffix, so patch 3 is "Script_arm64" plus "3". In the
    // boot pack's name the 0 comes before the suffix.
    writePack("Script/Script_arm643", {{"a", "patch 3"}});
    // Those of other devices are not read.
    writePack("Script/Script", {{"c", "main"}});
    writePack("Script/Script3", {{"b", "patch 3"}});
    store()->unpackLuaFiles();
    // "a" moves behind "b" because it was patched. A "c", or the text "patch 3" under "b", would
    // mean that a pack without the suffix had been read.
    EXPECT_EQ(entries(), (Named{{"b", "main"}, {"a", "patch 3"}}));
    EXPECT_EQ(store()->getMainScriptPack(), "Script/Script_arm64");
}

TEST_F(QZFileTest, ADamagedPackLeavesTheListAsItWas) {
    const std::string archive = zipOf({{"first", listBytes(listOf({{"new", "n"}}))}});
    std::string badCrc = archive;
    // The CRC field starts 16 bytes into a central directory header; one flipped bit makes it
    // disagree with the entry's data.
    badCrc[archive.find("PK\x01\x02") + 16] ^= 1;
    // Bytes left over behind a complete list are accepted, but a list whose first byte is 2 is
    // refused. An archive without entries and empty input fail as well.
    const std::vector<std::pair<std::string, bool>> cases = {
        {archive, true},
        {badCrc, false},
        {zipOf({{"first", listBytes(listOf({{"new", "n"}})) + "trailing bytes"}}), true},
        {zipOf({{"first", "\x02" + listBytes(listOf({{"new", "n"}})).substr(1)}}), false},
        {zipOf({}), false},
        {"", false},
    };
    for (const auto& [bytes, loads] : cases) {
        // The list starts with an entry of its own, so a success shows that the old content is
        // replaced and not added to, and a failure that it is untouched.
        Pack::PackList list = listOf({{"old", "o"}});
        EXPECT_EQ(QZFile::unpackZippedLuaFile(bytes.data(), bytes.size(), list), loads);
        EXPECT_EQ(namesAndTexts(list), (loads ? Named{{"new", "n"}} : Named{{"old", "o"}}));
    }
}

TEST_F(QZFileTest, AModuleLoadsOnceFromTheList) {
    writePack("Script/Script", {{"a.b", "loads = (loads or 0) + 1 return 'ab'"},
                                {"Version", "return 'v1'"},
                                {"bad", "this is not Lua"},
                                {"a.b", "return 'second entry'"}});
    ASSERT_TRUE(store()->unpackLuaFiles(""));
    // The loader turns slashes and backslashes into dots, while Lua caches a result under the name
    // as it was written. The repeated 'a/b' is therefore answered from package.loaded; 'a\b' and
    // 'a.b' are new names to Lua and reach the loader again.
    EXPECT_EQ(runLua("return require 'a/b'"), "ab");
    EXPECT_EQ(runLua("return require 'a/b'"), "ab");
    // A second entry of the name comes next; then there is none.
    EXPECT_EQ(runLua("return require 'a\\\\b'"), "second entry");
    testing::internal::CaptureStderr();
    EXPECT_THAT(runLua("return require 'a.b'"), HasSubstr("module 'a.b' not found"));
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                HasSubstr("[loader_Script] can not get file data of \"a.b\" => \"a.b\"\n"));
    // Only the first entry raises the counter, so 1 means that its chunk ran a single time over
    // all the calls above.
    EXPECT_EQ(runLua("return loads"), "1");

    testing::internal::CaptureStderr();
    EXPECT_EQ(runLua("return require 'Version'"), "v1");
    // Version is not taken out of the list but left with an empty text, as the last look at the
    // list shows. Clearing package.loaded makes require run that empty chunk, and a chunk that
    // returns nothing gives true.
    EXPECT_EQ(runLua("package.loaded.Version = nil return require 'Version'"), "true");
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                HasSubstr("[loader_Script] can remove file of \"Version\" => \"Version\"\n"));

    // A chunk that does not compile stays in the list.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THAT(
            runLua("return require 'bad'"),
            HasSubstr("[loader_Script] error loading module bad from file bad :\t[string \"bad\"]:1:"));
    }
    // Replacing works only for a name that is in the list; it does not add one.
    EXPECT_FALSE(store()->replaceLuaFile("missing", {}));
    EXPECT_TRUE(store()->replaceLuaFile("bad", {'r', 'e', 't', 'u', 'r', 'n', ' ', '7'}));
    EXPECT_EQ(runLua("return require 'bad'"), "7");
    // The two "a.b" entries and the repaired "bad" are gone after loading, and only the emptied
    // Version remains.
    EXPECT_EQ(entries(), (Named{{"Version", ""}}));
    EXPECT_THAT(runLua("return require(nil)"), HasSubstr("bad argument #1"));
}

struct PendingArchiveTest : QZFileTest {
    void SetUp() override {
        // The base must run first, as it sets the writable path and the package folder before the
        // update directory is chosen.
        QZFileTest::SetUp();
        files->setResUpdtDirectory(writable);
        std::filesystem::create_directories(update);
    }

    // Can be built from the writable path because the base class's members are initialized before
    // these.
    const std::string update = writable + "update/";
    const std::string archive = update + "LuaJITScript.zip";
};

TEST_F(PendingArchiveTest, APendingArchiveIsExtractedIntoTheUpdateDirectoryAndDeleted) {
    // The app's own file, read before, gives way to the extracted one.
    writeFile("LuaJITScript/Main.lua", "app");
    EXPECT_EQ(files->getFileData("LuaJITScript/Main.lua"), "app");
    // The folder entry comes before the file in it, so both kinds of entry are extracted.
    folder.write("data/update/LuaJITScript.zip",
                 zipOf({{"LuaJITScript/", ""}, {"LuaJITScript/Main.lua", "m"}}));
    store()->unzipLuaJITScriptZip();
    EXPECT_EQ(readText(update + "LuaJITScript/Main.lua"), "m");
    EXPECT_EQ(files->getFileData("LuaJITScript/Main.lua"), "m");
    EXPECT_FALSE(std::filesystem::exists(archive));
}

TEST_F(PendingArchiveTest, AnArchiveThatFailsStaysForTheNextStart) {
    // The flipped bit is in the directory's CRC, so the archive can be listed but its entry does
    // not verify.
    std::string damaged = zipOf({{"LuaJITScript/Main.lua", std::string(100, 'm')}});
    damaged[damaged.find("PK\x01\x02") + 16] ^= 1;
    // Three reasons to fail: an entry with a wrong CRC, a name that climbs out of the update
    // directory, and bytes that are no archive.
    for (const std::string& bytes : {damaged, zipOf({{"../outside.lua", "o"}}), std::string("no archive")}) {
        folder.write("data/update/LuaJITScript.zip", bytes);
        store()->unzipLuaJITScriptZip();
        EXPECT_TRUE(std::filesystem::exists(archive));
        // A failure must leave neither a partial script, which would be found before the app's
        // own, nor a file outside the update directory.
        EXPECT_FALSE(std::filesystem::exists(update + "LuaJITScript/Main.lua"));
        EXPECT_FALSE(std::filesystem::exists(writable + "outside.lua"));
    }
}

std::vector<std::string> asked;
// Claims that every path exists, so an archive that was looked for would be recorded here.
bool recordingProbe(const std::string& path) {
    asked.push_back(path);
    return true;
}

// Without usable storage there is no update directory, and no archive at the root is looked for.
TEST_F(QZFileTest, WithoutAnUpdateDirectoryNoArchiveIsLookedFor) {
    const eng::PathProbe before = eng::replacePathProbe(recordingProbe);
    store()->unzipLuaJITScriptZip();
    // Put back before the check, so the replaced probe does not reach other tests.
    eng::replacePathProbe(before);
    EXPECT_THAT(asked, Not(testing::Contains(HasSubstr("LuaJITScript.zip"))));
}

TEST_F(QZFileTest, TheImageLogIsWrittenByLevelIntoTheLogFolder) {
    // Gives the level under which addImgInfo files an image, here 1.
    ImageLoadLog::setLevelSource([] { return 1; });
    store()->addConfigImage("c", 0, false, 3);
    store()->addConfigImage("negative", 0, false, -1);
    store()->addImgInfo("b", 5, true);
    store()->addImgInfo("c", 5, true);
    // Configuring "b" at 0 does not move it from level 1, where addImgInfo put it. The other way
    // round, "c" was configured at 3 and addImgInfo moved it to 1.
    store()->addConfigImage("b", 0, false, 0);
    // Names before a heading belong to level 0, blank lines are skipped, and a heading without a
    // number means level 0 again. So "a" and "e" go to 0 and "d" to 2.
    folder.write("data/log/LoadedImageConfigFile.txt", "a\n\n#2\nd\n#\ne");
    store()->loadConfigImage();
    store()->writeImgInfoToFile();

    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(writable + "log")) {
        written.push_back(entry.path().filename().string());
    }
    ASSERT_THAT(written,
                testing::UnorderedElementsAre("LoadedImageConfigFile.txt", testing::StartsWith("img-info-")));
    // A directory is listed in no fixed order, so the log is picked by its prefix.
    const std::string name = written[0].starts_with("img") ? written[0] : written[1];
    EXPECT_THAT(name, testing::MatchesRegex("img-info-[0-9]+-[0-9]+-[0-9]+-[0-9]+-[0-9]+-[0-9]+\\.txt"));
    // The level -1 of "negative" is raised to 0. Names are grouped by level, and the text ends
    // with the heading after the highest level in use: 2 is the highest, so "#3" comes last.
    EXPECT_EQ(readText(writable + "log/" + name), "#0\na\ne\nnegative\n#1\nb\nc\n#2\nd\n#3\n");
}

TEST_F(QZFileTest, TheImageLogFolderIsMadeWhenMissing) {
    store()->addConfigImage("only", 0, false, 0);
    store()->writeImgInfoToFile();
    ASSERT_TRUE(std::filesystem::is_directory(writable + "log"));
    const auto file = *std::filesystem::directory_iterator(writable + "log");
    // With level 0 alone in use, the closing heading is "#1".
    EXPECT_EQ(readText(file.path().string()), "#0\nonly\n#1\n");
}

TEST_F(QZFileTest, TheDeveloperWritersAndReadersAgree) {
    const Named modules = {{"one", "1"}, {"two", "2"}};
    const std::string pack = folder.path() + "pack";
    ASSERT_TRUE(QZFile::writePack(listOf(modules), pack, folder.path() + "pack.zip", kKey));
    // Undoes writePack by hand: first the encryption, then the archive and the list in it.
    auto plain = eng::xxtea::decrypt(readText(pack), kKey);
    ASSERT_TRUE(plain);
    Pack::PackList read;
    ASSERT_TRUE(QZFile::unpackZippedLuaFile(plain->data(), plain->size(), read));
    EXPECT_EQ(namesAndTexts(read), modules);

    // The bare list, and a zip archive with the key as its password.
    folder.write("bare", listBytes(listOf(modules)));
    EXPECT_TRUE(store()->packerUnpackFiles(folder.path() + "bare"));
    EXPECT_EQ(entries(), modules);
    // The argument is put straight before the main pack's name, so "copy-" and "Script/Script"
    // give "copy-Script/Script".
    store()->packLuaFiles(folder.path() + "copy-");
    EXPECT_EQ(readText(folder.path() + "copy-Script/Script"), listBytes(listOf(modules)));
    EXPECT_FALSE(store()->packerUnpackFiles(folder.path() + "missing"));

    folder.write("locked.zip", zipOf({{"list", listBytes(listOf({{"three", "3"}}))}}, kKey));
    EXPECT_TRUE(store()->unpackLuaFilesOfEncrypt(folder.path() + "locked.zip"));
    EXPECT_EQ(entries(), (Named{{"three", "3"}}));
    folder.write("other.zip", zipOf({{"list", listBytes(listOf({{"four", "4"}}))}}, "another key"));
    EXPECT_FALSE(store()->unpackLuaFilesOfEncrypt(folder.path() + "other.zip"));
    // The wrong password must leave the list of the previous, successful call.
    EXPECT_EQ(entries(), (Named{{"three", "3"}}));
}

} // namespace
