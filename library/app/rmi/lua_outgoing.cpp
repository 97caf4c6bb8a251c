/*
 * Prepares a remote call and sends it in a second step, with the script writing the arguments in
 * between. _pending joins the two steps and has no session while nothing is prepared.
 */
#include "app/rmi/lua_outgoing.h"

#include "app/rmi/lua_rmi_callback.h"
#include "app/rmi/lua_serialize_stream.h"
#include "app/rmi/lua_session_manager.h"
#include "engine/script/lua_engine.h"

CLuaCdeOutgoing* CLuaCdeOutgoing::sharedLuaCdeOutgoing() {
    return cdf::immortal<CLuaCdeOutgoing>();
}

// Both work on a call of their own: a failure runs a script at once, which may use this builder.
void CLuaCdeOutgoing::perpareInvoke(eng::ScriptHandler response, eng::ScriptHandler exception,
                                    int sessionIndex, short commandId) {
    // Comes before the session check, so a failed preparation cannot leave an earlier call to be
    // sent.
    clear();
    const auto session = CLuaSessionManager::sharedLuaCdeSession()->getSession(sessionIndex);
    if (!session) {
        return;
    }
    const auto callObject = cdf::makeHandle<CDELuaRmiFunction>();
    callObject->registerCallBackFunctionHandler(std::move(response), std::move(exception));

    PendingCall call{cde::CContext(session), {.commandId = commandId}, nullptr};
    CLuaCdeSerializestream* stream = CLuaCdeSerializestream::sharedJSCdeSerializestream(false);
    COutgoing::perpareInvoke(call.context, *stream, call.header, callObject, call.bind,
                             Engine::RMI::MessageTypeCall);
    // Turned on after the header, so it applies to the arguments.
    stream->setUseBitMark(true);
    _pending = std::move(call);
}

void CLuaCdeOutgoing::invokeAsyncInAMIF() {
    // Taking the call out means that a second send without a new preparation ends in the other
    // branch.
    const PendingCall call = std::exchange(_pending, {});
    if (call.context.session) {
        invokeAsync(call.context, call.header, *CLuaCdeSerializestream::sharedJSCdeSerializestream(false),
                    call.bind);
    } else {
        eng::LuaEngine::getInstance()->executeString("Session.SessionManager:clossAllSession()");
    }
}
