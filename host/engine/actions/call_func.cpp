#include "engine/actions/call_func.h"

#include "engine/scene/node.h"

namespace eng {

CallFunc::CallFunc(ScriptHandler handler)
    : CallFunc([shared = std::make_shared<ScriptHandler>(std::move(handler))](Node* target) {
          shared->call({static_cast<Ref*>(target)});
      }) {}

void CallFunc::update(float) {
    if (_target && _function && *_function) {
        // The function outlives the action, which the call may release.
        const auto function = _function;
        (*function)(_target);
    }
}

} // namespace eng
