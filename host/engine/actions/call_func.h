#pragma once

#include "engine/actions/action.h"
#include "engine/script/script_handler.h"

#include <functional>
#include <memory>

namespace eng {

// Calls a function with the target, once, when it is reached. The function may stop the action, or
// remove or destroy the target.
class CallFunc : public ActionInstant {
public:
    using Function = std::function<void(Node*)>;

    explicit CallFunc(Function function) : _function(std::make_shared<Function>(std::move(function))) {}
    // The script's function gets the target as its argument.
    explicit CallFunc(ScriptHandler handler);
    static CallFunc* create(Function function) {
        return autoreleased(makeRef<CallFunc>(std::move(function)));
    }
    static CallFunc* create(ScriptHandler handler) {
        return autoreleased(makeRef<CallFunc>(std::move(handler)));
    }

    void update(float progress) override;
    // Both call the same function.
    CallFunc* clone() const override {
        return autoreleased(RefPtr<CallFunc>::adopt(new CallFunc(_function)));
    }
    CallFunc* reverse() const override { return clone(); }

private:
    explicit CallFunc(std::shared_ptr<const Function> function) : _function(std::move(function)) {}

    std::shared_ptr<const Function> _function;
};

} // namespace eng
