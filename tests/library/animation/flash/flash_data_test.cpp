/*
 * Checks how CFlashData turns the JSON text of an animation file into keyframes: values converted,
 * chains linked, bad text refused, images and nested files recorded. The fixture writes a text to
 * a temporary folder and reads it back, given either as raw JSON or as layers that go through
 * writeKeyframeFile(). Chains are compared through describe(), which flattens the frame index and
 * all links into one string. Some tests compare counts of live objects before and after, so there
 * the order in which references are dropped and the autorelease pool is drained matters.
 */
#include "animation/flash/flash_data.h"

#include "animation-files/keyframe_file.h"
#include "engine/files/file_utils.h"
#include "engine/textures/texture_cache.h"
#include "tests/host/engine/images/image_fixtures.h"
#include "tests/support/gl_context.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using animation_files::KeyframeElement;
using animation_files::KeyframeLayer;
using animation_files::writeKeyframeFile;

// Layer index times 10000 plus version gives the id that chains go by, so within one layer the
// version says which element a keyframe belongs to. With easeType 1 a keyframe continues the chain
// of its id, with 0 it does not. Type 1 marks a nested animation instead of an image.
KeyframeElement shape(const std::string& value, int version, int easeType, int type = 0) {
    KeyframeElement element;
    element.value = value;
    element.version = version;
    element.easeType = easeType;
    element.type = type;
    return element;
}

class FlashData : public ::testing::Test {
protected:
    // Objects left in the autorelease pool would outlive the test and could disturb the live
    // counts that other tests take.
    void TearDown() override { eng::drainAutoreleasePool(); }

    // Reads a file of that text, kept in the temporary folder.
    eng::RefPtr<CFlashData> read(const std::string& text, bool async = true,
                                 const std::string& name = "effect.ani") {
        // write() returns the full path that create() needs. The default name is the same each
        // time, so a loop over many texts rewrites one file and relies on every call reading it
        // afresh.
        return CFlashData::create(folder.write(name, text), async);
    }
    eng::RefPtr<CFlashData> read(const std::vector<KeyframeLayer>& layers, bool async = true) {
        return read(writeKeyframeFile(layers), async);
    }

    // Made anew with the fixture for each test, so no test finds the files of another. Its path
    // ends in a slash, which is why names are appended to it directly.
    support::TemporaryFolder folder;
};

// The frame index, "frame:value,value ...", then each keyframe reachable from it once, in the order
// met: its value, ">" and the value of its next keyframe, "@" and its end frame.
std::string describe(const CFlashData& data) {
    // With a at frame 0 and b at frame 10 in one chain the result is "0:a | a>b@9 b@0". The index
    // does not show b, because a keyframe that continues a chain is reached only through its
    // predecessor.
    std::string index;
    std::vector<const FlashElementData*> keyframes;
    for (const auto& [frame, elements] : data.getFrameIndex()) {
        index += (index.empty() ? "" : " ") + std::to_string(frame) + ":";
        for (std::size_t at = 0; at < elements.size(); ++at) {
            index += (at ? "," : "") + elements[at]->value;
            // Starts at the indexed keyframe itself, so heads are collected along with everything
            // linked behind them.
            for (const FlashElementData* link = elements[at].get(); link; link = link->getNext()) {
                keyframes.push_back(link);
            }
        }
    }
    std::string chains;
    std::set<const FlashElementData*> seen;
    for (const FlashElementData* keyframe : keyframes) {
        // insert() tells whether the pointer was new. Going by address keeps two keyframes of
        // equal value apart, while one that is reached twice is printed once.
        if (seen.insert(keyframe).second) {
            chains += " " + keyframe->value + (keyframe->getNext() ? ">" + keyframe->getNext()->value : "") +
                      "@" + std::to_string(keyframe->endFrame);
        }
    }
    return index + " |" + chains;
}

