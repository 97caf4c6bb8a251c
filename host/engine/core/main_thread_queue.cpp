#include "engine/core/main_thread_queue.h"

#include <deque>
#include <mutex>

namespace eng {
namespace {

constinit std::mutex lock;
auto& tasks = *new std::deque<std::function<void()>>;

} // namespace

void runOnMainThread(std::function<void()> task) {
    std::lock_guard guard(lock);
    tasks.push_back(std::move(task));
}

void runMainThreadTasks() {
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

} // namespace eng
