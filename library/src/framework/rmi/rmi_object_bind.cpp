#include "framework/rmi/rmi_object_bind.h"

#include "framework/rmi/incomming.h"
#include "framework/rmi/invoke_event.h"
#include "framework/rmi/outgoing.h"
#include "framework/rmi/rmi_exception.h"

namespace cde {

using namespace cdf;
using namespace Engine::RMI;

CDF_LOAD_FIRST CCountHandler CRMIObjectBind::_count("CRMIObjectBind");

CRMIObjectBind::CRMIObjectBind(const CDateTime& created) : _createTime(created) {}

CRMIObjectBind::~CRMIObjectBind() = default;

CHandle<CRMIObjectBind> CRMIObjectBind::borrow() {
    CHandle<CRMIObjectBind> bind = Pool::instance()->get();
    bind->setNoDelete(true);
    bind->setCallModel(CallModelAsync);
    return bind;
}

int CRMIObjectBind::decRef() {
    if (!dropReference()) {
        return 0;
    }
    if (isNoDelete()) {
        Pool::instance()->put(this);
    } else {
        delete this;
    }
    return 1;
}

void CRMIObjectBind::reset() {
    setMessageId(0);
    _outgoingStatus = OutGoingNothingReceived;
    _waitKind = WaitCall;
    _rejected = false;
    _object.reset();
    if (_buffer) {
        _buffer->clear();
    }
    _invokeEvent.reset();
    _session.reset();
}

void CRMIObjectBind::__back(const CContext& context, CSerializeStream& reply) {
    reply.setUseBitMark(true);
    const auto object = getRMIObject();
    if (!object) {
        return;
    }
    try {
        if (context.dispatchStatus == DispatchOK) {
            object->__response(reply);
            return;
        }
        CException failure = CTimeOutException();
        if (context.dispatchStatus != DispatchTimeOut) {
            reply.read(failure);
        }
        CIncomming::backException(object, failure);
    } catch (const CException& failure) {
        CIncomming::backException(object, failure);
    }
}

int CRMIObjectBind::handleTimeout(const CDateTime&, const void*) {
    CIncomming::proccessTimeoutException(this);
    return 0;
}

void CRMIObjectBind::__perpareToDispatch(CSerializeStream& out, ERMIDispatchStatus status) {
    SRMIReturn header;
    COutgoing::perpareToDispatch(out, {.messageId = getMessageId()}, header, status);
}

void CRMIObjectBind::__response(CSerializeStream& reply, ERMIDispatchStatus status) {
    if (!_session) {
        return;
    }
    CContext context(std::exchange(_session, nullptr));
    context.dispatchStatus = status;
    context.messageId = getMessageId();
    context.time = _createTime;
    COutgoing::dispatch(context, reply, _call, {});
}

void CRMIObjectBind::__exception(const CException& exception) {
    const PooledStream reply = PooledStream::borrow();
    __perpareToDispatch(*reply, DispatchException);
    reply->write(exception);
    __response(*reply, DispatchException);
}

void CRMIObjectBind::setSession(const CHandle<CSession>& session) {
    _session = session;
}

CHandle<CSession> CRMIObjectBind::getSession() const {
    return _session;
}

void CRMIObjectBind::setInvokeEvent(const CHandle<CInvokeEvent>& event) {
    _invokeEvent = event;
}

CHandle<CInvokeEvent> CRMIObjectBind::getInvokeEvent() const {
    return _invokeEvent;
}

} // namespace cde
