#include "framework/rmi/channel_manager.h"

namespace cde {

CChannelManager* CChannelManager::instance() {
    return cdf::immortal<CChannelManager>();
}

void CChannelManager::flush(const cdf::CDateTime& now) {
    _sessions.forEach([&](const auto& session) { session->flushConnection(now); });
}

} // namespace cde
