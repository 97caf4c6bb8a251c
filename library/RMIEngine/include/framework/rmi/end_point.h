#pragma once

#include "framework/rmi/connection_factory.h"
#include "framework/transport/ip_check.h"
#include "framework/transport/net_acceptor.h"

namespace cde {

// A server's listening address. Its name selects the servants that CObjectAdapter gives its sessions.
class CEndPoint : public cdf::INetAcceptor, public CConnectionFactory {
public:
    CEndPoint();

    // For the owner's use.
    void setId(int id) { _id = id; }
    int getId() const { return _id; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setPrepareCommandHandler(const cdf::CHandle<IPrepareCommandHandler>& hook) {
        _prepareHandler = hook;
    }
    cdf::CHandle<IPrepareCommandHandler> getPrepareCommandHandler() const { return _prepareHandler; }
    void setNodelay(bool noDelay) { _noDelay = noDelay; }
    // Screens every peer.
    cdf::CIpCheck& getIpCheck() { return _ipCheck; }
    // Each connection gets a copy.
    cdf::CCDCheck& getCDCheck() { return _cdCheck; }

    bool onCheckAddress(const cdf::SInetAddress& local, const cdf::SInetAddress& remote) override;
    bool onMakeHandler(const cdf::CHandle<cdf::INetConnectionImpl>& socket,
                       cdf::CHandle<cdf::INetConnection>& connection) override;

private:
    int _id = 0;
    std::string _name;
    cdf::CHandle<IPrepareCommandHandler> _prepareHandler;
    bool _noDelay = false;
    cdf::CIpCheck _ipCheck;
    cdf::CDateTime _lastIpSweep;
    cdf::CCDCheck _cdCheck;
};

} // namespace cde
