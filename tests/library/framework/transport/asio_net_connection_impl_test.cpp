/*
 * Runs the socket layer against raw loopback sockets and checks what it reports. Client is
 * connector and connection in one, so the events of both roles land in one list in the order they
 * came. The Socket fixture starts connections, and the tests run the loop with runUntil, tick or
 * settle before they compare events, reads and byte counts. The last test posts handlers to the
 * event loop alone.
 */
#include "framework/transport/asio_net_connection_impl.h"

#include "framework/transport/io_service.h"
#include "framework/transport/net_connector.h"
#include "tests/support/bytes.h"
#include "tests/support/network.h"

#include <asio/post.hpp>
#include <gmock/gmock.h>
#include <malloc.h>

namespace cdf {
namespace {

using namespace support;

using testing::ElementsAre;
using testing::IsEmpty;

// A connector that is its own connection, and records what the socket layer tells it.
struct Client : INetConnector, INetConnection {
    bool onMakeHandler(const CHandle<INetConnectionImpl>& made,
                       CHandle<INetConnection>& connection) override {
        socket = CHandle<CASIONetConnectionImpl>::dynamicCast(made);
        INetConnection::setConnectionImpl(made);
        connection = this;
        prepare();
        return true;
    }
    void onConnectError(int code, const void*) override { events.push_back("error " + std::to_string(code)); }
    bool onConnected() override {
        events.push_back("connected");
        return acceptsConnection;
    }
    bool onRecv(void* data, unsigned int length) override {
        reads.push_back(toString(data, length));
        // The read is recorded first, so a test still sees data that is then refused or met with a
        // throw.
        return reads.back() == "throw" ? throw CException() : reads.back() != "refuse";
    }
    void onClosed(bool deferred) override { events.push_back(deferred ? "write failed" : "read ended"); }
    void onConnectSuccess(const void*) override {}
    void onError(int) override {}
    void onSend(int, bool, const void*) override {}

    void send(const std::string& data) { EXPECT_EQ(sendData(data.data(), data.size(), nullptr), 0); }

    std::function<void()> prepare = [] {};
    bool acceptsConnection = true;
    CHandle<CASIONetConnectionImpl> socket;
    std::vector<std::string> events;
    std::vector<std::string> reads;
};

class Socket : public testing::Test, public Network {
protected:
    ~Socket() override {
        // The close comes first, while the base still has its implementation; then both the base
        // and the socket handle let go of it.
        client->INetConnection::close();
        client->INetConnection::setConnectionImpl(nullptr);
        client->socket.reset();
    }

    void startConnect(const std::string& url) {
        SInetAddress address;
        address.strFromString(url);
        // A result of 0 means just that the attempt has begun: a port name that cannot be resolved
        // gives 0 too, and its error arrives later as an event.
        EXPECT_EQ(client->connect(address, nullptr), 0);
    }

    RawSocket connected() {
        client->events.clear();
        startConnect(listener.url());
        // The first event ends the wait, whether it is a success or an error.
        runUntil([&] { return !client->events.empty(); });
        return accept(listener);
    }

