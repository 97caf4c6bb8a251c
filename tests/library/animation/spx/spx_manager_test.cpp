/*
 * Checks how sprite files are read, cached, loaded and dropped, and which file a node ends up
 * showing when its own is missing or its images are still on their way. Nodes of one path share a
 * data object. An asynchronous source stays pending while its images load, and pumpUntil lets the
 * loads finish by running the main thread's tasks. The cache, the texture manager and the Lua
 * state are global, so many steps depend on what earlier steps left there, and the fixture clears
 * them after each test.
 */
#include "animation/spx/spx_manager.h"

#include "animation/spx/spx_sprite.h"
#include "engine/core/texture_support.h"
#include "tests/library/animation/spx/spx_fixture.h"
#include "tests/support/lua_run.h"

#include <gmock/gmock.h>

namespace {

using support::runLua;

class SpxManagerTest : public spx_test::SpxFiles {
protected:
    // The file names reported to the texture manager's download handler, joined by "|".
    static std::string reported() { return runLua("return table.concat(seen, '|')"); }
    // The list is a Lua global, so it outlives this call and reported() can read it from another
    // chunk. Call this before the first missing file is asked for: a file is reported once, and a
    // report made earlier would not be in the list.
    static void recordReports() {
        runLua("seen = {} TextureManager:getInstance():registerDownloadResHandler("
               "function(t) seen[#seen + 1] = t.fileName end)");
    }
};

TEST_F(SpxManagerTest, AFileIsReadOnceAndAMissingOneGivesNil) {
    recordReports();
    const eng::RefPtr<SPX_Sprite> first(SPX_Manager::CreateSprite(kHero));
    const eng::RefPtr<SPX_Sprite> second(SPX_Manager::CreateSprite(kHero));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getData(), second->getData());
    // The count is one per node and not one per read: two nodes, one object.
    EXPECT_EQ(first->getData()->useCount, 2);
    EXPECT_FALSE(first->getData()->loaded) << "textures are not loaded yet";

    testing::internal::CaptureStderr();
    EXPECT_EQ(SPX_Manager::CreateSprite("Image/Model/none.sprite"), nullptr);
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("MessageBox: file missing: load file: Image/Model/none.sprite failed!"))
        << "the player is told in the engine's message box";
    EXPECT_EQ(SPX_Manager::CreateSprite("Image/Model/none.sprite", "Image/Model/none/"), nullptr);
    EXPECT_EQ(reported(), "Image/Model/none.sprite") << "each file is reported once";

    // CreateSprite gives a node even for an empty path, and two such nodes share one data object,
    // while create answers the same path with null.
    const eng::RefPtr<SPX_Sprite> empty(SPX_Manager::CreateSprite(""));
    EXPECT_EQ(SPX_Manager::CreateSprite("")->getData(), empty->getData());
    EXPECT_EQ(SPX_Manager::create(""), nullptr);
    EXPECT_EQ(runLua("return tostring(SPX_Manager:CreateSprite('Image/Model/none.sprite', 'x'))"), "nil");
}

