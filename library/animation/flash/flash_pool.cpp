/*
 * Reads keyframe-animation files, keeps them by path and builds the nodes that show their
 * elements. A request for a player goes through loadFlashData(), which fills the cache and asks
 * for the images still pending; a finished load comes back through asyncLoadTexture(), which looks
 * the data up again by path. A segment calls allocNode() for an element that starts, and for a
 * nested animation that leads back to allocFlashSegment().
 */
#include "animation/flash/flash_pool.h"

#include "animation/flash/flash_segment.h"
#include "animation/flash/flash_sprite.h"
#include "engine/files/file_utils.h"
#include "engine/textures/texture_cache.h"
#include "resources/texture_manager.h"

#include <unordered_set>
#include <vector>

namespace {

constexpr int kMostPreloads = 100;

void reportMissing(const std::string& path) {
    TextureManager::getInstance()->toDownloadRes(path.c_str());
}

} // namespace

FlashPool* FlashPool::getInstance() {
    static eng::Singleton<FlashPool> instance;
    return instance.get();
}

CFlashData* FlashPool::loadFlashData(const std::string& path, bool async) {
    if (const auto cached = _cache.find(path); cached != _cache.end()) {
        // A path leaves `_loading` only through forgetImageLoads(), so replaying cached data asks
        // for its images once. `async` counts only when the file is read now.
        if (!_loading.contains(path)) {
            loadImages(*cached->second);
        }
        return cached->second.get();
    }
    const eng::RefPtr<CFlashData> data(CFlashData::create(path, async));
    if (!data) {
        reportMissing(path);
        return nullptr;
    }
    // Cached before its images are asked for: a completion that comes at once finds the data by
    // path and would otherwise be lost.
    addFlashData(data.get());
    loadImages(*data);
    return data.get();
}

void FlashPool::loadImages(const CFlashData& data) {
    const std::string& path = data.getPath();
    _loading.insert(path);
    // A completion may come at once and take its entry out of the data's list.
    std::vector<std::string> images;
    for (const auto& [image, waiting] : data.getPendingImages()) {
        images.push_back(image);
    }
    TextureManager* const manager = TextureManager::getInstance();
    for (const std::string& image : images) {
        // The remapped name serves the existence test alone; the load and its completion use the
        // original name, the key of the pending list.
        const std::string file = manager->isReMap() ? manager->imageRemap(image) : image;
        if (!eng::FileUtils::getInstance()->isFileExist(file)) {
            reportMissing(image);
            continue;
        }
        // The callback holds the path and not the data, so a load under way does not keep dropped
        // data alive.
        eng::TextureCache::getInstance()->addImageAsync(image, [image, path](eng::Texture2D* texture) {
            getInstance()->asyncLoadTexture(texture, image, path);
        });
    }
}

void FlashPool::addFlashData(CFlashData* data) {
    if (data) {
        _cache[data->getPath()] = data;
    }
}

void FlashPool::deleteFlashData(CFlashData* data) {
    if (!data) {
        return;
    }
    const auto entry = _cache.find(data->getPath());
    // Other data may have been stored under the same path since; that entry stays.
    if (entry != _cache.end() && entry->second == data) {
        _cache.erase(entry);
    }
}

void FlashPool::preLoadFlashData(const std::string& path) {
    std::vector<std::string> work{path};
    // A file is taken once, so that one that nests itself does not keep the others from their turn.
    std::unordered_set<std::string> taken;
    // The path added last is taken first. If A nests A and B, the passes take A, B and A again,
    // which is skipped but still counts towards the limit.
    for (int pass = 0; pass < kMostPreloads && !work.empty(); ++pass) {
        const std::string next = std::move(work.back());
        work.pop_back();
        if (!taken.insert(next).second) {
            continue;
        }
        if (CFlashData* data = loadFlashData(next, false)) {
            data->setReleasable(false);
            const auto& nested = data->getNestedPaths();
            work.insert(work.end(), nested.begin(), nested.end());
        }
    }
}

void FlashPool::clearAll(bool all) {
    // A path left in `_loading` does not hold back a later read, since newly read data asks for
    // its images without that test.
    std::erase_if(_cache, [all](const auto& entry) { return all || entry.second->isReleasable(); });
}

FlashSegment* FlashPool::allocFlashSegment(const std::string& path, bool root) {
    CFlashData* data = loadFlashData(path, true);
    if (!data) {
        reportMissing(path);
        data = loadFlashData(kFallbackAnimation, true);
        if (!data) {
            return nullptr;
        }
    }
    const auto segment = eng::makeRef<FlashSegment>();
    return segment->init(data, root) ? eng::autoreleased(segment) : nullptr;
}

eng::Node* FlashPool::allocNode(FlashElementData* element, FlashSegment* segment) {
    if (!element || !segment || !segment->getFlashData()) {
        return nullptr;
    }
    // Heights add up along the nesting: an element of height 5 in a segment of height 20 gives 25,
    // which a nested player receives as its own.
    const float height = element->h + segment->getH();
    if (element->type == FlashElementData::kImage) {
        FlashSprite* sprite = allocFlashSpriteNode();
        const float correction = segment->get3dHCorrected();
        if (correction > 0) {
            const float lift = height * correction;
            sprite->setRelatedY(lift > 0 ? lift : -1);
        }
        return sprite;
    }
    // Tested before the nested file is read, which ends the recursion of animations that nest
    // themselves.
    if (element->type != FlashElementData::kAnimation || !segment->mayNest()) {
        return nullptr;
    }
    const std::string path = fullPathForFilename(segment->getFlashData()->getDirectory(), element->value);
    FlashSegment* nested = allocFlashSegment(path, false);
    if (!nested) {
        return nullptr;
    }
    // Asked of the parent segment: the new player has no parent node yet, so a search up the tree
    // from it would find no root.
    FlashSegment* root = segment->getRootFlashSegment();
    nested->nestUnder(*segment);
    nested->setRootFlashSegment(root);
    // updateFrame() subtracts this from the root's frame, so a player made at root frame 40 starts
    // at its own frame 0.
    nested->setInitAtRootFrame(root ? root->getFrame() : 0);
    nested->setH(height);
    nested->set3dHCorrected(root ? root->get3dHCorrected() : 0);
    nested->setLeavesNotRotate(root && root->getLeavesNotRotate());
    return nested;
}

FlashSprite* FlashPool::allocFlashSpriteNode() {
    return FlashSprite::create();
}

void FlashPool::freeNode(eng::Node* node, int /*type*/) {
    if (node) {
        node->removeFromParent();
    }
}

std::string FlashPool::fullPathForFilename(const std::string& directory, const std::string& name) {
    return name.find('/') != std::string::npos ? name : directory + "/" + name;
}

void FlashPool::asyncLoadTexture(eng::Texture2D* texture, const std::string& imagePath,
                                 const std::string& aniPath) {
    if (const auto cached = _cache.find(aniPath); cached != _cache.end()) {
        cached->second->loadTexture(texture, imagePath);
    }
}
