/*
 * Pins down how the texture manager rewrites image names, gives format codes, reports missing
 * files and calls Lua handlers. The fixture takes the singleton as a test begins and destroys it
 * at the end, so remembered paths, cached codes and modes start afresh. Outcomes are read from
 * return values, the Lua table `seen` or captured stderr. A test that destroys the manager midway
 * goes on through getInstance, because the fixture's pointer still names the former one.
 */
#include "resources/texture_manager.h"

#include "app/packs/image_load_log.h"
#include "engine/core/texture_support.h"
#include "engine/files/file_utils.h"
#include "engine/script/lua_engine.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>

namespace {

using support::runLua;
using testing::HasSubstr;

// GoogleTest builds a new fixture for each test, so `manager` is fetched before the body runs. The
// GPU capabilities and the default alpha pixel format belong to the engine and are put back
// separately.
struct TextureManagerTest : testing::Test {
    ~TextureManagerTest() override {
        TextureManager::destroyInstance();
        eng::setGpuCapabilities({});
        eng::setDefaultAlphaPixelFormat(0);
    }

    // The mode that switching remapping on picks on a GPU of these capabilities.
    int modeOn(eng::GpuCapabilities gpu) {
        // The capabilities come first, because setReMap(true) picks the mode from them at that
        // moment. It picks again even when remapping is already on.
        eng::setGpuCapabilities(gpu);
        manager->setReMap(true);
        return manager->getTextureSubfix();
    }

