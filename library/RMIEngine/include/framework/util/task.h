#pragma once

#include "framework/util/atomic.h"

namespace cdf {

class CThreadManager;

// An active object: activate() runs svc() on new threads. The destructor joins them, but by then a
// derived class is gone; one whose svc() or onClose() uses its own members calls wait() in its own.
class CTask {
public:
    // Null means the process-wide manager. Any other must outlive the task.
    explicit CTask(CThreadManager* manager = nullptr) : _manager(manager) {}
    virtual ~CTask();

    // An exception that leaves it ends the process.
    virtual int svc() { return 0; }
    virtual int activate(int threads);
    // Joins this task's threads.
    virtual int wait();
    // The last thing that each thread does.
    virtual void onClose() {}

    // Threads that were started and have not reached onClose().
    int getRunningCount() const { return _running.get(); }

    static void svc_run(void* task);
    static void cleanup(CTask* task);

private:
    CThreadManager* manager() const;

    CAtomic _running;
    CThreadManager* const _manager;
};

} // namespace cdf
