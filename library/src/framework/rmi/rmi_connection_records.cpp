// What a connection does with the calls, replies and pushes that it receives.

#include "framework/messaging/big_message_queue.h"
#include "framework/rmi/incomming.h"
#include "framework/rmi/invoke_event.h"
#include "framework/rmi/object_adapter.h"
#include "framework/rmi/outgoing.h"
#include "framework/rmi/rmi_connection.h"
#include "framework/rmi/rmi_exception.h"

namespace cde {
namespace {

using namespace cdf;
using namespace Engine::RMI;

void storeReply(CRMIObjectBind& bind, const SRMIReturn& header, const CSerializeStream& in) {
    PooledStream results = PooledStream::borrow();
    results->appendUnread(in);
    results->prepareToReadBack();
    results->setUseBitMark(true);
    bind.setBuffer(results);
    bind.setDispatchStatus(header.dispatchStatus);
    bind.setOutgoingStatus(CRMIObjectBind::OutGoingReplyStored);
    if (const auto event = bind.getInvokeEvent()) {
        event->notify(header.messageId);
    }
}

} // namespace

CContext CRMIConnection::makeContext() {
    CContext context;
    context.connection = this;
    context.session = getSession();
    return context;
}

int CRMIConnection::handlePacket(const void* data, int length, IBusinessHandler*) {
    countPacket();
    const PooledStream in = PooledStream::borrow();
    in->append(data, length);
    in->parpareToRead();
    ERMIMessageType type{};
    Engine::RMI::__read(*in, type);
    if (type == MessageTypeMessage) {
        return onMessage(*in);
    }
    if (type == MessageTypeCall || type == MessageTypeCallRedirect) {
        return onCall(*in);
    }
    SRMIReturn header;
    header.__read(*in);
    return type == MessageTypeReturn ? onCallBack(header, *in) : onCallBackRedirect(header, *in);
}

bool CRMIConnection::onCall(CSerializeStream& in) {
    SRMICall call;
    call.__read(in);
    CContext context = makeContext();
    if (!context.session || context.session->isAbandon()) {
        return static_cast<bool>(context.session);
    }
    context.messageId = call.messageId;
    context.time = CDateTime();

    SRMIInfo info;
    if (!CObjectAdapter::instance()->findObjectInfo(call.commandId, info)) {
        throw CException("ExceptionCodeObjectNotExist  endpoint name:" + _endPointName +
                             " identity name:" + std::to_string(call.commandId),
                         ExceptionCodeObjectNotExist);
    }

    const PooledStream out = PooledStream::borrow();
    SRMIReturn header;
    int status = DispatchOK;
    try {
        const auto hook = getPrepareCommandHandler();
        if (const int answer = hook ? hook->prepareCommand(call, context, in) : 0) {
            return answer == 1;
        }
        const auto servant = context.session->findRMIObject(call.commandId);
        if (!servant) {
            return false;
        }
        in.setUseBitMark(true);
        status = servant->__dispatch(context, call, in, *out);
    } catch (...) {
        out->clear();
        COutgoing::perpareToDispatch(*out, call, header, DispatchException);
        out->write(currentException("CExceptionUnkown"));
    }
    if (status == DispatchNoReply || call.messageId == 0) {
        return true;
    }
    if (out->getDataSize() == 0) {
        // The servant has no results. A caller would close on a record without a header.
        out->clear();
        COutgoing::perpareToDispatch(*out, call, header, static_cast<ERMIDispatchStatus>(status));
    }
    return ignoreExceptions([&] { COutgoing::dispatch(context, *out, call, info); });
}

bool CRMIConnection::onCallBack(const SRMIReturn& header, CSerializeStream& in) {
    if (header.messageId < 1) {
        return true;
    }
    CContext context = makeContext();
    if (!context.session) {
        return false;
    }
    context.dispatchStatus = header.dispatchStatus;

    CHandle<CRMIObjectBind> bind;
    if (!CIncomming::prepareIncomming(context.session, header.messageId, bind)) {
        const auto hook = getPrepareCommandHandler();
        return isClient() || !hook || hook->prepareBackCommand(header, context);
    }
    if (bind->getCallModel() == CallModelAsync) {
        ignoreExceptions([&] { bind->__back(context, in); });
    } else if (bind->getCallModel() == CallModelSync) {
        storeReply(*bind, header, in);
    }
    return true;
}

bool CRMIConnection::onCallBackRedirect(const SRMIReturn& header, CSerializeStream& in) {
    return onCallBack(header, in);
}

bool CRMIConnection::onMessage(CSerializeStream& in) {
    if ((_messageTypeFlags & kAcceptPushes) == 0) {
        return false;
    }
    auto block = makeHandle<CMessageBlock>();
    if (!ignoreExceptions([&] { block->__readHead(in); })) {
        return true;
    }
    const CContext context = makeContext();
    if (context.session) {
        block->_head.channelId = context.session->getChannelId();
    }
    if (const auto hook = getPrepareCommandHandler()) {
        if (const int answer = hook->prepareMesssage(context, block, in); answer == 1 || answer == -1) {
            return answer == 1;
        }
    }
    in.setUseBitMark(true);
    ignoreExceptions([&] { CBigMessageQueue::instance()->sendMessage(block, &in); });
    return true;
}

} // namespace cde
