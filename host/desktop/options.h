#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace desktop {

// What the command line and the app's configuration ask for.
struct Options {
    bool headless = false;
    int width = 960;
    int height = 640;
    // The app's read-only package, and the writable path; both end in "/".
    std::string appDirectory;
    std::string dataDirectory;
    std::optional<std::filesystem::path> driveFile;
    // Names and values of app.json, in its order. An absent key is left out.
    std::vector<std::pair<std::string, std::string>> configuration;
};

// A mistake in the command line or the configuration. Its text is one line for the user.
struct UsageError {
    std::string text;
};

// Reads the arguments after the program's name, and the configuration; makes the writable path.
// Throws UsageError.
Options parseOptions(const std::vector<std::string>& arguments);

constexpr const char* kUsage =
    "usage: quazel [--headless] [--size WxH] [--data DIR] [--config FILE] [--drive FILE.lua] APP_DIR";

} // namespace desktop