TEST_F(SpxManagerTest, AnUnreadableFallbackIsFollowedByThePlaceholderFileOnce) {
    recordReports();
    const eng::RefPtr<SPX_Sprite> node(SPX_Manager::CreateSpriteBySprite(kHero, false));
    TextureManager::getInstance()->setDefaultSPXSprite("Image/Model/gone.sprite");
    // The node asks for none.sprite, then for the default gone.sprite, then for the placeholder
    // dan.sprite. All three are missing, so it keeps the hero. The reports come in the reverse
    // order of the tries, with the last file tried first.
    node->setSource("Image/Model/none.sprite");
    EXPECT_EQ(node->getSource(), kHero);
    EXPECT_EQ(reported(), "Image/Model/Public/dan.sprite|Image/Model/gone.sprite|Image/Model/none.sprite")
        << "the placeholder file is tried after the fallback, and nothing more";

    // Only the new name joins the list: dan.sprite is tried again but was reported before, and
    // gone.sprite is no longer the default.
    node->setSource("Image/Model/other.sprite");
    EXPECT_EQ(reported(), "Image/Model/Public/dan.sprite|Image/Model/gone.sprite|Image/Model/none.sprite|"
                          "Image/Model/other.sprite")
        << "the default is reset to the placeholder file, which is missing too";

    // This puts hero.png into the placeholder's folder, because the placeholder file written next
    // names that image. The default has to be set again below, since the failure above reset it.
    writeHero("Image/Model/Public/");
    folder.write(TextureManager::kPlaceholderSprite, SpxFileWriter::write(spx_test::heroFile()));
    TextureManager::getInstance()->setDefaultSPXSprite("Image/Model/gone.sprite");
    // The false asks for a synchronous source, yet the placeholder file found in its stead is
    // loaded asynchronously, so it is first seen as pending.
    node->setSource("Image/Model/none.sprite", false);
    EXPECT_EQ(node->getPendingSource(), TextureManager::kPlaceholderSprite) << "it is shown once loaded";
    ASSERT_TRUE(pumpUntil([&] { return node->getPendingSource().empty(); }));
    EXPECT_EQ(node->getSource(), TextureManager::kPlaceholderSprite);
}

TEST_F(SpxManagerTest, WaitingNodesAreServedWhenTheLastImageHasLoaded) {
    writeHero("Image/Model/mage/");
    const char* const kMage = "Image/Model/mage/hero.sprite";
    // The first setSource starts the load of the mage's image and the second node queues behind
    // it. The retain calls keep both nodes alive across the later chunks, until the release calls
    // below give those references back.
    EXPECT_EQ(runLua(R"(
        ended = 0
        nodes = {}
        for i = 1, 2 do
            local node = SPX_Manager:CreateSpriteBySprite("Image/Model/hero/hero.sprite", false)
            node:retain()
            node:registerAsyncLoadEndHandle(function(t) ended = ended + 1 end)
            node:setSource("Image/Model/mage/hero.sprite")
            nodes[i] = node
        end
        return nodes[1]:getSource()
    )"),
              kHero)
        << "a node keeps showing its file meanwhile";
    EXPECT_EQ(SPX_Manager::waitingCount(), 1U) << "the second node waits in the queue";
    // Waits for the handlers' own count and not for a node's source, so it also shows that both
    // nodes had their load-end handler called.
    ASSERT_TRUE(pumpUntil([] { return runLua("return ended") == "2"; }));
    EXPECT_EQ(runLua("return nodes[1]:getSource() .. ' ' .. nodes[2]:getSource()"),
              std::string(kMage) + ' ' + kMage);
    EXPECT_TRUE(SPX_Manager::findData(kMage)->loaded);
    runLua("nodes[1]:release() nodes[2]:release()");
    EXPECT_EQ(SPX_Manager::waitingCount(), 0U);
}

TEST_F(SpxManagerTest, ALaterSynchronousSourceIsNotReplacedByAnEarlierLoad) {
    writeHero("Image/Model/mage/");
    writeHero("Image/Model/elf/");
    const eng::RefPtr<SPX_Sprite> node(SPX_Manager::CreateSpriteBySprite(kHero, false));
    const eng::RefPtr<SPX_Sprite> other(SPX_Manager::CreateSpriteBySprite(kHero, false));
    // This node is the witness. Once its pending source is empty, the mage's load has been
    // answered, so the last check comes after the moment at which the first node could have been
    // switched to the mage.
    node->setSource("Image/Model/mage/hero.sprite", true, false);
    other->setSource("Image/Model/mage/hero.sprite", true, false);
    node->setSource("Image/Model/elf/hero.sprite", false, false);
    EXPECT_EQ(node->getSource(), "Image/Model/elf/hero.sprite");
    ASSERT_TRUE(pumpUntil([&] { return other->getPendingSource().empty(); }));
    EXPECT_EQ(node->getSource(), "Image/Model/elf/hero.sprite");
}

