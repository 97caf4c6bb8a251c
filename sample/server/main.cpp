// sample_server [--port N]: the sample game's server; see docs/sample-protocol.md.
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

// The port of the command line, or none when the line is bad.
std::optional<int> portOf(int argc, char** argv) {
    if (argc == 1) {
        return kDefaultPort;
    }
    if (argc != 3 || std::string_view(argv[1]) != "--port") {
        return std::nullopt;
    }
    const std::string_view text = argv[2];
    int port = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) {
        return std::nullopt;
    }
    return port;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<int> port = portOf(argc, argv);
    if (!port) {
        std::fputs("usage: sample_server [--port N], with N from 0 (any free port) to 65535\n", stderr);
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
        logLine("listening on " + server.listen("127.0.0.1:" + std::to_string(*port)).toString());
    } catch (...) {
        logLine("cannot listen on port " + std::to_string(*port) + ": " +
                cdf::currentException("unknown failure").message);
        return 1;
    }
    while (stopRequested == 0) {
        cdf::CDateTime::updateThreadDt();
        cdf::CReactor::instance()->fireEvent();
        std::this_thread::sleep_for(kRest);
    }
    logLine("stopping");
    return 0;
}
