/*
 * Builds sprite files in memory with a writer, changes them field by field, and checks what the
 * reader makes of them. One sample file serves most tests: it is read back record by record, given
 * one fault at a time, cut at every length and marked with older versions. Reading fills in
 * records and leaves textures unloaded. The last tests therefore attach textures by hand, to check
 * when a bitmap that goes takes its texture out of the engine's cache.
 */
#include "animation/spx/spx_data.h"

#include "animation-files/spx_file_writer.h"
#include "engine/files/file_utils.h"
#include "engine/textures/texture_cache.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>

namespace {

// Two images, the second id twice; a list of tiles on id 3 and a grid on id 7; two frames, the second
// placing a tile of a tile set the file does not have; an action with delays and points, and one without.
SpxFile sample() {
    SpxFile file;
    file.bitmaps = {{7, 1, 2, "body.png", {}}, {3, 0, 0, "legs.png", {}}, {3, 0, 0, "spare.png", {}}};
    SpxTileSet list;
    list.bitmapId = 3;
    list.tiles = {{0, 0, 16, 8}, {16, 0, 32, 24}};
    SpxTileSet grid;
    grid.kind = 1;
    grid.bitmapId = 7;
    grid.g1 = 1;
    grid.g2 = 2;
    grid.g3 = 4;
    grid.g4 = 5;
    file.tileSets = {list, grid};
    SpxFrame first;
    first.value = 70000;
    first.bounds = {-8, -24, 8, 0};
    // The numbers of an element are, in order, its kind, value, tile set, tile, transform, x and
    // y.
    first.elements = {{1, 5, 0, 1, 3, -8, -24}, {1, 6, 0, 0, 0, -4, -8}};
    first.collisions = {{-8, -20, 8, 0}};
    SpxFrame second;
    // Tile set 9 and tile 40 do not exist. The reader passes such indices on as they are, so
    // whoever uses them has to check their range.
    second.elements = {{1, 0, 9, 40, 7, 0, 0}};
    file.frames = {first, second};
    SpxAction walk;
    walk.name = "walk";
    walk.delayFlag = 1;
    walk.rect = {1, 2, 3, 4};
    walk.transform = 2;
    // 4000000000 does not fit a signed 32-bit number, so the delay has to be read as unsigned. The
    // frame index -1 is kept as it stands.
    walk.sequence = {{0, 120}, {1, 4000000000U}, {-1, 0}};
    walk.points = {{"foot", 0, -1, {}}, {"head", 3, -30, {}}, {"foot", 5, 6, {}}};
    SpxAction idle;
    idle.name = "idle";
    // The delays of 999 are there to show that they do not come back: with this flag the reader
    // gives 0 for each.
    idle.delayFlag = 2;
    idle.sequence = {{1, 999}, {0, 999}};
    file.actions = {walk, idle};
    return file;
}

class SpxData : public testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils::getInstance()->reset();
        // The folder becomes the package path, so the tests can name their files without a
        // directory.
        eng::FileUtils::getInstance()->setPackagePath(folder.path());
    }
    void TearDown() override {
        // Textures cached by one test must not be found by the next.
        eng::TextureCache::destroyInstance();
        eng::FileUtils::getInstance()->reset();
    }

    int read(const std::string& bytes) {
        folder.write("hero.sprite", bytes);
        return data.ReadData("hero.sprite");
    }
    int read(const SpxFile& file) { return read(SpxFileWriter::write(file)); }

    support::TemporaryFolder folder;
    SPX_Data data;
};

