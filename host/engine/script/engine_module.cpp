#include "engine/script/engine_module.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/notification_center.h"
#include "engine/core/values.h"
#include "engine/files/file_utils.h"
#include "engine/images/image.h"
#include "engine/render/gl_program.h"
#include "engine/scene/color_node.h"
#include "engine/script/module.h"

namespace eng {
namespace {

template <class T>
void addValueType(Module& module, const char* name) {
    module.type<T, Ref>(name).function("create", &T::create).method("getValue", &T::getValue);
}

void addObjects(Module& module) {
    module.type<Ref>("Ref")
        .method("retain", [](Ref& object) { LuaEngine::existing()->getObjects().retainForScript(&object); })
        .method("release", [](Ref& object) { LuaEngine::existing()->getObjects().releaseForScript(&object); })
        .method("leftCount", &Ref::leftCount);

    addValueType<Integer>(module, "Integer");
    addValueType<Float>(module, "Float");
    addValueType<Double>(module, "Double");
    addValueType<Bool>(module, "Bool");
    addValueType<String>(module, "String");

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
            node.setAnchorPoint({x, y});
        })
        .method("getAnchorPoint", &Node::getAnchorPoint)
        .method("getAnchorPointInPoints", &Node::getAnchorPointInPoints)
        .method("setIgnoreAnchorPointForPosition", &Node::setIgnoreAnchorPointForPosition)
        .method("isIgnoreAnchorPointForPosition", &Node::isIgnoreAnchorPointForPosition)
        .method("setContentSize", &Node::setContentSize)
        .orMethod([](Node& node, float width, float height) {
            node.setContentSize({width, height});
        })
        .method("getContentSize", &Node::getContentSize)
        .method("setScale", &Node::setScale)
        .orMethod([](Node& node, float scaleX, float scaleY) {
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
        .method("convertToWorldSpaceAR", &Node::convertToWorldSpaceAR);

    module.type<Scene, Node>("Scene").function("create", &Scene::create);
    module.type<ColorNode, Node>("ColorNode").function("create", &ColorNode::create);

    module.type<Director, Ref>("Director")
        .function("getInstance", &Director::getInstance)
        .method("getWinSize", &Director::getWinSize)
        .method("getRunningScene", &Director::getRunningScene)
        .method("replaceScene", &Director::replaceScene);

    module.type<GLProgramCache>("GLProgramCache")
        .function("getInstance", &GLProgramCache::getInstance)
        .method("loadOutGlowShader", &GLProgramCache::loadOutGlowShader)
        .method("reloadOutGlowShader", &GLProgramCache::reloadOutGlowShader);
}

// The callbacks of scripts have the scheduler itself as their target, and their handler ids as keys.
int scheduleScript(Scheduler& scheduler, ScriptHandler handler, float interval) {
    const auto shared = std::make_shared<ScriptHandler>(std::move(handler));
    scheduler.schedule(&scheduler, shared->getId(), [shared](double elapsed) { shared->call({elapsed}); },
                       {interval});
    return shared->getId();
}

int addScriptListener(EventDispatcher& events, const std::string& name, ScriptHandler handler) {
    return events.addCustomEventListener(
        name, [shared = std::make_shared<ScriptHandler>(std::move(handler))] { shared->call(); });
}

void addServices(Module& module) {
    module.type<Scheduler, Ref>("Scheduler")
        .function("getInstance", &Scheduler::getInstance)
        .method("schedule", &scheduleScript, 0.0F)
        .method("unschedule", [](Scheduler& scheduler, int id) { scheduler.unschedule(&scheduler, id); });

    module.type<EventDispatcher, Ref>("EventDispatcher")
        .function("getInstance", &EventDispatcher::getInstance)
        .method("addCustomEventListener", &addScriptListener)
        .method("removeEventListener", &EventDispatcher::removeEventListener)
        .method("dispatchCustomEvent", &EventDispatcher::dispatchCustomEvent);

    module.type<NotificationCenter, Ref>("NotificationCenter")
        .function("getInstance", &NotificationCenter::getInstance)
        .method("addScriptObserver", &NotificationCenter::addScriptObserver, nullptr)
        .method("removeScriptObserver", &NotificationCenter::removeScriptObserver)
        .method("scriptObserverExisted", &NotificationCenter::scriptObserverExisted)
        .method("postNotification", &NotificationCenter::postNotification, nullptr);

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

    module.type<Image, Ref>("Image")
        .constructor()
        .method("initWithImageFile", &Image::initWithImageFile)
        .method("getWidth", &Image::getWidth)
        .method("getHeight", &Image::getHeight)
        .method("getFileType", &Image::getFileType)
        .method("getPTXRealSize", &Image::getPTXRealSize)
        .method("getPTXOffset", &Image::getPTXOffset);
}

void addAudio(Module& module) {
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

} // namespace

void registerEngineModule(lua_State* state) {
    Module module(state, "eng", "eng");
    addObjects(module);
    addSceneGraph(module);
    addServices(module);
    addAudio(module);
}

} // namespace eng
