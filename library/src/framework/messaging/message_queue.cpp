/*
 * Runs a message queue's loop until it is stopped, then hands out what is left in both lists.
 */
#include "framework/messaging/message_queue.h"

#include "framework/util/str_fun.h"

namespace cdf {

CMessageQueue::~CMessageQueue() {
    stop();
    wait();
}

CMessageQueue* CMessageQueue::instance() {
    return immortal<CMessageQueue>();
}

void CMessageQueue::stop() {
    // Set before the wake, so that the woken loop sees it.
    _stop = true;
    wakeMessageLoop();
}

int CMessageQueue::run() {
    CStrFun::srand();
    while (!isStop()) {
        waitMessageLoop(100);
        distributeMessage();
    }
    // One for each of the two lists.
    distributeMessage();
    distributeMessage();
    return 0;
}

} // namespace cdf
