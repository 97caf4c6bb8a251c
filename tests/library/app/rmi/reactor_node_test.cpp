/*
 * Feeds the scheduler fixed 16 ms frames and counts how often a registered CReactorNode fires the
 * current reactor. One counting reactor is installed as the global instance for the whole test.
 * The stored net_interval is changed before each node is made, and after unregist() further frames
 * must leave the count as it was.
 */
#include "app/rmi/reactor_node.h"

#include "app/store_manager.h"
#include "engine/core/scheduler.h"
#include "framework/messaging/reactor.h"
#include "platform/helper_jni.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

struct CountingReactor : cdf::CReactor {
    CountingReactor() : CReactor(nullptr) {}
    int fireEvent() override {
        ++ticks;
        return 0;
    }
    int ticks = 0;
};

TEST(ReactorNode, TicksTheReactorEveryNetIntervalOrEveryFrame) {
    const support::TemporaryFolder folder;
    HelperJni::setExternalAssetPath(folder.path());
    StoreManager* store = StoreManager::getInstance();
    store->open("game.db");
    auto* reactor = new CountingReactor;
    cdf::CReactor::instance(reactor);
    const auto framesOf16ms = [](int count) {
        for (int frame = 0; frame < count; ++frame) {
            eng::Scheduler::getInstance()->update(16ms);
        }
    };
    const struct {
        const char* stored;
        int ticks;
    } cases[] = {{nullptr, 10}, {"0", 10}, {"50", 3}};
    // Ten frames make 160 ms, which holds three whole intervals of 50 ms, hence 3 ticks. A missing
    // key and "0" both give one tick per frame, hence 10.
    for (const auto& [stored, ticks] : cases) {
        stored ? store->setStr("net_interval", stored) : store->remove("net_interval");
        const auto node = eng::makeRef<CReactorNode>();
        node->regist();
        reactor->ticks = 0;
        framesOf16ms(10);
        EXPECT_EQ(reactor->ticks, ticks) << (stored ? stored : "missing");
        node->unregist();
        framesOf16ms(10);
        EXPECT_EQ(reactor->ticks, ticks);
    }
}

} // namespace
