/*
 * Turns image files into textures held in one map, which is used on the main thread alone. A path
 * to load is remapped, resolved to a full path and looked up before anything is decoded; a miss is
 * decoded either in place or by the loading thread, which takes requests from a queue under a
 * mutex. That thread sends its result back through the main-thread queue, where the texture is
 * made and the request's completion runs. A load that yields no texture is reported and falls back
 * to the default loading image. Callers get plain pointers, so one that must outlast its map entry
 * needs a reference of its own.
 */
#include "engine/textures/texture_cache.h"

#include "engine/core/director.h"
#include "engine/core/hooks.h"
#include "engine/core/main_thread_queue.h"
#include "engine/files/file_utils.h"
#include "engine/images/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <utility>

namespace eng {
namespace {

Singleton<TextureCache> instance;

// The hook is asked even when `remap` is false, so it sees every name to be loaded; without a hook
// the name stays as it is.
std::string remapped(const std::string& name, bool remap) {
    return hooks.remapImageName ? hooks.remapImageName(name, remap) : name;
}

void reportMissing(const std::string& path) {
    if (hooks.missingImage) {
        hooks.missingImage(path);
    }
}

} // namespace

TextureCache* TextureCache::getInstance() {
    return instance.get();
}

TextureCache* TextureCache::existingInstance() {
    return instance.existing();
}

void TextureCache::destroyInstance() {
    instance.destroy();
}

// The thread starts before `_alive` is initialised, but it reads that flag only after taking a
// request, and none can be queued until the cache is built.
TextureCache::TextureCache() : _thread([this] { loadingThread(); }) {}

// The flag is cleared first, so a completion that the thread posts while being joined finds it
// false and leaves the dead cache alone. `_stopping` is set under the lock, or the thread could
// test it, miss the wake-up and sleep on, and the join would never return.
TextureCache::~TextureCache() {
    *_alive = false;
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
        _requests.clear();
    }
    _wake.notify_all();
    _thread.join();
}

std::string TextureCache::keyFor(const std::string& name) const {
    // A name cached as it stands wins, which is how names given to addTexture() are found without
    // a file behind them.
    if (_textures.contains(name)) {
        return name;
    }
    const std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    return full.empty() ? name : full;
}

Texture2D* TextureCache::textureFromImage(const std::string& key, Image& image) {
    // Two asynchronous loads of one path can both be queued before either ends; the second then
    // gets the first's texture and its own decoded image goes unused.
    if (const auto found = _textures.find(key); found != _textures.end()) {
        return found->second.get();
    }
    auto texture = makeRef<Texture2D>();
    if (!texture->initWithImage(image)) {
        return nullptr;
    }
    return _textures.emplace(key, std::move(texture)).first->second.get();
}

Texture2D* TextureCache::getDefaultTexture() {
    const std::string name = hooks.defaultLoadingImage ? hooks.defaultLoadingImage() : std::string();
    const std::string full =
        name.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(name);
    if (full.empty()) {
        return nullptr;
    }
    if (const auto found = _textures.find(full); found != _textures.end()) {
        // The key is noted on a hit too, since the same file may have been cached earlier by an
        // ordinary load.
        _defaultKey = full;
        return found->second.get();
    }
    auto image = makeRef<Image>();
    if (!image->initWithImageFile(full)) {
        return nullptr;
    }
    Texture2D* texture = textureFromImage(full, *image);
    if (texture) {
        _defaultKey = full;
    }
    return texture;
}

// Compares with what is cached under the default key now, so a default texture that has been
// removed from the cache no longer counts as one.
bool TextureCache::isDefaultTexture(const Texture2D* texture) const {
    const auto found = _textures.find(_defaultKey);
    return texture && found != _textures.end() && found->second.get() == texture;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    return addImage(path, hooks.isImageRemapOn && hooks.isImageRemapOn());
}

Texture2D* TextureCache::addImage(const std::string& path, bool remap) {
    const std::string name = remapped(path, remap);
    const std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    if (full.empty()) {
        reportMissing(name);
        return getDefaultTexture();
    }
    if (const auto found = _textures.find(full); found != _textures.end()) {
        return found->second.get();
    }
    auto image = makeRef<Image>();
    Texture2D* texture = image->initWithImageFile(full) ? textureFromImage(full, *image) : nullptr;
    // Nothing is cached under the path that failed, so the next call for it tries the file again
    // and reports it again.
    if (!texture) {
        reportMissing(full);
        return getDefaultTexture();
    }
    return texture;
}

Texture2D* TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    return texture ? _textures.try_emplace(key, texture).first->second.get() : nullptr;
}

void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback) {
    const std::string name = remapped(path, hooks.isImageRemapOn && hooks.isImageRemapOn());
    const std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    // For a cached texture the callback runs before this call returns, so callers can't count on
    // it coming later.
    if (const auto found = _textures.find(full); !full.empty() && found != _textures.end()) {
        if (callback) {
            callback(found->second.get());
        }
        return;
    }
    if (full.empty()) {
        reportMissing(name);
        Texture2D* texture = getDefaultTexture();
        if (callback) {
            callback(texture);
        }
        return;
    }
    queue({full, [callback = std::move(callback)](Texture2D* texture, const RefPtr<Image>&) {
               if (callback) {
                   callback(texture);
               }
           }});
}

