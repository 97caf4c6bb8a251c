#pragma once

#include "framework/rmi/session.h"

namespace cde {

// A server's hook on its sessions.
class CSessionEvent : public virtual cdf::CRefShared {
public:
    // Makes the session of a new connection. False refuses the connection.
    virtual bool onStart(cdf::CHandle<CSession>& session, const cdf::CHandle<CRMIConnection>& connection);
    // Comes once for each session, while it still has its user object.
    virtual void onAbandon(cdf::CHandle<CSession>& /*session*/) {}
};

// The server sessions that are neither offline nor abandoned, by session id.
class CSessionManager {
public:
    virtual ~CSessionManager() = default;

    static CSessionManager* instance();
    // Abandons no session.
    static void closeSingleton();
    // 1, 2, 3 and so on, for the life of the process.
    static int makeSessionId();

    virtual bool createSession(cdf::CHandle<CSession>& session,
                               const cdf::CHandle<CRMIConnection>& connection);
    virtual cdf::CHandle<CSession> getSession(int id) { return _sessions.find(id); }
    // Reports the session as abandoned, unless it is offline; its timer does that then.
    virtual bool remove(int id);
    // Tells the session event, then drops the session's user object.
    void reportAbandoned(const cdf::CHandle<CSession>& session);

    cdf::CHandle<CSessionEvent> getSessionEvent() const { return _event.get(); }
    // Without one, no connection is accepted.
    void setSessionEvent(const cdf::CHandle<CSessionEvent>& event) { _event.set(event); }

    void flush(const cdf::CDateTime& now);
    // Both act on every session of that end point.
    void addObject(const std::string& endPoint, const cdf::CHandle<CRMIObject>& servant);
    void removeObject(const std::string& endPoint, unsigned short commandId);

private:
    static cdf::CSingleton<CSessionManager> _instance;

    cdf::CLockedMap<int, cdf::CHandle<CSession>> _sessions;
    cdf::CLocked<cdf::CHandle<CSessionEvent>> _event{cdf::makeHandle<CSessionEvent>()};
};

} // namespace cde
