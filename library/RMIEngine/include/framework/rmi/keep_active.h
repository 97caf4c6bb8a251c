#pragma once

#include "framework/rmi/rmi_proxy_object.h"

// The keep-alive interface. It is also the pattern for any other: a servant base that decodes calls, a
// default servant, a call object for each operation, and a proxy that encodes calls.

namespace Engine::RMI {

class IKeepActive : public virtual cde::CRMIObject {
public:
    static constexpr short kCommandId = 1;
    static constexpr const char* kIdentity = "IKeepActive";

    IKeepActive();

    virtual void keepActive(const cde::CContext& context) = 0;

    int __dispatch(const cde::CContext& context, const SRMICall& call, cdf::CSerializeStream& in,
                   cdf::CSerializeStream& out) override;
    int __keepActive(const cde::CContext& context, cdf::CSerializeStream& in, cdf::CSerializeStream& out,
                     const SRMICall& call);
};

// Has nothing to do: the arrival of the record is what keeps the connection open.
class IKeepActiveImpl : public virtual IKeepActive {
public:
    void keepActive(const cde::CContext&) override {}
};

class AMI_IKeepActive_keepActive : public cde::CRMIObject {
public:
    // What it throws is dropped.
    virtual void response() = 0;
    using CRMIObject::cdeException;
    void cdeException(const cdf::CException& exception) override = 0;

    void __response(cdf::CSerializeStream& results) override;
};

} // namespace Engine::RMI

namespace cde_proxy::Engine::RMI {

class IKeepActive : public virtual cde::CRMIProxyObject {
public:
    // Throws CNotSupportedException: proxies make no synchronous calls.
    void keepActive();
    // Without a callback it asks for no reply. The number is not used.
    void keepActive_async(const cdf::CHandle<::Engine::RMI::AMI_IKeepActive_keepActive>& callback, int);
};

} // namespace cde_proxy::Engine::RMI
