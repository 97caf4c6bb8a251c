/*
 * Declares the engine's classes to Lua as the module "eng", one group of classes per add function,
 * with registerEngineModule running the groups in order. Most entries bind a C++ member directly,
 * and its parameter list decides what a script must pass. Free functions and lambdas step in where
 * the script's form differs: numbers for enums, several numbers for a point or size, or a Lua
 * function for a callback. Such a function arrives as a ScriptHandler, which is moved into shared
 * storage that the engine's callback captures. Bases are declared before the classes derived from
 * them, and extend follows the declaration it adds to.
 */
#include "engine/script/engine_module.h"

#include "engine/actions/action_tween.h"
#include "engine/actions/call_func.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/controls/color_layer.h"
#include "engine/controls/control.h"
#include "engine/controls/control_button.h"
#include "engine/controls/scroll_view.h"
#include "engine/controls/table_view.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/notification_center.h"
#include "engine/core/scheduler.h"
#include "engine/core/values.h"
#include "engine/effects/particle_system.h"
#include "engine/files/file_utils.h"
#include "engine/images/image.h"
#include "engine/input/touch_listener.h"
#include "engine/render/gl_program.h"
#include "engine/scene/color_node.h"
#include "engine/scene/label_atlas.h"
#include "engine/scene/nine_patch.h"
#include "engine/scene/sprite.h"
#include "engine/script/lua_table_view.h"
#include "engine/script/module.h"
#include "engine/text/bitmap_label.h"
#include "engine/text/font_atlas_cache.h"
#include "engine/text/label.h"
#include "engine/textures/texture_cache.h"

