#pragma once

#include "framework/rmi/session.h"

namespace cde {

class CCommunicator;

// The session through which a client calls one server. Nothing reconnects it but the next call.
// It holds its keep-alive proxy and its communicator, and they hold it, until abandon().
class CClientSession : public CSession {
public:
    CClientSession();
    ~CClientSession() override;

    void bindCommunicator(const cdf::CHandle<CCommunicator>& communicator);
    // Both are empty after abandon().
    cdf::CHandle<CCommunicator> getCommunicator() const;
    cdf::CHandle<CRMIProxyObject> getKeepActivePrx() const { return _keepActiveProxy.get(); }
    // Held from "is there a connection?" until the call is queued, and while the queue is drained, so
    // that no call is left behind. It comes before the session's other locks.
    cdf::CLightLock& getStatusLock() { return _statusLock; }

    // Sends the keep-alive call, which asks for no reply.
    virtual void keepActive();
    // False, doing nothing, without a communicator.
    bool abandon() override;

private:
    cdf::CLocked<cdf::CHandle<CCommunicator>> _communicator;
    cdf::CLocked<cdf::CHandle<CRMIProxyObject>> _keepActiveProxy;
    cdf::CLightLock _statusLock;
};

} // namespace cde
