/*
 * Forwards the connection events of one session to a script function, and takes the session out of
 * the manager when its connection closes.
 */
#include "app/rmi/lua_connection_event.h"

#include "app/rmi/lua_session_manager.h"
#include "framework/rmi/rmi_connection.h"

using cdf::CHandle;

void CLuaConnectionEvent::onConnected(const CHandle<cde::CRMIConnection>&, CHandle<cde::CSession>&) {
    onEvent(kConnected, 0, "");
}

void CLuaConnectionEvent::onClosed(const CHandle<cde::CRMIConnection>& connection) {
    // A connection that its session had already left ends nothing of the session's.
    const auto closing = connection->getSessionUnlessReplaced();
    if (!closing) {
        return;
    }
    onEvent(kClosed, 0, "");
    CLuaSessionManager* manager = CLuaSessionManager::sharedLuaCdeSession();
    // The script function called above may already have put another session under this index, and
    // that one must stay.
    if (manager->getSession(_sessionIndex) == closing) {
        manager->removeSession(_sessionIndex);
    }
}

void CLuaConnectionEvent::onConnectError(const std::string& url, const CHandle<cde::CSession>&, int code) {
    onEvent(kConnectError, code, url);
}

void CLuaConnectionEvent::onEvent(Event event, int code, const std::string& message) {
    // Nothing reaches the script once the manager is destroyed.
    if (!CLuaSessionManager::sharedLuaCdeSession()->isDestroyed()) {
        _eventHandler.call({_sessionIndex, static_cast<int>(event), code, message});
    }
}
