#pragma once

#include "framework/messaging/message_block.h"
#include "framework/rmi/rmi_object.h"

namespace cde {

// An end point's hook on what its connections receive. Streams stand after the header, with marking off.
class IPrepareCommandHandler : public virtual cdf::CRefShared {
public:
    // For a reply that no call waits for. It is dropped; false also closes the connection.
    virtual bool prepareBackCommand(const Engine::RMI::SRMIReturn&, const CContext&) { return false; }
    // 0 lets the call go on, 1 takes it over, anything else closes the connection.
    virtual int prepareCommand(const Engine::RMI::SRMICall&, const CContext&, cdf::CSerializeStream&) {
        return 0;
    }
    // 1 takes the push over, -1 closes the connection, anything else lets it go on.
    virtual int prepareMesssage(const CContext&, cdf::CHandle<cdf::CMessageBlock>&, cdf::CSerializeStream&) {
        return 0;
    }
};

// A communicator's hook on the calls of its session.
class IPrepareOutCommandHandler : public virtual cdf::CRefShared {
public:
    // False holds the call back, so that it ends by its time-out. The call object may be empty.
    virtual bool prepareOutCommand(const Engine::RMI::SRMICall& call, const CContext& context,
                                   const cdf::CHandle<CRMIObject>& callObject) = 0;
};

} // namespace cde
