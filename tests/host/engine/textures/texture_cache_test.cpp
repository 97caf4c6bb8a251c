/*
 * Loads small images from a temporary package folder through the texture cache and checks which
 * texture comes back, under which key it is kept and how long it lives. SetUp writes the files,
 * including the default image that stands in for failed loads. Asynchronous loads and conversions
 * finish through main thread tasks, so tests must pump those tasks before they look at results.
 * The cache, the texture manager and the file utilities are singletons shared with the Lua scripts
 * that some tests run, so they are reset around each test.
 */
#include "engine/textures/texture_cache.h"

#include "engine/core/main_thread_queue.h"
#include "engine/core/texture_support.h"
#include "engine/files/file_utils.h"
#include "platform/memory_listener.h"
#include "resources/texture_manager.h"
#include "tests/host/engine/images/image_fixtures.h"
#include "tests/support/gl_context.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace eng {
namespace {

// Two by two opaque pixels: red, green on the top row; blue, white below.
const std::string kPixels("\xff\x00\x00\xff\x00\xff\x00\xff\x00\x00\xff\xff\xff\xff\xff\xff", 16);

class TextureCacheTest : public testing::Test {
protected:
    // Textures need a current GL context, so it is set up once before the first test of the suite.
    static void SetUpTestSuite() { support::useGLContext(); }

    void SetUp() override {
        FileUtils::getInstance()->reset();
        FileUtils::getInstance()->setPackagePath(folder.path());
        folder.write("Image/a.png", fixtures::png(2, 2, 4, kPixels));
        folder.write("Image/broken.png", "not an image");
        // The fallback that addImage returns when an image is missing or can't be decoded; a
        // single transparent pixel is enough to recognise it.
        folder.write("Image/Public/empty.png", fixtures::png(1, 1, 4, std::string("\0\0\0\0", 4)));
        // Drops remapping settings that earlier code may have left, so names load as written
        // unless a test turns remapping on.
        TextureManager::destroyInstance();
    }
    void TearDown() override {
        TextureCache::destroyInstance();
        TextureManager::destroyInstance();
        FileUtils::getInstance()->reset();
    }

    // Runs the main thread's tasks until `done` holds, for at most ten seconds.
    template <class Predicate>
    static bool pumpUntil(Predicate done) {
        // The steady clock doesn't jump when the system time is changed, so the limit holds.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            runMainThreadTasks();
            std::this_thread::yield();
        }
        // Asks once more, so a condition met by the last pass still counts; false means that the
        // time ran out.
        return done();
    }

    support::TemporaryFolder folder;
    // Fetched anew for each test, because the framework builds a new fixture and TearDown destroys
    // the instance. After a test destroys the cache itself, this reference must not be used.
    TextureCache& cache = *TextureCache::getInstance();
};

