#include "luabind/component_dials.h"

#include "engine/script/module.h"
#include "ui/lists/qz_dial.h"
#include "ui/lists/qz_slider.h"

void addSlider(eng::Module& module) {
    using NinePatchForm = QZSlider* (*)(eng::NinePatch*, eng::NinePatch*, eng::NinePatch*, const eng::Rect&);
    using SpriteForm = QZSlider* (*)(eng::Sprite*, eng::Sprite*, eng::Sprite*);
    module.type<QZSlider, QZUIComponent>("QZSlider")
        .method("setProgressLayer", &QZSlider::setProgressLayer)
        .method("unregisterThumbPressScriptFunc", &QZSlider::unregisterThumbPressScriptFunc)
        .method("getBackgroundSprite", &QZSlider::getBackgroundSprite)
        .method("needLayout", &QZSlider::needLayout, 0.0F)
        .method("getLiveDragging", &QZSlider::getLiveDragging)
        .method("locationFromTouch", &QZSlider::locationFromTouch)
        .method("setProgressScale9Sprite", &QZSlider::setProgressScale9Sprite)
        .method("executeScriptFunc", &QZSlider::executeScriptFunc)
        .method("setBackgroundScale9Sprite", &QZSlider::setBackgroundScale9Sprite)
        .method("setProgressSprite", &QZSlider::setProgressSprite)
        .method("setProgressOffset", &QZSlider::setProgressOffset)
        .method("getMaximumAllowedValue", &QZSlider::getMaximumAllowedValue)
        .method("getScrollView", &QZSlider::getScrollView)
        .method("setProgressRect", &QZSlider::setProgressRect)
        .method("getSnapInterval", &QZSlider::getSnapInterval)
        .method("unregisterChangeScriptFunc", &QZSlider::unregisterChangeScriptFunc)
        .method("getMinimumValue", &QZSlider::getMinimumValue)
        .method("setThumbSprite", &QZSlider::setThumbSprite)
        .method("getMinimumAllowedValue", &QZSlider::getMinimumAllowedValue)
        .method("setScrollView", &QZSlider::setScrollView)
        .method("setMinimumValue", &QZSlider::setMinimumValue)
        .method("setMinimumAllowedValue", &QZSlider::setMinimumAllowedValue)
        .method("setThumbScale9Sprite", &QZSlider::setThumbScale9Sprite)
        .method("setLiveDragging", &QZSlider::setLiveDragging)
        .method("setThumbOffset", &QZSlider::setThumbOffset)
        .method("setEnabled", &QZSlider::setEnabled)
        .method("setValue", &QZSlider::setValue)
        .method("setFullRect", &QZSlider::setFullRect)
        .method("IsTouchInside", &QZSlider::IsTouchInside)
        .method("getBackgroundScale9Sprite", &QZSlider::getBackgroundScale9Sprite)
        .method("setMaximumValue", &QZSlider::setMaximumValue)
        .method("getProgressScale9Sprite", &QZSlider::getProgressScale9Sprite)
        .method("setSnapInterval", &QZSlider::setSnapInterval)
        .method("getThumbScale9Sprite", &QZSlider::getThumbScale9Sprite)
        .method("getFullRect", &QZSlider::getFullRect)
        .method("unregisterThumbReleaseScriptFunc", &QZSlider::unregisterThumbReleaseScriptFunc)
        .method("initWithSprites",
                eng::withParameters<eng::NinePatch*, eng::NinePatch*, eng::NinePatch*, const eng::Rect&>(
                    &QZSlider::initWithSprites))
        .orMethod(eng::withParameters<eng::Sprite*, eng::Sprite*, eng::Sprite*>(&QZSlider::initWithSprites))
        .method("getProgressOffset", &QZSlider::getProgressOffset)
        .method("getMaximumValue", &QZSlider::getMaximumValue)
        .method("getProgressRect", &QZSlider::getProgressRect)
        .method("unregisterThumbDragScriptFunc", &QZSlider::unregisterThumbDragScriptFunc)
        .method("getValue", &QZSlider::getValue)
        .method("getThumbOffset", &QZSlider::getThumbOffset)
        .method("getProgressLayer", &QZSlider::getProgressLayer)
        .method("getThumbSprite", &QZSlider::getThumbSprite)
        .method("getProgressSprite", &QZSlider::getProgressSprite)
        .method("setBackgroundSprite", &QZSlider::setBackgroundSprite)
        .method("setMaximumAllowedValue", &QZSlider::setMaximumAllowedValue)
        .constructor()
        .function("create", static_cast<NinePatchForm>(&QZSlider::create))
        .orFunction(static_cast<SpriteForm>(&QZSlider::create));
}

