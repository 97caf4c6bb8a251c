#pragma once

#include "framework/rmi/rmi_tasks.h"
#include "framework/util/logger.h"

namespace cde {

// Brings the RMI layer up and down, in a client as in a server. Every operation returns 0. A process may
// also just exit, without stop() or fina().
class CRMIServer {
public:
    virtual ~CRMIServer() = default;

    static CRMIServer* instance();

    // Sets the time-outs and installs a new reactor, which the caller then ticks. Call it once: the timers
    // of an earlier reactor are dropped. The arguments are not used.
    virtual int init(int argc, char** argv, const cdf::CHandle<cdf::CLoggerWriter>& writer);
    // Starts no thread.
    virtual int start() { return 0; }
    // Ends the loops, the listening and the communicators.
    virtual int stop();
    // Joins every task's threads, destroys the singletons and closes the pools.
    virtual int fina();
    // Blocks until SIGINT, SIGTERM or SIGUSR1.
    virtual int waitStop();

protected:
    CProactorThread _proactorThread;
    CReactorThread _reactorThread;
    CFlushTask _flushTask;
    CUpdateDtTask _updateDtTask;
};

} // namespace cde
