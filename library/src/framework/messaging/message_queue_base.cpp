/*
 * Queues message blocks and hands them to handlers registered by id or by type. Producers append
 * to a write list while the consumer empties a read list; when that runs out, the two are swapped,
 * so the threads seldom wait for each other. sendMessage() does the delivery, and can also be
 * called directly to skip the lists.
 */
#include "framework/messaging/message_queue_base.h"

namespace cdf {

int CMessageQueueBase::registeHandler(const SHandlerId& id, const CHandle<IMessageHandler>& handler) {
    _handlersById.assign(id, handler);
    return 0;
}

int CMessageQueueBase::registeHandler(int type, const CHandle<IMessageHandler>& handler) {
    _handlersByType.assign(type, handler);
    return 0;
}

int CMessageQueueBase::removeHandler(const SHandlerId& id) {
    return _handlersById.extract(id) ? 0 : -1;
}

int CMessageQueueBase::removeHandler(int type) {
    return _handlersByType.extract(type) ? -1 : 0;
}

void CMessageQueueBase::pushMessage(const CHandle<CMessageBlock>& block) {
    if (block) {
        std::unique_lock guard(_writeLock);
        _writeList.push_back(block);
        // Released before the wake, so that the woken thread does not run into a lock still held
        // here.
        guard.unlock();
        wake();
    }
}

void CMessageQueueBase::pushMessage(int type, const CHandle<IMessageBase>& message) {
    pushMessage(new CMessageBlock(type, message));
}

void CMessageQueueBase::pushMessage(int type, const SHandlerId& target,
                                    const CHandle<IMessageBase>& message) {
    pushMessage(new CMessageBlock(type, message, {target}));
}

void CMessageQueueBase::pushMessageFront(const CHandle<CMessageBlock>& block) {
    if (block) {
        std::unique_lock guard(_readLock);
        // Goes ahead of whatever waits in the read list, so two blocks pushed this way come out in
        // reverse order.
        _readList.push_front(block);
        guard.unlock();
        wake();
    }
}

void CMessageQueueBase::wake() {
    if (_wakeHandler) {
        _wakeHandler->wakeMessageLoop();
    }
}

void CMessageQueueBase::distributeMessage() {
    // The swap ends the pass. With both lists empty, a block pushed now is moved over by the first
    // call and delivered by the second. Handlers run with neither list locked, so they may push
    // messages themselves.
    while (const auto block = takeNext()) {
        sendMessage(block, nullptr);
    }
}

// At the end of the read list, exchanges the lists and gives an empty handle.
CHandle<CMessageBlock> CMessageQueueBase::takeNext() {
    std::lock_guard readGuard(_readLock);
    if (_readList.empty()) {
        // The one place that holds both locks: read first, then write. Code that takes both must
        // keep this order to avoid a deadlock.
        std::lock_guard writeGuard(_writeLock);
        _readList.swap(_writeList);
        return nullptr;
    }
    CHandle<CMessageBlock> block = std::move(_readList.front());
    _readList.pop_front();
    return block;
}

void CMessageQueueBase::sendMessage(const CHandle<CMessageBlock>& block, CSerializeStream* stream) {
    if (!block) {
        return;
    }
    const auto deliverTo = [&](const CHandle<IMessageHandler>& handler) {
        try {
            if (handler) {
                handler->onMessage(block, stream);
            }
        } catch (...) {
            // When the exception is swallowed, the remaining handlers still get the block. When it
            // is rethrown they do not, and a block taken from the list is not put back.
            if (_rethrow) {
                throw;
            }
        }
    };
    // A copy, since a handler may change the head.
    for (const SHandlerId& target : std::vector(block->_head.targets)) {
        deliverTo(_handlersById.find(target));
    }
    // Runs even when there are targets: a block of type 5 aimed at one id reaches that id's
    // handler first, then the handler of type 5.
    deliverTo(_handlersByType.find(block->_head.type));
}

void CMessageQueueBase::sendMessage(int type, const SHandlerId& target,
                                    const CHandle<IMessageBase>& message) {
    sendMessage(new CMessageBlock(type, message, {target}), nullptr);
}

} // namespace cdf
