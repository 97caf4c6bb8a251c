#pragma once

#include "framework/messaging/message_queue_base.h"

namespace cde {

// The queue of the RMI layer. Received pushes go to its handlers at once, inside the poll; blocks that
// are pushed here are distributed by the reactor's tick.
class CBigMessageQueue final : public cdf::CMessageQueueBase, public cdf::IWakeMessageLoopHandler {
public:
    CBigMessageQueue() : CMessageQueueBase(this) {}

    static CBigMessageQueue* instance();

    void wakeMessageLoop() override;
    void waitMessageLoop(int) override {}

    // Decodes a whole block and pushes it; drops one that cannot be decoded. Returns 1.
    int onMessage(cdf::CSerializeStream& in);

    // Send a block over the client sessions of these channels. 1 if there was at least one, else 0.
    int pushRemoteMessage(int channelId, const cdf::CHandle<cdf::CMessageBlock>& block);
    int pushRemoteMessage(int channelId, int type, const cdf::CHandle<cdf::IMessageBase>& message);
    int pushRemoteMessage(const std::vector<int>& channelIds, const cdf::CHandle<cdf::CMessageBlock>& block);
};

} // namespace cde
