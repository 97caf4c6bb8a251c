// quazel-pack: makes and lists script packs; see docs/script-packs.md.

#include "app/packs/qz_file.h"
#include "engine/files/file_io.h"
#include "engine/files/xxtea.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Exit statuses: 1 when the work fails, 2 when the command line is not understood.
constexpr int kFailure = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageText =
    "usage: quazel-pack pack APP_JSON FOLDER OUT [MODULE...] | list APP_JSON PACK";

// Thrown from any depth to end the run; main prints the text and exits with the status.
struct Failure {
    std::string text;
    int status = kFailure;
};

// The script-pack key of the app; an absent key is the empty one, as the launcher has it.
std::string readKey(const std::string& appJson) {
    std::ifstream stream(appJson);
    if (!stream) {
        throw Failure{"cannot read " + appJson};
    }
    Json::CharReaderBuilder builder;
    Json::Value root;
    std::string problems;
    // The check for an object has to come before the lookup below, because JsonCpp throws its own
    // exception when a member is sought in an array or a plain value.
    if (!Json::parseFromStream(builder, stream, &root, &problems) || !root.isObject()) {
        throw Failure{appJson + " does not hold one JSON object"};
    }
    const Json::Value& key = root["script_pack_key"];
    if (!key.isNull() && !key.isString()) {
        throw Failure{"\"script_pack_key\" in " + appJson + " must be a string"};
    }
    // JsonCpp gives the empty string for null, which is also what looking up an absent member
    // yields.
    return key.asString();
}

// The module name of a file below the folder: its relative path without ".lua", with dots for slashes.
std::string moduleName(const fs::path& folder, const fs::path& file) {
    // With the folder "scripts", "scripts/net/http.lua" becomes "net/http" and then "net.http".
    // The paths are compared as text, without touching the disk.
    std::string name = file.lexically_relative(folder).replace_extension().generic_string();
    std::ranges::replace(name, '/', '.');
    return name;
}

Pack::LuaPack readModule(const std::string& name, const fs::path& file) {
    const auto bytes = eng::readFile(file.string());
    if (!bytes) {
        throw Failure{"cannot read " + file.string()};
    }
    return {.name = name, .data = {bytes->begin(), bytes->end()}};
}

// Every module below the folder in the order of their names, or only those asked for, in their order.
Pack::PackList gatherModules(const fs::path& folder, std::span<const std::string> modules) {
    // The error_code form returns false for a missing folder where the other would throw a
    // filesystem exception, which main does not catch.
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        throw Failure{"no folder " + folder.string()};
    }
    Pack::PackList list;
    if (!modules.empty()) {
        for (const std::string& module : modules) {
            // The reverse of moduleName: "net.http" is read from "net/http.lua" below the folder.
            // A module that is not there ends the run in readModule.
            std::string path = module;
            std::ranges::replace(path, '.', '/');
            list.append(readModule(module, folder / (path + ".lua")));
        }
        return list;
    }
    std::vector<fs::path> files;
    // Both the opening and each step report through error. A failed step also ends the loop, so
    // error must be looked at afterwards, or a partly read folder would pass for a whole one.
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_regular_file() && entry->path().extension() == ".lua") {
            files.push_back(entry->path());
        }
    }
    if (error) {
        throw Failure{"cannot read the folder " + folder.string() + ": " + error.message()};
    }
    // Directory iteration has no fixed order; sorting the paths gives the same folder the same
    // module order each time.
    std::ranges::sort(files);
    for (const fs::path& file : files) {
        list.append(readModule(moduleName(folder, file), file));
    }
    return list;
}

void pack(const std::string& key, const fs::path& folder, const fs::path& out,
          std::span<const std::string> modules) {
    // Gathered before anything is written, so an unreadable module leaves an earlier pack at this
    // path as it was.
    const Pack::PackList list = gatherModules(folder, modules);
    std::error_code error;
    if (out.has_parent_path()) {
        fs::create_directories(out.parent_path(), error);
    }
    // A working file beside the result: "game.qz" uses "game.qz.zip". It is removed whether or not
    // the writing succeeds.
    const std::string zip = out.string() + ".zip";
    const bool written = QZFile::writePack(list, out.string(), zip, key);
    fs::remove(zip, error);
    if (!written) {
        // A failed run leaves no half-written pack behind. The error of the removal is ignored, as
        // the failure below is the one to report.
        fs::remove(out, error);
        throw Failure{"cannot write " + out.string()};
    }
}

void list(const std::string& key, const std::string& path) {
    // Not const, because the bytes are moved into the decryption.
    auto cipher = eng::readFile(path);
    if (!cipher) {
        throw Failure{"cannot read " + path};
    }
    const auto plain = eng::xxtea::decrypt(std::move(*cipher), key);
    Pack::PackList entries;
    // A wrong key and a damaged file show up alike, as a failed decryption or unpacking, so one
    // message covers both.
    if (!plain || !QZFile::unpackZippedLuaFile(plain->data(), plain->size(), entries)) {
        throw Failure{path + " is damaged, or not made with this key"};
    }
    for (const Pack::LuaPack& entry : entries) {
        // The size is that of the unpacked module, in bytes.
        std::printf("%s %zu\n", entry.name.c_str(), entry.data.size());
    }
}

void runCommand(const std::vector<std::string>& arguments) {
    const std::string command = arguments.empty() ? "" : arguments[0];
    if (command == "pack" && arguments.size() >= 4) {
        // Four arguments are the least: the command, APP_JSON, FOLDER and OUT. What follows names
        // modules; with exactly four the span is empty, and gatherModules takes the whole folder.
        pack(readKey(arguments[1]), arguments[2], arguments[3], std::span(arguments).subspan(4));
    } else if (command == "list" && arguments.size() == 3) {
        list(readKey(arguments[1]), arguments[2]);
    } else {
        throw Failure{kUsageText, kUsage};
    }
}

} // namespace

int main(int argc, char** argv) {
    try {
        // Leaves out argv[0], the program's own name, so the command is argument 0.
        runCommand({argv + 1, argv + argc});
        return 0;
    } catch (const Failure& failure) {
        std::fprintf(stderr, "quazel-pack: %s\n", failure.text.c_str());
        return failure.status;
    }
}
