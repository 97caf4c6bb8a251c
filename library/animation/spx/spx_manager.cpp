/*
 * Keeps the sprite data read so far, one per name, and makes the player nodes that show it. The
 * creating functions look in dataList, read the file on a miss and then let the shared data fetch
 * its textures. Asynchronous requests enter asyncSource; CreateDataByAsync moves them to
 * tempAsyncSource and serves each one once its data is listed and loaded. DeleteAll drops unused
 * data at once, clearAll2 over several calls. Point look-ups use listed data if there is any, and
 * otherwise a store of their own.
 */
#include "animation/spx/spx_manager.h"

#include "animation/spx/spx_sprite.h"
#include "engine/core/log.h"
#include "engine/files/file_utils.h"
#include "engine/images/image.h"
#include "engine/textures/texture_cache.h"
#include "framework/util/singleton.h"
#include "resources/texture_manager.h"

#include <vector>

namespace {

using DataByName = std::unordered_map<std::string, std::unique_ptr<SPX_Data>>;

// The data read for point look-ups alone: not cached, kept for the process, read once per name.
struct PointData {
    DataByName byName;
};
// The cache, a type of its own so that it is not the same immortal object.
struct CachedData {
    DataByName byName;
};

DataByName& pointData() {
    return cdf::immortal<PointData>()->byName;
}

// The walk of the waiting nodes runs; a nested call asks for one more.
bool walking = false;
bool walkAgain = false;

SPX_Sprite* fail(const std::string& path) {
    TextureManager::getInstance()->toDownloadRes(path.c_str());
    eng::messageBox("load file: " + path + " failed!", SPX_Manager::kMissingTitle);
    return nullptr;
}

} // namespace

std::string GE_GetFilePath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // Keeps the slash, so a file name can be appended directly: "anim/run.spx" gives "anim/", and
    // "run.spx" gives an empty folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string GE_GetAbsolutePath(const std::string& first, const std::string& second) {
    // Drops the last character of the first part and the first of the second: "res/" and "./a.png"
    // give "res/a.png". The test on the second part is needed because substr(1) throws on an empty
    // string.
    return (first.empty() ? first : first.substr(0, first.size() - 1)) +
           (second.empty() ? second : second.substr(1));
}

bool GE_IsRelativePath(const std::string& path) {
    return !path.empty() && path.front() == '.';
}

bool GE_GetResourcePath(const std::string& name, std::string& out) {
    out = name;
    std::string full = eng::FileUtils::getInstance()->fullPathForFilename(name);
    if (full.empty()) {
        return false;
    }
    out = std::move(full);
    return true;
}

eng::Texture2D* SPX_CreateTexture(const std::string& path) {
    if (eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage(path)) {
        return texture;
    }
    // The cache could not supply the image, so it is decoded directly. This texture is not entered
    // in the cache, and each such call makes another. It is autoreleased: a caller that keeps it
    // must take its own reference.
    eng::Image image;
    if (!image.initWithImageFile(path)) {
        return nullptr;
    }
    auto texture = eng::makeRef<eng::Texture2D>();
    return texture->initWithImage(image) ? eng::autoreleased(texture) : nullptr;
}

void SPX_DeleteTexture(eng::Texture2D* texture) {
    if (texture) {
        texture->release();
    }
}

std::unordered_map<std::string, std::unique_ptr<SPX_Data>>& SPX_Manager::dataList() {
    return cdf::immortal<CachedData>()->byName;
}

SPX_Manager::Requests& SPX_Manager::asyncSource() {
    // Allocated once and never deleted, so the map stays usable while static objects are destroyed
    // at exit.
    static Requests* const requests = new Requests;
    return *requests;
}

SPX_Manager::Requests& SPX_Manager::tempAsyncSource() {
    static Requests* const requests = new Requests;
    return *requests;
}

SPX_Data* SPX_Manager::getSPXDataByName(const std::string& name) {
    if (SPX_Data* data = findData(name)) {
        return data;
    }
    auto read = std::make_unique<SPX_Data>();
    if (read->ReadData(name) != SPX_OK) {
        const std::string fallback = TextureManager::getInstance()->getDefaultSPXSprite();
        // A fresh object, because a failed read leaves records behind and ReadData appends.
        read = std::make_unique<SPX_Data>();
        if (fallback == name || read->ReadData(fallback) != SPX_OK) {
            return nullptr;
        }
    }
    // Stored under the name asked for, even when the fallback was read. The key may then differ
    // from the data's path, which names the fallback, and later calls for this name get the
    // fallback without another read.
    return dataList().try_emplace(name, std::move(read)).first->second.get();
}

