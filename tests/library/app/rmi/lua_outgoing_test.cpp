/*
 * Drives remote calls from Lua and checks how each one ends: with a reply, an error code, a
 * timeout or a closed connection. A call is prepared with its two functions, a session index and a
 * timeout, its arguments are written to the shared stream, and invokeAsyncInAMIF() sends it. Later
 * exactly one of the two functions runs, and both are let go. Time moves by tick(), so timeouts
 * need no real waiting.
 */
#include "app/rmi/lua_outgoing.h"

#include "script_network.h"

#include <gmock/gmock.h>

namespace {

using namespace support;
using namespace Engine::RMI;
using ScriptCalls = ScriptNetworkTest;

TEST_F(ScriptCalls, EachReplyIsReadByItsOwnFunctionWhileItRuns) {
    openToServer(1);
    const long handlers = handlerCount();
    runLua("echo(1, 42, 'hi') echo(1, -7, 'yo')");
    EXPECT_EQ(waitForLog(2), "reply 42 hi; reply -7 yo");
    EXPECT_EQ(runLua("return stream:readInt()"), "0");
    EXPECT_EQ(handlerCount(), handlers) << "a finished call lets go of its two functions";
}

TEST_F(ScriptCalls, FailuresGiveTheExceptionFunctionACodeAndAMessage) {
    // Command 11 is taken but never answered, so only the timeout can end that call.
    adapter.addObject("game", 0, new Servant(11, [](auto&...) { return DispatchNoReply; }));
    adapter.addObject("game", 0,
                      new Servant(12, [](auto&...) -> int { throw cdf::CException("no", 12345); }));
    openToServer(1);
    const struct {
        int command;
        const char* ending;
    } cases[] = {
        {12, "error 12345 no"},
        {11, "error 20003 CTimeOutException"},
    };
    for (const auto& [command, ending] : cases) {
        runLua("echo(1, 0, '', " + std::to_string(command) + ")");
        // Gives the server's exception time to arrive before the clock jumps past the ten-second
        // limit of the call.
        settle();
        tick(10'001);
        EXPECT_EQ(waitForLog(1), ending) << command;
    }
}

TEST_F(ScriptCalls, ACallBeforeTheConnectedEventIsNotSentAndTimesOut) {
    // The call is made in the same script as createSession(), before the connection is up. The
    // connection does come, but the call is not sent afterwards.
    runLua("sessions:createSession(onEvent, 1, '" + serverUrl + "') echo(1, 1, 'early')");
    EXPECT_EQ(waitForLog(1), "event 1 1 0 ");
    tick(10'001);
    EXPECT_EQ(waitForLog(1), "error 20003 CTimeOutException");
}

TEST_F(ScriptCalls, AClosedConnectionEndsItsCalls) {
    RawSocket peer = openToRawServer(1);
    runLua("echo(1, 0, 'hi')");
    // Waits until the whole call has reached the peer, 6 bytes of frame head and 13 of message, so
    // that the close hits a call in progress.
    receive(peer, 19);
    peer.close();
    EXPECT_EQ(waitForLog(2), "event 1 2 0 ; error 20005 CConnectionClosedException");
}

TEST_F(ScriptCalls, TheCallCarriesTheSharedStreamAndLeavesItsBytesThere) {
    RawSocket peer = openToRawServer(1);
    runLua("CLuaCdeSerializestream:sharedJSCdeSerializestream() "
           "builder:perpareInvoke(onReply, onError, 1, 65535) stream:writeInt(0) stream:writeString('hi') "
           "builder:invokeAsyncInAMIF()");
    // The timeout 65535 appears as ffff, and the zero argument has no bytes of its own. The shared
    // stream holds the same message without its first two bytes.
    EXPECT_EQ(hex(receive(peer, 19)), hex(frameOf({bytes("01 80 00 01000000 01 ffff 026869")})));
    EXPECT_EQ(sharedBytes(), "00 01 00 00 00 01 ff ff 02 68 69");

    send(peer, frameOf({bytes("01 40 01 01000000 00 2a000000")}));
    EXPECT_EQ(waitForLog(1), "reply 42 ");
    EXPECT_EQ(sharedBytes(), "") << "a delivery empties it";
}

TEST_F(ScriptCalls, WithoutASessionNothingIsPreparedAndTheScriptsCloseTheirSessions) {
    const long handlers = handlerCount();
    // Index 5 was never opened, so the stream keeps just the integer written before, and neither
    // function is held.
    runLua("stream:writeInt(1) builder:perpareInvoke(onReply, onError, 5, 10)");
    EXPECT_EQ(sharedBytes(), "01 00 00 00");
    EXPECT_EQ(handlerCount(), handlers);
    runLua("builder:invokeAsyncInAMIF()");
    EXPECT_EQ(takeLog(), "closeAll");

    openToServer(1);
    // A number in place of the reply function also leaves nothing prepared, so the invoke ends in
    // closeAll.
    runLua("builder:perpareInvoke(1, onError, 1, 10) builder:invokeAsyncInAMIF()");
    // A prepared call can be sent once. The second invoke finds none and gives the other closeAll.
    runLua("echo(1, 3, 'once') builder:invokeAsyncInAMIF()");
    EXPECT_EQ(waitForLog(3), "closeAll; closeAll; reply 3 once");
}

} // namespace
