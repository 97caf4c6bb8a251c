#pragma once

#include "framework/transport/inet_address.h"
#include "framework/util/handle.h"
#include "framework/util/interval.h"
#include "framework/util/locked.h"

namespace cdf {

class INetConnectionImpl;

// One connection as the layer above sees it. It and its socket hold each other: the implementer breaks
// that with setConnectionImpl(nullptr) when the connection has ended.
class INetConnection : public virtual CRefShared {
public:
    INetConnection();
    ~INetConnection() override;

    // False closes the socket again, without a further event.
    virtual bool onConnected() = 0;
    // False: reading has ended, which is reported once. True: a write has failed.
    virtual void onClosed(bool deferred) = 0;
    // The bytes are valid during the call only. False ends the reading.
    virtual bool onRecv(void* data, unsigned int length) = 0;
    // The asio socket reports neither of these.
    virtual void onError(int code) = 0;
    virtual void onSend(int length, bool succeeded, const void* context) = 0;

    // These three give -1 without a socket.
    int close();
    virtual int close(const CInterval& delay);
    int sendData(const void* data, unsigned int length, void* context);

    void address(SInetAddress& local, SInetAddress& remote);
    // Byte totals; 0 without a socket.
    virtual std::uint64_t getSendSize();
    virtual std::uint64_t getRecvSize();
    int getMsgInSendCount() const { return 0; }

    CHandle<INetConnectionImpl> getConnectionImpl() const;
    void setConnectionImpl(const CHandle<INetConnectionImpl>& socket);
    bool isClient() const { return _client; }
    void setClient(bool client) { _client = client; }

private:
    CLocked<CHandle<INetConnectionImpl>> _socket;
    bool _client = false;
};

// The socket behind a connection. Make its settings before it is opened.
class INetConnectionImpl : public virtual CRefShared {
public:
    static constexpr int kMinRecvBuffSize = 4096;

    virtual void close() = 0;
    virtual void close(const CInterval& delay) = 0;
    // Copies the bytes. 0 if they are on their way, else -1.
    virtual int sendData(const void* data, unsigned int length, void* context) = 0;
    virtual void address(SInetAddress& local, SInetAddress& remote) = 0;
    virtual std::uint64_t getSendSize() { return 0; }
    virtual std::uint64_t getRecvSize() { return 0; }

    void setNetConnection(const CHandle<INetConnection>& connection) { _connection.set(connection); }
    CHandle<INetConnection> getNetConnction() const { return _connection.get(); }

    // Ignored unless it is above the minimum.
    void setRecvBuffSize(int size);
    void setSendBuffSize(int size) { _sendBuffSize = size; }
    void setNodelay(bool noDelay) { _noDelay = noDelay; }
    void setLogError(bool logError) { _logError = logError; }

protected:
    int _recvBuffSize = kMinRecvBuffSize;
    int _sendBuffSize = 65536;
    bool _noDelay = false;
    bool _logError = false;

private:
    CLocked<CHandle<INetConnection>> _connection;
};

} // namespace cdf
