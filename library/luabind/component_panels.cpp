#include "luabind/component_panels.h"

#include "engine/controls/color_layer.h"
#include "engine/core/array.h"
#include "engine/scene/sprite.h"
#include "engine/script/module.h"
#include "ui/core/qz_accordion.h"
#include "ui/core/qz_accordion_item.h"
#include "ui/core/qz_button.h"
#include "ui/core/qz_radio_button.h"
#include "ui/core/qz_radio_button_group.h"
#include "ui/core/qz_radio_button_new.h"
#include "ui/core/qz_radio_button_new_group.h"
#include "ui/core/qz_scroll_box.h"
#include "ui/core/qz_simple_button.h"
#include "ui/core/qz_window.h"
#include "ui/text/qz_link_label.h"

#include <vector>

namespace {

// The objects of an array that are of the type, in its order; the others are left out.
template <class T>
std::vector<T*> objectsOf(const eng::Array* array) {
    std::vector<T*> objects;
    for (const eng::RefPtr<eng::Ref>& element : *array) {
        if (auto* object = dynamic_cast<T*>(element.get())) {
            objects.push_back(object);
        }
    }
    return objects;
}

} // namespace

void addAccordion(eng::Module& module) {
    module.type<QZAccordion, QZUIComponent>("QZAccordion")
        .method("setCurrentContent", &QZAccordion::setCurrentContent)
        .takesNil(eng::forArgument(1))
        .method("setActionInterval", &QZAccordion::setActionInterval)
        .method("getGap", &QZAccordion::getGap)
        .method("getCurrentIndexLua", &QZAccordion::getCurrentIndexLua)
        .method("getMaxContentHeight", &QZAccordion::getMaxContentHeight)
        .method("getActionInterval", &QZAccordion::getActionInterval)
        .method("setGap", &QZAccordion::setGap)
        .method("unregisterChangeScriptFunc", &QZAccordion::unregisterChangeScriptFunc)
        .method("setActionEnabled", &QZAccordion::setActionEnabled)
        .method("setCurrentIndexLua", &QZAccordion::setCurrentIndexLua)
        .method("getCreateMode", &QZAccordion::getCreateMode)
        .method("setCurrentIndex", &QZAccordion::setCurrentIndex)
        .method("getActionEnabled", &QZAccordion::getActionEnabled)
        .method("getCurrentIndex", &QZAccordion::getCurrentIndex)
        .method("getCurrentContent", &QZAccordion::getCurrentContent)
        .method("getDimension", &QZAccordion::getDimension)
        .method("getShowMode", &QZAccordion::getShowMode)
        // A table of the titles there are, or the scripts' legacy array.
        .method("getTitleVector",
                [](const QZAccordion& accordion) {
                    std::vector<QZButton*> titles = accordion.getTitleVector();
                    std::erase(titles, nullptr);
                    return titles;
                })
        .constructor()
        .function("create", [](const eng::Size& size, const eng::Array* nodes, QZAccordionShowMode showMode,
                               float gap, bool actionEnabled) {
            return QZAccordion::create(size, objectsOf<eng::Node>(nodes), showMode, gap, actionEnabled);
        });
}

void addAccordionItem(eng::Module& module) {
    module.type<QZAccordionItem, eng::Node>("QZAccordionItem")
        .method("getContent", &QZAccordionItem::getContent)
        .method("getTag", &QZAccordionItem::getItemTag)
        .method("setTag", &QZAccordionItem::setItemTag)
        .method("getTitle", &QZAccordionItem::getTitle)
        .constructor()
        .function("create", &QZAccordionItem::create)
        .takesNil(eng::forArgument(1) | eng::forArgument(2));
}

void addAccordionManual(eng::Module& module) {
    module.extend<QZAccordion>().method("registerChangeScriptFunc", &QZAccordion::registerChangeScriptFunc);
}

void addScrollBox(eng::Module& module) {
    module.type<QZScrollBox, QZUIComponent>("QZScrollBox")
        .method("setHScrollPolicy", &QZScrollBox::setHScrollPolicy)
        .method("getVScrollPolicy", &QZScrollBox::getVScrollPolicy)
        .method("setVScrollPolicy", &QZScrollBox::setVScrollPolicy)
        .method("getHScrollPolicy", &QZScrollBox::getHScrollPolicy)
        .constructor()
        .function("create", &QZScrollBox::create);
}