    TextureManager* manager = TextureManager::getInstance();
};

// What the download handler of the Lua state has been given, joined by "|".
const char* const kRecordDownloads =
    "seen = {} "
    "TextureManager:getInstance():registerDownloadResHandler(function(t) seen[#seen + 1] = t.fileName end)";
// Needs the global `seen`, so kRecordDownloads has to run first; running that again empties the
// list and replaces the handler.
const char* const kSeen = "return table.concat(seen, '|')";

TEST_F(TextureManagerTest, RemappingPicksTheCompressedFormatThatTheGpuTakes) {
    EXPECT_FALSE(manager->isReMap());
    EXPECT_EQ(modeOn({}), TextureManager::kKeepNames) << "nothing gathered yet";
    EXPECT_FALSE(eng::getPVRImagesHavePremultipliedAlpha());
    EXPECT_TRUE(manager->isReMap());

    const bool pvrtc = true;
    const bool etc1 = true;
    EXPECT_EQ(modeOn({.gathered = true, .supportsPVRTC = !pvrtc, .supportsETC1 = etc1}),
              TextureManager::kRemapToPKM);
    EXPECT_TRUE(eng::getPVRImagesHavePremultipliedAlpha());
    EXPECT_EQ(modeOn({.gathered = true, .supportsPVRTC = pvrtc, .supportsETC1 = !etc1}),
              TextureManager::kRemapToPVR);
    EXPECT_EQ(modeOn({.gathered = false, .supportsPVRTC = pvrtc}), TextureManager::kKeepNames)
        << "what has not been gathered is not known";
    EXPECT_FALSE(eng::getPVRImagesHavePremultipliedAlpha()) << "mode 0 takes the flag back";

    // With `gathered` alone set the mode is the PKM one. Switching off then clears the flag
    // without touching that mode.
    modeOn({.gathered = true});
    manager->setReMap(false);
    EXPECT_FALSE(manager->isReMap());
    EXPECT_EQ(manager->getTextureSubfix(), TextureManager::kRemapToPKM) << "switching off keeps the mode";
    EXPECT_TRUE(eng::getPVRImagesHavePremultipliedAlpha());
}

TEST_F(TextureManagerTest, ImageNamesAreRemappedByTheirLastExtension) {
    struct Case {
        int mode;
        const char* path;
        const char* remapped;
    };
    for (const Case& test : {
             // A lower-case `.png` or `.jpg` may stand anywhere in the path, and everything from
             // the last dot is replaced. Thus `ui/a.png.bak` qualifies by its `.png` and loses
             // `.bak`, while in `ui.jpg/a` the last dot belongs to the folder, so `/a` goes too.
             // Modes 0 and 7 leave the name alone.
             Case{1, "ui/a.png", "ui/a.pvr"},
             Case{2, "ui/a.png", "ui/a.pkm"},
             Case{2, "Image/a.jpg", "Image/a.pkm"},
             Case{1, "ui/a.png.bak", "ui/a.png.pvr"},
             Case{1, "ui.jpg/a", "ui.pvr"},
             Case{1, "ui/a.PNG", "ui/a.PNG"},
             Case{2, "ui/a.webp", "ui/a.webp"},
             Case{2, "ui/a.jpeg", "ui/a.jpeg"},
             Case{0, "ui/a.png", "ui/a.png"},
             Case{7, "ui/a.png", "ui/a.png"},
         }) {
        manager->setTextureSubfix(test.mode);
        EXPECT_EQ(manager->imageRemap(test.path), test.remapped) << test.path << " in mode " << test.mode;
    }
    manager->setTextureSubfix(TextureManager::kRemapToPKM);
    EXPECT_FALSE(manager->isReMap());
    EXPECT_EQ(manager->imageRemap("a.png"), "a.pkm") << "whatever the remap flag says";
    EXPECT_EQ(runLua("return TextureManager:getInstance():imageRemap('Image/b.jpg')"), "Image/b.pkm");
}

TEST_F(TextureManagerTest, FormatCodesComeFromTheRemappedName) {
    struct Case {
        const char* path;
        int code;
    };
    // Unlike the remapping, this ignores case. `x.jpg.png` gives 0 because jpg wins over png,
    // although the name ends in png. The mode is still 0, so names are looked at as written.
    for (const Case& test :
         {Case{"x.jpg", 0}, Case{"x.jpeg", 0}, Case{"x.png", 1}, Case{"x.PNG", 1}, Case{"x.tiff", 2},
          Case{"x.TIFF", 2}, Case{"x.webp", 3}, Case{"x.WEBP", 3}, Case{"x.qzi", 3}, Case{"x.QZI", 3},
          Case{"x.bmp", 13}, Case{"x.pvr", 13}, Case{"x.jpg.png", 0}}) {
        EXPECT_EQ(manager->imageFormatRemap(test.path), test.code) << test.path;
    }

    // Codes other than 13 are cached under the name asked for. `y.png` gives 13 in mode 1, then 1
    // in mode 0, and back in mode 1 the cached 1 is returned.
    manager->setTextureSubfix(TextureManager::kRemapToPVR);
    EXPECT_EQ(manager->imageFormatRemap("y.png"), 13) << "the file read is y.pvr";
    manager->setTextureSubfix(TextureManager::kKeepNames);
    EXPECT_EQ(manager->imageFormatRemap("y.png"), 1) << "13 is never cached";
    manager->setTextureSubfix(TextureManager::kRemapToPVR);
    EXPECT_EQ(manager->imageFormatRemapAsync("y.png"), 1) << "a cached code outlasts a change of mode";

    EXPECT_EQ(manager->getFormatSafe("z.png"), 13);
    manager->setFormatSafe("z.png", 5);
    EXPECT_EQ(manager->imageFormatRemap("z.png"), 5);
    EXPECT_EQ(runLua("return TextureManager:getInstance():imageFormatRemap('z.png')"), "5");
}

TEST_F(TextureManagerTest, AMissingFileIsReportedOnceFromItsResourceFolder) {
    // No handler is registered yet, so the first path of the loop, which is the same, can still be
    // reported.
    manager->toDownloadRes("/data/app/update/Image/early.png");
    runLua(kRecordDownloads);
    testing::internal::CaptureStderr();
    // The report starts at the first `Image/`, which is sought before `Music/`:
    // `/d/Music/Image/a.png` becomes `Image/a.png`. The slash is part of the match, so
    // `/d/Font/Image.ttf` falls under `Font/`, and `/d/Image.png` is reported whole. Nine paths
    // give eight entries because `ui/b.png` comes twice.
    for (const char* path :
         {"/data/app/update/Image/early.png", "/data/app/update/Image/ui/b.png",
          "/data/app/update/Image/ui/b.png", "/d/Music/Image/a.png", "/d/Font/Image.ttf",
          "/d/Filter/words.txt", "Music/bgm.mp3", "/d/Image.png", "update/Image/Image/c.png"}) {
        manager->toDownloadRes(path);
    }
    manager->toDownloadRes(nullptr);
    EXPECT_EQ(runLua(kSeen), "Image/early.png|Image/ui/b.png|Image/a.png|Font/Image.ttf|Filter/words.txt|"
                             "Music/bgm.mp3|/d/Image.png|Image/Image/c.png")
        << "a path met without a handler is not remembered";
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                HasSubstr("E/Quazel: todownload res: /data/app/update/Image/ui/b.png\n"
                          "E/Quazel: todownload res: /d/Music/Image/a.png\n"));

