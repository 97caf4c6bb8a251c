#include "framework/messaging/reactor.h"

#include "framework/messaging/timer_reactor_impl.h"

namespace cdf {

constinit CSingleton<CReactor> CReactor::_instance;

CReactor::CReactor(CReactorImpl* impl) : _impl(impl ? impl : new CTimerReactorImpl) {}

CReactor* CReactor::instance() {
    return _instance.get(nullptr);
}

CReactor* CReactor::instance(CReactor* reactor) {
    _instance.exchange(reactor);
    return reactor;
}

void CReactor::closeSingleton() {
    _instance.close();
}

} // namespace cdf
