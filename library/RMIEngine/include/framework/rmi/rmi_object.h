#pragma once

#include "framework/rmi/wire_types.h"
#include "framework/util/handle.h"

#include <exception>
#include <map>

namespace cde {

class CContext;

// The base of servants, which take calls, and of call objects, which take the outcome of one call.
class CRMIObject : public virtual cdf::CRefShared {
public:
    // By command id.
    using Infos = std::map<unsigned short, Engine::RMI::SRMIInfo>;

    // A servant reads its arguments from `in` and returns an ERMIDispatchStatus. To give results it calls
    // COutgoing::perpareToDispatch() on `out`, then writes them. What it throws reaches the caller.
    virtual int __dispatch(const CContext& /*context*/, const Engine::RMI::SRMICall& /*call*/,
                           cdf::CSerializeStream& /*in*/, cdf::CSerializeStream& /*out*/) {
        return Engine::RMI::DispatchNoOperation;
    }

    // A call ends in one of these two. A CException from __response() goes on to cdeException().
    virtual void __response(cdf::CSerializeStream& /*results*/) {}
    virtual void cdeException(const cdf::CException&) {}
    // The framework calls neither of these.
    virtual void cdeException(const std::exception&) {}
    virtual void cdeException() {}

    // The commands that a servant answers; its constructor enters them.
    virtual Infos& getRMIInfos() { return _infos; }

    static cdf::CCountHandler _count;

private:
    Infos _infos;
    cdf::CCounted<_count> _counted;
};

// Servants by command id.
using ServantMap = std::map<unsigned short, cdf::CHandle<CRMIObject>>;

} // namespace cde
