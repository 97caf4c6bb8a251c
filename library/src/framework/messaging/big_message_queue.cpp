/*
 * Carries message blocks between this process's queue and remote sessions. Incoming records become
 * blocks on the local queue, and pushing to it wakes the proactor's loop; outgoing blocks are
 * encoded as message-type calls that expect no reply.
 */
#include "framework/messaging/big_message_queue.h"

#include "framework/messaging/proactor.h"
#include "framework/rmi/channel_manager.h"
#include "framework/rmi/outgoing.h"

namespace cde {

using namespace cdf;

CBigMessageQueue* CBigMessageQueue::instance() {
    return immortal<CBigMessageQueue>();
}

void CBigMessageQueue::wakeMessageLoop() {
    CProactor::instance()->wakeupEventLoop();
}

int CBigMessageQueue::onMessage(CSerializeStream& in) {
    // The block is read in full before it is pushed, so a record that fails to parse queues
    // nothing. The result is 1 even then.
    ignoreExceptions([&] {
        const auto block = makeHandle<CMessageBlock>();
        block->__read(in);
        pushMessage(block);
    });
    return 1;
}

int CBigMessageQueue::pushRemoteMessage(int channelId, const CHandle<CMessageBlock>& block) {
    return channelId == 0 ? 0 : pushRemoteMessage(std::vector{channelId}, block);
}

int CBigMessageQueue::pushRemoteMessage(int channelId, int type, const CHandle<IMessageBase>& message) {
    return pushRemoteMessage(channelId, new CMessageBlock(type, message));
}

int CBigMessageQueue::pushRemoteMessage(const std::vector<int>& channelIds,
                                        const CHandle<CMessageBlock>& block) {
    // Channels without a session are skipped. The result 1 means that at least one session was
    // found, not that the message arrived.
    std::vector<CHandle<CSession>> sessions;
    for (const int channelId : channelIds) {
        if (auto session = CChannelManager::instance()->get(channelId)) {
            sessions.push_back(std::move(session));
        }
    }
    if (sessions.empty()) {
        return 0;
    }
    // Encoded once, after the empty check, and the same bytes serve every session. The call header
    // has to precede the block in the record.
    const PooledStream record = PooledStream::borrow();
    Engine::RMI::SRMICall call;
    CHandle<CRMIObjectBind> noBind;
    COutgoing::perpareInvoke({}, *record, call, nullptr, noBind, Engine::RMI::MessageTypeMessage);
    block->__write(*record);
    for (const auto& session : sessions) {
        COutgoing::invokeAsyncNoBack(session, call, *record, Engine::RMI::MessageTypeMessage);
    }
    return 1;
}

} // namespace cde
