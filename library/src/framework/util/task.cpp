#include "framework/util/task.h"

#include "framework/util/thread_manager.h"

namespace cdf {

CTask::~CTask() {
    // The count alone is not enough: a thread leaves it before it calls onClose().
    do {
        CTask::wait();
    } while (getRunningCount() != 0);
}

// Looked up at each use, since CThreadManager::cleanup() replaces the process-wide one.
CThreadManager* CTask::manager() const {
    return _manager ? _manager : CThreadManager::instance();
}

int CTask::activate(int threads) {
    for (; threads > 0; --threads) {
        _running.increment();
        try {
            manager()->spawn(svc_run, this, nullptr, this);
        } catch (...) {
            _running.decrement();
            throw;
        }
    }
    return 0;
}

int CTask::wait() {
    return manager()->wait(this);
}

void CTask::svc_run(void* task) {
    auto* self = static_cast<CTask*>(task);
    if (CThreadManager::threadStart) {
        CThreadManager::threadStart(self);
    }
    self->svc();
    if (CThreadManager::threadEnd) {
        CThreadManager::threadEnd(self);
    }
    cleanup(self);
}

void CTask::cleanup(CTask* task) {
    task->_running.decrement();
    task->onClose();
}

} // namespace cdf