void addSliderManual(eng::Module& module) {
    module.extend<QZSlider>()
        .method("registerChangeScriptFunc", &QZSlider::registerChangeScriptFunc)
        .method("registerThumbDragScriptFunc", &QZSlider::registerThumbDragScriptFunc)
        .method("registerThumbPressScriptFunc", &QZSlider::registerThumbPressScriptFunc)
        .method("registerThumbReleaseScriptFunc", &QZSlider::registerThumbReleaseScriptFunc);
}

void addDial(eng::Module& module) {
    using Init3 = bool (QZDial::*)(const eng::Size&, const eng::Point&, float);
    using Init4 = bool (QZDial::*)(const eng::Size&, const eng::Point&, float, int);
    using Init7 = bool (QZDial::*)(const eng::Size&, const eng::Point&, float, int, float, float, float);
    using Inside = bool (QZDial::*)(const eng::Point&) const;
    using Add = void (QZDial::*)(eng::Node*);
    using AddTagged = void (QZDial::*)(eng::Node*, int);
    using Create1 = QZDial* (*)(const eng::Size&);
    using Create3 = QZDial* (*)(const eng::Size&, const eng::Point&, float);
    using Create4 = QZDial* (*)(const eng::Size&, const eng::Point&, float, int);
    using Create7 = QZDial* (*)(const eng::Size&, const eng::Point&, float, int, float, float, float);
    module.opaqueType<WheelNodeData>("WheelNodeData");
    module.type<QZDial, QZUIComponent>("QZDial")
        .method("getScrollPointNode", &QZDial::getScrollPointNode)
        .method("getViewSize", &QZDial::getViewSize)
        .method("saveUnMoveSpritePosition", &QZDial::saveUnMoveSpritePosition)
        .method("setUnroundNode", &QZDial::setUnroundNode)
        .method("addObject", static_cast<Add>(&QZDial::addObject))
        .orMethod(static_cast<AddTagged>(&QZDial::addObject))
        .method("setScrollPointStyle", &QZDial::setScrollPointStyle)
        .method("handleMoveLogic", &QZDial::handleMoveLogic)
        .method("rankChildren", &QZDial::rankChildren)
        .method("getClockwiseEffectiveRoundAngle", &QZDial::getClockwiseEffectiveRoundAngle)
        .method("setReboundAngle", &QZDial::setReboundAngle)
        .method("setCenterPoint", &QZDial::setCenterPoint)
        .method("executeScriptFunc", &QZDial::executeScriptFunc)
        .method("updateUnMoveSpritePosition", &QZDial::updateUnMoveSpritePosition, 0.0F)
        .method("getAnticlockwiseEffectiveRoundAngle", &QZDial::getAnticlockwiseEffectiveRoundAngle)
        .method("calRotationAngle", &QZDial::calRotationAngle)
        .method("setScissor", &QZDial::setScissor)
        .method("getCellsNum", &QZDial::getCellsNum)
        .method("setEffectiveMoveAngle", &QZDial::setEffectiveMoveAngle)
        .method("executeWhenPageChangeScriptFunc", &QZDial::executeWhenPageChangeScriptFunc)
        .method("setPreviousPoint", &QZDial::setPreviousPoint)
        .method("getEffectiveMoveAngle", &QZDial::getEffectiveMoveAngle)
        .method("setCellsNum", &QZDial::setCellsNum)
        .method("getPreviousPoint", &QZDial::getPreviousPoint)
        .method("init", static_cast<Init3>(&QZDial::init))
        .orMethod(static_cast<Init4>(&QZDial::init))
        .orMethod(static_cast<Init7>(&QZDial::init))
        .orMethod([](QZDial& dial) { return dial.init(); })
        .method("setIsLimitEffectiveCell", &QZDial::setIsLimitEffectiveCell)
        .method("isCirculation", &QZDial::isCirculation)
        .method("setCurrentPage", &QZDial::setCurrentPage)
        .method("unregisterPageChangeScriptFunc", &QZDial::unregisterPageChangeScriptFunc)
        .method("setEffectiveRadius", &QZDial::setEffectiveRadius)
        .method("setContainerNode", &QZDial::setContainerNode)
        .method("createUnroundNode", &QZDial::createUnroundNode)
        .method("rankWheelChildren", &QZDial::rankWheelChildren)
        .method("getScissor", &QZDial::getScissor)
        .method("setViewSize", &QZDial::setViewSize)
        .method("setClockwiseEffectiveRoundAngle", &QZDial::setClockwiseEffectiveRoundAngle)
        .method("isInEffectiveRotation", &QZDial::isInEffectiveRotation)
        .method("rebound", &QZDial::rebound)
        .method("handlePressLogic", &QZDial::handlePressLogic)
        .method("createUnroundContainer", &QZDial::createUnroundContainer)
        .method("unregisterTouchControlScriptFunc", &QZDial::unregisterTouchControlScriptFunc)
        .method("setAnticlockwiseEffectiveRoundAngle", &QZDial::setAnticlockwiseEffectiveRoundAngle)
        .method("getEffectiveRadius", &QZDial::getEffectiveRadius)
        .method("setScrollPointNode", &QZDial::setScrollPointNode)
        .takesNil(eng::forArgument(1))
        .method("updateScrollPointStyle", &QZDial::updateScrollPointStyle, 0.0F)
        .method("getTouchLocation", &QZDial::getTouchLocation)
        .method("updateAlign", &QZDial::updateAlign)
        .method("getCurrentPage", &QZDial::getCurrentPage)
        .method("getContainerNode", &QZDial::getContainerNode)
        .method("setInnerDiameter", &QZDial::setInnerDiameter)
        .method("setContainerWheel", &QZDial::setContainerWheel)
        .method("getCenterPoint", &QZDial::getCenterPoint)
        .method("createWheelContainer", &QZDial::createWheelContainer)
        .method("createUnroundSprite", &QZDial::createUnroundSprite)
        .method("isTouchInside", static_cast<Inside>(&QZDial::isTouchInside))
        .method("updateUnroundSpriteAngle", &QZDial::updateUnroundSpriteAngle, 0.0F)
        .method("handleReleaseLogic", &QZDial::handleReleaseLogic)
        .method("setIsCirculation", &QZDial::setIsCirculation)
        .method("createUnMoveSprite", &QZDial::createUnMoveSprite)
        .method("changeDisableTouch", &QZDial::changeDisableTouch)
        .method("interceptTouchEvent", &QZDial::interceptTouchEvent)
        .method("updateDial", &QZDial::updateDial, 0.0F)
        .constructor()
        .function("create", static_cast<Create1>(&QZDial::create))
        .orFunction(static_cast<Create3>(&QZDial::create))
        .orFunction(static_cast<Create4>(&QZDial::create))
        .orFunction(static_cast<Create7>(&QZDial::create), 0.0F);
}

void addDialManual(eng::Module& module) {
    using Place = void (QZDial::*)(const eng::Point&);
    module.extend<QZDial>()
        .method("registerTouchControlScriptFunc", &QZDial::registerTouchControlScriptFunc)
        .method("registerPageChangeScriptFunc", &QZDial::registerPageChangeScriptFunc)
        .method("rankWheelChildByIndex", [](QZDial& dial, WheelNodeData* wheel,
                                            int position) { dial.rankWheelChildByIndex(*wheel, position); })
        .method("setPosition", static_cast<Place>(&QZDial::setPosition))
        .orMethod([](QZDial& dial, float x, float y) {
            dial.setPosition({x, y});
        });
}
