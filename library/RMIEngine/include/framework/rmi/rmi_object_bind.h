#pragma once

#include "framework/rmi/rmi_object.h"
#include "framework/serialize/serialize_stream.h"
#include "framework/util/date_time.h"
#include "framework/util/event_handler.h"

#include <list>

namespace cde {

class CInvokeEvent;
class CSession;

// The record of a pending call, and the handler of its time-out. On a server it stands for a call that
// its servant answers later.
class CRMIObjectBind : public cdf::IEventHandler {
public:
    using Pool = cdf::CObjectPool<CRMIObjectBind, cdf::CLightLock>;

    enum EOutGoingStatus { OutGoingNothingReceived = 0, OutGoingReplyStored = 3 };
    // What a bind that waits for a connection holds. Only a call is registered under its message id.
    enum EWaitKind { WaitCall, WaitRedirectedCall, WaitMessage };

    explicit CRMIObjectBind(const cdf::CDateTime& created = {});
    ~CRMIObjectBind() override;

    // An asynchronous bind from the pool, to which its last release returns it.
    static cdf::CHandle<CRMIObjectBind> borrow();
    // With the no-delete mark, the last release puts the bind in the pool.
    int decRef() override;
    // Lets go of the call. The create time, call model, dispatch status and RMI call stay.
    void reset();

    // Hands the reply, which stands after its header, to the call object.
    virtual void __back(const CContext& context, cdf::CSerializeStream& reply);
    int handleTimeout(const cdf::CDateTime& now, const void* arg) override;

    // A late answer needs the session, the message id and the RMI call set. It is sent only once.
    void __perpareToDispatch(cdf::CSerializeStream& out, Engine::RMI::ERMIDispatchStatus status);
    void __response(cdf::CSerializeStream& reply, Engine::RMI::ERMIDispatchStatus status);
    virtual void __exception(const cdf::CException& exception);

    void setCreateTime(const cdf::CDateTime& time) { _createTime = time; }
    const cdf::CDateTime& getCreateTime() const { return _createTime; }
    void setCallModel(Engine::RMI::ERMICallModel model) { _callModel = model; }
    Engine::RMI::ERMICallModel getCallModel() const { return _callModel; }
    void setDispatchStatus(Engine::RMI::ERMIDispatchStatus status) { _dispatchStatus = status; }
    Engine::RMI::ERMIDispatchStatus getDispatchStatus() const { return _dispatchStatus; }
    // Once it says that a reply is stored, the waiting thread may read the buffer and the dispatch status.
    void setOutgoingStatus(EOutGoingStatus status) { _outgoingStatus = status; }
    EOutGoingStatus getOutgoingStatus() const { return _outgoingStatus; }
    void setWaitKind(EWaitKind kind) { _waitKind = kind; }
    EWaitKind getWaitKind() const { return _waitKind; }
    void setMessageId(int messageId) { _messageId.set(messageId); }
    int getMessageId() const { return _messageId.get(); }
    // The call could not be registered and its call object has been told, so it must not be sent.
    void setRejected(bool rejected) { _rejected = rejected; }
    bool isRejected() const { return _rejected; }
    void setRMICall(const Engine::RMI::SRMICall& call) { _call = call; }
    const Engine::RMI::SRMICall& getRMICall() const { return _call; }

    void setRMIObject(const cdf::CHandle<CRMIObject>& object) { _object = object; }
    cdf::CHandle<CRMIObject> getRMIObject() const { return _object; }
    void setSession(const cdf::CHandle<CSession>& session);
    cdf::CHandle<CSession> getSession() const;
    void setInvokeEvent(const cdf::CHandle<CInvokeEvent>& event);
    cdf::CHandle<CInvokeEvent> getInvokeEvent() const;

    // Both move the stream: the encoded call while it waits, or the results of a synchronous call.
    void setBuffer(cdf::PooledStream& from) { _buffer = std::move(from); }
    void getBuffer(cdf::PooledStream& to) { to = std::move(_buffer); }

    static cdf::CCountHandler _count;

private:
    cdf::CDateTime _createTime;
    Engine::RMI::ERMICallModel _callModel = Engine::RMI::CallModelSync;
    Engine::RMI::ERMIDispatchStatus _dispatchStatus = Engine::RMI::DispatchOK;
    std::atomic<EOutGoingStatus> _outgoingStatus = OutGoingNothingReceived;
    EWaitKind _waitKind = WaitCall;
    cdf::CAtomic _messageId;
    bool _rejected = false;
    Engine::RMI::SRMICall _call;
    cdf::CHandle<CRMIObject> _object;
    cdf::PooledStream _buffer;
    cdf::CHandle<CInvokeEvent> _invokeEvent;
    cdf::CHandle<CSession> _session;
    cdf::CCounted<_count> _counted;
};

using BindList = std::list<cdf::CHandle<CRMIObjectBind>>;

} // namespace cde
