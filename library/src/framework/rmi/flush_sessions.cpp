#include "framework/rmi/flush_sessions.h"

#include "framework/rmi/channel_manager.h"
#include "framework/rmi/session_manager.h"

namespace cde {

void flushAllSessions() {
    const cdf::CDateTime now;
    CChannelManager::instance()->flush(now);
    CSessionManager::instance()->flush(now);
}

} // namespace cde
