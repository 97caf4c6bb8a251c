/*
 * Takes each figure afresh when asked, from Java, the script engine or the texture cache, and
 * stores nothing between calls. Dividing by 1024.0 keeps the fraction: 1536 KB from Java gives
 * 1.5.
 */
#include "platform/memory_listener.h"

#include "engine/script/lua_engine.h"
#include "engine/textures/texture_cache.h"
#include "platform/helper_jni.h"

double MemoryListener::getUsedMemory() {
    return HelperJni::getPssMemory() / 1024.0;
}

float MemoryListener::getLuaMemory() {
    const eng::LuaEngine* engine = eng::LuaEngine::existing();
    return engine ? static_cast<float>(engine->getHeapSize() / 1024) : 0;
}

float MemoryListener::getTextureMemory() {
    const eng::TextureCache* cache = eng::TextureCache::existingInstance();
    return cache ? cache->getTotalTextureMemory() : 0;
}
