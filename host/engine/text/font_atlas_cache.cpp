/*
 * Finds or makes the atlas for a font file and size, with one copy of a file's bytes shared by its
 * sizes. getFontAtlas resolves the name and asks atlasOf, which gets the bytes through fontData;
 * if that gives nothing, the system font takes the same path. Failures are stored as null, so a
 * file that failed is not tried again at that size while the cache lives.
 */
#include "engine/text/font_atlas_cache.h"

#include "engine/core/log.h"
#include "engine/files/file_utils.h"

namespace eng {
namespace {

Singleton<FontAtlasCache> instance;

std::string& systemFontFile() {
    // Never deleted, so the path stays usable while other statics are destroyed at exit.
    static std::string& path = *new std::string("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    return path;
}

} // namespace

FontAtlasCache* FontAtlasCache::getInstance() {
    return instance.get();
}

void FontAtlasCache::destroyInstance() {
    instance.destroy();
}

std::string FontAtlasCache::getSystemFontFile() {
    return systemFontFile();
}

void FontAtlasCache::setSystemFontFile(const std::string& path) {
    // Affects later lookups only; atlases made from the former path stay cached under it.
    systemFontFile() = path;
}

FontAtlas* FontAtlasCache::getFontAtlas(const std::string& file, int size) {
    if (size < 1 || size > FontAtlas::kMostFontSize) {
        return nullptr;
    }
    const std::string full =
        file.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(file);
    if (FontAtlas* atlas = full.empty() ? nullptr : atlasOf(full, size)) {
        return atlas;
    }
    const std::string fallback = getSystemFontFile();
    FontAtlas* atlas = fallback.empty() ? nullptr : atlasOf(fallback, size);
    // Keyed by the name as given, without the size, so asking for a second size does not log
    // again.
    if (_reportedMissing.insert(file).second) {
        logDebug("font file \"" + file + "\" is missing or no font; " +
                 (atlas ? "drawing with " + fallback + " instead"
                        : "the system font " + fallback + " does not load either"));
    }
    return atlas;
}

FontAtlas* FontAtlasCache::atlasOf(const std::string& fullPath, int size) {
    const auto key = std::pair(fullPath, size);
    if (const auto found = _atlases.find(key); found != _atlases.end()) {
        return found->second.get();
    }
    // A file that is no font is remembered as such.
    return _atlases.emplace(key, FontAtlas::create(fontData(fullPath), size)).first->second.get();
}

std::shared_ptr<const std::string> FontAtlasCache::fontData(const std::string& fullPath) {
    if (const auto found = _files.find(fullPath); found != _files.end()) {
        return found->second;
    }
    std::optional<std::string> bytes = FileUtils::getInstance()->getFileData(fullPath);
    auto data = bytes ? std::make_shared<const std::string>(std::move(*bytes)) : nullptr;
    _files.emplace(fullPath, data);
    return data;
}

} // namespace eng
