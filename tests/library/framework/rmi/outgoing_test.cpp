/*
 * Checks what the client does with outgoing calls, pushes and redirected records: when they wait,
 * in which order they leave, and how a call ends that cannot be sent. Where traffic is expected, a
 * raw socket plays the server and compares what it receives with whole frames. Message ids count
 * up from 1 within a session, so a frame that holds just echoCall(2) shows that call 1 was not
 * sent with it.
 */
#include "client_fixture.h"
#include "framework/messaging/asio_timer_reactor_impl.h"
#include "framework/messaging/big_message_queue.h"
#include "framework/rmi/communicator.h"
#include "framework/util/timer_queue_fast_impl.h"

namespace cde {
namespace {

using namespace cdf;
using namespace support;
using testing::ElementsAre;
using testing::IsEmpty;

using Outgoing = ClientTest;

TEST_F(Outgoing, WhatWaitedForTheConnectionLeavesInOneFrameCallsFirst) {
    // The call without a call object gets message id 0, the other two get 1 and 2. Those two leave
    // first although this one was made before them; it and the push follow in the order they were
    // made.
    call(session, kEcho, 0, "", nullptr);
    call(session, kEcho);
    EXPECT_EQ(CBigMessageQueue::instance()->pushRemoteMessage(1, 7, nullptr), 1);
    call(session, kEcho);

    RawSocket peer = accept(server);
    expectBytes(peer, frameOf({echoCall(1), echoCall(2), echoCall(0), bytes("01 80 04 07 00 00")}));
    EXPECT_FALSE(server.accept());
}

TEST_F(Outgoing, TheNextCallAfterACloseConnectsAgain) {
    RawSocket first = connected();
    const auto lost = call(session, kEcho);
    first.close();
    EXPECT_THAT(endingsOf(lost), ElementsAre(kClosed));
    // The lost call is not sent again, and nothing reconnects within this minute until call 2 is
    // made.
    tick(60'000);
    EXPECT_FALSE(server.accept());

    call(session, kEcho);
    RawSocket second = accept(server);
    expectBytes(second, frameOf({echoCall(2)}));
}

TEST_F(Outgoing, AFailedConnectFailsTheWaitingCallsEachTime) {
    server.refuse();
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THAT(endingsOf(call(session, kEcho)), ElementsAre(kNotConnected));
    }
    EXPECT_THAT(listener->events, ElementsAre("error 111", "error 111"));
    EXPECT_THAT(call(openSession(""), kEcho)->endings, ElementsAre(kNotConnected));
}

TEST_F(Outgoing, WithAListenerThatReplacesTheDefaultWaitingCallsTimeOut) {
    listener->callsDefault = false;
    const auto waiting = call(session, kEcho);
    RawSocket peer = accept(server);
    // The second call must come after the connection is up, or it would wait as well. With the
    // default off, the first stays unsent until its 10'000 ms are over.
    runUntil([&] { return !listener->events.empty(); });
    call(session, kEcho);
    expectBytes(peer, frameOf({echoCall(2)}));
    tick(10'001);
    EXPECT_THAT(waiting->endings, ElementsAre(kTimedOut));
}

TEST_F(Outgoing, ACallThatTimedOutWhileWaitingIsNotSent) {
    // Marks a connect as under way, so that the call waits without starting one.
    session->getCommunicator()->setConnecting(true);
    const auto expired = call(session, kEcho);
    tick(10'001);
    call(session, kEcho);
    RawSocket peer = connected();
    expectBytes(peer, frameOf({echoCall(2)}));
    EXPECT_THAT(expired->endings, ElementsAre(kTimedOut));
}

TEST_F(Outgoing, OnlyACallThatIsTooBigAloneIsRefused) {
    // The record around this text takes 15 bytes: flags 2, type 1, message id 4, call model 1,
    // command 2 and text size 5. The record's own size takes 5 more, so the frame's body is
    // exactly 0x80000 bytes, and one more character is too many.
    const std::string largest(0x80000 - 5 - 15, 'x');
    const auto small = call(session, kEcho);
    const auto queuedTooBig = call(session, kEcho, 0, largest + "x");
    call(session, kEcho, 0, largest);
    RawSocket peer = accept(server);
    // The small call and the largest one do not fit into one frame together, so each travels in
    // its own. The refused call between them holds up neither.
    expectBytes(peer, frameOf({echoCall(1)}));
    const std::string frame =
        frameOf({bytes("01 80 00 03000000 01 0a00 ff") + littleEndian(largest.size()) + largest});
    EXPECT_TRUE(receive(peer, 5 + 0x80000) == frame);

    EXPECT_THAT(queuedTooBig->endings, ElementsAre(kNotWritten));
    EXPECT_THAT(call(session, kEcho, 0, largest + "x")->endings, ElementsAre(kNotWritten));
    EXPECT_THAT(small->endings, IsEmpty());
}

TEST_F(Outgoing, ACallThatCouldNotBeRegisteredIsNotSent) {
    struct Refusing : CTimerQueueFastImpl {
        using CTimerQueueFastImpl::schedule;
        int schedule(const CHandle<IEventHandler>& handler, const void* arg, const CDateTime& at,
                     const CInterval& period) override {
            return std::exchange(refuses, false) ? -1
                                                 : CTimerQueueFastImpl::schedule(handler, arg, at, period);
        }
        bool refuses = false;
    };
    Refusing* timers = immortal<Refusing>();
    CReactor::instance(new CReactor(new CAsioTimerReactorImpl(0, timers, nullptr)));
    RawSocket peer = connected();

    // Raised only after connecting, so that the next timer asked for is the call's time limit. The
    // refused call has used up id 1.
    timers->refuses = true;
    const auto refused = call(session, kEcho);
    call(session, kEcho);
    expectBytes(peer, frameOf({echoCall(2)}));
    EXPECT_THAT(refused->endings, ElementsAre("20000 CRMIUserException schedule time exception"));
}

TEST_F(Outgoing, TheHookMayHoldACallBack) {
    struct OnlyEcho : IPrepareOutCommandHandler {
        // False keeps the command from being sent, but the call stays registered and so ends by
        // its time limit.
        bool prepareOutCommand(const Engine::RMI::SRMICall& header, const CContext&,
                               const CHandle<CRMIObject>&) override {
            return header.commandId == kEcho;
        }
    };
    session->getCommunicator()->setPrepareCommandHandler(new OnlyEcho);
    RawSocket peer = connected();
    const auto held = call(session, 99);
    call(session, kEcho);
    expectBytes(peer, frameOf({echoCall(2)}));
    tick(10'001);
    EXPECT_THAT(held->endings, ElementsAre(kTimedOut));
}

TEST_F(Outgoing, ACallWithNowhereToGoFailsAtOnce) {
    EXPECT_THAT(call(new CSession(false), kEcho)->endings,
                ElementsAre("20000 cde::CConnectionConnectException server session not have connection!"));

    const auto callObject = makeHandle<Call>();
    const auto bind = CRMIObjectBind::borrow();
    bind->setRMIObject(callObject);
    CSerializeStream record;
    COutgoing::invokeAsyncBack({}, {}, record, bind);
    EXPECT_THAT(callObject->endings, ElementsAre("20000 object not bind session exception"));
}

TEST_F(Outgoing, OneEncodingOfAPushGoesToEveryChannelThatExists) {
    RawListener otherServer;
    openSession(otherServer.url());
    const auto block = makeHandle<CMessageBlock>(7, new PairMessage(0, "hi"));
    CBigMessageQueue& queue = *CBigMessageQueue::instance();
    EXPECT_EQ(queue.pushRemoteMessage(0, block), 0);
    EXPECT_EQ(queue.pushRemoteMessage(std::vector{8, 9}, block), 0);
    // The result is 1 although two channels are reached: it says that a listed channel exists,
    // while 0 says that none does. The unknown 9 is skipped.
    EXPECT_EQ(queue.pushRemoteMessage(std::vector{2, 9, 1}, block), 1);

    for (RawListener* each : {&server, &otherServer}) {
        RawSocket peer = accept(*each);
        expectBytes(peer, frameOf({bytes("01 50 04 07 00 00 e9030000 026869")}));
    }
}

TEST_F(Outgoing, ARedirectedCallWaitsWithoutBeingRegistered) {
    CSerializeStream record;
    append(record, bytes("02 07000000 01 0a00"));
    // The record already holds its head with message id 7. It leaves unchanged, with an empty flag
    // section, 00, in front.
    makeHandle<CSession>(false)->redirectMessage(session, {.messageId = 7}, record);
    RawSocket peer = accept(server);
    expectBytes(peer, frameOf({bytes("00 02 07000000 01 0a00")}));
}

} // namespace
} // namespace cde
