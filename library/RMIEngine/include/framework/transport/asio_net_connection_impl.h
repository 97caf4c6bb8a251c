#pragma once

#include "framework/transport/net_connection.h"
#include "framework/util/bytes_buffer.h"

#include <asio/ip/tcp.hpp>

#include <list>

namespace cdf {

// One TCP socket with its receive loop and its queue of sends. Its events come from the poll of
// CCdfAsio, and an operation under way keeps it alive. It always sets TCP_NODELAY and logs errors.
class CASIONetConnectionImpl : public INetConnectionImpl {
public:
    CASIONetConnectionImpl();

    // Reports onConnected() and starts to read. If that is refused or anything throws, the socket is
    // closed and lets go of its connection.
    virtual void open();
    // Operations under way end as failures, and are reported as such.
    void close() override;
    void close(const CInterval&) override {}
    int sendData(const void* data, unsigned int length, void* context) override;
    void address(SInetAddress&, SInetAddress&) override {}
    std::uint64_t getSendSize() override { return _bytesSent; }
    std::uint64_t getRecvSize() override { return _bytesReceived; }

    // For connecting or accepting, before open().
    asio::ip::tcp::socket& getSocket() { return _socket; }

    static CCountHandler _count;
    static CCountHandler _countMbSend;
    static CCountHandler _countMbInSend;
    static CCountHandler _countMbRecv;

private:
    void detach();
    CHandle<INetConnection> connectionOrClose();
    void startRead();
    void onRead(const std::error_code& error, std::size_t count);
    void startNextSend();
    void startWrite();
    void onWritten(const std::error_code& error, std::size_t count);

    // Guards the socket and the sends. It is never held during an event.
    CLightLock _lock;
    asio::ip::tcp::socket _socket;
    CBytesBuffer _received{0};
    // One buffer for each sendData(); the first is being written, up to _written so far.
    std::list<CBytesBuffer> _sends;
    std::size_t _written = 0;
    std::list<CBytesBuffer> _spare;
    std::atomic<std::uint64_t> _bytesSent = 0;
    std::atomic<std::uint64_t> _bytesReceived = 0;
    CCounted<_count> _counted;
};

} // namespace cdf