    // Registering again empties `seen` but not the manager's memory of paths. The first call
    // therefore adds nothing, and the two calls after a clearing add one entry each.
    runLua(kRecordDownloads);
    manager->toDownloadRes("/data/app/update/Image/ui/b.png");
    TextureManager::clearDownloadCache();
    manager->toDownloadRes("/data/app/update/Image/ui/b.png");
    runLua("TextureManager:clearDownloadCache()");
    manager->toDownloadRes("/data/app/update/Image/ui/b.png");
    EXPECT_EQ(runLua(kSeen), "Image/ui/b.png|Image/ui/b.png");

    TextureManager::destroyInstance();
    runLua(kRecordDownloads);
    EXPECT_EQ(runLua("TextureManager:getInstance():toDownloadRes('/x/Image/ui/b.png') " + std::string(kSeen)),
              "Image/ui/b.png")
        << "a new manager has forgotten every path";
}

TEST_F(TextureManagerTest, AHandlerMayReplaceItselfOrDestroyTheManager) {
    const long handlers = eng::LuaEngine::getInstance()->getHandlerCount();
    // The running handler registers its own replacement and then destroys the manager that is
    // calling it, so the call has to finish without relying on either. The 'new ' handler is gone
    // before it can run. Manager `n` has no memory of the path and reports it again, while a call
    // through `m`, now destroyed, raises an error and makes pcall give false.
    EXPECT_EQ(runLua("local m = TextureManager:getInstance() seen = {} "
                     "m:registerDownloadResHandler(function(t) "
                     "  seen[#seen + 1] = t.fileName "
                     "  m:registerDownloadResHandler(function(t) seen[#seen + 1] = 'new ' .. t.fileName end) "
                     "  TextureManager:destroyInstance() "
                     "end) "
                     "m:toDownloadRes('/a/Image/1.png') "
                     "local n = TextureManager:getInstance() "
                     "n:registerDownloadResHandler(function(t) seen[#seen + 1] = 'next ' .. t.fileName end) "
                     "n:toDownloadRes('/a/Image/1.png') "
                     "return table.concat(seen, '|') .. ' ' .. tostring(pcall(m.isReMap, m))"),
              "Image/1.png|next Image/1.png false");
    EXPECT_EQ(eng::LuaEngine::getInstance()->getHandlerCount(), handlers + 1)
        << "only the last manager's handler is held";

    EXPECT_THAT(runLua("TextureManager:getInstance():registerDownloadResHandler('f')"),
                HasSubstr("error in function 'lua_quazel_TextureManager_registerDownloadResHandler'."));
    EXPECT_THAT(runLua("TextureManager:getInstance():registerShowLogHandler(1)"),
                HasSubstr("error in function 'lua_quazel_TextureManager_registerShowLogHandler'."));
    EXPECT_EQ(runLua("return TextureManager.new"), "nil");
}

