#include "engine-patches/qz_array.h"
#include "engine-patches/qz_map.h"
#include "engine/script/module.h"
#include "luabind/modules.h"

int register_all_quazel_component(lua_State* state) {
    eng::Module module(state, "quazel_component");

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
