/*
 * Creates an autoreleased scene sized to the window as it is then.
 */
#include "engine/scene/scene.h"

#include "engine/core/director.h"

namespace eng {

Scene* Scene::create() {
    Scene* scene = autoreleased(makeRef<Scene>());
    scene->setContentSize(Director::getInstance()->getWinSize());
    return scene;
}

} // namespace eng