TEST_F(TextureCacheTest, AnImageLoadsOnceAndIsFoundByNameOrFullPath) {
    Texture2D* texture = cache.addImage("Image/a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 2);
    EXPECT_EQ(texture->getPixelFormat(), PixelFormat::RGBA8888);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    EXPECT_FALSE(cache.isDefaultTexture(texture));
    // The second request is answered from the cache with the same object.
    EXPECT_EQ(cache.addImage("Image/a.png"), texture);
    EXPECT_EQ(cache.getTextureForKey("Image/a.png"), texture);
    EXPECT_EQ(cache.getTextureForKey(folder.path() + "Image/a.png"), texture);
    EXPECT_EQ(cache.getTextureCount(), 1U);

    cache.removeTextureForKey("Image/a.png");
    EXPECT_EQ(cache.getTextureForKey("Image/a.png"), nullptr);
    // The earlier pointer is not used after its removal; the image is loaded again so that removal
    // by pointer can be tried as well.
    texture = cache.addImage("Image/a.png");
    cache.removeTexture(texture);
    EXPECT_EQ(cache.getTextureCount(), 0U);
}

TEST_F(TextureCacheTest, ATextureMadeElsewhereIsKeptUnderItsNameAndDoesNotReplaceTheOneThere) {
    // Both textures have the same pixels, 2 * 2 * 4 = 16 bytes, so only their addresses tell which
    // one the cache kept.
    auto made = [] {
        auto texture = makeRef<Texture2D>();
        EXPECT_TRUE(
            texture->initWithData(kPixels.data(), kPixels.size(), PixelFormat::RGBA8888, 2, 2, {2, 2}));
        return texture;
    };
    const RefPtr<Texture2D> first = made();
    const RefPtr<Texture2D> second = made();
    EXPECT_EQ(cache.addTexture(first.get(), "made"), first.get());
    // The name is taken, so the caller gets the texture already there and must go on with the
    // returned pointer, not the one passed in.
    EXPECT_EQ(cache.addTexture(second.get(), "made"), first.get());
    EXPECT_EQ(cache.getTextureForKey("made"), first.get());
    // Null is handed back and makes no entry, so the count below stays 1.
    EXPECT_EQ(cache.addTexture(nullptr, "other"), nullptr);
    EXPECT_EQ(cache.getTextureCount(), 1U);
}

TEST_F(TextureCacheTest, TheImagesTopRowLiesAtTheStartOfTheTextureAndRgdAlphaHalvesTheContent) {
    Texture2D* texture = cache.addImage("Image/a.png");
    ASSERT_NE(texture, nullptr);
    GLuint frame = 0;
    // Attaching the texture to a framebuffer makes its texels readable with the same call that
    // reads the screen.
    glGenFramebuffers(1, &frame);
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    // GL's first row is the one at t = 0.
    EXPECT_EQ(support::readPixel(0, 0), (std::array<int, 4>{255, 0, 0, 255}));
    // The last of the four source pixels, white, lies at the opposite corner, so neither axis is
    // flipped.
    EXPECT_EQ(support::readPixel(1, 1), (std::array<int, 4>{255, 255, 255, 255}));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &frame);

    folder.write("Image/wide.png", fixtures::png(8, 4, 4, std::string(std::size_t{8} * 4 * 4, '\xff')));
    auto source = makeRef<Image>();
    ASSERT_TRUE(source->initWithImageFile("Image/wide.png"));
    const std::optional<std::string> pkm = source->encodePkm();
    ASSERT_TRUE(pkm);
    for (const int layout : {Texture2D::kSideBySide, Texture2D::kStacked}) {
        const std::string name = "Image/alpha" + std::to_string(layout) + ".rgd";
        // An rgd file as built here is one byte for the layout followed by a whole PKM file.
        folder.write(name, std::string(1, static_cast<char>(layout)) + *pkm);
        Texture2D* rgd = cache.addImage(name);
        ASSERT_NE(rgd, nullptr) << layout;
        EXPECT_EQ(rgd->getAppendType(), layout);
        EXPECT_EQ(rgd->getPixelsWide(), 8);
        // Only the content is halved, not the pixel size: 8 by 4 becomes 4 by 4 side by side, or 8
        // by 2 stacked.
        EXPECT_EQ(rgd->getContentSize(), (layout == Texture2D::kSideBySide ? Size{4, 4} : Size{8, 2}));
    }
}

