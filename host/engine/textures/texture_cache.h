#pragma once

#include "engine/core/export.h"
#include "engine/core/ref.h"
#include "engine/core/ref_ptr.h"
#include "engine/render/texture_2d.h"
#include "engine/script/script_handler.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace eng {

// Loads images into textures and keeps them by the full path of their file. One cache serves the
// process until the director's purge destroys it. Main thread, but for its one loading thread, which
// only decodes.
class ENG_EXPORT TextureCache : public Ref {
public:
    static TextureCache* getInstance();
    // Null when there is none.
    static TextureCache* existingInstance();
    // Waits for the image being decoded; loads still queued never complete.
    static void destroyInstance();

    // Loads `path` as the remapping setting says. With `remap`, reads the file that the remap gives.
    // When no file is found, or it cannot be decoded, the missing image is reported and the default
    // loading image comes instead, marked as a default texture and cached under its own path; null
    // when there is none either.
    Texture2D* addImage(const std::string& path);
    Texture2D* addImage(const std::string& path, bool remap);
    // Decodes on the loading thread; the texture is made, and `callback` called with it or null,
    // during a later frame. A cached texture is handed over at once.
    void addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback);
    // The same, with a script handler called once, with no argument, when the load has ended, whether
    // or not a texture came out. With `saveAsPkm` the decoded image goes on to saveToNewFormat().
    void addImageAsync(ScriptHandler handler, const std::string& path, bool saveAsPkm, bool unused);

    // Caches a texture made elsewhere under a name of the caller's, unless one is cached under that name
    // already; gives the one cached. Null for a null texture.
    Texture2D* addTexture(Texture2D* texture, const std::string& key);
    // Null when nothing is cached under that name (taken as a full path, else resolved).
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Those that nothing holds but the cache.
    void removeUnusedTextures();
    std::size_t getTextureCount() const { return _textures.size(); }
    // Whether the texture came in place of a missing or broken image.
    bool isDefaultTexture(const Texture2D* texture) const;
    // The texture of the default loading image, cached under its own path, without remapping; null when
    // there is none.
    Texture2D* getDefaultTexture();

    // Megabytes of every cached texture.
    float getTotalTextureMemory() const;

    // The image shown while textures are reloaded; empty at first.
    void setDefaultReloadingImage(const std::string& path) { _reloadingImage = path; }
    const std::string& getDefaultReloadingImage() const { return _reloadingImage; }
    // With a reloading image, pushes a scene that shows it at the middle of the window.
    void createLoadingScene();
    // With a reloading image, pops the scene on top.
    void restoreGameScene();

    // Takes over one reference. For an image from a JPEG or WebP file whose "__.pkm" copy is not there
    // yet, a thread of its own writes that copy and hands the image back through the main-thread
    // queue; any other image is released at once.
    static void saveToNewFormat(Image* image);
    // Where saveToNewFormat() writes the copy of an image of that path.
    static std::string pkmPathFor(const std::string& path);

    TextureCache();
    ~TextureCache() override;

private:
    struct Request {
        std::string fullPath;
        std::function<void(Texture2D*, RefPtr<Image>)> done;
    };

    // The texture cached under that key, or one made from the image and cached.
    Texture2D* textureFromImage(const std::string& key, Image& image);
    std::string keyFor(const std::string& name) const;
    void queue(Request request);
    void loadingThread();

    std::map<std::string, RefPtr<Texture2D>> _textures;
    std::string _defaultKey;
    std::string _reloadingImage;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Request> _requests;
    bool _stopping = false;
    std::thread _thread;
    // Cleared when the cache ends, so that completions still queued do nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace eng
