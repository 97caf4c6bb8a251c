#include "engine/core/main_thread_queue.h"
#include "engine/network/http_client.h"
#include "tests/support/http_test_server.h"
#include "tests/support/threads.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Runs the main thread's tasks until `done` holds, for at most ten seconds.
template <class Predicate>
bool pumpUntil(Predicate done) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < end) {
        eng::runMainThreadTasks();
        std::this_thread::sleep_for(100us);
    }
    return done();
}

void send(const std::string& url, int& answered) {
    auto request = eng::makeRef<eng::HttpRequest>();
    request->setRequestType(eng::HttpRequest::Type::kGet);
    request->setUrl(url);
    request->setResponseCallback([&answered](eng::HttpClient*, eng::HttpResponse* response) {
        answered += response->isSucceed() ? 1 : 0;
    });
    eng::HttpClient::getInstance()->send(request.get());
}

// Goal: "connections" 1, the connections that 100 GETs in a row, each sent once the one before has
// been answered, open to a new server.
void HundredGetsInARow(benchmark::State& state) {
    long connections = 0;
    long rounds = 0;
    for (auto _ : state) {
        support::HttpTestServer server;
        server.on("/a", support::serve({.text = "a"}));
        int answered = 0;
        for (int count = 1; count <= 100; ++count) {
            send(server.url("/a"), answered);
            if (!pumpUntil([&] { return answered == count; })) {
                return state.SkipWithError("a GET was not answered");
            }
        }
        connections += server.acceptedConnections();
        ++rounds;
    }
    state.counters["connections"] = static_cast<double>(connections) / static_cast<double>(rounds);
}
BENCHMARK(HundredGetsInARow)->Unit(benchmark::kMillisecond)->Iterations(3);

// Goal: "peakThreads" 8 and "pauses" near 1: eight requests that each wait 200 ms at the server run side
// by side. "threadsLeft" at most 2: the network threads still alive once they are all answered, counted
// by the client and by the system.
void EightSlowRequestsSideBySide(benchmark::State& state) {
    constexpr auto kPause = 200ms;
    int peak = 0;
    double pauses = 0;
    long left = 0;
    long systemLeft = 0;
    for (auto _ : state) {
        eng::HttpClient::destroyInstance();
        {
            support::HttpTestServer server;
            server.on("/slow", support::serve({.text = "slow", .pauseAfter = 0, .pauseFor = kPause}));
            const auto start = std::chrono::steady_clock::now();
            int answered = 0;
            for (int count = 0; count < 8; ++count) {
                send(server.url("/slow"), answered);
            }
            if (!pumpUntil([&] {
                    peak = std::max(peak, eng::HttpClient::getRunningThreads());
                    return answered == 8;
                })) {
                return state.SkipWithError("the slow requests were not answered");
            }
            pauses = std::chrono::duration<double>(std::chrono::steady_clock::now() - start) / kPause;
            pumpUntil([] { return eng::HttpClient::getRunningThreads() <= 2; });
            left = eng::HttpClient::getRunningThreads();
        }
        // Ended threads leave the system's list a little later.
        pumpUntil([&] { return support::threadsNamed(eng::HttpClient::kThreadName) <= left; });
        systemLeft = support::threadsNamed(eng::HttpClient::kThreadName);
    }
    eng::HttpClient::destroyInstance();
    state.counters["peakThreads"] = peak;
    state.counters["pauses"] = pauses;
    state.counters["threadsLeft"] = static_cast<double>(left);
    state.counters["systemThreadsLeft"] = static_cast<double>(systemLeft);
}
BENCHMARK(EightSlowRequestsSideBySide)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
