#pragma once

#include "framework/util/singleton.h"

#include <functional>
#include <list>
#include <thread>

namespace cdf {

class CTask;

// One thread and the task that it works for. Destroy it only after join().
class CThreadDescriptor {
public:
    CThreadDescriptor(std::thread thread, CTask* task);

    std::thread::id getId() const { return _id; }
    CTask* getTask() const { return _task; }
    // False without a thread, and for the thread itself.
    bool isJoinable() const { return _id != std::thread::id() && _id != std::this_thread::get_id(); }
    // Any number of threads may call this; each returns once the thread has ended.
    void join();

private:
    std::thread _thread;
    const std::thread::id _id;
    CTask* const _task;
    std::mutex _joinMutex;
};

// The registry of the threads that tasks started. No lock is held during a join.
class CThreadManager {
public:
    // Called on each thread of a task, before and after svc(). Set them before any task starts.
    static inline void (*threadStart)(CTask*) = nullptr;
    static inline void (*threadEnd)(CTask*) = nullptr;

    virtual ~CThreadManager();

    static CThreadManager* instance();
    // Joins every thread and destroys the singleton.
    static void cleanup();

    int spawn(std::function<void(void*)> function, void* arg, std::thread::id* id, CTask* task);
    // Takes ownership.
    void appendThread(CThreadDescriptor* descriptor);

    // 1 after joining that thread, else -1.
    int join(std::thread::id id, int* status);
    // Both return -1 if a thread could not be joined and stays registered, else 0.
    int wait();
    int wait(CTask* task);

private:
    using Descriptor = std::shared_ptr<CThreadDescriptor>;
    using Filter = std::function<bool(const CThreadDescriptor&)>;

    bool joinFirst(const Filter& matches);
    int joinAll(const Filter& matches);

    static CSingleton<CThreadManager> _threadManager;

    CLightLock _lock;
    std::list<Descriptor> _threads;
};

} // namespace cdf
