#pragma once

#include "framework/rmi/session.h"

#include <vector>

namespace cde {

// What a servant, a call object or a hook knows of one call.
class CContext {
public:
    CContext() = default;
    // For a call over that session and its current connection.
    explicit CContext(const cdf::CHandle<CSession>& over)
        : connection(over->getConnection()), session(over) {}

    cdf::CHandle<CRMIConnection> connection;
    cdf::CHandle<CSession> session;
    // Of a received reply: an ERMIDispatchStatus.
    int dispatchStatus = 0;
    int messageId = 0;
    // When an incoming call arrived.
    cdf::CDateTime time{0, 0};
    // For the application.
    std::vector<unsigned char> extraBuffer;
    int extraInt = 0;
};

} // namespace cde
