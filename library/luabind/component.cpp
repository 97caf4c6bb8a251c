#include "engine-patches/qz_array.h"
#include "engine-patches/qz_map.h"
#include "engine/script/module.h"
#include "luabind/modules.h"
#include "ui/core/qz_ui_component.h"
#include "ui/lists/qz_scissor.h"
#include "ui/lists/qz_scroll_view.h"

#include <climits>

namespace {

void addComponentBase(eng::Module& module) {
    module.type<QZUIComponent, eng::Control>("QZUIComponent")
        .method("unregisterScriptTouchHandler", &QZUIComponent::unregisterScriptTouchHandler)
        .method("setShieldEnabled", &QZUIComponent::setShieldEnabled)
        .method("getFullScreenShield", &QZUIComponent::getFullScreenShield)
        .method("setTapEnabled", &QZUIComponent::setTapEnabled)
        .method("releaseUpEvent", &QZUIComponent::releaseUpEvent)
        .method("getTouchEndPos", &QZUIComponent::getTouchEndPos)
        .method("getScriptHandler", &QZUIComponent::getScriptHandler)
        .method("unregisterTouchOutsideHandle", &QZUIComponent::unregisterTouchOutsideHandle)
        .method("getName", &QZUIComponent::getName)
        .method("setTapRect", &QZUIComponent::setTapRect)
        .method("getShieldEnabled", &QZUIComponent::getShieldEnabled)
        .method("setShieldPriority", &QZUIComponent::setShieldPriority)
        .method("init", &QZUIComponent::init)
        .method("cancelUpEvent", &QZUIComponent::cancelUpEvent)
        .method("setTouchEnabled", &QZUIComponent::setTouchEnabled)
        .method("getTouchMovePos", &QZUIComponent::getTouchMovePos)
        .method("getSwallow", &QZUIComponent::getSwallow)
        .method("pushDownEvent", &QZUIComponent::pushDownEvent)
        .method("setName", &QZUIComponent::setName)
        .method("setSwallow", &QZUIComponent::setSwallow)
        .method("unregisterScriptFunc", &QZUIComponent::unregisterScriptFunc)
        .method("getTapRect", &QZUIComponent::getTapRect)
        .method("getTapEnabled", &QZUIComponent::getTapEnabled)
        .method("moveEvent", &QZUIComponent::moveEvent)
        .method("getTouchStartPos", &QZUIComponent::getTouchStartPos)
        .method("setFullScreenShield", &QZUIComponent::setFullScreenShield)
        .method("checkTouchInScrollView", &QZUIComponent::checkTouchInScrollView)
        .constructor()
        .function("create", &QZUIComponent::create);
}

void addComponentBaseManual(eng::Module& module) {
    module.extend<QZUIComponent>()
        .method("registerScriptTouchHandler", &QZUIComponent::registerScriptTouchHandler, false, INT_MIN,
                false)
        .method("registerTouchOutsideHandle", &QZUIComponent::registerTouchOutsideHandle)
        .method(
            "registerScriptFunc",
            [](QZUIComponent& component, eng::ScriptHandler handler, bool, int, bool) {
                component.registerScriptFunc(std::move(handler));
            },
            false, 0, false);
}

void addScrollView(eng::Module& module) {
    using Init = bool (QZScrollView::*)(eng::Layer*, const eng::Size&, const eng::Size&, float);
    module.type<QZScrollView, QZUIComponent>("QZScrollView")
        .method("setAnchorPoint", &QZScrollView::setAnchorPoint)
        .method("handleMoveLogic", &QZScrollView::handleMoveLogic)
        .method("setTapEnabled", &QZScrollView::setTapEnabled)
        .method("scrollViewDidScroll", &QZScrollView::scrollViewDidScroll)
        .method("updateTouchEvent", &QZScrollView::updateTouchEvent)
        .method("handlePressLogic", &QZScrollView::handlePressLogic)
        .method("setScrollLayer", &QZScrollView::setScrollLayer)
        .method("unregisterScrollEndedScriptFunc", &QZScrollView::unregisterScrollEndedScriptFunc)
        .method("recusiveNode", &QZScrollView::recusiveNode)
        .method("getScrollView", &QZScrollView::getScrollView)
        .method("setDirection", &QZScrollView::setDirection)
        .method("setInsetRatio", &QZScrollView::setInsetRatio)
        .method("init", static_cast<Init>(&QZScrollView::init))
        .method("setContentOffset", &QZScrollView::setContentOffset, false)
        .method("scrollViewLocationVerification", &QZScrollView::scrollViewLocationVerification)
        .method("getContentSize", &QZScrollView::getContentSize)
        .method("setTouchEnabled", &QZScrollView::setTouchEnabled)
        .method("setScrollView", &QZScrollView::setScrollView)
        .method("setViewSize", &QZScrollView::setViewSize)
        .method("getViewSize", &QZScrollView::getViewSize)
        .method("handleReleaseLogic", &QZScrollView::handleReleaseLogic)
        .method("scrollViewDidZoom", &QZScrollView::scrollViewDidZoom)
        .method("setContentSize", &QZScrollView::setContentSize)
        .method("interceptTouchEvent", &QZScrollView::interceptTouchEvent)
        .method("getScrollLayer", &QZScrollView::getScrollLayer)
        .method("executeScrollEndedFunc", &QZScrollView::executeScrollEndedFunc)
        .constructor()
        .function("create", &QZScrollView::create);
}

void addScrollViewManual(eng::Module& module) {
    using Place = void (QZScrollView::*)(const eng::Point&);
    module.extend<QZScrollView>()
        .method("setPosition", static_cast<Place>(&QZScrollView::setPosition))
        .orMethod([](QZScrollView& view, float x, float y) {
            view.setPosition({x, y});
        })
        .method("registerScrollEndedScriptFunc", &QZScrollView::registerScrollEndedScriptFunc);
}

void addScissor(eng::Module& module) {
    using Visit = void (QZScissor::*)();
    module.type<QZScissor, eng::Node>("QZScissor")
        .method("getViewRect", &QZScissor::getViewRect)
        .method("setViewSize", &QZScissor::setViewSize)
        .method("visit", static_cast<Visit>(&QZScissor::visit))
        .method("getViewSize", &QZScissor::getViewSize)
        .method("init", &QZScissor::init)
        .method("getBGColor", &QZScissor::getBGColor)
        .method("setFixedPoint", &QZScissor::setFixedPoint)
        .method("setBGColor", &QZScissor::setBGColor)
        .constructor()
        .function("create", &QZScissor::create);
}

} // namespace

