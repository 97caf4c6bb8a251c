#include "framework/util/object_manager.h"

#include "framework/util/count_handler.h"
#include "framework/util/singleton.h"

namespace cdf {
namespace {

struct SProcessState {
    CLightLock singletonLock;
    CLightLock atomicLock;
    CLightLock countHandlersLock;
    std::list<CCountHandler*> countHandlers;
};

} // namespace

CObjectManager CObjectManager::_initManager;

CObjectManager::CObjectManager() {
    immortal<SProcessState>();
}

CLightLock& CObjectManager::getSingletonLock() {
    return immortal<SProcessState>()->singletonLock;
}

CLightLock& CObjectManager::getAtomicLock() {
    return immortal<SProcessState>()->atomicLock;
}

CLightLock& CObjectManager::getCountHandlersLock() {
    return immortal<SProcessState>()->countHandlersLock;
}

std::list<CCountHandler*>& CObjectManager::getCountHandlers() {
    return immortal<SProcessState>()->countHandlers;
}

void CObjectManager::registCountHandler(CCountHandler* handler) {
    std::lock_guard guard(getCountHandlersLock());
    getCountHandlers().push_back(handler);
}

void CObjectManager::removeCountHandler(CCountHandler* handler) {
    std::lock_guard guard(getCountHandlersLock());
    getCountHandlers().remove(handler);
}

void CObjectManager::clearCountHandlers() {
    std::lock_guard guard(getCountHandlersLock());
    getCountHandlers().clear();
}

void CObjectManager::print(IIOHandler* out) {
    std::lock_guard guard(getCountHandlersLock());
    for (CCountHandler* handler : getCountHandlers()) {
        handler->print(out);
    }
}

} // namespace cdf