namespace eng {
namespace {

// Declares a class that wraps one plain value. T needs a static create and a member getValue,
// neither of them overloaded, because the bare addresses &T::create and &T::getValue must each
// name a single function for the binding to read its parameters.
template <class T>
void addValueType(Module& module, const char* name) {
    module.type<T, Ref>(name).function("create", &T::create).method("getValue", &T::getValue);
}

// The script keeps its own reference to the image, so the cache is given another one.
void saveToNewFormat(TextureCache& /*cache*/, Image* image) {
    // A null image has no count to raise but is still passed on, so the cache's function decides
    // what null means. The retain has to come before that call, while the script's reference
    // surely still holds the object.
    if (image) {
        image->retain();
    }
    TextureCache::saveToNewFormat(image);
}

void addObjects(Module& module) {
    // Scripts' retain and release go through the LuaObjects of the running engine instead of
    // straight to the counter of Ref. Binding the members of Ref directly, as leftCount does,
    // would change the count without that bookkeeping. Each lambda names Ref& as its first
    // parameter, which the binding takes as the receiver, so neither method has further arguments.
    // Ref comes first of all because nearly every other class names it as its base.
    module.type<Ref>("Ref")
        .method("retain", [](Ref& object) { LuaEngine::existing()->getObjects().retainForScript(&object); })
        .method("release", [](Ref& object) { LuaEngine::existing()->getObjects().releaseForScript(&object); })
        .method("leftCount", &Ref::leftCount);

    addValueType<Integer>(module, "Integer");
    addValueType<Float>(module, "Float");
    addValueType<Double>(module, "Double");
    addValueType<Bool>(module, "Bool");
    addValueType<String>(module, "String");

    // Array is also the parameter type of composeTable, which is how the parts of a sequence or
    // spawn arrive when a script gives them as one list.
    module.type<Array, Ref>("Array")
        .function("create", &Array::create)
        .method("count", &Array::count)
        .method("objectAtIndex", &Array::objectAtIndex)
        .method("addObject", &Array::addObject);

    module.type<Dictionary, Ref>("Dictionary")
        .function("create", &Dictionary::create)
        .method("count", &Dictionary::count)
        .method("getDictionaryType", &Dictionary::getDictionaryType);
}

void addSceneGraph(Module& module) {
    // withParameters picks one C++ overload by its parameter list, and orMethod adds a further
    // form to the method before it. A call goes to the first form whose argument count fits and
    // whose arguments convert, so addChild with one, two or three arguments needs no type test.
    // Values after the member are defaults for the last parameters: removeChild has two parameters
    // and one default, so one is required, and both removeChild(child) and removeChild(child, nil)
    // pass true.
    module.type<Node, Ref>("Node")
        .function("create", &Node::create)
        .method("addChild", withParameters<Node*>(&Node::addChild))
        .orMethod(withParameters<Node*, int>(&Node::addChild))
        .orMethod(withParameters<Node*, int, int>(&Node::addChild))
        .method("removeChild", &Node::removeChild, true)
        .method("removeFromParent", &Node::removeFromParent, true)
        .method("getParent", &Node::getParent)
        .method("getChildren", &Node::getChildren)
        .method("getChildrenCount", &Node::getChildrenCount)
        .method("getBoundingBox", &Node::getBoundingBox)
        .method("isRunning", &Node::isRunning)
        .method("setPosition", withParameters<const Point&>(&Node::setPosition))
        .orMethod(withParameters<float, float>(&Node::setPosition))
        .method("getPosition", &Node::getPosition)
        .method("setPositionX", &Node::setPositionX)
        .method("getPositionX", &Node::getPositionX)
        .method("setPositionY", &Node::setPositionY)
        .method("getPositionY", &Node::getPositionY)
        .method("setAnchorPoint", &Node::setAnchorPoint)
        .orMethod([](Node& node, float x, float y) {
            // Two numbers stand for a point: setAnchorPoint(0.5, 1) does not fit the form with one
            // parameter, so it lands here and builds {0.5, 1}.
            node.setAnchorPoint({x, y});
        })
        .method("getAnchorPoint", &Node::getAnchorPoint)
        .method("getAnchorPointInPoints", &Node::getAnchorPointInPoints)
        .method("setIgnoreAnchorPointForPosition", &Node::setIgnoreAnchorPointForPosition)
        .method("isIgnoreAnchorPointForPosition", &Node::isIgnoreAnchorPointForPosition)
        .method("setContentSize", &Node::setContentSize)
        .orMethod([](Node& node, float width, float height) {
            // As with the anchor point, the count of two selects this form, and the numbers become
            // one Size, so both forms end in the same setter.
            node.setContentSize({width, height});
        })
        .method("getContentSize", &Node::getContentSize)
        .method("setScale", &Node::setScale)
        .orMethod([](Node& node, float scaleX, float scaleY) {
            // One argument goes to Node::setScale; two reach this form. setScale(2, 3) sets the
            // horizontal scale to 2 and the vertical to 3, through the same setters that scripts
            // can also call separately.
            node.setScaleX(scaleX);
            node.setScaleY(scaleY);
        })
        .method("getScale", &Node::getScale)
        .method("setScaleX", &Node::setScaleX)
        .method("getScaleX", &Node::getScaleX)
        .method("setScaleY", &Node::setScaleY)
        .method("getScaleY", &Node::getScaleY)
        .method("setRotation", &Node::setRotation)
        .method("getRotation", &Node::getRotation)
        .method("setRotation3D", &Node::setRotation3D)
        .method("getRotation3D", &Node::getRotation3D)
        .method("setSkewX", &Node::setSkewX)
        .method("getSkewX", &Node::getSkewX)
        .method("setSkewY", &Node::setSkewY)
        .method("getSkewY", &Node::getSkewY)
        .method("setVisible", &Node::setVisible)
        .method("isVisible", &Node::isVisible)
        .method("setTag", &Node::setTag)
        .method("getTag", &Node::getTag)
        .method("setName", &Node::setName)
        .method("getName", &Node::getName)
        .method("setUserObject", &Node::setUserObject)
        .method("getUserObject", &Node::getUserObject)
        .method("getChildByTag", &Node::getChildByTag)
        .method("getChildByName", &Node::getChildByName)
        .method("setLocalZOrder", &Node::setLocalZOrder)
        .method("getLocalZOrder", &Node::getLocalZOrder)
        .method("reorderChild", &Node::reorderChild)
        .method("setGlobalZOrder", &Node::setGlobalZOrder)
        .method("getGlobalZOrder", &Node::getGlobalZOrder)
        .method("setColor", &Node::setColor)
        .method("getColor", &Node::getColor)
        .method("getDisplayedColor", &Node::getDisplayedColor)
        .method("setOpacity", &Node::setOpacity)
        .method("getOpacity", &Node::getOpacity)
        .method("getDisplayedOpacity", &Node::getDisplayedOpacity)
        .method("setCascadeColorEnabled", &Node::setCascadeColorEnabled)
        .method("isCascadeColorEnabled", &Node::isCascadeColorEnabled)
        .method("setCascadeOpacityEnabled", &Node::setCascadeOpacityEnabled)
        .method("isCascadeOpacityEnabled", &Node::isCascadeOpacityEnabled)
        .method("convertToNodeSpace", &Node::convertToNodeSpace)
        .method("convertToWorldSpace", &Node::convertToWorldSpace)
        .method("convertToNodeSpaceAR", &Node::convertToNodeSpaceAR)
        .method("convertToWorldSpaceAR", &Node::convertToWorldSpaceAR)
        .method("runAction", &Node::runAction)
        .method("stopAction", &Node::stopAction)
        .method("stopActionByTag", &Node::stopActionByTag)
        .method("stopAllActions", &Node::stopAllActions)
        .method("getActionByTag", &Node::getActionByTag)
        .method("getNumberOfRunningActions", &Node::getNumberOfRunningActions)
        .method("checkChildInfo", &Node::checkChildInfo)
        .method("clippingParentContainPoint", &Node::clippingParentContainPoint);

    // Only the factory is declared here; a scene's other methods come from the Node declaration
    // above, which has to stand before this one.
    module.type<Scene, Node>("Scene").function("create", &Scene::create);
    module.type<ColorNode, Node>("ColorNode").function("create", &ColorNode::create);

    // Neither a constructor nor a create function is bound, so scripts obtain textures from other
    // calls, such as the texture cache's addImage or a sprite's getTexture. The methods bound here
    // only read, which matters because one texture can be shared by many sprites and frames.
    module.type<Texture2D, Ref>("Texture2D")
        .method("getPixelsWide", &Texture2D::getPixelsWide)
        .method("getPixelsHigh", &Texture2D::getPixelsHigh)
        .method("getContentSize", &Texture2D::getContentSize)
        .method("hasPremultipliedAlpha", &Texture2D::hasPremultipliedAlpha);

    // createWithTexture gives null for a null texture. The lambda around getRect has a deduced
    // return type, which drops the reference: the result is a copy of the rectangle, and nothing a
    // script does with it reaches the frame.
    module.type<SpriteFrame, Ref>("SpriteFrame")
        .function("createWithTexture", &SpriteFrame::createWithTexture)
        .method("getTexture", &SpriteFrame::getTexture)
        .method("getRect", [](SpriteFrame& frame) { return frame.getRect(); });

    // Sheets are loaded by file name; the form that takes the sheet's text is not bound. Both
    // adding functions replace a frame whose name is already known, so load order decides which
    // one a later lookup gives. getSpriteFrameByName gives null for an unknown name.
    module.type<SpriteFrameCache, Ref>("SpriteFrameCache")
        .function("getInstance", &SpriteFrameCache::getInstance)
        .method("addSpriteFramesWithFile", &SpriteFrameCache::addSpriteFramesWithFile)
        .method("addSpriteFrame", &SpriteFrameCache::addSpriteFrame)
        .method("getSpriteFrameByName", &SpriteFrameCache::getSpriteFrameByName)
        .method("removeSpriteFrameByName", &SpriteFrameCache::removeSpriteFrameByName)
        .method("removeSpriteFrames", &SpriteFrameCache::removeSpriteFrames);

    // createWithTexture has two forms told apart by count: a texture alone, or a texture and a
    // rectangle. Elsewhere a lambda fixes exactly what a script passes, because the binding reads
    // its parameters from the callable's type. No default follows setEffectEnable, so both the
    // switch and the type are required, and setEffectEnable(true) alone does not fit. The lambdas
    // for getTexture and getTextureRect likewise leave the receiver as the only parameter.
    module.type<Sprite, Node>("Sprite")
        .constructor()
        .function("create", &Sprite::create)
        .function("createWithTexture", withParameters<Texture2D*>(&Sprite::createWithTexture))
        .orFunction(withParameters<Texture2D*, const Rect&>(&Sprite::createWithTexture))
        .function("createWithSpriteFrame", &Sprite::createWithSpriteFrame)
        .function("createWithSpriteFrameName", &Sprite::createWithSpriteFrameName)
        .method("setSpriteFrame", &Sprite::setSpriteFrame)
        .method("setTexture", [](Sprite& sprite, Texture2D* texture) { sprite.setTexture(texture); })
        .method("getTexture", [](Sprite& sprite) { return sprite.getTexture(); })
        .method("setTextureRect", &Sprite::setTextureRect)
        .method("getTextureRect", [](Sprite& sprite) { return sprite.getTextureRect(); })
        .method("setFlippedX", &Sprite::setFlippedX)
        .method("isFlippedX", &Sprite::isFlippedX)
        .method("setFlippedY", &Sprite::setFlippedY)
        .method("isFlippedY", &Sprite::isFlippedY)
        .method("setGray", &Sprite::setGray)
        .method("isGray", &Sprite::isGray)
        .method("setEffectEnable",
                [](Sprite& sprite, bool on, int type) { sprite.setEffectEnable(on, type); })
        .method("setEffectOutGlow",
                [](Sprite& sprite, float expand, const Color3B& color, float intensity) {
                    // All three values are required, as no defaults follow this lambda; the colour
                    // crosses as one argument between the two numbers.
                    sprite.setEffectOutGlow(expand, color, intensity);
                })
        .method("setEffectWhiteRate", [](Sprite& sprite, float rate) { sprite.setEffectWhiteRate(rate); })
        .method("setEffectSpotLight", [](Sprite& sprite, const Color3B& color,
                                         float rate) { sprite.setEffectSpotLight(color, rate); })
        .method("setEffectAlphaTest",
                [](Sprite& sprite, float threshold) { sprite.setEffectAlphaTest(threshold); })
        .method("setShaderWhiteEnabled", &Sprite::setShaderWhiteEnabled)
        .method("setShaderUColorEnabled", &Sprite::setShaderUColorEnabled)
        .method("setShaderShineEnabled", &Sprite::setShaderShineEnabled)
        .method("setShaderSpotLightEnabled", &Sprite::setShaderSpotLightEnabled)
        .method("setShaderAlphaTestEnabled", &Sprite::setShaderAlphaTestEnabled)
        .method("setShaderWhiteRate", &Sprite::setShaderWhiteRate)
        .method("setSPXTexFilterMode", &Sprite::setSPXTexFilterMode)
        .method("getSPXTexFilterMode", &Sprite::getSPXTexFilterMode);

    // Sprite is the declared base, so this entry must follow the one for Sprite. It names its own
    // create and createWithTexture so that a script asking for a NinePatch calls the factories of
    // that class.
    module.type<NinePatch, Sprite>("NinePatch")
        .constructor()
        .function("create", &NinePatch::create)
        .function("createWithTexture", &NinePatch::createWithTexture)
        .method("setCapInsets", &NinePatch::setCapInsets)
        .method("getCapInsets", [](NinePatch& patch) { return patch.getCapInsets(); });

    // The effect methods are declared again here because LabelAtlas derives from Node: the entries
    // of Sprite, a sibling class, do not apply to it. A change to how scripts set these effects
    // has to be made in both places.
    module.type<LabelAtlas, Node>("LabelAtlas")
        .constructor()
        .function("create", &LabelAtlas::create)
        .method("setString", &LabelAtlas::setString)
        .method("getString", &LabelAtlas::getString)
        .method("setEffectEnable",
                [](LabelAtlas& label, bool on, int type) { label.setEffectEnable(on, type); })
        .method("setEffectOutGlow", [](LabelAtlas& label, float expand, const Color3B& color,
                                       float intensity) { label.setEffectOutGlow(expand, color, intensity); })
        .method("setEffectWhiteRate", [](LabelAtlas& label, float rate) { label.setEffectWhiteRate(rate); });

    module.type<BitmapLabel, Node>("BitmapLabel")
        .constructor()
        .function("create", &BitmapLabel::create)
        .method("setString", &BitmapLabel::setString)
        .method("getString", &BitmapLabel::getString);

    // Scripts reach the director only through getInstance, since no constructor or create function
    // is bound here.
    module.type<Director, Ref>("Director")
        .function("getInstance", &Director::getInstance)
        .method("getWinSize", &Director::getWinSize)
        .method("getRunningScene", &Director::getRunningScene)
        .method("pushScene", &Director::pushScene)
        .method("popScene", &Director::popScene)
        .method("replaceScene", &Director::replaceScene);

    // The casts choose one overload where a bare address would be ambiguous. For addImageAsync the
    // handler comes first, then the name, and the two flags default to false: four parameters less
    // two defaults leave two required, so addImageAsync(handler, name) passes false, false.
    // saveToNewFormat binds the free function above, whose unused first parameter serves as the
    // receiver.
    module.type<TextureCache, Ref>("TextureCache")
        .function("getInstance", &TextureCache::getInstance)
        .method("addImage",
                static_cast<Texture2D* (TextureCache::*)(const std::string&)>(&TextureCache::addImage))
        .method("addImageAsync",
                static_cast<void (TextureCache::*)(ScriptHandler, const std::string&, bool, bool)>(
                    &TextureCache::addImageAsync),
                false, false)
        .method("getTextureForKey", &TextureCache::getTextureForKey)
        .method("removeTexture", &TextureCache::removeTexture)
        .method("removeTextureForKey", &TextureCache::removeTextureForKey)
        .method("removeAllTextures", &TextureCache::removeAllTextures)
        .method("removeUnusedTextures", &TextureCache::removeUnusedTextures)
        .method("getTextureCount", &TextureCache::getTextureCount)
        .method("getTotalTextureMemory", &TextureCache::getTotalTextureMemory)
        .method("setDefaultReloadingImage", &TextureCache::setDefaultReloadingImage)
        .method("createLoadingScene", &TextureCache::createLoadingScene)
        .method("restoreGameScene", &TextureCache::restoreGameScene)
        .method("saveToNewFormat", &saveToNewFormat);

    // Declared without a base, unlike the other classes here apart from Ref itself, so it does not
    // gain the retain, release and leftCount methods from the declaration of Ref.
    module.type<GLProgramCache>("GLProgramCache")
        .function("getInstance", &GLProgramCache::getInstance)
        .method("loadOutGlowShader", &GLProgramCache::loadOutGlowShader)
        .method("reloadOutGlowShader", &GLProgramCache::reloadOutGlowShader);
}

// Scripts give the parts of a sequence or spawn as arguments, up to this many, or as one table.
constexpr std::size_t kMostPartArguments = 32;

// The index is ignored. It exists only so that a pack of indices can be expanded into equally many
// parameters of one type.
template <std::size_t>
using Part = FiniteTimeAction*;

// Turns a count into a real parameter list, since the binding reads a fixed list from the
// function's type and cannot take a variable number. With the indices 0, 1, 2 the function takes
// three FiniteTimeAction pointers and passes them on, in order, as one braced list.
template <class Composite, std::size_t... Indices>
Composite* composeParts(Part<Indices>... parts) {
    return Composite::create({parts...});
}

template <class Composite>
Composite* composeTable(Array* parts) {
    // The list is completed before the composite is created, so a bad element stops the call with
    // nothing made. An empty table skips the loop and reaches create as an empty list.
    FiniteTimeActions actions;
    for (const auto& part : *parts) {
        // The array holds objects of any class, so each element is tested at run time. The cast
        // gives null both for an object of another class and for a null element, and either one
        // refuses the whole table.
        auto* action = dynamic_cast<FiniteTimeAction*>(part.get());
        if (!action) {
            // The bad element is reported against the table that holds it, which is argument 1.
            // Binding::run catches this and raises a Lua error: with a receiver at stack index 1,
            // argument 1 is index 2. Throwing also keeps the call from moving on to the forms that
            // take separate parts.
            throw ArgumentError{1, "a table of eng.FiniteTimeAction"};
        }
        actions.emplace_back(action);
    }
    return Composite::create(std::move(actions));
}

// The key of a script's update of a node, among the node's other scheduled callbacks.
constexpr int kScriptUpdateKey = 0x5c417d;

// Replaces the node's script update, if it has one: the handler gets the seconds since its last run,
// every frame while the node runs, with the node held meanwhile.
void scheduleNodeUpdate(Node& node, ScriptHandler handler, int /*priority*/) {
    // The priority is accepted, so that scripts may pass one, but does not affect the order of
    // updates.
    Scheduler* scheduler = Scheduler::getInstance();
    // Done first so that a node has at most one script update under this key. A second call thus
    // replaces the handler instead of adding another callback.
    scheduler->unschedule(&node, kScriptUpdateKey);
    // The callback captures a shared pointer, so copies of the callback all use this one handler,
    // which lives until the last copy is gone.
    const auto shared = std::make_shared<ScriptHandler>(std::move(handler));
    // The entry starts paused when the node is not running or is itself paused; otherwise a
    // handler set on a node outside the running scene would be called at once.
    scheduler->schedule(&node, kScriptUpdateKey,
                        [shared, target = &node](double elapsed) {
                            // The callback captures the node as a bare pointer, so being scheduled
                            // does not by itself keep the node alive. This reference covers just
                            // the call, in which the script may drop its last reference to the
                            // node or remove it from its parent.
                            const RefPtr<Node> kept(target);
                            shared->call({elapsed});
                        },
                        {.paused = !node.isRunning() || node.isPaused()});
}

// A script schedules a node's own per-frame update, or an update of its own; unscheduling ends both.
void addNodeUpdates(Module& module) {
    // Adds to the class that addSceneGraph has declared, so that group must run first. The
    // priority has a default of 0, which lets scripts give the handler alone.
    module.extend<Node>()
        .method("scheduleUpdate", &Node::scheduleUpdate)
        .method("scheduleUpdateWithPriorityLua", &scheduleNodeUpdate, 0)
        .method("unscheduleUpdate",
                [](Node& node) {
                    // The node's own update and the script's handler are separate entries, so
                    // ending one leaves the other running. Both are ended here, whichever of them
                    // the script started.
                    node.unscheduleUpdate();
                    // The target and key must be the same pair that scheduleNodeUpdate uses, or
                    // the handler would go on being called.
                    Scheduler::getInstance()->unschedule(&node, kScriptUpdateKey);
                })
        .method("isUpdateScheduled", &Node::isUpdateScheduled);
}

// Recovers the indices from a sequence type and gives the address of the matching composeParts. A
// sequence of length 3 gives the function with three parameters. Nothing is called here; the
// argument serves only to deduce the indices.
template <class Composite, std::size_t... Indices>
auto composerOf(std::index_sequence<Indices...>) {
    return &composeParts<Composite, Indices...>;
}

// Counts runs from 0, so adding 1 gives the forms with 1, 2, 3 and more parts, up to the length of
// the sequence. There is no form without arguments: create() fits neither the table form nor the
// shortest list of parts.
template <class Composite, std::size_t... Counts>
void addComposite(Module& module, const char* name, std::index_sequence<Counts...>) {
    // The builder is kept in a variable because the fold below adds its forms to the same
    // function, one for each count.
    auto builder = module.type<Composite, ActionInterval>(name);
    // The table form comes first, and it and the form with one part both take a single argument. A
    // lone action that does not convert to an Array falls through to the second; a table is taken
    // here, and one that holds something other than an action raises an error instead of falling
    // through.
    builder.function("create", &composeTable<Composite>);
    (builder.orFunction(composerOf<Composite>(std::make_index_sequence<Counts + 1>())), ...);
}

// Each curve is a class of its own, made from one template, so each needs its own entry and name.
// The value from defaultParameterOf stands in for the last parameter of create when a script
// leaves it out or passes nil, and it depends on the curve.
template <Curve kCurve>
void addEase(Module& module, const char* name) {
    module.type<Ease<kCurve>, ActionInterval>(name).function("create", &Ease<kCurve>::create,
                                                             defaultParameterOf(kCurve));
}

void addActions(Module& module) {
    // Action, FiniteTimeAction, ActionInterval and ActionInstant are declared without a create
    // function: they carry the methods that concrete actions share and give the later entries
    // their bases. Methods such as getTag and isDone are therefore declared once, here.
    module.type<Action, Ref>("Action")
        .method("getTag", &Action::getTag)
        .method("setTag", &Action::setTag)
        .method("getTarget", &Action::getTarget)
        .method("isDone", &Action::isDone)
        .method("clone", &Action::clone)
        .method("reverse", &Action::reverse);
    module.type<FiniteTimeAction, Action>("FiniteTimeAction")
        .method("getDuration", &FiniteTimeAction::getDuration);
    module.type<ActionInterval, FiniteTimeAction>("ActionInterval")
        .method("getElapsed", &ActionInterval::getElapsed);
    // Has no methods of its own, yet is needed as the declared base of Show, Hide, Place and the
    // other instant actions below.
    module.type<ActionInstant, FiniteTimeAction>("ActionInstant");

    module.type<MoveBy, ActionInterval>("MoveBy").function("create", &MoveBy::create);
    module.type<MoveTo, MoveBy>("MoveTo").function("create", &MoveTo::create);
    // Both forms take only numbers, so types cannot tell them apart and the count must: two
    // numbers go to the first, three to the second. A further form that takes numbers only would
    // need yet another count.
    module.type<ScaleTo, ActionInterval>("ScaleTo")
        .function("create", withParameters<float, float>(&ScaleTo::create))
        .orFunction(withParameters<float, float, float>(&ScaleTo::create));
    // The same split by count as for ScaleTo, which is the declared base here and so has to come
    // first.
    module.type<ScaleBy, ScaleTo>("ScaleBy")
        .function("create", withParameters<float, float>(&ScaleBy::create))
        .orFunction(withParameters<float, float, float>(&ScaleBy::create));
    module.type<RotateBy, ActionInterval>("RotateBy").function("create", &RotateBy::create);
    module.type<RotateTo, RotateBy>("RotateTo").function("create", &RotateTo::create);
    // The declared bases follow the C++ classes, which do not all run the same way: SkewBy derives
    // from SkewTo, while MoveTo derives from MoveBy and RotateTo from RotateBy.
    module.type<SkewTo, ActionInterval>("SkewTo").function("create", &SkewTo::create);
    module.type<SkewBy, SkewTo>("SkewBy").function("create", &SkewBy::create);
    module.type<Blink, ActionInterval>("Blink").function("create", &Blink::create);
    module.type<FadeTo, ActionInterval>("FadeTo").function("create", &FadeTo::create);
    module.type<FadeIn, FadeTo>("FadeIn").function("create", &FadeIn::create);
    module.type<FadeOut, FadeTo>("FadeOut").function("create", &FadeOut::create);
    module.type<DelayTime, ActionInterval>("DelayTime").function("create", &DelayTime::create);
    module.type<ActionTween, ActionInterval>("ActionTween").function("create", &ActionTween::create);
    module.type<Show, ActionInstant>("Show").function("create", &Show::create);
    module.type<Hide, ActionInstant>("Hide").function("create", &Hide::create);
    module.type<ToggleVisibility, ActionInstant>("ToggleVisibility")
        .function("create", &ToggleVisibility::create);
    module.type<Place, ActionInstant>("Place").function("create", &Place::create);

    // The sequence holds 0 to 31, which addComposite turns into forms of 1 to 32 parts. A script
    // with 33 parts or more has to pass a table, which has no such limit.
    addComposite<Sequence>(module, "Sequence", std::make_index_sequence<kMostPartArguments>());
    addComposite<Spawn>(module, "Spawn", std::make_index_sequence<kMostPartArguments>());
    module.type<Repeat, ActionInterval>("Repeat").function("create", &Repeat::create);
    module.type<RepeatForever, ActionInterval>("RepeatForever").function("create", &RepeatForever::create);
    // The handler is taken by value and moved on, so it passes from the converted argument to
    // CallFunc::create without a copy being made here.
    module.type<CallFunc, ActionInstant>("CallFunc").function("create", [](ScriptHandler handler) {
        return CallFunc::create(std::move(handler));
    });

    // The strings are the names scripts use, so they have to stay as they are even if a Curve
    // value is renamed. A new curve needs a line here as well as a value in the enum.
    addEase<Curve::In>(module, "EaseIn");
    addEase<Curve::Out>(module, "EaseOut");
    addEase<Curve::InOut>(module, "EaseInOut");
    addEase<Curve::SineIn>(module, "EaseSineIn");
    addEase<Curve::SineOut>(module, "EaseSineOut");
    addEase<Curve::SineInOut>(module, "EaseSineInOut");
    addEase<Curve::ExponentialIn>(module, "EaseExponentialIn");
    addEase<Curve::ExponentialOut>(module, "EaseExponentialOut");
    addEase<Curve::ExponentialInOut>(module, "EaseExponentialInOut");
    addEase<Curve::BackIn>(module, "EaseBackIn");
    addEase<Curve::BackOut>(module, "EaseBackOut");
    addEase<Curve::BackInOut>(module, "EaseBackInOut");
    addEase<Curve::ElasticIn>(module, "EaseElasticIn");
    addEase<Curve::ElasticOut>(module, "EaseElasticOut");
    addEase<Curve::ElasticInOut>(module, "EaseElasticInOut");
    addEase<Curve::BounceIn>(module, "EaseBounceIn");
    addEase<Curve::BounceOut>(module, "EaseBounceOut");
    addEase<Curve::BounceInOut>(module, "EaseBounceInOut");
}

// The callbacks of scripts have the scheduler itself as their target, and their handler ids as keys.
int scheduleScript(Scheduler& scheduler, ScriptHandler handler, float interval) {
    // The handler is moved away here, so from now on its id has to be read through the shared
    // pointer.
    const auto shared = std::make_shared<ScriptHandler>(std::move(handler));
    // Using the scheduler as its own target keeps these callbacks apart from those of nodes, and
    // the id as the key keeps two handlers apart. The interval is the only option set; the others
    // keep their defaults.
    scheduler.schedule(&scheduler, shared->getId(), [shared](double elapsed) { shared->call({elapsed}); },
                       {interval});
    // This id is the script's only handle on the callback: passed to the bound unschedule, it
    // completes the same pair of target and key.
    return shared->getId();
}

// The returned number is the one that the removeEventListener form with an int expects, so a
// script has to keep it to remove the listener. The handler is called without arguments.
int addScriptListener(EventDispatcher& events, const std::string& name, ScriptHandler handler) {
    return events.addCustomEventListener(
        name, [shared = std::make_shared<ScriptHandler>(std::move(handler))] { shared->call(); });
}

void addServices(Module& module) {
    // An omitted interval becomes 0. The lambda for unschedule passes the scheduler twice, once as
    // the receiver and once as the target under which scheduleScript stored the callback, so
    // scripts can end only callbacks with that target by this route.
    module.type<Scheduler, Ref>("Scheduler")
        .function("getInstance", &Scheduler::getInstance)
        .method("schedule", &scheduleScript, 0.0F)
        .method("unschedule", [](Scheduler& scheduler, int id) { scheduler.unschedule(&scheduler, id); });

    // Both forms of removeEventListener take one argument, so the count does not decide. The int
    // form is tried first, for ids from addCustomEventListener, and the form with a listener
    // object is reached only when the argument does not convert to an int. Listener objects
    // themselves are added by methods that addInput declares later.
    module.type<EventDispatcher, Ref>("EventDispatcher")
        .function("getInstance", &EventDispatcher::getInstance)
        .method("addCustomEventListener", &addScriptListener)
        .method("removeEventListener", withParameters<int>(&EventDispatcher::removeEventListener))
        .orMethod(withParameters<EventListener*>(&EventDispatcher::removeEventListener))
        .method("dispatchCustomEvent", &EventDispatcher::dispatchCustomEvent);

    // For addScriptObserver and postNotification the last argument may be left out or nil, and
    // null is passed in its place.
    module.type<NotificationCenter, Ref>("NotificationCenter")
        .function("getInstance", &NotificationCenter::getInstance)
        .method("addScriptObserver", &NotificationCenter::addScriptObserver, nullptr)
        .method("removeScriptObserver", &NotificationCenter::removeScriptObserver)
        .method("scriptObserverExisted", &NotificationCenter::scriptObserverExisted)
        .method("postNotification", &NotificationCenter::postNotification, nullptr);

    // visitDirectory is bound to a function of another name, visitDirectoryLua, with false for its
    // last parameter when a script leaves it out. Apart from that, names match the C++ members and
    // the arguments have no defaults.
    module.type<FileUtils, Ref>("FileUtils")
        .function("getInstance", &FileUtils::getInstance)
        .method("getWritablePath", &FileUtils::getWritablePath)
        .method("addSearchPath", &FileUtils::addSearchPath)
        .method("getSearchPaths", &FileUtils::getSearchPaths)
        .method("setResUpdtDirectory", &FileUtils::setResUpdtDirectory)
        .method("getResUpdtDirectory", &FileUtils::getResUpdtDirectory)
        .method("fullPathForFilename", &FileUtils::fullPathForFilename)
        .method("removeFullPathCache", &FileUtils::removeFullPathCache)
        .method("removeAllFullPathCache", &FileUtils::removeAllFullPathCache)
        .method("isFileExist", &FileUtils::isFileExist)
        .method("getFileData", &FileUtils::getFileData)
        .method("removeFile", &FileUtils::removeFile)
        .method("isDirectoryExist", &FileUtils::isDirectoryExist)
        .method("createDirectory", &FileUtils::createDirectory)
        .method("removeDirectory", &FileUtils::removeDirectory)
        .method("visitDirectory", &FileUtils::visitDirectoryLua, false)
        .method("getAvailableSize", &FileUtils::getAvailableSize);

    // No create function is bound, so a script works in two steps: it constructs the image and
    // then calls initWithImageFile, and the getters describe what that call loaded.
    module.type<Image, Ref>("Image")
        .constructor()
        .method("initWithImageFile", &Image::initWithImageFile)
        .method("getWidth", &Image::getWidth)
        .method("getHeight", &Image::getHeight)
        .method("getFileType", &Image::getFileType)
        .method("getPTXRealSize", &Image::getPTXRealSize)
        .method("getPTXOffset", &Image::getPTXOffset);
}

// Alignments cross as the numbers 0, 1 and 2; others are refused.
template <class Alignment>
Alignment alignmentOf(int value, int argument) {
    // The range is tested before the cast, as a cast of any other number would give an enum value
    // that names no alignment. The error is thrown instead of returned, so a value such as 3
    // raises in the script and does not quietly select some default.
    if (value < 0 || value > 2) {
        throw ArgumentError{argument, "an alignment of 0, 1 or 2"};
    }
    return static_cast<Alignment>(value);
}

// Exists because scripts pass alignments as numbers while Label::create takes enums. Its six
// parameters and the three defaults given in addText make the first three required.
Label* createLabel(const std::string& text, const std::string& fontFile, float fontSize,
                   const Size& dimensions, int hAlignment, int vAlignment) {
    // The numbers 5 and 6 are the places of the two alignments in this function's own list,
    // counted from 1, and have to follow any change to it. If both are bad, either may be the one
    // reported, because C++ does not fix the order in which arguments are evaluated.
    return Label::create(text, fontFile, fontSize, dimensions, alignmentOf<TextHAlignment>(hAlignment, 5),
                         alignmentOf<TextVAlignment>(vAlignment, 6));
}

void addText(Module& module) {
    // An atlas is not created by scripts directly; it comes from the font atlas cache or from a
    // label's getFontAtlas. The lambdas take a character as one char32_t, that is, as a code point
    // and not as text.
    module.type<FontAtlas, Ref>("FontAtlas")
        .method("getFontSize", &FontAtlas::getFontSize)
        .method("getLineHeight", &FontAtlas::getLineHeight)
        .method("hasGlyph", [](FontAtlas& atlas, char32_t code) { return atlas.hasGlyph(code); })
        .method("getAdvance", [](FontAtlas& atlas, char32_t code) { return atlas.getAdvance(code); });

    module.type<FontAtlasCache, Ref>("FontAtlasCache")
        .function("getInstance", &FontAtlasCache::getInstance)
        .method("getFontAtlas", &FontAtlasCache::getFontAtlas);

    // Creating a label with only a text, a font file and a font size passes Size{}, 0 and 0 for
    // the rest. The alignment getters cast back to int, so scripts see numbers in both directions
    // and never an enum.
    module.type<Label, Node>("Label")
        .constructor()
        .function("create", &createLabel, Size{}, 0, 0)
        .method("setString", &Label::setString)
        .method("getString", &Label::getString)
        .method("setFontFile", &Label::setFontFile)
        .method("getFontFile", &Label::getFontFile)
        .method("setFontSize", &Label::setFontSize)
        .method("getFontSize", &Label::getFontSize)
        .method("setDimensions", &Label::setDimensions)
        .orMethod([](Label& label, float width, float height) {
            // With two arguments this form is chosen over the one that takes a Size, and
            // setDimensions(200, 50) becomes the size {200, 50}.
            label.setDimensions({width, height});
        })
        .method("getDimensions", &Label::getDimensions)
        .method("setHorizontalAlignment",
                [](Label& label, int value) {
                    label.setHorizontalAlignment(alignmentOf<TextHAlignment>(value, 2));
                })
        .method("getHorizontalAlignment",
                [](Label& label) { return static_cast<int>(label.getHorizontalAlignment()); })
        .method("setVerticalAlignment",
                [](Label& label, int value) {
                    label.setVerticalAlignment(alignmentOf<TextVAlignment>(value, 2));
                })
        .method("getVerticalAlignment",
                [](Label& label) { return static_cast<int>(label.getVerticalAlignment()); })
        .method("setOutlineWidth", &Label::setOutlineWidth)
        .method("getOutlineWidth", &Label::getOutlineWidth)
        .method("setOutlineColor", &Label::setOutlineColor)
        .method("getOutlineColor", &Label::getOutlineColor)
        .method("setNewLabel", &Label::setNewLabel)
        .method("isNewLabel", &Label::isNewLabel)
        .method("getFontAtlas", &Label::getFontAtlas)
        .method("getLineHeight", &Label::getLineHeight)
        .method("getTexture", &Label::getTexture);
}

// Takes over a handler so that a callback and its copies share it. The handler is const behind the
// pointer, so the callbacks below can use only its const members, such as call.
std::shared_ptr<const ScriptHandler> share(ScriptHandler handler) {
    return std::make_shared<const ScriptHandler>(std::move(handler));
}

// A one-by-one callback gets the touch and the event; the began callback's answer is the claim.
void setTouchBegan(EventListenerTouchOneByOne& listener, ScriptHandler handler) {
    // Assigning replaces the callback set before, and so drops its hold on the earlier handler.
    // The casts to Ref* give both arguments the one type that the call's list needs.
    listener.onTouchBegan = [shared = share(std::move(handler))](Touch* touch, EventTouch* event) {
        // The result of the script is a number, and anything but 0 counts as a claim of the touch.
        return shared->call({static_cast<Ref*>(touch), static_cast<Ref*>(event)}) != 0;
    };
}

// One template covers the moved, ended and cancelled callbacks: kPhase is a pointer to the member
// to fill, chosen at compile time. The began callback cannot use it, because that one has to
// return an answer.
template <auto kPhase>
void setTouchPhase(EventListenerTouchOneByOne& listener, ScriptHandler handler) {
    // What the script returns is ignored here, as these callbacks have no result to give.
    listener.*kPhase = [shared = share(std::move(handler))](Touch* touch, EventTouch* event) {
        shared->call({static_cast<Ref*>(touch), static_cast<Ref*>(event)});
    };
}

// An all-at-once callback gets the event, whose touches are those handed to the listener.
template <auto kPhase>
void setTouchesPhase(EventListenerTouchAllAtOnce& listener, ScriptHandler handler) {
    // The vector of touches is left unnamed because it is not passed on; a script reads the
    // touches from the event with getTouches. Sharing and replacement work as for the one-by-one
    // callbacks.
    listener.*kPhase = [shared = share(std::move(handler))](const std::vector<Touch*>&, EventTouch* event) {
        shared->call({static_cast<Ref*>(event)});
    };
}

void addControls(Module& module) {
    // The last three arguments of registerScriptTouchHandler are optional and become false, 0 and
    // false. A script that wants to set only a later one can pass nil for those before it, since
    // nil also asks for the default.
    module.type<Layer, Node>("Layer")
        .constructor()
        .function("create", &Layer::create)
        .method("init", &Layer::init)
        .method("setTouchEnabled", &Layer::setTouchEnabled)
        .method("isTouchEnabled", &Layer::isTouchEnabled)
        .method("setTouchMode",
                [](Layer& layer, int mode) {
                    // Only 1 selects one-by-one touches. Every other number, 7 as well as 0, means
                    // all at once, so no value is refused.
                    layer.setTouchMode(mode == 1 ? Layer::TouchMode::OneByOne : Layer::TouchMode::AllAtOnce);
                })
        .method("getTouchMode", [](Layer& layer) { return static_cast<int>(layer.getTouchMode()); })
        .method("setSwallowsTouches", &Layer::setSwallowsTouches)
        .method("isSwallowsTouches", &Layer::isSwallowsTouches)
        .method("setTouchPriority", &Layer::setTouchPriority)
        .method("getTouchPriority", &Layer::getTouchPriority)
        .method("registerScriptTouchHandler", &Layer::registerScriptTouchHandler, false, 0, false)
        .method("unregisterScriptTouchHandler", &Layer::unregisterScriptTouchHandler);

    // Layer is the base, so a control also has the touch settings declared just above.
    // ControlButton follows and builds on this entry in turn.
    module.type<Control, Layer>("Control")
        .constructor()
        .function("create", &Control::create)
        .method("setState", &Control::setState)
        .method("getState", &Control::getState)
        .method("setEnabled", &Control::setEnabled)
        .method("isEnabled", &Control::isEnabled)
        .method("setSelected", &Control::setSelected)
        .method("isSelected", &Control::isSelected)
        .method("setHighlighted", &Control::setHighlighted)
        .method("isHighlighted", &Control::isHighlighted)
        .method("registerControlEventHandler", &Control::registerControlEventHandler)
        .method("unregisterControlEventHandler", &Control::unregisterControlEventHandler)
        .method("sendActionsForControlEvents", &Control::sendActionsForControlEvents)
        .method("isTouchInside", &Control::isTouchInside)
        .method("getTouchLocation", &Control::getTouchLocation);

    // Nil is no title or no background.
    module.type<ControlButton, Control>("ControlButton")
        .constructor()
        .function("create", &ControlButton::create, static_cast<Label*>(nullptr),
                  static_cast<NinePatch*>(nullptr))
        .takesNil(forArgument(1) | forArgument(2))
        .method("getTitleLabel", &ControlButton::getTitleLabel)
        .method("setTitleLabel", &ControlButton::setTitleLabel)
        .takesNil(forArgument(1))
        .method("getBackgroundForState", &ControlButton::getBackgroundForState)
        .method("setBackgroundForState", &ControlButton::setBackgroundForState)
        .takesNil(forArgument(1))
        .method("getTitleColorForState", &ControlButton::getTitleColorForState)
        .method("setTitleColorForState", &ControlButton::setTitleColorForState)
        .method("setPreferredSize", &ControlButton::setPreferredSize)
        .method("getPreferredSize", &ControlButton::getPreferredSize)
        .method("setAdjustBackground", &ControlButton::setAdjustBackground)
        .method("getAdjustBackground", &ControlButton::getAdjustBackground)
        .method("setMargins", &ControlButton::setMargins)
        .method("getHorizontalMargin", &ControlButton::getHorizontalMargin)
        .method("getVerticalMargin", &ControlButton::getVerticalMargin)
        .method("getLookState", &ControlButton::getLookState)
        .method("needsLayout", &ControlButton::needsLayout);

    // The lambda lets scripts call create with only a view size, in which case the container is
    // null; initWithViewSize has the same default. setContentOffset takes false for its last
    // argument when that is omitted. Directions cross as numbers through lambdas, since the member
    // functions use an enum.
    module.type<ScrollView, Layer>("ScrollView")
        .constructor()
        .function(
            "create",
            [](const Size& viewSize, Node* container) { return ScrollView::create(viewSize, container); },
            static_cast<Node*>(nullptr))
        .method("init", &ScrollView::init)
        .method("initWithViewSize", &ScrollView::initWithViewSize, static_cast<Node*>(nullptr))
        .method("setContentOffset", &ScrollView::setContentOffset, false)
        .method("setContentOffsetInDuration", &ScrollView::setContentOffsetInDuration)
        .method("getContentOffset", &ScrollView::getContentOffset)
        .method("minContainerOffset", &ScrollView::minContainerOffset)
        .method("maxContainerOffset", &ScrollView::maxContainerOffset)
        .method("stopScrolling", &ScrollView::stopScrolling)
        .method("isScrolling", &ScrollView::isScrolling)
        .method("setViewSize", &ScrollView::setViewSize)
        .method("getViewSize", &ScrollView::getViewSize)
        .method("setContainer", &ScrollView::setContainer)
        .method("getContainer", &ScrollView::getContainer)
        .method("setDirection",
                [](ScrollView& view, int direction) {
                    // A number outside 0 to 2 is ignored and the view keeps its direction. No
                    // error reaches the script, unlike the alignments of a label, where a bad
                    // number raises one.
                    if (direction >= 0 && direction <= 2) {
                        view.setDirection(static_cast<ScrollView::Direction>(direction));
                    }
                })
        .method("getDirection", [](ScrollView& view) { return static_cast<int>(view.getDirection()); })
        .method("setBounceable", &ScrollView::setBounceable)
        .method("isBounceable", &ScrollView::isBounceable)
        .method("setClippingToBounds", &ScrollView::setClippingToBounds)
        .method("isClippingToBounds", &ScrollView::isClippingToBounds)
        .method("setInsetRatio", &ScrollView::setInsetRatio)
        .method("getInsetRatio", &ScrollView::getInsetRatio)
        .method("setVerifiable", &ScrollView::setVerifiable)
        .method("getVerifiable", &ScrollView::getVerifiable)
        .method("setZoomScale", &ScrollView::setZoomScale)
        .method("getZoomScale", &ScrollView::getZoomScale)
        .method("setMinScale", &ScrollView::setMinScale)
        .method("getMinScale", &ScrollView::getMinScale)
        .method("setMaxScale", &ScrollView::setMaxScale)
        .method("getMaxScale", &ScrollView::getMaxScale)
        .method("isDragging", &ScrollView::isDragging)
        .method("isTouchMoved", &ScrollView::isTouchMoved)
        .method("getViewRect", &ScrollView::getViewRect);

    // TableViewCell must be declared after Node, its base. Scripts can make cells by constructor
    // or by create.
    module.type<TableViewCell, Node>("TableViewCell")
        .constructor()
        .function("create", &TableViewCell::create)
        .method("getIdx", &TableViewCell::getIdx)
        .method("setIdx", &TableViewCell::setIdx)
        .method("reset", &TableViewCell::reset);

    using ScriptForm = TableView* (*)(TableViewScript, const Size&, Node*);
    // The cast to ScriptForm selects the create overload that takes a TableViewScript, and leaving
    // out the container passes null. getCellsInUseCount hands over just the size of the list of
    // cells in use, as a signed number, while getInShowCell gives what the table itself returns.
    // ScrollView, the base, has to be declared first.
    module.type<TableView, ScrollView>("TableView")
        .constructor()
        .function("create", static_cast<ScriptForm>(&TableView::create), static_cast<Node*>(nullptr))
        .method("initWithViewSize", &TableView::initWithViewSize, static_cast<Node*>(nullptr))
        .method("setVerticalFillOrder",
                [](TableView& table, int order) {
                    // Only 0 and 1 are cast to the enum; any other number leaves the fill order
                    // unchanged, without an error.
                    if (order == 0 || order == 1) {
                        table.setVerticalFillOrder(static_cast<TableView::VerticalFillOrder>(order));
                    }
                })
        .method("getVerticalFillOrder",
                [](TableView& table) { return static_cast<int>(table.getVerticalFillOrder()); })
        .method("reloadData", &TableView::reloadData)
        .method("dequeueCell", &TableView::dequeueCell)
        .method("cellAtIndex", &TableView::cellAtIndex)
        .method("updateCellAtIndex", &TableView::updateCellAtIndex)
        .method("insertCellAtIndex", &TableView::insertCellAtIndex)
        .method("removeCellAtIndex", &TableView::removeCellAtIndex)
        .method("indexFromOffset", &TableView::indexFromOffset)
        .method("offsetFromIndex", &TableView::offsetFromIndex)
        .method("getInShowCell", [](TableView& table) { return table.getInShowCell(); })
        .method("loadAnimation", &TableView::loadAnimation)
        .method("moveCell", &TableView::moveCell)
        .method("registerIntervalScriptFunc", &TableView::registerIntervalScriptFunc)
        .method("unregisterIntervalScriptFunc", &TableView::unregisterIntervalScriptFunc)
        .method("getBeginIndex", &TableView::getBeginIndex)
        .method("setBeginIndex", &TableView::setBeginIndex)
        .method("getIndexInterval", &TableView::getIndexInterval)
        .method("setIndexInterval", &TableView::setIndexInterval)
        .method("getCellsInUseCount",
                [](TableView& table) { return static_cast<long>(table.getCellsInUse().size()); })
        .method("getFreeCellCount", &TableView::getFreeCellCount);
}

// A colour crosses as {r, g, b, a}; without a size the layer takes the window's.
void addColorLayer(Module& module) {
    // Each pair of forms is told apart by count: a colour alone, or a colour with a width and a
    // height. A colour with just one number fits neither form. Layer, the base, comes from
    // addControls, which therefore has to run earlier.
    module.type<ColorLayer, Layer>("ColorLayer")
        .constructor()
        .function("create", withParameters<const Color4B&>(&ColorLayer::create))
        .orFunction(withParameters<const Color4B&, float, float>(&ColorLayer::create))
        .method("initWithColor", withParameters<const Color4B&>(&ColorLayer::initWithColor))
        .orMethod(withParameters<const Color4B&, float, float>(&ColorLayer::initWithColor));
}

void addInput(Module& module) {
    // Scripts do not create touches: they receive them in the callbacks of a listener. The methods
    // bound here only read the touch's id and positions.
    module.type<Touch, Ref>("Touch")
        .method("getId", &Touch::getId)
        .method("getLocation", &Touch::getLocation)
        .method("getPreviousLocation", &Touch::getPreviousLocation)
        .method("getStartLocation", &Touch::getStartLocation)
        .method("getDelta", &Touch::getDelta);

    // getTouches is how an all-at-once callback learns its touches, because setTouchesPhase hands
    // it the event and nothing else.
    module.type<EventTouch, Ref>("EventTouch")
        .method("getEventCode", &EventTouch::getEventCode)
        .method("getTouches", &EventTouch::getTouches);

    // The common base of both kinds of touch listener. It has no create function, as a script
    // always makes one of the two kinds below.
    module.type<EventListener, Ref>("EventListener")
        .method("setEnabled", &EventListener::setEnabled)
        .method("isEnabled", &EventListener::isEnabled)
        .method("isRegistered", &EventListener::isRegistered);

    using OneByOne = EventListenerTouchOneByOne;
    // In Lua, onTouchBegan and the others are methods that take a function: they fill the C++
    // member of the same name. Calling one again replaces the earlier function. Making the
    // listener and setting its callbacks does not register it; that is done through the event
    // dispatcher's methods at the end of this group.
    module.type<OneByOne, EventListener>("EventListenerTouchOneByOne")
        .constructor()
        .function("create", &OneByOne::create)
        .method("setSwallowTouches", &OneByOne::setSwallowTouches)
        .method("isSwallowTouches", &OneByOne::isSwallowTouches)
        .method("onTouchBegan", &setTouchBegan)
        .method("onTouchMoved", &setTouchPhase<&OneByOne::onTouchMoved>)
        .method("onTouchEnded", &setTouchPhase<&OneByOne::onTouchEnded>)
        .method("onTouchCancelled", &setTouchPhase<&OneByOne::onTouchCancelled>);

    using AllAtOnce = EventListenerTouchAllAtOnce;
    // The same pattern as above with callbacks that get only the event. All four phases share one
    // template here, because even the began callback has no answer to give.
    module.type<AllAtOnce, EventListener>("EventListenerTouchAllAtOnce")
        .constructor()
        .function("create", &AllAtOnce::create)
        .method("onTouchesBegan", &setTouchesPhase<&AllAtOnce::onTouchesBegan>)
        .method("onTouchesMoved", &setTouchesPhase<&AllAtOnce::onTouchesMoved>)
        .method("onTouchesEnded", &setTouchesPhase<&AllAtOnce::onTouchesEnded>)
        .method("onTouchesCancelled", &setTouchesPhase<&AllAtOnce::onTouchesCancelled>);

    // Extends the class that addServices has declared, so that group has to run before this one.
    // The methods are added here, next to the listener classes they work on. The last argument of
    // removeEventListenersForTarget is false when omitted.
    module.extend<EventDispatcher>()
        .method("addEventListenerWithSceneGraphPriority",
                &EventDispatcher::addEventListenerWithSceneGraphPriority)
        .method("addEventListenerWithFixedPriority", &EventDispatcher::addEventListenerWithFixedPriority)
        .method("removeEventListenersForTarget", &EventDispatcher::removeEventListenersForTarget, false);
}

void addAudio(Module& module) {
    // The four defaults of playEffect fill its last four parameters, so playing an effect by name
    // alone passes false, 1, 0 and 1. Nil keeps a default in the middle: name, nil, 0.5 gives
    // false, 0.5, 0 and 1. playBackgroundMusic and stopBackgroundMusic take false for their last
    // argument in the same way.
    module.type<AudioEngine, Ref>("AudioEngine")
        .function("getInstance", &AudioEngine::getInstance)
        .method("preloadBackgroundMusic", &AudioEngine::preloadBackgroundMusic)
        .method("playBackgroundMusic", &AudioEngine::playBackgroundMusic, false)
        .method("stopBackgroundMusic", &AudioEngine::stopBackgroundMusic, false)
        .method("pauseBackgroundMusic", &AudioEngine::pauseBackgroundMusic)
        .method("resumeBackgroundMusic", &AudioEngine::resumeBackgroundMusic)
        .method("rewindBackgroundMusic", &AudioEngine::rewindBackgroundMusic)
        .method("isBackgroundMusicPlaying", &AudioEngine::isBackgroundMusicPlaying)
        .method("getBackgroundMusicVolume", &AudioEngine::getBackgroundMusicVolume)
        .method("setBackgroundMusicVolume", &AudioEngine::setBackgroundMusicVolume)
        .method("playEffect", &AudioEngine::playEffect, false, 1.0F, 0.0F, 1.0F)
        .method("pauseEffect", &AudioEngine::pauseEffect)
        .method("resumeEffect", &AudioEngine::resumeEffect)
        .method("stopEffect", &AudioEngine::stopEffect)
        .method("pauseAllEffects", &AudioEngine::pauseAllEffects)
        .method("resumeAllEffects", &AudioEngine::resumeAllEffects)
        .method("stopAllEffects", &AudioEngine::stopAllEffects)
        .method("preloadEffect", &AudioEngine::preloadEffect)
        .method("unloadEffect", &AudioEngine::unloadEffect)
        .method("getEffectsVolume", &AudioEngine::getEffectsVolume)
        .method("setEffectsVolume", &AudioEngine::setEffectsVolume);
}

void addEffects(Module& module) {
    // Derives from Node, so position, visibility and the other node methods also apply to particle
    // systems and are not repeated here.
    module.type<ParticleSystem, Node>("ParticleSystem")
        .function("create", &ParticleSystem::create)
        .method("resetSystem", &ParticleSystem::resetSystem)
        .method("stopSystem", &ParticleSystem::stopSystem)
        .method("isActive", &ParticleSystem::isActive)
        .method("getParticleCount", &ParticleSystem::getParticleCount)
        .method("getGravity", &ParticleSystem::getGravity)
        .method("setGravity", &ParticleSystem::setGravity);
}

} // namespace

void registerEngineModule(lua_State* state) {
    // All groups add to this one module object, so their classes share a single namespace in Lua.
    Module module(state, "eng", "eng");
    // Has to stay first, since it declares Ref, the root of nearly all later classes.
    addObjects(module);
    addSceneGraph(module);
    // Needs the Node entry made just before it, which it extends.
    addNodeUpdates(module);
    addActions(module);
    addServices(module);
    addText(module);
    // Follows addServices because it extends the event dispatcher declared there.
    addInput(module);
    addControls(module);
    // Comes after addControls, which declares Layer, the base of the colour layer.
    addColorLayer(module);
    addAudio(module);
    addEffects(module);
}

} // namespace eng
