#pragma once

#include "framework/rmi/session.h"

namespace cde {

// The client sessions, by the channel id that their opener chose. Leaving it does not abandon one.
class CChannelManager {
public:
    static CChannelManager* instance();

    // Replaces the session that has that channel id.
    void add(const cdf::CHandle<CSession>& session) { _sessions.assign(session->getChannelId(), session); }
    cdf::CHandle<CSession> get(int channelId) const { return _sessions.find(channelId); }
    void remove(int channelId) { _sessions.extract(channelId); }
    void clear() { _sessions.replace({}); }
    void flush(const cdf::CDateTime& now);

private:
    cdf::CLockedMap<int, cdf::CHandle<CSession>> _sessions;
};

} // namespace cde
