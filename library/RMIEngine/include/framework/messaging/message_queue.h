#pragma once

#include "framework/messaging/message_queue_base.h"
#include "framework/util/cdf_event.h"
#include "framework/util/task.h"

namespace cdf {

// A message queue that distributes on threads of its own.
class CMessageQueue : public CMessageQueueBase, public CTask, public IWakeMessageLoopHandler {
public:
    CMessageQueue() : CMessageQueueBase(this) {}
    ~CMessageQueue() override;

    static CMessageQueue* instance();

    void start(int threads) { activate(threads); }
    // The threads deliver what was pushed before, then end.
    void stop();
    bool isStop() const { return _stop; }

    virtual int run();
    int svc() override { return run(); }
    void wakeMessageLoop() override { _event.notify(); }
    void waitMessageLoop(int milliseconds) override { _event.wait(milliseconds); }

private:
    CCdfEvent _event;
    std::atomic<bool> _stop = false;
};

} // namespace cdf
