#pragma once

#include "framework/util/cdf_event.h"
#include "framework/util/task.h"

// The threads that a server may run instead of ticking the reactor itself. A client starts none.
namespace cde {

// Repeats one piece of work, with a pause, until it is stopped or destroyed.
class CRepeatingTask : public cdf::CTask {
public:
    ~CRepeatingTask() override;

    int svc() final;
    void stop();

protected:
    CRepeatingTask(void (*work)(), int pauseMs) : _work(work), _pauseMs(pauseMs) {}

private:
    void (*const _work)();
    const int _pauseMs;
    cdf::CCdfEvent _event;
    std::atomic<bool> _stop = false;
};

// Flushes every session, every 20 ms.
class CFlushTask : public CRepeatingTask {
public:
    CFlushTask();
};

// Refreshes the cached now, every millisecond.
class CUpdateDtTask : public CRepeatingTask {
public:
    CUpdateDtTask();
};

// These two run the process-wide loop of their name, until that is ended.
class CReactorThread : public cdf::CTask {
public:
    int svc() override;
};

class CProactorThread : public cdf::CTask {
public:
    int svc() override;
};

} // namespace cde
