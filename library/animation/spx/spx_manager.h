#pragma once

#include "animation/spx/spx_data.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

class SPX_Sprite;

namespace eng {
class Texture2D;
}

// The folder part of `path` with its last '/', or "" when it has none.
std::string GE_GetFilePath(const std::string& path);
// `out` becomes the full path of `name` when the engine's file utilities find one (true), else `name`.
bool GE_GetResourcePath(const std::string& name, std::string& out);
// `first` without its last character, then `second` without its first.
std::string GE_GetAbsolutePath(const std::string& first, const std::string& second);
// Whether `path` is not empty and begins with '.'.
bool GE_IsRelativePath(const std::string& path);
// The image at `path`: through the texture cache, or else decoded into a texture that no cache holds.
// Null when neither works. The caller takes its own reference.
eng::Texture2D* SPX_CreateTexture(const std::string& path);
// Gives up one reference to `texture`, the one its caller took; nothing for null.
void SPX_DeleteTexture(eng::Texture2D* texture);

// The process-wide cache of sprite-animation files, by the name they were asked for under, and the
// queue of player nodes that wait for a file whose images are still loading. Each file is read once
// and its data shared by every node that plays it. The cache outlives a restart of the game: clearAll()
// does nothing, so the textures it holds outlive the engine's texture cache. Main thread.
class SPX_Manager {
public:
    // A node that waits for a file. The node is not retained; it clears itself here when it goes.
    struct SSpriteAsyncSource {
        SPX_Sprite* node = nullptr;
        std::string path;
        bool valid = true;
    };

    // "load file: PATH failed!" is what a file that cannot be read is logged with.
    static constexpr const char* kMissingTitle = "file missing";

    // An autoreleased node that shows the file, its textures not loaded yet; null when the file cannot
    // be read, which is then reported to the texture manager. The empty name gives a node of one shared
    // empty data.
    static SPX_Sprite* CreateSprite(const std::string& path);
    // Then every bitmap's image "BASE" + id + ".png". Null for a file that cannot be read.
    static SPX_Sprite* CreateSprite(const std::string& path, const std::string& base);
    // Loads the images beside the file; a file that cannot be read is replaced by the texture manager's
    // default sprite-animation file. The flag is not used.
    static SPX_Sprite* CreateSpriteBySprite(const std::string& path, bool flag);
    static SPX_Sprite* CreateSpriteBySprite();
    // Null for the empty name; else CreateSprite() with every bitmap showing the placeholder image.
    static SPX_Sprite* create(const std::string& path);
    // Takes a node that shows cached data out of its parent, which drops the parent's reference. A
    // reference held by anyone else stays theirs.
    static void ReleaseSprite(SPX_Sprite* node);

    // Invalidates the node's waiting requests.
    static void CheckDisable(SPX_Sprite* node);
    // A later request of the same node replaces its earlier one.
    static void AddDataByAsync(SPX_Sprite* node, const std::string& path);
    // Hands every waiting node whose file has all its textures that file, and calls its load-end
    // handler. A handler may call back in here; the walk then runs again once it has ended.
    static void CreateDataByAsync();

    // Destroys every cached data that no node shows; data that a node shows stays.
    static void DeleteAll();
    // Does nothing: the cache survives a restart.
    static void clearAll() {}
    // The collection step: data that no node shows is swapped to the placeholder image at the first
    // call, and destroyed at the third.
    static void clearAll2();
    static void freeTextures();
    static void revertTextgures();
    // Changes nothing; scripts call it.
    static void setSpriteDataNoRelease(const std::string& path, bool flag);

    // The point of that key in the named action (the first action when `action` is null) of the file;
    // null when there is none. A file that is not cached is read once and kept for the process.
    static SPX_Point* getSPXPointByNameAndKey(const std::string& name, const std::string& key,
                                              const char* action);

    // The data cached under `name`. A miss reads the file and caches it; a file that cannot be read is
    // replaced by the texture manager's default sprite-animation file, read anew, its images beside it,
    // and cached under `name`. Null when that cannot be read either. Not for scripts.
    static SPX_Data* getSPXDataByName(const std::string& name);
    // Null when the cache holds nothing under that name.
    static SPX_Data* findData(const std::string& path);
    // Caches `data` under its path, replacing nothing that is cached already; gives the data cached.
    static SPX_Data* insertData(std::unique_ptr<SPX_Data> data);
    // Gives every cached, unloaded data whose images the texture cache holds now their textures, looked
    // up beside its own path.
    static void collectAsyncTextures();
    // Whether every bitmap of `data` has a texture now, taking those that the texture cache holds under
    // `folder` + the bitmap's name (remapped first while remapping is on). Found textures are marked as
    // loaded asynchronously; the data becomes loaded when none is missing.
    static bool takeCachedTextures(SPX_Data& data, const std::string& folder);
    // Requests waiting, in the queue and in the working set.
    static std::size_t waitingCount();

private:
    using Requests = std::map<SPX_Sprite*, std::unique_ptr<SSpriteAsyncSource>>;
    static std::unordered_map<std::string, std::unique_ptr<SPX_Data>>& dataList();
    static Requests& asyncSource();
    static Requests& tempAsyncSource();
};
