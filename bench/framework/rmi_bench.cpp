/*
 * Measures the RMI client over loopback connections: round trips, batching, pending calls, frame
 * decoding, pushes and idle ticks. Round trips go to a servant in this process, while the other
 * networked cases hold a raw socket in the server's place and write any replies themselves, so
 * that no servant's work is counted. The benchmark thread drives the client by ticking it, and
 * results show up in recording objects or in static counters of the connection class. Those
 * counters are shared by the whole process, so they are read as differences.
 */
#include "bench/support/measure.h"
#include "framework/rmi/communicator.h"
#include "framework/rmi/object_adapter.h"
#include "framework/transport/asio_net_connection_impl.h"
#include "framework/transport/cdf_protocol.h"
#include "tests/support/bytes.h"
#include "tests/support/network.h"
#include "tests/support/recording_sink.h"
#include "tests/support/rmi_peers.h"

#include <asio/io_context.hpp>
#include <sys/resource.h>

namespace {

using namespace cde;
using namespace cdf;
using namespace support;
using asio::ip::tcp;

// Both sides make the same number of trips in a run, so the ratio of the runs is also the ratio
// per trip.
constexpr int kTrips = 2000;

// Two sockets that pass one small message back and forth, polled like the framework's.
class BarePingPong {
public:
    BarePingPong() {
        tcp::acceptor acceptor(_service, {asio::ip::address_v4::loopback(), 0});
        // The kernel completes the handshake into the listener's backlog, so this blocking connect
        // returns although accept comes after it on the same thread.
        _client.connect(acceptor.local_endpoint());
        acceptor.accept(_server);
        _client.set_option(tcp::no_delay(true));
        _server.set_option(tcp::no_delay(true));
        echo();
    }

    void run(int trips) {
        for (; trips > 0; --trips) {
            bool answered = false;
            _client.async_send(asio::buffer(_request), [](auto, auto) {});
            _client.async_receive(asio::buffer(_reply), [&](auto, auto) { answered = true; });
            // poll() runs the handlers that are ready and returns without blocking, so the loop
            // spins until the reply arrives. The same calls also run the echoing side.
            while (!answered) {
                _service.poll();
            }
        }
    }

private:
    void echo() {
        _server.async_receive(asio::buffer(_echoed), [this](const std::error_code& error, std::size_t count) {
            if (!error) {
                _server.async_send(asio::buffer(_echoed, count), [](auto, auto) {});
                // Each receive serves one message, so the chain arms itself again. An error ends
                // it, as a closed socket would otherwise fail again at once, without end.
                echo();
            }
        });
    }

    // Declared before the sockets, because they are built on it and must be destroyed before it.
    asio::io_context _service;
    tcp::socket _client{_service};
    tcp::socket _server{_service};
    char _request[19] = {};
    char _echoed[4096];
    char _reply[4096];
};

// A connected client whose server the benchmark plays.
struct RawServer : Network {
    RawSocket connected() {
        connect(session);
        return accept(listener);
    }

