/*
 * Connects the engine's loading hooks to one manager that rewrites image names for the GPU,
 * supplies the fallback image and passes missing paths to a script handler. The hooks fetch the
 * manager on every call instead of keeping a pointer, so after destroyInstance() the next one
 * makes a new manager. setReMap() chooses the mode that imageRemap() reads, and imageFormatRemap()
 * works from the name that imageRemap() gives. The reported paths are kept outside the manager and
 * are cleared separately.
 */
#include "resources/texture_manager.h"

#include "engine-patches/error_log.h"
#include "engine-patches/qz_map.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/hooks.h"
#include "engine/core/texture_support.h"
#include "engine/files/file_utils.h"
#include "engine/textures/texture_cache.h"
#include "platform/memory_listener.h"

#include <set>
#include <string_view>

namespace {

constinit eng::Singleton<TextureManager> instance;
// The full paths that have been reported.
auto& downloadRequests = *new std::set<std::string>;

// Matches anywhere in the text and minds the case: "a.png.bak" holds ".png", "a.PNG" does not.
bool containsAny(const std::string& text, std::initializer_list<std::string_view> parts) {
    for (const std::string_view part : parts) {
        if (text.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The path from the first of the resource folders that it holds, in this order of preference.
std::string fromResourceFolder(const std::string& path) {
    // The order of the folders decides, not their position in the path:
    // "/data/Music/x/Image/a.png" gives "Image/a.png". The + 1 drops the leading slash. A path
    // without a match, such as "Image/a.png", comes back whole.
    for (const char* folder : {"/Image/", "/Music/", "/Font/", "/Filter/"}) {
        if (const auto start = path.find(folder); start != std::string::npos) {
            return path.substr(start + 1);
        }
    }
    return path;
}

// The audio engine reports a missing piece of music as a resource to download.
const eng::HookSetter missingSoundHook(eng::hooks.missingSound, [](const std::string& name) {
    TextureManager::getInstance()->toDownloadRes(name.c_str());
});

// The texture cache's loads remap their names, fall back to the default loading image and report
// what is missing through the manager, on the main thread.
const eng::HookSetter remapImageNameHook(eng::hooks.remapImageName, [](const std::string& name, bool remap) {
    return remap ? TextureManager::getInstance()->imageRemap(name) : name;
});
const eng::HookSetter isImageRemapOnHook(eng::hooks.isImageRemapOn,
                                         [] { return TextureManager::getInstance()->isReMap(); });
const eng::HookSetter defaultLoadingImageHook(eng::hooks.defaultLoadingImage, [] {
    return TextureManager::getInstance()->getDefaultLoadingImage();
});
const eng::HookSetter missingImageHook(eng::hooks.missingImage, [](const std::string& path) {
    TextureManager::getInstance()->toDownloadRes(path.c_str());
});
// The engine's errors for the app's log: images it cannot decode, a settings store it must replace.
const eng::HookSetter logErrorHook(eng::hooks.logError,
                                   [](const std::string& line) { LogE("%s", line.c_str()); });

} // namespace

eng::Texture2D* TextureManager::spx_texture_mapper(const char* name) {
    if (!name) {
        return nullptr;
    }
    const std::string full = eng::FileUtils::getInstance()->fullPathForFilename(name);
    // An empty full path means that the name resolved to nothing; the cache then gets the bare
    // name, not an empty string.
    return eng::TextureCache::getInstance()->addImage(full.empty() ? std::string(name) : full, false);
}

TextureManager* TextureManager::getInstance() {
    return instance.get();
}

void TextureManager::destroyInstance() {
    if (instance.existing()) {
        // The set outlives the manager, so without this a fresh manager would stay silent about
        // the paths that the old one reported.
        clearDownloadCache();
        instance.destroy();
    }
}

void TextureManager::setReMap(bool on) {
    _remap = on;
    if (!on) {
        return;
    }
    const eng::GpuCapabilities gpu = eng::getGpuCapabilities();
    // PVRTC wins over PKM. If the GPU information is not gathered yet, names are kept, and PKM
    // takes another call once it is.
    _remapMode = gpu.supportsPVRTC ? kRemapToPVR : gpu.gathered ? kRemapToPKM : kKeepNames;
    eng::setPVRImagesHavePremultipliedAlpha(_remapMode != kKeepNames);
}

std::string TextureManager::imageRemap(const std::string& path) const {
    const char* extension = _remapMode == kRemapToPVR ? ".pvr" : _remapMode == kRemapToPKM ? ".pkm" : nullptr;
    if (!extension || !containsAny(path, {".png", ".jpg"})) {
        return path;
    }
    // In PVR mode "Image/a.png" becomes "Image/a.pvr". The match above guarantees a dot for
    // rfind() to find.
    return path.substr(0, path.rfind('.')) + extension;
}

int TextureManager::imageFormatRemap(const std::string& path) {
    if (const int cached = getFormatSafe(path); cached != kDetectFormat) {
        return cached;
    }
    // The code describes the remapped file: in PKM mode "a.png" becomes "a.pkm", matches no branch
    // and yields kDetectFormat, while with names kept it yields kFormatPNG.
    const std::string loaded = imageRemap(path);
    int code = kDetectFormat;
    if (containsAny(loaded, {".jpg", ".jpeg"})) {
        code = kFormatJPEG;
    } else if (containsAny(loaded, {".png", ".PNG"})) {
        code = kFormatPNG;
    } else if (containsAny(loaded, {".tiff", ".TIFF"})) {
        code = kFormatTIFF;
    } else if (containsAny(loaded, {".qzi", ".QZI", ".webp", ".WEBP"})) {
        code = kFormatWebP;
    }
    setFormatSafe(path, code);
    return code;
}

int TextureManager::getFormatSafe(const std::string& path) const {
    const auto cached = _formatCache.find(path);
    return cached == _formatCache.end() ? kDetectFormat : cached->second;
}

void TextureManager::toDownloadRes(const char* path) {
    if (!path || !_downloadHandler || downloadRequests.contains(path)) {
        return;
    }
    LogE("todownload res: %s", path);
    // Remembered before the call, so that a handler which meets the same path again returns at the
    // test above instead of recursing.
    downloadRequests.emplace(path);
    // The handler may destroy the manager.
    const eng::RefPtr self(this);
    QZMap::call(_downloadHandler, {{"fileName", fromResourceFolder(path)}});
}

void TextureManager::clearDownloadCache() {
    downloadRequests.clear();
}

void TextureManager::showLogOnLua(const char* text) {
    if (text && _logHandler) {
        // Holds the manager, and _logHandler with it, until the call returns, in case the handler
        // destroys it.
        const eng::RefPtr self(this);
        QZMap::call(_logHandler, {{"log", text}});
    }
}

void TextureManager::notifyDownload(const char* name) {
    if (name) {
        eng::EventDispatcher::getInstance()->dispatchCustomEvent(name);
    }
}

void TextureManager::closeLogLua(bool mute) {
    CloseLog(mute);
}

void TextureManager::setDefaultLoadingImage(const std::string& path) {
    if (eng::FileUtils::getInstance()->isFileExist(path)) {
        _defaultLoadingImage = path;
    }
}

int TextureManager::getCurrentMemory() const {
    return static_cast<int>(MemoryListener::getUsedMemory());
}

void TextureManager::setPixelFormat(int format) {
    eng::setDefaultAlphaPixelFormat(format);
}
