/*
 * Plain TCP over loopback for the far side of a connection under test. Reads and writes return at
 * once, with nothing done if the socket is not ready, so a caller repeats them between network
 * ticks. Failures in setting up throw through check(), while a failed send counts as 0 bytes and a
 * failed read marks the end.
 */
#include "tests/support/raw_socket.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <utility>

namespace support {
namespace {

int check(int result) {
    if (result == -1) {
        throw std::system_error(errno, std::generic_category(), "raw socket");
    }
    return result;
}

// Adds no members to sockaddr_in, so sizeof(Loopback) is the length that the socket calls expect.
struct Loopback : sockaddr_in {
    explicit Loopback(int port) : sockaddr_in{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}} {}
    sockaddr* generic() { return reinterpret_cast<sockaddr*>(this); }
};

} // namespace

RawSocket::RawSocket(int descriptor) : _descriptor(check(descriptor)) {
    const int on = 1;
    // Sends small writes at once instead of holding them back until earlier data is acknowledged.
    setsockopt(_descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// The source is left with -1, which close() skips, so the descriptor is closed once.
RawSocket::RawSocket(RawSocket&& other) noexcept
    : _descriptor(std::exchange(other._descriptor, -1)), _ended(other._ended) {}

RawSocket RawSocket::connectTo(int port) {
    RawSocket connected(socket(AF_INET, SOCK_STREAM, 0));
    check(connect(connected._descriptor, Loopback(port).generic(), sizeof(Loopback)));
    return connected;
}

std::size_t RawSocket::send(std::string_view data) {
    // A full buffer and an error both give 0. MSG_NOSIGNAL keeps a closed peer from killing the
    // process with SIGPIPE.
    return std::max<ssize_t>(::send(_descriptor, data.data(), data.size(), MSG_DONTWAIT | MSG_NOSIGNAL), 0);
}

std::string RawSocket::read(std::size_t limit) {
    char buffer[1 << 16];
    const ssize_t count = recv(_descriptor, buffer, std::min(limit, sizeof buffer), MSG_DONTWAIT);
    // EAGAIN only means that nothing has arrived yet. Once set, the mark stays.
    _ended = _ended || count == 0 || (count == -1 && errno != EAGAIN);
    return {buffer, buffer + std::max<ssize_t>(count, 0)};
}

bool RawSocket::hasEnded() {
    while (!read().empty()) {
    }
    return _ended;
}

void RawSocket::waitUntilDelivered() {
    // Starts at 1 so that the queue is asked at least once.
    for (int unacknowledged = 1; unacknowledged > 0;) {
        check(ioctl(_descriptor, TIOCOUTQ, &unacknowledged));
    }
}

void RawSocket::close() {
    if (_descriptor != -1) {
        ::close(std::exchange(_descriptor, -1));
    }
}

void RawSocket::reset() {
    // A linger time of zero makes close() drop unsent data and send a reset.
    const linger atOnce{1, 0};
    setsockopt(_descriptor, SOL_SOCKET, SO_LINGER, &atOnce, sizeof atOnce);
    close();
}

RawListener::RawListener(int backlog) : _socket(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0)) {
    Loopback address(0);
    socklen_t size = sizeof address;
    check(bind(_socket.descriptor(), address.generic(), size));
    check(listen(_socket.descriptor(), backlog));
    // Binding to port 0 let the system choose, so the real port is read back here.
    check(getsockname(_socket.descriptor(), address.generic(), &size));
    _port = ntohs(address.sin_port);
}

std::optional<RawSocket> RawListener::accept() {
    const int descriptor = ::accept(_socket.descriptor(), nullptr, nullptr);
    return descriptor == -1 ? std::nullopt : std::make_optional<RawSocket>(descriptor);
}

void RawListener::refuse() {
    // Stopping to listen gives a chosen port back, so it is bound again by its number.
    check(shutdown(_socket.descriptor(), SHUT_RDWR));
    bind(_socket.descriptor(), Loopback(_port).generic(), sizeof(Loopback));
}

} // namespace support
