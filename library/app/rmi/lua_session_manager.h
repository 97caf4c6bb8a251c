#pragma once

#include "engine/script/script_handler.h"
#include "framework/rmi/client_session.h"

// The sessions of the scripts, by an index of their choice. Nothing reconnects by itself. Main thread.
class CLuaSessionManager {
public:
    static CLuaSessionManager* sharedLuaCdeSession();
    // For a restart: abandons the indexes 1 and 2, and silences all events until the next createSession().
    static void destroyLuaCdeSession();

    // Starts to connect to "host:port", unless the index is open. If the RMI layer still knows the index or
    // the address, its session is used again, with its address and its event function.
    void createSession(eng::ScriptHandler eventHandler, int sessionIndex, const std::string& url);
    // Empty for an index that is not open.
    cdf::CHandle<cde::CClientSession> getSession(int sessionIndex) const;
    // Bytes over the current connection; 0 without one.
    std::uint64_t getSendSize(int sessionIndex) const;
    std::uint64_t getRecvSize(int sessionIndex) const;

    // Ends the session, and forgets the index and every other index that holds the same session.
    void abandon(int sessionIndex);
    // Only forgets the index.
    void removeSession(int sessionIndex) { _sessions.erase(sessionIndex); }
    bool isDestroyed() const { return _destroyed; }

private:
    void open(eng::ScriptHandler eventHandler, int sessionIndex, const std::string& url);
    cdf::CHandle<cde::CRMIConnection> getConnection(int sessionIndex) const;

    std::map<int, cdf::CHandle<cde::CClientSession>> _sessions;
    bool _destroyed = false;
};
