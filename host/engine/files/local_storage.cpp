#include "engine/files/local_storage.h"

#include "engine/core/log.h"
#include "engine/files/file_io.h"
#include "engine/files/file_utils.h"

#include <sqlite3.h>

#include <filesystem>

namespace eng::local_storage {
namespace {

// With a write-ahead log, a setting survives the death of the process and costs no wait for the disk.
constexpr const char* kSetUp = "PRAGMA busy_timeout = 1000; PRAGMA journal_mode = WAL;"
                               "PRAGMA synchronous = NORMAL;"
                               "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY, value TEXT)";
// The files that belong to a database, as suffixes of its name.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

constinit sqlite3* database = nullptr;
// The file of the open database.
std::string& openFile() {
    static std::string file;
    return file;
}

struct Outcome {
    int status = SQLITE_OK;
    std::optional<std::string> row;
};

// Runs one statement, and gives the first column of its first row.
Outcome step(const char* sql, std::initializer_list<std::string_view> parameters) {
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
        return {status, text ? std::string(text, sqlite3_column_bytes(statement, 0)) : std::string()};
    }
    return {status, std::nullopt};
}

bool isDamage(int status) {
    return status == SQLITE_CORRUPT || status == SQLITE_NOTADB;
}

struct Failure {
    int status;
    std::string text;
};

// Opens and sets up the database in `file`, and checks its pages. Gives the failure, with the database
// closed, or nothing.
std::optional<Failure> openChecked(const std::string& file) {
    const auto failed = [](int status, std::string text) {
        // Its journal stays as it was found, to be kept beside it.
        if (database) {
            sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        close();
        return std::optional(Failure{status, std::move(text)});
    };
    if (const int status = sqlite3_open(file.c_str(), &database); status != SQLITE_OK) {
        return failed(status, database ? sqlite3_errmsg(database) : sqlite3_errstr(status));
    }
    if (const int status = sqlite3_exec(database, kSetUp, nullptr, nullptr, nullptr); status != SQLITE_OK) {
        return failed(status, sqlite3_errmsg(database));
    }
    const Outcome check = step("PRAGMA quick_check", {});
    if (check.row != "ok") {
        return failed(SQLITE_CORRUPT, check.row ? *check.row : sqlite3_errmsg(database));
    }
    openFile() = file;
    return std::nullopt;
}

// The last part of a path, after its last slash or backslash.
std::string nameOf(const std::string& path) {
    return path.substr(path.find_last_of("/\\") + 1);
}

// Renames the database in `file` and its companions to the first free name "FILE.damaged", "FILE.damaged1"
// ..., so that nothing of it joins a new database of that name.
std::string moveAside(const std::string& file) {
    const auto taken = [](const std::string& name) {
        std::error_code error;
        return std::filesystem::exists(std::filesystem::symlink_status(name, error));
    };
    std::string aside = file + ".damaged";
    for (int number = 1; taken(aside); ++number) {
        aside = file + ".damaged" + std::to_string(number);
    }
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    for (const char* companion : kCompanions) {
        std::filesystem::rename(file + companion, aside + companion, error);
    }
    return aside;
}

// The database in `file` cannot be used, for the reason given: it is reported, moved aside, and a new
// one takes its place.
void replace(const std::string& file, const std::string& reason) {
    logAppError("local storage: " + nameOf(file) + " cannot be used (" + reason + "); it is kept as " +
                nameOf(moveAside(file)) + " and a new one replaces it");
    if (const std::optional<Failure> failure = openChecked(file)) {
        logAppError("local storage: " + nameOf(file) + " cannot be made (" + failure->text +
                    "); nothing is stored");
    }
}

// Runs a statement on the open database. A database found damaged is replaced, and the statement runs
// again on the new one.
std::optional<std::string> run(const char* sql, std::initializer_list<std::string_view> parameters) {
    if (!database) {
        return std::nullopt;
    }
    Outcome outcome = step(sql, parameters);
    if (isDamage(outcome.status)) {
        const std::string file = openFile();
        const std::string reason = sqlite3_errmsg(database);
        close();
        replace(file, reason);
        if (!database) {
            return std::nullopt;
        }
        outcome = step(sql, parameters);
    }
    if (outcome.status != SQLITE_ROW && outcome.status != SQLITE_DONE) {
        logAppError(std::string("local storage: ") + sqlite3_errmsg(database));
    }
    return outcome.row;
}

} // namespace

void open(const std::string& path) {
    const std::string writable = FileUtils::getInstance()->getWritablePath();
    if (database || writable.empty()) {
        return;
    }
    const std::string file = writable + "data/" + nameOf(path);
    createParentDirectories(file);
    const std::optional<Failure> failure = openChecked(file);
    if (!failure) {
        return;
    }
    // Another process holds a sound database: it is left to that one.
    if (failure->status == SQLITE_BUSY || failure->status == SQLITE_LOCKED) {
        logAppError("local storage: " + nameOf(file) + " is in use (" + failure->text +
                    "); nothing is stored");
        return;
    }
    replace(file, failure->text);
}

void close() {
    sqlite3_close(std::exchange(database, nullptr));
    openFile().clear();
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
