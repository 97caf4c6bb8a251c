#pragma once

#include "framework/rmi/context.h"

namespace cde {

// The sending side. A call is perpareInvoke(), writing the arguments, then invokeAsync(). The caller's
// stream is copied, so it may be used again at once. Failures reach the call object, possibly before
// these functions return; a record without one fails silently.
class COutgoing {
public:
    using Bind = cdf::CHandle<CRMIObjectBind>;

    virtual ~COutgoing() = default;

    // Registers the call if it has a call object, appends type and header, and turns bit marking on.
    static void perpareInvoke(const CContext& context, cdf::CSerializeStream& out,
                              Engine::RMI::SRMICall& call, const cdf::CHandle<CRMIObject>& callObject,
                              Bind& bind, Engine::RMI::ERMIMessageType type);
    // A client session without a connection queues the call, and has its communicator connect.
    static void invokeAsync(const CContext& context, const Engine::RMI::SRMICall& call,
                            cdf::CSerializeStream& record, const Bind& bind);
    static void invokeAsyncBack(const CContext& context, const Engine::RMI::SRMICall& call,
                                cdf::CSerializeStream& record, const Bind& bind);
    static void invokeAsyncNoBack(const cdf::CHandle<CSession>& session, const Engine::RMI::SRMICall& call,
                                  cdf::CSerializeStream& record, Engine::RMI::ERMIMessageType type);
    // Sends what the session has queued. The caller holds its status lock, and then fails `failed`.
    static void dispatchWaitMessage(const cdf::CHandle<CSession>& session,
                                    const cdf::CHandle<CRMIConnection>& connection, BindList& failed);

    // Appends the type and header of a reply, and turns bit marking on for the results.
    static void perpareToDispatch(cdf::CSerializeStream& out, const Engine::RMI::SRMICall& call,
                                  Engine::RMI::SRMIReturn& header, Engine::RMI::ERMIDispatchStatus status);
    // Sends a reply over the context's connection, if the call asked for one.
    static void dispatch(const CContext& context, cdf::CSerializeStream& reply,
                         const Engine::RMI::SRMICall& call, const Engine::RMI::SRMIInfo& info);
};

} // namespace cde
