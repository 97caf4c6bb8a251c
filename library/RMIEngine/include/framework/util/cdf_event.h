#pragma once

#include <condition_variable>
#include <mutex>

namespace cdf {

// A hint to look at some state again. It keeps no signalled state: a notify() without a waiter is lost,
// and a wait may end early. All three operations return 0.
class CCdfEvent {
public:
    explicit CCdfEvent(const char* /*name*/ = nullptr) {}

    // Wakes every thread that waits at this moment.
    int notify();
    int wait();
    int wait(int milliseconds);

private:
    std::condition_variable _condition;
    std::mutex _mutex;
};

} // namespace cdf
