#include "framework/rmi/rmi_server.h"

#include "framework/messaging/asio_timer_reactor_impl.h"
#include "framework/messaging/big_message_queue.h"
#include "framework/messaging/message_queue.h"
#include "framework/rmi/communicator_manager.h"
#include "framework/rmi/end_point_manager.h"
#include "framework/rmi/invoke_event.h"
#include "framework/rmi/object_adapter.h"
#include "framework/rmi/rmi_config.h"
#include "framework/rmi/session_manager.h"
#include "framework/util/thread_manager.h"

#include <semaphore.h>

#include <cerrno>
#include <csignal>

namespace cde {
namespace {

using namespace cdf;

// A semaphore, since a signal handler may post to one but not notify a condition variable.
sem_t exitEvent;

void sigFun(int) {
    const int interrupted = errno;
    sem_post(&exitEvent);
    errno = interrupted;
}

} // namespace

CRMIServer* CRMIServer::instance() {
    return immortal<CRMIServer>();
}

int CRMIServer::init(int, char**, const CHandle<CLoggerWriter>&) {
    CRMIConfig& config = *CRMIConfig::instance();
    config.setTimeOut(10);
    config.setFirstCommandTime(10);
    config.setKeepActiveTime(10);
    config.setActiveTime(60);
    config.setSingleThread(true);
    config.setBackTimeOutMill(200);
    CReactor::instance(new CReactor(new CAsioTimerReactorImpl(100, nullptr, CBigMessageQueue::instance())));
    return 0;
}

int CRMIServer::stop() {
    CMessageQueue::instance()->stop();
    CReactor::instance()->endEventLoop();
    CEndPointManager::instance()->close();
    CCommunicatorManager::instance()->close();
    return 0;
}

int CRMIServer::fina() {
    _reactorThread.wait();
    CReactor::closeSingleton();
    CMessageQueue::instance()->wait();
    CThreadManager::instance()->wait();

    CSessionManager::closeSingleton();
    CEndPointManager::closeSingleton();
    CCommunicatorManager::closeSingleton();
    CInvokeEventManager::closeSingleton();
    CObjectAdapter::closeSingleton();
    CRMIConfig::closeSingleton();
    CObjectManager::clearCountHandlers();

    CRMIObjectBind::Pool::instance()->close();
    PooledStream::Pool::instance()->close();
    PooledBuffer::Pool::instance()->close();
    return 0;
}

int CRMIServer::waitStop() {
    [[maybe_unused]] static const int initialised = sem_init(&exitEvent, 0, 0);
    struct sigaction action {};
    action.sa_handler = sigFun;
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGINT, SIGTERM, SIGUSR1}) {
        sigaction(number, &action, nullptr);
    }
    while (sem_wait(&exitEvent) == -1 && errno == EINTR) {
    }
    return 0;
}

} // namespace cde
