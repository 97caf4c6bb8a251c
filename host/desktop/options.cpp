/*
 * Turns the program's arguments into checked Options, reading the configuration and making the
 * data folder on the way. Paths are first only gathered, so options may stand before or after
 * APP_DIR; the checks follow the loop. The app folder is checked first because the default
 * configuration lies in it, and the data folder is made last, so a mistake found earlier leaves
 * nothing on disk. Mistakes end the parse through fail(), which throws UsageError.
 */
#include "desktop/options.h"

#include <json/json.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace desktop {
namespace {

namespace fs = std::filesystem;

// The keys that are read; others in the file are ignored. Values land in options.configuration in
// this order.
constexpr const char* kConfigurationKeys[] = {"name",    "version",     "script_pack_key", "login_key",
                                              "log_key", "encrypt_key", "bug_report_url"};
constexpr int kLargestSide = 16384;

[[noreturn]] void fail(const std::string& text) {
    throw UsageError{text};
}

// In /srv, game/../app becomes /srv/app/. The dots are resolved in the text alone, without
// following links.
std::string withSlash(const fs::path& folder) {
    std::string text = fs::absolute(folder).lexically_normal().string();
    if (!text.ends_with('/')) {
        text += '/';
    }
    return text;
}

// from_chars stops at the first character that is no digit, so the end is compared to refuse
// 640px. An empty side and a number too large for int come back as errors.
int readSide(std::string_view text, std::string_view whole) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kLargestSide) {
        fail("--size takes WIDTHxHEIGHT in pixels, not \"" + std::string(whole) + "\"");
    }
    return value;
}

// Splits at the first x: 960x640 gives 960 and 640, while 1x2x3 leaves 2x3 for the height, which
// readSide refuses.
void readSize(const std::string& text, Options& options) {
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos) {
        fail("--size takes WIDTHxHEIGHT in pixels, not \"" + text + "\"");
    }
    options.width = readSide(std::string_view(text).substr(0, cross), text);
    options.height = readSide(std::string_view(text).substr(cross + 1), text);
}

// A variable that is set but empty counts as unset.
fs::path defaultDataDirectory() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        return fs::path(data) / "quazel";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / ".local/share/quazel";
    }
    fail("no --data folder given, and neither XDG_DATA_HOME nor HOME is set");
}

// An absent file means an empty configuration, unless it was named.
void readConfiguration(const fs::path& file, bool named, Options& options) {
    std::error_code error;
    if (!named && !fs::exists(file, error)) {
        return;
    }
    std::ifstream stream(file);
    if (!stream) {
        fail("cannot read the configuration " + file.string());
    }
    Json::CharReaderBuilder builder;
    // Without this the parser would accept a key given twice and keep one of the values.
    builder["rejectDupKeys"] = true;
    Json::Value root;
    std::string problems;
    if (!Json::parseFromStream(builder, stream, &root, &problems)) {
        // The parser's report can run over several lines; UsageError carries one.
        fail("the configuration " + file.string() +
             " is not valid JSON: " + problems.substr(0, problems.find('\n')));
    }
    if (!root.isObject()) {
        fail("the configuration " + file.string() + " must hold one JSON object");
    }
    for (const char* key : kConfigurationKeys) {
        if (!root.isMember(key)) {
            continue;
        }
        if (!root[key].isString()) {
            fail(std::string("\"") + key + "\" in " + file.string() + " must be a string");
        }
        options.configuration.emplace_back(key, root[key].asString());
    }
}

} // namespace

Options parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    std::optional<fs::path> data;
    std::optional<fs::path> configuration;
    std::optional<fs::path> app;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // Steps index onto the value, so the loop goes on behind it. The next argument is taken as
        // it is, even when it starts with a dash.
        const auto value = [&]() -> const std::string& {
            if (index + 1 >= arguments.size()) {
                fail(argument + " needs a value");
            }
            return arguments[++index];
        };
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--size") {
            readSize(value(), options);
        } else if (argument == "--data") {
            data = value();
        } else if (argument == "--config") {
            configuration = value();
        } else if (argument == "--drive") {
            options.driveFile = value();
        } else if (argument.starts_with("-")) {
            fail("unknown option " + argument);
        } else if (app) {
            fail("only one APP_DIR may be given");
        } else {
            app = argument;
        }
    }
    std::error_code error;
    if (!app) {
        fail("no APP_DIR given");
    }
    if (!fs::is_directory(*app, error)) {
        fail("APP_DIR " + app->string() + " is not a folder");
    }
    options.appDirectory = withSlash(*app);
    if (options.driveFile && !fs::is_regular_file(*options.driveFile, error)) {
        fail("the drive file " + options.driveFile->string() + " does not exist");
    }
    readConfiguration(configuration.value_or(*app / "app.json"), configuration.has_value(), options);

    const fs::path writable = data.value_or(defaultDataDirectory());
    // The error is not looked at; what counts is whether a folder is there afterwards. One that
    // existed already passes, a file of that name does not.
    fs::create_directories(writable, error);
    if (!fs::is_directory(writable, error)) {
        fail("cannot make the data folder " + writable.string());
    }
    options.dataDirectory = withSlash(writable);
    return options;
}

} // namespace desktop