void addRadioButtonGroup(eng::Module& module) {
    module.type<QZRadioButtonGroup, QZUIComponent>("QZRadioButtonGroup")
        .method("getCurSelectedIndex", &QZRadioButtonGroup::getCurSelectedIndex)
        .method("getRadioBtns", &QZRadioButtonGroup::getRadioBtns)
        .method("getCurSelectedIndexLua", &QZRadioButtonGroup::getCurSelectedIndexLua)
        .method("removeRadioButtonAtIndex", &QZRadioButtonGroup::removeRadioButtonAtIndex)
        .method("setCurSelectedIndex", &QZRadioButtonGroup::setCurSelectedIndex)
        .method("getGroupID", &QZRadioButtonGroup::getGroupID)
        .method("unregisterChanageScriptFunc", &QZRadioButtonGroup::unregisterChanageScriptFunc)
        .method("clickCallBack", &QZRadioButtonGroup::clickCallBack)
        .method("setRadioBtns",
                [](QZRadioButtonGroup& group, const eng::Array* buttons) {
                    group.setRadioBtns(objectsOf<QZSimpleButton>(buttons));
                })
        .method("setGroupID", &QZRadioButtonGroup::setGroupID)
        .method("setCurSelectedIndexLua", &QZRadioButtonGroup::setCurSelectedIndexLua)
        .method("init", &QZRadioButtonGroup::init)
        .method("initWithNodes",
                [](QZRadioButtonGroup& group, const eng::Array* options) {
                    return group.initWithNodes(objectsOf<QZRadioButton>(options));
                })
        .method("addRadioButton", &QZRadioButtonGroup::addRadioButton)
        .constructor()
        .function("create", [] { return QZRadioButtonGroup::create(); })
        .orFunction([](const eng::Array* options) {
            return QZRadioButtonGroup::create(objectsOf<QZRadioButton>(options));
        });
}

void addRadioButton(eng::Module& module) {
    // The label and the check mark may be nil; so may a box, which then makes no option.
    constexpr unsigned int parts =
        eng::forArgument(1) | eng::forArgument(2) | eng::forArgument(3) | eng::forArgument(4);
    module.type<QZRadioButton, eng::Node>("QZRadioButton")
        .method("getClickSprite", &QZRadioButton::getClickSprite)
        .method("setLabel", &QZRadioButton::setLabel)
        .method("setClickBoxNormal", &QZRadioButton::setClickBoxNormal)
        .method("setClickSprite", &QZRadioButton::setClickSprite)
        .method("getClickBoxSelected", &QZRadioButton::getClickBoxSelected)
        .method("setLayout", &QZRadioButton::setLayout)
        .method("setRadioBtnPosition", &QZRadioButton::setRadioBtnPosition)
        .method("init", &QZRadioButton::init)
        .takesNil(parts)
        .method("setClickBoxSelected", &QZRadioButton::setClickBoxSelected)
        .method("getLabel", &QZRadioButton::getLabel)
        .method("getRadioBtnPosition", &QZRadioButton::getRadioBtnPosition)
        .method("getClickBoxNormal", &QZRadioButton::getClickBoxNormal)
        .constructor()
        .function("create", &QZRadioButton::create)
        .takesNil(parts);
}

void addRadioButtonGroupManual(eng::Module& module) {
    module.extend<QZRadioButtonGroup>().method("registerChangeScriptFunc",
                                               &QZRadioButtonGroup::registerChangeScriptFunc);
}

void addRadioButtonNew(eng::Module& module) {
    // The content and the check mark may be nil; so may a box, which then makes no option.
    constexpr unsigned int parts =
        eng::forArgument(1) | eng::forArgument(3) | eng::forArgument(4) | eng::forArgument(5);
    module.type<QZRadioButtonNew, QZUIComponent>("QZRadioButtonNew")
        .method("setContainer", &QZRadioButtonNew::setContainer)
        .method("setClickBoxNormal", &QZRadioButtonNew::setClickBoxNormal)
        .method("setClickSprite", &QZRadioButtonNew::setClickSprite)
        .method("getClickBoxSelected", &QZRadioButtonNew::getClickBoxSelected)
        .method("setViewSize", &QZRadioButtonNew::setViewSize)
        .method("getContainer", &QZRadioButtonNew::getContainer)
        .method("setEnabled", &QZRadioButtonNew::setEnabled)
        .method("getViewSize", &QZRadioButtonNew::getViewSize)
        .method("getClickSprite", &QZRadioButtonNew::getClickSprite)
        .method("init",
                eng::withParameters<eng::Node*, const eng::Size&, eng::Sprite*, eng::Sprite*, eng::Sprite*>(
                    &QZRadioButtonNew::init))
        .takesNil(parts)
        .method("setClickBoxSelected", &QZRadioButtonNew::setClickBoxSelected)
        .method("getClickBoxNormal", &QZRadioButtonNew::getClickBoxNormal)
        .constructor()
        .function("create", &QZRadioButtonNew::create)
        .takesNil(parts);
}

