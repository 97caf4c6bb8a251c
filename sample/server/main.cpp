// sample_server [--port N] [--files FOLDER [--files-port N]]: the sample game's server
// (see docs/sample-protocol.md) and, with a folder, the server of its updates, which serves that folder's
// files over HTTP.
#include "file_server.h"
#include "framework/messaging/reactor.h"
#include "framework/rmi/rmi_server.h"
#include "framework/util/date_time.h"
#include "framework/util/exception.h"
#include "game_server.h"

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string_view>
#include <thread>

namespace {

constexpr int kDefaultPort = 7301;
constexpr int kDefaultFilesPort = 7302;
// How long the loop rests between ticks; a reply waits at most this long to be read.
constexpr auto kRest = std::chrono::milliseconds(2);

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) {
    stopRequested = 1;
}

void logLine(const std::string& text) {
    const std::string line = "[server] " + text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

struct Options {
    int port = kDefaultPort;
    // Empty when no files are served.
    std::string files;
    int filesPort = kDefaultFilesPort;
};

// A whole number from 0 to the largest, or none.
std::optional<int> numberOf(std::string_view text, int largest) {
    int number = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < 0 || number > largest) {
        return std::nullopt;
    }
    return number;
}

// The options of the command line, or none when the line is bad.
std::optional<Options> optionsOf(int argc, char** argv) {
    Options options;
    for (int index = 1; index < argc; index += 2) {
        const std::string_view name = argv[index];
        if (index + 1 == argc) {
            return std::nullopt;
        }
        const std::string_view value = argv[index + 1];
        std::optional<int> number = 0;
        if (name == "--port") {
            number = numberOf(value, 65535);
            options.port = number.value_or(0);
        } else if (name == "--files-port") {
            number = numberOf(value, 65535);
            options.filesPort = number.value_or(0);
        } else if (name == "--files" && !value.empty()) {
            options.files = value;
        } else {
            return std::nullopt;
        }
        if (!number) {
            return std::nullopt;
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = optionsOf(argc, argv);
    if (!options) {
        std::fputs(
            "usage: sample_server [--port N] [--files FOLDER [--files-port N]], with each port from 0\n"
            "(any free port) to 65535\n",
            stderr);
        return 2;
    }

    cde::CRMIServer::instance()->init(0, nullptr, nullptr);
    struct sigaction action {};
    action.sa_handler = requestStop;
    for (const int signal : {SIGINT, SIGTERM}) {
        sigaction(signal, &action, nullptr);
    }

    sample::GameServer server(logLine);
    try {
        logLine("listening on " + server.listen("127.0.0.1:" + std::to_string(options->port)).toString());
    } catch (...) {
        logLine("cannot listen on port " + std::to_string(options->port) + ": " +
                cdf::currentException("unknown failure").message);
        return 1;
    }
    sample::FileServer files(options->files, logLine);
    if (!options->files.empty()) {
        const std::optional<int> filesPort = files.listen(options->filesPort);
        if (!filesPort) {
            logLine("cannot serve files on port " + std::to_string(options->filesPort));
            return 1;
        }
        logLine("serving files on 127.0.0.1:" + std::to_string(*filesPort));
    }
    while (stopRequested == 0) {
        cdf::CDateTime::updateThreadDt();
        cdf::CReactor::instance()->fireEvent();
        std::this_thread::sleep_for(kRest);
    }
    logLine("stopping");
    return 0;
}
