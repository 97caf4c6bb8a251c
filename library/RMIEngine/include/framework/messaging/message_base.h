#pragma once

#include "framework/util/handle.h"

namespace cdf {

class CSerializeStream;

// Two numbers that may travel behind a message. The framework gives them no meaning.
class IMessageEx : public virtual CRefShared {
public:
    void __write(CSerializeStream& out) const;
    void __read(CSerializeStream& in);

    int extra1 = 0;
    int extra2 = 0;
};

// The body of a message block. A message type overrides all four operations, and registers a prototype
// with CMessageManager.
class IMessageBase : public virtual CRefShared {
public:
    IMessageBase() = default;
    IMessageBase(const IMessageBase&) = default;
    // Copies nothing, not even the extension.
    IMessageBase& operator=(const IMessageBase&) { return *this; }

    virtual void __write(CSerializeStream&) const {}
    virtual void __read(CSerializeStream&) {}
    virtual IMessageBase* clone() { return new IMessageBase; }
    // 0 means "no message" on the wire.
    virtual int getType() const { return 0; }

    CHandle<IMessageEx> _messageEx;
};

} // namespace cdf
