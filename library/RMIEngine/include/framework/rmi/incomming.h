#pragma once

#include "framework/rmi/context.h"

namespace cde {

// Registers pending calls and ends them. Every call ends exactly once: of its reply, its time-out and
// its failures, only the one that takes its timer away reaches the call object.
class CIncomming {
public:
    using Session = cdf::CHandle<CSession>;
    using Bind = cdf::CHandle<CRMIObjectBind>;

    // Gives the call its message id and arms its time-out. Always true: a failure reaches the call object
    // as code 20000, and leaves the bind rejected.
    static bool prepare(const Session& session, Engine::RMI::SRMICall& call, const Bind& bind);
    // Takes a pending call out and cancels its time-out. False if it has ended already.
    static bool prepareIncomming(const Session& session, int messageId, Bind& bind);
    // The object may be empty. What it throws is dropped.
    static void backException(const cdf::CHandle<CRMIObject>& object, const cdf::CException& exception);

    static bool proccessException(const Session& session, int messageId, const cdf::CException& exception);
    static void proccessExceptionList(const Session& session, const BindList& binds,
                                      const cdf::CException& exception);
    // Code 20003, for the call whose timer has fired.
    static void proccessTimeoutException(const Bind& bind);
    // Code 20004, for the calls that wait for a connection. Other waiting records are dropped.
    static void proccessConnectException(const Session& session);
    // Code 20005, for every pending call.
    static void proccessCloseException(const Session& session);
};

} // namespace cde
