/*
 * Sends push messages from a raw server and checks that each type goes to the function registered
 * last for it, which reads the body from the shared stream while it runs.
 */
#include "app/rmi/lua_message_handler.h"

#include "script_network.h"

#include <gmock/gmock.h>

namespace {

using namespace support;
using testing::HasSubstr;
using ScriptPushes = ScriptNetworkTest;

TEST_F(ScriptPushes, APushReachesTheLastFunctionOfItsTypeWhichReadsItsBody) {
    runLua("CDELuaMessageHandler:registerHandler(function(type) record('first', type) end, 7)");
    const long handlers = handlerCount();
    runLua("CDELuaMessageHandler:registerHandler(function(type) "
           "record('push', type, stream:readInt(), stream:readInt(), stream:readString()) end, 7)");
    EXPECT_EQ(handlerCount(), handlers) << "the first function is let go";
    EXPECT_THAT(runLua("CDELuaMessageHandler:registerHandler(1, 8)"), HasSubstr("registerHandler"));

    RawSocket peer = openToRawServer(1);
    // Type 8 has no function, and its message does not stop the one behind it. In the body
    // e9030000 is 1001, low byte first; the second integer, a zero, takes no bytes, and 02 6869 is
    // "hi".
    send(peer,
         frameOf({bytes("01 50 04 08 00 00 e9030000 026869"), bytes("01 50 04 07 00 00 e9030000 026869")}));
    EXPECT_EQ(waitForLog(1), "push 7 1001 0 hi");
    EXPECT_EQ(runLua("return stream:readInt()"), "0");
}

} // namespace
