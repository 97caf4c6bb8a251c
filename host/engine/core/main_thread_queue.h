#pragma once

#include <functional>

namespace eng {

// Has the task run during the next frame. Any thread, at any time: the queue outlives a restart.
void runOnMainThread(std::function<void()> task);

// Runs, in order, the tasks queued so far; those that they queue wait for the next call.
void runMainThreadTasks();

} // namespace eng
