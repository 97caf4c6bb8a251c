#include "framework/rmi/communicator_manager.h"

#include "client_fixture.h"
#include "framework/rmi/channel_manager.h"
#include "framework/rmi/object_adapter.h"
#include "framework/transport/asio_net_connection_impl.h"
#include "tests/support/failure.h"

#include <filesystem>

namespace cde {
namespace {

using namespace cdf;
using namespace support;
using testing::ElementsAre;
using testing::IsEmpty;

using Communicators = ClientTest;

TEST_F(Communicators, AKnownChannelOrUrlGivesItsSessionAndKeepsItsListener) {
    CCommunicatorManager& manager = *CCommunicatorManager::instance();
    const auto ignored = makeHandle<Listener>();
    CHandle<CClientSession> found;
    EXPECT_TRUE(manager.createSession(1, "other:1", found, ignored));
    EXPECT_EQ(found, session);
    EXPECT_TRUE(manager.createSession(2, server.url(), found, ignored));
    EXPECT_EQ(found, session);
    EXPECT_FALSE(CChannelManager::instance()->get(2));
    EXPECT_EQ(ignored->getRef(), 1);
    CHandle<CCommunicator> communicator;
    EXPECT_FALSE(manager.removeCommunicator("other:1", communicator));

    const auto serverSession = makeHandle<CSession>(false);
    serverSession->setChannelId(3);
    CChannelManager::instance()->add(serverSession);
    EXPECT_FALSE(manager.createSession(3, "other:1", found, ignored));
    EXPECT_FALSE(found);
    serverSession->abandon();
}

TEST_F(Communicators, AbandoningFlushesAndClosesHalfASecondLater) {
    RawSocket peer = connected();
    const auto answered = call(session, kEcho);
    const auto unanswered = call(session, kEcho);
    abandon(server.url());
    EXPECT_FALSE(session->getCommunicator() || CChannelManager::instance()->get(1) || session->abandon());
    expectBytes(peer, frameOf({echoCall(1), echoCall(2)}));
    peer.send(frameOf({echoReply(1)}));
    EXPECT_THAT(endingsOf(answered), ElementsAre("ok 1 "));

    tick(400);
    settle();
    EXPECT_FALSE(peer.hasEnded());
    tick(100);
    EXPECT_THAT(endingsOf(unanswered), ElementsAre(kClosed));
    EXPECT_EQ(listener->getRef(), 1);
}

TEST_F(Communicators, AbandoningDuringAConnectDropsThatConnection) {
    session->getCommunicator()->connect();
    abandon(server.url());
    RawSocket peer = accept(server);
    runUntil([&] { return peer.hasEnded() && listener->getRef() == 1; });
    EXPECT_THAT(listener->events, IsEmpty());
}

TEST_F(Communicators, AThrowWhileOpeningIsAConnectErrorAndTheNextCallTriesAgain) {
    listener->onEvent = [&] {
        if (listener->events.size() == 1) {
            throw CException();
        }
    };
    EXPECT_THAT(endingsOf(call(session, kEcho)), ElementsAre(kNotConnected));
    RawSocket first = accept(server);
    runUntil([&] { return first.hasEnded(); });

    call(session, kEcho);
    RawSocket second = accept(server);
    expectBytes(second, frameOf({echoCall(2)}));
    EXPECT_THAT(listener->events, ElementsAre("connected", "error 103", "connected"));
}

TEST_F(Communicators, ACallObjectMayAbandonItsSessionFromAnyEnding) {
    for (const std::string& ending : {std::string("ok 1 "), kTimedOut, kNotConnected, kClosed}) {
        RawListener own;
        if (ending == kNotConnected) {
            own.refuse();
        }
        const auto pending = call(openSession(own.url()), kEcho);
        pending->onEnd = [&] { abandon(own.url()); };
        if (ending == kNotConnected) {
            EXPECT_THAT(endingsOf(pending), ElementsAre(ending));
            continue;
        }
        RawSocket peer = accept(own);
        expectBytes(peer, frameOf({echoCall(1)}));
        if (ending == kTimedOut) {
            tick(10'001);
        } else {
            peer.send(ending == kClosed ? "bad" : frameOf({echoReply(1), echoReply(1)}));
        }
        EXPECT_THAT(endingsOf(pending), ElementsAre(ending));
    }
}

TEST_F(Communicators, AThousandOpenAndAbandonCyclesLeaveNothingBehind) {
    CObjectAdapter::instance()->addObject("game", 0, new Servant(kEcho));
    const auto endPoint = listen("game");
    const std::string url = endPoint->getLocalAddress().toString();
    const auto cycleListener = makeHandle<Listener>();
    const auto census = [&] {
        const std::filesystem::directory_iterator descriptors("/proc/self/fd");
        return std::vector<long>{std::distance(descriptors, {}),
                                 CASIONetConnectionImpl::_count.count.get(),
                                 CRMIConnection::_count.count.get(),
                                 CSession::_count.count.get(),
                                 CRMIObject::_count.count.get(),
                                 CRMIProxyObject::_count.count.get(),
                                 cycleListener->getRef()};
    };
    const auto before = census();

    for (int cycle = 0; cycle < 1000; ++cycle) {
        const auto opened = openSession(url, cycleListener);
        ASSERT_THAT(endingsOf(call(opened, kEcho, 1)), ElementsAre("ok 1 "));
        call(opened, kEcho);
        abandon(url);
        tick(20);
    }
    tick(501);
    runUntil([] { return CRMIConnection::_count.count.get() == 0; });
    EXPECT_EQ(census(), before);
}

TEST(Communicator, ChecksAnAddressForBothNumbers) {
    EXPECT_EQ(failureOf([] { CCommunicator::checkAddress("127.0.0.1:80"); }), "none");
    EXPECT_EQ(failureOf([] { CCommunicator::checkAddress("127.0.0.1"); }),
              "10002 checkAddress error addr:127.0.0.1 ip:127.0.0.1:0");
}

} // namespace
} // namespace cde
