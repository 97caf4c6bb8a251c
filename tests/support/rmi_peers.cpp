/*
 * Both ends of RMI calls for tests, which write down as text what reaches them. call() sends a
 * number and a text, Servant::echo() answers with the same pair, and the Call object adds the
 * reply or the exception to its endings. Listener and PushRecorder record connection events and
 * pushed messages in the same way. The pair travels as number, then text, an order that call() and
 * PairMessage must share.
 */
#include "tests/support/rmi_peers.h"

#include "framework/messaging/big_message_queue.h"
#include "tests/support/failure.h"

namespace support {

using namespace cde;
using namespace cdf;
using namespace Engine::RMI;

std::string readPair(CSerializeStream& in) {
    PairMessage pair;
    pair.__read(in);
    return std::to_string(pair.number) + " " + pair.text;
}

// A reply of 7 and "hi" is recorded as "ok 7 hi". The ending is stored before onEnd() runs, so
// that the hook can already see it.
void Call::__response(CSerializeStream& results) {
    endings.push_back("ok " + readPair(results));
    onEnd();
}

void Call::cdeException(const CException& exception) {
    endings.push_back(describe(exception));
    onEnd();
}

// The header has to be prepared in the record before the arguments are written, and the same
// header and bind then go to invokeAsync(). It does not wait for the answer, which arrives later
// at the returned object.
CHandle<Call> call(const CHandle<CSession>& session, short command, int number, const std::string& text,
                   const CHandle<Call>& callObject) {
    const CContext context(session);
    const PooledStream record = PooledStream::borrow();
    SRMICall header{.commandId = command};
    CHandle<CRMIObjectBind> bind;
    COutgoing::perpareInvoke(context, *record, header, callObject, bind, MessageTypeCall);
    record->write(number);
    record->write(text);
    COutgoing::invokeAsync(context, header, *record, bind);
    return callObject;
}

Servant::Servant(short command, Operation answer) : operation(std::move(answer)) {
    // Enters a name for the command in the shared table, such as "op7" for 7, replacing an earlier
    // entry.
    getRMIInfos()[command] = {"ITest", "op" + std::to_string(command)};
}

int Servant::echo(const CContext&, const SRMICall& header, CSerializeStream& in, CSerializeStream& out) {
    SRMIReturn reply;
    // Prepares the reply in the output stream first, so that the pair follows it.
    COutgoing::perpareToDispatch(out, header, reply, DispatchOK);
    PairMessage pair;
    pair.__read(in);
    pair.__write(out);
    return DispatchOK;
}

void Listener::onConnected(const CHandle<CRMIConnection>& connection, CHandle<CSession>& session) {
    events.push_back("connected");
    onEvent();
    // Read after onEvent(), so the hook can still decide whether the default handling runs.
    if (callsDefault) {
        CRMIConnectionEvent::onConnected(connection, session);
    }
}

void Listener::onClosed(const CHandle<CRMIConnection>& connection) {
    events.push_back("closed");
    onEvent();
    if (callsDefault) {
        CRMIConnectionEvent::onClosed(connection);
    }
}

void Listener::onConnectError(const std::string& url, const CHandle<CSession>& session, int code) {
    events.push_back("error " + std::to_string(code));
    onEvent();
    if (callsDefault) {
        CRMIConnectionEvent::onConnectError(url, session, code);
    }
}

void PairMessage::__write(CSerializeStream& out) const {
    out.write(number);
    out.write(text);
}

void PairMessage::__read(CSerializeStream& in) {
    in.read(number);
    in.read(text);
}

PushRecorder::PushRecorder(int type) : _type(type) {
    struct Handler : IMessageHandler {
        explicit Handler(Texts& target) : recorded(target) {}
        void onMessage(const CHandle<CMessageBlock>& block, CSerializeStream* body) override {
            int messageType = 0;
            // The message type comes before the pair in the body and has to be read off first.
            body->read(messageType);
            recorded.push_back("channel " + std::to_string(block->_head.channelId) + ": " + readPair(*body));
        }
        Texts& recorded;
    };
    // The handler writes into this recorder's list by reference, so the destructor must remove it
    // from the queue.
    CBigMessageQueue::instance()->registeHandler(type, new Handler(pushes));
}

PushRecorder::~PushRecorder() {
    CBigMessageQueue::instance()->removeHandler(_type);
}

} // namespace support
