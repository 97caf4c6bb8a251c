/*
 * Checks how AssetManager compares two manifests with the local copies in the update directory and
 * lists what is still to be fetched. A test usually goes through load(), which reads the first and
 * the current manifest and then runs init(). After that, either compare() lets worker threads
 * decide the entries, or a list request decides what is still open. The manager hashes files
 * through DigestLog, which counts the calls, notes their threads and can fail or slow them. The
 * manager and the log are shared by all tests, so the fixture resets the log before a test and
 * clears the manager after it.
 */
#include "resources/asset_manager.h"

#include "app/digests/digests.h"
#include "engine/files/file_utils.h"
#include "engine/script/lua_engine.h"
#include "services/cpu_probe.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace {

using support::runLua;
using testing::ElementsAre;

struct Entry {
    std::string path;
    std::string md5;
    int pack = 1;
    long long size = 0;
    int priority = 0;
};

// Writes the six-element arrays that the manager reads: {"a", "x", 1, 1000} becomes
// ["a","x",0,1,1000,0]. Paths and MD5s go in unescaped, so they must not contain quotes or
// backslashes.
std::string manifestOf(const std::vector<Entry>& entries) {
    std::string text = "[";
    for (const Entry& entry : entries) {
        // The text starts as "[", so its length is 1 just before the first entry, which alone gets
        // no comma.
        text += (text.size() > 1 ? "," : "");
        text += "[\"" + entry.path + "\",\"" + entry.md5 + "\",0," + std::to_string(entry.pack) + "," +
                std::to_string(entry.size) + "," + std::to_string(entry.priority) + "]";
    }
    return text + "]";
}

// Entries "Image/0" ... of that MD5.
std::vector<Entry> numbered(int count, const std::string& md5) {
    std::vector<Entry> entries;
    for (int index = 0; index < count; ++index) {
        entries.push_back({"Image/" + std::to_string(index), md5});
    }
    return entries;
}

// Hashes as the manager does, and records which thread hashed which path, by a number that no later
// thread takes. Failing paths hash to empty.
struct DigestLog {
    static std::string hash(const std::string& path) {
        DigestLog& log = instance();
        // Held to the end, through the delay and the hashing as well, so the workers hash one at a
        // time and a delay adds up over all files.
        std::lock_guard guard(log.lock);
        // Initialised once in each thread, at its first hash. A thread id from the system could be
        // given out again after a thread has ended, which would make two workers look like one.
        thread_local const int thread = ++log.lastThread;
        // The key is the last part of the path: ".../Image/7" is noted as "7". Files of the same
        // name in different folders would share one entry.
        log.threads[path.substr(path.rfind('/') + 1)] = thread;
        ++log.calls;
        // The number is how many hashes still fail. With 2, two calls return empty and the third
        // hashes; after that the number sinks below zero and no longer matters. The contains()
        // check keeps operator[] from adding an entry for other paths.
        if (log.failures.contains(path) && log.failures[path]-- > 0) {
            return {};
        }
        if (log.delay.count() > 0) {
            std::this_thread::sleep_for(log.delay);
        }
        return QZFileMD5(path);
    }
    static DigestLog& instance() {
        static DigestLog log;
        return log;
    }
    // Forgets what earlier tests hashed and asked for; thread numbers go on rising.
    void reset() {
        std::lock_guard guard(lock);
        threads.clear();
        failures.clear();
        delay = {};
        calls = 0;
    }

    std::mutex lock;
    std::map<std::string, int> threads;
    int lastThread = 0;
    std::map<std::string, int> failures;
    std::chrono::milliseconds delay{0};
    int calls = 0;
};

struct AssetManagerTest : testing::Test {
    AssetManagerTest() {
        eng::FileUtils::getInstance()->setResUpdtDirectory(folder.path());
        DigestLog::instance().reset();
        AssetManager::replaceLocalDigest(&DigestLog::hash);
    }
    ~AssetManagerTest() override {
        // Clearing comes first because it also ends a comparison that a failed test left at work;
        // no worker should be hashing while the digest is exchanged.
        manager->clearAll();
        AssetManager::replaceLocalDigest(nullptr);
        services::replaceCpu(std::nullopt);
    }

