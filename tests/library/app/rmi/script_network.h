#pragma once

#include "app/rmi/lua_serialize_stream.h"
#include "framework/rmi/end_point.h"
#include "framework/rmi/object_adapter.h"
#include "tests/support/bytes.h"
#include "tests/support/lua_run.h"
#include "tests/support/network.h"
#include "tests/support/rmi_peers.h"

#include <gtest/gtest.h>

namespace support {

// What the shared stream holds, in hex().
inline std::string sharedBytes() {
    const CLuaCdeSerializestream* shared = CLuaCdeSerializestream::sharedJSCdeSerializestream(false);
    return hex(toString(shared->getData(), shared->getDataSize()));
}

// Scripts that call a real server of echo servants on loopback, or one that the test plays byte by byte.
//
// The script side: `record(...)` appends a line to `log`; `onEvent` records connection events as
// "event <index> <event> <code> <message>"; `echo(index, number, text [, command])` calls the servant and
// records "reply <number> <text>" or "error <code> <message>".
class ScriptNetworkTest : public testing::Test, public Network {
protected:
    ScriptNetworkTest() {
        adapter.addObject("game", 0, new Servant(kEcho));
        runLua(R"(
            log = {}
            function record(...)
                local words = {}
                for index = 1, select('#', ...) do words[index] = tostring((select(index, ...))) end
                log[#log + 1] = table.concat(words, ' ')
            end
            stream = CLuaCdeSerializestream:sharedJSCdeSerializestream()
            builder = CLuaCdeOutgoing:sharedLuaCdeOutgoing()
            sessions = CLuaSessionManager:sharedLuaCdeSession()
            function onEvent(...) record('event', ...) end
            function onReply() record('reply', stream:readInt(), stream:readString()) end
            function onError(code, message) record('error', code, message) end
            function echo(index, number, text, command)
                CLuaCdeSerializestream:sharedJSCdeSerializestream()
                builder:perpareInvoke(onReply, onError, index, command or 10)
                stream:writeInt(number)
                stream:writeString(text)
                builder:invokeAsyncInAMIF()
            end
            Session = {SessionManager = {clossAllSession = function() record('closeAll') end}}
        )");
    }

    // A session that its peer closed has left the scripts' table but stays in the RMI layer, which would
    // hand it, with its address, to the next test that opens the same index: ends those too.
    ~ScriptNetworkTest() override {
        runLua("for index = 1, 3 do sessions:abandon(index) end");
        abandon(serverUrl);
        abandon(rawServer.url());
    }

    // The lines recorded so far, joined by "; ", and forgets them.
    static std::string takeLog() {
        return runLua("local lines = table.concat(log, '; ') log = {} return lines");
    }

    // Ticks until the scripts have recorded that many lines, then takes them.
    std::string waitForLog(int count) {
        runUntil([&] { return std::stoi(runLua("return #log")) >= count; });
        return takeLog();
    }

    // Opens the session of the index, and waits for its connected event.
    void openTo(int index, const std::string& url) {
        runLua("sessions:createSession(onEvent, " + std::to_string(index) + ", '" + url + "')");
        EXPECT_EQ(waitForLog(1), "event " + std::to_string(index) + " 1 0 ");
    }
    void openToServer(int index) { openTo(index, serverUrl); }
    // Gives the server's end of the connection.
    RawSocket openToRawServer(int index) {
        openTo(index, rawServer.url());
        return accept(rawServer);
    }

    static long handlerCount() { return eng::LuaEngine::getInstance()->getHandlerCount(); }

    cde::CObjectAdapter& adapter = *cde::CObjectAdapter::instance();
    const std::string serverUrl = listen("game")->getLocalAddress().toString();
    RawListener rawServer;
};

} // namespace support
