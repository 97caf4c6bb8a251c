#pragma once

#include "framework/messaging/message_block.h"
#include "framework/util/allocator.h"
#include "framework/util/locked_map.h"

#include <list>

namespace cdf {

class IWakeMessageLoopHandler {
public:
    virtual void wakeMessageLoop() = 0;
    virtual void waitMessageLoop(int milliseconds) = 0;

protected:
    ~IWakeMessageLoopHandler() = default;
};

// Delivers blocks: to the handler of each target address, then to the handler of the head's type.
// Any thread may push and register; one distributes. No lock is held while a handler runs.
class CMessageQueueBase {
public:
    // `wake` is told of every push. It may be null.
    explicit CMessageQueueBase(IWakeMessageLoopHandler* wake) : _wakeHandler(wake) {}
    virtual ~CMessageQueueBase() = default;

    // Both replace an earlier handler, and return 0.
    int registeHandler(const SHandlerId& id, const CHandle<IMessageHandler>& handler);
    int registeHandler(int type, const CHandle<IMessageHandler>& handler);
    // 0 if there was one, else -1.
    int removeHandler(const SHandlerId& id);
    // The other way round: -1 if there was one, else 0.
    int removeHandler(int type);

    void pushMessage(const CHandle<CMessageBlock>& block);
    void pushMessage(int type, const CHandle<IMessageBase>& message);
    void pushMessage(int type, const SHandlerId& target, const CHandle<IMessageBase>& message);
    // Goes first in the distribution that is under way, or in the next.
    void pushMessageFront(const CHandle<CMessageBlock>& block);
    // Delivers the blocks pushed before the previous call ended.
    void distributeMessage();

    // Deliver at once, on this thread.
    void sendMessage(const CHandle<CMessageBlock>& block, CSerializeStream* stream);
    void sendMessage(int type, const SHandlerId& target, const CHandle<IMessageBase>& message);

protected:
    // Lets a handler's exception end the delivery, instead of dropping it.
    bool _rethrow = false;

private:
    using BlockList = std::list<CHandle<CMessageBlock>, CCdfAllocator<CHandle<CMessageBlock>>>;

    CHandle<CMessageBlock> takeNext();
    void wake();

    CLockedMap<SHandlerId, CHandle<IMessageHandler>, handler_id_hash> _handlersById;
    CLockedMap<int, CHandle<IMessageHandler>> _handlersByType;
    // The read lock comes before the write lock.
    CLightLock _readLock;
    BlockList _readList;
    CLightLock _writeLock;
    BlockList _writeList;
    IWakeMessageLoopHandler* const _wakeHandler;
};

} // namespace cdf
