#include "framework/messaging/message_queue.h"

#include "framework/messaging/big_message_queue.h"
#include "framework/messaging/proactor.h"
#include "tests/support/bytes.h"

#include <gmock/gmock.h>

#include <thread>

namespace cdf {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class MessageQueue : public testing::Test {
protected:
    // A handler that records "<name><head type>", then reacts.
    CHandle<IMessageHandler> handler(
        const char* name, const std::function<void()>& reaction = [] {}) {
        struct Handler : IMessageHandler {
            void onMessage(const CHandle<CMessageBlock>& block, CSerializeStream*) override {
                take(block->_head.type);
            }
            std::function<void(int)> take;
        };
        const auto made = makeHandle<Handler>();
        made->take = [=, this](int type) {
            delivered.push_back(name + std::to_string(type));
            reaction();
        };
        return made;
    }

    std::vector<std::string> delivered;
    CMessageQueueBase queue{nullptr};
};

TEST_F(MessageQueue, DeliversToEachTargetThenToTheTypeWhateverTheHandlersDo) {
    const SHandlerId first{.key = 1}, second{.key = 2}, nobody{.key = 3};
    queue.registeHandler(first, handler("a", [] { throw 1; }));
    queue.registeHandler(second, handler("b", [&] { EXPECT_EQ(queue.removeHandler(second), 0); }));
    queue.registeHandler(7, handler("replaced"));
    queue.registeHandler(7, handler("type"));
    queue.sendMessage(new CMessageBlock(7, nullptr, {first, second, nobody, first, second}), nullptr);
    EXPECT_THAT(delivered, ElementsAre("a7", "b7", "a7", "type7"));

    EXPECT_EQ(queue.removeHandler(second), -1);
    EXPECT_EQ(queue.removeHandler(7), -1);
    EXPECT_EQ(queue.removeHandler(7), 0);
}

TEST_F(MessageQueue, APushWaitsForTheSecondDistributionUnlessItGoesToTheFront) {
    queue.registeHandler(1, handler("", [&] {
                             queue.pushMessage(4, nullptr);
                             queue.pushMessageFront(new CMessageBlock(3, nullptr));
                         }));
    for (const int type : {2, 3, 4}) {
        queue.registeHandler(type, handler(""));
    }
    queue.pushMessage(1, nullptr);
    queue.pushMessage(nullptr);
    queue.pushMessage(2, {}, nullptr);

    queue.distributeMessage();
    EXPECT_THAT(delivered, IsEmpty());
    queue.distributeMessage();
    EXPECT_THAT(delivered, ElementsAre("1", "3", "2"));
    queue.distributeMessage();
    EXPECT_EQ(delivered.back(), "4");
}

TEST_F(MessageQueue, AWorkerDeliversAllThatWasPushedBeforeTheStop) {
    {
        CMessageQueue threaded;
        threaded.registeHandler(1, handler(""));
        threaded.start(1);
        const auto produce = [&] {
            for (int count = 0; count < 500; ++count) {
                threaded.pushMessage(1, nullptr);
            }
        };
        const std::jthread other(produce);
        produce();
    }
    EXPECT_EQ(delivered.size(), 1000U);
}

TEST_F(MessageQueue, TheRmiQueueTakesOnlyWholeBlocksAndWakesTheProactor) {
    struct Proactor : IProactorImpl {
        MOCK_METHOD(int, runEventLoop, (), (override));
        MOCK_METHOD(int, endEventLoop, (), (override));
        MOCK_METHOD(int, runProactorEventLoop, (int), (override));
        MOCK_METHOD(int, wakeupEventLoop, (), (override));
    };
    auto proactor = std::make_unique<Proactor>();
    EXPECT_CALL(*proactor, wakeupEventLoop()).Times(1);
    CProactor::instance()->_impl = std::move(proactor);

    cde::CBigMessageQueue big;
    big.registeHandler(5, handler(""));
    for (const char* block : {"05 00 00 00000000", "05 00 00 63000000", "05 00"}) {
        CSerializeStream in;
        support::append(in, support::bytes(block));
        EXPECT_EQ(big.onMessage(in), 1);
    }
    big.distributeMessage();
    big.distributeMessage();
    EXPECT_THAT(delivered, ElementsAre("5"));
    CProactor::closeSingleton();
}

} // namespace
} // namespace cdf
