#pragma once

#include "framework/transport/net_connection.h"

namespace cdf {

class INetAcceptorImpl;

// Accepts server connections. Hold it in a handle: it stays alive while it listens.
class INetAcceptor : public virtual CRefShared {
public:
    INetAcceptor();
    ~INetAcceptor() override;

    // Listens on the address's numbers until close(). Returns 1, or throws std::system_error.
    virtual int binding(const SInetAddress& address);
    // Connections already accepted go on.
    virtual int close();
    // Where it listens, which tells the port after binding to port 0. Zeros while it does not listen.
    SInetAddress getLocalAddress() const;

    // Asked first for each peer. False drops the socket.
    virtual bool onCheckAddress(const SInetAddress& local, const SInetAddress& remote) = 0;
    // Fills in the connection that is to own the socket. False drops the socket.
    virtual bool onMakeHandler(const CHandle<INetConnectionImpl>& socket,
                               CHandle<INetConnection>& connection) = 0;

private:
    const CHandle<INetAcceptorImpl> _impl;
};

class INetAcceptorImpl : public virtual CRefShared {
public:
    virtual int binding(const SInetAddress& address) = 0;
    virtual int close() = 0;
    virtual SInetAddress getLocalAddress() = 0;

    // Not a reference, since the acceptor holds this object. Work under way holds the acceptor.
    void setAcceptor(INetAcceptor* acceptor) { _acceptor = acceptor; }
    CHandle<INetAcceptor> getAcceptor() const { return _acceptor.load(); }

private:
    std::atomic<INetAcceptor*> _acceptor = nullptr;
};

} // namespace cdf