TEST_F(SpxData, ReadsEveryRecordAsTheFileGivesIt) {
    // Bytes after the last action are ignored, so a longer file is not an error.
    ASSERT_EQ(read(SpxFileWriter::write(sample()) + "trailing bytes"), SPX_OK);

    EXPECT_EQ(data.path, "hero.sprite");
    // Reading alone does not count as loaded: the bitmaps have their names but hold no texture
    // yet.
    EXPECT_FALSE(data.loaded);
    EXPECT_TRUE(data.canFree);
    ASSERT_EQ(data.bitmaps.size(), 3U);
    EXPECT_EQ(data.bitmaps[0].id, 7);
    EXPECT_EQ(data.bitmaps[0].a, 1);
    EXPECT_EQ(data.bitmaps[0].b, 2);
    EXPECT_STREQ(data.bitmaps[1].name, "legs.png");
    EXPECT_FALSE(data.bitmaps[1].texture);

    ASSERT_EQ(data.tileSets.size(), 2U);
    EXPECT_EQ(data.tileSets[0].kind, 2);
    EXPECT_EQ(data.tileSets[0].bitmapIndex, 1) << "the first bitmap of the id";
    EXPECT_EQ(data.tileSets[0].tileCount, 2);
    ASSERT_EQ(data.tileSets[0].tiles.size(), 2U);
    EXPECT_EQ(data.tileSets[0].tiles[1].rect.x1, 16);
    EXPECT_EQ(data.tileSets[0].tiles[1].rect.GetHeight(), 24);
    // The index is a place in the bitmap list, not the id: id 7 belongs to the first bitmap.
    EXPECT_EQ(data.tileSets[1].bitmapIndex, 0);
    // The count equals g3 times g4 of the sample, 4 * 5 = 20. The grid lists no rectangles, so its
    // tiles stay empty.
    EXPECT_EQ(data.tileSets[1].tileCount, 20);
    EXPECT_TRUE(data.tileSets[1].tiles.empty());

    ASSERT_EQ(data.frames.size(), 2U);
    const SPX_Frame& first = data.frames[0];
    EXPECT_EQ(first.value, 70000);
    EXPECT_EQ(first.bounds.GetWidth(), 16);
    EXPECT_EQ(first.bounds.y1, -24);
    ASSERT_EQ(first.elements.size(), 2U);
    const auto* tile = dynamic_cast<const SPX_TileElement*>(first.elements[0].get());
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->value, 5);
    EXPECT_EQ(tile->tileSetIndex, 0);
    EXPECT_EQ(tile->tileIndex, 1);
    EXPECT_EQ(tile->transform, 3);
    EXPECT_EQ(tile->x, -8);
    EXPECT_EQ(tile->y, -24);
    ASSERT_EQ(first.collisionRects.size(), 1U);
    EXPECT_EQ(first.collisionRects[0].y1, -20);
    const auto* unchecked = dynamic_cast<const SPX_TileElement*>(data.frames[1].elements[0].get());
    ASSERT_NE(unchecked, nullptr);
    EXPECT_EQ(unchecked->tileSetIndex, 9);
    EXPECT_EQ(unchecked->tileIndex, 40);

    ASSERT_EQ(data.actions.size(), 2U);
    SPX_Action& walk = data.actions[0];
    EXPECT_STREQ(walk.name, "walk");
    EXPECT_EQ(walk.rect.x2, 3);
    EXPECT_EQ(walk.transform, 2);
    ASSERT_EQ(walk.sequence.items.size(), 3U);
    EXPECT_EQ(walk.sequence.items[0].delay, 120U);
    EXPECT_EQ(walk.sequence.items[1].delay, 4000000000U);
    EXPECT_EQ(walk.sequence.items[2].frameIndex, -1);
    // Three points were written under two names.
    EXPECT_EQ(walk.pointMap.getPointCount(), 2);
    ASSERT_NE(walk.pointMap.getPoint("foot"), nullptr);
    EXPECT_EQ(walk.pointMap.getPoint("foot")->x, 5) << "a repeated name replaces the point";
    EXPECT_EQ(walk.pointMap.getPoint("head")->y, -30);
    EXPECT_EQ(walk.pointMap.getPoint("hand"), nullptr);

    SPX_Action& idle = data.actions[1];
    EXPECT_STREQ(idle.name, "idle");
    ASSERT_EQ(idle.sequence.items.size(), 2U) << "a flag other than 1 carries no delays";
    EXPECT_EQ(idle.sequence.items[0].frameIndex, 1);
    EXPECT_EQ(idle.sequence.items[0].delay, 0U);
    EXPECT_EQ(idle.pointMap.getPointCount(), 0);
}

