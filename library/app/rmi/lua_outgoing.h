#pragma once

#include "engine/script/script_handler.h"
#include "framework/rmi/outgoing.h"

// Builds the calls of scripts: perpareInvoke(), writing the arguments into the shared stream, then
// invokeAsyncInAMIF(). Main thread.
class CLuaCdeOutgoing : public cde::COutgoing {
public:
    static CLuaCdeOutgoing* sharedLuaCdeOutgoing();

    // Registers the call, and appends its header to whatever the shared stream holds. Without a session of
    // that index, neither function is ever called.
    void perpareInvoke(eng::ScriptHandler response, eng::ScriptHandler exception, int sessionIndex,
                       short commandId);
    // Sends the shared stream; without a prepared call, has the scripts close their sessions instead.
    void invokeAsyncInAMIF();
    // A call that has been prepared still ends by its time-out.
    void clear() { _pending = {}; }

    // Calls on a named object are not sent. The handler is a bare number, which could only be the id of
    // someone else's function, so it is not released either.
    void invokeAsyncInAMIO(int /*handler*/, int /*sessionIndex*/, const std::string& /*identity*/,
                           const std::string& /*operation*/, int) {}

private:
    struct PendingCall {
        cde::CContext context;
        Engine::RMI::SRMICall header;
        Bind bind;
    };

    PendingCall _pending;
};
