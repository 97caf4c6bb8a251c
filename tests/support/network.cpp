/*
 * Runs the RMI layer by hand: each tick moves the manual clock and then fires the reactor once.
 * Whatever has to wait, such as connecting, accepting, receiving or the shutdown, passes a
 * condition to runUntil(), which ticks until it holds. Sessions are remembered by url, so that the
 * destructor can remove their communicators before it closes the singletons. The functions at the
 * end build frames byte by byte, for tests that talk through a raw socket.
 */
#include "tests/support/network.h"

#include "framework/messaging/reactor.h"
#include "framework/rmi/communicator_manager.h"
#include "framework/rmi/end_point_manager.h"
#include "framework/rmi/object_adapter.h"
#include "framework/rmi/rmi_server.h"
#include "framework/rmi/session_manager.h"
#include "framework/transport/asio_net_connection_impl.h"

#include <bit>
#include <chrono>
#include <thread>
#include <tuple>

namespace support {
namespace {

using namespace cde;
using namespace cdf;
using Socket = CASIONetConnectionImpl;

// runUntil() compares these before and after a tick; a change in any of them counts as activity.
auto activity() {
    return std::tuple(Socket::_countMbSend.count.get(), Socket::_countMbRecv.count.get(),
                      CRMIConnection::_count.count.get());
}

} // namespace

// The clock member is built before this body runs, so the server already starts on manual time.
Network::Network() {
    CRMIServer::instance()->init(0, nullptr, nullptr);
    CRMIServer::instance()->start();
}

Network::~Network() {
    for (const std::string& url : _urls) {
        abandon(url);
    }
    CEndPointManager::instance()->close();
    // The condition itself ticks a second at each check, which brings timeouts on quickly. The
    // singletons are closed only once both counts are zero.
    runUntil([this] {
        tick(1000);
        return Socket::_count.count.get() == 0 && CRMIConnection::_count.count.get() == 0;
    });
    CReactor::closeSingleton();
    CSessionManager::closeSingleton();
    CObjectAdapter::closeSingleton();
}

void Network::tick(long long milliseconds) {
    _clock.advance(milliseconds);
    CReactor::instance()->fireEvent();
}

void Network::runUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The condition is checked before each tick, so one that already holds costs no time.
    for (unsigned int quietTicks = 1; !condition();) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("the network never got there");
        }
        const auto before = activity();
        // Quiet ticks 1, 2, 4, 8 and so on move the clock by 1 ms and the others by 0, so 1000
        // quiet ticks in a row add only 10 ms. Activity starts the count again at 1.
        tick(std::has_single_bit(quietTicks) ? 1 : 0);
        quietTicks = activity() == before ? quietTicks + 1 : 1;
        if (quietTicks > 3) {
            std::this_thread::yield();
        }
    }
}

void Network::settle() {
    for (int round = 0; round < 5; ++round) {
        tick();
    }
}

CHandle<CClientSession> Network::openSession(const std::string& url,
                                             const CHandle<IRMIConnectionEvent>& listener) {
    _urls.push_back(url);
    CHandle<CClientSession> session;
    CCommunicatorManager::instance()->createSession(static_cast<int>(_urls.size()), url, session, listener);
    return session;
}

void Network::connect(const CHandle<CClientSession>& session) {
    const auto previous = session->getConnection();
    session->getCommunicator()->setConnecting(false);
    session->getCommunicator()->connect();
    // Waits for a change from the earlier connection, since on a reconnect the old one may still
    // be set.
    runUntil([&] { return session->getConnection() != previous; });
}

void Network::abandon(const std::string& url) {
    CHandle<CCommunicator> communicator;
    CCommunicatorManager::instance()->removeCommunicator(url, communicator);
}

CHandle<CEndPoint> Network::listen(const std::string& name) {
    auto endPoint = makeHandle<CEndPoint>();
    endPoint->setName(name);
    CEndPointManager::instance()->insertEndPoint(SInetAddress("127.0.0.1:0"), endPoint);
    return endPoint;
}

RawSocket Network::accept(RawListener& listener) {
    std::optional<RawSocket> accepted;
    runUntil([&] {
        auto next = listener.accept();
        // A filled socket never has the descriptor -1, so this is true as soon as one is accepted.
        return next && accepted.emplace(std::move(*next)).descriptor() != -1;
    });
    return std::move(*accepted);
}

std::string Network::receive(RawSocket& socket, std::size_t count) {
    std::string data;
    runUntil([&] {
        // Asks only for what is missing, so later bytes stay in the socket for the next call.
        data += socket.read(count - data.size());
        return data.size() == count || socket.sawEnd();
    });
    return data;
}

void Network::send(RawSocket& socket, std::string_view data) {
    runUntil([&] {
        data.remove_prefix(socket.send(data));
        return data.empty();
    });
}

std::string frameOf(const std::vector<std::string>& records) {
    std::string group;
    for (const std::string& record : records) {
        const int size = static_cast<int>(record.size());
        // Sizes up to 254 take one byte. From 255 on, FF comes first and four bytes follow: 300
        // gives FF 2C 01 00 00.
        group += size < 255 ? std::string(1, static_cast<char>(size)) : '\xFF' + littleEndian(size);
        group += record;
    }
    return '\x10' + littleEndian(static_cast<int>(group.size())) + group;
}

std::string littleEndian(int value) {
    return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
            static_cast<char>(value >> 24)};
}

} // namespace support
