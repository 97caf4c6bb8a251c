/*
 * Listens on one TCP address and accepts peers one after another: accept() starts the wait,
 * onAccepted() hands the socket to make_handler() and calls accept() again. After an error the
 * next attempt waits for a timer, and closing the listener ends the chain. Pending callbacks hold
 * handles to this object and to its acceptor. _lock guards the listener and must be recursive,
 * since binding() calls accept() and close() while holding it.
 */
#include "framework/transport/asio_net_acceptor_impl.h"

#include "framework/transport/io_service.h"
#include "framework/util/logger.h"
#include "framework/util/type_transform.h"

#include <asio/io_context.hpp>
#include <asio/steady_timer.hpp>

namespace cdf {
namespace {

using asio::ip::tcp;

constexpr int kBacklog = 128;
constexpr std::chrono::milliseconds kPauseAfterError(100);

SInetAddress toAddress(const tcp::endpoint& endpoint) {
    SInetAddress address;
    address.ip = endpoint.address().to_v4().to_uint();
    address.port = endpoint.port();
    return address;
}

} // namespace

CASIONetAcceptorImpl::CASIONetAcceptorImpl() : _listener(CCdfAsio::instance()->getService()) {}

int CASIONetAcceptorImpl::binding(const SInetAddress& address) {
    const auto results = tcp::resolver(_listener.get_executor())
                             .resolve(address.ipToString(), CTypeTransform(int{address.port}).toString(),
                                      tcp::resolver::address_configured);
    const tcp::endpoint endpoint = *results.begin();

    std::lock_guard guard(_lock);
    // Outside the try block, so a second binding() that fails here because the listener is already
    // open leaves that listener running.
    _listener.open(endpoint.protocol());
    try {
        // Has to come before bind to have an effect on it.
        _listener.set_option(asio::socket_base::reuse_address(true));
        _listener.bind(endpoint);
        _listener.listen(kBacklog);
    } catch (...) {
        close();
        throw;
    }
    accept();
    return 1;
}

int CASIONetAcceptorImpl::close() {
    std::lock_guard guard(_lock);
    // Cancels a pending accept, which then completes with operation_aborted and is not retried.
    _listener.close();
    return 0;
}

SInetAddress CASIONetAcceptorImpl::getLocalAddress() {
    std::lock_guard guard(_lock);
    return _listener.is_open() ? toAddress(_listener.local_endpoint()) : SInetAddress();
}

void CASIONetAcceptorImpl::accept() {
    std::lock_guard guard(_lock);
    // The pause timer may fire after close(); this test is what stops the chain then.
    if (!_listener.is_open()) {
        return;
    }
    const auto socket = makeHandle<CASIONetConnectionImpl>();
    _listener.async_accept(socket->getSocket(),
                           [self = CHandle(this), keptAlive = getAcceptor(),
                            socket](const std::error_code& error) { self->onAccepted(socket, error); });
}

// An error such as "too many open files" comes again at once, and would keep the poll from returning.
void CASIONetAcceptorImpl::acceptLater() {
    // The handler holds the timer, because destroying it would cancel the wait.
    const auto timer = std::make_shared<asio::steady_timer>(_listener.get_executor(), kPauseAfterError);
    timer->async_wait(
        [self = CHandle(this), keptAlive = getAcceptor(), timer](const std::error_code&) { self->accept(); });
}

void CASIONetAcceptorImpl::onAccepted(const CHandle<CASIONetConnectionImpl>& socket,
                                      const std::error_code& error) {
    if (!error) {
        // What goes wrong with one peer costs only its socket.
        ignoreExceptions([&] { make_handler(socket); });
        accept();
        return;
    }
    CLogger::instance(nullptr)->cclog("qz accept error:%s", error.message().c_str());
    if (error != asio::error::operation_aborted) {
        acceptLater();
    }
}

void CASIONetAcceptorImpl::make_handler(const CHandle<CASIONetConnectionImpl>& socket) {
    const auto acceptor = getAcceptor();
    CHandle<INetConnection> connection;
    // The addresses are checked before a handler is made. If the peer has already gone,
    // remote_endpoint may throw, which onAccepted() absorbs.
    if (acceptor &&
        acceptor->onCheckAddress(toAddress(socket->getSocket().local_endpoint()),
                                 toAddress(socket->getSocket().remote_endpoint())) &&
        acceptor->onMakeHandler(socket, connection)) {
        connection->setClient(false);
        // Must precede open(), which calls onConnected on this connection.
        socket->setNetConnection(connection);
        socket->open();
    }
}

} // namespace cdf
