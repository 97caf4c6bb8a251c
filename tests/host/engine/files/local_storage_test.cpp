/*
 * Checks the key and value store that keeps its texts in an SQLite file. The tests go through the
 * free functions open, set, get, remove and close, which share one open database, and look at the
 * result from outside through a second connection or the file system. The fixture sets the asset
 * path before a test opens anything and closes the store before the temporary folder goes away.
 * The last two tests tell a damaged file, which is replaced, from a locked one, which is kept.
 */
#include "engine/files/local_storage.h"

#include "engine/core/hooks.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

namespace eng {
namespace {

struct LocalStorageTest : testing::Test {
    void SetUp() override { hooks.setExternalAssetPath(folder.path()); }
    void TearDown() override { local_storage::close(); }

    // What another connection finds in the file: each row as "key=value", in the order of the keys.
    std::string rowsInFile() const {
        sqlite3* database = nullptr;
        std::string rows;
        if (sqlite3_open_v2((folder.path() + "data/game.db").c_str(), &database, SQLITE_OPEN_READONLY,
                            nullptr) == SQLITE_OK) {
            sqlite3_exec(
                database, "SELECT key, value FROM data ORDER BY key",
                [](void* out, int, char** values, char**) {
                    *static_cast<std::string*>(out) += std::string(values[0]) + '=' + values[1] + ';';
                    // Zero lets sqlite3_exec go on to the next row; another value would stop it.
                    return 0;
                },
                &rows, nullptr);
        }
        // SQLite usually hands out a handle even when opening fails, so it is closed on both
        // paths; closing null does nothing.
        sqlite3_close(database);
        return rows;
    }

    support::TemporaryFolder folder;
};

TEST_F(LocalStorageTest, KeepsTextsInTheTableDataOfTheNamedFileInTheDataFolder) {
    // Folders in the name are dropped at either kind of slash, which leaves data/game.db.
    local_storage::open("/any/where\\game.db");
    const std::string hostile = "'); DROP TABLE data; --";
    local_storage::set("k", "old");
    local_storage::set("k", "v");
    local_storage::set(hostile, "it's");
    local_storage::set("gone", "x");
    local_storage::remove("gone");

    // The quote sorts before "k", so the hostile key comes first. It is stored as plain text and
    // does not end the statement.
    EXPECT_EQ(rowsInFile(), hostile + "=it's;k=v;");
    EXPECT_EQ(local_storage::get(hostile), "it's");
}

TEST_F(LocalStorageTest, AnEmptyTextIsStoredAndDiffersFromAnAbsentKey) {
    local_storage::open("game.db");
    local_storage::set("empty", "");
    EXPECT_EQ(local_storage::get("empty"), "");
    EXPECT_EQ(local_storage::get("absent"), std::nullopt);
    // The explicit length of 3 carries the zero byte along; read as a C string, the key would end
    // after "a".
    local_storage::set(std::string_view("a\0b", 3), std::string_view("c\0d", 3));
    EXPECT_EQ(local_storage::get(std::string_view("a\0b", 3)), std::string("c\0d", 3));
}

TEST_F(LocalStorageTest, WhileClosedNothingIsFoundOrStored) {
    local_storage::open("game.db");
    local_storage::set("k", "v");
    // A second open keeps the database that is open.
    local_storage::open("other.db");
    EXPECT_EQ(local_storage::get("k"), "v");

    local_storage::close();
    EXPECT_EQ(local_storage::get("k"), std::nullopt);
    // Neither call may take effect later: after the next open "j" is absent and "k" is still
    // there.
    local_storage::set("j", "w");
    local_storage::remove("k");

    local_storage::open("game.db");
    EXPECT_EQ(local_storage::get("k"), "v");
    EXPECT_EQ(local_storage::get("j"), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "data/other.db"));
}

// A store damaged while it is open is replaced at the first statement that finds it so, which then runs
// on the new one.
TEST_F(LocalStorageTest, ADatabaseDamagedWhileOpenIsReplacedAtItsNextUse) {
    local_storage::open("game.db");
    local_storage::set("k", "v");
    const std::string file = folder.path() + "data/game.db";
    // Into the file itself, out of the journal.
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    sqlite3_exec(other, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    const auto size = std::filesystem::file_size(file);
    {
        // With `in` the existing file is opened without being cut to nothing, so the garbage
        // replaces its bytes in place and its size stays the same.
        std::ofstream garble(file, std::ios::binary | std::ios::in);
        garble << std::string(size, '\x5a');
    }
    local_storage::set("j", "w");
    EXPECT_EQ(local_storage::get("j"), "w");
    // The old rows went aside with the damaged file; the new one starts without them.
    EXPECT_EQ(local_storage::get("k"), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(file + ".damaged"));
    local_storage::close();
    EXPECT_EQ(rowsInFile(), "j=w;");
}

// A database that another process holds is sound: it is not moved aside.
TEST_F(LocalStorageTest, ADatabaseInUseElsewhereIsLeftAsItIs) {
    local_storage::open("game.db");
    local_storage::set("k", "v");
    local_storage::close();
    sqlite3* other = nullptr;
    sqlite3_open((folder.path() + "data/game.db").c_str(), &other);
    // The lock lasts as long as this connection, because the transaction is never committed.
    sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);

    local_storage::open("game.db");
    EXPECT_EQ(local_storage::get("k"), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "data/game.db.damaged"));
    // Closing rolls the open transaction back and frees the lock, so the next open finds the row
    // again.
    sqlite3_close(other);
    local_storage::open("game.db");
    EXPECT_EQ(local_storage::get("k"), "v");
}

} // namespace
} // namespace eng
