#include "framework/rmi/keep_active.h"

#include "framework/rmi/outgoing.h"
#include "framework/rmi/rmi_exception.h"

using namespace cde;
using namespace cdf;

namespace Engine::RMI {

IKeepActive::IKeepActive() {
    getRMIInfos()[kCommandId] = {kIdentity, "keepActive"};
}

int IKeepActive::__dispatch(const CContext& context, const SRMICall& call, CSerializeStream& in,
                            CSerializeStream& out) {
    return call.commandId == kCommandId ? __keepActive(context, in, out, call) : DispatchNoOperation;
}

int IKeepActive::__keepActive(const CContext& context, CSerializeStream&, CSerializeStream&,
                              const SRMICall&) {
    keepActive(context);
    return DispatchOK;
}

void AMI_IKeepActive_keepActive::__response(CSerializeStream&) {
    ignoreExceptions([this] { response(); });
}

} // namespace Engine::RMI

namespace cde_proxy::Engine::RMI {

void IKeepActive::keepActive() {
    throw CNotSupportedException();
}

void IKeepActive::keepActive_async(const CHandle<::Engine::RMI::AMI_IKeepActive_keepActive>& callback, int) {
    ::Engine::RMI::SRMICall call{.commandId = ::Engine::RMI::IKeepActive::kCommandId};
    const CContext context(getSession());
    const PooledStream record = PooledStream::borrow();
    CHandle<CRMIObjectBind> bind;
    COutgoing::perpareInvoke(context, *record, call, callback, bind, ::Engine::RMI::MessageTypeCall);
    COutgoing::invokeAsync(context, call, *record, bind);
}

} // namespace cde_proxy::Engine::RMI
