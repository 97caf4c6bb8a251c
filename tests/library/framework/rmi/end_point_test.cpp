#include "client_fixture.h"
#include "framework/rmi/end_point_manager.h"
#include "framework/rmi/keep_active.h"
#include "framework/rmi/object_adapter.h"
#include "framework/rmi/session_manager.h"
#include "framework/transport/cdf_group_protocol.h"
#include "tests/support/failure.h"

#include <netinet/in.h>

namespace cde {
namespace {

using namespace cdf;
using namespace Engine::RMI;
using namespace support;
using testing::ElementsAre;

// Keeps the sessions that a server makes, and counts those that it gives up.
struct SessionLog : CSessionEvent {
    bool onStart(CHandle<CSession>& session, const CHandle<CRMIConnection>& connection) override {
        CSessionEvent::onStart(session, connection);
        session->setUserObject(new CRefShared);
        latest = session;
        return true;
    }
    void onAbandon(CHandle<CSession>& session) override {
        EXPECT_TRUE(session->getUserObject());
        ++abandoned;
        if (throws) {
            throw CException();
        }
    }

    CHandle<CSession> latest;
    int abandoned = 0;
    bool throws = false;
};

// Our server, against clients that the test plays byte by byte, or against our own.
class Server : public NetworkTest {
protected:
    Server() { CSessionManager::instance()->setSessionEvent(sessions); }
    ~Server() override { sessions->latest.reset(); }

    void serve(short command, const Servant::Operation& operation = Servant::echo) {
        adapter.addObject("game", 0, new Servant(command, operation));
    }

    RawSocket rawClient() {
        sessions->latest.reset();
        RawSocket peer = RawSocket::connectTo(address.port);
        runUntil([&] { return sessions->latest || peer.hasEnded(); });
        return peer;
    }

    // Whether the connection still answers a keep-alive, and sends nothing else before that.
    bool answers(RawSocket& peer) {
        peer.send(frameOf({bytes("00 00 63000000 01 0100")}));
        const std::string reply = frameOf({bytes("00 01 63000000 00")});
        return receive(peer, reply.size()) == reply;
    }

