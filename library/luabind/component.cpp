/*
 * Gives Lua scripts the UI widgets through the module "quazel_component", in two passes. The
 * first, register_all_quazel_component, declares the classes with their bases, methods and static
 * functions; the second, register_all_quazel_component_manual, reopens classes by type, chiefly to
 * add the functions that register script handlers, and adds a few globals. The add functions build
 * chains that pair a script name with a C++ callable, and lambdas step in where arguments need
 * converting. For that, small helpers turn engine arrays and dictionaries into typed C++
 * containers. The first pass has to run before the second.
 */
#include "app/quazel.h"
#include "engine-patches/qz_array.h"
#include "engine-patches/qz_map.h"
#include "engine/scene/nine_patch.h"
#include "engine/script/module.h"
#include "luabind/component_adapt_lists.h"
#include "luabind/component_counters.h"
#include "luabind/component_dials.h"
#include "luabind/component_effects.h"
#include "luabind/component_paged_lists.h"
#include "luabind/component_panels.h"
#include "luabind/component_table_views.h"
#include "luabind/component_tile_lists.h"
#include "luabind/modules.h"
#include "luabind/text_style_lua.h"
#include "ui/core/qz_button.h"
#include "ui/core/qz_check_box.h"
#include "ui/core/qz_hbox.h"
#include "ui/core/qz_image.h"
#include "ui/core/qz_simple_button.h"
#include "ui/core/qz_tab_bar.h"
#include "ui/core/qz_ui_component.h"
#include "ui/core/qz_vbox.h"
#include "ui/lists/qz_progress_actions.h"
#include "ui/lists/qz_progress_bar.h"
#include "ui/lists/qz_scissor.h"
#include "ui/lists/qz_scroll_view.h"
#include "ui/text/qz_down_counter.h"
#include "ui/text/qz_keypad_style.h"
#include "ui/text/qz_label.h"
#include "ui/text/qz_link_label.h"
#include "ui/text/qz_numeric_input.h"
#include "ui/text/qz_numeric_keypad.h"
#include "ui/text/qz_rich_text.h"
#include "ui/text/qz_text_area.h"
#include "ui/text/qz_text_input.h"
#include "ui/text/text_functions.h"

#include <climits>
#include <cmath>
#include <vector>