TEST_F(FlashData, ReadsEveryMemberOfAnElement) {
    // The reader has to pass over the unknown member "colour" without failing. The longer file
    // name puts the animation in a directory of its own, against which spark.png is resolved
    // below.
    const auto data = read(R"({"layer": {"layerIndex": 2, "h": 40, "_frameDatas": {
        "a": {"frame": 3, "shapeDatas": {
            "s": {"version": 7, "type": 0, "value": "spark.png", "easeType": 1, "x": 12.5, "y": 30,
                  "zOrderAnimation": 4, "rotation": 45, "rotationX": 10, "rotationY": 20, "scaleX": 2,
                  "scaleY": 0.5, "alpha": 0.5, "anchorX": 0, "anchorY": 1, "colour": "red"},
            "bare": {"value": "plain.png"}}}}}})",
                           true, "Image/fx/effect.ani");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->getPath(), folder.path() + "Image/fx/effect.ani");
    EXPECT_EQ(data->getDirectory(), folder.path() + "Image/fx");
    EXPECT_EQ(data->getMaxFrame(), 3);
    CFlashData::ElementList list;
    ASSERT_TRUE(data->getFrameData(3, list));
    ASSERT_EQ(list.size(), 2u);

    const FlashElementData& full = *list[0];
    // 2 * 10000 + 7, from layerIndex and version, so equal versions in different layers get
    // different ids. The bare element has no version and ends up with 20000.
    EXPECT_EQ(full.id, 20007);
    EXPECT_EQ(full.type, FlashElementData::kImage);
    EXPECT_EQ(full.value, "spark.png");
    EXPECT_EQ(full.path, folder.path() + "Image/fx/spark.png");
    EXPECT_EQ(full.easeType, 1);
    EXPECT_FLOAT_EQ(full.x, 12.5f);
    // The y of the file points down, so its sign is turned on reading; rotationY is negated too,
    // while x, rotation and rotationX are taken as they are.
    EXPECT_FLOAT_EQ(full.y, -30);
    // The height is a member of the layer and is handed on to its elements.
    EXPECT_FLOAT_EQ(full.h, 40);
    EXPECT_FLOAT_EQ(full.zOrder, 4);
    EXPECT_FLOAT_EQ(full.rotation, 45);
    EXPECT_FLOAT_EQ(full.rotationX, 10);
    EXPECT_FLOAT_EQ(full.rotationY, -20);
    EXPECT_FLOAT_EQ(full.scaleX, 2);
    EXPECT_FLOAT_EQ(full.scaleY, 0.5f);
    // The range 0 to 1 becomes 0 to 255 with the fraction cut off: 0.5 * 255 = 127.5 gives 127,
    // not 128.
    EXPECT_EQ(full.alpha, 127);
    EXPECT_FLOAT_EQ(full.anchorX, 0);
    EXPECT_FLOAT_EQ(full.anchorY, 1);
    EXPECT_EQ(full.frame, 3);

    // Absent members keep the start values.
    const FlashElementData& bare = *list[1];
    EXPECT_EQ(bare.id, 20000);
    EXPECT_EQ(bare.easeType, 0);
    EXPECT_FLOAT_EQ(bare.x, 0);
    EXPECT_FLOAT_EQ(bare.scaleX, 1);
    EXPECT_EQ(bare.alpha, 255);
    EXPECT_FLOAT_EQ(bare.anchorX, 0.5f);
    // The end stays 0 until a later frame of the layer closes the keyframe, and here there is no
    // later frame.
    EXPECT_EQ(bare.endFrame, 0);
    EXPECT_EQ(bare.getNext(), nullptr);
}

TEST_F(FlashData, EmptyAndNegativeFilesReadAsNothing) {
    // In the third text the frames are negative and hold no elements. The highest frame starts
    // from 0, so -4 and -2 do not lower it.
    for (const char* text :
         {"{}", R"({"l": {"layerIndex": 1}})",
          R"({"l": {"_frameDatas": {"f": {"frame": -4}, "g": {"frame": -2, "shapeDatas": {}}}}})"}) {
        const auto data = read(text);
        ASSERT_TRUE(data) << text;
        EXPECT_TRUE(data->getFrameIndex().empty()) << text;
        EXPECT_EQ(data->getMaxFrame(), 0) << text;
    }
}

