#pragma once

#include "framework/rmi/communicator.h"

namespace cde {

// The communicators, by server URL. Its lock comes before the channel table's and the sessions'.
class CCommunicatorManager {
public:
    static CCommunicatorManager* instance();
    static void closeSingleton();

    // The session of that channel; failing that, the session of that URL; failing that, a new one. Only
    // a new communicator takes the listener. It does not connect. False if the channel holds a session
    // that is no client session.
    bool createSession(int channelId, const std::string& url, cdf::CHandle<CClientSession>& session,
                       const cdf::CHandle<IRMIConnectionEvent>& event);
    // Finds or makes the communicator. Always true.
    bool createCommunicator(const std::string& url, cdf::CHandle<CCommunicator>& communicator,
                            const cdf::CHandle<IRMIConnectionEvent>& event);
    // Takes the communicator out, and abandons its session.
    bool removeCommunicator(const std::string& url, cdf::CHandle<CCommunicator>& communicator);
    // Takes them all out, and makes them forget their sessions, which are not abandoned. Returns 1.
    int close();

private:
    static cdf::CSingleton<CCommunicatorManager> _instance;

    cdf::CLightLock _lock;
    std::unordered_map<std::string, cdf::CHandle<CCommunicator>> _communicators;
};

} // namespace cde
