#include "luabind/component_counters.h"

#include "engine/script/module.h"
#include "ui/core/qz_number_scroll_label.h"
#include "ui/core/qz_slide_switch.h"
#include "ui/core/qz_slide_switch_sprite.h"
#include "ui/lists/qz_marquee.h"
#include "ui/lists/qz_picker_view.h"

#include <string_view>

namespace {

// The first byte of a text, 0 for an empty one.
char firstByte(std::string_view text) {
    return text.empty() ? '\0' : text.front();
}

QZNumberScrollLabel* createLabel(const std::string& file, int number, int count, const eng::Size& size,
                                 std::string_view start) {
    return QZNumberScrollLabel::create(file, number, count, size, firstByte(start));
}

} // namespace

void addQZSlideSwitchSprite(eng::Module& module) {
    module.type<QZSlideSwitchSprite, eng::Node>("QZSlideSwitchSprite")
        .method("setOffPosition", &QZSlideSwitchSprite::setOffPosition)
        .method("setContentNode", &QZSlideSwitchSprite::setContentNode)
        .takesNil(eng::forArgument(1))
        .method("initWithNode", &QZSlideSwitchSprite::initWithNode)
        .method("getOnPosition", &QZSlideSwitchSprite::getOnPosition)
        .method("getContentNode", &QZSlideSwitchSprite::getContentNode)
        .method("getSliderXPosition", &QZSlideSwitchSprite::getSliderXPosition)
        .method("setSliderXPosition", &QZSlideSwitchSprite::setSliderXPosition)
        .method("setSliderYPosition", &QZSlideSwitchSprite::setSliderYPosition)
        .method("getSliderYPosition", &QZSlideSwitchSprite::getSliderYPosition)
        .method("needsLayout", &QZSlideSwitchSprite::needsLayout)
        .method("updateTweenAction", &QZSlideSwitchSprite::updateTweenAction)
        .method("getOffPosition", &QZSlideSwitchSprite::getOffPosition)
        .method("setOnPosition", &QZSlideSwitchSprite::setOnPosition)
        .constructor();
}

void addQZMarquee(eng::Module& module) {
    using Init = bool (QZMarquee::*)(const eng::Size&, float);
    module.type<QZMarquee, QZUIComponent>("QZMarquee")
        .method("unregisterSchedule", &QZMarquee::unregisterSchedule)
        .method("addItem", &QZMarquee::addItem)
        .method("startScroll", &QZMarquee::startScroll)
        .method("updatePos", &QZMarquee::updatePos)
        .method("init", static_cast<Init>(&QZMarquee::init))
        .method("removeItem", &QZMarquee::removeItem)
        .takesNil(eng::forArgument(1))
        .method("stopScroll", &QZMarquee::stopScroll)
        .method("setScrollSpeed", &QZMarquee::setScrollSpeed)
        .method("executeScriptFunc", &QZMarquee::executeScriptFunc)
        .method("getScrollStartFunc", &QZMarquee::getScrollStartFunc)
        .method("getScrollEndScriptFunc", &QZMarquee::getScrollEndScriptFunc)
        .constructor()
        .function("create", &QZMarquee::create);
}

void addQZSlideSwitch(eng::Module& module) {
    module.type<QZSlideSwitch, QZUIComponent>("QZSlideSwitch")
        .method("getItemGap", &QZSlideSwitch::getItemGap)
        .method("getOnNode", &QZSlideSwitch::getOnNode)
        .method("locationFromTouch", &QZSlideSwitch::locationFromTouch)
        .method("executeScriptFunc", &QZSlideSwitch::executeScriptFunc)
        .method("setItemGap", &QZSlideSwitch::setItemGap)
        .method("setThumbNode", &QZSlideSwitch::setThumbNode)
        .takesNil(eng::forArgument(1))
        .method("isOn", &QZSlideSwitch::isOn)
        .method("setScrollBox", &QZSlideSwitch::setScrollBox)
        .takesNil(eng::forArgument(1))
        .method("hasMoved", &QZSlideSwitch::hasMoved)
        .method("getScrollBox", &QZSlideSwitch::getScrollBox)
        .method("unregisterSwitchFunc", &QZSlideSwitch::unregisterSwitchFunc)
        .method("getThumbNode", &QZSlideSwitch::getThumbNode)
        .method("setOn", &QZSlideSwitch::setOn)
        .method("getOffNode", &QZSlideSwitch::getOffNode)
        .method("initWithSwitchNode", &QZSlideSwitch::initWithSwitchNode)
        .method("setOnNode", &QZSlideSwitch::setOnNode)
        .takesNil(eng::forArgument(1))
        .method("setOffNode", &QZSlideSwitch::setOffNode)
        .takesNil(eng::forArgument(1))
        .method("onSwitchDown", &QZSlideSwitch::onSwitchDown)
        .constructor()
        .function("create", &QZSlideSwitch::create);
}