    // These three members initialize in this order: the session needs the listener's URL, and
    // connected() needs both.
    RawListener listener;
    const CHandle<CClientSession> session = openSession(listener.url());
    RawSocket peer = connected();
};

// Goals: a ratio of at most 2, and nothing constructed after the warm-up.
void RoundTripsAgainstBareAsio(benchmark::State& state) {
    Network network;
    CObjectAdapter::instance()->addObject("game", 0, new Servant(kEcho));
    const auto session = network.openSession(network.listen("game")->getLocalAddress().toString());
    network.connect(session);
    const auto callObject = makeHandle<Call>();
    const bench::Work roundTrips = [&] {
        for (int trip = 0; trip < kTrips; ++trip) {
            // The call object serves every trip, so the ending of the previous trip must go first,
            // or the wait below would finish at once.
            callObject->endings.clear();
            call(session, kEcho, 0, "hi", callObject);
            while (callObject->endings.empty()) {
                network.tick(1);
            }
        }
    };
    // Between calls every bind and stream is in its pool, and the pools never shrink.
    const auto pooled = [] {
        return CRMIObjectBind::Pool::instance()->available() + PooledStream::Pool::instance()->available();
    };
    // The warm-up fills the pools with as many objects as a trip needs; only what is added to them
    // later counts as constructed.
    roundTrips();
    const std::size_t warm = pooled();
    BarePingPong bare;
    bench::compare(state, roundTrips, [&] { bare.run(kTrips); });
    // With 40 objects pooled after the warm-up and 43 now, this reports 3. It is read before the
    // further run that the next line times.
    state.counters["constructed"] = pooled() - warm;
    state.counters["trips_per_s"] = kTrips / bench::secondsOf(roundTrips);
}
BENCHMARK(RoundTripsAgainstBareAsio)->Unit(benchmark::kMillisecond);

// Goal: one of each.
void ThousandCallsInOneTick(benchmark::State& state) {
    RawServer server;
    for ([[maybe_unused]] const auto iteration : state) {
        const int before = CASIONetConnectionImpl::_countMbSend.count.get();
        for (int count = 0; count < 1000; ++count) {
            call(server.session, kEcho, 0, "", nullptr);
        }
        server.tick();
        // Assigned rather than added, so the counters show the last iteration's figures.
        state.counters["writes"] = CASIONetConnectionImpl::_countMbSend.count.get() - before;

        // A fresh decoder splits what the peer received into packets, which shows how many frames
        // the writes carried.
        CCdfProtocol frames(0x80000, 0, false, 0, false);
        RecordingSink sink;
        sink.feed(frames, server.peer.read());
        state.counters["frames"] = sink.packets.size();
    }
}
BENCHMARK(ThousandCallsInOneTick)->Unit(benchmark::kMicrosecond);

// Goal: a ratio of at most 15, for making the calls and answering them last to first.
void Pending100000Against10000(benchmark::State& state) {
    RawServer server;
    // The replies need the ids of the calls, and the requests are not read. The ids are therefore
    // counted along, on the rule that the session numbers its calls 1, 2, 3 and so on across runs.
    int lastId = 0;
    const auto run = [&](int count) {
        const auto callObject = makeHandle<Call>();
        for (int made = 0; made < count; ++made) {
            call(server.session, kEcho, 0, "", callObject);
        }
        lastId += count;
        const std::string front = bytes("01 c0 01");
        // The inner loop does the counting down, 1000 ids to a frame, so count must be a multiple
        // of 1000 or the last frame would run past the first id of this run. After a run of
        // 100,000, a run of 10,000 answers ids 110,000 down to 100,001 in ten frames.
        for (int id = lastId; id > lastId - count;) {
            std::vector<std::string> replies;
            while (replies.size() < 1000) {
                replies.push_back(front + littleEndian(id--) + '\0');
            }
            server.send(server.peer, frameOf(replies));
        }
        // A closed connection also ends the wait, since no more answers could come through it.
        server.runUntil([&] { return server.peer.hasEnded() || std::ssize(callObject->endings) == count; });
    };
    bench::compare(
        state, [&] { run(100'000); }, [&] { run(10'000); });
}
BENCHMARK(Pending100000Against10000)->Unit(benchmark::kMillisecond);

// Goal: a ratio of about 8, which is linear.
void Bytewise512KiBAgainst64KiB(benchmark::State& state) {
    const auto feed = [](int size) {
        // The frame is built when feed() is called, before any timing; only the decoding lies in
        // the returned function.
        return [frame = '\x10' + littleEndian(size) + std::string(size, 'x')] {
            CCdfProtocol frames(0x80000, 0, false, 0, false);
            RecordingSink sink;
            for (const char byte : frame) {
                // Handing over single bytes exposes work that is repeated for the part already
                // received: eight times the size would then cost about 64 times as much instead of
                // 8.
                frames.handleData(&byte, 1, &sink, &sink, nullptr);
            }
        };
    };
    bench::compare(state, feed(0x80000), feed(0x10000));
}
BENCHMARK(Bytewise512KiBAgainst64KiB)->Unit(benchmark::kMillisecond);

// Goal: all 2,000, which take nine reads.
void PushesDeliveredByOnePoll(benchmark::State& state) {
    RawServer server;
    PushRecorder recorder(7);
    std::string frames;
    for (int count = 0; count < 2000; ++count) {
        frames += frameOf({bytes("01 50 04 07 00 00 e9030000 0161")});
    }
    for ([[maybe_unused]] const auto iteration : state) {
        state.PauseTiming();
        recorder.pushes.clear();
        server.peer.send(frames);
        // The bytes must have arrived before the timed tick, or the count would depend on the
        // speed of the loopback and not on how much one tick reads.
        server.peer.waitUntilDelivered();
        state.ResumeTiming();
        server.tick();
        state.counters["pushes"] = recorder.pushes.size();
    }
}
BENCHMARK(PushesDeliveredByOnePoll)->Unit(benchmark::kMicrosecond)->Iterations(20);

// Goals: no allocation and no wait, with a peer that does not read and a connect that gets no answer.
void IdleTickWithStalledPeers(benchmark::State& state) {
    RawServer server;
    for (int count = 0; count < 100; ++count) {
        // Together the calls carry 30,000,000 bytes, and the peer reads none of them.
        call(server.session, kEcho, 0, std::string(300'000, 'x'));
    }
    // The system ignores connects while a listener's backlog is full.
    RawListener full(0);
    const RawSocket occupant = RawSocket::connectTo(full.port());
    const int sockets = CASIONetConnectionImpl::_count.count.get();
    server.openSession(full.url())->getCommunicator()->connect();
    // A higher count shows that the socket of the unanswered connect exists, so the measured ticks
    // run while that connect is pending.
    server.runUntil([&] { return CASIONetConnectionImpl::_count.count.get() > sockets; });

    const auto waitsSoFar = [] {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        // Voluntary context switches of this thread: the count rises when the thread gives up the
        // processor to wait, for example in a blocking call.
        return usage.ru_nvcsw;
    };
    const bench::Work tick = [&] { server.tick(0); };
    long allocations = 0;
    long waits = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        const long before = waitsSoFar();
        allocations += bench::allocationsOf(tick);
        waits += waitsSoFar() - before;
    }
    // Both counters are totals, so a single allocation in each tick would show as 100,000.
    state.counters["allocations"] = allocations;
    state.counters["waits"] = waits;
    full.refuse();
}
BENCHMARK(IdleTickWithStalledPeers)->Iterations(100'000);

} // namespace
