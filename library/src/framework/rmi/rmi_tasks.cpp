#include "framework/rmi/rmi_tasks.h"

#include "framework/messaging/proactor.h"
#include "framework/messaging/reactor.h"
#include "framework/rmi/flush_sessions.h"
#include "framework/util/str_fun.h"

namespace cde {

using namespace cdf;

CRepeatingTask::~CRepeatingTask() {
    stop();
    wait();
}

int CRepeatingTask::svc() {
    while (!_stop) {
        _work();
        _event.wait(_pauseMs);
    }
    // So that what was sent before the stop is flushed.
    _work();
    return 0;
}

void CRepeatingTask::stop() {
    _stop = true;
    _event.notify();
}

CFlushTask::CFlushTask() : CRepeatingTask(flushAllSessions, 20) {}

CUpdateDtTask::CUpdateDtTask() : CRepeatingTask(CDateTime::updateThreadDt, 1) {}

int CReactorThread::svc() {
    CStrFun::srand();
    return CReactor::instance()->runEventLoop();
}

int CProactorThread::svc() {
    CStrFun::srand();
    return CProactor::instance()->runEventLoop();
}

} // namespace cde