TEST_F(FlashData, GetFrameDataReplacesTheListOnlyForAFrameThatHasElements) {
    const auto data = read({{.frames = {{.frame = 2, .elements = {shape("a", 1, 0)}}}}});
    ASSERT_TRUE(data);
    // Two placeholders make a wrongly cleared list visible. A caller has to look at the result,
    // because after false the list still holds whatever it held before.
    CFlashData::ElementList list = {FlashElementData::create(), FlashElementData::create()};
    EXPECT_FALSE(data->getFrameData(1, list));
    EXPECT_EQ(list.size(), 2u);
    EXPECT_TRUE(data->getFrameData(2, list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->value, "a");
}

struct ChainCase {
    const char* what;
    std::vector<KeyframeLayer> layers;
    const char* expected;
};

TEST_F(FlashData, LinksTheKeyframesOfAnElementIntoChains) {
    // A keyframe ends one frame before its successor: b at 10 gives a@9. In the third case no new
    // keyframe tweens, so the ended a (id 1) and b (id 2) take from the back of the new list: a
    // gets d, b gets c. In the fourth, c follows a by id at 5 and b ends with no successor; at 8,
    // d follows c by id, and e and f find no chain that ended there, so they are indexed as heads.
    const ChainCase cases[] = {
        {"tweened keyframes of one element form one chain",
         {{.frames = {{0, {shape("a", 5, 1)}}, {10, {shape("b", 5, 1)}}, {20, {shape("c", 5, 1)}}}}},
         "0:a | a>b@9 b>c@19 c@0"},
        {"a keyframe that does not tween starts a new chain, which continues the ended one",
         {{.frames = {{0, {shape("a", 5, 1)}}, {10, {shape("b", 5, 0)}}}}},
         "0:a | a>b@9 b@0"},
        {"ended chains, in ascending id, take the new elements from the last one",
         {{.frames = {{0, {shape("a", 1, 0), shape("b", 2, 0)}}, {5, {shape("c", 3, 0), shape("d", 4, 0)}}}}},
         "0:a,b | a>d@4 d@0 b>c@4 c@0"},
        {"an ended chain with nothing to take just ends, and leftovers are new heads",
         {{.frames = {{0, {shape("a", 1, 0), shape("b", 2, 0)}},
                      {5, {shape("c", 1, 1)}},
                      {8, {shape("d", 1, 1), shape("e", 9, 0), shape("f", 8, 0)}}}}},
         "0:a,b 8:e,f | a>c@4 c>d@7 d@0 b@4 e@0 f@0"},
        {"frames of one number merge in document order",
         {{.frames = {{0, {shape("a", 1, 0)}}, {4, {shape("b", 1, 1)}}, {0, {shape("c", 2, 0)}}}}},
         "0:a,c | a>b@3 b@0 c@3"},
        {"layers link apart, in ascending index, whatever the order of the file",
         {{.layerIndex = 1, .frames = {{0, {shape("b", 1, 0)}}, {3, {shape("d", 1, 1)}}}},
          {.layerIndex = 0, .frames = {{0, {shape("a", 1, 0)}}, {3, {shape("c", 1, 1)}}}}},
         "0:a,b | a>c@2 c@0 b>d@2 d@0"},
        {"nested animations are indexed where they are and never linked",
         {{.frames = {{0, {shape("a.ani", 1, 1, 1)}}, {6, {shape("b.ani", 1, 1, 1)}}}}},
         "0:a.ani 6:b.ani | a.ani@0 b.ani@0"},
    };
    for (const ChainCase& c : cases) {
        const auto data = read(c.layers);
        ASSERT_TRUE(data) << c.what;
        EXPECT_EQ(describe(*data), c.expected) << c.what;
    }
}

TEST_F(FlashData, FailsOnTextThatIsNoSuchAnimation) {
    // Opens everything around one shape, and "end" closes those five braces, so the text between
    // them is the only thing that can be wrong.
    const std::string element = R"({"l": {"_frameDatas": {"f": {"shapeDatas": {"s": )";
    const std::string end = "}}}}}";
    // Apart from the first, each entry has a valid value, so the failure can only come from its
    // second member. 1.5 is a number but no integer, and 1e300 is beyond the range of a float or
    // an int.
    const char* const members[] = {
        R"("value": 5)",
        R"("value": "a.png", "x": "3")",
        R"("value": "a.png", "version": 1.5)",
        R"("value": "a.png", "type": true)",
        R"("value": "a.png", "alpha": 1e300)",
        R"("value": "a.png", "easeType": [1])",
        R"("value": "a.png", "scaleX": null)",
    };
    // 1e3 is refused although it equals 1000: an integer member has to be written as an integer.
    // The "{}" that the earlier test accepts shows that an empty object is fine where an empty
    // text or an array is not.
    std::vector<std::string> texts = {
        "",
        "{",
        "[]",
        R"({"l": []})",
        R"({"l": {"layerIndex": "2"}})",
        R"({"l": {"layerIndex": 1e3}})",
        R"({"l": {"h": "high"}})",
        R"({"l": {"_frameDatas": []}})",
        R"({"l": {"_frameDatas": {"f": 3}}})",
        R"({"l": {"_frameDatas": {"f": {"frame": 1.5}}}})",
        R"({"l": {"_frameDatas": {"f": {"shapeDatas": [{}]}}}})",
        element + "[]" + end,
        // An element with no file name.
        element + R"({"x": 1})" + end,
        element + R"({"value": ""})" + end,
    };
    for (const char* member : members) {
        texts.push_back(element + "{" + member + "}" + end);
    }
    // The id overflows: 2147483647 + 10000.
    texts.push_back(R"({"l": {"layerIndex": 1, "_frameDatas": {"f": {"shapeDatas": {"s": {"value": "a.png",
        "version": 2147483647}}}}}})");
    for (const std::string& text : texts) {
        EXPECT_FALSE(read(text)) << text;
    }
    // A file that does not exist gives null, not an animation without frames.
    EXPECT_FALSE(CFlashData::create(folder.path() + "missing.ani", true));

    // A failed read leaves nothing of an earlier one behind.
    auto data = eng::makeRef<CFlashData>();
    // Uses init() directly because create() makes a new object each time. The first read fills the
    // index and the pending images; the second stops at a value that is a number and must leave
    // the index, the pending images and the path empty.
    ASSERT_TRUE(data->init(
        folder.write("good.ani", writeKeyframeFile({{.frames = {{0, {shape("a", 1, 0)}}}}})), true));
    EXPECT_FALSE(data->init(folder.write("bad.ani", element + R"({"value": 1})" + end), true));
    EXPECT_TRUE(data->getFrameIndex().empty());
    EXPECT_TRUE(data->getPendingImages().empty());
    EXPECT_EQ(data->getPath(), "");
}

