#include "framework/rmi/session_manager.h"

namespace cde {

using namespace cdf;

bool CSessionEvent::onStart(CHandle<CSession>& session, const CHandle<CRMIConnection>&) {
    session = makeHandle<CSession>(false);
    return true;
}

constinit CSingleton<CSessionManager> CSessionManager::_instance;

CSessionManager* CSessionManager::instance() {
    return _instance.get();
}

void CSessionManager::closeSingleton() {
    _instance.close();
}

int CSessionManager::makeSessionId() {
    static CAtomic lastId;
    return lastId.increment();
}

bool CSessionManager::createSession(CHandle<CSession>& session, const CHandle<CRMIConnection>& connection) {
    const auto event = getSessionEvent();
    if (!event || !event->onStart(session, connection)) {
        return false;
    }
    // The ids wrap, and 0 is that of every client session.
    do {
        session->setId(makeSessionId());
    } while (session->getId() == 0 || !_sessions.insert(session->getId(), session));
    return true;
}

bool CSessionManager::remove(int id) {
    const auto entry = _sessions.extract(id);
    if (entry && !entry.mapped()->isOffline()) {
        reportAbandoned(entry.mapped());
    }
    return !entry.empty();
}

void CSessionManager::reportAbandoned(const CHandle<CSession>& session) {
    if (const auto event = getSessionEvent()) {
        // The event may change the handle that it is given.
        CHandle<CSession> given = session;
        event->onAbandon(given);
    }
    session->setUserObject(nullptr);
}

void CSessionManager::flush(const CDateTime& now) {
    _sessions.forEach([&](const auto& session) { session->flushConnection(now); });
}

void CSessionManager::addObject(const std::string& endPoint, const CHandle<CRMIObject>& servant) {
    _sessions.forEach([&](const auto& session) { session->binding(endPoint, servant); });
}

void CSessionManager::removeObject(const std::string& endPoint, unsigned short commandId) {
    _sessions.forEach([&](const auto& session) { session->remove(endPoint, commandId); });
}

} // namespace cde
