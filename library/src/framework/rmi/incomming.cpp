#include "framework/rmi/incomming.h"

#include "framework/messaging/reactor.h"
#include "framework/rmi/rmi_config.h"
#include "framework/rmi/rmi_exception.h"

namespace cde {
namespace {

using namespace cdf;

bool cancelTimeOut(const CIncomming::Bind& bind) {
    return CReactor::instance()->cancel(bind, nullptr) > 0;
}

} // namespace

bool CIncomming::prepare(const Session& session, Engine::RMI::SRMICall& call, const Bind& bind) {
    bind->setRejected(true);
    call.messageId = session->insertBackObject(bind);
    if (call.messageId < 1) {
        backException(bind->getRMIObject(), CRMIException("CRMIUserException insert back object exception"));
        return true;
    }
    // Set first: the timer may fire on another thread.
    bind->setMessageId(call.messageId);
    const CInterval timeOut = CRMIConfig::instance()->getTimeOut();
    if (CReactor::instance()->schedule(bind, nullptr, timeOut, CInterval::_zero) != -1) {
        bind->setRejected(false);
        return true;
    }
    bind->setMessageId(0);
    if (session->removeBackObject(call.messageId)) {
        backException(bind->getRMIObject(), CRMIException("CRMIUserException schedule time exception"));
    }
    return true;
}

bool CIncomming::prepareIncomming(const Session& session, int messageId, Bind& bind) {
    return session && session->findRemoveBackObject(messageId, bind) && cancelTimeOut(bind);
}

void CIncomming::backException(const CHandle<CRMIObject>& object, const CException& exception) {
    if (object) {
        ignoreExceptions([&] { object->cdeException(exception); });
    }
}

bool CIncomming::proccessException(const Session& session, int messageId, const CException& exception) {
    Bind bind;
    if (!prepareIncomming(session, messageId, bind)) {
        return false;
    }
    backException(bind->getRMIObject(), exception);
    return true;
}

void CIncomming::proccessExceptionList(const Session& session, const BindList& binds,
                                       const CException& exception) {
    for (const Bind& bind : binds) {
        // A redirected call has another session's message id, which here may be an unrelated call's.
        if (bind->getWaitKind() == CRMIObjectBind::WaitCall) {
            proccessException(session, bind->getMessageId(), exception);
        }
    }
}

void CIncomming::proccessTimeoutException(const Bind& bind) {
    if (const auto session = bind->getSession()) {
        session->removeBackObject(bind->getMessageId());
        backException(bind->getRMIObject(), CTimeOutException());
    }
}

void CIncomming::proccessConnectException(const Session& session) {
    BindList waiting;
    session->peekWaitToSendMessage(waiting);
    proccessExceptionList(session, waiting, CConnectionNotConnectException());
}

void CIncomming::proccessCloseException(const Session& session) {
    BindList pending;
    session->peekAllMessage(pending);
    for (const Bind& bind : pending) {
        if (cancelTimeOut(bind)) {
            backException(bind->getRMIObject(), CConnectionClosedException());
        }
    }
}

} // namespace cde