SPX_Data* SPX_Manager::findData(const std::string& path) {
    const auto found = dataList().find(path);
    return found == dataList().end() ? nullptr : found->second.get();
}

SPX_Data* SPX_Manager::insertData(std::unique_ptr<SPX_Data> data) {
    // Copied before the pointer is moved into the call. If the path is listed already, try_emplace
    // keeps the old entry, the new data is destroyed and the old one is returned.
    const std::string path = data->path;
    return dataList().try_emplace(path, std::move(data)).first->second.get();
}

SPX_Sprite* SPX_Manager::CreateSprite(const std::string& path) {
    SPX_Data* data = findData(path);
    if (!data && path.empty()) {
        auto empty = std::make_unique<SPX_Data>();
        empty->loaded = true;
        data = insertData(std::move(empty));
    }
    if (!data) {
        auto read = std::make_unique<SPX_Data>();
        if (read->ReadData(path) != SPX_OK) {
            return fail(path);
        }
        read->path = path;
        data = insertData(std::move(read));
    }
    auto node = eng::makeRef<SPX_Sprite>();
    node->InitSprite(data);
    return eng::autoreleased(node);
}

SPX_Sprite* SPX_Manager::CreateSprite(const std::string& path, const std::string& base) {
    SPX_Sprite* node = CreateSprite(path);
    if (node && node->getData()) {
        // The data is shared by all nodes of this path, so the new images show on the others as
        // well.
        node->getData()->LoadBitmap(base);
    }
    return node;
}

SPX_Sprite* SPX_Manager::CreateSpriteBySprite(const std::string& path, bool /*flag*/) {
    TextureManager* textures = TextureManager::getInstance();
    const std::string fallback = textures->getDefaultSPXSprite();
    // Cleared before the attempt, so a fallback serves a single call, whether or not that call
    // needs it.
    textures->resetDefaultSPXSprite();
    SPX_Sprite* node = CreateSprite(path);
    if (!node && !fallback.empty() && fallback != path) {
        node = CreateSprite(fallback);
    }
    if (node && node->getData()) {
        // The folder comes from the data, not from the argument, because the node may show the
        // fallback.
        node->getData()->LoadBitmapBySprite(GE_GetFilePath(node->getData()->path));
    }
    return node;
}

SPX_Sprite* SPX_Manager::CreateSpriteBySprite() {
    SPX_Sprite* node = CreateSprite("");
    if (node && node->getData()) {
        node->getData()->LoadBitmapBySprite("");
    }
    return node;
}

SPX_Sprite* SPX_Manager::create(const std::string& path) {
    if (path.empty()) {
        return nullptr;
    }
    SPX_Sprite* node = CreateSprite(path);
    if (node && node->getData()) {
        node->getData()->LoadBitmap();
    }
    return node;
}

void SPX_Manager::ReleaseSprite(SPX_Sprite* node) {
    if (node && node->getData() && findData(node->getData()->path)) {
        node->removeFromParent();
    }
}

void SPX_Manager::CheckDisable(SPX_Sprite* node) {
    for (Requests* requests : {&asyncSource(), &tempAsyncSource()}) {
        const auto found = requests->find(node);
        if (found != requests->end()) {
            // The entry is only marked. Erasing it here could invalidate the iterator that
            // CreateDataByAsync holds when a node is disabled during its walk; the next walk
            // removes it.
            found->second->node = nullptr;
            found->second->valid = false;
        }
    }
}

void SPX_Manager::AddDataByAsync(SPX_Sprite* node, const std::string& path) {
    auto request = std::make_unique<SSpriteAsyncSource>();
    request->node = node;
    request->path = path;
    asyncSource()[node] = std::move(request);
}

std::size_t SPX_Manager::waitingCount() {
    // Disabled requests count until a walk removes them, and a node that asks again while its
    // older request waits is counted twice.
    return asyncSource().size() + tempAsyncSource().size();
}

