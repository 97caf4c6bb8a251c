#pragma once

#include "framework/rmi/rmi_object.h"

namespace cde {

class CSession;

// The base of the proxies that encode the calls of one interface.
class CRMIProxyObject : public CRMIObject {
public:
    CRMIProxyObject();
    ~CRMIProxyObject() override;

    void bindSession(const cdf::CHandle<CSession>& session);
    cdf::CHandle<CSession> getSession() const;

    void setIndenty(const Engine::RMI::SIdentity& identity) { _identity = identity; }
    void getIndenty(Engine::RMI::SIdentity& identity) const { identity = _identity; }
    const Engine::RMI::SIdentity& getIndenty() const { return _identity; }

    static cdf::CCountHandler _count;

private:
    cdf::CHandle<CSession> _session;
    Engine::RMI::SIdentity _identity;
    cdf::CCounted<_count> _counted;
};

} // namespace cde