void TextureCache::addImageAsync(ScriptHandler handler, const std::string& path, bool saveAsPkm,
                                 bool /*unused*/) {
    // std::function needs a target that can be copied, so the handler sits behind a shared pointer
    // that all copies of `finish` use.
    auto shared = std::make_shared<ScriptHandler>(std::move(handler));
    const std::string name = remapped(path, hooks.isImageRemapOn && hooks.isImageRemapOn());
    const std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    const auto finish = [shared] {
        const ScriptHandler finished = std::move(*shared);
        if (finished) {
            finished.call();
        }
    };
    if (full.empty()) {
        reportMissing(name);
        // The handler takes no texture, so this call serves only to have the default image cached.
        getDefaultTexture();
        finish();
        return;
    }
    if (_textures.contains(full)) {
        finish();
        return;
    }
    queue({full, [finish, saveAsPkm](Texture2D* texture, const RefPtr<Image>& image) {
               // After a failed decode `texture` may be the default one, but `image` is null, so
               // no copy is written. The retain supplies the reference that saveToNewFormat()
               // takes over.
               if (texture && saveAsPkm && image) {
                   image->retain();
                   saveToNewFormat(image.get());
               }
               finish();
           }});
}

void TextureCache::queue(Request request) {
    {
        const std::lock_guard lock(_mutex);
        _requests.push_back(std::move(request));
    }
    _wake.notify_one();
}

void TextureCache::loadingThread() {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_requests.empty(); });
            if (_stopping) {
                return;
            }
            request = std::move(_requests.front());
            _requests.pop_front();
        }
        // Decoding runs outside the lock, so the main thread can go on queueing meanwhile.
        auto image = makeRef<Image>();
        const bool decoded = image->initWithImageFile(request.fullPath);
        // The completion holds its own share of the flag, which therefore outlives the cache and
        // can be tested before `this` is used.
        runOnMainThread([this, alive = _alive, decoded, image = std::move(image),
                         request = std::move(request)]() mutable {
            if (!*alive) {
                return;
            }
            Texture2D* texture = decoded ? textureFromImage(request.fullPath, *image) : nullptr;
            if (!texture) {
                reportMissing(request.fullPath);
                texture = getDefaultTexture();
            }
            request.done(texture, decoded ? image : RefPtr<Image>());
        });
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    const auto found = _textures.find(keyFor(key));
    return found == _textures.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    std::erase_if(_textures, [texture](const auto& entry) { return entry.second.get() == texture; });
}

// Remaps the key as addImage(path) does, so the path given there also removes its texture;
// getTextureForKey() does not remap.
void TextureCache::removeTextureForKey(const std::string& key) {
    _textures.erase(keyFor(remapped(key, hooks.isImageRemapOn && hooks.isImageRemapOn())));
}

void TextureCache::removeAllTextures() {
    _textures.clear();
}

void TextureCache::removeUnusedTextures() {
    // A count of one is the map's own reference.
    std::erase_if(_textures, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

float TextureCache::getTotalTextureMemory() const {
    std::uint32_t bytes = 0;
    for (const auto& [key, texture] : _textures) {
        const unsigned bits = texture->getBitsPerPixel();
        const Rect actual = texture->getActualContentRect();
        const Size content = texture->getContentSize();
        const auto wide = static_cast<std::uint32_t>(texture->getPixelsWide());
        const auto high = static_cast<std::uint32_t>(texture->getPixelsHigh());
        // A texture whose actual content differs from its content size counts by that area: 100 by
        // 50 at 32 bits is 20000 bytes. Otherwise the full pixel size counts, with ETC1 at one
        // byte a pixel whatever its bits, so 512 by 512 gives 0.25 MB.
        if (actual.size != content && actual.size.width > 0) {
            bytes += static_cast<std::uint32_t>(actual.size.width * actual.size.height *
                                                static_cast<float>(bits) * 0.125F);
        } else if (texture->getPixelFormat() == PixelFormat::ETC1) {
            bytes += wide * high;
        } else {
            bytes += wide * high * bits / 8;
        }
    }
    return static_cast<float>(bytes) * (1.0F / 1024) * (1.0F / 1024);
}

void TextureCache::createLoadingScene() {
    if (_reloadingImage.empty()) {
        return;
    }
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    // The scene is pushed even if the sprite can't be made, because restoreGameScene() pops one
    // whenever the image path is set. That path must not change between empty and set from one
    // call to the other.
    if (Sprite* image = Sprite::create(_reloadingImage)) {
        const Size window = director->getWinSize();
        image->setPosition({window.width / 2, window.height / 2});
        scene->addChild(image);
    }
    director->pushScene(scene);
}

void TextureCache::restoreGameScene() {
    if (!_reloadingImage.empty()) {
        Director::getInstance()->popScene();
    }
}

// "a/b.jpg" gives "a/b__.pkm"; a path without a dot comes back unchanged.
std::string TextureCache::pkmPathFor(const std::string& path) {
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot) + "__.pkm";
}

void TextureCache::saveToNewFormat(Image* image) {
    if (!image) {
        return;
    }
    // Adopted before the checks, so that each early return below releases the caller's reference.
    RefPtr<Image> owned = RefPtr<Image>::adopt(image);
    const int type = image->getFileType();
    if (type != static_cast<int>(ImageFormat::Jpg) && type != static_cast<int>(ImageFormat::Webp) &&
        type != static_cast<int>(ImageFormat::Fjpg)) {
        return;
    }
    const std::string target = pkmPathFor(image->getFilePath());
    if (target.empty() || FileUtils::getInstance()->isFileExist(target)) {
        return;
    }
    // The thread is detached and uses nothing of the cache, so it may outlast it. Its reference
    // travels back in the closure, to be dropped on the main thread.
    std::thread([owned = std::move(owned), target]() mutable {
        owned->savePkm(target);
        runOnMainThread([image = std::move(owned)] { static_cast<void>(image); });
    }).detach();
}

} // namespace eng