TEST_F(FlashData, DeepNestingNeitherOverflowsNorCounts) {
    // At this depth a reader that called itself once per level would run out of stack. The
    // brackets must be refused, the nested objects below must be skipped.
    constexpr int kDepth = 200000;
    EXPECT_FALSE(read(std::string(kDepth, '[') + std::string(kDepth, ']')));
    // Members that the reader does not know may hold anything.
    std::string deep;
    for (int level = 0; level < kDepth; ++level) {
        deep += R"({"a":)";
    }
    deep += "1" + std::string(kDepth, '}');
    // The deep value stands once in the layer, before "_frameDatas", and once in the shape, after
    // "value". The reader has to find its place again after both, or frame 1 would be lost.
    const auto data = read(R"({"l": {"extra": )" + deep + R"(, "_frameDatas": {"f": {"frame": 1,
        "shapeDatas": {"s": {"value": "a.png", "more": )" +
                           deep + "}}}}}}");
    ASSERT_TRUE(data);
    EXPECT_EQ(describe(*data), "1:a.png | a.png@0");
}

TEST_F(FlashData, AVeryLongChainIsBuiltAndReleasedWithoutRecursion) {
    constexpr int kLength = 100000;
    KeyframeLayer layer;
    // One keyframe per frame, all with the same id and a tween, so they form a single chain whose
    // head is at frame 0.
    for (int frame = 0; frame < kLength; ++frame) {
        layer.frames.push_back({frame, {shape("spark.png", 1, 1)}});
    }
    // Creates the shared file utilities before counting. If the read were the first to need them,
    // whatever they keep alive would be counted as left over at the end.
    eng::FileUtils::getInstance();
    const long before = eng::Ref::getLiveCount();
    auto data = read({layer});
    ASSERT_TRUE(data);
    // A reference still in the pool would hold objects past "data = nullptr" and spoil both counts
    // below.
    eng::drainAutoreleasePool();
    int length = 0;
    CFlashData::ElementList heads;
    ASSERT_TRUE(data->getFrameData(0, heads));
    const FlashElementData* last = nullptr;
    for (const FlashElementData* link = heads[0].get(); link; link = link->getNext()) {
        last = link;
        ++length;
    }
    EXPECT_EQ(length, kLength);
    EXPECT_EQ(last->frame, kLength - 1);
    EXPECT_EQ(data->getMaxFrame(), kLength - 1);

    // A keyframe that a player still holds keeps its part of the chain.
    eng::RefPtr<FlashElementData> held = heads[0].get();
    // heads still owns the first keyframe, so the part already walked stays alive meanwhile. After
    // 50000 steps held is the keyframe of frame 50000, and frames 50000 to 99999 are the 50000
    // counted below.
    for (int step = 0; step < kLength / 2; ++step) {
        held = held->getNext();
    }
    // With both owners gone, the 50000 keyframes before held are released in one go. A release
    // that recursed from keyframe to keyframe would exhaust the stack here.
    heads.clear();
    data = nullptr;
    int rest = 0;
    for (const FlashElementData* link = held.get(); link; link = link->getNext()) {
        ++rest;
    }
    EXPECT_EQ(rest, kLength / 2);
    held = nullptr;
    EXPECT_EQ(eng::Ref::getLiveCount(), before);
}

TEST_F(FlashData, ARelinkedKeyframeReleasesTheChainItLeaves) {
    const long before = eng::Ref::getLiveCount();
    {
        auto head = eng::makeRef<FlashElementData>();
        auto link = head.get();
        for (int step = 0; step < 50000; ++step) {
            auto next = eng::makeRef<FlashElementData>();
            // next goes out of scope after each round, so the link must hold a reference of its
            // own; the plain pointer link owns nothing.
            link->setNext(next.get());
            link = next.get();
        }
        // Null is ignored and the old link stays, so a chain can be redirected this way but not
        // cut.
        head->setNext(nullptr);
        EXPECT_NE(head->getNext(), nullptr);
        head->setNext(eng::makeRef<FlashElementData>().get());
        EXPECT_EQ(head->getNext()->getNext(), nullptr);
        // The 50000 old followers are gone; head and its new successor are the two that remain.
        EXPECT_EQ(eng::Ref::getLiveCount(), before + 2);
    }
    EXPECT_EQ(eng::Ref::getLiveCount(), before);
}

TEST_F(FlashData, AnAsynchronousReadRecordsImagesAndNestedFiles) {
    // The spark.png of frame 4 has the id of the one at frame 0 and tweens, so the two are linked
    // and wait for the same image.
    const auto data = eng::RefPtr<CFlashData>(CFlashData::create(
        folder.write("effect.ani",
                     writeKeyframeFile({{.frames = {{0,
                                                     {shape("spark.png", 1, 0), shape("glow.png", 2, 0),
                                                      shape("ring.ani", 3, 0, 1)}},
                                                    {4,
                                                     {shape("spark.png", 1, 1), shape("ring.ani", 3, 0, 1),
                                                      shape("sub/wave.ani", 4, 0, 1)}}}}})),
        true));
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->isAsync());
    EXPECT_TRUE(data->isReleasable());
    // As players find them: a value with a "/" is a path of its own.
    EXPECT_EQ(data->getNestedPaths(),
              (std::vector<std::string>{data->getDirectory() + "/ring.ani", "sub/wave.ani"}));
    // A reference to the live map, so the checks below see it change. Its keys are full image
    // paths, and each entry lists the keyframes that wait for that image.
    const auto& pending = data->getPendingImages();
    ASSERT_EQ(pending.size(), 2u);
    const std::string spark = data->getDirectory() + "/spark.png";
    ASSERT_EQ(pending.count(spark), 1u);
    EXPECT_EQ(pending.at(spark).size(), 2u);

    const auto texture = eng::makeRef<eng::Texture2D>();
    // Neither a null texture nor a path that no keyframe waits for settles anything, so both
    // entries stay.
    data->loadTexture(nullptr, spark);
    data->loadTexture(texture.get(), data->getDirectory() + "/other.png");
    EXPECT_EQ(pending.size(), 2u);
    // Taken out beforehand, because loadTexture() removes the entry and its list with it.
    const auto first = pending.at(spark)[0];
    const auto second = pending.at(spark)[1];
    data->loadTexture(texture.get(), spark);
    EXPECT_EQ(pending.count(spark), 0u);
    EXPECT_EQ(first->getTexture(), texture.get());
    EXPECT_EQ(second->getTexture(), texture.get());
    EXPECT_EQ(first->getNext(), second.get());
}

