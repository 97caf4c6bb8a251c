#include "framework/rmi/connection_event.h"

#include "framework/rmi/communicator.h"
#include "framework/rmi/incomming.h"
#include "framework/rmi/outgoing.h"
#include "framework/rmi/rmi_exception.h"

namespace cde {

using namespace cdf;

void CRMIConnectionEvent::onConnected(const CHandle<CRMIConnection>& connection, CHandle<CSession>& session) {
    const auto client = CHandle<CClientSession>::dynamicCast(session);
    if (!connection || !client) {
        return;
    }
    BindList failed;
    {
        std::lock_guard guard(client->getStatusLock());
        COutgoing::dispatchWaitMessage(session, connection, failed);
        client->getCommunicator()->setConnecting(false);
    }
    CIncomming::proccessExceptionList(session, failed, CConnectionWriteException());
}

void CRMIConnectionEvent::onClosed(const CHandle<CRMIConnection>& connection) {
    if (const auto session = connection->getSessionUnlessReplaced()) {
        CIncomming::proccessCloseException(session);
    }
}

void CRMIConnectionEvent::onConnectError(const std::string&, const CHandle<CSession>& session, int) {
    const auto client = CHandle<CClientSession>::dynamicCast(session);
    if (!client) {
        return;
    }
    std::lock_guard guard(client->getStatusLock());
    CIncomming::proccessConnectException(session);
    // A call object may have abandoned the session just now.
    if (const auto communicator = client->getCommunicator()) {
        communicator->setConnecting(false);
    }
}

} // namespace cde