TEST_F(SpxManagerTest, ALoadEndHandlerMayHaveTheDataDestroyedWhileItsLoadsStart) {
    SpxFile file = spx_test::heroFile();
    // Two bitmaps share one image. The first completes at once from the texture cache, which
    // leaves the second still to be gone through when the handler has already run.
    file.bitmaps.push_back(file.bitmaps[0]);
    file.bitmaps.back().id = 1;
    writeHero("Image/Model/mage/", file);
    writeHero("Image/Model/elf/");
    ASSERT_NE(eng::TextureCache::getInstance()->addImage("Image/Model/mage/hero.png"), nullptr)
        << "a cached image completes its load at once";
    // The handler runs inside the outer setSource. It first moves the node to the elf, so that no
    // node shows the mage's data, and DeleteAll can then destroy that data under the outer call.
    // The outer call must neither touch it again nor put the mage back.
    EXPECT_EQ(runLua(R"(
        local node = SPX_Manager:CreateSpriteBySprite("Image/Model/hero/hero.sprite", false)
        node:registerAsyncLoadEndHandle(function(t)
            node:setSource("Image/Model/elf/hero.sprite", false)
            SPX_Manager:DeleteAll()
        end)
        node:setSource("Image/Model/mage/hero.sprite")
        return node:getSource()
    )"),
              "Image/Model/elf/hero.sprite");
    EXPECT_EQ(SPX_Manager::findData("Image/Model/mage/hero.sprite"), nullptr);
}

TEST_F(SpxManagerTest, NodesWaitingForAbsentOrRepeatedImagesAreNotKeptAlive) {
    SpxFile file = spx_test::heroFile("gone.png");
    file.bitmaps.push_back(file.bitmaps[0]);
    file.bitmaps.back().id = 1;
    writeHero("Image/Model/ghost/", file);
    const eng::RefPtr<SPX_Sprite> node(SPX_Manager::CreateSpriteBySprite(kHero, false));
    // Taken before the source changes, because a started load holds a reference to its node until
    // it answers. If one were taken for an image that never arrives, the count would stay higher
    // and the node would never be destroyed.
    const int references = node->getReferenceCount();
    node->setSource("Image/Model/ghost/hero.sprite", true, false);
    EXPECT_EQ(node->getReferenceCount(), references) << "no load was started that would give one back";
    EXPECT_EQ(node->getPendingSource(), "Image/Model/ghost/hero.sprite");
}

TEST_F(SpxManagerTest, CollectionAndDeletionLeaveDataThatNodesShow) {
    eng::RefPtr<SPX_Sprite> node(SPX_Manager::CreateSpriteBySprite(kHero, false));
    // A plain pointer that does not keep the data alive. It may be followed only while findData
    // still returns the entry, so nothing reads through it after the third collection below.
    SPX_Data* shown = node->getData();
    SPX_Manager::DeleteAll();
    EXPECT_EQ(SPX_Manager::findData(kHero), shown);
    // Four passes are one more than the three that remove an unused file below, so the data would
    // be gone by now if being shown did not protect it.
    for (int pass = 0; pass < 4; ++pass) {
        SPX_Manager::clearAll2();
    }
    EXPECT_EQ(SPX_Manager::findData(kHero), shown);
    EXPECT_FALSE(shown->bitmaps[0].placeholder);

    // The node is destroyed only when both our reference and the one in the autorelease pool are
    // dropped. Until then its data counts as shown and the collections would leave it.
    node = {};
    eng::drainAutoreleasePool();
    SPX_Manager::clearAll2();
    EXPECT_TRUE(shown->bitmaps[0].placeholder) << "swapped out at the first collection";
    SPX_Manager::clearAll2();
    EXPECT_NE(SPX_Manager::findData(kHero), nullptr);
    SPX_Manager::clearAll2();
    EXPECT_EQ(SPX_Manager::findData(kHero), nullptr) << "gone at the third";
    SPX_Manager::clearAll();
}

