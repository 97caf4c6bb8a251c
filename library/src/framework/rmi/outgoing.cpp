#include "framework/rmi/outgoing.h"

#include "framework/rmi/communicator.h"
#include "framework/rmi/incomming.h"
#include "framework/rmi/rmi_exception.h"

#include <optional>

namespace cde {
namespace {

using namespace cdf;
using namespace Engine::RMI;

// The message id goes along as the context of the send.
bool send(CRMIConnection& connection, const CSerializeStream& framed, int messageId) {
    void* context = reinterpret_cast<void*>(static_cast<std::intptr_t>(messageId));
    return connection.send(framed.getData(), framed.getDataSize(), context) != -1;
}

std::optional<CException> sendCall(CRMIConnection& connection, const CSerializeStream& framed,
                                   int messageId) {
    if (!send(connection, framed, messageId)) {
        return CConnectionWriteException();
    }
    return std::nullopt;
}

std::optional<CException> sendOrQueueCall(CClientSession& session, PooledStream framed, int messageId,
                                          const COutgoing::Bind& bind) {
    std::unique_lock guard(session.getStatusLock());
    if (const auto connection = session.getConnection()) {
        guard.unlock();
        return sendCall(*connection, *framed, messageId);
    }
    bind->setBuffer(framed);
    if (!session.pushWaitToSendMessage(bind)) {
        return CRMIException("cde::CConnectionConnectException push wait to send message error");
    }
    if (session.getCommunicator()->connect() == -1) {
        return CConnectionNotConnectException();
    }
    return std::nullopt;
}

std::optional<CException> sendServerCall(const CContext& context, const CSerializeStream& framed,
                                         int messageId) {
    if (const auto connection = context.connection ? context.connection : context.session->getConnection()) {
        return sendCall(*connection, framed, messageId);
    }
    return CRMIException("cde::CConnectionConnectException server session not have connection!");
}

void queueRecord(CClientSession& session, PooledStream framed, int messageId, ERMIMessageType type) {
    const auto bind = CRMIObjectBind::borrow();
    if (type == MessageTypeCallRedirect) {
        bind->setWaitKind(CRMIObjectBind::WaitRedirectedCall);
        bind->setMessageId(messageId);
    } else if (type == MessageTypeMessage) {
        bind->setWaitKind(CRMIObjectBind::WaitMessage);
    }
    bind->setBuffer(framed);
    session.pushWaitToSendMessage(bind);
    if (const auto communicator = session.getCommunicator()) {
        communicator->connect();
    }
}

CHandle<IPrepareOutCommandHandler> outCommandHookOf(CSession& session) {
    const auto* client = dynamic_cast<CClientSession*>(&session);
    const auto communicator = client ? client->getCommunicator() : nullptr;
    return communicator ? communicator->getPrepareCommandHandler() : nullptr;
}

} // namespace

void COutgoing::perpareInvoke(const CContext& context, CSerializeStream& out, SRMICall& call,
                              const CHandle<CRMIObject>& callObject, Bind& bind, ERMIMessageType type) {
    call.callModel = CallModelAsync;
    call.messageId = 0;
    if (callObject) {
        bind = CRMIObjectBind::borrow();
        bind->setRMIObject(callObject);
        bind->setSession(context.session);
        CIncomming::prepare(context.session, call, bind);
    }
    Engine::RMI::__write(out, type);
    if (type != MessageTypeMessage) {
        call.__write(out);
    }
    out.setUseBitMark(true);
}

void COutgoing::invokeAsync(const CContext& context, const SRMICall& call, CSerializeStream& record,
                            const Bind& bind) {
    const auto hook = outCommandHookOf(*context.session);
    if (hook && !hook->prepareOutCommand(call, context, bind ? bind->getRMIObject() : nullptr)) {
        return;
    }
    if (bind) {
        invokeAsyncBack(context, call, record, bind);
    } else {
        invokeAsyncNoBack(context.session, call, record, MessageTypeCall);
    }
}

void COutgoing::invokeAsyncBack(const CContext& context, const SRMICall& call, CSerializeStream& record,
                                const Bind& bind) {
    // A copy, since the call object that is told of a failure may reuse the caller's context.
    const auto session = context.session;
    if (!session) {
        CIncomming::backException(bind->getRMIObject(), CRMIException("object not bind session exception"));
        return;
    }
    if (bind->isRejected()) {
        return;
    }
    PooledStream framed = CSerializeHelper::frame(record);
    const std::optional<CException> failure =
        session->isClient() ? sendOrQueueCall(*CHandle<CClientSession>::dynamicCast(session),
                                              std::move(framed), call.messageId, bind)
                            : sendServerCall(context, *framed, call.messageId);
    if (failure) {
        CIncomming::proccessException(session, call.messageId, *failure);
    }
}

void COutgoing::invokeAsyncNoBack(const CHandle<CSession>& session, const SRMICall& call,
                                  CSerializeStream& record, ERMIMessageType type) {
    PooledStream framed = CSerializeHelper::frame(record);
    auto* client = dynamic_cast<CClientSession*>(&*session);
    auto guard = client ? std::unique_lock(client->getStatusLock()) : std::unique_lock<CLightLock>();
    if (const auto connection = session->getConnection()) {
        guard = {};
        send(*connection, *framed, 0);
    } else if (client) {
        queueRecord(*client, std::move(framed), call.messageId, type);
    }
}

void COutgoing::dispatchWaitMessage(const CHandle<CSession>& session,
                                    const CHandle<CRMIConnection>& connection, BindList& failed) {
    BindList waiting;
    session->peekWaitToSendMessage(waiting);
    for (const Bind& bind : waiting) {
        PooledStream framed;
        bind->getBuffer(framed);
        if (!send(*connection, *framed, bind->getMessageId()) && bind->getMessageId() != 0) {
            failed.push_back(bind);
        }
    }
}

void COutgoing::perpareToDispatch(CSerializeStream& out, const SRMICall& call, SRMIReturn& header,
                                  ERMIDispatchStatus status) {
    header = {call.messageId, status};
    Engine::RMI::__write(out, MessageTypeReturn);
    header.__write(out);
    out.setUseBitMark(true);
}

void COutgoing::dispatch(const CContext& context, CSerializeStream& reply, const SRMICall& call,
                         const SRMIInfo&) {
    if (call.messageId > 0 && context.connection) {
        send(*context.connection, *CSerializeHelper::frame(reply), 0);
    }
}

} // namespace cde
