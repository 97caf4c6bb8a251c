/*
 * Turns each report into one line of escaped fields and appends it to the record file. The
 * reporting functions only choose the kind word and the fields; record() escapes, locks, writes
 * and moves a full file away. The path and the file are shared by all threads under one lock, and
 * the file is opened anew for each line, so a path set later holds from the next record on.
 */
#include "services/crash_agent.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace services::crash_agent {
namespace {

constexpr std::streamoff kMaxFileSize = 1 << 20;

constinit std::mutex lock;

// Built at its first use, so that the calls of other static constructors are safe, and never destroyed.
std::string& recordFile() {
    static std::string* const path = new std::string;
    return *path;
}

void appendEscaped(std::string& line, std::string_view field) {
    constexpr std::string_view kSpecial = "\\\t\r\n";
    for (const char byte : field) {
        // The place in kSpecial picks the letter after the backslash: a tab is at 1 and becomes a
        // backslash and 't'.
        if (const std::size_t index = kSpecial.find(byte); index != std::string_view::npos) {
            line += {'\\', "\\trn"[index]};
        } else {
            line += byte;
        }
    }
}

void record(std::string line, std::initializer_list<std::string_view> fields) {
    for (const std::string_view field : fields) {
        appendEscaped(line += '\t', field);
    }
    std::lock_guard guard(lock);
    std::ofstream file(recordFile(), std::ios::app);
    // The line that crosses the limit still goes into the full file; the next record starts a new
    // one.
    if (file << line << std::endl && file.tellp() > kMaxFileSize) {
        std::rename(recordFile().c_str(), (recordFile() + ".old").c_str());
    }
}

} // namespace

void setRecordFile(std::string path) {
    std::lock_guard guard(lock);
    recordFile() = std::move(path);
}

void reportException(int category, std::string_view name, std::string_view reason, std::string_view stack,
                     bool quit) {
    record("exception", {std::to_string(category), name, reason, stack, quit ? "quit" : "go on"});
}

void log(int level, std::string_view tag, std::string_view message) {
    record("log", {std::to_string(level), tag, message});
}

void setUserId(std::string_view id) {
    record("user", {id});
}

void setTag(int tag) {
    record("tag", {std::to_string(tag)});
}

void addUserValue(std::string_view key, std::string_view value) {
    record("add", {key, value});
}

void removeUserValue(std::string_view key) {
    record("remove", {key});
}

void setAppChannel(std::string_view channel) {
    record("channel", {channel});
}

} // namespace services::crash_agent
