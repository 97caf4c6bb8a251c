#include "framework/rmi/rmi_proxy_object.h"

#include "framework/rmi/session.h"

namespace cde {

CDF_LOAD_FIRST cdf::CCountHandler CRMIProxyObject::_count("CRMIProxyObject");

CRMIProxyObject::CRMIProxyObject() = default;
CRMIProxyObject::~CRMIProxyObject() = default;

void CRMIProxyObject::bindSession(const cdf::CHandle<CSession>& session) {
    _session = session;
}

cdf::CHandle<CSession> CRMIProxyObject::getSession() const {
    return _session;
}

} // namespace cde
