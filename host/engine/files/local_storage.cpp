#include "engine/files/local_storage.h"

#include "engine/core/log.h"
#include "engine/files/file_io.h"
#include "engine/files/file_utils.h"

#include <sqlite3.h>

namespace eng::local_storage {
namespace {

// With a write-ahead log, a setting survives the death of the process and costs no wait for the disk.
constexpr const char* kSetUp = "PRAGMA busy_timeout = 1000; PRAGMA journal_mode = WAL;"
                               "PRAGMA synchronous = NORMAL;"
                               "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY, value TEXT)";

constinit sqlite3* database = nullptr;

void logFailure() {
    logDebug(std::string("local storage: ") + sqlite3_errmsg(database));
}

// Runs one statement, and gives the first column of its first row.
std::optional<std::string> run(const char* sql, std::initializer_list<std::string_view> parameters) {
    if (!database) {
        return std::nullopt;
    }
    sqlite3_stmt* statement = nullptr;
    int status = sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> owner(statement, &sqlite3_finalize);
    for (int index = 0; const std::string_view text : parameters) {
        if (status == SQLITE_OK) {
            status = sqlite3_bind_text64(statement, ++index, text.empty() ? "" : text.data(), text.size(),
                                         SQLITE_STATIC, SQLITE_UTF8);
        }
    }
    if (status == SQLITE_OK) {
        status = sqlite3_step(statement);
    }
    if (status == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        return text ? std::string(text, sqlite3_column_bytes(statement, 0)) : std::string();
    }
    if (status != SQLITE_DONE) {
        logFailure();
    }
    return std::nullopt;
}

} // namespace

void open(const std::string& path) {
    const std::string writable = FileUtils::getInstance()->getWritablePath();
    if (database || writable.empty()) {
        return;
    }
    const std::string file = writable + "data/" + path.substr(path.find_last_of("/\\") + 1);
    createParentDirectories(file);
    if (sqlite3_open(file.c_str(), &database) != SQLITE_OK ||
        sqlite3_exec(database, kSetUp, nullptr, nullptr, nullptr) != SQLITE_OK) {
        logFailure();
        close();
    }
}

void close() {
    sqlite3_close(std::exchange(database, nullptr));
}

std::optional<std::string> get(std::string_view key) {
    return run("SELECT value FROM data WHERE key = ?", {key});
}

void set(std::string_view key, std::string_view value) {
    run("REPLACE INTO data(key, value) VALUES(?, ?)", {key, value});
}

void remove(std::string_view key) {
    run("DELETE FROM data WHERE key = ?", {key});
}

} // namespace eng::local_storage
