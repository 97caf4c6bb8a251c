/*
 * Makes outgoing connections in three asynchronous stages: look up the address, connect a new
 * socket to one of the results, then let the connector supply the INetConnection and open it.
 * Errors from these stages meet in reportError(), which tells the connector. The callbacks hold
 * handles to this object and to the connector, so both last until the outcome is known.
 */
#include "framework/transport/asio_net_connector_impl.h"

#include "framework/transport/io_service.h"
#include "framework/util/logger.h"

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>

namespace cdf {

CASIONetConnectorImpl::CASIONetConnectorImpl() : _resolver(CCdfAsio::instance()->getService()) {}

// The return value of 0 says only that the attempt was started; its outcome comes later through
// the connector.
int CASIONetConnectorImpl::connect(const SInetAddress& address, void*) {
    if (!address.portTextFits()) {
        // Fails as a look-up that finds no such service does, in a later poll.
        asio::post(_resolver.get_executor(), [self = CHandle(this), keptAlive = getConnector()] {
            // The empty results are not looked at, since handle_to_connect() returns early on an
            // error.
            self->handle_to_connect(asio::error::service_not_found, {});
        });
        return 0;
    }
    _resolver.async_resolve(address.getIpStr(), address.getPortStr(), Resolver::address_configured,
                            [self = CHandle(this), keptAlive = getConnector()](
                                const std::error_code& error, const Resolver::results_type& results) {
                                self->handle_to_connect(error, results);
                            });
    return 0;
}

void CASIONetConnectorImpl::handle_to_connect(const std::error_code& error,
                                              const Resolver::results_type& results) {
    if (error) {
        CLogger::instance(nullptr)->cclog("qz to connect error:%s", error.message().c_str());
        reportError(error);
        return;
    }
    if (!results.empty()) {
        CLogger::instance(nullptr)->cclog("qz to connect host:%s", results.begin()->host_name().c_str());
    }
    const auto socket = makeHandle<CASIONetConnectionImpl>();
    // Tries the results in order until one connects, and the handler receives an error only if
    // none does. The captured handle keeps the socket in existence meanwhile.
    asio::async_connect(socket->getSocket(), results,
                        [self = CHandle(this), keptAlive = getConnector(),
                         socket](const std::error_code& outcome, const asio::ip::tcp::endpoint&) {
                            self->handle_connect(socket, outcome);
                        });
}

void CASIONetConnectorImpl::handle_connect(const CHandle<CASIONetConnectionImpl>& socket,
                                           std::error_code error) {
    if (!error) {
        // A failure while setting up the connection is logged and reported in the same way as a
        // failed connect.
        error = make_handler(socket);
    }
    if (error) {
        CLogger::instance(nullptr)->cclog("qz connect error:%s", error.message().c_str());
        reportError(error);
    }
}

std::error_code CASIONetConnectorImpl::make_handler(const CHandle<CASIONetConnectionImpl>& socket) {
    try {
        const auto connector = getConnector();
        CHandle<INetConnection> connection;
        // A connector that declines gets no error report: the empty code returned below counts as
        // success.
        if (connector && connector->onMakeHandler(socket, connection)) {
            socket->setNetConnection(connection);
            socket->open();
        }
        return {};
    } catch (const std::system_error& failure) {
        return failure.code();
    } catch (...) {
        // An exception without an error code still has to reach the connector as a number, so this
        // one stands for it.
        return asio::error::connection_aborted;
    }
}

void CASIONetConnectorImpl::reportError(const std::error_code& error) {
    if (const auto connector = getConnector()) {
        // Only the number is passed on, without the error's category.
        connector->onConnectError(error.value(), nullptr);
    }
}

} // namespace cdf
