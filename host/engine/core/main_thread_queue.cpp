#include "engine/core/main_thread_queue.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

namespace eng {
namespace {

constinit std::mutex lock;
auto& tasks = *new std::deque<std::function<void()>>;
std::atomic<std::thread::id> mainThread;

} // namespace

void runOnMainThread(std::function<void()> task) {
    std::lock_guard guard(lock);
    tasks.push_back(std::move(task));
}

void runMainThreadTasks() {
    mainThread = std::this_thread::get_id();
    std::unique_lock guard(lock);
    // One at a time, so that a task that throws does not take the others with it.
    for (std::size_t count = tasks.size(); count > 0; --count) {
        auto task = std::move(tasks.front());
        tasks.pop_front();
        guard.unlock();
        task();
        task = nullptr;
        guard.lock();
    }
}

bool isMainThread() {
    return mainThread.load() == std::this_thread::get_id();
}

} // namespace eng
