#include "app/rmi/lua_session_manager.h"

#include "app/rmi/lua_connection_event.h"
#include "engine/script/lua_engine.h"
#include "framework/rmi/communicator_manager.h"
#include "framework/transport/cdf_group_protocol.h"
#include "framework/transport/tgw_cdf_protocol.h"

#include <chrono>
#include <cstdio>

namespace {

using namespace cde;
using namespace cdf;

constexpr unsigned int kMaxFrame = 524288;
constexpr int kCompressThreshold = 4096;
constexpr int kMaxGroup = 262144;

CProtocol* makeProtocol(const std::string& url) {
    const bool behindGateway = eng::LuaEngine::getInstance()->isGlobalTrue("__IS_TX__");
    CCdfProtocol* frames =
        behindGateway ? new CTGWCdfProtocol(true, true, kMaxFrame, kMaxFrame, false, kCompressThreshold)
                      : new CCdfProtocol(kMaxFrame, kMaxFrame, false, kCompressThreshold, false);
    frames->makeTGWProtocolHead(url);
    return new CCdfGroupProtocol(kMaxGroup, frames, 0, 0);
}

} // namespace

CLuaSessionManager* CLuaSessionManager::sharedLuaCdeSession() {
    return immortal<CLuaSessionManager>();
}

void CLuaSessionManager::destroyLuaCdeSession() {
    CLuaSessionManager* manager = sharedLuaCdeSession();
    manager->abandon(1);
    manager->abandon(2);
    manager->_destroyed = true;
}

void CLuaSessionManager::createSession(eng::ScriptHandler eventHandler, int sessionIndex,
                                       const std::string& url) {
    using namespace std::chrono;
    const auto start = steady_clock::now();
    _destroyed = false;
    std::printf("url :: %s \n", url.c_str());
    if (!_sessions.contains(sessionIndex)) {
        open(std::move(eventHandler), sessionIndex, url);
    }
    std::printf("connect use time----------->%d \n",
                static_cast<int>(duration_cast<milliseconds>(steady_clock::now() - start).count()));
}

void CLuaSessionManager::open(eng::ScriptHandler eventHandler, int sessionIndex, const std::string& url) {
    const auto event = makeHandle<CLuaConnectionEvent>(std::move(eventHandler), sessionIndex);
    CHandle<CClientSession> session;
    if (!CCommunicatorManager::instance()->createSession(sessionIndex, url, session, event)) {
        return;
    }
    const CHandle<CCommunicator> communicator = session->getCommunicator();
    // A communicator from before a restart would report to a function that is gone.
    const auto listener = CHandle<CLuaConnectionEvent>::dynamicCast(communicator->getConnectionEvent());
    if (listener && !listener->reachesScript()) {
        communicator->setConnectionEvent(event);
    }
    communicator->setProtocols(makeProtocol(url), nullptr);
    communicator->setConnecting(false);
    communicator->connect();
    _sessions[sessionIndex] = session;
}

CHandle<CClientSession> CLuaSessionManager::getSession(int sessionIndex) const {
    const auto entry = _sessions.find(sessionIndex);
    return entry == _sessions.end() ? nullptr : entry->second;
}

CHandle<CRMIConnection> CLuaSessionManager::getConnection(int sessionIndex) const {
    const auto session = getSession(sessionIndex);
    return session ? session->getConnection() : nullptr;
}

std::uint64_t CLuaSessionManager::getSendSize(int sessionIndex) const {
    const auto connection = getConnection(sessionIndex);
    return connection ? connection->getSendSize() : 0;
}

std::uint64_t CLuaSessionManager::getRecvSize(int sessionIndex) const {
    const auto connection = getConnection(sessionIndex);
    return connection ? connection->getRecvSize() : 0;
}

void CLuaSessionManager::abandon(int sessionIndex) {
    const auto session = getSession(sessionIndex);
    if (!session) {
        return;
    }
    if (const auto communicator = session->getCommunicator()) {
        CHandle<CCommunicator> removed;
        CCommunicatorManager::instance()->removeCommunicator(communicator->getServerURL(), removed);
    }
    // Indexes opened to the same address share the session, which has no communicator to call through now.
    std::erase_if(_sessions, [&](const auto& entry) { return entry.second == session; });
}