bool SPX_Manager::takeCachedTextures(SPX_Data& data, const std::string& folder) {
    TextureManager* manager = TextureManager::getInstance();
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    bool complete = true;
    for (SPX_Bitmap& bitmap : data.bitmaps) {
        if (!bitmap.texture) {
            // Names are remapped only while remapping is on: the mode outlasts it, and so may textures
            // loaded under remapped names.
            const std::string image = folder + bitmap.name;
            if (eng::Texture2D* texture =
                    cache->getTextureForKey(manager->isReMap() ? manager->imageRemap(image) : image)) {
                bitmap.texture = texture;
                bitmap.loadedByAsync = true;
            }
        }
        // A miss does not end the loop: with two of three images cached, both are taken now and a
        // later call looks only for the third. Data without bitmaps counts as complete.
        complete = complete && bitmap.texture;
    }
    if (complete) {
        data.loaded = true;
    }
    return complete;
}

void SPX_Manager::collectAsyncTextures() {
    for (auto& [path, data] : dataList()) {
        if (!data->loaded && !data->bitmaps.empty()) {
            takeCachedTextures(*data, GE_GetFilePath(data->path));
        }
    }
}

void SPX_Manager::CreateDataByAsync() {
    if (walking) {
        walkAgain = true;
        return;
    }
    walking = true;
    do {
        walkAgain = false;
        Requests& working = tempAsyncSource();
        for (auto& [node, request] : asyncSource()) {
            working[node] = std::move(request);
        }
        asyncSource().clear();
        // One pass: a request is either kept or taken out before its node is served, so a handler
        // that changes the lists meets no entry of this walk.
        for (auto entry = working.begin(); entry != working.end();) {
            SSpriteAsyncSource& request = *entry->second;
            SPX_Sprite* node = request.node;
            // A request is live while its node still wants this very path and does not show it
            // yet. Anything else is erased unserved.
            const bool live = request.valid && node && !node->getPendingSource().empty() &&
                              node->getPendingSource() == request.path &&
                              !(node->getData() && node->getData()->path == request.path);
            SPX_Data* data = live ? findData(request.path) : nullptr;
            if (live &&
                (!data || (!data->loaded && !takeCachedTextures(*data, GE_GetFilePath(request.path))))) {
                ++entry;
                continue;
            }
            // Holds the node while finishAsyncLoad runs, which may drop other references to it.
            // The request is destroyed by the erase, so nothing may be read from it afterwards.
            const eng::RefPtr<SPX_Sprite> held(live ? node : nullptr);
            entry = working.erase(entry);
            if (held) {
                held->finishAsyncLoad(data);
            }
        }
    } while (walkAgain);
    walking = false;
}

void SPX_Manager::DeleteAll() {
    std::erase_if(dataList(), [](const auto& entry) { return entry.second->useCount <= 0; });
}

void SPX_Manager::clearAll2() {
    std::vector<std::string> gone;
    for (auto& [path, data] : dataList()) {
        // Unused data ages by counting below zero. From 0, the first call swaps in the placeholder
        // and sets -1, the second sets -2, and the third erases it. Data in use, not loaded or
        // barred from freeing does not age.
        if (data->useCount > 0 || !data->canFree || !data->loaded) {
            continue;
        }
        if (data->useCount == 0) {
            data->freeTextures();
        }
        if (data->useCount >= -1) {
            --data->useCount;
        } else {
            gone.push_back(path);
        }
    }
    // Erased after the loop, since erasing the current entry inside it would break the iteration.
    for (const std::string& path : gone) {
        dataList().erase(path);
    }
}

void SPX_Manager::freeTextures() {
    for (auto& [path, data] : dataList()) {
        data->freeTextures();
    }
}

void SPX_Manager::revertTextgures() {
    for (auto& [path, data] : dataList()) {
        data->revertTextgures();
    }
}

void SPX_Manager::setSpriteDataNoRelease(const std::string& path, bool /*flag*/) {
    static_cast<void>(findData(path));
}

SPX_Point* SPX_Manager::getSPXPointByNameAndKey(const std::string& name, const std::string& key,
                                                const char* action) {
    SPX_Data* data = findData(name);
    if (!data) {
        std::unique_ptr<SPX_Data>& kept = pointData()[name];
        // Read once per name. A failed read is kept as well, so the file is not tried again.
        if (!kept) {
            kept = std::make_unique<SPX_Data>();
            kept->ReadData(name);
        }
        data = kept.get();
    }
    if (data->actions.empty()) {
        return nullptr;
    }
    // A null action means the first one, which exists because an empty list has already returned.
    // An unknown action or key gives null.
    const int index = action ? data->GetActionIndex(action) : 0;
    if (index < 0) {
        return nullptr;
    }
    return data->actions[static_cast<std::size_t>(index)].pointMap.getPoint(key);
}