TEST_F(SpxManagerTest, AFileDeletedWhileItsImagesLoadCanBeAskedForAgain) {
    writeHero("Image/Model/mage/");
    const char* const kMage = "Image/Model/mage/hero.sprite";
    const eng::RefPtr<SPX_Sprite> node(SPX_Manager::CreateSpriteBySprite(kHero, false));
    node->setSource(kMage);
    SPX_Manager::DeleteAll();
    ASSERT_EQ(SPX_Manager::findData(kMage), nullptr) << "no node shows it yet";
    // The node still has this same path pending, but the data behind it is gone. The repeated
    // request must therefore read the file again and not be taken for one already under way.
    node->setSource(kMage);
    ASSERT_NE(SPX_Manager::findData(kMage), nullptr) << "read again";
    ASSERT_TRUE(pumpUntil([&] { return node->getPendingSource().empty(); }));
    EXPECT_EQ(node->getSource(), kMage);
}

TEST_F(SpxManagerTest, LoadedImagesAreFoundUnderRemappedNamesOnlyWhileRemappingIsOn) {
    writeHero("Image/Model/mage/");
    // The same picture under the remapped name becomes a texture of its own, so comparing
    // addresses later tells which name the load went by.
    folder.write("Image/Model/mage/hero.pkm", fixtures::png(4, 2, 4, spx_test::heroPixels()));
    eng::setGpuCapabilities({.gathered = true});
    TextureManager::getInstance()->setReMap(true);
    // Switching remapping on and off again leaves the chosen kind of image in place, so imageRemap
    // still answers hero.pkm. A load that followed this answer while remapping is off would find
    // the wrong texture.
    TextureManager::getInstance()->setReMap(false);
    ASSERT_EQ(TextureManager::getInstance()->imageRemap("hero.png"), "hero.pkm") << "the mode stays";
    const eng::RefPtr<eng::Texture2D> stale(
        eng::TextureCache::getInstance()->addImage("Image/Model/mage/hero.pkm"));
    ASSERT_TRUE(stale);

    const eng::RefPtr<SPX_Sprite> node(SPX_Manager::CreateSpriteBySprite(kHero, false));
    node->setSource("Image/Model/mage/hero.sprite");
    const bool served = pumpUntil([&] { return node->getPendingSource().empty(); });
    // Reset before the assertion: a failed ASSERT_TRUE returns from the test at once, and the
    // global capabilities would then carry over into the tests that follow.
    eng::setGpuCapabilities({});
    ASSERT_TRUE(served);
    EXPECT_NE(node->getData()->bitmaps[0].texture.get(), stale.get());
    EXPECT_EQ(node->getData()->bitmaps[0].texture.get(),
              eng::TextureCache::getInstance()->getTextureForKey("Image/Model/mage/hero.png"));
}

TEST_F(SpxManagerTest, ReleasingANodeDropsOnlyItsParentsReference) {
    const eng::RefPtr<SPX_Sprite> node(SPX_Manager::CreateSpriteBySprite(kHero, false));
    auto parent = eng::makeRef<eng::Node>();
    parent->addChild(node.get());
    // Creation leaves a reference in the autorelease pool. Once that is drained, the count is
    // exactly 2: ours and the parent's.
    eng::drainAutoreleasePool();
    ASSERT_EQ(node->getReferenceCount(), 2);
    SPX_Manager::ReleaseSprite(node.get());
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getReferenceCount(), 1) << "ours stays ours";
    // Without a parent there is no reference to drop, so a second call must not take ours.
    SPX_Manager::ReleaseSprite(node.get());
    EXPECT_EQ(node->getReferenceCount(), 1);
    SPX_Manager::ReleaseSprite(nullptr);
}

