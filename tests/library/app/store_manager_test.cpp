/*
 * Runs Lua snippets against the StoreManager singleton and compares what they return as text. The
 * fixture points the asset path at a temporary folder, then opens the database and puts the
 * singleton in the Lua global `store`, which the snippets use. The tests cover conversion between
 * value types, a second StoreManager object beside the singleton, and the store's behaviour while
 * closed and after reopening.
 */
#include "app/store_manager.h"

#include "platform/helper_jni.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

namespace {

using support::runLua;

struct StoreManagerTest : testing::Test {
    void SetUp() override {
        HelperJni::setExternalAssetPath(folder.path());
        StoreManager::getInstance()->open("game.db");
        runLua("store = StoreManager:getInstance()");
    }

    // Constructed before SetUp() runs and destroyed with the fixture, so the folder exists for the
    // whole test body.
    support::TemporaryFolder folder;
};

// Each case that uses 'k' writes it before reading, so the cases do not depend on their order.
// Numbers are parsed from the start of the stored text: 1.5 is kept as "1.500000" and read by
// getInt as 1, and "2.5e1x" reads as 25. 99999999999 does not fit a 32-bit int, so getInt gives
// its default of 7.
TEST_F(StoreManagerTest, EveryValueIsATextReadBackByItsType) {
    const struct {
        const char* code;
        const char* result;
    } cases[] = {
        {"store:setBool('k', true) return store:getInt('k', 0)", "1"},
        {"store:setBool('k', false) return store:getStr('k', '')", "0"},
        {"store:setInt('k', 2) return store:getBool('k', true)", "false"},
        {"store:setInt('k', 1) return store:getBool('k', false)", "true"},
        {"store:setInt('k', -42) return store:getStr('k', '')", "-42"},
        {"store:setFloat('k', 1.5) return store:getStr('k', '')", "1.500000"},
        {"store:setFloat('k', 1.5) return store:getInt('k', 0)", "1"},
        {"store:setFloat('k', 0.1) return store:getStr('k', '')", "0.100000"},
        {"store:setDouble('k', -2.25) return store:getDouble('k', 0)", "-2.25"},
        {"store:setStr('k', ' 12abc') return store:getInt('k', 0)", "12"},
        {"store:setStr('k', '2.5e1x') return store:getFloat('k', 0)", "25"},
        // A text that is no number of the type gives the default.
        {"store:setStr('k', 'abc') return store:getInt('k', 7)", "7"},
        {"store:setStr('k', 'abc') return store:getBool('k', true)", "true"},
        {"store:setStr('k', 'abc') return store:getFloat('k', 2.5)", "2.5"},
        {"store:setStr('k', 'abc') return store:getDouble('k', 2.5)", "2.5"},
        {"store:setStr('k', '99999999999') return store:getInt('k', 7)", "7"},
        // The empty text is stored, but counts as absent for isExist.
        {"store:setStr('k', '') return store:getStr('k', 'default')", ""},
        {"store:setStr('k', '') return store:isExist('k')", "false"},
        {"store:setStr('k', 'x') return store:isExist('k')", "true"},
        {"store:setStr('k', 'x') store:remove('k') return store:getStr('k', 'default')", "default"},
        {"return store:getInt('absent', 5)", "5"},
        {"return store:isExist('absent')", "false"},
    };
    for (const auto& one : cases) {
        EXPECT_EQ(runLua(one.code), one.result) << one.code;
    }
}

TEST_F(StoreManagerTest, AnObjectOfItsOwnLeavesTheStoreOpenWhenItIsFreed) {
    // Taken before the second object exists. The equal count after the drain proves that this
    // object has really been freed; without that, the last check would say nothing about its
    // destructor.
    const long before = eng::Ref::getLiveCount();
    EXPECT_EQ(runLua("local other = StoreManager:new() other:setStr('k', 'v') return other:getStr('k', '')"),
              "v");
    eng::drainAutoreleasePool();
    ASSERT_EQ(eng::Ref::getLiveCount(), before);
    // 'v' was written through the other object, so this also shows that both objects work on the
    // same database.
    EXPECT_EQ(runLua("return store:getStr('k', 'closed')"), "v");
}

TEST_F(StoreManagerTest, ClosedItGivesDefaultsAndOpenedAgainItHasItsValues) {
    // k is written while the store is open and j after it is closed. After reopening, k reads 3
    // and j gives the default -1, so a write to a closed store is dropped and not kept for later.
    runLua("store:setInt('k', 3) store:close() store:setInt('j', 4)");
    EXPECT_EQ(runLua("return store:getInt('k', -1)"), "-1");
    EXPECT_EQ(runLua("return store:open('game.db')"), "true");
    // Resetting with the name of the database already in use leaves its values in place, as the
    // next check shows.
    runLua("store:reset('game.db')");
    EXPECT_EQ(runLua("return store:getInt('k', -1) .. ' ' .. store:getInt('j', -1)"), "3 -1");
    EXPECT_TRUE(std::filesystem::exists(folder.path() + "data/game.db"));
}

} // namespace
