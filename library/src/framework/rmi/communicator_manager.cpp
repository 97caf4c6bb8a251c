#include "framework/rmi/communicator_manager.h"

#include "framework/rmi/channel_manager.h"

namespace cde {

using namespace cdf;

constinit CSingleton<CCommunicatorManager> CCommunicatorManager::_instance;

CCommunicatorManager* CCommunicatorManager::instance() {
    return _instance.get();
}

void CCommunicatorManager::closeSingleton() {
    _instance.close();
}

bool CCommunicatorManager::createSession(int channelId, const std::string& url,
                                         CHandle<CClientSession>& session,
                                         const CHandle<IRMIConnectionEvent>& event) {
    std::lock_guard guard(_lock);
    if (const auto known = CChannelManager::instance()->get(channelId)) {
        session = CHandle<CClientSession>::dynamicCast(known);
        return static_cast<bool>(session);
    }
    CHandle<CCommunicator> communicator;
    createCommunicator(url, communicator, event);
    session = communicator->getBindingSession();
    if (!session) {
        session = makeHandle<CClientSession>();
        session->setChannelId(channelId);
        session->bindCommunicator(communicator);
        CChannelManager::instance()->add(session);
    }
    return true;
}

bool CCommunicatorManager::createCommunicator(const std::string& url, CHandle<CCommunicator>& communicator,
                                              const CHandle<IRMIConnectionEvent>& event) {
    std::lock_guard guard(_lock);
    if (!_communicators.contains(url)) {
        const auto made = makeHandle<CCommunicator>();
        made->setServerURL(url);
        made->setConnectionEvent(event);
        made->open();
        _communicators.emplace(url, made);
    }
    communicator = _communicators.at(url);
    return true;
}

bool CCommunicatorManager::removeCommunicator(const std::string& url, CHandle<CCommunicator>& communicator) {
    std::lock_guard guard(_lock);
    const auto entry = _communicators.extract(url);
    if (!entry) {
        return false;
    }
    communicator = entry.mapped();
    if (const auto session = communicator->getBindingSession()) {
        CChannelManager::instance()->remove(session->getChannelId());
        session->abandon();
    }
    return true;
}

int CCommunicatorManager::close() {
    std::unique_lock guard(_lock);
    const auto taken = std::exchange(_communicators, {});
    guard.unlock();
    for (const auto& entry : taken) {
        entry.second->setBindingSession(nullptr);
    }
    return 1;
}

} // namespace cde
