#include "framework/rmi/client_session.h"

#include "framework/rmi/communicator.h"
#include "framework/rmi/keep_active.h"

namespace cde {

using namespace cdf;
using KeepActiveProxy = cde_proxy::Engine::RMI::IKeepActive;

CClientSession::CClientSession() : CSession(true), _keepActiveProxy(makeHandle<KeepActiveProxy>()) {
    getKeepActivePrx()->bindSession(this);
}

CClientSession::~CClientSession() = default;

void CClientSession::bindCommunicator(const CHandle<CCommunicator>& communicator) {
    if (_communicator.set(communicator) != communicator && communicator) {
        communicator->setBindingSession(this);
    }
}

CHandle<CCommunicator> CClientSession::getCommunicator() const {
    return _communicator.get();
}

void CClientSession::keepActive() {
    if (const auto proxy = CHandle<KeepActiveProxy>::dynamicCast(getKeepActivePrx())) {
        proxy->keepActive_async(nullptr, 0);
    }
}

bool CClientSession::abandon() {
    const CHandle<CClientSession> self = this;
    const auto communicator = _communicator.set(nullptr);
    if (!communicator) {
        return false;
    }
    communicator->setBindingSession(nullptr);
    _keepActiveProxy.set(nullptr);
    return CSession::abandon();
}

} // namespace cde
