/*
 * Checks that one session can take over the state and the calls of another, and that a finished
 * call leaves nothing behind in its pooled bind.
 */
#include "client_fixture.h"
#include "framework/rmi/communicator.h"

namespace cde {
namespace {

using namespace cdf;
using namespace support;
using testing::ElementsAre;

using Session = ClientTest;

TEST_F(Session, ACloneTakesOverPendingAndWaitingCalls) {
    const auto source = openSession("unreachable:1");
    source->getCommunicator()->setConnecting(true);
    call(source, kEcho, 0, "", nullptr);
    const auto moved = call(source, kEcho);
    const auto proxy = makeHandle<CRMIProxyObject>();
    source->addProxy("shop", proxy);
    source->binding(new Servant(kEcho));
    // Cloning a session onto itself must lose nothing. The next line hands the calls, the proxy,
    // the bound object and the channel id to the fixture's session.
    source->cloneSession(source);
    source->cloneSession(session);
    EXPECT_EQ(session->getProxy("shop")->getIndenty().name, "shop");
    EXPECT_TRUE(session->findRMIObject(kEcho));
    EXPECT_EQ(session->getChannelId(), 2);
    session->setChannelId(1);

    // This call gets id 2, so the message counter came along with the moved call 1.
    call(session, kEcho);
    RawSocket peer = accept(server);
    expectBytes(peer, frameOf({echoCall(1), echoCall(2), echoCall(0)}));
    peer.send(frameOf({echoReply(1)}));
    EXPECT_THAT(endingsOf(moved), ElementsAre("ok 1 "));
}

TEST_F(Session, AFinishedCallLeavesItsBindInThePoolHoldingNothing) {
    RawSocket peer = connected();
    const int sessionReferences = session->getRef();
    int binds = 0;
    for (const int messageId : {1, 2, 3}) {
        const auto pending = call(session, kEcho);
        peer.send(frameOf({echoReply(messageId)}));
        endingsOf(pending);
        EXPECT_EQ(pending->getRef(), 1);
        // The first call may still create a bind; the later ones must reuse it.
        binds = messageId == 1 ? CRMIObjectBind::_count.count.get() : binds;
    }
    EXPECT_EQ(CRMIObjectBind::_count.count.get(), binds);
    EXPECT_EQ(session->getRef(), sessionReferences);
}

} // namespace
} // namespace cde
