#pragma once

#include "framework/rmi/client_session.h"
#include "framework/rmi/connection_factory.h"
#include "framework/transport/net_connector.h"

namespace cde {

// The client's end of one server: it connects, and makes the connections of one client session.
class CCommunicator : public cdf::INetConnector, public CConnectionFactory {
public:
    CCommunicator();

    // 0 if a connect has been started or is under way; -1 without a URL.
    virtual int connect();
    using INetConnector::connect;
    // Set by connect(). A failed connect clears it; after one that succeeds, that is up to the listener.
    bool isConnecting() const { return _connecting; }
    void setConnecting(bool connecting) { _connecting = connecting; }
    // Throws unless a blocking look-up gives both an address and a port.
    static void checkAddress(const std::string& url);

    // "host:port".
    void setServerURL(const std::string& url) { _serverURL = url; }
    const std::string& getServerURL() const { return _serverURL; }
    void setConnectionEvent(const cdf::CHandle<IRMIConnectionEvent>& event) { _connectionEvent.set(event); }
    cdf::CHandle<IRMIConnectionEvent> getConnectionEvent() const { return _connectionEvent.get(); }
    void setBindingSession(const cdf::CHandle<CClientSession>& session) { _session.set(session); }
    cdf::CHandle<CClientSession> getBindingSession() const { return _session.get(); }
    void setPrepareCommandHandler(const cdf::CHandle<IPrepareOutCommandHandler>& hook) { _outHook = hook; }
    cdf::CHandle<IPrepareOutCommandHandler> getPrepareCommandHandler() const { return _outHook; }

    bool onMakeHandler(const cdf::CHandle<cdf::INetConnectionImpl>& socket,
                       cdf::CHandle<cdf::INetConnection>& connection) override;
    void onConnectError(int code, const void* context) override;
    void onConnectSuccess(const void*) override {}

private:
    std::string _serverURL;
    std::atomic<bool> _connecting = false;
    cdf::CLocked<cdf::CHandle<CClientSession>> _session;
    cdf::CLocked<cdf::CHandle<IRMIConnectionEvent>> _connectionEvent;
    cdf::CHandle<IPrepareOutCommandHandler> _outHook;
};

} // namespace cde