    RawListener listener;
    const CHandle<Client> client = makeHandle<Client>();
};

TEST_F(Socket, SendsInOrderThroughShortWritesWithoutHoardingMemory) {
    RawSocket peer = connected();
    client->socket->getSocket().set_option(asio::socket_base::send_buffer_size(65536));
    std::string expected(3'000'000, 0);
    // The pattern repeats every 251 bytes, which divides no power of two, so a lost or repeated
    // block shows: 65536 bytes on, it has moved by 25 places.
    std::generate(expected.begin(), expected.end(), [count = 0]() mutable { return ++count % 251; });
    client->send("");
    client->send(expected);

    // Blocks that malloc maps separately are counted in hblkhd and not in uordblks, so both are
    // added. The 200 sends may add under 1000 bytes each on average, far less than a fresh copy of
    // the waiting 3,000,000 bytes would take.
    const auto heapInUse = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
    const std::size_t before = heapInUse();
    std::string tail;
    for (int number = 0; number < 200; ++number) {
        client->send(std::to_string(number));
        tail += std::to_string(number);
    }
    EXPECT_LT(heapInUse(), before + 200'000);

    expected += tail;
    EXPECT_TRUE(receive(peer, expected.size()) == expected);
    runUntil([&] { return client->getSendSize() == expected.size(); });
}

TEST_F(Socket, OnePollDrainsWhatHasArrivedInReadsOfTheReceiveSize) {
    client->prepare = [&] {
        client->socket->setRecvBuffSize(8192);
        // The reads of 8192 expected below show that this later, smaller size does not replace the
        // first.
        client->socket->setRecvBuffSize(100);
    };
    RawSocket peer = connected();
    ASSERT_EQ(peer.send(std::string(20'000, 'x')), 20'000U);
    // All the bytes must be there before the single tick, or it could find fewer. The 20,000 then
    // split into 8192, 8192 and 3616.
    peer.waitUntilDelivered();
    tick();
    EXPECT_THAT(client->reads,
                ElementsAre(testing::SizeIs(8192), testing::SizeIs(8192), testing::SizeIs(3616)));
    EXPECT_EQ(client->getRecvSize(), 20'000U);
}

TEST_F(Socket, TheEndOfReadingIsReportedOnceWhateverItsCause) {
    for (const char* last : {"refuse", "throw", ""}) {
        RawSocket peer = connected();
        peer.send(last);
        peer.close();
        // Waits for the first event after "connected"; settle then gives a second report the
        // chance to show.
        runUntil([&] { return client->events.size() > 1; });
        settle();
        EXPECT_THAT(client->events, ElementsAre("connected", "read ended")) << last;
    }
}

TEST_F(Socket, ClosingWithAWriteUnderWayFailsBothDirections) {
    const RawSocket stalled = connected();
    // The peer never reads, so this outgrows the socket buffers and the write is still pending at
    // the close.
    client->send(std::string(30'000'000, 'x'));
    settle();
    client->INetConnection::close();
    settle();
    EXPECT_THAT(client->events, testing::UnorderedElementsAre("connected", "read ended", "write failed"));
}

TEST_F(Socket, ARefusedConnectionIsClosedWithoutAFurtherEvent) {
    client->acceptsConnection = false;
    RawSocket peer = connected();
    runUntil([&] { return peer.hasEnded(); });
    EXPECT_EQ(client->sendData("x", 1, nullptr), -1);
    EXPECT_THAT(client->events, ElementsAre("connected"));
}

TEST_F(Socket, EveryFailureToConnectIsReportedOnce) {
    // prepare runs inside onMakeHandler, so the socket is closed under the layer, which then
    // reports EBADF.
    client->prepare = [&] { client->socket->getSocket().close(); };
    connected();
    listener.refuse();
    for (const std::string& url : {listener.url(), std::string("127.0.0.1:no-such-service")}) {
        const std::size_t before = client->events.size();
        startConnect(url);
        runUntil([&] { return client->events.size() > before; });
    }
    settle();
    const auto error = [](int code) { return "error " + std::to_string(code); };
    EXPECT_THAT(client->events,
                ElementsAre(error(EBADF), error(ECONNREFUSED), error(asio::error::service_not_found)));
}

TEST_F(Socket, APortPastTheLastFailsToConnectInsteadOfReachingItsLow16Bits) {
    // With a listener on port 50000 this asks for 115536 and 246608, which are both 50000 in their
    // low 16 bits. Cutting them down would reach the listener and record "connected".
    for (const int past : {65536, 65536 * 3}) {
        const std::size_t before = client->events.size();
        startConnect("127.0.0.1:" + std::to_string(listener.port() + past));
        runUntil([&] { return client->events.size() > before; });
    }
    settle();
    const std::string error = "error " + std::to_string(asio::error::service_not_found);
    EXPECT_THAT(client->events, ElementsAre(error, error));
}

TEST_F(Socket, AConnectTriesEachAddressOfTheHost) {
    // An empty host gives the loopback addresses, and only the IPv4 one is listened on.
    startConnect(":" + std::to_string(listener.port()));
    runUntil([&] { return !client->events.empty(); });
    EXPECT_THAT(client->events, ElementsAre("connected"));
}

TEST_F(Socket, AClosedConnectorHearsNothingMore) {
    startConnect(listener.url());
    client->INetConnector::close();
    RawSocket peer = accept(listener);
    // The peer sees its end even though the client is told nothing, so the closed connector does
    // not leave the connection open.
    runUntil([&] { return peer.hasEnded(); });
    EXPECT_THAT(client->events, IsEmpty());
    EXPECT_THROW(client->connect({}, nullptr), CNullHandleException);
}

TEST(IoService, SurvivesAThrowAndRunsUntilItIsEnded) {
    CCdfAsio service;
    int ran = 0;
    asio::post(service.getService(), [] { throw 1; });
    asio::post(service.getService(), [&] { ++ran; });
    // The throw may cut the first call short, so a second one picks up what is left.
    service.runEventLoop();
    service.runEventLoop();
    EXPECT_EQ(ran, 1);

    // ran goes from 1 to 2 only if endEventLoop returns 0, and run returns because a handler ended
    // the loop from within.
    asio::post(service.getService(), [&] { ran += 1 + service.endEventLoop(); });
    EXPECT_TRUE(service.run());
    EXPECT_EQ(ran, 2);
}

} // namespace
} // namespace cdf
