#include "framework/rmi/rmi_server.h"

#include "client_fixture.h"
#include "framework/messaging/message_queue.h"
#include "framework/rmi/communicator.h"
#include "framework/rmi/object_adapter.h"
#include "framework/rmi/rmi_config.h"

#include <csignal>
#include <cstdlib>
#include <future>

namespace cde {
namespace {

using namespace cdf;
using namespace support;

// These change the whole process, so each runs in one of its own: by default a fresh start of the test
// program. A run that cannot start it again, under an emulator, picks a plain fork with
// GTEST_DEATH_TEST_STYLE=fast.
void expectCleanExit(const std::function<bool()>& scenario) {
    if (std::getenv("GTEST_DEATH_TEST_STYLE") == nullptr) {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
    EXPECT_EXIT(std::exit(scenario() ? 0 : 1), testing::ExitedWithCode(0), "^$");
}

// Leaves a connected client with a call pending, a listening server, and a look-up under way.
CHandle<CClientSession> startTraffic(Network& network) {
    CObjectAdapter::instance()->addObject("game", 0, new Servant(kEcho));
    auto session = network.openSession(network.listen("game")->getLocalAddress().toString());
    network.connect(session);
    call(session, kEcho);
    call(network.openSession("127.0.0.1:1"), kEcho);
    return session;
}

TEST(RmiServerDeathTest, AProcessMayExitInTheMiddleOfEverything) {
    expectCleanExit([] {
        // Destroyed after the pools have closed, and so returned to closed pools.
        static CHandle<CRMIObjectBind> lateBind;
        static PooledStream lateStream;
        lateBind = CRMIObjectBind::borrow();
        lateStream = PooledStream::borrow();
        CMessageQueue::instance()->start(1);
        return static_cast<bool>(startTraffic(*immortal<Network>()));
    });
}

TEST(RmiServerDeathTest, StopAndFinaEndTheThreadsAndCloseThePools) {
    expectCleanExit([] {
        const auto session = startTraffic(*immortal<Network>());
        CMessageQueue::instance()->start(1);
        CRMIServer::instance()->stop();
        CRMIServer::instance()->fina();
        PooledStream::borrow();
        CRMIObjectBind::borrow();
        return !session->getCommunicator()->getBindingSession() &&
               CMessageQueue::instance()->getRunningCount() == 0 &&
               PooledStream::Pool::instance()->available() + CRMIObjectBind::Pool::instance()->available() ==
                   0 &&
               CRMIConfig::instance()->getActiveTime() == 30'000 &&
               CObjectManager::getCountHandlers().empty();
    });
}

TEST(RmiServerDeathTest, WaitStopReturnsOnEachOfItsSignals) {
    for (const int number : {SIGINT, SIGTERM, SIGUSR1}) {
        expectCleanExit([number] {
            std::signal(number, SIG_IGN);
            auto waiter = std::async(std::launch::async, [] { return CRMIServer::instance()->waitStop(); });
            // Repeated, since one that comes before the handler is installed is ignored.
            while (waiter.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
                std::raise(number);
            }
            return waiter.get() == 0;
        });
    }
}

TEST(RmiServerDeathTest, TheTasksRunAClientAndAServerWithoutAnyoneTicking) {
    expectCleanExit([] {
        Network& network = *immortal<Network>();
        CDateTime::setClock(nullptr);
        const auto session = startTraffic(network);
        CUpdateDtTask clock;
        CFlushTask flusher;
        CReactorThread reactor;

        for (CTask* task : std::initializer_list<CTask*>{&clock, &flusher, &reactor}) {
            task->activate(1);
        }
        bool allAnswered = true;
        for (int number = 1; number <= 20; ++number) {
            std::promise<void> ended;
            const auto callObject = makeHandle<Call>();
            callObject->onEnd = [&] { ended.set_value(); };
            call(session, kEcho, number, "x", callObject);
            ended.get_future().wait();
            allAnswered = allAnswered && callObject->endings == Texts{"ok " + std::to_string(number) + " x"};
        }
        CRMIServer::instance()->stop();
        reactor.wait();
        return allAnswered;
    });
}

} // namespace
} // namespace cde
