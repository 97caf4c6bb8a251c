/*
 * Checks a client connection from its first byte to its end: the bytes of calls, replies, pushes
 * and keep-alives, and what becomes of pending calls when a reply is late or damaged or the
 * connection closes. The tests act through a session on the client side while a raw socket plays
 * the server. They move the clock by hand with tick, so the ten-second limits need no real
 * waiting.
 */
#include "client_fixture.h"
#include "framework/rmi/communicator.h"
#include "framework/rmi/invoke_event.h"
#include "framework/rmi/keep_active.h"
#include "framework/transport/cdf_group_protocol.h"
#include "framework/transport/tgw_cdf_protocol.h"

#include <future>

namespace cde {
namespace {

using namespace cdf;
using namespace support;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

using ClientConnection = ClientTest;

// The bytes are those of docs/wire-format.md.
TEST_F(ClientConnection, SpeaksTheDocumentedCallReplyAndPush) {
    const PushRecorder recorder(7);
    RawSocket peer = connected();
    const auto pending = call(session, kEcho, 0, "hi");
    // The frame is 10, a body size of 14 and a record size of 13. In the record, 01 80 is one flag
    // byte whose first bit stands for the left-out number 0. Then come type 00, message id 1, call
    // model 01, command 10 and the text.
    expectBytes(peer, bytes("10 0e000000 0d 01 80 00 01000000 01 0a00 026869"));

    peer.send(bytes("10 0d000000 0c 01 40 01 01000000 00 2a000000"));
    EXPECT_THAT(endingsOf(pending), ElementsAre("ok 42 "));

    peer.send(bytes("10 0e000000 0d 01 50 04 07 00 00 e9030000 026869"));
    runUntil([&] { return !recorder.pushes.empty(); });
    EXPECT_THAT(recorder.pushes, ElementsAre("channel 1: 0 hi"));
    // The counters include the 5-byte frame heads: 5 + 14 bytes sent, and 18 for the reply plus 19
    // for the push received.
    EXPECT_EQ(session->getConnection()->getSendSize(), 19U);
    EXPECT_EQ(session->getConnection()->getRecvSize(), 37U);
}

TEST_F(ClientConnection, TheGatewayHeadLeavesWithTheFirstFrameOfEachConnection) {
    auto* frames = new CTGWCdfProtocol(true, true, 0x80000, 0x80000, false, 4096);
    frames->makeTGWProtocolHead("game:9000");
    session->getCommunicator()->setProtocols(new CCdfGroupProtocol(0x40000, frames, 0, 0), nullptr);
    for (const int messageId : {1, 2}) {
        RawSocket peer = connected();
        settle();
        EXPECT_EQ(peer.read(), "");
        call(session, kEcho);
        expectBytes(peer, "tgw_l7_forward\r\nHost: game:9000\r\n\r\n" + frameOf({echoCall(messageId)}));
        peer.close();
        runUntil([&] { return !session->getConnection(); });
    }
}

TEST_F(ClientConnection, AReplyEndsItsCallAccordingToItsStatus) {
    // The flag section and the type; then, after the message id, the status and the body.
    const struct {
        const char *front, *back;
        // In the third case 39300000 is the code 12345, little-endian. In the fourth, flag byte 40
        // leaves out the second value, the code, which then reads as 0.
        std::string ending;
    } cases[] = {
        {"01 80 03", "00 0178", "ok 0 x"},
        {"00 01", "01", kTimedOut},
        {"00 01", "02 026e6f 39300000", "12345 no"},
        {"01 40 01", "04 026e6f", "0 no"},
        {"00 01", "05", "10008 CSerializeStream::checkReadLength"},
        {"00 01", "00 0100", "10008 CSerializeStream::checkReadLength"},
    };
    RawSocket peer = connected();
    int messageId = 0;
    for (const auto& [front, back, ending] : cases) {
        const auto pending = call(session, kEcho);
        // An exception thrown by the call object must stay with that call: the next round uses the
        // same connection.
        pending->onEnd = [] { throw std::runtime_error("from the call object"); };
        peer.send(frameOf({bytes(front) + littleEndian(++messageId) + bytes(back)}));
        EXPECT_THAT(endingsOf(pending), ElementsAre(StartsWith(ending)));
    }
    EXPECT_THAT(listener->events, ElementsAre("connected"));
}

TEST_F(ClientConnection, StrayRepliesAndDamagedPushesAreDropped) {
    const PushRecorder recorder(7);
    RawSocket peer = connected();
    const auto late = call(session, kEcho);
    tick(10'000);
    EXPECT_THAT(late->endings, IsEmpty());
    tick(1);
    const auto pending = call(session, kEcho);

    // The reply to call 2 comes last and twice. The first copy shows that the connection survived
    // all that came before, the second finds no call any more.
    peer.send(frameOf({echoReply(1), echoReply(0), echoReply(-1), echoReply(99), bytes("00 04 07 05"),
                       bytes("00 04 07 00 00"), bytes("00 04 08 00 00"), echoReply(2), echoReply(2)}));
    EXPECT_THAT(endingsOf(pending), ElementsAre("ok 2 "));
    EXPECT_THAT(late->endings, ElementsAre(kTimedOut));
    EXPECT_THAT(recorder.pushes, IsEmpty());
    EXPECT_THAT(listener->events, ElementsAre("connected"));
}

TEST_F(ClientConnection, AReplyBeatsATimeOutOfTheSameTick) {
    RawSocket peer = connected();
    const auto pending = call(session, kEcho);
    peer.send(frameOf({echoReply(1)}));
    // The bytes must have reached the client before the clock moves, or the time limit could win
    // merely because the reply was not there yet.
    peer.waitUntilDelivered();
    tick(20'000);
    EXPECT_THAT(pending->endings, ElementsAre("ok 1 "));
}

TEST_F(ClientConnection, ABadRecordClosesItAndTheEventComesBeforeTheCallsFail) {
    listener->callsDefault = false;
    // The reply with status 06 names call 1, which ended rounds ago, and still closes the
    // connection: a malformed record counts even when no call waits for it.
    for (const std::string& record : {echoCall(1), bytes(""), bytes("05"), bytes("00 05"),
                                      bytes("00 01 01000000 06"), bytes("00 01 0100")}) {
        listener->events.clear();
        RawSocket peer = connected();
        const auto pending = call(session, kEcho);
        pending->onEnd = [&] { listener->events.push_back("call ended"); };
        peer.send(frameOf({record}));
        EXPECT_THAT(endingsOf(pending), ElementsAre(kClosed)) << hex(record);
        EXPECT_THAT(listener->events, ElementsAre("connected", "closed", "call ended"));
        runUntil([&] { return peer.hasEnded(); });
    }
}

TEST_F(ClientConnection, SendsAKeepAliveOnlyAfterTenSilentSeconds) {
    RawSocket peer = connected();
    tick(5000);
    call(session, kEcho, 0, "", nullptr);
    expectBytes(peer, frameOf({echoCall(0)}));
    // This is eleven seconds after connecting but six after the last sent frame, so nothing is due
    // yet.
    tick(6000);
    settle();
    EXPECT_EQ(peer.read(), "");

    tick(10'000);
    expectBytes(peer, bytes("10 0a000000 09 00 00 00000000 01 0100"));
    EXPECT_THROW(cde_proxy::Engine::RMI::IKeepActive().keepActive(), CException);
}

TEST_F(ClientConnection, TheCloseOfAnOldConnectionLeavesTheNewOneAlone) {
    RawSocket oldPeer = connected();
    RawSocket newPeer = connected();
    const auto pending = call(session, kEcho);
    oldPeer.close();
    runUntil([&] { return listener->events.back() == "closed"; });
    EXPECT_TRUE(session->getConnection());

    expectBytes(newPeer, frameOf({echoCall(1)}));
    newPeer.send(frameOf({echoReply(1)}));
    EXPECT_THAT(endingsOf(pending), ElementsAre("ok 1 "));
}

// The session's connection drives its keep-alive. One that the session has left keeps no session alive,
// connects nothing, and its end later harms nothing that the session has meanwhile.
TEST_F(ClientConnection, AConnectionThatTheSessionHasLeftActsNoLongerForIt) {
    RawSocket oldPeer = connected();
    RawSocket newPeer = connected();
    newPeer.close();
    runUntil([&] { return !session->getConnection(); });
    for (int period = 0; period < 3; ++period) {
        tick(10'001);
    }
    settle();
    EXPECT_EQ(oldPeer.read(), "");
    EXPECT_FALSE(server.accept()) << "a timer connected again";

    const auto waiting = call(session, kEcho);
    // The call now waits for a third connection, and the end of the first must not fail it.
    oldPeer.close();
    RawSocket nextPeer = accept(server);
    expectBytes(nextPeer, frameOf({echoCall(1)}));
    nextPeer.send(frameOf({echoReply(1)}));
    EXPECT_THAT(endingsOf(waiting), ElementsAre("ok 1 "));
}

TEST_F(ClientConnection, ErrorsThatASocketReportsReachTheCallAndTheListener) {
    RawSocket peer = connected();
    const auto unwritten = call(session, kEcho);
    const auto pending = call(session, kEcho);
    // The third argument carries the message id, so this reports a failed write of call 1 alone.
    session->getConnection()->onSend(0, false, reinterpret_cast<void*>(1));
    session->getConnection()->onError(5);
    EXPECT_THAT(endingsOf(pending), ElementsAre(kClosed));
    EXPECT_THAT(unwritten->endings, ElementsAre(kNotWritten));
    EXPECT_THAT(listener->events, ElementsAre("connected", "error 5", "closed"));
}

TEST_F(ClientConnection, ASynchronousCallerGetsItsResultsWithTheirFlags) {
    RawSocket peer = connected();
    auto caller = std::async(std::launch::async, [&] {
        const CContext context(session);
        CSerializeStream record;
        Engine::RMI::SRMICall header{.commandId = kEcho};
        CHandle<CRMIObjectBind> bind;
        COutgoing::perpareInvoke(context, record, header, new CRMIObject, bind, Engine::RMI::MessageTypeCall);
        const auto event = CInvokeEventManager::instance()->getInvokeEvent();
        // The event must hold the id before the call is sent, because it refuses a notify for an
        // id that it does not hold.
        event->setMessageId(header.messageId);
        bind->setCallModel(Engine::RMI::CallModelSync);
        bind->setInvokeEvent(event);
        COutgoing::invokeAsync(context, header, record, bind);

        EXPECT_EQ(event->wait(60'000, header.messageId), 0);
        // The wait also returns 0 when the time runs out, so it is this status that proves the
        // reply came.
        EXPECT_EQ(bind->getOutgoingStatus(), CRMIObjectBind::OutGoingReplyStored);
        PooledStream results;
        bind->getBuffer(results);
        return readPair(*results);
    });
    expectBytes(peer, frameOf({bytes("00 00 01000000 01 0a00")}));
    // Flag byte 80 leaves out the number. The buffer must hand the flags on with the bytes, or the
    // text would be read as the number.
    peer.send(frameOf({bytes("01 80 01 01000000 00 026869")}));
    // The caller's thread blocks on its event while this one handles the traffic. Calling get()
    // right away would wait for a reply that nobody reads.
    runUntil([&] { return caller.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    EXPECT_EQ(caller.get(), "0 hi");
}

} // namespace
} // namespace cde
