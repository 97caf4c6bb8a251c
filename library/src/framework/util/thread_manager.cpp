#include "framework/util/thread_manager.h"

#include <algorithm>
#include <tuple>

namespace cdf {

CThreadDescriptor::CThreadDescriptor(std::thread thread, CTask* task)
    : _thread(std::move(thread)), _id(_thread.get_id()), _task(task) {}

void CThreadDescriptor::join() {
    std::lock_guard guard(_joinMutex);
    if (_thread.joinable()) {
        _thread.join();
    }
}

constinit CSingleton<CThreadManager> CThreadManager::_threadManager;

CThreadManager::~CThreadManager() {
    wait();
}

CThreadManager* CThreadManager::instance() {
    return _threadManager.get();
}

void CThreadManager::cleanup() {
    std::unique_ptr<CThreadManager> manager = _threadManager.exchange(nullptr);
    if (manager && manager->wait() == -1) {
        // Destroying the descriptor of a running thread would end the process.
        std::ignore = manager.release();
    }
}

int CThreadManager::spawn(std::function<void(void*)> function, void* arg, std::thread::id* id, CTask* task) {
    // Held from before the start, so that nobody can wait for the thread and miss it.
    std::lock_guard guard(_lock);
    appendThread(new CThreadDescriptor(std::thread(std::move(function), arg), task));
    if (id) {
        *id = _threads.back()->getId();
    }
    return 0;
}

void CThreadManager::appendThread(CThreadDescriptor* descriptor) {
    std::lock_guard guard(_lock);
    _threads.emplace_back(descriptor);
}

int CThreadManager::join(std::thread::id id, int* status) {
    if (!joinFirst([id](const CThreadDescriptor& thread) { return thread.getId() == id; })) {
        return -1;
    }
    if (status) {
        *status = 0;
    }
    return 1;
}

int CThreadManager::wait() {
    return joinAll([](const CThreadDescriptor&) { return true; });
}

int CThreadManager::wait(CTask* task) {
    return joinAll([task](const CThreadDescriptor& thread) { return thread.getTask() == task; });
}

bool CThreadManager::joinFirst(const Filter& matches) {
    std::unique_lock guard(_lock);
    const auto found = std::find_if(_threads.begin(), _threads.end(), [&](const Descriptor& thread) {
        return matches(*thread) && thread->isJoinable();
    });
    if (found == _threads.end()) {
        return false;
    }
    const Descriptor thread = *found;
    guard.unlock();
    thread->join();
    guard.lock();
    _threads.remove(thread);
    return true;
}

int CThreadManager::joinAll(const Filter& matches) {
    while (joinFirst(matches)) {
    }
    std::lock_guard guard(_lock);
    const auto isLeft = [&](const Descriptor& thread) { return matches(*thread); };
    return std::any_of(_threads.begin(), _threads.end(), isLeft) ? -1 : 0;
}

} // namespace cdf