namespace {

// Binds the common base of the widgets. A name registered here reaches a derived widget through
// its base, unless the derived class registers the same name itself, as QZSimpleButton does with
// getScriptHandler and QZScrollView with setTouchEnabled. Removing or renaming an entry therefore
// changes what scripts see on the widgets that name QZUIComponent as their base.
void addComponentBase(eng::Module& module) {
    // The quoted strings are the interface to the scripts and the pointers are the C++ side. A C++
    // method can be renamed without touching a script as long as its string stays the same.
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

// Adds the registrations that take a script handler. Their partners are in addComponentBase:
// unregisterScriptTouchHandler, unregisterTouchOutsideHandle and unregisterScriptFunc, and
// getScriptHandler to read one back. A new kind of handler needs an entry in both places.
void addComponentBaseManual(eng::Module& module) {
    // The values behind a callable stand in for trailing arguments that a script leaves out:
    // registerScriptTouchHandler(handler) goes on with false, INT_MIN, false. In C++ a member
    // pointer carries no default arguments, so such values have to be written in the chain, and a
    // default that changes in a class header does not reach the scripts by itself.
    module.extend<QZUIComponent>()
        .method("registerScriptTouchHandler", &QZUIComponent::registerScriptTouchHandler, false, INT_MIN,
                false)
        .method("registerTouchOutsideHandle", &QZUIComponent::registerTouchOutsideHandle)
        .method(
            "registerScriptFunc",
            [](QZUIComponent& component, eng::ScriptHandler handler, bool, int, bool) {
                // The bool, int and bool are accepted and dropped, so registerScriptFunc(handler)
                // and registerScriptFunc(handler, true, 5, true) do the same. The handler arrives
                // by value and can be moved on.
                component.registerScriptFunc(std::move(handler));
            },
            false, 0, false);
}

// Binds QZImage, with several forms under some names: method or function gives the first form, and
// an orMethod or orFunction behind it adds another to the same name, so it has to stay directly
// behind that entry. The forms of one name differ here in the number of arguments: init and create
// take nothing, a string, or a string and a size.
void addImage(eng::Module& module) {
    // The address of an overloaded member has no type of its own, so withParameters spells out the
    // parameter list of the overload that is meant; an empty list stands for the one without
    // parameters. Scripts find a method by its string, so each must stay letter for letter,
    // unregisterDataScriprFunc included. The flags of setImageSize and setScaleContent are true
    // when left out.
    module.type<QZImage, QZUIComponent>("QZImage")
        .method("setImageSize", &QZImage::setImageSize, true, true)
        .method("setAnchorPoint", &QZImage::setAnchorPoint)
        .orMethod([](QZImage& image, float x, float y) {
            // Two numbers make the point here, so setAnchorPoint(0.5, 1) ends in the same call as
            // the form that is given the point (0.5, 1).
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

// Reopens QZImage for its handlers. The double and long registrations pair with
// unregisterDoubleScriptFunc and unregisterLongScriptFunc in addImage, and registerDataScriptFunc
// pairs with unregisterDataScriprFunc there, so a change to one half of a pair needs a look at the
// other pass.
void addImageManual(eng::Module& module) {
    module.extend<QZImage>()
        .method("registerDoubleScriptFunc", &QZImage::registerDoubleScriptFunc)
        .method(
            "registerScriptFunc",
            [](QZImage& image, eng::ScriptHandler handler, bool, int, bool) {
                // Goes through QZImage, under a name that the component has too. The entry keeps
                // the component's shape, a handler and three ignored values, so a script can call
                // both classes in the same way.
                image.registerScriptFunc(std::move(handler));
            },
            false, 0, false)
        .method("registerDataScriptFunc", &QZImage::registerDataScriptFunc)
        .method("registerLongScriptFunc", &QZImage::registerLongScriptFunc);
}

// The nodes of an array, in its order; other objects are left out.
std::vector<eng::Node*> nodesOf(const eng::Array* array) {
    // The pointers are borrowed: the array's references keep the nodes alive, so the result is
    // meant for use within the call. The array must not be null, as it is read at once; an empty
    // one gives an empty result.
    std::vector<eng::Node*> nodes;
    for (const eng::RefPtr<eng::Ref>& element : *array) {
        // The cast gives null for an object of another class and for a null element, so both are
        // skipped. Later nodes move up: {node A, string, node B} gives {A, B}, where B has index 1
        // instead of 2. layersOf, by contrast, keeps the places.
        if (auto* node = dynamic_cast<eng::Node*>(element.get())) {
            nodes.push_back(node);
        }
    }
    return nodes;
}

// Adds what QZVBox and QZHBox have in common. The child and gap methods are taken from QZBox,
// while createWithVector and create are taken from Box, so that a script gets an object of the
// class it named. Nothing is returned, so methods that one class has alone must be chained before
// the builder is passed in.
template <class Box>
void addBoxForms(eng::ClassBuilder<Box> builder) {
    // addChild takes the node alone or with one or two whole numbers. The creating functions
    // default all four layout values: createWithVector(nodes) centres both ways, with gap 0 and a
    // default point as padding. Defaults fill in from the end, so a script that wants its own
    // padding has to give the alignments and the gap as well.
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
                // The box is made from node pointers and not from an engine array, hence the
                // lambda. What nodesOf leaves out never reaches the box, and the script is not
                // told.
                return Box::createWithVector(nodesOf(nodes), hAlign, vAlign, gap, padding);
            },
            QZHAlignmentCenter, QZVAlignmentCenter, 0.0F, eng::Point{})
        .function("create", &Box::create, QZHAlignmentCenter, QZVAlignmentCenter, 0.0F, eng::Point{});
}

// Binds the tab bar. Scripts give the buttons as an engine array, so setButtons, init and create
// each run it through nodesOf first; an element that is no node shifts the buttons behind it
// forward by one place. init and create also have a form without buttons, which takes two
// arguments instead of three.
void addTabBar(eng::Module& module) {
    // setItemByIndex and setItemByIndexLua default their last two arguments to a null node and 0,
    // and setBox defaults to a null box. The null is cast to the parameter's pointer type, since a
    // bare nullptr has a type of its own, std::nullptr_t.
    module.type<QZTabBar, QZUIComponent>("QZTabBar")
        .method("getButtons", &QZTabBar::getButtons)
        .method("setTabBarDirection", &QZTabBar::setTabBarDirection)
        .method("setItemByIndex", &QZTabBar::setItemByIndex, static_cast<eng::Node*>(nullptr), 0)
        .method("getLastIndexLua", &QZTabBar::getLastIndexLua)
        .method("setCurrentIndex", &QZTabBar::setCurrentIndex)
        .method("setButtons",
                [](QZTabBar& bar, const eng::Array* buttons) { bar.setButtons(nodesOf(buttons)); })
        .method("getLastIndex", &QZTabBar::getLastIndex)
        .method("unregisterChangeScriptFunc", &QZTabBar::unregisterChangeScriptFunc)
        .method("getMenuSize", &QZTabBar::getMenuSize)
        .method("init", [](QZTabBar& bar, const eng::Array* buttons, QZTabBarDirection direction,
                           bool simple) { return bar.init(nodesOf(buttons), direction, simple); })
        .orMethod(eng::withParameters<QZTabBarDirection, bool>(&QZTabBar::init))
        .method("getTabBarDirection", &QZTabBar::getTabBarDirection)
        .method("getCurrentIndex", &QZTabBar::getCurrentIndex)
        .method("setIsSimpleButton", &QZTabBar::setIsSimpleButton)
        .method("switchTabBarCallback", &QZTabBar::switchTabBarCallback)
        .method("setBox", &QZTabBar::setBox, static_cast<QZBox*>(nullptr))
        .method("getIsSimpleButton", &QZTabBar::getIsSimpleButton)
        .method("getCurrentIndexLua", &QZTabBar::getCurrentIndexLua)
        .method("setItemByIndexLua", &QZTabBar::setItemByIndexLua, static_cast<eng::Node*>(nullptr), 0)
        .method("getBox", &QZTabBar::getBox)
        .method("setCurrentIndexLua", &QZTabBar::setCurrentIndexLua)
        .constructor()
        .function("create", [](const eng::Array* buttons, QZTabBarDirection direction,
                               bool simple) { return QZTabBar::create(nodesOf(buttons), direction, simple); })
        .orFunction(eng::withParameters<QZTabBarDirection, bool>(&QZTabBar::create));
}

// Binds the common base of the two boxes. It registers neither a constructor nor a create
// function: scripts make a QZVBox or a QZHBox, which get theirs from addBoxForms, and find these
// methods through the base.
void addBox(eng::Module& module) {
    // Here visit and updateLayout lead to the same function, so a change to updateLayout changes
    // both for scripts. init takes the four layout values or none at all. initWithVector has no
    // defaults, so a script gives all five arguments, unlike with createWithVector.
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
                    // Fills a box that exists already, where createWithVector makes a new one.
                    // Both filter through nodesOf, so the same array yields the same children.
                    return box.initWithVector(nodesOf(nodes), hAlign, vAlign, gap, padding);
                })
        .method("updateLayout", &QZBox::updateLayout)
        .method("calculateSize", &QZBox::calculateSize)
        .method("updateLayoutX", &QZBox::updateLayoutX)
        .method("updateLayoutY", &QZBox::updateLayoutY);
}

// Both classes name QZBox as their base, so addBox has to run earlier in the pass.
void addBoxes(eng::Module& module) {
    // The two block-line methods are registered for QZVBox alone, so a script does not find them
    // on a QZHBox. They are chained first because addBoxForms ends the chain.
    addBoxForms(module.type<QZVBox, QZBox>("QZVBox")
                    .method("setNeedBlockLine", &QZVBox::setNeedBlockLine)
                    .method("getNeedBlockLine", &QZVBox::getNeedBlockLine));
    addBoxForms(module.type<QZHBox, QZBox>("QZHBox"));
}

// Binds the check box. One nil mask serves both init and create, so their pointer arguments have
// to keep the same positions; if a parameter moves in QZCheckBox, the mask has to move with it.
void addCheckBox(eng::Module& module) {
    // The label and the tick may be nil; so may a box, which then makes no check box.
    constexpr unsigned int checkBoxParts =
        eng::forArgument(2) | eng::forArgument(3) | eng::forArgument(4) | eng::forArgument(5);
    // Arguments count from 1 behind the object: in init, 1 is the whole number, 2 the link label,
    // 3 to 5 the sprites, 6 the float and 7 the bool, so the mask covers exactly the four
    // pointers. takesNil concerns the entry just before it, which is why it stands twice.
    module.type<QZCheckBox, QZUIComponent>("QZCheckBox")
        .method("getItemIndexLua", &QZCheckBox::getItemIndexLua)
        .method("setAnchorPoint", &QZCheckBox::setAnchorPoint)
        .method("setItemIndexLua", &QZCheckBox::setItemIndexLua)
        .method("getCheckBoxPos", &QZCheckBox::getCheckBoxPos)
        .method("setEnabled", &QZCheckBox::setEnabled)
        .method("setSelected", &QZCheckBox::setSelected)
        .method("setCheckBoxPos", &QZCheckBox::setCheckBoxPos)
        .method("unregisterChangeScriptFunc", &QZCheckBox::unregisterChangeScriptFunc)
        .method("clickCallBack", &QZCheckBox::clickCallBack)
        .method("getItemIndex", &QZCheckBox::getItemIndex)
        .method("init",
                eng::withParameters<int, QZLinkLabel*, eng::Sprite*, eng::Sprite*, eng::Sprite*, float, bool>(
                    &QZCheckBox::init))
        .takesNil(checkBoxParts)
        .method("getSimpleButton", &QZCheckBox::getSimpleButton)
        .method("setSimpleButton", &QZCheckBox::setSimpleButton)
        .method("setItemIndex", &QZCheckBox::setItemIndex)
        .method("getSelected", &QZCheckBox::getSelected)
        .constructor()
        .function("create", &QZCheckBox::create)
        .takesNil(checkBoxParts);
}

// Binds QZSimpleButton. It registers getScriptHandler although the component has that name too, so
// that a script reads the handler through the button's class; addButtonsManual does the same for
// setting and removing it.
void addSimpleButton(eng::Module& module) {
    // The two functions that extend a touch rectangle take one float or two, told apart by the
    // number of arguments. withParameters picks the init that takes a node, and that is the only
    // form of init in the button's own chain.
    module.type<QZSimpleButton, QZUIComponent>("QZSimpleButton")
        .method("setZoomOnTouchDown", &QZSimpleButton::setZoomOnTouchDown)
        .method("getStateNodeDispatchMap", &QZSimpleButton::getStateNodeDispatchMap)
        .method("setHighlighted", &QZSimpleButton::setHighlighted)
        .method("getScriptHandler", &QZSimpleButton::getScriptHandler)
        .method("setCurrentState", &QZSimpleButton::setCurrentState)
        .method("getCurStateNode", &QZSimpleButton::getCurStateNode)
        .method("setSingleTouch", &QZSimpleButton::setSingleTouch)
        .method("setStateNodeDispatchMap", &QZSimpleButton::setStateNodeDispatchMap)
        .method("setZoomTouchScaleWithTime", &QZSimpleButton::setZoomTouchScaleWithTime)
        .method("setOpacity", &QZSimpleButton::setOpacity)
        .method("init", eng::withParameters<eng::Node*>(&QZSimpleButton::init))
        .method("setNodeForState", &QZSimpleButton::setNodeForState)
        .method("getOpacity", &QZSimpleButton::getOpacity)
        .method("getZoomTouchNewType", &QZSimpleButton::getZoomTouchNewType)
        .method("getZoomTouchScale", &QZSimpleButton::getZoomTouchScale)
        .method("extendTouchEndRect", eng::withParameters<float>(&QZSimpleButton::extendTouchEndRect))
        .orMethod(eng::withParameters<float, float>(&QZSimpleButton::extendTouchEndRect))
        .method("setZoomTouchTime", &QZSimpleButton::setZoomTouchTime)
        .method("needsLayout", &QZSimpleButton::needsLayout)
        .method("isSingleTouch", &QZSimpleButton::isSingleTouch)
        .method("getZoomTouchTime", &QZSimpleButton::getZoomTouchTime)
        .method("setZoomTouchScale", &QZSimpleButton::setZoomTouchScale)
        .method("getCurrentState", &QZSimpleButton::getCurrentState)
        .method("setCurStateNode", &QZSimpleButton::setCurStateNode)
        .method("extendTouchBeginRect", eng::withParameters<float>(&QZSimpleButton::extendTouchBeginRect))
        .orMethod(eng::withParameters<float, float>(&QZSimpleButton::extendTouchBeginRect))
        .method("getNodeForState", &QZSimpleButton::getNodeForState)
        .method("getZoomOnTouchDown", &QZSimpleButton::getZoomOnTouchDown)
        .method("setZoomTouchNewType", &QZSimpleButton::setZoomTouchNewType)
        .constructor()
        .function("create", &QZSimpleButton::create);
}

// Adds handler registrations for the simple button and the check box. The check box's
// registerChangeScriptFunc pairs with unregisterChangeScriptFunc in addCheckBox.
void addButtonsManual(eng::Module& module) {
    // registerScriptTouchFunction(handler) goes on with false, 0, true. Its last default is true
    // where the component's registerScriptTouchHandler has false, so the two do not stand in for
    // each other. raises and namedInErrors qualify the entry before them and must stay ahead of
    // the next method.
    module.extend<QZSimpleButton>()
        .method("registerScriptTouchFunction", &QZSimpleButton::registerScriptTouchFunction, false, 0, true)
        .raises(eng::kForAnyArgument)
        .namedInErrors("registerScriptTouchFunction")
        .method("registerScriptFunc", &QZSimpleButton::registerScriptFunc)
        // The button's own handler, not the component's.
        .method("unregisterScriptFunc", &QZSimpleButton::unregisterScriptFunc);
    module.extend<QZCheckBox>().method("registerChangeScriptFunc", &QZCheckBox::registerChangeScriptFunc);
}

// Binds QZButton. create and initButtonStyle both default to no label and no skin, so a script can
// give both, the label alone or nothing; a skin without a label needs nil in the first place.
void addSkinnedButton(eng::Module& module) {
    // Nil stands for no label or no skin.
    auto* const noLabel = static_cast<QZLinkLabel*>(nullptr);
    // A typed null, because a bare nullptr would be a std::nullptr_t and not a pointer of the
    // parameter's type. addTabBar writes the same kind of cast directly in its chain.
    auto* const noSkin = static_cast<eng::NinePatch*>(nullptr);
    // getDoubleScriptHandler is bound here, but the calls that set and remove that handler come
    // from addSkinnedButtonManual, so the three are split over both passes.
    module.type<QZButton, QZUIComponent>("QZButton")
        .method("setZoomOnTouchDown", &QZButton::setZoomOnTouchDown)
        .method("setSelected", &QZButton::setSelected)
        .method("setLabelDimensionForState", &QZButton::setLabelDimensionForState)
        .method("getText", &QZButton::getText)
        .method("setAdjustSkin", &QZButton::setAdjustSkin)
        .method("getSkinForState", &QZButton::getSkinForState)
        .method("setHighlighted", &QZButton::setHighlighted)
        .method("getLabelColorForState", &QZButton::getLabelColorForState)
        .method("setCurrentState", &QZButton::setCurrentState)
        .method("getLabelDimensionForState", &QZButton::getLabelDimensionForState)
        .method("getSkinDispatchMap", &QZButton::getSkinDispatchMap)
        .method("setSkinForState", &QZButton::setSkinForState)
        .method("setBackgroundSkin", &QZButton::setBackgroundSkin, noSkin)
        .method("getBackgroundSkin", &QZButton::getBackgroundSkin)
        .method("getTextForState", &QZButton::getTextForState)
        .method("setTextForState", &QZButton::setTextForState)
        .method("setPreferredSize", &QZButton::setPreferredSize)
        .method("setLabelColorForState", &QZButton::setLabelColorForState)
        .method("setPaddingY", &QZButton::setPaddingY)
        .method("setZoomTouchScale", &QZButton::setZoomTouchScale)
        .method("initButtonStyle", &QZButton::initButtonStyle, noLabel, noSkin)
        .method("getPaddingY", &QZButton::getPaddingY)
        .method("setPadding", &QZButton::setPadding)
        .method("setEnabled", &QZButton::setEnabled)
        .method("extendTouchEndRect", eng::withParameters<float>(&QZButton::extendTouchEndRect))
        .orMethod(eng::withParameters<float, float>(&QZButton::extendTouchEndRect))
        .method("setPaddingX", &QZButton::setPaddingX)
        .method("setZoomTouchTime", &QZButton::setZoomTouchTime)
        .method("getAdjustSkin", &QZButton::getAdjustSkin)
        .method("needsLayout", &QZButton::needsLayout)
        .method("getZoomTouchTime", &QZButton::getZoomTouchTime)
        .method("getPaddingX", &QZButton::getPaddingX)
        .method("setCurrentLabel", &QZButton::setCurrentLabel, noLabel)
        .method("getCurrentState", &QZButton::getCurrentState)
        .method("setZoomTouchScaleWithTime", &QZButton::setZoomTouchScaleWithTime)
        .method("extendTouchBeginRect", eng::withParameters<float>(&QZButton::extendTouchBeginRect))
        .orMethod(eng::withParameters<float, float>(&QZButton::extendTouchBeginRect))
        .method("setSkinDispatchMap", &QZButton::setSkinDispatchMap)
        .method("setText", &QZButton::setText)
        .method("skinLayout", &QZButton::skinLayout)
        .method("getZoomTouchScale", &QZButton::getZoomTouchScale)
        .method("getPreferredSize", &QZButton::getPreferredSize)
        .method("getCurrentLabel", &QZButton::getCurrentLabel)
        .method("getDoubleScriptHandler", &QZButton::getDoubleScriptHandler)
        .method("getZoomOnTouchDown", &QZButton::getZoomOnTouchDown)
        .constructor()
        .function("create", &QZButton::create, noLabel, noSkin);
}

// For QZButton both halves of the double handler, register and unregister, are added in the second
// pass, while QZImage has its unregister half in the first. The tab bar's registerChangeScriptFunc
// is added here as well, and its partner unregisterChangeScriptFunc is in addTabBar.
void addSkinnedButtonManual(eng::Module& module) {
    module.extend<QZButton>()
        .method("registerDoubleScriptFunc", &QZButton::registerDoubleScriptFunc)
        .method("unregisterDoubleScriptFunc", &QZButton::unregisterDoubleScriptFunc);
    module.extend<QZTabBar>().method("registerChangeScriptFunc", &QZTabBar::registerChangeScriptFunc);
}

// The entries of a table or dictionary whose keys are states and whose values are of the type.
template <class T>
std::map<int, eng::RefPtr<T>> byState(const eng::Dictionary& entries) {
    // The result holds references of its own, so the objects stay alive even if the dictionary
    // goes first. An empty dictionary gives an empty map.
    std::map<int, eng::RefPtr<T>> found;
    for (const auto& [key, value] : entries) {
        // With T as QZLabel, {0: a label, 1: a string, "2": a label} gives the single entry 0: the
        // string fails the cast, and the key "2" is text and not an int. Entries left out are not
        // reported.
        auto* object = dynamic_cast<T*>(value.get());
        if (const int* state = std::get_if<int>(&key); state && object) {
            found[*state] = eng::RefPtr<T>(object);
        }
    }
    return found;
}

// Builds a text style from separate values, for the global qzTextStyle. The list fills textStyle
// by position, and several neighbours share a type: underline and bold, the two alignments,
// leading and offsetY. Swapping such a pair would still compile and give a different style. Italic
// stands apart from bold, as the eighth value against the fifth.
textStyle styleOf(const std::string& fontName, float fontSize, eng::Color3B labelColor, bool underline,
                  bool bold, int hAlignment, int vAlignment, bool italic, float lineWidth,
                  eng::Color3B lineColor, float leading, float offsetY) {
    return {fontName,   fontSize, labelColor, underline, bold,    hAlignment,
            vAlignment, italic,   lineWidth,  lineColor, leading, offsetY};
}

// Binds the attribute record first and then the link label, whose methods work with it. The maps
// by state that a script gives pass through byState, so the label receives typed entries only.
void addLinkLabel(eng::Module& module) {
    // A record that scripts get from a link label and hand back to one; it has no class table.
    module.opaqueType<LinkLabelAttributes, eng::Ref>("LinkLabelAttributes")
        .method("setText", &LinkLabelAttributes::setText)
        .method("getText", &LinkLabelAttributes::getText)
        .method("getDimensions", &LinkLabelAttributes::getDimensions)
        .method("setDimensions", &LinkLabelAttributes::setDimensions)
        .method("getStyle", &LinkLabelAttributes::getStyle)
        .method("setStyle", &LinkLabelAttributes::setStyle);

    // The two setters of a dispatch map are lambdas because the label takes a std::map of typed
    // references, while a script gives a dictionary. The getters need no such step and are bound
    // directly.
    module.type<QZLinkLabel, QZUIComponent>("QZLinkLabel")
        .method("setLabel", &QZLinkLabel::setLabel)
        .method("setSelected", &QZLinkLabel::setSelected)
        .method("setDimensionsForState", &QZLinkLabel::setDimensionsForState)
        .method("getText", &QZLinkLabel::getText)
        .method("getLabel", &QZLinkLabel::getLabel)
        .method("setStyleForState", &QZLinkLabel::setStyleForState)
        .method("getAttributesDispatchMap", &QZLinkLabel::getAttributesDispatchMap)
        .method("setCurrentState", &QZLinkLabel::setCurrentState)
        .method("setAttributesForState", &QZLinkLabel::setAttributesForState)
        .method("setColorForState", &QZLinkLabel::setColorForState)
        .method("getTextForState", &QZLinkLabel::getTextForState)
        .method("setTextForState", &QZLinkLabel::setTextForState)
        .method("getStyleForState", &QZLinkLabel::getStyleForState)
        .method("getLabelForState", &QZLinkLabel::getLabelForState)
        .method("setZoomOnTouchDown", &QZLinkLabel::setZoomOnTouchDown)
        .method("setAttributesDispatchMap",
                [](QZLinkLabel& label, eng::Dictionary* entries) {
                    // Only int keys with LinkLabelAttributes values get through, so a dictionary
                    // of plain strings reaches the label as an empty map and not as an error.
                    label.setAttributesDispatchMap(byState<LinkLabelAttributes>(*entries));
                })
        .method("needsLayout", &QZLinkLabel::needsLayout)
        .method("setLabelForState", &QZLinkLabel::setLabelForState)
        .method("initLinkLabelStyle", &QZLinkLabel::initLinkLabelStyle)
        .method("getColorForState", &QZLinkLabel::getColorForState)
        .method("getAttributesForState", &QZLinkLabel::getAttributesForState)
        .method("setLabelDispatchMap",
                [](QZLinkLabel& label, eng::Dictionary* entries) {
                    // The cast to QZLabel goes by the C++ class, so it does not depend on
                    // addLabel, which registers the label for scripts later in the pass.
                    label.setLabelDispatchMap(byState<QZLabel>(*entries));
                })
        .method("setText", &QZLinkLabel::setText)
        .method("getDimensionsForState", &QZLinkLabel::getDimensionsForState)
        .method("getLabelDispatchMap", &QZLinkLabel::getLabelDispatchMap)
        .method("getZoomOnTouchDown", &QZLinkLabel::getZoomOnTouchDown)
        .constructor()
        .function("create", &QZLinkLabel::create);
}

// Binds QZLabel. This has to run before addDownCounter, because QZDownCounter names QZLabel as its
// base.
void addLabel(eng::Module& module) {
    // create has two forms: text, size and style as three arguments, or two strings, a float, a
    // size and two whole numbers as six. setUnderLine takes a bool with one float or two. visit
    // and needsLayout lead to the same function, so a script can call either one to have a due
    // layout done.
    module.type<QZLabel, QZUIComponent>("QZLabel")
        .method("setDimensions", &QZLabel::setDimensions)
        .method("getFontSize", &QZLabel::getFontSize)
        // What the label adds to the engine's visit: the layout that is due.
        .method("visit", &QZLabel::needsLayout)
        .method("unregisterDataScriprFunc", &QZLabel::unregisterDataScriprFunc)
        .method("getText", &QZLabel::getText)
        .method("setStyle", &QZLabel::setStyle)
        .method("setUnderLine", eng::withParameters<bool, float, float>(&QZLabel::setUnderLine))
        .orMethod(eng::withParameters<bool, float>(&QZLabel::setUnderLine))
        .method("setLabelAnchorPoint", &QZLabel::setLabelAnchorPoint)
        .method("setLineStroke", &QZLabel::setLineStroke)
        .method("setFontName", &QZLabel::setFontName)
        .method("getElipsisWidth", &QZLabel::getElipsisWidth)
        .method("getShadowOffset", &QZLabel::getShadowOffset)
        .method("updateContentSize", &QZLabel::updateContentSize)
        .method("setOpacity", &QZLabel::setOpacity)
        .method("setShadow", &QZLabel::setShadow)
        .method("getOpacity", &QZLabel::getOpacity)
        .method("getFontName", &QZLabel::getFontName)
        .method("setElipsisEnabled", &QZLabel::setElipsisEnabled)
        .method("getColor", &QZLabel::getColor)
        .method("getLabelAnchorPoint", &QZLabel::getLabelAnchorPoint)
        .method("needsLayout", &QZLabel::needsLayout)
        .method("initLabelStyle", &QZLabel::initLabelStyle)
        .method("getStyle", &QZLabel::getStyle)
        .method("getDimensions", &QZLabel::getDimensions)
        .method("setFontSize", &QZLabel::setFontSize)
        .method("setUseNewOutLine", &QZLabel::setUseNewOutLine)
        .method("setCurrentLabel", &QZLabel::setCurrentLabel)
        .method("getElipsisEnabled", &QZLabel::getElipsisEnabled)
        .method("setColor", &QZLabel::setColor)
        .method("setText", &QZLabel::setText)
        .method("updateShadow", &QZLabel::updateShadow)
        .method("getCurrentLabel", &QZLabel::getCurrentLabel)
        .method("setElipsisWidth", &QZLabel::setElipsisWidth)
        .constructor()
        .function("create", eng::withParameters<const std::string&, const eng::Size&, const textStyle&>(
                                &QZLabel::create))
        .orFunction(
            eng::withParameters<const std::string&, const std::string&, float, const eng::Size&, int, int>(
                &QZLabel::create));
}

// Gives QZLinkLabel entries of its own for two names that the component has too. Without them a
// script's registerScriptFunc on a link label would reach the component's entry and set a
// different handler. The two belong together: with only one replaced, a script would set one
// handler and remove another.
void addTextWidgetsManual(eng::Module& module) {
    // Its tap handler is its own, not the component's.
    module.extend<QZLinkLabel>()
        .method("registerScriptFunc", &QZLinkLabel::registerScriptFunc)
        .method("unregisterScriptFunc", &QZLinkLabel::unregisterScriptFunc);
}

// The key titles of a table or dictionary: whole-number keys from 0 up, with texts or whole numbers.
QZKeypadStyle::KeyLabels keyLabelsOf(const eng::Dictionary& entries) {
    // An entry with an unusable key or title is passed over without an error, so the result can be
    // smaller than the input, or empty.
    QZKeypadStyle::KeyLabels labels;
    for (const auto& [key, value] : entries) {
        // Null for a key that is text, so 5 is taken while "5" is skipped. 0 is a valid tag, and
        // -1 is not.
        const int* tag = std::get_if<int>(&key);
        if (!tag || *tag < 0) {
            continue;
        }
        // A text goes in as the very object from the dictionary, while a number gets a new string
        // object.
        if (auto* text = dynamic_cast<eng::String*>(value.get())) {
            labels.emplace(*tag, text);
        } else if (auto* number = dynamic_cast<eng::Double*>(value.get());
                   number && std::trunc(number->getValue()) == number->getValue() &&
                   std::abs(number->getValue()) < 1e15) {
            // The cast gives "7" for 7.0, where to_string of the double would give "7.000000". The
            // tests before it keep the cast exact: below 1e15 a double holds every whole number,
            // 2.5 differs from its trunc 2, NaN is unequal to itself, and infinity, which equals
            // its own trunc, fails the limit. A negative title passes, so -3.0 gives "-3".
            labels.emplace(
                *tag, eng::makeRef<eng::String>(std::to_string(static_cast<long long>(number->getValue()))));
        }
    }
    return labels;
}

// Binds the keypad style. Titles pass through keyLabelsOf in both setKeypadMap and create, so the
// same entries are accepted or left out on either way. The base is eng::Ref and not a widget.
void addKeypadStyle(eng::Module& module) {
    module.type<QZKeypadStyle, eng::Ref>("QZKeypadStyle")
        .method("getNormalBackground", &QZKeypadStyle::getNormalBackground)
        .method("getFontSize", &QZKeypadStyle::getFontSize)
        .method("getKeySelectedColor", &QZKeypadStyle::getKeySelectedColor)
        .method("getWidth", &QZKeypadStyle::getWidth)
        .method("setKeySelectedColor", &QZKeypadStyle::setKeySelectedColor)
        .method("setKeyNormalColor", &QZKeypadStyle::setKeyNormalColor)
        .method("getDisabledBackground", &QZKeypadStyle::getDisabledBackground)
        .method("getKeyNormalColor", &QZKeypadStyle::getKeyNormalColor)
        .method("getCloseButtonSelected", &QZKeypadStyle::getCloseButtonSelected)
        .method("setWidth", &QZKeypadStyle::setWidth)
        .method("setFontName", &QZKeypadStyle::setFontName)
        .method("getAlignHorizontal", &QZKeypadStyle::getAlignHorizontal)
        .method("setGap", &QZKeypadStyle::setGap)
        .method("getHeight", &QZKeypadStyle::getHeight)
        .method("setPressedBackground", &QZKeypadStyle::setPressedBackground)
        .method("setDisabledBackground", &QZKeypadStyle::setDisabledBackground)
        .method("getKeySize", &QZKeypadStyle::getKeySize)
        .method("setCloseButtonSelected", &QZKeypadStyle::setCloseButtonSelected)
        .method("setKeySize", &QZKeypadStyle::setKeySize)
        .method("getCloseButtonNormal", &QZKeypadStyle::getCloseButtonNormal)
        .method("getFontName", &QZKeypadStyle::getFontName)
        .method("getGap", &QZKeypadStyle::getGap)
        .method("setAlignHorizontal", &QZKeypadStyle::setAlignHorizontal)
        .method("setKeypadMap", [](QZKeypadStyle& style,
                                   eng::Dictionary* labels) { style.setKeypadMap(keyLabelsOf(*labels)); })
        .method("getMargin", &QZKeypadStyle::getMargin)
        .method("getPressedBackground", &QZKeypadStyle::getPressedBackground)
        .method("setMargin", &QZKeypadStyle::setMargin)
        .method("setCloseButtonNormal", &QZKeypadStyle::setCloseButtonNormal)
        .method("getNumList", &QZKeypadStyle::getNumList)
        .method("setFontSize", &QZKeypadStyle::setFontSize)
        .method("setKeypadBackground", &QZKeypadStyle::setKeypadBackground)
        .method("setHeight", &QZKeypadStyle::setHeight)
        .method("getPadding", &QZKeypadStyle::getPadding)
        .method("getKeypadBackground", &QZKeypadStyle::getKeypadBackground)
        .method("setPadding", &QZKeypadStyle::setPadding)
        .method("setNumList", &QZKeypadStyle::setNumList)
        .method("setNormalBackground", &QZKeypadStyle::setNormalBackground)
        .method("getKeypadMap", &QZKeypadStyle::getKeypadMap)
        .constructor()
        // The scripts own the new style's one reference, as if they had retained it.
        .function("create",
                  [](eng::Dictionary* labels) {
                      // The new object comes with one reference that this function has to give up.
                      // QZMap::create differs: it returns an autoreleased object, so its binding
                      // needs no such steps.
                      QZKeypadStyle* style = QZKeypadStyle::create(keyLabelsOf(*labels));
                      // The order matters: the script's reference is taken while the first one
                      // still holds the style, so the count goes from 1 to 2 and back to 1. With
                      // release first it would fall to 0, and the style would be gone before the
                      // script had it. The Lua engine must exist, as it is used without a test.
                      eng::LuaEngine::existing()->getObjects().retainForScript(style);
                      style->release();
                      // The pointer stays valid after the release because the script's reference
                      // now holds the object.
                      return style;
                  })
        .function("getDefaultStyleMap", &QZKeypadStyle::getDefaultStyleMap);
}

// Binds the delegate first, because QZNumericInput names it as its base. The delegate gets neither
// a constructor nor a create function, so a script makes a QZNumericInput and not a bare delegate.
void addNumericInput(eng::Module& module) {
    module.type<QZNumericInputDelegate, QZUIComponent>("QZNumericInputDelegate")
        .method("onKeyPadCloseEvent", &QZNumericInputDelegate::onKeyPadCloseEvent)
        .method("onKeyPress", &QZNumericInputDelegate::onKeyPress)
        .takesNil(eng::forArgument(1));

    // onKeyPress and onKeyPadCloseEvent are registered again for this class, so the leave to pass
    // nil has to be repeated as well: takesNil on the delegate's onKeyPress concerns that entry
    // only.
    module.type<QZNumericInput, QZNumericInputDelegate>("QZNumericInput")
        .method("lockInput", &QZNumericInput::lockInput)
        .method("getDefaultCount", &QZNumericInput::getDefaultCount)
        .method("getLabelButton", &QZNumericInput::getLabelButton)
        .method("onKeyPadCloseEvent", &QZNumericInput::onKeyPadCloseEvent)
        .method("onKeyPress", &QZNumericInput::onKeyPress)
        .takesNil(eng::forArgument(1))
        .method("setCount", &QZNumericInput::setCount)
        .method("getMaxCount", &QZNumericInput::getMaxCount)
        .method("getHintText", &QZNumericInput::getHintText)
        .method("getCount", &QZNumericInput::getCount)
        .method("setMaxCount", &QZNumericInput::setMaxCount)
        .method("getClearCount", &QZNumericInput::getClearCount)
        .method("getLabel", &QZNumericInput::getLabel)
        .method("unlockInput", &QZNumericInput::unlockInput)
        .method("setClearCount", &QZNumericInput::setClearCount)
        .method("setMinCount", &QZNumericInput::setMinCount)
        .method("setDefaultCount", &QZNumericInput::setDefaultCount)
        .method("getMinCount", &QZNumericInput::getMinCount)
        .method("setHintText", &QZNumericInput::setHintText)
        .constructor()
        .function("create", &QZNumericInput::create);
}

// Does more than bind a class: it also hands Quazel the step that purges the shared keypad. The
// step is added at registration and not when a keypad is first used, so it is in place before a
// script can call getInstance.
void addNumericKeypad(eng::Module& module) {
    // The shared keypad belongs to one game.
    Quazel::addPurgeStep(&QZNumericKeypad::purgeSharedKeypad);

    // create can be called without its flag, which is then false. unregisterTapScriptFunc is bound
    // here, while its partner registerTapScriptFunc comes from addNumericWidgetsManual.
    module.type<QZNumericKeypad, QZUIComponent>("QZNumericKeypad")
        .method("autoLocate", &QZNumericKeypad::autoLocate)
        // Nil lets the field go.
        .method("attachNumericInput", &QZNumericKeypad::attachNumericInput)
        .takesNil(eng::forArgument(1))
        .method("unregisterTapScriptFunc", &QZNumericKeypad::unregisterTapScriptFunc)
        .method("getCurrentNumericInput", &QZNumericKeypad::getCurrentNumericInput)
        .method("getKeypadStyle", &QZNumericKeypad::getKeypadStyle)
        .method("detachNumericInput", &QZNumericKeypad::detachNumericInput)
        .method("close", &QZNumericKeypad::close)
        .constructor()
        .function("create", &QZNumericKeypad::create, false)
        .function("getInstance", &QZNumericKeypad::getInstance);
}

// The input's register and unregister functions for the count-change handler are both added here,
// so neither exists for scripts until the second pass. The keypad's tap handler is split: only its
// registration is here.
void addNumericWidgetsManual(eng::Module& module) {
    module.extend<QZNumericInput>()
        .method("registerCountChangeHandler", &QZNumericInput::registerCountChangeHandler)
        .method("unregisterCountChangeHandler", &QZNumericInput::unregisterCountChangeHandler);
    module.extend<QZNumericKeypad>().method("registerTapScriptFunc", &QZNumericKeypad::registerTapScriptFunc);
}

// Binds QZDownCounter on top of QZLabel, so addLabel has to run first. Label methods such as
// setText and setColor reach the counter through that base and are not repeated here.
void addDownCounter(eng::Module& module) {
    // init names the overload with a text, a size, a style and a whole number, which is the
    // label's three-argument create form plus the int. The counter registers its own create, so
    // the label's two forms of create are not what a script gets under QZDownCounter.
    module.type<QZDownCounter, QZLabel>("QZDownCounter")
        .method("getTotalSecond", &QZDownCounter::getTotalSecond)
        .method("getFormatString", &QZDownCounter::getFormatString)
        .method("unregisterEndScriptFunc", &QZDownCounter::unregisterEndScriptFunc)
        .method("stopDownCounter", &QZDownCounter::stopDownCounter)
        .method("setTotalSecond", &QZDownCounter::setTotalSecond)
        .method("setFormatString", &QZDownCounter::setFormatString)
        .method("unregisterTickScriptFunc", &QZDownCounter::unregisterTickScriptFunc)
        .method("updateDownCounterCallback", &QZDownCounter::updateDownCounterCallback)
        .method("init", eng::withParameters<const std::string&, const eng::Size&, const textStyle&, int>(
                            &QZDownCounter::init))
        .method("startDownCounter", &QZDownCounter::startDownCounter)
        .constructor()
        .function("create", &QZDownCounter::create)
        .shared("toFormatStringByTime", &QZDownCounter::toFormatStringByTime);
}

// The end and tick registrations pair with unregisterEndScriptFunc and unregisterTickScriptFunc in
// addDownCounter, so a renamed handler has to be changed in both passes.
void addDownCounterManual(eng::Module& module) {
    module.extend<QZDownCounter>()
        .method("registerEndScriptFunc", &QZDownCounter::registerEndScriptFunc)
        .method("registerTickScriptFunc", &QZDownCounter::registerTickScriptFunc);
}

// Binds QZRichText without create and setText, which addRichTextManual adds. After the first pass
// alone a script can set one up only by the constructor and init.
void addRichText(eng::Module& module) {
    // Some entries here are given to shared instead of method. The string_replace lambda shows the
    // difference: its first parameter is the text, where a method's lambda has the widget.
    module.type<QZRichText, QZUIComponent>("QZRichText")
        .method("setContainer", &QZRichText::setContainer)
        .shared("getVTextAlignmentByStr", &QZRichText::getVTextAlignmentByStr)
        .shared("getBoolValueByStr", &QZRichText::getBoolValueByStr)
        .method("getContainer", &QZRichText::getContainer)
        .method("getText", &QZRichText::getText)
        .method("needsLayout", &QZRichText::needsLayout)
        .shared("getTextAlignmentByStr", &QZRichText::getTextAlignmentByStr)
        .method(
            "init",
            eng::withParameters<const std::string&, const textStyle&, eng::ScriptHandler, const eng::Size&>(
                &QZRichText::init))
        // The text with every occurrence replaced.
        .shared("string_replace",
                [](std::string text, const std::string& from, const std::string& to) {
                    // The C++ function changes its first argument in place. A Lua string cannot be
                    // changed, so the lambda works on a copy and returns it:
                    // string_replace("a-b-c", "-", "+") gives "a+b+c" and leaves the script's own
                    // string as it was.
                    QZRichText::string_replace(text, from, to);
                    return text;
                })
        .method("unregisterDataScriptFunc", &QZRichText::unregisterDataScriptFunc)
        .method("setClickToEnlarge", &QZRichText::setClickToEnlarge)
        .shared("getColor3BByStr", &QZRichText::getColor3BByStr)
        .shared("unEscapText", &QZRichText::unEscapText)
        .constructor();
}

// Completes QZRichText. create belongs to this pass, so a script can call it only after
// register_all_quazel_component_manual has run.
void addRichTextManual(eng::Module& module) {
    // raises stands directly behind create and so concerns the first argument of create, not the
    // two methods that follow. registerDataScriptFunc pairs with unregisterDataScriptFunc in
    // addRichText.
    module.extend<QZRichText>()
        .function("create", &QZRichText::create)
        .raises(eng::forArgument(1))
        .method("setText", &QZRichText::setText)
        .method("registerDataScriptFunc", &QZRichText::registerDataScriptFunc);
}

// Adds free functions under global names and reopens no class. The value behind each name is a
// mask of argument cases: 0 for the first three, and for color6_to_ccc3 the first argument, too
// few arguments and too many.
void addTextFunctions(eng::Module& module) {
    module.global("getCharacterNums", 0, &getCharacterNums);
    module.global("getTextNewlineInfoByPixel", 0, &getTextNewlineInfoByPixel);
    // styleOf has twelve parameters and the two zeros stand in for the last two, leading and
    // offsetY, so a script has to give at least ten.
    module.global("qzTextStyle", 0, &styleOf, 0.0F, 0.0F);
    module.global("color6_to_ccc3", eng::forArgument(1) | eng::kForTooFew | eng::kForTooMany,
                  &color6_to_ccc3);
}

// Binds MutableString on top of eng::String. The entries are direct pointers except splitWord,
// whose result is an engine array of string objects and has to be unpacked first.
void addMutableString(eng::Module& module) {
    module.type<MutableString, eng::String>("MutableString")
        .method("insert", &MutableString::insert)
        .method("words", &MutableString::words)
        .method("getIter", &MutableString::getIter)
        .method("getNextSize", &MutableString::getNextSize)
        .method("getCString", &MutableString::getCString)
        .method("setMaxWords", &MutableString::setMaxWords)
        .method("replace", &MutableString::replace)
        .method("backspace", &MutableString::backspace)
        .method("getMaxWords", &MutableString::getMaxWords)
        .method("splitWord",
                [](const MutableString& text) {
                    // The pieces are copied out as plain strings in the order of the array, so a
                    // script gets values and no engine objects to hold on to.
                    std::vector<std::string> pieces;
                    for (const eng::RefPtr<eng::Ref>& piece : *text.splitWord()) {
                        // The cast is not checked at run time: it relies on splitWord returning
                        // nothing but eng::String objects. If it ever returned others, this would
                        // need the dynamic_cast that nodesOf uses.
                        pieces.push_back(static_cast<const eng::String&>(*piece).getValue());
                    }
                    return pieces;
                })
        .method("setIter", &MutableString::setIter)
        .method("getNextWord", &MutableString::getNextWord)
        .method("convertToPassword", &MutableString::convertToPassword)
        .method("getPreviousWord", &MutableString::getPreviousWord)
        .method("getPreviousSize", &MutableString::getPreviousSize)
        .constructor()
        .function("create", &MutableString::create);
}

// Binds the delegate, the text input and the text area. The input has to come before the area,
// which names it as its base; the delegate is declared with no base, and the input does not name
// it as one.
void addTextInput(eng::Module& module) {
    // The keyboard settings, called on a field through this table.
    module.type<QZTextInputDelegate>("QZTextInputDelegate")
        .method("setTextInputKeyBoardReturnKeyType", &QZTextInputDelegate::setTextInputKeyBoardReturnKeyType)
        .method("setTextInputKeyBoardType", &QZTextInputDelegate::setTextInputKeyBoardType)
        .method("getTextInputKeyBoardReturnKeyType", &QZTextInputDelegate::getTextInputKeyBoardReturnKeyType);

    using Init = bool (QZTextInput::*)(const std::string&, eng::NinePatch*, eng::NinePatch*, eng::NinePatch*,
                                       float, float, float, float);
    // Casting to Init picks the init overload with a text, three nine-patches and four floats.
    // This does the work of withParameters but spells out the return type and the class too, so
    // the alias has to follow any change to that signature. The six unregister functions have
    // their partners in addTextInputManual.
    module.type<QZTextInput, QZUIComponent>("QZTextInput")
        .method("getContentText", &QZTextInput::getContentText)
        .method("getNormalBg", &QZTextInput::getNormalBg)
        .method("showKeyBoard", &QZTextInput::showKeyBoard)
        .method("setLayout", &QZTextInput::setLayout)
        .method("setTextInputKeyBoardType", &QZTextInput::setTextInputKeyBoardType)
        .method("setTextInputKeyBoardReturnKeyType", &QZTextInput::setTextInputKeyBoardReturnKeyType)
        .method("getText", &QZTextInput::getText)
        .method("getInputText", &QZTextInput::getInputText)
        .method("setMaxWords", &QZTextInput::setMaxWords)
        .method("getLabel", &QZTextInput::getLabel)
        .method("unregisterOnFocusInScriptFunc", &QZTextInput::unregisterOnFocusInScriptFunc)
        .method("unregisterOnFocusOutScriptFunc", &QZTextInput::unregisterOnFocusOutScriptFunc)
        .method("canDetachWithIME", &QZTextInput::canDetachWithIME)
        .method("deleteBackward", &QZTextInput::deleteBackward)
        .method("getDisplayAsPassword", &QZTextInput::getDisplayAsPassword)
        .method("setFocusSkin", &QZTextInput::setFocusSkin)
        .method("setNormalSkin", &QZTextInput::setNormalSkin)
        .method("isTouchForMe", &QZTextInput::isTouchForMe)
        .method("init", static_cast<Init>(&QZTextInput::init))
        .method("getContentSize", &QZTextInput::getContentSize)
        .method("unregisterHideKeyBordScriptFunc", &QZTextInput::unregisterHideKeyBordScriptFunc)
        .method("setCursor", &QZTextInput::setCursor)
        .method("getHintLabel", &QZTextInput::getHintLabel)
        .method("getDisabledBg", &QZTextInput::getDisabledBg)
        .method("canAttachWithIME", &QZTextInput::canAttachWithIME)
        .method("getDimensions", &QZTextInput::getDimensions)
        .method("getCursor", &QZTextInput::getCursor)
        .method("setDisabledSkin", &QZTextInput::setDisabledSkin)
        .method("unregisterOnInputScriptFunc", &QZTextInput::unregisterOnInputScriptFunc)
        .method("boundingBox", &QZTextInput::boundingBox)
        .method("setDisplayAsPassword", &QZTextInput::setDisplayAsPassword)
        .method("unregisterSendScriptFunc", &QZTextInput::unregisterSendScriptFunc)
        .method("getTextInputState", &QZTextInput::getTextInputState)
        .method("getFocusBg", &QZTextInput::getFocusBg)
        .method("hideKeyBoard", &QZTextInput::hideKeyBoard)
        .method("setHintText", &QZTextInput::setHintText)
        .method("getMaxWords", &QZTextInput::getMaxWords)
        .method("unregisterBackspaceScriptFunc", &QZTextInput::unregisterBackspaceScriptFunc)
        .method("setInputText", &QZTextInput::setInputText)
        .method("getLayout", &QZTextInput::getLayout)
        .constructor()
        .function("create", &QZTextInput::create);

    using AreaInit = bool (QZTextArea::*)(const std::string&, eng::NinePatch*, eng::NinePatch*,
                                          eng::NinePatch*, float, float, float, float);
    // Only init and create are registered again, so that a text area is set up and made by its own
    // class; methods such as getText and setMaxWords come through QZTextInput. No constructor is
    // registered here. AreaInit has the same parameters as Init but belongs to QZTextArea.
    module.type<QZTextArea, QZTextInput>("QZTextArea")
        .method("init", static_cast<AreaInit>(&QZTextArea::init))
        .function("create", &QZTextArea::create);
}

// Each of the six registrations has its partner in addTextInput, under the same name with
// unregister in place of register, and HideKeyBord is spelled alike on both sides. Scripts use
// these strings as they stand, so a new handler needs an entry in both passes.
void addTextInputManual(eng::Module& module) {
    module.extend<QZTextInput>()
        .method("registerOnFocusInScriptFunc", &QZTextInput::registerOnFocusInScriptFunc)
        .method("registerOnFocusOutScriptFunc", &QZTextInput::registerOnFocusOutScriptFunc)
        .method("registerBackspaceScriptFunc", &QZTextInput::registerBackspaceScriptFunc)
        .method("registerOnInputScriptFunc", &QZTextInput::registerOnInputScriptFunc)
        .method("registerHideKeyBordScriptFunc", &QZTextInput::registerHideKeyBordScriptFunc)
        .method("registerSendScriptFunc", &QZTextInput::registerSendScriptFunc);
}

// Binds the scroll view, apart from setPosition and the registration of the scroll-ended handler,
// which addScrollViewManual adds.
void addScrollView(eng::Module& module) {
    // Registered with no base and no methods, so this only makes the type known by name.
    // QZScrollView does not list it as a base here: it is declared on QZUIComponent alone.
    module.type<QZUIScrollInterface>("QZUIScrollInterface");
    using Init = bool (QZScrollView::*)(eng::Layer*, const eng::Size&, const eng::Size&, float);
    // setTouchEnabled and setTapEnabled are registered again, so that scripts reach them through
    // QZScrollView and not the component. setScrollLayer and setScrollView each have their own
    // takesNil directly behind them. setContentOffset goes on with false when its flag is left
    // out, and Init picks the overload with a layer, two sizes and a float.
    module.type<QZScrollView, QZUIComponent>("QZScrollView")
        .method("setAnchorPoint", &QZScrollView::setAnchorPoint)
        .method("handleMoveLogic", &QZScrollView::handleMoveLogic)
        .method("setTapEnabled", &QZScrollView::setTapEnabled)
        .method("scrollViewDidScroll", &QZScrollView::scrollViewDidScroll)
        .method("updateTouchEvent", &QZScrollView::updateTouchEvent)
        .method("handlePressLogic", &QZScrollView::handlePressLogic)
        .method("setScrollLayer", &QZScrollView::setScrollLayer)
        .takesNil(eng::forArgument(1))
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
        .takesNil(eng::forArgument(1))
        .method("setViewSize", &QZScrollView::setViewSize)
        .method("getViewSize", &QZScrollView::getViewSize)
        .method("handleReleaseLogic", &QZScrollView::handleReleaseLogic)
        .method("scrollViewDidZoom", &QZScrollView::scrollViewDidZoom)
        .method("setContentSize", &QZScrollView::setContentSize)
        .method("interceptTouchEvent", &QZScrollView::interceptTouchEvent)
        .method("checkChildInfo", &QZScrollView::checkChildInfo)
        .method("getScrollLayer", &QZScrollView::getScrollLayer)
        .method("executeScrollEndedFunc", &QZScrollView::executeScrollEndedFunc)
        .constructor()
        .function("create", &QZScrollView::create);
}

// Adds setPosition in two forms, and the registration whose partner
// unregisterScrollEndedScriptFunc is in addScrollView.
void addScrollViewManual(eng::Module& module) {
    using Place = void (QZScrollView::*)(const eng::Point&);
    // The cast to Place names the setPosition that takes a point; the second form serves scripts
    // that give x and y separately.
    module.extend<QZScrollView>()
        .method("setPosition", static_cast<Place>(&QZScrollView::setPosition))
        .orMethod([](QZScrollView& view, float x, float y) {
            // The braces make one point of the two numbers, so setPosition(10, 20) takes the same
            // path as setPosition with the point (10, 20). addImage does the same for
            // setAnchorPoint.
            view.setPosition({x, y});
        })
        .method("registerScrollEndedScriptFunc", &QZScrollView::registerScrollEndedScriptFunc);
}

// Binds QZScissor on eng::Node and not on QZUIComponent, so the component's touch and handler
// methods do not come with it.
void addScissor(eng::Module& module) {
    using Visit = void (QZScissor::*)();
    // The cast to Visit names the visit without parameters. Here the name leads to the class's own
    // visit, while for QZBox and QZLabel a script's visit is bound to a layout function.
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

// The nine-patches of a table or array; anything else takes a null place, which the bar refuses.
QZProgressBar::Layers layersOf(const eng::Array& list) {
    // Makes one place for each element, in order, so a layer has the same index as its element in
    // the list. An empty list gives no layers.
    QZProgressBar::Layers layers;
    for (const auto& element : list) {
        // The cast makes null of an object of another class, and that null is stored: {patch,
        // string, patch} gives three places with the middle one null. Dropping it, as nodesOf
        // does, would shift the last patch to index 1 and hide the bad element from the bar.
        layers.emplace_back(dynamic_cast<eng::NinePatch*>(element.get()));
    }
    return layers;
}

// Binds the progress bar. It is made or set up in three ways: from a track and one nine-patch,
// from a track and an array of them, or from two sprites. The aliases pick the overloads of create
// for the two direct ways; the array way is a lambda, because layersOf has to run first.
void addProgressBar(eng::Module& module) {
    using NinePatchForm = QZProgressBar* (*)(eng::NinePatch*, eng::NinePatch*, const eng::Rect&, bool);
    using SpriteForm = QZProgressBar* (*)(eng::Sprite*, eng::Sprite*);
    // The first two forms of initWithSprites, and likewise of create, both take four arguments and
    // differ only in the second, a nine-patch or an array, so the number of arguments cannot tell
    // them apart. The sprite form takes two. needLayout goes on with 0 when its argument is left
    // out.
    module.type<QZProgressBar, QZUIComponent>("QZProgressBar")
        .method("getProgressWidth", &QZProgressBar::getProgressWidth)
        .method("getEffectSkinPos", &QZProgressBar::getEffectSkinPos)
        .method("getTrackSkinPosition", &QZProgressBar::getTrackSkinPosition)
        .method("setFlix", &QZProgressBar::setFlix)
        .method("getProgressIndex", &QZProgressBar::getProgressIndex)
        .method("getMaximumValue", &QZProgressBar::getMaximumValue)
        .method("needLayout", &QZProgressBar::needLayout, 0.0F)
        .method("setProgressScale9Sprite", &QZProgressBar::setProgressScale9Sprite)
        .method("setBackgroundScale9Sprite", &QZProgressBar::setBackgroundScale9Sprite)
        .method("setProgressSprite", &QZProgressBar::setProgressSprite)
        .method("getProgressIndexLua", &QZProgressBar::getProgressIndexLua)
        .method("getProgressSprite", &QZProgressBar::getProgressSprite)
        .method("getMinimumAllowedValue", &QZProgressBar::getMinimumAllowedValue)
        .method("setProgressWidth", &QZProgressBar::setProgressWidth)
        .method("setProgressRect", &QZProgressBar::setProgressRect)
        .method("setMaxAndValue", &QZProgressBar::setMaxAndValue)
        .method("getMinimumValue", &QZProgressBar::getMinimumValue)
        .method("setProgressIndex", &QZProgressBar::setProgressIndex)
        .method("setMinimumValue", &QZProgressBar::setMinimumValue)
        .method("setMinimumAllowedValue", &QZProgressBar::setMinimumAllowedValue)
        .method("getMaxValue", &QZProgressBar::getMaxValue)
        .method("getScissor", &QZProgressBar::getScissor)
        .method("setValue", &QZProgressBar::setValue)
        .method("setFullRect", &QZProgressBar::setFullRect)
        .method("getBackgroundScale9Sprite", &QZProgressBar::getBackgroundScale9Sprite)
        .method("setMaximumValue", &QZProgressBar::setMaximumValue)
        .method("getProgressVector", &QZProgressBar::getProgressVector)
        .method("getProgressScale9Sprite", &QZProgressBar::getProgressScale9Sprite)
        .method("getEffectSkinAnchorPoint", &QZProgressBar::getEffectSkinAnchorPoint)
        .method("getMaximumAllowedValue", &QZProgressBar::getMaximumAllowedValue)
        .method("getProgress", &QZProgressBar::getProgress)
        .method("setTrackSkinPosition", &QZProgressBar::setTrackSkinPosition)
        .method("getBackgroundSprite", &QZProgressBar::getBackgroundSprite)
        .method("setEffectSkin", &QZProgressBar::setEffectSkin)
        .method("getFullRect", &QZProgressBar::getFullRect)
        .method("setScissor", &QZProgressBar::setScissor)
        .method("getBarSkinPosition", &QZProgressBar::getBarSkinPosition)
        .method("setBarSkin", &QZProgressBar::setBarSkin)
        .method("initWithSprites",
                eng::withParameters<eng::NinePatch*, eng::NinePatch*, const eng::Rect&, bool>(
                    &QZProgressBar::initWithSprites))
        .orMethod([](QZProgressBar& bar, eng::NinePatch* track, eng::Array* layers, const eng::Rect& fullRect,
                     bool trackOnTop) {
            // The bool goes back to the script, which can see from it whether the bar took the
            // layers. A null place made by layersOf is one reason for a refusal.
            return bar.initWithSprites(track, layersOf(*layers), fullRect, trackOnTop);
        })
        .orMethod(eng::withParameters<eng::Sprite*, eng::Sprite*>(&QZProgressBar::initWithSprites))
        .method("setProcess", &QZProgressBar::setProcess)
        .method("setTrackSkin", &QZProgressBar::setTrackSkin)
        .method("setProgressVector",
                [](QZProgressBar& bar, eng::Array* layers) { bar.setProgressVector(layersOf(*layers)); })
        .method("setEffectSkinAnchorPoint", &QZProgressBar::setEffectSkinAnchorPoint)
        .method("getProgressRect", &QZProgressBar::getProgressRect)
        .method("setMaxValue", &QZProgressBar::setMaxValue)
        .method("getValue", &QZProgressBar::getValue)
        .method("setEffectSkinPos", &QZProgressBar::setEffectSkinPos)
        .method("setBarSkinPosition", &QZProgressBar::setBarSkinPosition)
        .method("setBackgroundSprite", &QZProgressBar::setBackgroundSprite)
        .method("setMaximumAllowedValue", &QZProgressBar::setMaximumAllowedValue)
        .constructor()
        .function("create", static_cast<NinePatchForm>(&QZProgressBar::create))
        .orFunction(
            [](eng::NinePatch* track, eng::Array* layers, const eng::Rect& fullRect, bool trackOnTop) {
                // The layers are a new list with references of its own, so a later change to the
                // script's array does not reach the bar.
                return QZProgressBar::create(track, layersOf(*layers), fullRect, trackOnTop);
            })
        .orFunction(static_cast<SpriteForm>(&QZProgressBar::create));
}

// Binds one class of progress action and is used for two. The methods are taken from
// QZProgressAction, which both share, and create is taken from Action, so that each name makes its
// own kind. The script name is a parameter because C++ gives a template no portable way to spell
// its type's name.
template <class Action>
void addProgressAction(eng::Module& module, const char* name) {
    using Init = bool (QZProgressAction::*)(float, float, float);
    // The cast to Init picks the initWithDuration that takes three floats. No constructor is
    // registered, so create is the entry that makes an action. The base named to scripts is
    // eng::ActionInterval, and QZProgressAction does not appear in this chain as a base.
    module.type<Action, eng::ActionInterval>(name)
        .method("startWithTarget", &QZProgressAction::startWithTarget)
        .method("update", &QZProgressAction::update)
        .method("initWithDuration", static_cast<Init>(&QZProgressAction::initWithDuration))
        .function("create", &Action::create);
}

// Only the registration of the change handler is added here. extend is given neither a script name
// nor a base, because addProgressBar has declared both; the C++ type alone says which class is
// meant.
void addProgressBarManual(eng::Module& module) {
    module.extend<QZProgressBar>().method("registerChangeScriptFunc",
                                          &QZProgressBar::registerChangeScriptFunc);
}

// Lets a script make a QZMap and reach its values. The create function returns an autoreleased
// object, so it can be bound directly, without the retain and release that the keypad style needs.
void addMap(eng::Module& module) {
    // This class is given a second name, "eng.QZMap", beside "QZMap"; the other chains here pass
    // one name only.
    module.type<QZMap, eng::Ref>("QZMap", "eng.QZMap")
        .method("getMap", &QZMap::getMap)
        .constructor()
        .function("create", &QZMap::create);
}

// Binds QZArray. setObjectAtIndex and replaceObjectAtIndex are two script names for one C++
// function, with the same default, so a change to that function shows under both. There is no
// constructor entry: scripts make arrays with the four create functions.
void addArray(eng::Module& module) {
    // The flags of setObjectAtIndex, replaceObjectAtIndex, removeObjectAtIndex and removeObject
    // are true when a script leaves them out.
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
}

} // namespace

// The first pass. Taking a Lua state and returning an int is the shape of a Lua C function, where
// the int counts the results: 1 means the one value on top of the stack. A new class is added here
// behind its base, and the registrations of its handlers go into the second pass.
int register_all_quazel_component(lua_State* state) {
    // One module object serves all the calls below, so the classes end up together. The second
    // pass opens the module under the same name, and the two strings have to stay equal.
    eng::Module module(state, "quazel_component");

    // In the order that scripts see: each base comes ahead of the classes derived from it.
    addComponentBase(module);
    addCheckBox(module);
    addLinkLabel(module);
    addMutableString(module);
    addScrollBox(module);
    addRadioButtonGroup(module);
    addScrollView(module);
    addQZSlideSwitchSprite(module);
    addScissor(module);
    // The type picks the C++ class and the string gives the script name. The compiler does not
    // compare them, so they have to be kept in step by hand.
    addProgressAction<QZProgressEaseExponentialInOut>(module, "QZProgressEaseExponentialInOut");
    addImage(module);
    addNumericInput(module);
    addTextInput(module);
    addKeypadStyle(module);
    // Has to stay ahead of addBoxes, because QZVBox and QZHBox derive from QZBox.
    addBox(module);
    addTileListContainerDataSource(module);
    addQZMarquee(module);
    addList(module);
    addNumericKeypad(module);
    addQZPageView(module);
    addQZAdaptListContainerDelegate(module);
    addDial(module);
    addQZAdaptListContainer(module);
    addTileListContainerDelegate(module);
    addTileList(module);
    addSimpleButton(module);
    addRadioButtonNew(module);
    addWindow(module);
    addRenderTexture(module);
    addMap(module);
    addQZPageTileList(module);
    addPolySprite(module);
    addSlider(module);
    addQZAdaptListContainerDataSource(module);
    addRenderTextureSprite(module);
    addGraySprite(module);
    addArray(module);
    addAccordion(module);
    addQZSlideSwitch(module);
    addQZNumberScrollLabel(module);
    addLabel(module);
    // Has to stay behind addLabel, because QZDownCounter derives from QZLabel.
    addDownCounter(module);
    addGlowFilter(module);
    addParticleEmit(module);
    addAccordionItem(module);
    addRadioButtonNewGroup(module);
    addSkinnedButton(module);
    addQZPickerView(module);
    addQZAdaptList(module);
    addRadioButton(module);
    addTabBar(module);
    addBoxes(module);
    addTableView(module);
    addTouchControl(module);
    addProgressBar(module);
    addRichText(module);
    addTileListContainer(module);
    addProgressAction<QZProgressMoveTo>(module, "QZProgressMoveTo");
    return 1;
}

// The second pass. Its functions reopen classes by their C++ type, so
// register_all_quazel_component has to run first. Until this has run, scripts lack
// registerScriptFunc on the component, QZRichText.create and the text globals, among others.
int register_all_quazel_component_manual(lua_State* state) {
    eng::Module module(state, "quazel_component");
    addComponentBaseManual(module);
    addButtonsManual(module);
    addSkinnedButtonManual(module);
    addImageManual(module);
    addTextWidgetsManual(module);
    addNumericWidgetsManual(module);
    addDownCounterManual(module);
    addRichTextManual(module);
    addTextInputManual(module);
    // Adds globals and no class methods. A script builds a style for the label's three-argument
    // create with qzTextStyle, which does not exist before this call.
    addTextFunctions(module);
    addScrollViewManual(module);
    addTableViewManual(module);
    addListManual(module);
    addProgressBarManual(module);
    addTileListsManual(module);
    addQZAdaptListManual(module);
    addQZPageTileListManual(module);
    addQZPageViewManual(module);
    addSliderManual(module);
    addDialManual(module);
    addRadioButtonGroupManual(module);
    addRadioButtonNewGroupManual(module);
    addWindowManual(module);
    addAccordionManual(module);
    addPolySpriteManual(module);
    addTouchControlManual(module);
    addQZNumberScrollLabelManual(module);
    addQZMarqueeManual(module);
    addQZSlideSwitchManual(module);
    return 1;
}
