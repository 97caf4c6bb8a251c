#pragma once

#include "framework/transport/net_connection.h"

namespace cdf {

class INetConnectorImpl;

// Opens client connections. Hold it in a handle: a connect under way keeps it alive.
class INetConnector : public virtual CRefShared {
public:
    INetConnector();
    ~INetConnector() override;

    // After close(), these two throw CNullHandleException.
    virtual int open();
    // Uses the address's texts, and returns 0 at once; the outcome comes in a later poll.
    virtual int connect(const SInetAddress& address, void* context);
    // Connects under way end without an event.
    virtual void close();

    // Fills in the connection that is to own the socket. False drops the socket.
    virtual bool onMakeHandler(const CHandle<INetConnectionImpl>& socket,
                               CHandle<INetConnection>& connection) = 0;
    virtual void onConnectError(int code, const void* context) = 0;
    // The asio connector does not report this.
    virtual void onConnectSuccess(const void* context) = 0;

    CHandle<INetConnectorImpl> getConnectionImpl() const;
    void setConnectionImpl(const CHandle<INetConnectorImpl>& impl);

private:
    CLocked<CHandle<INetConnectorImpl>> _impl;
};

class INetConnectorImpl : public virtual CRefShared {
public:
    virtual int open() = 0;
    virtual int connect(const SInetAddress& address, void* context) = 0;

    // Not a reference, since the connector holds this object. Work under way holds the connector.
    void setConnector(INetConnector* connector) { _connector = connector; }
    // Empty once the connector has closed.
    CHandle<INetConnector> getConnector() const { return _connector.load(); }

private:
    std::atomic<INetConnector*> _connector = nullptr;
};

} // namespace cdf
