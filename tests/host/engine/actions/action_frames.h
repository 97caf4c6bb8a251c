#pragma once

#include "engine/actions/action.h"
#include "engine/core/scheduler.h"
#include "engine/scene/node.h"

#include <chrono>
#include <vector>

namespace support {

// Runs frames of the scheduler, each of the given length.
inline void frames(int count, eng::Scheduler::Duration length = std::chrono::milliseconds(16)) {
    for (int frame = 0; frame < count; ++frame) {
        eng::Scheduler::getInstance()->update(length);
    }
}

// A node in a running scene, as far as its actions can tell.
inline eng::RefPtr<eng::Node> runningNode() {
    auto node = eng::makeRef<eng::Node>();
    node->onEnter();
    return node;
}

// An interval action made the way a subclass is: it overrides update() only, and records what it gets.
class Recorder : public eng::ActionInterval {
public:
    explicit Recorder(float duration, std::vector<float>* log = nullptr)
        : ActionInterval(duration), _log(log ? log : &progresses) {}

    void update(float progress) override { _log->push_back(progress); }
    Recorder* clone() const override {
        return eng::autoreleased(eng::makeRef<Recorder>(getDuration(), _log));
    }

    std::vector<float> progresses;

private:
    std::vector<float>* _log;
};

} // namespace support
