#include "engine-patches/qz_array.h"
#include "engine-patches/qz_map.h"
#include "engine/script/module.h"
#include "luabind/modules.h"
#include "ui/core/qz_hbox.h"
#include "ui/core/qz_image.h"
#include "ui/core/qz_ui_component.h"
#include "ui/core/qz_vbox.h"

#include <climits>
#include <vector>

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

void addImage(eng::Module& module) {
    module.type<QZImage, QZUIComponent>("QZImage")
        .method("setImageSize", &QZImage::setImageSize, true, true)
        .method("setAnchorPoint", &QZImage::setAnchorPoint)
        .orMethod([](QZImage& image, float x, float y) {
            image.setAnchorPoint({x, y});
        })
        .method("setMaintainAspectRatio", &QZImage::setMaintainAspectRatio)
        .method("getMaintainAspectRatio", &QZImage::getMaintainAspectRatio)
        .method("setScale", &QZImage::setScale)
        .method("getLongScriptFunc", &QZImage::getLongScriptFunc)
        .method("extendTouchEndRect", &QZImage::extendTouchEndRect)
        .method("setSource", &QZImage::setSource)
        .method("getScaleY", &QZImage::getScaleY)
        .method("getScaleX", &QZImage::getScaleX)
        .method("setSprite", &QZImage::setSprite)
        .method("getSprite", &QZImage::getSprite)
        .method("init", eng::withParameters<>(&QZImage::init))
        .orMethod(eng::withParameters<const std::string&>(&QZImage::init))
        .orMethod(eng::withParameters<const std::string&, const eng::Size&>(&QZImage::init))
        .method("setScaleContent", &QZImage::setScaleContent, true)
        .method("getContentSize", &QZImage::getContentSize)
        .method("getColor", &QZImage::getColor)
        .method("setFlipY", &QZImage::setFlipY)
        .method("setFlipX", &QZImage::setFlipX)
        .method("setFlip", &QZImage::setFlip)
        .method("getDiscolored", &QZImage::getDiscolored)
        .method("getScale", &QZImage::getScale)
        .method("getTouchLocation", [](QZImage& image) { return image.getTouchLocation(); })
        .orMethod([](QZImage& image, eng::Touch* touch) { return image.getTouchLocation(touch); })
        .method("setDiscolored", &QZImage::setDiscolored)
        .method("setColor", &QZImage::setColor)
        .method("extendTouchBeginRect", &QZImage::extendTouchBeginRect)
        .method("getAnchorPoint", &QZImage::getAnchorPoint)
        .method("isTouchInsideWithRatio", &QZImage::isTouchInsideWithRatio)
        .method("getScaleContent", &QZImage::getScaleContent)
        .method("getImageSize", &QZImage::getImageSize)
        .method("getSource", &QZImage::getSource)
        .method("getDoubleScriptHandler", &QZImage::getDoubleScriptHandler)
        .method("unregisterDoubleScriptFunc", &QZImage::unregisterDoubleScriptFunc)
        .method("unregisterLongScriptFunc", &QZImage::unregisterLongScriptFunc)
        .method("unregisterDataScriprFunc", &QZImage::unregisterDataScriprFunc)
        .constructor()
        .function("create", eng::withParameters<>(&QZImage::create))
        .orFunction(eng::withParameters<const std::string&>(&QZImage::create))
        .orFunction(eng::withParameters<const std::string&, const eng::Size&>(&QZImage::create));
}

void addImageManual(eng::Module& module) {
    module.extend<QZImage>()
        .method("registerDoubleScriptFunc", &QZImage::registerDoubleScriptFunc)
        .method(
            "registerScriptFunc",
            [](QZImage& image, eng::ScriptHandler handler, bool, int, bool) {
                image.registerScriptFunc(std::move(handler));
            },
            false, 0, false)
        .method("registerDataScriptFunc", &QZImage::registerDataScriptFunc)
        .method("registerLongScriptFunc", &QZImage::registerLongScriptFunc);
}

// The nodes of an array, in its order; other objects are left out.
std::vector<eng::Node*> nodesOf(const eng::Array* array) {
    std::vector<eng::Node*> nodes;
    for (const eng::RefPtr<eng::Ref>& element : *array) {
        if (auto* node = dynamic_cast<eng::Node*>(element.get())) {
            nodes.push_back(node);
        }
    }
    return nodes;
}

template <class Box>
void addBoxForms(eng::ClassBuilder<Box> builder) {
    builder.method("addChild", eng::withParameters<eng::Node*>(&QZBox::addChild))
        .orMethod(eng::withParameters<eng::Node*, int>(&QZBox::addChild))
        .orMethod(eng::withParameters<eng::Node*, int, int>(&QZBox::addChild))
        .method("setGap", &QZBox::setGap)
        .method("removeAllChildrenWithCleanup", &QZBox::removeAllChildrenWithCleanup)
        .method("removeChildByTag", &QZBox::removeChildByTag, true)
        .method("removeChild", &QZBox::removeChild, true)
        .constructor()
        .function(
            "createWithVector",
            [](const eng::Array* nodes, QZHAlignmentType hAlign, QZVAlignmentType vAlign, float gap,
               const eng::Point& padding) {
                return Box::createWithVector(nodesOf(nodes), hAlign, vAlign, gap, padding);
            },
            QZHAlignmentCenter, QZVAlignmentCenter, 0.0F, eng::Point{})
        .function("create", &Box::create, QZHAlignmentCenter, QZVAlignmentCenter, 0.0F, eng::Point{});
}

void addBoxes(eng::Module& module) {
    module.type<QZBox, QZUIComponent>("QZBox")
        .method("addChildUnSort", &QZBox::addChildUnSort)
        .method("getPadding", &QZBox::getPadding)
        .method("setGap", &QZBox::setGap)
        .method("getVAlign", &QZBox::getVAlign)
        .method("needsLayout", &QZBox::needsLayout)
        .method("getGap", &QZBox::getGap)
        // Outside a frame, a script's visit places what is marked; the frame draws.
        .method("visit", &QZBox::updateLayout)
        .method("setVAlign", &QZBox::setVAlign)
        .method("getHAlign", &QZBox::getHAlign)
        .method("setPadding", &QZBox::setPadding)
        .method("setHAlign", &QZBox::setHAlign)
        .method("init", eng::withParameters<QZHAlignmentType, QZVAlignmentType, float, const eng::Point&>(
                            &QZBox::init))
        .orMethod(eng::withParameters<>(&QZBox::init))
        .method("initWithVector",
                [](QZBox& box, const eng::Array* nodes, QZHAlignmentType hAlign, QZVAlignmentType vAlign,
                   float gap, const eng::Point& padding) {
                    return box.initWithVector(nodesOf(nodes), hAlign, vAlign, gap, padding);
                })
        .method("updateLayout", &QZBox::updateLayout)
        .method("calculateSize", &QZBox::calculateSize)
        .method("updateLayoutX", &QZBox::updateLayoutX)
        .method("updateLayoutY", &QZBox::updateLayoutY);

    addBoxForms(module.type<QZVBox, QZBox>("QZVBox")
                    .method("setNeedBlockLine", &QZVBox::setNeedBlockLine)
                    .method("getNeedBlockLine", &QZVBox::getNeedBlockLine));
    addBoxForms(module.type<QZHBox, QZBox>("QZHBox"));
}

} // namespace

int register_all_quazel_component(lua_State* state) {
    eng::Module module(state, "quazel_component");

    addComponentBase(module);
    addImage(module);
    addBoxes(module);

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
    addImageManual(module);
    return 1;
}
