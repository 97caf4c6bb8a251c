#include "framework/transport/net_connection.h"

namespace cdf {

INetConnection::INetConnection() = default;
INetConnection::~INetConnection() = default;

int INetConnection::close() {
    const auto socket = _socket.get();
    if (socket) {
        socket->close();
    }
    return socket ? 0 : -1;
}

int INetConnection::close(const CInterval& delay) {
    const auto socket = _socket.get();
    if (socket) {
        socket->close(delay);
    }
    return socket ? 0 : -1;
}

int INetConnection::sendData(const void* data, unsigned int length, void* context) {
    const auto socket = _socket.get();
    return socket ? socket->sendData(data, length, context) : -1;
}

void INetConnection::address(SInetAddress& local, SInetAddress& remote) {
    if (const auto socket = _socket.get()) {
        socket->address(local, remote);
    }
}

std::uint64_t INetConnection::getSendSize() {
    const auto socket = _socket.get();
    return socket ? socket->getSendSize() : 0;
}

std::uint64_t INetConnection::getRecvSize() {
    const auto socket = _socket.get();
    return socket ? socket->getRecvSize() : 0;
}

CHandle<INetConnectionImpl> INetConnection::getConnectionImpl() const {
    return _socket.get();
}

void INetConnection::setConnectionImpl(const CHandle<INetConnectionImpl>& socket) {
    _socket.set(socket);
}

void INetConnectionImpl::setRecvBuffSize(int size) {
    if (size > kMinRecvBuffSize) {
        _recvBuffSize = size;
    }
}

} // namespace cdf