TEST_F(SpxManagerTest, FreedTexturesComeBackAndPointLookUpsReadOnce) {
    const eng::RefPtr<SPX_Sprite> node(SPX_Manager::CreateSpriteBySprite(kHero, false));
    SPX_Data& data = *node->getData();
    // Freeing puts another texture in its place, and the revert must give back this very object,
    // not just an equal image.
    eng::Texture2D* own = data.bitmaps[0].texture.get();
    SPX_Manager::freeTextures();
    EXPECT_NE(data.bitmaps[0].texture.get(), own);
    SPX_Manager::revertTextgures();
    EXPECT_FALSE(data.bitmaps[0].placeholder);
    EXPECT_EQ(data.bitmaps[0].texture.get(), own);

    writeHero("Image/Model/mage/");
    // With a null action the search still finds the point of walk. The same address from the
    // second call shows that the file was kept after one read, although findData does not list it,
    // and idle has no such point.
    const SPX_Point* hand =
        SPX_Manager::getSPXPointByNameAndKey("Image/Model/mage/hero.sprite", "hand", nullptr);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(SPX_Manager::getSPXPointByNameAndKey("Image/Model/mage/hero.sprite", "hand", "walk"), hand);
    EXPECT_EQ(SPX_Manager::getSPXPointByNameAndKey("Image/Model/mage/hero.sprite", "hand", "idle"), nullptr);
    EXPECT_EQ(SPX_Manager::findData("Image/Model/mage/hero.sprite"), nullptr) << "not cached";
}

TEST_F(SpxManagerTest, PathsJoinAndRelativePathsAreTold) {
    struct Join {
        const char* first;
        const char* second;
        const char* joined;
    };
    // A leading ./ is dropped, so Image/Model/ and ./hero.png give Image/Model/hero.png. Two parts
    // without any slash, a and b, give an empty result and not ab.
    for (const Join& join : {Join{"Image/Model/", "./hero.png", "Image/Model/hero.png"},
                             Join{"Image/", "/x", "Imagex"}, Join{"a", "b", ""}, Join{"", "", ""}}) {
        EXPECT_EQ(GE_GetAbsolutePath(join.first, join.second), join.joined)
            << join.first << " " << join.second;
    }
    for (const char* relative : {"./hero.sprite", "../hero.sprite", "."}) {
        EXPECT_TRUE(GE_IsRelativePath(relative)) << relative;
    }
    // The dot counts only as the first character, so a./b is not relative in spite of its dot and
    // slash, and neither is an empty path.
    for (const char* absolute : {"", "Image/hero.sprite", "/hero.sprite", "a./b"}) {
        EXPECT_FALSE(GE_IsRelativePath(absolute)) << absolute;
    }
}

TEST_F(SpxManagerTest, ATextureTakenIsGivenUpOnce) {
    const std::string image = folder.path() + "/Image/Model/hero/hero.png";
    eng::Texture2D* texture = SPX_CreateTexture(image);
    ASSERT_NE(texture, nullptr);
    // The extra reference keeps the texture alive past SPX_DeleteTexture, so that its count can
    // still be read afterwards.
    texture->retain();
    const int taken = texture->getReferenceCount();
    SPX_DeleteTexture(texture);
    EXPECT_EQ(texture->getReferenceCount(), taken - 1);
    SPX_DeleteTexture(nullptr);
}

