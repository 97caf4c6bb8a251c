#include "framework/messaging/timer_reactor_impl.h"

namespace cdf {

int CTimerReactorImpl::fireEvent() {
    _timerQueue.expireTimers();
    return 0;
}

int CTimerReactorImpl::runEventLoop() {
    while (!_stop) {
        _event.wait(_timerQueue.calculateTimeout(1000));
        fireEvent();
    }
    return 0;
}

int CTimerReactorImpl::endEventLoop() {
    _stop = true;
    return _event.notify();
}

int CTimerReactorImpl::afterSchedule(int result) {
    _event.notify();
    return result;
}

} // namespace cdf