TEST_F(FlashData, APathWithoutASlashIsItsOwnDirectory) {
    auto data = eng::makeRef<CFlashData>();
    eng::FileUtils::getInstance()->reset();
    // Lets the bare name be found in the temporary folder, so that init() is given a path with no
    // slash in it.
    eng::FileUtils::getInstance()->setPackagePath(folder.path());
    folder.write("effect.ani", writeKeyframeFile({{.frames = {{0, {shape("spark.png", 1, 0)}}}}}));
    ASSERT_TRUE(data->init("effect.ani", true));
    // TearDown() of this fixture leaves the file utilities alone, so the package path is undone
    // here.
    eng::FileUtils::getInstance()->reset();
    EXPECT_EQ(data->getDirectory(), "effect.ani");
    EXPECT_EQ(data->getFrameIndex().at(0)[0]->path, "effect.ani/spark.png");
}

TEST_F(FlashData, ASynchronousReadLoadsTheImagesAtOnce) {
    // This read creates textures itself, which takes a current GL context.
    support::useGLContext();
    const std::string pixels(std::size_t{8} * 6 * 4, '\xff');
    folder.write("fx/spark.png", fixtures::png(8, 6, 4, pixels));
    // missing.png is never written, yet the read succeeds and leaves nothing pending.
    const auto data =
        read(writeKeyframeFile({{.frames = {{0, {shape("spark.png", 1, 0), shape("missing.png", 2, 0)}}}}}),
             false, "fx/effect.ani");
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->isAsync());
    EXPECT_TRUE(data->getPendingImages().empty());
    const auto& heads = data->getFrameIndex().at(0);
    ASSERT_NE(heads[0]->getTexture(), nullptr);
    EXPECT_EQ(heads[0]->getTexture()->getPixelsWide(), 8);
    EXPECT_EQ(heads[0]->getTexture()->getPixelsHigh(), 6);
    EXPECT_EQ(heads[0]->getTexture(), eng::TextureCache::getInstance()->getTextureForKey(heads[0]->path));
    eng::TextureCache::destroyInstance();
}

