#pragma once

#include "framework/util/handle.h"

namespace cde {

class CRMIConnection;
class CSession;

// The listener to the connections of a client session. Its events come inside the reactor's tick.
class IRMIConnectionEvent : public cdf::CRefShared {
public:
    // The session has the connection already. A throw from here turns into a connect error.
    virtual void onConnected(const cdf::CHandle<CRMIConnection>& connection,
                             cdf::CHandle<CSession>& session) = 0;
    // Comes before the session's pending calls fail.
    virtual void onClosed(const cdf::CHandle<CRMIConnection>& connection) = 0;
    // The session is empty if it has been abandoned meanwhile.
    virtual void onConnectError(const std::string& url, const cdf::CHandle<CSession>& session, int code) = 0;
};

// Sends the calls that waited for the connection, or fails them, and lets the communicator connect again.
// With a listener that does not call these, waiting calls end by their time-out or by the close.
class CRMIConnectionEvent : public IRMIConnectionEvent {
public:
    void onConnected(const cdf::CHandle<CRMIConnection>& connection,
                     cdf::CHandle<CSession>& session) override;
    void onClosed(const cdf::CHandle<CRMIConnection>& connection) override;
    void onConnectError(const std::string& url, const cdf::CHandle<CSession>& session, int code) override;
};

} // namespace cde
