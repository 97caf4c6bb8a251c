#pragma once

#include "engine/script/script_handler.h"
#include "framework/rmi/connection_event.h"

// Calls a script function with (session index, event, code, message). It does not do what the default
// listener does, so a call made before the connected event is never sent, and ends by its time-out.
class CLuaConnectionEvent : public cde::CRMIConnectionEvent {
public:
    enum Event { kConnected = 1, kClosed = 2, kConnectError = 3 };

    CLuaConnectionEvent(eng::ScriptHandler eventHandler, int sessionIndex)
        : _eventHandler(std::move(eventHandler)), _sessionIndex(sessionIndex) {}

    // False after a restart.
    bool reachesScript() const { return static_cast<bool>(_eventHandler); }

    void onConnected(const cdf::CHandle<cde::CRMIConnection>&, cdf::CHandle<cde::CSession>&) override;
    // Afterwards forgets the index, if it still holds the session whose connection this was.
    void onClosed(const cdf::CHandle<cde::CRMIConnection>& connection) override;
    void onConnectError(const std::string& url, const cdf::CHandle<cde::CSession>&, int code) override;

private:
    void onEvent(Event event, int code, const std::string& message);

    eng::ScriptHandler _eventHandler;
    const int _sessionIndex;
};
