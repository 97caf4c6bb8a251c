/*
 * Checks how session indexes, sessions and connections belong together when scripts open, lose,
 * abandon and reopen them. The fixture logs each event as the index, the kind of event, a code and
 * a text; the kinds seen here are 1 for connected, 2 for closed and 3 for a failed connect. A call
 * on an index without a session makes the scripts log closeAll, which the tests use to see that an
 * index was forgotten. Raw servers show the exact bytes sent, and the clock moves only by tick().
 */
#include "app/rmi/lua_session_manager.h"

#include "framework/rmi/rmi_connection.h"
#include "script_network.h"

#include <gmock/gmock.h>

namespace {

using namespace support;
using testing::MatchesRegex;

int liveConnections() {
    // Counts the connection objects alive in the whole process, not those of one session.
    return cde::CRMIConnection::_count.count.get();
}

struct ScriptSessions : ScriptNetworkTest {
    // Waits out the delay with which an abandoned session closes its connection.
    void waitForNoConnection() {
        runUntil([this] {
            tick(1000);
            return liveConnections() == 0;
        });
    }
};

TEST_F(ScriptSessions, EventsReportTheConnectionAndAClosedIndexIsForgottenUntilItIsOpenedAgain) {
    RawSocket peer = openToRawServer(1);
    runLua("echo(1, 0, 'hi')");
    receive(peer, 19);
    send(peer, frameOf({bytes("01 40 01 01000000 00 2a000000")}));
    EXPECT_EQ(waitForLog(1), "reply 42 ");
    // Both sizes include the 6-byte frame head: the call has 13 bytes after it, the reply 12. An
    // index that was never opened gives 0.
    EXPECT_EQ(runLua("return sessions:getSendSize(1) .. ' ' .. sessions:getRecvSize(1)"), "19 18");
    EXPECT_EQ(runLua("return sessions:getSendSize(2) .. ' ' .. sessions:getRecvSize(2)"), "0 0");

    peer.close();
    EXPECT_EQ(waitForLog(1), "event 1 2 0 ");
    runLua("echo(1, 0, 'hi')");
    EXPECT_EQ(takeLog(), "closeAll");

    RawSocket again = openToRawServer(1);
    runLua("echo(1, 0, 'hi')");
    // The call number goes on to 2 instead of starting at 1, which is how the old session is
    // recognised.
    EXPECT_EQ(hex(receive(again, 19)), hex(frameOf({bytes("01 80 00 02000000 01 0a00 026869")})))
        << "the index connects again, to the same session";
}

TEST_F(ScriptSessions, AFailedConnectIsReportedAndKeepsTheIndex) {
    rawServer.refuse();
    runLua("sessions:createSession(onEvent, 2, '" + rawServer.url() + "')");
    EXPECT_THAT(waitForLog(1), MatchesRegex("event 2 3 [0-9]+ " + rawServer.url()));
    // After a failed connect the index stays usable, unlike after a close: the call starts another
    // attempt. It is not sent, though, and ends by its timeout.
    runLua("echo(2, 0, 'hi')");
    EXPECT_THAT(waitForLog(1), MatchesRegex("event 2 3 [0-9]+ .*")) << "the call tries again";
    tick(10'001);
    EXPECT_EQ(waitForLog(1), "error 20003 CTimeOutException");
}

TEST_F(ScriptSessions, ASecondCreateSessionForAnOpenIndexOpensNothingAndKeepsNoFunction) {
    const long handlers = handlerCount();
    testing::internal::CaptureStdout();
    runLua("sessions:createSession(onEvent, 1, '" + rawServer.url() + "')");
    // The address is still printed for this second request, but its function is not kept: the
    // count grows by one, for the first function alone.
    runLua("sessions:createSession(function() record('second') end, 1, '" + serverUrl + "')");
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(handlerCount(), handlers + 1);
    EXPECT_THAT(output,
                MatchesRegex("url :: " + rawServer.url() + " \nconnect use time----------->[0-9]+ \n" +
                             "url :: " + serverUrl + " \nconnect use time----------->[0-9]+ \n"));
    RawSocket peer = accept(rawServer);
    EXPECT_EQ(waitForLog(1), "event 1 1 0 ");
    runLua("echo(1, 0, 'hi')");
    EXPECT_EQ(receive(peer, 19).size(), 19U) << "the call goes to the first address";
}

TEST_F(ScriptSessions, TheCloseOfAnAbandonedSessionLeavesTheIndexToItsSuccessor) {
    openToServer(1);
    // The abandoned session closes its connection only later, when the index already belongs to
    // the new session. That late close must not remove the new entry.
    runLua("sessions:abandon(1) sessions:createSession(onEvent, 1, '" + serverUrl + "')");
    runUntil([this] {
        tick(1000);
        return liveConnections() == 2 && std::stoi(runLua("return #log")) == 2;
    });
    // The old close and the new connect may be reported in either order.
    EXPECT_THAT(takeLog(), testing::AnyOf("event 1 1 0 ; event 1 2 0 ", "event 1 2 0 ; event 1 1 0 "));
    // Only works if index 1 still leads to the new session.
    runLua("echo(1, 5, 'still')");
    EXPECT_EQ(waitForLog(1), "reply 5 still");
}

// Two indexes to one address share one session, whose later connection replaces the earlier.
TEST_F(ScriptSessions, TheOlderConnectionOfASharedSessionActsNoLongerForItOnceTheNewerHasClosed) {
    RawSocket older = openToRawServer(1);
    // The session reports through the listener of the index that opened it.
    runLua("sessions:createSession(onEvent, 2, '" + rawServer.url() + "')");
    EXPECT_EQ(waitForLog(1), "event 1 1 0 ");
    RawSocket newer = accept(rawServer);
    // Held from here on, because the close below makes the manager forget the index while the
    // session is still to be examined.
    const auto session = CLuaSessionManager::sharedLuaCdeSession()->getSession(2);
    newer.close();
    EXPECT_EQ(waitForLog(1), "event 1 2 0 ");

    // Lets several keep-alive periods pass. Nothing may be sent on the older connection, and
    // nothing may pile up in the session either.
    for (int period = 0; period < 3; ++period) {
        tick(10'001);
    }
    settle();
    EXPECT_EQ(older.read(), "");
    cde::BindList queued;
    // Looks at the waiting messages directly, since a queued keep-alive would not be visible at
    // the peer.
    session->peekWaitToSendMessage(queued);
    EXPECT_EQ(queued.size(), 0U) << "keep-alives wait for a connection";

    // The session has left this connection, so its end must give no event.
    older.close();
    runUntil([] { return liveConnections() == 0; });
    settle();
    EXPECT_EQ(takeLog(), "") << "the end of a connection that the session had left reached the scripts";
}

TEST_F(ScriptSessions, AbandoningForgetsEveryIndexOfTheSession) {
    openToServer(1);
    // Both indexes name the same address and so share a session. Abandoning it through index 1
    // takes index 2 away as well.
    runLua("sessions:createSession(onEvent, 2, '" + serverUrl + "') sessions:abandon(1) echo(2, 0, '')");
    EXPECT_EQ(takeLog(), "closeAll") << "the second index shares the first one's session";
}

TEST_F(ScriptSessions, DestroyingAbandonsTheFirstTwoAndSilencesEventsUntilTheNextCreate) {
    openToServer(1);
    RawSocket peer = openToRawServer(3);

    runLua("CLuaSessionManager:destroyLuaCdeSession()");
    // The peer ends the connection of index 3 itself. The log below holds no event for it, only
    // one closeAll for each of the two calls.
    peer.close();
    waitForNoConnection();
    runLua("echo(1, 0, '') echo(3, 0, '')");
    EXPECT_EQ(takeLog(), "closeAll; closeAll");

    // Creating a session turns the events on again.
    openToServer(2);
}

// The flag is a Lua global. The string 'true' would count as true in a Lua condition but does not
// here, so it gets the bare frame, just like nil.
TEST_F(ScriptSessions, OnlyABooleanTxFlagSendsTheGatewayHeadFirst) {
    const std::string frame = frameOf({bytes("01 80 00 01000000 01 0a00 026869")});
    const struct {
        const char* flag;
        std::string bytes;
    } cases[] = {
        {"true", "tgw_l7_forward\r\nHost: " + rawServer.url() + "\r\n\r\n" + frame},
        {"'true'", frame},
        {"nil", frame},
    };
    for (const auto& [flag, expected] : cases) {
        runLua(std::string("__IS_TX__ = ") + flag);
        RawSocket peer = openToRawServer(1);
        runLua("echo(1, 0, 'hi')");
        EXPECT_EQ(hex(receive(peer, expected.size())), hex(expected)) << flag;
        // Each case needs a new session, as the expected frame has call number 1. The old
        // connection must be gone and its events dropped before the next case starts.
        runLua("sessions:abandon(1)");
        waitForNoConnection();
        takeLog();
    }
}

} // namespace