TEST_F(SpxData, OlderVersionsCarryNoPoints) {
    SpxFile file = sample();
    for (const int version : {10, 11, 12}) {
        file.version = version;
        // Bytes shaped like a table of one point follow the last action. A reader that looked for
        // points in these versions would find something plausible, so the version has to decide.
        SpxFileWriter points;
        points.i16(1);
        points.i16(4);
        points.bytes("foot");
        points.i32(1);
        points.i32(2);
        SPX_Data fresh;
        folder.write("old.sprite", SpxFileWriter::write(file) + points.result());
        ASSERT_EQ(fresh.ReadData("old.sprite"), SPX_OK) << version;
        EXPECT_EQ(fresh.actions[0].pointMap.getPointCount(), 0) << version;
        // The second action still reads correctly, so nothing was taken for points between the two
        // actions.
        EXPECT_EQ(fresh.actions[1].sequence.items.size(), 2U) << version;
    }
}

// One change to the sample file and the result that reading it must give.
struct BadFile {
    const char* what;
    std::function<void(SpxFile&)> change;
    int result;
};

TEST_F(SpxData, GivesTheResultOfTheFirstFault) {
    // Reading stops at the first fault, and that fault sets the result. Negative counts and
    // lengths are read errors, except a negative point count, which here passes as no points. A
    // point name may have 127 bytes but not 128.
    const BadFile cases[] = {
        {"version 9", [](SpxFile& file) { file.version = 9; }, SPX_NOT_SPRITE_FILE},
        {"version 14", [](SpxFile& file) { file.version = 14; }, SPX_NOT_SPRITE_FILE},
        {"version -3", [](SpxFile& file) { file.version = -3; }, SPX_NOT_SPRITE_FILE},
        {"other magic", [](SpxFile& file) { file.magic = 0x53505832; }, SPX_NOT_SPRITE_FILE},
        {"no bitmaps", [](SpxFile& file) { file.bitmapCount = 0; }, SPX_READ_ERROR},
        {"negative tile sets", [](SpxFile& file) { file.tileSetCount = -1; }, SPX_READ_ERROR},
        {"no frames", [](SpxFile& file) { file.frameCount = 0; }, SPX_READ_ERROR},
        {"no actions", [](SpxFile& file) { file.actionCount = 0; }, SPX_READ_ERROR},
        {"tile-set kind 3", [](SpxFile& file) { file.tileSets[1].kind = 3; }, SPX_BAD_KIND},
        {"element kind 2", [](SpxFile& file) { file.frames[1].elements[0].kind = 2; }, SPX_BAD_KIND},
        {"element kind 2 before a lying count",
         [](SpxFile& file) {
             // Two faults at once: the bad kind is met at the first element, long before a count
             // of 30000 could run out of data, so its result is the one returned.
             file.frames[0].elements[0].kind = 2;
             file.frames[0].elementCount = 30000;
         },
         SPX_BAD_KIND},
        {"bitmap id 5 in no bitmap", [](SpxFile& file) { file.tileSets[0].bitmapId = 5; },
         SPX_MISSING_BITMAP},
        {"negative tile count", [](SpxFile& file) { file.tileSets[0].tileCount = -2; }, SPX_READ_ERROR},
        {"negative element count", [](SpxFile& file) { file.frames[0].elementCount = -1; }, SPX_READ_ERROR},
        {"negative collision count", [](SpxFile& file) { file.frames[0].collisionCount = -1; },
         SPX_READ_ERROR},
        {"negative sequence length", [](SpxFile& file) { file.actions[1].sequenceLength = -1; },
         SPX_READ_ERROR},
        {"counts beyond the data", [](SpxFile& file) { file.frames[1].collisionCount = 32767; },
         SPX_READ_ERROR},
        {"negative bitmap name length", [](SpxFile& file) { file.bitmaps[1].nameLength = -1; },
         SPX_READ_ERROR},
        {"negative action name length", [](SpxFile& file) { file.actions[0].nameLength = -100; },
         SPX_READ_ERROR},
        {"negative point name length", [](SpxFile& file) { file.actions[0].points[1].nameLength = -1; },
         SPX_READ_ERROR},
        {"point name of 128 bytes",
         [](SpxFile& file) { file.actions[0].points[1].name = std::string(128, 'p'); }, SPX_READ_ERROR},
        {"point name of 127 bytes",
         [](SpxFile& file) { file.actions[0].points[1].name = std::string(127, 'p'); }, SPX_OK},
        {"no tile sets", [](SpxFile& file) { file.tileSets.clear(); }, SPX_OK},
        {"no point", [](SpxFile& file) { file.actions[0].points.clear(); }, SPX_OK},
        {"negative point count", [](SpxFile& file) { file.actions[1].pointCount = -5; }, SPX_OK},
    };
    for (const BadFile& bad : cases) {
        SpxFile file = sample();
        bad.change(file);
        // Each case reads into fresh data, so nothing from an earlier file can influence the
        // result.
        SPX_Data fresh;
        folder.write("bad.sprite", SpxFileWriter::write(file));
        EXPECT_EQ(fresh.ReadData("bad.sprite"), bad.result) << bad.what;
        // The path is set only when reading succeeds, so an empty path also marks a failed read.
        EXPECT_EQ(fresh.path.empty(), bad.result != SPX_OK) << bad.what;
    }
}

