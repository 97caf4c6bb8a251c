#pragma once

#include "framework/messaging/message_base.h"
#include "framework/messaging/message_head.h"
#include "framework/serialize/serialize_stream.h"

namespace cdf {

// The envelope of a message: a plain head and a bit-marked body; see docs/wire-format.md.
class CMessageBlock : public virtual CRefShared {
public:
    CMessageBlock() = default;
    CMessageBlock(int type, const CHandle<IMessageBase>& message, std::vector<SHandlerId> targets = {});

    // These two leave bit marking on.
    virtual void __write(CSerializeStream& out) const;
    virtual void __read(CSerializeStream& in);
    virtual void __writeHead(CSerializeStream& out) const { _head.__write(out); }
    virtual void __readHead(CSerializeStream& in) { _head.__read(in); }
    virtual void __writeBody(CSerializeStream& out) const;
    // Throws code 10011 for a type that is not registered.
    virtual void __readBody(CSerializeStream& in);

    // Appends the RMI record that pushes this block.
    void appendRecord(CSerializeStream& out) const;
    // Appends that record to _os, which sessions then send instead of encoding the block each time.
    void initOS();

    SMessageHead _head;
    // Empty for a block without a body, and for a received push, whose body stays in its stream.
    CHandle<IMessageBase> _message;
    PooledStream _os;
};

// A receiver of blocks.
class IMessageHandler : public virtual CRefShared {
public:
    // For a received push, `stream` stands at the body, and is shared with the handlers that follow.
    // For a queued block it is null.
    virtual void onMessage(const CHandle<CMessageBlock>& /*block*/, CSerializeStream* /*stream*/) {}

    SHandlerId _handlerId;
};

} // namespace cdf
