/*
 * Keeps one prototype for a message type and makes new messages by cloning it, so that a reader
 * can build a message from its number alone.
 */
#include "framework/messaging/message_manager.h"

#include "framework/util/singleton.h"

namespace cdf {

CMessageManager* CMessageManager::instance() {
    return immortal<CMessageManager>();
}

bool CMessageManager::regist(const CHandle<IMessageBase>& prototype) {
    // The key comes from the prototype itself, which must not be null.
    return _prototypes.insert(prototype->getType(), prototype);
}

bool CMessageManager::unRegist(int type) {
    return !_prototypes.extract(type).empty();
}

CHandle<IMessageBase> CMessageManager::findMessage(int type) const {
    return _prototypes.find(type);
}

CHandle<IMessageBase> CMessageManager::createMessage(int type) const {
    const auto prototype = findMessage(type);
    // CMessageBlock turns this null into an exception when it reads a body.
    return prototype ? prototype->clone() : nullptr;
}

} // namespace cdf