TEST_F(SpxData, NamesOfAllLengthsStayInsideTheirFields) {
    SpxFile file = sample();
    file.actions[1].name = std::string(127, 'a');
    SPX_Data longest;
    folder.write("long.sprite", SpxFileWriter::write(file));
    ASSERT_EQ(longest.ReadData("long.sprite"), SPX_OK);
    // The name is compared up to its terminating zero, so 127 characters must have left room for
    // one.
    EXPECT_EQ(std::string(longest.actions[1].name), std::string(127, 'a'));
    EXPECT_EQ(longest.actions[1].pointMap.getPointCount(), 0);
}

TEST_F(SpxData, EveryCutOfAFileIsAReadError) {
    const std::string whole = SpxFileWriter::write(sample());
    // The cuts run from an empty file to one a single byte short. Even the empty one is a read
    // error and not a missing file, and a cut inside the first bytes is not reported as a foreign
    // format.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SPX_Data fresh;
        folder.write("cut.sprite", whole.substr(0, length));
        ASSERT_EQ(fresh.ReadData("cut.sprite"), SPX_READ_ERROR)
            << length << " of " << whole.size() << " bytes";
    }
}

TEST_F(SpxData, AFileThatIsNotThereIsResultFive) {
    EXPECT_EQ(data.ReadData("absent.sprite"), SPX_NO_SUCH_FILE);
    EXPECT_EQ(data.ReadData(""), SPX_NO_SUCH_FILE);
    EXPECT_EQ(data.ReadData(folder.path() + "absent.sprite"), SPX_READ_ERROR)
        << "a full path is not resolved";
    // None of the three failures may leave a path behind.
    EXPECT_TRUE(data.path.empty());
}

