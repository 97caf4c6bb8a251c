#pragma once

#include "engine/render/texture_2d.h"
#include "engine/script/script_handler.h"

#include <map>
#include <string>

// Decides which file every image, sprite sheet, bitmap font, sound and map load really reads, and
// reports the files that are missing so that the scripts can download them. A restart destroys it. Main
// thread: a loader that works on another thread remaps its names before it hands them over.
class TextureManager : public eng::Ref {
public:
    // What remapping turns ".png" and ".jpg" names into.
    enum RemapMode { kKeepNames = 0, kRemapToPVR = 1, kRemapToPKM = 2 };
    // Image format codes; kDetectFormat leaves the format to the image loader, which looks at the data.
    enum FormatCode { kFormatJPEG = 0, kFormatPNG = 1, kFormatTIFF = 2, kFormatWebP = 3, kDetectFormat = 13 };

    static constexpr const char* kEmptyImage = "Image/Public/empty.png";
    static constexpr const char* kPlaceholderSprite = "Image/Model/Public/dan.sprite";

    static TextureManager* getInstance();
    // Also forgets every reported path. The next getInstance() makes a fresh manager.
    static void destroyInstance();

    // Switching it on picks the mode from the GPU: PVR where it takes PVRTC, else PKM once the GPU
    // information has been gathered, else names are kept. It also tells the textures whether PVR images
    // are premultiplied. Switching it off keeps the mode.
    void setReMap(bool on);
    bool isReMap() const { return _remap; }
    // The compressed texture file that the mode gives for a name with ".png" or ".jpg" anywhere in it:
    // its last extension replaced. Other names, and every name in mode kKeepNames, stay as they are. It
    // does not look at isReMap(); callers do.
    std::string imageRemap(const std::string& path) const;
    // The format code of the file that imageRemap() gives, cached by `path`. kDetectFormat is never
    // taken as cached, so such names are worked out again on every call. A cached code outlasts a
    // change of mode.
    int imageFormatRemap(const std::string& path);
    int imageFormatRemapAsync(const std::string& path) { return imageFormatRemap(path); }
    // kDetectFormat when nothing is cached.
    int getFormatSafe(const std::string& path) const;
    void setFormatSafe(const std::string& path, int code) { _formatCache[path] = code; }
    // The remap mode, which scripts may set to any value; an unknown one keeps names.
    int getTextureSubfix() const { return _remapMode; }
    void setTextureSubfix(int mode) { _remapMode = mode; }
    void pixelFormatRemap(eng::Ref* /*image*/, const std::string& /*path*/, bool /*flag*/) {}

    // Calls the download handler with {fileName = the path from its "Image/", "Music/", "Font/" or
    // "Filter/" folder on}, once for each full path. A path met while no handler is registered is not
    // remembered. Null does nothing.
    void toDownloadRes(const char* path);
    // Lets every path be reported again.
    static void clearDownloadCache();
    void registerDownloadResHandler(eng::ScriptHandler handler) { _downloadHandler = std::move(handler); }
    void registerShowLogHandler(eng::ScriptHandler handler) { _logHandler = std::move(handler); }
    // Calls the log handler with {log = text}. Null does nothing.
    void showLogOnLua(const char* text);
    // Dispatches the engine's custom event of that name. Null does nothing.
    void notifyDownload(const char* name);
    // True mutes the error log, false lets it speak again.
    void closeLogLua(bool mute);

    // What loaders show in place of a missing image. Only a file that exists is taken.
    const std::string& getDefaultLoadingImage() const { return _defaultLoadingImage; }
    void setDefaultLoadingImage(const std::string& path);
    void resetDefaultLoadingImage() { _defaultLoadingImage = kEmptyImage; }
    // The sprite-animation file played in place of a missing one; empty at first. Setting an empty name
    // sets the placeholder sprite.
    const std::string& getDefaultSPXSprite() const { return _defaultSpriteFile; }
    void setDefaultSPXSprite(const std::string& path) {
        _defaultSpriteFile = path.empty() ? kPlaceholderSprite : path;
    }
    void resetDefaultSPXSprite() { _defaultSpriteFile = kPlaceholderSprite; }

    // Kept for the scripts; nothing else reads them.
    void setCompressImg(bool compress) { _compressImg = compress; }
    bool isCompressImg() const { return _compressImg; }
    void set1Img1Frame(int frame) { _imgFrame = frame; }
    int get1ImgFrame() const { return _imgFrame; }
    // The image-load log files each image under this level.
    void markPlayerLv(int level) { _playerLv = level; }
    int getPlayerLv() const { return _playerLv; }

    // Megabytes that the process uses, as the memory listener reports them; 0 when unknown.
    int getCurrentMemory() const;
    // The pixel format of new textures whose images have alpha.
    void setPixelFormat(int format);

    // Loads the file that `name` resolves to through the texture cache, with remapping off; the cache's
    // fallbacks included. Null for null.
    eng::Texture2D* spx_texture_mapper(const char* name);
    std::string getImageSubfix() const { return {}; }
    void setImageSubfix(const char* /*subfix*/) {}
    void refreshTexture(const char* /*name*/) {}
    void preloadResource() {}
    void purge() {}

private:
    int _remapMode = kKeepNames;
    std::map<std::string, int> _formatCache;
    bool _remap = false;
    std::string _defaultLoadingImage = kEmptyImage;
    std::string _defaultSpriteFile;
    eng::ScriptHandler _downloadHandler;
    bool _compressImg = true;
    int _imgFrame = 0;
    eng::ScriptHandler _logHandler;
    int _playerLv = 0;
};
