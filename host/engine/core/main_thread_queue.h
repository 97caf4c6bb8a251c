#pragma once

#include <functional>

namespace eng {

// Has the task run during the next frame. Any thread, at any time: the queue outlives a restart.
void runOnMainThread(std::function<void()> task);

// Runs, in order, the tasks queued so far; those that they queue wait for the next call. The thread
// that calls it is the main thread from then on.
void runMainThreadTasks();

// Whether the caller is the thread that runs the frames. False before the first frame.
bool isMainThread();

} // namespace eng
