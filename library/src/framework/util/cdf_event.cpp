#include "framework/util/cdf_event.h"

namespace cdf {

int CCdfEvent::notify() {
    _condition.notify_all();
    return 0;
}

int CCdfEvent::wait() {
    std::unique_lock guard(_mutex);
    _condition.wait(guard);
    return 0;
}

int CCdfEvent::wait(int milliseconds) {
    std::unique_lock guard(_mutex);
    _condition.wait_for(guard, std::chrono::milliseconds(milliseconds));
    return 0;
}

} // namespace cdf
