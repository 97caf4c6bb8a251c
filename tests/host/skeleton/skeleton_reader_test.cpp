/*
 * Checks that the JSON and the binary reader turn the same figure into equal skeleton data, and
 * that both refuse broken input with a null result and a message. The expectSame overloads walk
 * two results in step, from the skeleton down to single keys. The refusal tests start from
 * something valid, change one thing and look for a fragment of the message. Attachments are
 * resolved through the fixture's loader, so a region missing from the atlas makes the reading fail
 * too.
 */
#include "skeleton/skeleton_reader.h"

#include "engine/files/file_utils.h"
#include "skeleton/atlas.h"
#include "tests/host/skeleton/figure.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <limits>

namespace skel {
namespace {

// Exact equality is meant here and below: both forms hold the same floats and go through the same
// scaling, so no rounding difference is expected.
void expectSame(const Color& read, const Color& expected) {
    EXPECT_EQ(read.r, expected.r);
    EXPECT_EQ(read.g, expected.g);
    EXPECT_EQ(read.b, expected.b);
    EXPECT_EQ(read.a, expected.a);
}

void expectSame(const Attachment& read, const Attachment& expected) {
    // Names the attachment in a failure message, since the checks below are shared by all of them.
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(read.type, expected.type);
    EXPECT_EQ(read.name, expected.name);
    EXPECT_EQ(read.path, expected.path);
    expectSame(read.color, expected.color);
    // Both readings use one loader over one atlas, so the same region has to be the same object,
    // not just an equal one.
    EXPECT_EQ(read.region, expected.region);
    // Pointers to members let one loop cover the float fields; a new float field of Attachment has
    // to be added to this list to be compared.
    for (const auto field : {&Attachment::x, &Attachment::y, &Attachment::rotation, &Attachment::scaleX,
                             &Attachment::scaleY, &Attachment::width, &Attachment::height}) {
        EXPECT_EQ(read.*field, expected.*field);
    }
    EXPECT_EQ(read.vertices, expected.vertices);
    EXPECT_EQ(read.uvs, expected.uvs);
    EXPECT_EQ(read.triangles, expected.triangles);
    for (int index = 0; index < 8; ++index) {
        EXPECT_EQ(read.offset[index], expected.offset[index]);
    }
}

// Field by field, with the references between the parts compared by index.
void expectSame(const SkeletonData& read, const SkeletonData& expected) {
    EXPECT_EQ(read.name, expected.name);
    // A fatal check, as the loop indexes both lists by the length of the first. It leaves only
    // this function, not the test that called it.
    ASSERT_EQ(read.bones.size(), expected.bones.size());
    for (std::size_t index = 0; index < read.bones.size(); ++index) {
        const BoneData& bone = read.bones[index];
        const BoneData& other = expected.bones[index];
        EXPECT_EQ(bone.name, other.name);
        // The parent is an index, so it can be compared directly although the two figures have
        // separate bones.
        EXPECT_EQ(bone.parent, other.parent);
        for (const auto field : {&BoneData::length, &BoneData::x, &BoneData::y, &BoneData::rotation,
                                 &BoneData::scaleX, &BoneData::scaleY}) {
            EXPECT_EQ(bone.*field, other.*field) << bone.name;
        }
    }
    ASSERT_EQ(read.slots.size(), expected.slots.size());
    for (std::size_t index = 0; index < read.slots.size(); ++index) {
        EXPECT_EQ(read.slots[index].name, expected.slots[index].name);
        EXPECT_EQ(read.slots[index].bone, expected.slots[index].bone);
        expectSame(read.slots[index].color, expected.slots[index].color);
        EXPECT_EQ(read.slots[index].attachment, expected.slots[index].attachment);
        EXPECT_EQ(read.slots[index].blend, expected.slots[index].blend);
    }
    ASSERT_EQ(read.skins.size(), expected.skins.size());
    for (std::size_t index = 0; index < read.skins.size(); ++index) {
        const Skin& skin = *read.skins[index];
        const Skin& other = *expected.skins[index];
        EXPECT_EQ(skin.name, other.name);
        // Equal sizes are what allow the loop below to test only one of its two iterators for the
        // end.
        ASSERT_EQ(skin.attachments.size(), other.attachments.size());
        for (auto at = skin.attachments.begin(), to = other.attachments.begin(); at != skin.attachments.end();
             ++at, ++to) {
            // The key is compared as well as the attachment, so one filed under the wrong slot or
            // name shows up even when its contents are right.
            EXPECT_EQ(at->first, to->first);
            expectSame(*at->second, *to->second);
        }
    }
    // Each figure points to a skin of its own, so only the presence of a default skin can be
    // compared; its contents were covered above.
    EXPECT_EQ(read.defaultSkin != nullptr, expected.defaultSkin != nullptr);
    ASSERT_EQ(read.events.size(), expected.events.size());
    for (std::size_t index = 0; index < read.events.size(); ++index) {
        EXPECT_EQ(read.events[index]->name, expected.events[index]->name);
        EXPECT_EQ(read.events[index]->intValue, expected.events[index]->intValue);
        EXPECT_EQ(read.events[index]->floatValue, expected.events[index]->floatValue);
        EXPECT_EQ(read.events[index]->stringValue, expected.events[index]->stringValue);
    }
    ASSERT_EQ(read.animations.size(), expected.animations.size());
    for (std::size_t index = 0; index < read.animations.size(); ++index) {
        const Animation& animation = read.animations[index];
        const Animation& other = expected.animations[index];
        EXPECT_EQ(animation.name, other.name);
        EXPECT_EQ(animation.duration, other.duration);
        // Timelines are matched by position, so both readers have to produce them in the same
        // order.
        ASSERT_EQ(animation.timelines.size(), other.timelines.size());
        for (std::size_t line = 0; line < animation.timelines.size(); ++line) {
            const Timeline& timeline = animation.timelines[line];
            const Timeline& same = other.timelines[line];
            // Gives, for example, "walk 4" in the message for the fifth timeline of that
            // animation.
            SCOPED_TRACE(animation.name + " " + std::to_string(line));
            EXPECT_EQ(timeline.type, same.type);
            EXPECT_EQ(timeline.target, same.target);
            EXPECT_EQ(timeline.times, same.times);
            EXPECT_EQ(timeline.values, same.values);
            EXPECT_EQ(timeline.names, same.names);
            ASSERT_EQ(timeline.events.size(), same.events.size());
            for (std::size_t key = 0; key < timeline.events.size(); ++key) {
                // The event behind a key belongs to its own figure, so the names are compared and
                // not the pointers.
                EXPECT_EQ(timeline.events[key].data->name, same.events[key].data->name);
                EXPECT_EQ(timeline.events[key].time, same.events[key].time);
                EXPECT_EQ(timeline.events[key].intValue, same.events[key].intValue);
                EXPECT_EQ(timeline.events[key].floatValue, same.events[key].floatValue);
                EXPECT_EQ(timeline.events[key].stringValue, same.events[key].stringValue);
            }
        }
    }
}

class SkeletonReaderTest : public testing::Test {
protected:
    // Has to stay above the loader, which is built from it: members are initialised in the order
    // they are declared.
    std::unique_ptr<Atlas> atlas = Atlas::read(figure::kAtlas, "");
    AtlasAttachmentLoader loader{*atlas};
};

TEST_F(SkeletonReaderTest, BothFormsGiveTheSameScaledFigure) {
    std::string error;
    // A scale other than 1, so that a length left unscaled or an angle scaled by mistake gives a
    // wrong number below.
    const auto json = readJson(figure::kJson, loader, 2, &error);
    ASSERT_NE(json, nullptr) << error;
    const auto binary = readBinary(figure::binary(), loader, 2, &error);
    ASSERT_NE(binary, nullptr) << error;
    // Once the two are known to be equal, the checks below need to look at one of them only.
    expectSame(*binary, *json);

    // Positions, lengths, sizes and translations are scaled; angles, scales and uvs are not.
    const SkeletonData& data = *json;
    EXPECT_EQ(data.bones[0].x, 10);
    EXPECT_EQ(data.bones[1].length, 80);
    EXPECT_EQ(data.bones[1].y, 20);
    EXPECT_EQ(data.bones[1].rotation, 90);
    EXPECT_EQ(data.bones[2].scaleX, 2);
    const Attachment* torso = data.defaultSkin->find(0, "torso");
    ASSERT_NE(torso, nullptr);
    // 64 * 2, and x is 2 * 2, while the rotation stays at the 90 of the file.
    EXPECT_EQ(torso->width, 128);
    EXPECT_EQ(torso->x, 4);
    EXPECT_EQ(torso->rotation, 90);
    const Attachment* cape = data.defaultSkin->find(1, "cape");
    ASSERT_NE(cape, nullptr);
    EXPECT_EQ(cape->vertices, (std::vector<float>{0, 0, 40, 0, 0, 60, 40, 60}));
    // Values hold x and y of the keys one after another, without the times: the second key's 10
    // becomes 20.
    EXPECT_EQ(data.animations[0].timelines[0].values, (std::vector<float>{0, 0, 20, 0}));
    EXPECT_EQ(data.animations[0].timelines[1].values, (std::vector<float>{0, 30}));

    // Defaults and references as the files give them.
    EXPECT_EQ(data.slots[1].blend, BlendMode::Additive);
    // The red skin keeps the name "torso" for its attachment and differs in the path; the cape
    // gives no path and gets its name instead.
    EXPECT_EQ(data.findSkin("red")->find(0, "torso")->path, "torso-red");
    EXPECT_EQ(cape->path, "cape");
    // The latest key of any timeline counts: the colour's at 1, after the rotation's 0.5 and the
    // attachment's 0.75.
    EXPECT_EQ(data.animations[0].duration, 1);
    EXPECT_EQ(data.animations[1].duration, 2);
    // The key sets only the int, 1 in place of the event's 3; the float and the string come from
    // the event itself.
    const Event& step = data.animations[0].timelines.back().events.at(0);
    EXPECT_EQ(step.time, 0.25F);
    EXPECT_EQ(step.intValue, 1);
    EXPECT_EQ(step.floatValue, 0.5F);
    EXPECT_EQ(step.stringValue, "left");
    // A null in the JSON form is kept as an empty name, meaning that the slot shows nothing from
    // that key on.
    EXPECT_EQ(data.animations[0].timelines[4].names, (std::vector<std::string>{"cape", ""}));
}

// One edit of the valid JSON text and a fragment of the message it has to lead to.
struct Refusal {
    const char* from; // a text of the figure's JSON form
    const char* to;   // what takes its place
    const char* message;
};

TEST_F(SkeletonReaderTest, TheJsonFormRefusesWhatDoesNotHoldTogether) {
    // Only the first place where a text is found is changed, so it has to be long enough to pick
    // the right one. The negative width, for instance, takes the line break and brackets along to
    // reach the red skin's torso and not the default one. Some cases sit just past a limit: index
    // 4 in a mesh of vertices 0 to 3, or a length of 1e39, which a double holds and a float does
    // not.
    const Refusal cases[] = {
        {"\"skeleton\": 1", "\"skeleton\": 2", "version 2 is not supported, only 1"},
        {"\"skeleton\": 1,", "", "no \"skeleton\" version"},
        {"\"bones\": [", "\"bones\": [[", "not a JSON object"},
        {"\"parent\": \"root\"", "\"parent\": \"arm\"", "names bone \"arm\", which is not there before it"},
        {"{\"name\": \"arm\", \"parent\": \"hip\",", "{\"name\": \"arm\",",
         "bone \"arm\" has no parent before it"},
        {"{\"name\": \"root\", \"x\": 5},",
         "{\"name\": \"root\"}, {\"name\": \"root\", \"parent\": \"root\"},", "bone \"root\" is there twice"},
        {"\"length\": 40", "\"length\": 1e39", "not finite"},
        {"\"x\": 5}", "\"x\": \"5\"}", "\"x\" is not a number"},
        {"\"bone\": \"arm\", \"color\"", "\"bone\": \"leg\", \"color\"", "names bone \"leg\""},
        {"[1, 0.5, 0.25, 1]", "[1, 0.5, 2, 1]", "colour outside 0 to 1"},
        {"\"blend\": \"additive\"", "\"blend\": \"glow\"", "unknown blend \"glow\""},
        {"\"attachment\": \"torso\"}", "\"attachment\": \"tail\"}", "no attachment \"tail\" in any skin"},
        {"\"type\": \"mesh\"", "\"type\": \"curve\"", "unknown type \"curve\""},
        {"[0, 1, 2, 2, 1, 3]", "[0, 1, 2, 2, 1, 4]", "a vertex it does not have"},
        {"[0, 1, 2, 2, 1, 3]", "[0, 1, 2, 2, 1]", "three indexes per triangle"},
        {"[0, 1, 2, 2, 1, 3]", "[0, 1, 2, 2, 1, -3]", "a vertex it cannot have"},
        {"\"uvs\": [0, 1, 1, 1, 0, 0, 1, 0]", "\"uvs\": [0, 1, 1, 1, 0, 0]", "one u, v pair per vertex"},
        {"\"uvs\": [0, 1,", "\"uvs\": [0, 1.5,", "u or v outside 0 to 1"},
        {"\"vertices\": [0, 0, 20, 0, 0, 30, 20, 30]", "\"vertices\": [0, 0, 20, 0]",
         "from 3 to 65536 vertices"},
        {"\"width\": 64, \"height\": 96}\n    ]}", "\"width\": -64, \"height\": 96}\n    ]}",
         "negative size"},
        {"\"path\": \"torso-red\"", "\"path\": \"torso-blue\"", "has no region \"torso-blue\""},
        {"\"name\": \"red\"", "\"name\": \"default\"", "skin \"default\" is there twice"},
        {"[[0, 0], [0.5, 30]]", "[[0.5, 0], [0, 30]]", "out of time order"},
        {"[[0, 0], [0.5, 30]]", "[[-1, 0], [0.5, 30]]", "out of time order"},
        {"[0.5, 10, 0]", "[0.5, 10]", "not a time and 2 values"},
        {"\"rotate\": [[0, 0], [2, 45]]", "\"rotate\": []", "has no keys"},
        {"[0.75, null]", "[0.75, \"hat\"]", "switches to \"hat\", which no skin has for its slot"},
        {"[0.75, null]", "[0.75, 3]", "not a time and a name or null"},
        {"\"name\": \"step\", \"int\": 1", "\"name\": \"jump\", \"int\": 1", "names event \"jump\""},
        {"{\"name\": \"wave\"", "{\"name\": \"walk\"", "animation \"walk\" is there twice"},
    };
    for (const Refusal& refusal : cases) {
        // A fresh copy for each case, so that the edits do not add up.
        std::string text = figure::kJson;
        const std::size_t at = text.find(refusal.from);
        // Without this check, an edit whose text is no longer in the figure would fail later with
        // a misleading result.
        ASSERT_NE(at, std::string::npos) << refusal.from;
        text.replace(at, std::string(refusal.from).size(), refusal.to);
        std::string error;
        EXPECT_EQ(readJson(text, loader, 1, &error), nullptr) << refusal.to;
        EXPECT_NE(error.find(refusal.message), std::string::npos) << refusal.to << ": " << error;
    }
    std::string error;
    EXPECT_EQ(readJson(R"({"skeleton": 1})", loader, 1, &error), nullptr);
    // The whole message is compared here, which also fixes its "skeleton: " prefix.
    EXPECT_EQ(error, "skeleton: there are no bones");
    // The file is fine, but the root's x becomes 5 * 1e38, above the largest float of about
    // 3.4e38, so values are checked after scaling too.
    EXPECT_EQ(readJson(figure::kJson, loader, 1e38F, &error), nullptr);
    EXPECT_NE(error.find("not finite"), std::string::npos) << error;
    // Nesting deeper than any stack could take by recursion.
    EXPECT_EQ(readJson("{\"skeleton\": 1, \"bones\": " + std::string(1'000'000, '['), loader, 1, &error),
              nullptr);
    EXPECT_EQ(error, "skeleton: not a JSON object");
}

TEST_F(SkeletonReaderTest, AMeshMayHaveThousandsOfVertices) {
    std::string vertices;
    std::string uvs;
    std::string triangles;
    // Vertices lie along a line at y 1 and have their uvs in the middle of the region. The indexes
    // count down from 2999 to 0, which makes 1000 triangles and puts the highest valid index
    // first.
    for (int vertex = 0; vertex < 3'000; ++vertex) {
        vertices += (vertex ? ", " : "") + std::to_string(vertex) + ", 1";
        uvs += vertex ? ", 0.5, 0.5" : "0.5, 0.5";
        triangles += (vertex ? ", " : "") + std::to_string(2'999 - vertex);
    }
    const std::string text =
        R"({"skeleton": 1, "bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
        "skins": [{"name": "default", "attachments": [{"slot": "s", "name": "cape", "type": "mesh",
        "vertices": [)" +
        vertices + R"(], "uvs": [)" + uvs + R"(], "triangles": [)" + triangles + "]}]}]}";
    std::string error;
    const auto data = readJson(text, loader, 1, &error);
    ASSERT_NE(data, nullptr) << error;
    const Attachment* cape = data->defaultSkin->find(0, "cape");
    EXPECT_EQ(cape->vertexCount(), 3'000);
    EXPECT_EQ(cape->triangles.front(), 2'999);
    // Halfway across the cape's region: 0.25 + 0.5 * 0.125.
    EXPECT_FLOAT_EQ(cape->uvs[0], 0.3125F);
}

// A figure of one bone and nothing else, with the bone's parent and length as given.
figure::Bytes oneBone(std::int32_t parent, float length = 0) {
    figure::Bytes out;
    // After the signature and version come the name "x", a count of one bone, and the bone itself,
    // with no offset, no rotation and scales of 1.
    out.raw("QZSK").u32(1).text("x").u32(1).text("root").i32(parent).floats(length, 0, 0, 0, 1, 1);
    return out;
}

TEST_F(SkeletonReaderTest, TheBinaryFormRefusesWhatDoesNotHoldTogether) {
    // Closes a head with the four counts that follow the bones: slots, skins, events and
    // animations, all zero here. The head is taken by value and the result is a string of its own,
    // so nothing refers to the builder afterwards.
    const auto withTail = [](figure::Bytes head, std::uint32_t slots = 0) {
        return head.u32(slots).u32(0).u32(0).u32(0).bytes();
    };
    // The first case has an empty message and is the one that must be accepted: it shows that the
    // head and tail are valid, so the refusals come from what the others change. Several use an
    // index just past the end, such as bone 1 where only bone 0 exists, or slot 0 and event 0
    // where there are none. The file with version 2 stops right after it, so the version has to be
    // judged before anything else is read.
    const std::pair<std::string, const char*> cases[] = {
        {withTail(oneBone(-1)), ""},
        {"QZSJ" + withTail(oneBone(-1)).substr(4), "not a binary skeleton file"},
        {figure::Bytes().raw("QZSK").u32(2).bytes(), "version 2 is not supported, only 1"},
        {withTail(oneBone(0)), "must be the root"},
        {withTail(oneBone(-1, std::numeric_limits<float>::quiet_NaN())), "not finite"},
        {withTail(oneBone(-1, std::numeric_limits<float>::infinity())), "not finite"},
        {oneBone(-1).u32(0xffffffff).bytes(), "the slots counts more than the file holds"},
        {withTail(oneBone(-1)) + "!", "goes on after its animations"},
        {oneBone(-1).u32(1).text("s").u32(1).floats(1, 1, 1, 1).text("").u8(0).u32(0).u32(0).u32(0).bytes(),
         "slot \"s\" has no bone"},
        {oneBone(-1).u32(1).text("s").u32(0).floats(1, 1, 1, 1).text("").u8(4).bytes(), "unknown blend"},
        {oneBone(-1)
             .u32(0)
             .u32(1)
             .text("default")
             .u32(1)
             .u32(0)
             .text("a")
             .u8(0)
             .text("")
             .floats(1, 1, 1, 1)
             .floats(0, 0, 0, 1, 1, 1, 1)
             .u32(0)
             .u32(0)
             .bytes(),
         "is on no slot"},
        {oneBone(-1).u32(0).u32(0).u32(0).u32(1).text("a").u32(1).u8(6).u32(0).bytes(), "unknown type"},
        {oneBone(-1)
             .u32(0)
             .u32(0)
             .u32(0)
             .u32(1)
             .text("a")
             .u32(1)
             .u8(5)
             .u32(1)
             .f32(0)
             .u32(0)
             .i32(0)
             .f32(0)
             .text("")
             .bytes(),
         "fires an unknown event"},
        {oneBone(-1).u32(0).u32(0).u32(0).u32(1).text("a").u32(1).u8(0).u32(3).u32(1).floats(0, 1, 1).bytes(),
         "is on no bone"},
    };
    for (const auto& [bytes, message] : cases) {
        std::string error;
        const auto data = readBinary(bytes, loader, 1, &error);
        // An empty message marks the file that has to be read.
        if (*message == '\0') {
            EXPECT_NE(data, nullptr) << error;
            continue;
        }
        EXPECT_EQ(data, nullptr) << message;
        EXPECT_NE(error.find(message), std::string::npos) << message << ": " << error;
    }

    // Every shortened file is refused as one, and a mesh's counts are bounded by the bytes there.
    const std::string whole = figure::binary();
    // From the empty file up to the one that lacks only its last byte, so the cut falls inside
    // every field once.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        std::string error;
        // Fatal, so that one missing bounds check does not give a failure for each of the sizes
        // after it.
        ASSERT_EQ(readBinary(whole.substr(0, size), loader, 1, &error), nullptr) << size;
        ASSERT_FALSE(error.empty());
    }
    std::string error;
    // Valid up to the mesh's vertex count, after which no bytes follow. With four floats per
    // vertex, 0x10000001 vertices take 0x100000010 bytes, which cut to 32 bits would look like 16,
    // so the count has to be bounded without such a wrap and before any memory is set aside for
    // it.
    const std::string hugeMesh = oneBone(-1)
                                     .u32(1)
                                     .text("s")
                                     .u32(0)
                                     .floats(1, 1, 1, 1)
                                     .text("")
                                     .u8(0)
                                     .u32(1)
                                     .text("default")
                                     .u32(1)
                                     .u32(0)
                                     .text("m")
                                     .u8(1)
                                     .text("")
                                     .floats(1, 1, 1, 1)
                                     .u32(0x10000001)
                                     .bytes();
    EXPECT_EQ(readBinary(hugeMesh, loader, 1, &error), nullptr);
    EXPECT_NE(error.find("counts more than the file holds"), std::string::npos) << error;
}

TEST_F(SkeletonReaderTest, FilesAreReadThroughThePackageAndAMissingOneGivesNull) {
    const support::TemporaryFolder folder;
    // The file utilities are shared by the process, so what an earlier test set is dropped first.
    eng::FileUtils::getInstance()->reset();
    eng::FileUtils::getInstance()->setPackagePath(folder.path());
    folder.write("Skeleton/hero.json", figure::kJson);
    folder.write("Skeleton/hero.skel", figure::binary());
    std::string error;
    EXPECT_NE(readJsonFile("Skeleton/hero.json", loader, 1, &error), nullptr) << error;
    EXPECT_NE(readBinaryFile("Skeleton/hero.skel", loader, 1, &error), nullptr) << error;
    EXPECT_EQ(readBinaryFile("Skeleton/hero.json", loader, 1, &error), nullptr);
    // The content decides and not the file's name: the JSON text fails on the signature.
    EXPECT_EQ(error, "skeleton: not a binary skeleton file");
    EXPECT_EQ(readJsonFile("Skeleton/gone.json", loader, 1, &error), nullptr);
    // A missing file is reported with its path, apart from the "skeleton: " messages about
    // content.
    EXPECT_EQ(error, "cannot read Skeleton/gone.json");
    // This fixture has no TearDown, and the package folder goes away with the test, so the path
    // must not stay behind.
    eng::FileUtils::getInstance()->reset();
}

} // namespace
} // namespace skel
