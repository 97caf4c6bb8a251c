#pragma once

#include "framework/transport/asio_net_connection_impl.h"
#include "framework/transport/net_connector.h"

namespace cdf {

// Looks a host up on asio's resolver thread, then tries its addresses in order. A connect that succeeds
// ends in onMakeHandler(); any failure up to and including onConnected() ends in onConnectError().
class CASIONetConnectorImpl : public INetConnectorImpl {
public:
    CASIONetConnectorImpl();

    int open() override { return 0; }
    int connect(const SInetAddress& address, void* context) override;

private:
    using Resolver = asio::ip::tcp::resolver;

    void handle_to_connect(const std::error_code& error, const Resolver::results_type& results);
    void handle_connect(const CHandle<CASIONetConnectionImpl>& socket, std::error_code error);
    std::error_code make_handler(const CHandle<CASIONetConnectionImpl>& socket);
    void reportError(const std::error_code& error);

    Resolver _resolver;
};

} // namespace cdf