    CObjectAdapter& adapter = *CObjectAdapter::instance();
    const CHandle<SessionLog> sessions = makeHandle<SessionLog>();
    const CHandle<CEndPoint> endPoint = listen("game");
    const SInetAddress address = endPoint->getLocalAddress();
};

TEST_F(Server, AnswersRawCallsWithResultsOrExceptions) {
    serve(kEcho);
    serve(-2, [](auto&...) { return DispatchOK; });
    serve(11, [](auto&...) { return DispatchNoReply; });
    serve(12, [](auto&... all) -> int { throw CException("no", 5 + Servant::echo(all...)); });
    serve(13, [](auto&...) -> int { throw std::runtime_error("std"); });
    serve(14, [](auto&...) -> int { throw 1; });
    const std::pair<const char*, std::string> cases[] = {
        {"01 80 00 07000000 01 0a00 026869", bytes("01 80 01 07000000 00 026869")},
        {"01 c0 02 07000000 00 0a00", bytes("01 c0 01 07000000 00")},
        {"00 00 07000000 01 feff", bytes("00 01 07000000 00")},
        {"01 c0 00 07000000 01 0c00", bytes("00 01 07000000 02 026e6f 05000000")},
        {"00 00 07000000 01 0d00", bytes("00 01 07000000 02 03737464 13270000")},
        {"00 00 07000000 01 0e00", bytes("00 01 07000000 02 10") + "CExceptionUnkown" + bytes("10270000")},
    };
    RawSocket peer = rawClient();
    for (const auto& [request, reply] : cases) {
        peer.send(frameOf({echoCall(0), echoCall(-1), bytes("00 00 07000000 01 0b00"), bytes(request)}));
        expectBytes(peer, frameOf({reply}));
    }
}

TEST_F(Server, ClosesOnACallThatItHasNoServantFor) {
    adapter.addObject("other", 0, new Servant(20));
    for (const char* request :
         {"00 00 07000000 01 1400", "00 00 07000000 01 1500", "00 00 07000000 02 0100"}) {
        RawSocket peer = rawClient();
        peer.send(frameOf({bytes(request)}));
        EXPECT_EQ(receive(peer, 1), "") << request;
    }
}

TEST_F(Server, WithoutServantsItStillKeepsOurClientAlive) {
    struct Pong : AMI_IKeepActive_keepActive {
        void response() override { endings.push_back("ok"); }
        using CRMIObject::cdeException;
        void cdeException(const CException& exception) override { endings.push_back(describe(exception)); }
        Texts endings;
    };
    const auto listener = makeHandle<Listener>();
    const auto client = openSession(address.toString(), listener);
    connect(client);
    // The server waits no longer for a first record than the client for its first keep-alive.
    client->keepActive();
    for (int second = 0; second < 200; ++second) {
        tick(1000);
        settle();
    }
    const auto pong = makeHandle<Pong>();
    CHandle<cde_proxy::Engine::RMI::IKeepActive>::dynamicCast(client->getKeepActivePrx())
        ->keepActive_async(pong, 0);
    runUntil([&] { return !pong->endings.empty(); });
    EXPECT_THAT(pong->endings, ElementsAre("ok"));
    EXPECT_THAT(listener->events, ElementsAre("connected"));
}

TEST_F(Server, DropsAPeerThatNeverSpeaksOrFallsSilent) {
    RawSocket mute = rawClient();
    RawSocket quiet = rawClient();
    EXPECT_TRUE(answers(quiet));
    tick(9000);
    EXPECT_FALSE(mute.hasEnded());
    tick(1000);
    runUntil([&] { return mute.hasEnded(); });

    tick(49'000);
    EXPECT_FALSE(quiet.hasEnded());
    tick(2000);
    runUntil([&] { return quiet.hasEnded() && sessions->abandoned == 2; });
}

TEST_F(Server, AServantMayAnswerLaterButOnlyOnce) {
    CHandle<CRMIObjectBind> later;
    serve(kEcho, [&](const CContext& context, const SRMICall& header, auto&, auto&) {
        later = CRMIObjectBind::borrow();
        later->setSession(context.session);
        later->setMessageId(header.messageId);
        later->setRMICall(header);
        return DispatchNoReply;
    });
    RawSocket peer = rawClient();
    peer.send(frameOf({echoCall(7)}));
    runUntil([&] { return static_cast<bool>(later); });
    tick(5000);
    later->__exception(CException("a", 1));
    later->__exception(CException("b", 2));
    expectBytes(peer, frameOf({bytes("00 01 07000000 02 0161 01000000")}));
    EXPECT_TRUE(answers(peer));
}

TEST_F(Server, AllThreeWaysToPushGiveTheSameBytes) {
    RawSocket peer = rawClient();
    CSession& session = *sessions->latest;
    const auto block = makeHandle<CMessageBlock>(7, new PairMessage(0, "hi"));
    CSerializeStream body;
    body.setUseBitMark(true);
    block->__writeBody(body);
    block->initOS();
    block->_message.reset();

    EXPECT_TRUE(session.pushMessage(7, new PairMessage(0, "hi")));
    EXPECT_TRUE(session.pushMessage(block));
    EXPECT_TRUE(session.pushMessage(block, body));
    const std::string record = bytes("01 50 04 07 00 00 e9030000 026869");
    expectBytes(peer, frameOf({record, record, record}));

    peer.close();
    runUntil([&] { return session.isAbandon(); });
    EXPECT_FALSE(session.pushMessage(block) || session.pushMessage(block, body));
}

TEST_F(Server, MayCallItsPeer) {
    RawSocket peer = rawClient();
    const auto pending = call(sessions->latest, kEcho);
    expectBytes(peer, frameOf({echoCall(1)}));
    peer.send(frameOf({echoReply(9), echoReply(1)}));
    EXPECT_THAT(endingsOf(pending), ElementsAre("ok 1 "));
}

TEST_F(Server, TheHookTakesOverOrRefusesCallsRepliesAndPushes) {
    struct Hook : IPrepareCommandHandler {
        int prepareCommand(const SRMICall& header, const CContext&, CSerializeStream&) override {
            return header.commandId == kEcho ? answer : 0;
        }
        bool prepareBackCommand(const SRMIReturn&, const CContext&) override { return answer == 1; }
        int prepareMesssage(const CContext&, CHandle<CMessageBlock>&, CSerializeStream&) override {
            return answer;
        }
        int answer = 0;
    };
    const auto hook = makeHandle<Hook>();
    endPoint->setPrepareCommandHandler(hook);
    serve(kEcho);
    const PushRecorder recorder(7);
    const std::string push = bytes("01 e0 04 07 00 00");
    const struct {
        std::string record;
        int answer;
        bool staysOpen;
    } cases[] = {{echoCall(7), 1, true},   {echoCall(7), 2, false}, {echoReply(7), 1, true},
                 {echoReply(7), 0, false}, {push, 1, true},         {push, -1, false},
                 {push, 2, true}};
    for (const auto& [record, answer, staysOpen] : cases) {
        hook->answer = answer;
        RawSocket peer = rawClient();
        peer.send(frameOf({record}));
        EXPECT_EQ(answers(peer), staysOpen) << hex(record) << " answered " << answer;
    }
    EXPECT_THAT(recorder.pushes, ElementsAre("channel 0: 0 "));

    endPoint->setProccessMessageType(3);
    RawSocket peer = rawClient();
    peer.send(frameOf({push}));
    EXPECT_FALSE(answers(peer));
}

TEST_F(Server, AFirstPacketProtocolMayAnswerAndThenTheConnectionCloses) {
    struct Greeter : CProtocol {
        CProtocol* clone() override { return new Greeter; }
        int handleData(const void* data, int length, IBusinessHandler*, IIOHandler* io,
                       IBusinessHandler*) override {
            return toString(data, length) == "hello" ? 1 + io->write("hi", 2, nullptr) : 0;
        }
        int sendDataEncrypt(const void*, int, IIOHandler*, void*) override { return 0; }
    };
    endPoint->setProtocols(new CCdfGroupProtocol(0x40000, nullptr, 0, 0), new Greeter);
    RawSocket greeted = rawClient();
    RawSocket ordinary = rawClient();
    greeted.send("hello");
    expectBytes(greeted, "hi");
    EXPECT_TRUE(answers(ordinary));
    EXPECT_FALSE(greeted.hasEnded());
    tick(1001);
    runUntil([&] { return greeted.hasEnded(); });
}

TEST_F(Server, ASessionIsReportedOnceAtItsCloseOrAfterItsTimeOffline) {
    RawSocket peer = rawClient();
    const auto session = sessions->latest;
    EXPECT_EQ(CSessionManager::instance()->getSession(session->getId()), session);
    session->setOfflineInterval(30);
    peer.close();
    runUntil([&] { return session->isOffline(); });
    EXPECT_FALSE(CSessionManager::instance()->getSession(session->getId()) || session->offline(1));
    tick(29'000);
    EXPECT_EQ(sessions->abandoned, 0);
    tick(1001);
    EXPECT_EQ(sessions->abandoned, 1);
    EXPECT_TRUE(session->isAbandon() && !session->getUserObject());

    serve(kEcho);
    RawSocket dismissed = rawClient();
    EXPECT_EQ(sessions->latest->getId(), session->getId() + 1);
    sessions->latest->abandon();
    dismissed.send(frameOf({echoCall(7)}));
    settle();
    tick(501);
    EXPECT_EQ(receive(dismissed, 1), "");
    settle();
    EXPECT_EQ(sessions->abandoned, 2);

    sessions->throws = true;
    rawClient();
    runUntil([&] { return !sessions->latest->getConnection(); });
}

TEST_F(Server, ServantsReachLiveSessionsAndAConflictChangesNothing) {
    RawSocket peer = rawClient();
    serve(kEcho);
    const auto rival = makeHandle<Servant>(kEcho, [](auto&...) { return DispatchTimeOut; });
    rival->getRMIInfos()[5] = {"IRival", "first"};
    EXPECT_EQ(failureOf([&] { adapter.addObject("game", "IRival", rival); }),
              "10002 CObjectAdapter::addObject endPoint conflict endpoint:game identity name:ITest, "
              "operation:op10");
    EXPECT_EQ(failureOf([&] { adapter.addObject("game", "IKeepActive", rival); }),
              "10002 CObjectAdapter::addObject 1 is reserved");
    EXPECT_EQ(adapter.findIdentityName(5), "5");
    EXPECT_TRUE(adapter.addObject("other", 0, rival));
    EXPECT_EQ(adapter.findIdentityName(5), "IRival");
    peer.send(frameOf({echoCall(7)}));
    expectBytes(peer, frameOf({bytes("01 c0 01 07000000 00")}));

    EXPECT_TRUE(adapter.removeObject("game", kEcho));
    EXPECT_FALSE(adapter.removeObject("game", kEcho));
    peer.send(frameOf({echoCall(8)}));
    EXPECT_EQ(receive(peer, 1), "");
}

TEST_F(Server, ScreensPeersBeforeMakingASessionAndForgetsOldOnes) {
    CIpCheck& check = endPoint->getIpCheck();
    check.addLockIp(0x7F000001);
    EXPECT_TRUE(rawClient().hasEnded());
    EXPECT_FALSE(sessions->latest);

    check.remvoeLockIp(0x7F000001);
    check.setUsedTimeCheck(true);
    check.setMaxConnCount(1);
    check.checkIp(42, {});
    tick(10'001);
    EXPECT_FALSE(rawClient().hasEnded());
    EXPECT_TRUE(rawClient().hasEnded());
    EXPECT_EQ(check.clearTimerOut(), 0);
}

TEST_F(Server, AnAcceptThatKeepsFailingNeitherHangsTheTickNorEndsTheAccepting) {
    int listening = -1;
    sockaddr_in bound{};
    auto* generic = reinterpret_cast<sockaddr*>(&bound);
    for (socklen_t size = sizeof bound; ntohs(bound.sin_port) != address.port; size = sizeof bound) {
        getsockname(++listening, generic, &size);
    }
    // Every accept now fails at once, as it does when the process is out of descriptors.
    shutdown(listening, SHUT_RD);
    settle();

    bind(listening, generic, sizeof bound);
    ASSERT_EQ(::listen(listening, 1), 0);
    RawSocket peer = rawClient();
    EXPECT_TRUE(answers(peer));
}

TEST_F(Server, TheManagerRefusesANameOrAPortInUse) {
    CEndPointManager& manager = *CEndPointManager::instance();
    const auto second = makeHandle<CEndPoint>();
    second->setName("game");
    EXPECT_EQ(failureOf([&] { manager.insertEndPoint({}, second); }),
              "10002 CEndPointManager::insertEndPoint name is exist name:game");
    second->setName("second");
    EXPECT_THAT([&] { manager.insertEndPoint(address, second); },
                testing::ThrowsMessage<std::system_error>(testing::StartsWith("bind")));
    EXPECT_FALSE(manager.findEndPoint("second"));

    RawSocket peer = rawClient();
    EXPECT_TRUE(manager.removeEndPoint("game"));
    EXPECT_FALSE(manager.removeEndPoint("game"));
    EXPECT_TRUE(manager.insertEndPoint(address, second));
    EXPECT_TRUE(answers(peer));
    EXPECT_EQ(endPoint->getRef(), 1);
}

} // namespace
} // namespace cde
