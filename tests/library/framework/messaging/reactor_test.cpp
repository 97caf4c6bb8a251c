#include "framework/messaging/reactor.h"

#include "framework/messaging/asio_timer_reactor_impl.h"
#include "framework/messaging/message_queue_base.h"
#include "framework/transport/io_service.h"
#include "tests/support/manual_clock.h"

#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <gmock/gmock.h>

namespace cdf {
namespace {

struct Action : IEventHandler, IMessageHandler {
    explicit Action(std::function<void()> work) : run(std::move(work)) {}
    int handleTimeout(const CDateTime&, const void*) override { return run(), 0; }
    void onMessage(const CHandle<CMessageBlock>&, CSerializeStream*) override { run(); }

    std::function<void()> run;
};

TEST(Reactor, ATickPollsThenExpiresThenDistributesThenPollsHttp) {
    const support::ManualClock clock;
    CMessageQueueBase queue(nullptr);
    CReactor reactor(new CAsioTimerReactorImpl(0, nullptr, &queue));
    std::string order;
    asio::post(CAsioHttpManager::instance()->getService(), [&] { order += " http"; });
    queue.registeHandler(1, new Action([&] { order += " message"; }));
    queue.pushMessageFront(new CMessageBlock(1, nullptr));
    reactor.schedule(new Action([&] { order += " timer"; }), nullptr, CInterval(-1), 0);
    asio::post(CCdfAsio::instance()->getService(), [&] { order += "socket"; });

    reactor.fireEvent();
    EXPECT_EQ(order, "socket timer message http");
}

TEST(Reactor, EitherLoopRunsUntilItIsEnded) {
    const support::ManualClock clock;
    CReactor withSockets(new CAsioTimerReactorImpl(0, nullptr, nullptr));
    CReactor::closeSingleton();
    CReactor* timersOnly = CReactor::instance();
    EXPECT_EQ(CReactor::instance(timersOnly), timersOnly);
    EXPECT_EQ(timersOnly->getMessageQueue(), nullptr);

    for (CReactor* reactor : {&withSockets, timersOnly}) {
        int ran = 0;
        const auto end = makeHandle<Action>([&] { ran += 1 + reactor->endEventLoop(); });
        reactor->schedule(end, nullptr, CDateTime(0, 0), 0);
        reactor->runEventLoop();
        reactor->schedule(end, nullptr, CDateTime(0, 0), 0);
        reactor->fireEvent();
        EXPECT_EQ(ran, 2);
    }
    CCdfAsio::instance()->runEventLoop();
    CReactor::closeSingleton();
}

} // namespace
} // namespace cdf