TEST_F(TextureCacheTest, MissingAndBrokenImagesGiveTheDefaultImageAndAreReported) {
    // The handler gathers the reported names in a Lua table, which is read back below in the order
    // of the reports.
    ASSERT_EQ(support::runLua("reported = {} TextureManager:getInstance():registerDownloadResHandler("
                              "function(t) reported[#reported + 1] = t.fileName end)"),
              "nil");
    Texture2D* missing = cache.addImage("Image/none.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(cache.isDefaultTexture(missing));
    // The failed name gets no entry of its own; the default image is kept under its own path,
    // which is why two failures leave a count of 1.
    EXPECT_EQ(cache.getTextureForKey("Image/none.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("Image/Public/empty.png"), missing);
    EXPECT_EQ(cache.addImage("Image/broken.png"), missing);
    EXPECT_EQ(cache.getTextureCount(), 1U);
    EXPECT_EQ(support::runLua("return table.concat(reported, ' ')"), "Image/none.png Image/broken.png");

    std::filesystem::remove(folder.path() + "Image/Public/empty.png");
    // Both caches are emptied after the file is deleted: the default texture is still held in one,
    // and its resolved path may be in the other.
    cache.removeAllTextures();
    FileUtils::getInstance()->removeAllFullPathCache();
    // With no default image to fall back on, the result is null, so callers can't count on getting
    // a texture.
    EXPECT_EQ(cache.addImage("Image/none.png"), nullptr);
    EXPECT_EQ(cache.getTextureCount(), 0U);
}

TEST_F(TextureCacheTest, RemappingReadsTheCompressedFileOfTheSameName) {
    auto source = makeRef<Image>();
    ASSERT_TRUE(source->initWithImageFile("Image/a.png"));
    // The PKM file has to lie beside the PNG with only the ending changed, since that is the name
    // remapping looks for.
    ASSERT_TRUE(source->savePkm(folder.path() + "Image/a.pkm"));
    TextureManager* manager = TextureManager::getInstance();
    manager->setReMap(true);
    manager->setTextureSubfix(TextureManager::kRemapToPKM);

    Texture2D* remapped = cache.addImage("Image/a.png");
    ASSERT_NE(remapped, nullptr);
    // The entry is stored under the file really read, the .pkm path, although the PNG name was
    // asked for.
    EXPECT_NE(cache.getTextureForKey(folder.path() + "Image/a.pkm"), nullptr);
    EXPECT_EQ(cache.getTextureForKey(folder.path() + "Image/a.png"), nullptr);
    // Passing false turns remapping off for this call, so the PNG is loaded as a second texture
    // with its own entry.
    EXPECT_NE(cache.addImage("Image/a.png", false), remapped);
    // Removal by name goes through the remapping too: it takes the PKM entry and leaves the PNG
    // one, hence the count of 1.
    cache.removeTextureForKey("Image/a.png");
    EXPECT_EQ(cache.getTextureForKey(folder.path() + "Image/a.pkm"), nullptr);
    EXPECT_EQ(cache.getTextureCount(), 1U);
}

TEST_F(TextureCacheTest, OnAGpuWithPvrtcNamesRemapToPtxFilesWhoseUncompressedDataLoadsAndPvrtcDataDoesNot) {
    // The GPU of the tests has no PVRTC: the capability seam stands in for one that has.
    folder.write("Image/hero.pvr",
                 fixtures::ptx(2, 100, 60, fixtures::pvrPixels(128, 64, "\x80\x40\x20\x80")));
    folder.write("Image/compressed.pvr", fixtures::ptx(0, 8, 8, fixtures::pvr(8, 8, 32)));
    // Set before the manager is created, which then settles on the PVR setting by itself; the test
    // never chooses it.
    setGpuCapabilities({.gathered = true, .supportsPVRTC = true, .supportsETC1 = true});
    TextureManager* manager = TextureManager::getInstance();
    manager->setReMap(true);
    ASSERT_EQ(manager->getTextureSubfix(), TextureManager::kRemapToPVR);

    Texture2D* texture = cache.addImage("Image/hero.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(cache.isDefaultTexture(texture));
    EXPECT_EQ(cache.getTextureForKey(folder.path() + "Image/hero.pvr"), texture);
    EXPECT_EQ(texture->getPixelFormat(), PixelFormat::RGBA8888);
    EXPECT_EQ(texture->getPixelsWide(), 100);
    EXPECT_EQ(texture->getPixelsHigh(), 60);
    EXPECT_EQ(texture->getContentSize(), (Size{100, 60}));
    // The rect covers the whole uploaded image, while the pixel and content sizes above report
    // only the 100 by 60 part.
    EXPECT_EQ(texture->getActualContentRect(), (Rect{{2, 2}, {128, 64}}));
    EXPECT_TRUE(texture->hasPremultipliedAlpha()) << "remapping to PVR files takes them as premultiplied";
    // The memory of the actual content: 128 × 64 × 4 bytes.
    EXPECT_FLOAT_EQ(cache.getTotalTextureMemory(), 32768.0F / (1 << 20));
    GLuint frame = 0;
    glGenFramebuffers(1, &frame);
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0);
    // The last texel of the 128 by 64 image lies beyond the 100 by 60 content, so this shows that
    // the full image was uploaded with its bytes unchanged.
    EXPECT_EQ(support::readPixel(127, 63), (std::array<int, 4>{0x80, 0x40, 0x20, 0x80}));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &frame);

    // PVRTC data is detected and decoded, but no upload of it is claimed: the default image comes.
    Texture2D* compressed = cache.addImage("Image/compressed.png");
    EXPECT_TRUE(cache.isDefaultTexture(compressed));
    EXPECT_EQ(cache.getTextureForKey(folder.path() + "Image/compressed.pvr"), nullptr);

    // Without remapping the PVR setting is taken back, and a PTX texture is straight.
    manager->setTextureSubfix(TextureManager::kKeepNames);
    setPVRImagesHavePremultipliedAlpha(false);
    // Without this the texture loaded earlier could be returned with its old alpha flag; the new
    // setting shows only on a fresh load.
    cache.removeAllTextures();
    Texture2D* straight = cache.addImage("Image/hero.pvr");
    ASSERT_NE(straight, nullptr);
    EXPECT_FALSE(straight->hasPremultipliedAlpha());
    // Neither SetUp nor TearDown touches the capabilities, so they are put back here for later
    // tests.
    setGpuCapabilities({});
}

TEST_F(TextureCacheTest, AnAsynchronousLoadDecodesAwayAndCompletesOnTheMainThread) {
    const std::thread::id main = std::this_thread::get_id();
    Texture2D* loaded = nullptr;
    Texture2D* broken = nullptr;
    int calls = 0;
    // The callbacks write to locals by reference, so the test has to pump until both have run
    // before it returns.
    cache.addImageAsync("Image/a.png", [&](Texture2D* texture) {
        EXPECT_EQ(std::this_thread::get_id(), main);
        loaded = texture;
        ++calls;
    });
    cache.addImageAsync("Image/broken.png", [&](Texture2D* texture) {
        broken = texture;
        ++calls;
    });
    ASSERT_TRUE(pumpUntil([&] { return calls == 2; }));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(cache.getTextureForKey("Image/a.png"), loaded);
    // A failed decode still calls back, with the default texture instead of null.
    EXPECT_TRUE(cache.isDefaultTexture(broken));

    Texture2D* again = nullptr;
    cache.addImageAsync("Image/a.png", [&](Texture2D* texture) { again = texture; });
    // An image already in the cache calls back inside addImageAsync itself, so no pumping is
    // needed here, and callers must be ready for that.
    EXPECT_EQ(again, loaded);
}

TEST_F(TextureCacheTest, ACompletionQueuedBeforeTheCacheEndsDoesNothing) {
    bool called = false;
    cache.addImageAsync("Image/a.png", [&](Texture2D*) { called = true; });
    // The load is still pending at this point. TearDown calls destroyInstance again, so it must
    // also cope with there being no instance.
    TextureCache::destroyInstance();
    // Several passes give a late completion the chance to run, which would set the flag if it
    // still reached the callback.
    for (int pass = 0; pass < 3; ++pass) {
        runMainThreadTasks();
    }
    EXPECT_FALSE(called);
}

TEST_F(TextureCacheTest, UnusedTexturesGoAndTheMemoryIsSummed) {
    folder.write("Image/big.png",
                 fixtures::png(256, 256, 4, std::string(std::size_t{256} * 256 * 4, '\x7f')));
    Texture2D* big = cache.addImage("Image/big.png");
    ASSERT_NE(big, nullptr);
    // 256 * 256 * 4 = 262144 bytes, a quarter of a mebibyte; the memory listener must report the
    // same sum.
    EXPECT_FLOAT_EQ(cache.getTotalTextureMemory(), 0.25F);
    EXPECT_FLOAT_EQ(MemoryListener::getTextureMemory(), 0.25F);
    // This extra reference marks the big texture as used. The small one is held by the cache
    // alone, so it is the one that goes.
    const RefPtr<Texture2D> held(big);
    ASSERT_NE(cache.addImage("Image/a.png"), nullptr);
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 1U);
    EXPECT_EQ(cache.getTextureForKey("Image/big.png"), big);
    cache.removeAllTextures();
    EXPECT_FLOAT_EQ(cache.getTotalTextureMemory(), 0);
}

TEST_F(TextureCacheTest, AJpegGetsOnePkmCopyAndAPngNone) {
    std::string rgb;
    for (int index = 0; index < 16 * 8; ++index) {
        // Only red changes from pixel to pixel; 16 * 8 pixels of three bytes make 384 bytes.
        rgb += {static_cast<char>(index), '\x40', '\x80'};
    }
    folder.write("Image/bg.jpg", fixtures::jpeg(16, 8, rgb));
    EXPECT_EQ(TextureCache::pkmPathFor("Image/ui/bg.jpg"), "Image/ui/bg__.pkm");
    // Without an ending there is nothing to replace, so the path comes back unchanged.
    EXPECT_EQ(TextureCache::pkmPathFor("noextension"), "noextension");

    auto png = makeRef<Image>();
    ASSERT_TRUE(png->initWithImageFile("Image/a.png"));
    // saveToNewFormat gives back one reference, so each call needs a retain before it: the count
    // goes from 1 to 2 and returns to 1.
    png->retain();
    TextureCache::saveToNewFormat(png.get());

    auto jpeg = makeRef<Image>();
    ASSERT_TRUE(jpeg->initWithImageFile("Image/bg.jpg"));
    jpeg->retain();
    TextureCache::saveToNewFormat(jpeg.get());
    const std::string copy = folder.path() + "Image/bg__.pkm";
    // The conversion ends later, through main thread tasks; the returned reference is the sign
    // that it is over, so the files are checked only after it.
    ASSERT_TRUE(pumpUntil([&] { return jpeg->getReferenceCount() == 1; }));
    EXPECT_TRUE(std::filesystem::exists(copy));
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "Image/a__.pkm"));
    EXPECT_EQ(png->getReferenceCount(), 1);

    const auto written = std::filesystem::last_write_time(copy);
    jpeg->retain();
    TextureCache::saveToNewFormat(jpeg.get());
    // The copy already exists, so the reference is back as soon as the call returns, and the
    // unchanged write time shows that nothing was written again.
    EXPECT_EQ(jpeg->getReferenceCount(), 1);
    EXPECT_EQ(std::filesystem::last_write_time(copy), written);
    TextureCache::saveToNewFormat(nullptr);
}

