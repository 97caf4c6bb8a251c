#pragma once

#include "framework/messaging/message_base.h"
#include "framework/util/locked_map.h"

namespace cdf {

// The prototypes of the message types. Usable from any thread, and from static constructors.
class CMessageManager {
public:
    static CMessageManager* instance();

    // False if its type is registered already; the first prototype stays.
    bool regist(const CHandle<IMessageBase>& prototype);
    bool unRegist(int type);
    // The prototype itself, and a clone of it. Both are empty for an unknown type.
    CHandle<IMessageBase> findMessage(int type) const;
    CHandle<IMessageBase> createMessage(int type) const;

private:
    CLockedMap<int, CHandle<IMessageBase>> _prototypes;
};

} // namespace cdf