    // Writes both manifests and loads them, and runs init().
    void load(const std::vector<Entry>& first, const std::vector<Entry>& current) {
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // with whatever was loaded until then.
        ASSERT_TRUE(manager->loadFirst(folder.write("first.json", manifestOf(first))));
        ASSERT_TRUE(manager->loadAll(folder.write("current.json", manifestOf(current))));
        ASSERT_TRUE(manager->init());
    }
    // A local copy in the update directory, and its MD5.
    std::string copy(const std::string& path, const std::string& text) {
        // Hashes directly and not through DigestLog, so the copies a test prepares do not count in
        // `calls`.
        return QZFileMD5(folder.write("update/" + path, text));
    }
    void compare(int workers) {
        manager->startCompare(workers);
        while (!manager->isComplete()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // What getByPriority or getByPack gives a script, as "paths|md5s|wrongs|len|sizes".
    static std::string left(const std::string& call) {
        // The handler inside `call` sets the local `got`, which is read in the very next
        // statement, so this relies on the manager calling the handler before it returns. An empty
        // list reads "|||0|0".
        return runLua("local got\n"
                      "AssetManager:getInstance():" +
                      call +
                      "\nreturn table.concat(got.paths, ',') .. '|' .. table.concat(got.md5s, ',') .. '|' .. "
                      "table.concat(got.wrongs, ',') .. '|' .. got.len .. '|' .. got.sizes");
    }

    support::TemporaryFolder folder;
    AssetManager* manager = AssetManager::getInstance();
    DigestLog& digests = DigestLog::instance();
};

TEST_F(AssetManagerTest, OnlyWellFormedManifestsLoad) {
    // The brackets balance, so it is the depth of 100,000 levels that has to be refused, without
    // using up the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* text;
        bool loads;
    };
    for (const Case& test : {
             Case{"", false},
             Case{"not json", false},
             Case{"{\"a\": 1}", false},
             Case{"7", false},
             Case{"\"Script/a\"", false},
             Case{"[[\"a\",\"\",0,1,1,1]] trailing", false},
             Case{"[[\"a\",\"\",0,1,1,1]", false},
             Case{deep.c_str(), false},
             Case{"[]", true},
         }) {
        EXPECT_EQ(manager->loadAll(folder.write("m.json", test.text)), test.loads) << test.text;
        EXPECT_EQ(manager->getTotalCount(0), 0) << test.text;
    }
    EXPECT_FALSE(manager->loadAll(folder.path() + "missing.json"));
}

TEST_F(AssetManagerTest, ElementsThatAreNoSafeEntryAreSkipped) {
    ASSERT_TRUE(manager->loadAll(folder.write("m.json", R"([
        ["Image/ok", "m", 0, 1, 10, 1],
        ["Image/five", "", 0, 1, 10],
        ["Image/seven", "", 0, 1, 10, 1, 1],
        ["Image/float", "", 0, 1, 10.5, 1],
        ["Image/big", "", 0, 1, 3000000000, 1],
        ["Image/nested", "", 0, 1, [10], 1],
        ["Image/object", "", 0, 1, {"size": 10}, 1],
        [7, "", 0, 1, 10, 1],
        {"path": "Image/map"},
        "Image/text",
        ["", "", 0, 1, 10, 1],
        ["/etc/passwd", "", 0, 1, 10, 1],
        ["../outside", "", 0, 1, 10, 1],
        ["Image/../../outside", "", 0, 1, 10, 1],
        ["Image\\..\\..\\outside", "", 0, 1, 10, 1],
        ["Image/negative", "m", 0, 1, -2048, -1]
    ])")));
    EXPECT_EQ(manager->getTotalCount(0), 2);
    // The sizes add up to 10 - 2048 = -2038 bytes, and dividing by 1024 cuts towards zero to -1.
    // init() has not run here, and the entries come in the manifest's order although the second
    // has the lower priority.
    EXPECT_EQ(left("getByPack(function(t) got = t end, 0, 100)"), "Image/ok,Image/negative|m,m|0,0|2|-1");
}

TEST_F(AssetManagerTest, SizesAreSummedBeforeTheyAreTurnedIntoKilobytes) {
    load({}, {{"a", "x", 1, 1000},
              {"b", "x", 1, 1047},
              {"c", "x", 2, 2'000'000'000},
              {"d", "x", 2, 2'000'000'000}});
    // 1000 + 1047 = 2047 bytes, cut to 1 KB. Pack 2 has 4,000,000,000 bytes, more than a 32-bit
    // int holds, which make 3,906,250 KB. Pack 0 stands for all packs: 4,000,002,047 bytes give
    // 3,906,251.
    EXPECT_EQ(manager->getTotalSize(1), 1);
    EXPECT_EQ(manager->getTotalSize(2), 3'906'250) << "a 32-bit sum overflows";
    EXPECT_EQ(manager->getTotalSize(0), 3'906'251);
    EXPECT_EQ(manager->getTotalCount(2), 2);
    EXPECT_EQ(left("getByPack(function(t) got = t end, 1, 10)"), "a,b|x,x|0,0|2|1");
}

TEST_F(AssetManagerTest, InitSettlesWhatBothManifestsAgreeOnAndTheChangedScripts) {
    const std::string script = copy("Script/Game", "old script");
    const std::string same = copy("Image/same.png", "stale copy");
    // Were it not skipped, its copy would be deleted: it lies outside the update directory.
    const std::string outside = folder.write("outside", "keep");
    load({{"Image/same.png", "aaaa"},
          {"Script/Game", "1111"},
          {"../outside", "bbbb"},
          {"Image/other.png", "c1"}},
         {{"Image/same.png", "aaaa"},
          {"Script/Game", "2222"},
          {"../outside", "bbbb"},
          {"Image/other.png", "c2"}});

    // Both manifests give this file the same MD5, so init() settles it without hashing and removes
    // the copy in the update directory.
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "update/Image/same.png"));
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_EQ(digests.calls, 1) << "only the script was hashed";
    // The script, whose local copy does not have the MD5 2222, and Image/other.png, which is still
    // undecided but already counts as left.
    EXPECT_EQ(manager->getLeftCount(0), 2);
    // Nothing compares: what init left undecided is decided when it is asked for.
    EXPECT_EQ(left("getByPriority(function(t) got = t end, 0, 10)"),
              "Script/Game,Image/other.png|2222,c2|0,0|2|0");
    // The second hash is that of Image/other.png; the script keeps what init() decided.
    EXPECT_EQ(digests.calls, 2);
    (void)script;
    (void)same;
}

TEST_F(AssetManagerTest, AScriptPackOfTheOtherWidthIsNeverFetched) {
    const std::string local = copy("Script/Script_arm64", "current");
    for (const bool arm64 : {true, false}) {
        services::replaceCpu(
            services::CpuInfo{.family = arm64 ? services::CpuFamily::Arm64 : services::CpuFamily::Arm});
        load({{"Script/Script", "old"}, {"Script/Script_arm64", "old"}},
             {{"Script/Script", "new"}, {"Script/Script_arm64", local}});
        // On Arm64 the list is empty: Script/Script is passed over although it has no local copy,
        // and the local Script/Script_arm64 has the wanted MD5. On Arm, Script/Script has to be
        // fetched.
        EXPECT_EQ(left("getByPack(function(t) got = t end, 0, 10)"),
                  arm64 ? "|||0|0" : "Script/Script|new|0|1|0")
            << arm64;
        manager->clearAll();
    }
}

TEST_F(AssetManagerTest, WorkersDecideEachLocalCopyByItsMd5) {
    const std::string current = copy("Image/current.png", "current");
    copy("Image/changed.png", "old");
    const std::string unreadable = copy("Image/unreadable.png", "x");
    const std::string flaky = copy("Image/flaky.png", "y");
    // An empty hash of an existing file is tried once more. Two failures use up both tries, while
    // the single one below lets the second try find flaky.png current.
    digests.failures[folder.path() + "update/Image/unreadable.png"] = 2;
    digests.failures[folder.path() + "update/Image/flaky.png"] = 1;
    load({}, {{"Image/current.png", current},
              {"Image/changed.png", "new"},
              {"Image/missing.png", "abcd"},
              {"Image/missing-any.png", ""},
              {"Image/unreadable.png", "ffff"},
              {"Image/unreadable-any.png", ""},
              {"Image/flaky.png", flaky}});
    copy("Image/unreadable-any.png", "z");
    digests.failures[folder.path() + "update/Image/unreadable-any.png"] = 2;
    compare(1);
    // The third part marks the copies that exist but could not be hashed: unreadable.png has 1,
    // while missing.png, which has no copy, has 0. The two "-any" files expect an empty MD5, which
    // the empty hash of a missing or unreadable copy matches, so they are not listed.
    EXPECT_EQ(left("getByPriority(function(t) got = t end, 0, 10)"),
              "Image/changed.png,Image/missing.png,Image/unreadable.png|new,abcd,ffff|0,0,1|3|0");
    EXPECT_EQ(manager->getLeftCount(0), 3);
    EXPECT_EQ(manager->getTotalCount(0), 7);
    (void)unreadable;
}

TEST_F(AssetManagerTest, WorkerKTakesEveryNthEntry) {
    struct Case {
        int entries;
        int asked;
        std::size_t threads;
    };
    // Four workers are asked for in the first two cases, but nine entries are left to one and ten
    // get all four. Asking for 0 still gives one worker, and asking for 100 does not give three
    // entries more than one.
    for (const Case& test : {Case{9, 4, 1}, Case{10, 4, 4}, Case{20, 0, 1}, Case{3, 100, 1}}) {
        load({}, numbered(test.entries, "x"));
        // The same names come back in each round. Without this, at() would accept a number from an
        // earlier round for an entry that this one missed.
        digests.threads.clear();
        compare(test.asked);
        std::set<int> threads;
        std::vector<int> withFirst;
        for (int index = 0; index < test.entries; ++index) {
            threads.insert(digests.threads.at(std::to_string(index)));
            if (digests.threads.at(std::to_string(index)) == digests.threads.at("0")) {
                withFirst.push_back(index);
            }
        }
        EXPECT_EQ(threads.size(), test.threads) << test.entries << " " << test.asked;
        if (test.threads == 4) {
            // Ten entries over four workers: entry i goes to worker i % 4, so the worker of entry
            // 0 also has 4 and 8. The test compares with entry 0 because thread numbers keep
            // rising from round to round.
            EXPECT_THAT(withFirst, ElementsAre(0, 4, 8));
        }
        manager->clearAll();
    }
}

TEST_F(AssetManagerTest, ListsFollowPriorityAndStopAtTheirCount) {
    load({}, {{"Image/late", "x", 1, 100, 9},
              {"Image/dup", "one", 1, 100, 1},
              {"Image/early", "x", 2, 100, 0},
              {"Image/dup", "two", 2, 100, 5},
              {"Image/low", "x", 2, 100, -3}});
    manager->setAssetComplete("Image/dup");
    manager->setAssetComplete("Image/unknown");
    EXPECT_EQ(left("getByPriority(function(t) got = t end, 0, 0)"), "Image/early|x|0|1|0");
    // Completing Image/dup marked its later entry, of pack 2 and priority 5, so the earlier one of
    // priority 1 is still listed. The priorities come as 0, 1, 9; Image/low with -3 is in neither
    // priority list, though the pack list below has it.
    EXPECT_EQ(left("getByPriority(function(t) got = t end, 0, 10)"),
              "Image/early,Image/dup,Image/late|x,one,x|0,0,0|3|0")
        << "the later entry of a path is the one marked";
    EXPECT_EQ(left("getByPack(function(t) got = t end, 2, 10)"), "Image/low,Image/early|x,x|0,0|2|0");
    EXPECT_EQ(left("getByPack(function(t) got = t end, 3, 10)"), "|||0|0");
    // Looking up a path finds the same later entry that setAssetComplete() marks; a path that is
    // not in the manifest gives an empty string.
    EXPECT_EQ(manager->getAssetMd5("Image/dup"), "two");
    EXPECT_EQ(manager->getAssetMd5("Image/unknown"), "");
}

TEST_F(AssetManagerTest, AHandlerIsCalledOnceAndReleased) {
    load({}, {{"Image/a", "x"}});
    const long handlers = eng::LuaEngine::getInstance()->getHandlerCount();
    // Two of the three calls pass a function. The 42 must neither raise an error nor leave a
    // handler registered, which the count at the end would show.
    EXPECT_EQ(runLua("local calls = 0\n"
                     "local assets = AssetManager:getInstance()\n"
                     "assets:getByPriority(function() calls = calls + 1 end, 0, 1)\n"
                     "assets:getByPack(function() calls = calls + 1 end, 0, 1)\n"
                     "assets:getByPack(42, 0, 1)\n"
                     "return calls"),
              "2");
    EXPECT_EQ(eng::LuaEngine::getInstance()->getHandlerCount(), handlers);
}

TEST_F(AssetManagerTest, AScriptComparesThroughTheLuaApi) {
    const std::string md5 = copy("Image/a.png", "a");
    // The MD5 differs from the current manifest's on purpose: were they equal, init() would settle
    // the file and delete its copy, and there would be nothing to compare.
    folder.write("first.json", manifestOf({{"Image/a.png", "old"}}));
    folder.write("current.json", manifestOf({{"Image/a.png", md5, 1, 4096}, {"Image/b.png", "b", 1, 2048}}));
    // In order: Image/b.png is the one left with 2048 bytes, so 1 file and 2 KB; the total is 2
    // files and 4096 + 2048 bytes, so 6 KB. Completing b.png leaves 0, its MD5 is b, and clearing
    // leaves 0 files.
    EXPECT_EQ(
        runLua("local assets = AssetManager:getInstance()\n"
               "assert(assets:loadFirst('" +
               folder.path() +
               "first.json'))\n"
               "assert(assets:loadAll('" +
               folder.path() +
               "current.json'))\n"
               "assert(not assets:loadAll('" +
               folder.path() +
               "missing.json'))\n"
               "assert(assets:init())\n"
               "assets:startCompare(4)\n"
               "while not assets:isComplete() do end\n"
               "local left = assets:getLeftCount(0) .. ' ' .. assets:getLeftSize(0) .. ' ' .. "
               "  assets:getTotalCount(1) .. ' ' .. assets:getTotalSize(0)\n"
               "assets:setAssetComplete('Image/b.png')\n"
               "left = left .. ' ' .. assets:getLeftCount(0) .. ' ' .. assets:getAssetMd5('Image/b.png')\n"
               "assets:clearAll()\n"
               "return left .. ' ' .. assets:getTotalCount(0)"),
        "1 2 2 6 0 b 0");
}

TEST_F(AssetManagerTest, ARestartStopsAComparisonAtWork) {
    load({}, numbered(400, "x"));
    // 400 hashes of 2 ms, one at a time, take at least 800 ms, so the calls below meet a
    // comparison that is still running.
    digests.delay = std::chrono::milliseconds(2);
    manager->startCompare(4);
    // load() has written this file, so the refusal comes from the running comparison and not from
    // a missing manifest.
    EXPECT_FALSE(manager->loadAll(folder.path() + "current.json"))
        << "the manifests stay as they are meanwhile";
    EXPECT_FALSE(manager->init());
    manager->setStop(true);
    manager->setStop(false);
    // Once this returns the comparison is over with part of the files unhashed, even though the
    // stop was lifted just before. The load below shows that the manager can then be used again.
    manager->clearAll();
    EXPECT_TRUE(manager->isComplete());
    EXPECT_LT(digests.calls, 400);
    EXPECT_EQ(manager->getTotalCount(0), 0);
    digests.delay = {};

    load({}, {{"Image/again", "x"}});
    compare(2);
    EXPECT_EQ(manager->getLeftCount(0), 1);
}

TEST_F(AssetManagerTest, AStoppedComparisonLeavesItsEntriesToBeDecidedWhenAsked) {
    load({}, numbered(50, ""));
    digests.delay = std::chrono::milliseconds(1);
    manager->startCompare(2);
    manager->setStop(true);
    EXPECT_EQ(left("getByPack(function(t) got = t end, 0, 100)"), "|||0|0")
        << "missing copies of empty MD5s match";
    // 50 entries and 50 hashes: the list request hashes just what the workers had not reached, and
    // nothing is hashed twice.
    EXPECT_EQ(digests.calls, 50);
}

} // namespace

// The process ends right after a comparison, as a game may: a worker that has ended is not left behind
// for anyone to join (the thread sanitizer reports one that is).
TEST(AssetManager, AComparisonThatHasEndedLeavesNoThreadBehind) {
    // A plain TEST without the fixture, so no destructor clears the manager afterwards and nothing
    // but the workers' own ending tidies up their threads.
    const support::TemporaryFolder folder;
    eng::FileUtils::getInstance()->setResUpdtDirectory(folder.path());
    AssetManager* manager = AssetManager::getInstance();
    ASSERT_TRUE(manager->loadAll(folder.write("current.json", manifestOf(numbered(20, "x")))));
    manager->startCompare(4);
    while (!manager->isComplete()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(manager->getLeftCount(0), 20);
}