// The tween is dropped when no compared value differs between a keyframe and its next one. The
// anchor is not among the compared values, so a change of anchor alone still counts as no
// movement.
TEST_F(FlashData, CheckEaseTypeDropsOnlyATweenThatMovesNothing) {
    struct Case {
        const char* what;
        void (*change)(FlashElementData&);
        int easeType;
    };
    const Case cases[] = {
        {"all equal", [](FlashElementData&) {}, 0},
        {"x differs", [](FlashElementData& next) { next.x = 1; }, 1},
        {"alpha differs", [](FlashElementData& next) { next.alpha = 3; }, 1},
        {"scaleY differs", [](FlashElementData& next) { next.scaleY = 2; }, 1},
        {"only the anchor differs", [](FlashElementData& next) { next.anchorX = 0; }, 0},
    };
    for (const Case& c : cases) {
        auto element = eng::makeRef<FlashElementData>();
        auto next = eng::makeRef<FlashElementData>();
        element->easeType = next->easeType = 1;
        c.change(*next);
        element->setNext(next.get());
        element->checkEaseType();
        EXPECT_EQ(element->easeType, c.easeType) << c.what;
    }
    // Without a next keyframe there is nothing to compare, and the tween stays on.
    auto alone = eng::makeRef<FlashElementData>();
    alone->easeType = 1;
    alone->checkEaseType();
    EXPECT_EQ(alone->easeType, 1);
}

} // namespace
