/*
 * Checks and completes skeleton data after parsing, ties its attachments to atlas regions, and
 * opens skeleton files for the JSON and binary readers. finish runs the checks in an order where
 * later ones lean on earlier ones, and changes the data in place as it goes: it scales lengths,
 * picks the default skin and fills in durations. A failed check throws Refused from any depth.
 * Attachments go to the loader last, when the whole skeleton has passed.
 */
#include "skeleton/skeleton_reader.h"

#include "engine/files/file_utils.h"
#include "skeleton/atlas.h"
#include "skeleton/reading.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <set>

namespace skel {
namespace reading {
namespace {

// The limits themselves are allowed. The negated test also refuses NaN, for which both comparisons
// are false.
void checkColor(const Color& color, const std::string& what) {
    for (const float channel : {color.r, color.g, color.b, color.a}) {
        if (!(channel >= 0 && channel <= 1)) {
            refuse(what + " has a colour outside 0 to 1");
        }
    }
}

// Names must be unique because the lookups return the first match, which would hide a second item
// of the same name.
template <class Items, class Name>
void checkNames(const Items& items, Name nameOf, const std::string& kind) {
    std::set<std::string> seen;
    for (const auto& item : items) {
        const std::string& name = nameOf(item);
        if (name.empty()) {
            refuse("a " + kind + " has no name");
        }
        if (!seen.insert(name).second) {
            refuse(kind + " " + quoted(name) + " is there twice");
        }
    }
}

// The slots and names of the attachments of every skin.
using Attachable = std::set<std::pair<int, std::string>>;

// Merges the skins' keys into one set, so a pair present in several skins counts once. The skins
// have to be checked first, so that keys agree with the attachments' names.
Attachable attachable(const SkeletonData& data) {
    Attachable found;
    for (const auto& skin : data.skins) {
        for (const auto& entry : skin->attachments) {
            found.insert(entry.first);
        }
    }
    return found;
}

// Scales lengths and positions in place, so it must run once per data. Rotation and the scale
// factors are ratios or angles and are only checked.
void checkBones(SkeletonData& data, float scale) {
    if (data.bones.empty()) {
        refuse("there are no bones");
    }
    checkNames(
        data.bones, [](const BoneData& bone) -> const std::string& { return bone.name; }, "bone");
    for (std::size_t index = 0; index < data.bones.size(); ++index) {
        BoneData& bone = data.bones[index];
        const std::string what = "bone " + quoted(bone.name);
        // Bone 0 must have parent -1, and bone 2 may have 0 or 1 but not 2 or -1. This leaves
        // exactly one root and no cycles, and lets world transforms be computed in a single pass.
        if (index == 0 ? bone.parent != -1 : bone.parent < 0 || bone.parent >= static_cast<int>(index)) {
            refuse(index == 0 ? what + " is first, so it must be the root"
                              : what + " has no parent before it");
        }
        // The check comes after the multiplication, so a product that overflows is refused too.
        bone.length = finite(bone.length * scale, what);
        bone.x = finite(bone.x * scale, what);
        bone.y = finite(bone.y * scale, what);
        finite(bone.rotation, what);
        finite(bone.scaleX, what);
        finite(bone.scaleY, what);
    }
}

void checkSlots(const SkeletonData& data, const Attachable& attachable) {
    checkNames(
        data.slots, [](const SlotData& slot) -> const std::string& { return slot.name; }, "slot");
    for (std::size_t index = 0; index < data.slots.size(); ++index) {
        const SlotData& slot = data.slots[index];
        const std::string what = "slot " + quoted(slot.name);
        if (slot.bone < 0 || slot.bone >= static_cast<int>(data.bones.size())) {
            refuse(what + " has no bone");
        }
        checkColor(slot.color, what);
        // Any skin will do, not just the default one, so a slot can pass here and still show
        // nothing until that skin is set.
        if (!slot.attachment.empty() && !attachable.contains({static_cast<int>(index), slot.attachment})) {
            refuse(what + " has no attachment " + quoted(slot.attachment) + " in any skin");
        }
    }
}

// Prepares one attachment for the loader: it scales the geometry in place and makes sure the
// fields of its type are consistent.
void checkAttachment(Attachment& attachment, float scale, const std::string& what) {
    if (attachment.name.empty()) {
        refuse("an attachment has no name");
    }
    if (attachment.path.empty()) {
        // The loader finds the region by path, so a missing path falls back to the name.
        attachment.path = attachment.name;
    }
    checkColor(attachment.color, what);
    if (attachment.type == Attachment::Type::Region) {
        attachment.x = finite(attachment.x * scale, what);
        attachment.y = finite(attachment.y * scale, what);
        attachment.width = finite(attachment.width * scale, what);
        attachment.height = finite(attachment.height * scale, what);
        finite(attachment.rotation, what);
        finite(attachment.scaleX, what);
        finite(attachment.scaleY, what);
        // Tested after scaling, so a negative scale on a positive size is refused as well. Zero
        // passes.
        if (attachment.width < 0 || attachment.height < 0) {
            refuse(what + " has a negative size");
        }
        // Drops any mesh data from a region and makes room for four u, v pairs, which the atlas
        // loader fills in.
        attachment.vertices.clear();
        attachment.uvs.assign(8, 0.0F);
        attachment.triangles.clear();
        return;
    }
    const std::size_t count = attachment.vertices.size() / 2;
    // The odd-size test is needed because the division drops a leftover float: 7 floats would
    // count as 3 vertices.
    if (attachment.vertices.size() % 2 != 0 || count < 3 || count > kMostMeshVertices) {
        refuse(what + " does not have from 3 to " + std::to_string(kMostMeshVertices) + " vertices");
    }
    if (attachment.uvs.size() != attachment.vertices.size()) {
        refuse(what + " does not have one u, v pair per vertex");
    }
    if (attachment.triangles.empty() || attachment.triangles.size() % 3 != 0) {
        refuse(what + " does not have three indexes per triangle");
    }
    for (float& value : attachment.vertices) {
        value = finite(value * scale, what);
    }
    // These are fractions of the region, not of the atlas page; the atlas loader maps them later.
    // NaN is refused here too.
    for (const float value : attachment.uvs) {
        if (!(value >= 0 && value <= 1)) {
            refuse(what + " has a u or v outside 0 to 1");
        }
    }
    for (const unsigned short vertex : attachment.triangles) {
        // The indexes are unsigned, so only the upper bound needs a test.
        if (vertex >= count) {
            refuse(what + " has a triangle on a vertex it does not have");
        }
    }
}

void checkSkins(SkeletonData& data, float scale) {
    checkNames(
        data.skins, [](const auto& skin) -> const std::string& { return skin->name; }, "skin");
    // Chosen afresh here, whatever the reader left in it. Names are unique by now, so at most one
    // skin matches, and without one it stays null.
    data.defaultSkin = nullptr;
    for (const auto& skin : data.skins) {
        if (skin->name == "default") {
            data.defaultSkin = skin.get();
        }
        for (auto& [key, attachment] : skin->attachments) {
            const std::string what = "attachment " + quoted(key.second) + " of skin " + quoted(skin->name);
            if (key.first < 0 || key.first >= static_cast<int>(data.slots.size())) {
                refuse(what + " is on no slot");
            }
            // Skeleton::setSkin looks an attachment up again by its own name, which works only if
            // that name is also its key.
            if (!attachment || attachment->name != key.second) {
                refuse(what + " is not filed under its name");
            }
            checkAttachment(*attachment, scale, what);
        }
    }
}

// Zero for attachment and event timelines means that their values must be empty.
int valuesPerKey(Timeline::Type type) {
    switch (type) {
    case Timeline::Type::Translate:
    case Timeline::Type::Scale:
        return 2;
    case Timeline::Type::Rotate:
        return 1;
    case Timeline::Type::Color:
        return 4;
    case Timeline::Type::Attachment:
    case Timeline::Type::Event:
        return 0;
    }
    // Reached only by a value outside the enumeration.
    return 0;
}

// What timelines may refer to. Events are known by address, and attachments is a reference, so the
// set must outlive this.
struct Known {
    const Attachable& attachments;
    std::set<const EventData*> events;
};

// Checks one timeline against the bones, slots, attachments and events, and scales its
// translations in place. It refuses data that belongs to another type of timeline, such as names
// on a rotation.
void checkTimeline(const SkeletonData& data, const Known& known, Timeline& timeline, float scale,
                   const std::string& what) {
    const std::size_t keys = timeline.times.size();
    if (keys == 0) {
        refuse(what + " has no keys");
    }
    // Starting at 0 refuses negative times. Equal times are allowed: 0, 0.5, 0.5 passes, while
    // 0.5, 0.2 does not.
    float last = 0;
    for (const float time : timeline.times) {
        // NaN fails the comparison, but infinity would pass it, hence the second test.
        if (!(time >= last) || !std::isfinite(time)) {
            refuse(what + " has keys out of time order");
        }
        last = time;
    }
    const std::size_t width = valuesPerKey(timeline.type);
    // Three colour keys need exactly 12 values, for example.
    if (timeline.values.size() != keys * width) {
        refuse(what + " does not have the values of its keys");
    }
    const bool onBone = timeline.type == Timeline::Type::Translate ||
                        timeline.type == Timeline::Type::Rotate || timeline.type == Timeline::Type::Scale;
    const std::size_t targets = onBone ? data.bones.size() : data.slots.size();
    if (timeline.type != Timeline::Type::Event &&
        (timeline.target < 0 || timeline.target >= static_cast<int>(targets))) {
        refuse(what + (onBone ? " is on no bone" : " is on no slot"));
    }
    for (std::size_t index = 0; index < timeline.values.size(); ++index) {
        float& value = timeline.values[index];
        // Only translations are distances, so only they take the scale.
        value = finite(timeline.type == Timeline::Type::Translate ? value * scale : value, what);
        if (timeline.type == Timeline::Type::Color && !(value >= 0 && value <= 1)) {
            refuse(what + " has a colour outside 0 to 1");
        }
    }
    if (timeline.type == Timeline::Type::Attachment) {
        if (timeline.names.size() != keys) {
            refuse(what + " does not have a name per key");
        }
        for (const std::string& name : timeline.names) {
            // An empty name is a key that clears the slot. Others may come from any skin, as for
            // setup attachments.
            if (!name.empty() && !known.attachments.contains({timeline.target, name})) {
                refuse(what + " switches to " + quoted(name) + ", which no skin has for its slot");
            }
        }
    } else if (!timeline.names.empty()) {
        refuse(what + " has names");
    }
    if (timeline.type == Timeline::Type::Event) {
        if (timeline.events.size() != keys) {
            refuse(what + " does not have an event per key");
        }
        for (std::size_t index = 0; index < keys; ++index) {
            Event& event = timeline.events[index];
            // Compares addresses, so the event must point at this data's own entry; null is
            // refused as well.
            if (!known.events.contains(event.data)) {
                refuse(what + " fires an unknown event");
            }
            // The key's time replaces whatever the event held, so the two always agree.
            event.time = timeline.times[index];
            event.floatValue = finite(event.floatValue, what);
        }
    } else if (!timeline.events.empty()) {
        refuse(what + " has events");
    }
}

// A duration is the latest key of all the animation's timelines: ends at 0.8 and 1.5 give 1.5. An
// animation without timelines lasts 0.
void checkAnimations(SkeletonData& data, const Attachable& attachable, float scale) {
    Known known{attachable, {}};
    for (const auto& event : data.events) {
        known.events.insert(event.get());
    }
    checkNames(
        data.animations, [](const Animation& animation) -> const std::string& { return animation.name; },
        "animation");
    for (Animation& animation : data.animations) {
        animation.duration = 0;
        for (std::size_t index = 0; index < animation.timelines.size(); ++index) {
            Timeline& timeline = animation.timelines[index];
            checkTimeline(data, known, timeline, scale,
                          "timeline " + std::to_string(index) + " of animation " + quoted(animation.name));
            // checkTimeline has made sure that there is a last key and that it is the greatest, so
            // back() is valid here.
            animation.duration = std::max(animation.duration, timeline.times.back());
        }
    }
}

} // namespace

// Converts before testing, because a finite double may not fit a float: 1e39 becomes infinity and
// is refused. Callers that only need the check ignore the result.
float finite(double value, const std::string& what) {
    const auto single = static_cast<float>(value);
    if (!std::isfinite(single)) {
        refuse(what + " has a number that is not finite");
    }
    return single;
}

// Takes ownership, so a refusal destroys the data on the way out. Lengths are multiplied in place
// and must not pass through here twice.
std::unique_ptr<SkeletonData> finish(std::unique_ptr<SkeletonData> data, AttachmentLoader& loader,
                                     float scale) {
    // Zero and negative scales pass this test.
    if (!std::isfinite(scale)) {
        refuse("the scale is not finite");
    }
    checkBones(*data, scale);
    // Comes before the slots because the set of attachable names is built from checked skins; it
    // needs only the number of slots.
    checkSkins(*data, scale);
    const Attachable attachments = attachable(*data);
    checkSlots(*data, attachments);
    checkNames(
        data->events, [](const auto& event) -> const std::string& { return event->name; }, "event");
    for (const auto& event : data->events) {
        finite(event->floatValue, "event " + quoted(event->name));
    }
    checkAnimations(*data, attachments, scale);
    for (const auto& skin : data->skins) {
        for (auto& [key, attachment] : skin->attachments) {
            // Runs after scaling and after the path fallback, both of which the loader's work
            // depends on.
            if (!loader.configure(*attachment)) {
                refuse("attachment " + quoted(attachment->name) + " has no region " +
                       quoted(attachment->path));
            }
        }
    }
    return data;
}

} // namespace reading

// Finds the region and works out the final texture coordinates, plus the corners for a region
// attachment. False means no region has that path, and the attachment is then unchanged.
bool AtlasAttachmentLoader::configure(Attachment& attachment) {
    const AtlasRegion* region = _atlas.findRegion(attachment.path);
    if (!region) {
        return false;
    }
    // A plain pointer that owns nothing.
    attachment.region = region;
    if (attachment.type == Attachment::Type::Mesh) {
        for (std::size_t index = 0; index + 1 < attachment.uvs.size(); index += 2) {
            // Maps the fraction into the region: with u from 0.25 to 0.75, a mesh u of 0.2 becomes
            // 0.35. It overwrites its input, so configuring a mesh twice would map it twice.
            attachment.uvs[index] = region->u + attachment.uvs[index] * (region->u2 - region->u);
            attachment.uvs[index + 1] = region->v + attachment.uvs[index + 1] * (region->v2 - region->v);
        }
        return true;
    }
    // Bottom left, top left, top right, bottom right; v grows downwards.
    const float us[4] = {region->u, region->u, region->u2, region->u2};
    const float vs[4] = {region->v2, region->v, region->v, region->v2};
    // A unit square around the origin, so the attachment's x and y place its centre.
    const float xs[4] = {-0.5F, -0.5F, 0.5F, 0.5F};
    const float ys[4] = {-0.5F, 0.5F, 0.5F, -0.5F};
    const float radians = attachment.rotation * std::numbers::pi_v<float> / 180;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    attachment.uvs.resize(8);
    for (std::size_t corner = 0; corner < 4; ++corner) {
        const float x = xs[corner] * attachment.width * attachment.scaleX;
        const float y = ys[corner] * attachment.height * attachment.scaleY;
        // Size and scale come first, then rotation, then the offset. A 100 by 40 region at x 10, y
        // 0 has its bottom left at (-40, -20) unrotated, and at (30, -50) when turned by 90
        // degrees.
        attachment.offset[corner * 2] = attachment.x + x * cosine - y * sine;
        attachment.offset[corner * 2 + 1] = attachment.y + x * sine + y * cosine;
        attachment.uvs[corner * 2] = us[corner];
        attachment.uvs[corner * 2 + 1] = vs[corner];
    }
    return true;
}

namespace {

// The shared part of both file readers: it loads the bytes and reports a failed load, and read
// deals with the content. error may be null, in which case the failure shows only as a null
// result.
std::unique_ptr<SkeletonData>
readFileWith(const std::string& path, std::string* error,
             const std::function<std::unique_ptr<SkeletonData>(std::string_view)>& read) {
    const std::optional<std::string> bytes = eng::FileUtils::getInstance()->getFileData(path);
    if (!bytes) {
        if (error) {
            *error = "cannot read " + path;
        }
        return nullptr;
    }
    // The view is valid only during this call, so read must copy whatever the result keeps.
    return read(*bytes);
}

} // namespace

std::unique_ptr<SkeletonData> readJsonFile(const std::string& path, AttachmentLoader& loader, float scale,
                                           std::string* error) {
    // Capturing by reference works because the callback runs before this returns.
    return readFileWith(path, error,
                        [&](std::string_view text) { return readJson(text, loader, scale, error); });
}

// The view carries its length, so zero bytes in the content do not cut it short.
std::unique_ptr<SkeletonData> readBinaryFile(const std::string& path, AttachmentLoader& loader, float scale,
                                             std::string* error) {
    return readFileWith(path, error,
                        [&](std::string_view bytes) { return readBinary(bytes, loader, scale, error); });
}

} // namespace skel