TEST_F(TextureCacheTest, ScriptsKeepAPkmCopyOfAnAsynchronousJpegAndTheirOwnImageThroughAConversion) {
    std::string rgb;
    for (int index = 0; index < 8 * 8; ++index) {
        // With 64 pixels the highest value is 63 * 4 = 252, which still fits in one byte.
        rgb += {static_cast<char>(index * 4), '\x40', '\x80'};
    }
    folder.write("Image/one.jpg", fixtures::jpeg(8, 8, rgb));
    folder.write("Image/two.jpg", fixtures::jpeg(8, 8, rgb));
    ASSERT_EQ(support::runLua("done = false "
                              "eng.TextureCache:getInstance():addImageAsync(function() done = true end, "
                              "'Image/one.jpg', true)"),
              "nil");
    ASSERT_TRUE(pumpUntil([] { return support::runLua("return done") == "true"; }));
    // Waited for separately, because the script's callback may come before the copy is on disk.
    ASSERT_TRUE(pumpUntil([&] { return std::filesystem::exists(folder.path() + "Image/one__.pkm"); }));

    // The script's image is its own: the conversion takes a reference of its own and gives it back.
    ASSERT_EQ(support::runLua("image = eng.Image:new() image:initWithImageFile('Image/two.jpg') "
                              "eng.TextureCache:getInstance():saveToNewFormat(image)"),
              "nil");
    lua_State* state = LuaEngine::getInstance()->getMainState();
    lua_getglobal(state, "image");
    // The userdata block holds a pointer to the image, hence the double indirection. The pointer
    // stays valid after the pop because the Lua global still refers to the image.
    const auto* image = *static_cast<Image**>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    const int held = image->getReferenceCount();
    // Both conditions are needed: the file shows that the conversion wrote its copy, and the lower
    // count that it let go of the image.
    ASSERT_TRUE(pumpUntil([&] {
        return std::filesystem::exists(folder.path() + "Image/two__.pkm") &&
               image->getReferenceCount() < held;
    }));
    EXPECT_EQ(support::runLua("return image:getWidth()"), "8");
    // Drops the script's reference, so that the image doesn't live on in the Lua state after the
    // test.
    support::runLua("image = nil collectgarbage()");
}

