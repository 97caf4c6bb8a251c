/*
 * Joins one TCP socket to an INetConnection. open() starts a loop in which startRead() and
 * onRead() pass received bytes to onRecv until an error or a refusal leads to onClosed. sendData()
 * copies its bytes into the _sends queue, where only the front buffer is being written, and
 * onWritten() moves on to the next. _lock guards the socket and the queues. Once the connection
 * handle has been dropped, the next callback or send closes the socket.
 */
#include "framework/transport/asio_net_connection_impl.h"

#include "framework/transport/io_service.h"
#include "framework/util/logger.h"

#include <asio/io_context.hpp>

namespace cdf {

CDF_LOAD_FIRST CCountHandler CASIONetConnectionImpl::_count("CASIONetConnectionImpl");
CDF_LOAD_FIRST
CCountHandler CASIONetConnectionImpl::_countMbSend("CASIONetConnectionImpl Message_Block Send");
CDF_LOAD_FIRST
CCountHandler CASIONetConnectionImpl::_countMbInSend("CASIONetConnectionImpl Message_Block In Send");
CDF_LOAD_FIRST
CCountHandler CASIONetConnectionImpl::_countMbRecv("CASIONetConnectionImpl Message_Block Recv");

CASIONetConnectionImpl::CASIONetConnectionImpl() : _socket(CCdfAsio::instance()->getService()) {}

// The connection must be set beforehand. A refusal by onConnected detaches quietly, while an
// exception detaches and is passed on to the caller.
void CASIONetConnectionImpl::open() {
    try {
        std::error_code error;
        if (_socket.non_blocking(true, error)) {
            throw std::system_error(error, "io_control");
        }
        _socket.set_option(asio::ip::tcp::no_delay(true));
        // Needs its full size before startRead(), which offers exactly getDataSize() bytes to the
        // socket.
        _received.resize(_recvBuffSize);
        if (getNetConnction()->onConnected()) {
            startRead();
        } else {
            detach();
        }
    } catch (...) {
        detach();
        throw;
    }
}

void CASIONetConnectionImpl::close() {
    std::lock_guard guard(_lock);
    // The overloads with an error code do not throw, so closing a socket that is unconnected or
    // already closed does no harm.
    std::error_code ignored;
    _socket.shutdown(asio::socket_base::shutdown_both, ignored);
    _socket.close(ignored);
}

void CASIONetConnectionImpl::detach() {
    close();
    setNetConnection(nullptr);
}

// The returned handle keeps the connection in the caller's hands for the whole callback, even if
// detach() drops the member meanwhile.
CHandle<INetConnection> CASIONetConnectionImpl::connectionOrClose() {
    CHandle<INetConnection> connection = getNetConnction();
    if (!connection) {
        close();
    }
    return connection;
}

void CASIONetConnectionImpl::startRead() {
    std::lock_guard guard(_lock);
    _socket.async_receive(asio::buffer(_received.getData(), _received.getDataSize()),
                          [self = CHandle(this)](const std::error_code& error, std::size_t count) {
                              self->onRead(error, count);
                          });
}

void CASIONetConnectionImpl::onRead(const std::error_code& error, std::size_t count) {
    const auto connection = connectionOrClose();
    if (!connection) {
        return;
    }
    bool goOn = !error;
    if (error) {
        CLogger::instance(nullptr)->cclog("qz recv data error:%s", error.message().c_str());
    } else if (count > 0) {
        _bytesReceived += count;
        _countMbRecv.count.increment();
        // A throw counts as a refusal: with no read under way, nothing else would ever end the connection.
        goOn = false;
        ignoreExceptions([&] { goOn = connection->onRecv(_received.getData(), count); });
    }
    if (goOn) {
        // Started only after onRecv has returned, since the next read overwrites the same buffer.
        startRead();
    } else {
        connection->onClosed(false);
    }
}

int CASIONetConnectionImpl::sendData(const void* data, unsigned int length, void*) {
    if (!connectionOrClose()) {
        return -1;
    }
    std::lock_guard guard(_lock);
    if (_spare.empty()) {
        _spare.emplace_back(static_cast<int>(length));
    }
    _spare.front().append(data, static_cast<int>(length));
    // Splicing moves the list node without copying, so the buffer a pending write points to stays
    // where it is.
    _sends.splice(_sends.end(), _spare, _spare.begin());
    // One entry means that the queue was empty and no write is running. Otherwise onWritten() gets
    // to this buffer in its turn.
    if (_sends.size() == 1) {
        startNextSend();
    }
    return 0;
}

void CASIONetConnectionImpl::startNextSend() {
    _countMbSend.count.increment();
    _countMbInSend.count.increment();
    _written = 0;
    startWrite();
}

void CASIONetConnectionImpl::startWrite() {
    const CBytesBuffer& bytes = _sends.front();
    // A send may take only part of the bytes. If 600 of 1000 went out, the next one starts at
    // offset 600 and offers the other 400.
    _socket.async_send(asio::buffer(bytes.getData(), bytes.getDataSize()) + _written,
                       [self = CHandle(this)](const std::error_code& error, std::size_t count) {
                           self->onWritten(error, count);
                       });
}

void CASIONetConnectionImpl::onWritten(const std::error_code& error, std::size_t count) {
    const auto connection = connectionOrClose();
    if (!connection) {
        return;
    }
    std::unique_lock guard(_lock);
    if (error) {
        _sends.clear();
        // Released first so that onClosed does not run under the lock.
        guard.unlock();
        CLogger::instance(nullptr)->cclog("qz send data error:%s", error.message().c_str());
        connection->onClosed(true);
        return;
    }
    _bytesSent += count;
    _written += count;
    if (_written < static_cast<std::size_t>(_sends.front().getDataSize())) {
        startWrite();
        return;
    }
    // Buffers in _spare must be empty, because sendData() appends to whatever the first one holds.
    _sends.front().clear();
    _spare.splice(_spare.begin(), _sends, _sends.begin());
    if (!_sends.empty()) {
        startNextSend();
    }
}

} // namespace cdf
