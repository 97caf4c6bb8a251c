#include "app/digests/worker_task.h"

#include "engine-patches/error_log.h"
#include "engine-patches/qz_map.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/scheduler.h"

#include <thread>

namespace {

constexpr int kDeliveryKey = 0;

} // namespace

struct WorkerTask::Request {
    eng::RefPtr<WorkerTask> task;
    eng::ScriptHandler handler;
    Finish finish;
};

void WorkerTask::start(eng::ScriptHandler handler, Work work) {
    if (!_request.expired()) {
        LogE("fileMD5Asyn: the task is busy");
        return;
    }
    const auto request = std::make_shared<Request>(Request{this, std::move(handler), nullptr});
    _request = request;
    std::thread([work = std::move(work), waiting = _request] {
        eng::runOnMainThread([finish = work(), waiting] {
            if (const auto wanted = waiting.lock()) {
                wanted->finish = finish;
                eng::Scheduler::getInstance()->resumeTarget(wanted->task.get());
            }
        });
    }).detach();
    eng::Scheduler::getInstance()->schedule(this, kDeliveryKey, [this, request](float) { deliver(*request); },
                                            {.interval = 1, .repeats = 0, .paused = true});
}

void WorkerTask::deliver(Request& request) {
    // Idle first, so that the handler may make the next request.
    _request.reset();
    QZMap::call(request.handler, {{"data", request.finish().get()}});
}
