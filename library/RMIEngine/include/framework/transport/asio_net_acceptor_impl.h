#pragma once

#include "framework/transport/asio_net_connection_impl.h"
#include "framework/transport/net_acceptor.h"

namespace cdf {

// A listening socket that accepts, in the poll of CCdfAsio, until it is closed.
class CASIONetAcceptorImpl : public INetAcceptorImpl {
public:
    CASIONetAcceptorImpl();

    // The exception names the step that failed; the binding may then be tried again.
    int binding(const SInetAddress& address) override;
    int close() override;
    SInetAddress getLocalAddress() override;

private:
    void accept();
    void acceptLater();
    void onAccepted(const CHandle<CASIONetConnectionImpl>& socket, const std::error_code& error);
    void make_handler(const CHandle<CASIONetConnectionImpl>& socket);

    // Guards the listening socket, which another thread may close.
    CLightLock _lock;
    asio::ip::tcp::acceptor _listener;
};

} // namespace cdf
