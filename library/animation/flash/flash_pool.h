#pragma once

#include "animation/flash/flash_data.h"
#include "engine/core/ref_ptr.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

class FlashSegment;
class FlashSprite;
namespace eng {
class Node;
class Texture2D;
} // namespace eng

// The process-wide cache of keyframe-animation files, by path, and the factory of the nodes that play
// them. Each file is read once; its images load asynchronously and reach the data that waits for them.
// Players hold their own reference to their data, so clearing the pool disturbs none of them. Main thread.
class FlashPool {
public:
    // Played in place of a file that cannot be read.
    static constexpr const char* kFallbackAnimation = "Image/Model/Public/empty.ani";

    static FlashPool* getInstance();

    // The cached data, else the file read now, whose images start loading: at once without `async`.
    // A file or image that is missing is reported to the texture manager. Null when it cannot be read.
    // Cached data whose image loads a restart ended starts them again.
    CFlashData* loadFlashData(const std::string& path, bool async);
    // A restart ends the texture cache with the loads it had queued: the data waiting for them must ask
    // again when they are next played.
    void forgetImageLoads() { _loading.clear(); }
    // Keeps it under its path; a null one is left out.
    void addFlashData(CFlashData* data);
    void deleteFlashData(CFlashData* data);
    // Loads the file and every nested animation it uses, transitively, with their images at once, and
    // keeps them through a partial clearAll(). At most 100 files are read, which ends files that nest
    // themselves.
    void preLoadFlashData(const std::string& path);
    // Everything, or only what was not preloaded.
    void clearAll(bool all);
    bool isCached(const std::string& path) const { return _cache.contains(path); }

    // A new player of the file, or of the fallback animation; null when neither can be read.
    FlashSegment* allocFlashSegment(const std::string& path, bool root);
    // The node for one element that `segment` plays: a sprite for an image, a nested player for a nested
    // animation; null for anything else, or a nested animation that cannot be read, or one nested too
    // deeply or too often under one root.
    eng::Node* allocNode(FlashElementData* element, FlashSegment* segment);
    static FlashSprite* allocFlashSpriteNode();
    // Removes it from its parent; the type is not needed.
    static void freeNode(eng::Node* node, int type);
    static void freeFlashSpriteNode(eng::Node* /*node*/) {}
    // The name as it stands when it holds a "/", else in the directory.
    static std::string fullPathForFilename(const std::string& directory, const std::string& name);
    // Hands a texture that has arrived to the data cached under `aniPath`, if it still is.
    void asyncLoadTexture(eng::Texture2D* texture, const std::string& imagePath, const std::string& aniPath);

private:
    // Asks the texture cache for the images that the data waits for.
    void loadImages(const CFlashData& data);

    std::unordered_map<std::string, eng::RefPtr<CFlashData>> _cache;
    // The paths of the cached data whose image loads were asked for since the last restart.
    std::unordered_set<std::string> _loading;
};