void addRadioButtonNewGroup(eng::Module& module) {
    using Group = QZRadioButtonNewGroup;
    module.type<Group, QZUIComponent>("QZRadioButtonNewGroup")
        .method("getCurSelectedIndex", &Group::getCurSelectedIndex)
        .method("unregisterChanageScriptFunc", &Group::unregisterChanageScriptFunc)
        .method("setCurSelectedIndex", &Group::setCurSelectedIndex)
        .method("removeRadioButtonAtIndex", &Group::removeRadioButtonAtIndex)
        .method("setCurSelectedIndexLua", &Group::setCurSelectedIndexLua)
        .method("getHorizontalGap", &Group::getHorizontalGap)
        .method("setHorizontalGap", &Group::setHorizontalGap)
        .method("clickCallBack", &Group::clickCallBack)
        .method("adjustViewLayout", &Group::adjustViewLayout)
        .method("setVerticalGap", &Group::setVerticalGap)
        .method("getRow", &Group::getRow)
        .method("init", eng::withParameters<float, float, int>(&Group::init))
        .method("initWithNodes",
                [](Group& group, const eng::Array* options, float verticalGap, float horizontalGap, int row) {
                    return group.initWithNodes(objectsOf<QZRadioButtonNew>(options), verticalGap,
                                               horizontalGap, row);
                })
        .method("getVerticalGap", &Group::getVerticalGap)
        .method("setRow", &Group::setRow)
        .method("addRadioButton", &Group::addRadioButton)
        .method("getRadioBtnArray", &Group::getRadioBtnArray)
        .method("setRadioBtnArray",
                [](Group& group, const eng::Array* options) {
                    group.setRadioBtnArray(objectsOf<QZRadioButtonNew>(options));
                })
        .method("getCurSelectedIndexLua", &Group::getCurSelectedIndexLua)
        .constructor()
        .function("create", eng::withParameters<float, float, int>(&Group::create))
        .orFunction([](const eng::Array* options, float verticalGap, float horizontalGap, int row) {
            return Group::create(objectsOf<QZRadioButtonNew>(options), verticalGap, horizontalGap, row);
        });
}

void addRadioButtonNewGroupManual(eng::Module& module) {
    module.extend<QZRadioButtonNewGroup>().method("registerChangeScriptFunc",
                                                  &QZRadioButtonNewGroup::registerChangeScriptFunc);
}

void addWindow(eng::Module& module) {
    // Nil stands for a part that the window has not.
    constexpr unsigned int parts =
        eng::forArgument(2) | eng::forArgument(3) | eng::forArgument(4) | eng::forArgument(6);
    const auto noTitleBg = static_cast<eng::Node*>(nullptr);
    module.type<QZWindow, QZUIComponent>("QZWindow")
        .method("getCloseButton", &QZWindow::getCloseButton)
        .method("setIndex", &QZWindow::setIndex)
        .method("getBackground", &QZWindow::getBackground)
        .method("close", &QZWindow::close)
        .method("setAdaptCloseButtonPosition", &QZWindow::setAdaptCloseButtonPosition)
        .method("getIndex", &QZWindow::getIndex)
        .method("showCloseButton", &QZWindow::showCloseButton)
        .method("isAdaptTitlePosition", &QZWindow::isAdaptTitlePosition)
        .method("setAdaptTitlePosition", &QZWindow::setAdaptTitlePosition)
        .method("updataLayout", &QZWindow::updataLayout)
        .method("init",
                eng::withParameters<const eng::Size&, eng::Node*, eng::Node*, QZButton*, bool, eng::Node*>(
                    &QZWindow::init),
                false, noTitleBg)
        .takesNil(parts)
        .method("setFullScreenShield", &QZWindow::setFullScreenShield)
        .method("isAdaptCloseButtonPosition", &QZWindow::isAdaptCloseButtonPosition)
        .method("isAdaptTitleBgPosition", &QZWindow::isAdaptTitleBgPosition)
        .method("setAdaptTitleBgPosition", &QZWindow::setAdaptTitleBgPosition)
        .method("setContentSize", &QZWindow::setContentSize)
        .orMethod([](QZWindow& window, float width, float height) {
            window.setContentSize({width, height});
        })
        .method("getTitleBg", &QZWindow::getTitleBg)
        .method("isTouchInside", &QZWindow::isTouchInside)
        .method("getTitleLabel", &QZWindow::getTitleLabel)
        .method("getMaskLayer", &QZWindow::getMaskLayer)
        .method("setMaskLayer", &QZWindow::setMaskLayer)
        .takesNil(eng::forArgument(1))
        // The content node's children stand for the window's.
        .method("getChildren", &QZWindow::getChildren)
        .method("getChildrenCount", &QZWindow::getChildrenCount)
        .method("getChildByTag", &QZWindow::getChildByTag)
        .method("reorderChild", &QZWindow::reorderChild)
        .method("removeChildByTag", &QZWindow::removeChildByTag, true)
        .method("removeAllChildren", &QZWindow::removeAllChildren)
        .method("removeAllChildrenWithCleanup", &QZWindow::removeAllChildrenWithCleanup)
        .constructor()
        .function("create", &QZWindow::create, false, noTitleBg)
        .takesNil(parts);
}

void addWindowManual(eng::Module& module) {
    module.extend<QZWindow>().method("registerCloseScriptFunc", &QZWindow::registerCloseScriptFunc);
}