TEST_F(SpxData, FindsActionsByExactNameAndBitmapsById) {
    SpxFile file = sample();
    SpxAction again;
    again.name = "walk";
    file.actions.push_back(again);
    SpxAction upper;
    upper.name = "Idle";
    file.actions.push_back(upper);
    ASSERT_EQ(read(file), SPX_OK);

    // Two actions are called "walk", at 0 and at 2; the first one wins.
    EXPECT_EQ(data.GetActionIndex("walk"), 0);
    EXPECT_EQ(data.GetActionIndex("Idle"), 3);
    EXPECT_EQ(data.GetActionIndex("idle"), 1);
    // The beginning of a name is not a match.
    EXPECT_EQ(data.GetActionIndex("wal"), -1);
    EXPECT_EQ(data.GetActionIndex(nullptr), -1);
    EXPECT_EQ(data.GetBitmapIndex(3), 1);
    EXPECT_EQ(data.GetBitmapIndex(7), 0);
    EXPECT_EQ(data.GetBitmapIndex(0), -1);
}

// A texture held by a bitmap and by the engine's texture cache.
eng::Texture2D* cachedTexture(SPX_Bitmap& bitmap, const std::string& key) {
    eng::RefPtr<eng::Texture2D> texture = eng::makeRef<eng::Texture2D>();
    eng::TextureCache::getInstance()->addTexture(texture.get(), key);
    bitmap.texture = texture;
    // The raw pointer carries no reference of its own; it stays valid as long as the bitmap or the
    // cache holds the texture.
    return texture.get();
}

TEST_F(SpxData, ABitmapTakesItsTextureOutOfTheCacheWhenNothingElseHoldsIt) {
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    const long before = eng::Texture2D::getLiveCount();
    {
        SPX_Bitmap bitmap;
        cachedTexture(bitmap, "/only.png");
    }
    // With the bitmap gone only the cache was left holding the texture, so the entry is removed,
    // and the live count shows that the texture was deleted too.
    EXPECT_EQ(cache->getTextureForKey("/only.png"), nullptr);
    EXPECT_EQ(eng::Texture2D::getLiveCount(), before);

    eng::RefPtr<eng::Texture2D> other;
    {
        SPX_Bitmap bitmap;
        // This adds a third holder beside the bitmap and the cache, so the bitmap must leave the
        // entry alone when it goes.
        other = cachedTexture(bitmap, "/shared.png");
    }
    EXPECT_EQ(cache->getTextureForKey("/shared.png"), other.get()) << "another holder keeps it cached";

    {
        SPX_Bitmap first;
        SPX_Bitmap second;
        cachedTexture(first, "/twice.png");
        second.texture = first.texture;
        // Both bitmaps hold the same texture when one is moved into the other. Giving up the old
        // reference must not drop the cache entry, since the moved one still needs it; the entry
        // goes when `second` does.
        second = std::move(first);
        EXPECT_NE(cache->getTextureForKey("/twice.png"), nullptr);
    }
    EXPECT_EQ(cache->getTextureForKey("/twice.png"), nullptr);
}

TEST_F(SpxData, ATextureOutlivesTheTextureCache) {
    const long before = eng::Texture2D::getLiveCount();
    {
        SPX_Bitmap bitmap;
        cachedTexture(bitmap, "/kept.png");
        eng::TextureCache::destroyInstance();
        ASSERT_EQ(eng::TextureCache::existingInstance(), nullptr);
        // With the cache destroyed the bitmap is the one holder left, and the texture is still
        // alive.
        EXPECT_EQ(bitmap.texture->getReferenceCount(), 1);
        EXPECT_EQ(eng::Texture2D::getLiveCount(), before + 1);

        eng::RefPtr<eng::Texture2D> stranger = eng::makeRef<eng::Texture2D>();
        // A different texture now sits in a new cache under the old key. `stranger` is destroyed
        // before `bitmap`, so by then the cache alone holds it, and removing by key without
        // comparing textures would delete the wrong one.
        eng::TextureCache::getInstance()->addTexture(stranger.get(), "/kept.png");
    }
    EXPECT_EQ(eng::Texture2D::getLiveCount(), before + 1) << "only the bitmap's own texture goes";
    EXPECT_NE(eng::TextureCache::getInstance()->getTextureForKey("/kept.png"), nullptr);
}

} // namespace