TEST_F(TextureManagerTest, LogsAndEventsReachTheScripts) {
    // 'before' comes too early for a handler, calls without an argument pass on nothing, and
    // 'other' has no listener. The listener is removed because the fixture does not reset the
    // event dispatcher.
    EXPECT_EQ(
        runLua("local m = TextureManager:getInstance() local seen = {} "
               "m:showLogOnLua('before') "
               "m:registerShowLogHandler(function(t) seen[#seen + 1] = t.log end) "
               "m:showLogOnLua('one') m:showLogOnLua() m:showLogOnLua('two') "
               "local d = eng.EventDispatcher:getInstance() "
               "local id = d:addCustomEventListener('res_done', function() seen[#seen + 1] = 'event' end) "
               "m:notifyDownload('res_done') m:notifyDownload('other') m:notifyDownload() "
               "d:removeEventListener(id) "
               "return table.concat(seen, '|')"),
        "one|two|event");

    // `/muted` is passed while the log is closed and no download handler is set; `/spoken` comes
    // after both have changed.
    testing::internal::CaptureStderr();
    runLua("TextureManager:getInstance():closeLogLua(true)");
    manager->toDownloadRes("/muted");
    manager->closeLogLua(false);
    runLua(kRecordDownloads);
    manager->toDownloadRes("/spoken");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "E/Quazel: todownload res: /spoken\n");
}

TEST_F(TextureManagerTest, PlaceholdersTakeOnlyWhatCanBeShown) {
    support::TemporaryFolder folder;
    eng::FileUtils::getInstance()->setPackagePath(folder.path());
    folder.write("Image/Public/loading.png", "png");

    // A loading image that is not in the folder leaves the former one in place. A sprite is taken
    // without a file, as `a.sprite` shows. The sprite starts out empty, but an empty name and a
    // reset both give dan.sprite.
    EXPECT_EQ(
        runLua(
            "local m = TextureManager:getInstance() local got = {m:getDefaultLoadingImage()} "
            "m:setDefaultLoadingImage('Image/Public/loading.png') got[#got + 1] = m:getDefaultLoadingImage() "
            "m:setDefaultLoadingImage('Image/Public/missing.png') got[#got + 1] = m:getDefaultLoadingImage() "
            "m:resetDefaultLoadingImage() got[#got + 1] = m:getDefaultLoadingImage() "
            "got[#got + 1] = '[' .. m:getDefaultSPXSprite() .. ']' "
            "m:setDefaultSPXSprite('a.sprite') got[#got + 1] = m:getDefaultSPXSprite() "
            "m:setDefaultSPXSprite('') got[#got + 1] = m:getDefaultSPXSprite() "
            "m:setDefaultSPXSprite('b.sprite') m:resetDefaultSPXSprite() "
            "got[#got + 1] = m:getDefaultSPXSprite() "
            "return table.concat(got, '|')"),
        "Image/Public/empty.png|Image/Public/loading.png|Image/Public/loading.png|Image/Public/empty.png|[]|"
        "a.sprite|Image/Model/Public/dan.sprite|Image/Model/Public/dan.sprite");
}

TEST_F(TextureManagerTest, ScriptValuesAreKeptAndThePlayerLevelReachesTheImageLog) {
    // `first` is formatted before the setters run, so the result holds the starting values
    // followed by those read after all the calls.
    EXPECT_EQ(
        runLua(
            "local m = TextureManager:getInstance() "
            "local first = string.format('%s %d %d %d [%s]', tostring(m:isCompressImg()), m:get1ImgFrame(), "
            "  m:getPlayerLv(), m:getTextureSubfix(), m:getImageSubfix()) "
            "m:setCompressImg(false) m:set1Img1Frame(3) m:markPlayerLv(12) m:setTextureSubfix(2) "
            "m:setImageSubfix('_x') m:refreshTexture('a.png') m:preloadResource() m:purge() "
            "m:pixelFormatRemap(nil, 'a.png', true) m:setPixelFormat(6) "
            "return first .. string.format(' %s %d %d %d [%s] %d', tostring(m:isCompressImg()), "
            "  m:get1ImgFrame(), m:getPlayerLv(), m:getTextureSubfix(), m:getImageSubfix(), "
            "  m:getCurrentMemory())"),
        "true 0 0 0 [] false 3 12 2 [] 0")
        << "without a Java side the memory in use is unknown";
    EXPECT_EQ(eng::getDefaultAlphaPixelFormat(), 6);

    testing::internal::CaptureStderr();
    // The 12 after `frame:` is the level given to markPlayerLv above, not the 3 given to
    // set1Img1Frame.
    ImageLoadLog().addImgInfo("ui/a.png", 5, true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "E/Quazel: [txt] load image:ui/a.png#frame:12#time:5\n");
}

} // namespace