void addQZNumberScrollLabel(eng::Module& module) {
    module.type<QZNumberScrollLabel, eng::Layer>("QZNumberScrollLabel")
        .method("initCountingNumber", &QZNumberScrollLabel::initCountingNumber)
        .method("setNumberColor", &QZNumberScrollLabel::setNumberColor)
        // A character is the first byte of a text, a number's text too; it is read back as the byte's number.
        .method("setStartCharMap", [](QZNumberScrollLabel& label,
                                      std::string_view start) { label.setStartCharMap(firstByte(start)); })
        .method("setSingleComponentSize", &QZNumberScrollLabel::setSingleComponentSize)
        .method("getStartCharMap",
                [](QZNumberScrollLabel& label) {
                    return static_cast<int>(static_cast<unsigned char>(label.getStartCharMap()));
                })
        .method("removeComponent", &QZNumberScrollLabel::removeComponent)
        .method("updateNumber", &QZNumberScrollLabel::updateNumber)
        .method("reloadAllComponents", &QZNumberScrollLabel::reloadAllComponents)
        .method("unregisterScrollEndFunc", &QZNumberScrollLabel::unregisterScrollEndFunc)
        .method("setScissorRect", &QZNumberScrollLabel::setScissorRect)
        .method("setSingleNumberSize", &QZNumberScrollLabel::setSingleNumberSize)
        .method("getCountingNumber", &QZNumberScrollLabel::getCountingNumber)
        .method("init", &QZNumberScrollLabel::init)
        .method("setComponentCount", &QZNumberScrollLabel::setComponentCount)
        .method("setComponentScale", &QZNumberScrollLabel::setComponentScale)
        .method("initAllComponents", &QZNumberScrollLabel::initAllComponents)
        .method("getSingleNumberSize", &QZNumberScrollLabel::getSingleNumberSize)
        .method("resetNumber", &QZNumberScrollLabel::resetNumber)
        .method("update", &QZNumberScrollLabel::update)
        .method("executeScrollEndFunc", &QZNumberScrollLabel::executeScrollEndFunc)
        .method("getCharMapFile", &QZNumberScrollLabel::getCharMapFile)
        .method("getScissorRect", &QZNumberScrollLabel::getScissorRect)
        .method("setEffectOutGlow", &QZNumberScrollLabel::setEffectOutGlow)
        .method("setCountingNumber", &QZNumberScrollLabel::setCountingNumber)
        .method("getNumberColor", &QZNumberScrollLabel::getNumberColor)
        .method("getComponentScale", &QZNumberScrollLabel::getComponentScale)
        .method("setEffectEnable", &QZNumberScrollLabel::setEffectEnable);
}

void addQZPickerView(eng::Module& module) {
    using Init = bool (QZPickerView::*)(const eng::Size&);
    module.type<QZPickerView, QZUIComponent>("QZPickerView")
        .method("getNoonList", &QZPickerView::getNoonList)
        .method("initListView", &QZPickerView::initListView)
        .method("setViewSize", &QZPickerView::setViewSize)
        .method("setTimeList", &QZPickerView::setTimeList)
        .takesNil(eng::forArgument(1))
        .method("setListViewSize", &QZPickerView::setListViewSize)
        .method("getViewSize", &QZPickerView::getViewSize)
        .method("init", static_cast<Init>(&QZPickerView::init))
        .method("getListViewSize", &QZPickerView::getListViewSize)
        .method("getTimeList", &QZPickerView::getTimeList)
        .method("setNoonList", &QZPickerView::setNoonList)
        .takesNil(eng::forArgument(1))
        .constructor()
        .function("create", &QZPickerView::create);
}

void addQZNumberScrollLabelManual(eng::Module& module) {
    module.extend<QZNumberScrollLabel>()
        .method("setCharMapFile", &QZNumberScrollLabel::setCharMapFile)
        .function("create", &createLabel)
        // Without arguments a label that init has not seen; with five, one made of them, not yet
        // initialised either.
        .function("new", []() { return eng::autoreleased(eng::makeRef<QZNumberScrollLabel>()); })
        .orFunction([](const std::string& file, int number, int count, const eng::Size& size,
                       std::string_view start) {
            return eng::autoreleased(
                eng::makeRef<QZNumberScrollLabel>(file, number, count, size, firstByte(start)));
        })
        .method("registerScrollEndFunc", &QZNumberScrollLabel::registerScrollEndFunc);
}

void addQZMarqueeManual(eng::Module& module) {
    module.extend<QZMarquee>()
        .method("registerScrollStartFunc", &QZMarquee::registerScrollStartFunc)
        .method("unregisterScrollStartFunc", &QZMarquee::unregisterScrollStartFunc)
        .method("registerScrollEndScriptFunc", &QZMarquee::registerScrollEndScriptFunc)
        .method("unregisterScrollEndFunc", &QZMarquee::unregisterScrollEndFunc);
}

void addQZSlideSwitchManual(eng::Module& module) {
    module.extend<QZSlideSwitch>().method("registerSwitchFunc", &QZSlideSwitch::registerSwitchFunc);
}
