#include "engine/core/ref.h"

#include "engine/core/scheduler.h"
#include "engine/core/weak_ptr.h"
#include "engine/script/lua_objects.h"

#include <unordered_map>
#include <vector>

namespace eng {
namespace {

// Owners nested deeper than this are deleted one after the other instead of recursively.
constexpr int kMaxNestedDestructors = 256;

constinit std::atomic<std::uint64_t> lastId = 0;
constinit std::atomic<long> liveCount = 0;
std::vector<Ref*>& pool = *new std::vector<Ref*>;

// The slots of the objects that weak pointers watch.
std::unordered_map<const Ref*, std::shared_ptr<Ref*>>& weakSlots =
    *new std::unordered_map<const Ref*, std::shared_ptr<Ref*>>;

constinit thread_local int runningDestructors = 0;
constinit thread_local std::vector<Ref*>* postponed = nullptr;

} // namespace

Ref::Ref() : _id(++lastId) {
    ++liveCount;
}

Ref::~Ref() {
    detach();
    --liveCount;
}

void Ref::autorelease() {
    pool.push_back(this);
}

long Ref::getLiveCount() {
    return liveCount;
}

void Ref::destroy() {
    // First, so that no script or callback meets a half-destroyed object.
    detach();
    if (runningDestructors == kMaxNestedDestructors) {
        postponed->push_back(this);
        return;
    }
    std::vector<Ref*> waiting;
    if (runningDestructors++ == 0) {
        postponed = &waiting;
    }
    delete this;
    while (!waiting.empty()) {
        Ref* next = waiting.back();
        waiting.pop_back();
        delete next;
    }
    if (--runningDestructors == 0) {
        postponed = nullptr;
    }
}

void Ref::detach() {
    if (std::exchange(_seenByScripts, false)) {
        LuaObjects::forget(this);
    }
    if (std::exchange(_scheduled, false)) {
        Scheduler::getInstance()->unscheduleAllForTarget(this);
    }
    if (std::exchange(_watched, false)) {
        if (const auto found = weakSlots.find(this); found != weakSlots.end()) {
            *found->second = nullptr;
            weakSlots.erase(found);
        }
    }
}

std::shared_ptr<Ref*> weakSlotOf(Ref* object) {
    std::shared_ptr<Ref*>& slot = weakSlots[object];
    if (!slot) {
        slot = std::make_shared<Ref*>(object);
    }
    object->_watched = true;
    return slot;
}

void drainAutoreleasePool() {
    for (std::size_t index = 0; index < pool.size(); ++index) {
        pool[index]->release();
    }
    pool.clear();
}

} // namespace eng