int register_all_quazel_component(lua_State* state) {
    eng::Module module(state, "quazel_component");

    addComponentBase(module);
    addScrollView(module);
    addScissor(module);

    module.type<QZMap, eng::Ref>("QZMap", "eng.QZMap")
        .method("getMap", &QZMap::getMap)
        .constructor()
        .function("create", &QZMap::create);

    module.type<QZArray, eng::Array>("QZArray")
        .method("count", &QZArray::count)
        .method("addObject", &QZArray::addObject)
        .method("setObjectAtIndex", &QZArray::setObjectAtIndex, true)
        .method("capacity", &QZArray::capacity)
        .method("lastObject", &QZArray::lastObject)
        .method("removeObjectAtIndex", &QZArray::removeObjectAtIndex, true)
        .method("clone", &QZArray::clone)
        .method("indexOfObject", &QZArray::indexOfObject)
        .method("replaceObjectAtIndex", &QZArray::setObjectAtIndex, true)
        .method("randomObject", &QZArray::randomObject)
        .method("insertObject", &QZArray::insertObject)
        .method("removeAllObjects", &QZArray::removeAllObjects)
        .method("isEqualToArray", &QZArray::isEqualToArray)
        .method("removeObject", &QZArray::removeObject, true)
        .method("exchangeObjectAtIndex", &QZArray::exchangeObjectAtIndex)
        .method("containsObject", &QZArray::containsObject)
        .method("objectAtIndex", &QZArray::objectAtIndex)
        .function("createWithObject", &QZArray::createWithObject)
        .function("create", &QZArray::create)
        .function("createWithArray", &QZArray::createWithArray)
        .function("createWithCapacity", &QZArray::createWithCapacity);
    return 1;
}

int register_all_quazel_component_manual(lua_State* state) {
    eng::Module module(state, "quazel_component");
    addComponentBaseManual(module);
    addScrollViewManual(module);
    return 1;
}
