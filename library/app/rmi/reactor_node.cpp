#include "app/rmi/reactor_node.h"

#include "app/store_manager.h"
#include "engine/core/scheduler.h"
#include "framework/messaging/reactor.h"

void CReactorNode::regist() {
    const int milliseconds = StoreManager::getInstance()->getInt("net_interval", 0);
    eng::Scheduler::getInstance()->schedule(this, &CReactorNode::tickHanlder,
                                            {.interval = static_cast<float>(milliseconds * 0.001)});
}

void CReactorNode::unregist() {
    eng::Scheduler::getInstance()->unschedule(this, &CReactorNode::tickHanlder);
}

void CReactorNode::tickHanlder(float) {
    cdf::CDateTime::updateThreadDt();
    cdf::CReactor::instance()->fireEvent();
}