TEST_F(TextureCacheTest, ScriptsLoadAndAreCalledBackOnce) {
    // One of the two callbacks has already run when the script returns, without any pumping; the
    // other has to wait for the main thread.
    ASSERT_EQ(support::runLua("calls = 0 local c = eng.TextureCache:getInstance() "
                              "c:addImageAsync(function() calls = calls + 1 end, 'Image/a.png') "
                              "c:addImageAsync(function() calls = calls + 1 end, 'Image/none.png', true) "
                              "return calls"),
              "1");
    ASSERT_TRUE(pumpUntil([] { return support::runLua("return calls") == "2"; }));
    // More passes after both callbacks have come show that neither is called a second time.
    for (int pass = 0; pass < 3; ++pass) {
        runMainThreadTasks();
    }
    EXPECT_EQ(support::runLua("return calls"), "2");
    // The result reads: 2 pixels wide; two textures, the image and the default one that stood in
    // for the missing file; the same object under its key; and 2 pixels high through the manager's
    // mapper.
    EXPECT_EQ(
        support::runLua("local c = eng.TextureCache:getInstance() "
                        "local t = c:addImage('Image/a.png') "
                        "return t:getPixelsWide() .. ' ' .. c:getTextureCount() .. ' ' .. "
                        "tostring(c:getTextureForKey('Image/a.png') == t) .. ' ' .. "
                        "TextureManager:getInstance():spx_texture_mapper('Image/a.png'):getPixelsHigh()"),
        "2 2 true 2");
}

} // namespace
} // namespace eng