TEST_F(SpxManagerTest, ABitmapLoadsByItsIdAndEveryBitmapAgainByForce) {
    const eng::RefPtr<SPX_Sprite> node(SPX_Manager::create(kHero));
    SPX_Data& data = *node->getData();
    // Holding the placeholder keeps its address from being reused, so the comparison of pointers
    // below means something. After that the widths tell the images apart: 1 pixel for the
    // placeholder, 4 for the hero's own.
    const eng::RefPtr<eng::Texture2D> placeholder = data.bitmaps[0].texture;
    ASSERT_TRUE(placeholder && data.loaded);
    data.LoadBitmapBySprite("Image/Model/hero/");
    EXPECT_EQ(data.bitmaps[0].texture.get(), placeholder.get()) << "without force a bitmap keeps its texture";

    data.LoadBitmapBySpriteForce("Image/Model/hero/");
    ASSERT_NE(data.bitmaps[0].texture.get(), nullptr);
    EXPECT_EQ(data.bitmaps[0].texture->getPixelsWide(), 4) << "its own image, not the placeholder";
    data.freeTextures();
    data.LoadBitmapBySpriteForce("Image/Model/hero/");
    EXPECT_EQ(data.bitmaps[0].texture->getPixelsWide(), 4) << "a placeholder bitmap too";
    EXPECT_FALSE(data.bitmaps[0].placeholder);
    EXPECT_TRUE(data.loaded);

    data.LoadBitmap("Image/Model/hero/hero.png", 1);
    data.LoadBitmap("Image/Public/empty.png", 1);
    EXPECT_EQ(data.bitmaps[0].texture->getPixelsWide(), 4) << "no bitmap has id 1";
    data.LoadBitmap("Image/Public/empty.png", 0);
    ASSERT_NE(data.bitmaps[0].texture.get(), nullptr);
    EXPECT_EQ(data.bitmaps[0].texture->getPixelsWide(), 1);
    data.LoadBitmap("Image/Model/hero/hero.png", 0);
    ASSERT_NE(data.bitmaps[0].texture.get(), nullptr);
    EXPECT_EQ(data.bitmaps[0].texture->getPixelsWide(), 4);
    // A path that is too long clears the bitmap's texture; the one it had before is not kept.
    data.LoadBitmap(std::string(600, 'a'), 0);
    EXPECT_EQ(data.bitmaps[0].texture.get(), nullptr) << "a path past 511 bytes names no image";
}

TEST_F(SpxManagerTest, DataByNameIsReadOnceAndAnUnreadableFileCachesTheDefaultFile) {
    const eng::RefPtr<SPX_Sprite> node(SPX_Manager::CreateSprite(kHero));
    EXPECT_EQ(SPX_Manager::getSPXDataByName(kHero), node->getData());

    writeHero("Image/Model/mage/");
    SPX_Data* mage = SPX_Manager::getSPXDataByName("Image/Model/mage/hero.sprite");
    ASSERT_NE(mage, nullptr);
    EXPECT_EQ(SPX_Manager::findData("Image/Model/mage/hero.sprite"), mage);
    EXPECT_EQ(SPX_Manager::getSPXDataByName("Image/Model/mage/hero.sprite"), mage);

    TextureManager::getInstance()->setDefaultSPXSprite(kHero);
    // The data of the default file is cached under the name that was asked for, while its path
    // stays that of the file really read.
    SPX_Data* stand = SPX_Manager::getSPXDataByName("Image/Model/none.sprite");
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(SPX_Manager::findData("Image/Model/none.sprite"), stand);
    EXPECT_EQ(stand->path, kHero) << "its images lie beside the default file";
    // The folder is taken from the data's path, because no hero.png lies in Image/Model/, the
    // folder of the name asked for.
    stand->LoadBitmapBySprite(GE_GetFilePath(stand->path));
    EXPECT_NE(stand->bitmaps[0].texture.get(), nullptr);

    TextureManager::getInstance()->setDefaultSPXSprite("Image/Model/gone.sprite");
    EXPECT_EQ(SPX_Manager::getSPXDataByName("Image/Model/lost.sprite"), nullptr);
    EXPECT_EQ(SPX_Manager::findData("Image/Model/lost.sprite"), nullptr) << "nothing is cached";
    // Read as a field with a dot and not called, so a method that is not bound gives nil instead
    // of a Lua error.
    EXPECT_EQ(runLua("return tostring(SPX_Manager.getSPXDataByName)"), "nil") << "not for scripts";
}

} // namespace
