/*
 * Turns the JSON text of a skeleton into a SkeletonData, or into null and a message. readJson
 * parses the text into a document and walks its sections in a fixed order, while Names collects
 * the index of each bone, slot and event by name. Later sections use those maps to replace names
 * with indexes, so bones must come before slots, slots before skins, and all of them before
 * animations. A malformed part ends the walk through reading::refuse, which readJson catches as
 * reading::Refused. As in the binary form, reading::finish gets the scale and the loader last.
 */
#include "skeleton/json_reading.h"
#include "skeleton/reading.h"
#include "skeleton/skeleton_reader.h"

#include <tuple>
#include <unordered_map>

namespace skel {
namespace {

using json::Value;
using reading::quoted;

Color color(const Value& array, const std::string& what) {
    // The length must be exact: three numbers without the last channel are refused, not filled up.
    if (!array.IsArray() || array.Size() != 4) {
        reading::refuse(what + " is not a colour of four numbers");
    }
    return {json::element(array, 0, what), json::element(array, 1, what), json::element(array, 2, what),
            json::element(array, 3, what)};
}

Color color(const Value& object, const char* key, const std::string& what) {
    const Value* member = json::find(object, key);
    // A missing colour gives the default Color, while one that is present but malformed is still
    // refused.
    return member ? color(*member, what + " \"" + key + "\"") : Color{};
}

// The indexes of the bones, slots and events read so far, by name; the first of a name when there are
// two, which the check refuses later.
struct Names {
    std::unordered_map<std::string, int> bones;
    std::unordered_map<std::string, int> slots;
    std::unordered_map<std::string, int> events;
};

// The index of a named item among those read so far.
int reference(const Value& object, const char* key, const std::string& what, const char* kind,
              const std::unordered_map<std::string, int>& names) {
    const std::string name = json::name(object, key, what);
    const auto found = names.find(name);
    // The maps hold only indexes from zero up, so -1 can stand for a name that was not found.
    const int index = found == names.end() ? -1 : found->second;
    if (index < 0) {
        reading::refuse(what + " names " + kind + " " + quoted(name) + ", which is not there before it");
    }
    return index;
}

BlendMode blend(const Value& object, const std::string& what) {
    // A slot without a blend is treated as if it said "normal".
    const std::string name = json::text(object, "blend", "normal", what);
    const std::pair<const char*, BlendMode> modes[] = {{"normal", BlendMode::Normal},
                                                       {"additive", BlendMode::Additive},
                                                       {"multiply", BlendMode::Multiply},
                                                       {"screen", BlendMode::Screen}};
    for (const auto& [known, mode] : modes) {
        if (name == known) {
            return mode;
        }
    }
    // Nothing is returned after this, so the function depends on refuse throwing and not coming
    // back.
    reading::refuse(what + " has an unknown blend " + quoted(name));
}

void readBones(const Value& document, SkeletonData& data, Names& names) {
    const Value& bones = json::array(document, "bones", "the skeleton");
    for (rapidjson::SizeType index = 0; index < bones.Size(); ++index) {
        const std::string what = "bone " + std::to_string(index);
        const Value& bone = json::object(bones[index], what);
        BoneData made;
        made.name = json::name(bone, "name", what);
        // A bone without a parent keeps the default of BoneData. One with a parent can name only a
        // bone above it in the array, since its own name is not in the map yet; a parent's index
        // is therefore always lower than its child's.
        if (json::find(bone, "parent")) {
            made.parent = reference(bone, "parent", what, "bone", names.bones);
        }
        made.length = json::number(bone, "length", 0, what);
        made.x = json::number(bone, "x", 0, what);
        made.y = json::number(bone, "y", 0, what);
        made.rotation = json::number(bone, "rotation", 0, what);
        // Scale falls back to 1 where the other numbers fall back to 0, because a scale of 0 would
        // collapse the bone.
        made.scaleX = json::number(bone, "scaleX", 1, what);
        made.scaleY = json::number(bone, "scaleY", 1, what);
        // The size before the push is the index the bone is about to get: the first bone gets 0,
        // the second 1. Moving this below the push would shift every reference by one, and would
        // also read a name that has been moved away.
        names.bones.try_emplace(made.name, static_cast<int>(data.bones.size()));
        data.bones.push_back(std::move(made));
    }
}

void readSlots(const Value& document, SkeletonData& data, Names& names) {
    const Value& slots = json::array(document, "slots", "the skeleton");
    for (rapidjson::SizeType index = 0; index < slots.Size(); ++index) {
        const std::string what = "slot " + std::to_string(index);
        const Value& slot = json::object(slots[index], what);
        SlotData made;
        made.name = json::name(slot, "name", what);
        // Looks in the full map of bones, so a slot may hang on any bone of the skeleton, whatever
        // its place in the array.
        made.bone = reference(slot, "bone", what, "bone", names.bones);
        made.color = color(slot, "color", what);
        made.attachment = json::text(slot, "attachment", "", what);
        made.blend = blend(slot, what);
        // As with bones, the index has to be taken before the push. Skins and animations find the
        // slot through it.
        names.slots.try_emplace(made.name, static_cast<int>(data.slots.size()));
        data.slots.push_back(std::move(made));
    }
}

std::vector<float> numbers(const Value& object, const char* key, const std::string& what) {
    // The array is flat, two numbers to a vertex for a mesh. Its length is taken as given here,
    // without comparing it with any other array.
    const Value& array = json::array(object, key, what);
    std::vector<float> values;
    values.reserve(array.Size());
    for (rapidjson::SizeType index = 0; index < array.Size(); ++index) {
        values.push_back(json::element(array, index, what + " \"" + key + "\""));
    }
    return values;
}

std::unique_ptr<Attachment> readAttachment(const Value& attachment, const std::string& what) {
    auto made = std::make_unique<Attachment>();
    made->name = json::name(attachment, "name", what);
    // An attachment without a path uses its own name as the path, so "head" alone looks for the
    // region "head".
    made->path = json::text(attachment, "path", made->name, what);
    made->color = color(attachment, "color", what);
    const std::string type = json::text(attachment, "type", "region", what);
    // The type falls back to "region", so only a mesh has to state what it is.
    if (type == "region") {
        made->x = json::number(attachment, "x", 0, what);
        made->y = json::number(attachment, "y", 0, what);
        made->rotation = json::number(attachment, "rotation", 0, what);
        made->scaleX = json::number(attachment, "scaleX", 1, what);
        made->scaleY = json::number(attachment, "scaleY", 1, what);
        made->width = json::number(attachment, "width", 0, what);
        made->height = json::number(attachment, "height", 0, what);
        return made;
    }
    if (type != "mesh") {
        reading::refuse(what + " has an unknown type " + quoted(type));
    }
    made->type = Attachment::Type::Mesh;
    made->vertices = numbers(attachment, "vertices", what);
    made->uvs = numbers(attachment, "uvs", what);
    const Value& triangles = json::array(attachment, "triangles", what);
    made->triangles.reserve(triangles.Size());
    for (rapidjson::SizeType index = 0; index < triangles.Size(); ++index) {
        // IsUint turns away negative numbers and fractions. The upper bound has to be tested
        // before the cast to unsigned short, which would turn 65537 into 1. The bound is the
        // general limit for meshes, not the number of vertices of this one.
        if (!triangles[index].IsUint() || triangles[index].GetUint() >= reading::kMostMeshVertices) {
            reading::refuse(what + " has a triangle on a vertex it cannot have");
        }
        made->triangles.push_back(static_cast<unsigned short>(triangles[index].GetUint()));
    }
    return made;
}

void readSkins(const Value& document, SkeletonData& data, const Names& names) {
    const Value& skins = json::array(document, "skins", "the skeleton");
    for (rapidjson::SizeType index = 0; index < skins.Size(); ++index) {
        std::string what = "skin " + std::to_string(index);
        const Value& skin = json::object(skins[index], what);
        auto made = std::make_unique<Skin>();
        made->name = json::name(skin, "name", what);
        // Once the name is known, messages use it in place of the position in the array.
        what = "skin " + quoted(made->name);
        const Value& attachments = json::array(skin, "attachments", what);
        for (rapidjson::SizeType item = 0; item < attachments.Size(); ++item) {
            const std::string itemWhat = "attachment " + std::to_string(item) + " of " + what;
            const Value& attachment = json::object(attachments[item], itemWhat);
            // Needs the slot names that readSlots has collected. The index, not the name, becomes
            // half of the key below.
            const int slot = reference(attachment, "slot", itemWhat, "slot", names.slots);
            std::unique_ptr<Attachment> read = readAttachment(attachment, itemWhat);
            const std::string name = read->name;
            // Slot and name form the key: "head" on slot 0 and "head" on slot 1 are two entries,
            // while a second "head" on slot 0 makes the insert fail and refuses the file.
            if (!made->attachments.try_emplace({slot, name}, std::move(read)).second) {
                reading::refuse(itemWhat + " " + quoted(name) + " is there twice for its slot");
            }
        }
        data.skins.push_back(std::move(made));
    }
}

void readEvents(const Value& document, SkeletonData& data, Names& names) {
    const Value& events = json::array(document, "events", "the skeleton");
    for (rapidjson::SizeType index = 0; index < events.Size(); ++index) {
        const std::string what = "event " + std::to_string(index);
        const Value& event = json::object(events[index], what);
        // Each event is allocated on its own, so its address stays the same while the vector
        // grows. The keys of the animations rely on that, as they hold plain pointers to it.
        auto made = std::make_unique<EventData>();
        made->name = json::name(event, "name", what);
        made->intValue = json::integer(event, "int", 0, what);
        made->floatValue = json::number(event, "float", 0, what);
        made->stringValue = json::text(event, "string", "", what);
        // The index leads from a name in an event key back to data.events, so it too is taken
        // before the push.
        names.events.try_emplace(made->name, static_cast<int>(data.events.size()));
        data.events.push_back(std::move(made));
    }
}

// Keys of [time, values...], each with `width` numbers after the time.
Timeline numberKeys(const Value& keys, Timeline::Type type, int target, std::size_t width,
                    const std::string& what) {
    Timeline timeline;
    timeline.type = type;
    timeline.target = target;
    timeline.times.reserve(keys.Size());
    timeline.values.reserve(keys.Size() * width);
    for (rapidjson::SizeType index = 0; index < keys.Size(); ++index) {
        const Value& key = keys[index];
        // The exact size keeps times and values in step, with width values to every time. For a
        // width of 2, [0.5, 10, 20] adds 0.5 to the times and 10 and 20 to the values; [0.5, 10]
        // is refused.
        if (!key.IsArray() || key.Size() != width + 1) {
            reading::refuse(what + " has a key that is not a time and " + std::to_string(width) + " values");
        }
        timeline.times.push_back(json::element(key, 0, what));
        // Starts at 1 because element 0 is the time. The numbers of key k begin at values[k *
        // width].
        for (rapidjson::SizeType value = 1; value <= width; ++value) {
            timeline.values.push_back(json::element(key, value, what));
        }
    }
    return timeline;
}

Timeline attachmentKeys(const Value& keys, int target, const std::string& what) {
    Timeline timeline;
    timeline.type = Timeline::Type::Attachment;
    timeline.target = target;
    for (rapidjson::SizeType index = 0; index < keys.Size(); ++index) {
        const Value& key = keys[index];
        // Checked in this order so that key[1] is touched only once the key is known to be an
        // array of two.
        if (!key.IsArray() || key.Size() != 2 || !(key[1].IsString() || key[1].IsNull())) {
            reading::refuse(what + " has a key that is not a time and a name or null");
        }
        timeline.times.push_back(json::element(key, 0, what));
        // Every key adds one name, even for null, so that names and times keep the same length.
        // Passing the length keeps a name whole if it contains a zero character.
        timeline.names.push_back(key[1].IsNull() ? ""
                                                 : std::string(key[1].GetString(), key[1].GetStringLength()));
    }
    return timeline;
}

void readAnimation(const Value& animation, const SkeletonData& data, const Names& names, Animation& made,
                   const std::string& what) {
    const Value& bones = json::array(animation, "bones", what);
    for (rapidjson::SizeType index = 0; index < bones.Size(); ++index) {
        const std::string entry = "bone entry " + std::to_string(index) + " of " + what;
        const Value& bone = json::object(bones[index], entry);
        const int target = reference(bone, "bone", entry, "bone", names.bones);
        // Each row is the key in the file, the timeline type and the count of numbers after the
        // time. The width must match what the type holds, and the rows also set the order of a
        // bone's timelines.
        const std::tuple<const char*, Timeline::Type, std::size_t> kinds[] = {
            {"translate", Timeline::Type::Translate, 2},
            {"rotate", Timeline::Type::Rotate, 1},
            {"scale", Timeline::Type::Scale, 2}};
        for (const auto& [key, type, width] : kinds) {
            // A bone entry gives one timeline for each kind it has. With "translate" and "rotate"
            // it makes two, both with the same target; a kind that is absent makes none.
            if (json::find(bone, key)) {
                made.timelines.push_back(numberKeys(json::array(bone, key, entry), type, target, width,
                                                    entry + " \"" + key + "\""));
            }
        }
    }
    const Value& slots = json::array(animation, "slots", what);
    for (rapidjson::SizeType index = 0; index < slots.Size(); ++index) {
        const std::string entry = "slot entry " + std::to_string(index) + " of " + what;
        const Value& slot = json::object(slots[index], entry);
        const int target = reference(slot, "slot", entry, "slot", names.slots);
        // Colour and attachment changes of one slot become separate timelines, so their keys need
        // not share times.
        if (json::find(slot, "color")) {
            made.timelines.push_back(numberKeys(json::array(slot, "color", entry), Timeline::Type::Color,
                                                target, 4, entry + " \"color\""));
        }
        if (json::find(slot, "attachment")) {
            made.timelines.push_back(
                attachmentKeys(json::array(slot, "attachment", entry), target, entry + " \"attachment\""));
        }
    }
    const Value& events = json::array(animation, "events", what);
    // Leaves early so that an animation without events gets no empty event timeline.
    if (events.Empty()) {
        return;
    }
    // All event keys of the animation share this one timeline. The reference stays valid because
    // nothing is added to made.timelines after it.
    Timeline& timeline = made.timelines.emplace_back();
    timeline.type = Timeline::Type::Event;
    for (rapidjson::SizeType index = 0; index < events.Size(); ++index) {
        const std::string entry = "event key " + std::to_string(index) + " of " + what;
        const Value& key = json::object(events[index], entry);
        const std::string name = json::name(key, "name", entry);
        // Finds events of the whole skeleton, all of which readEvents has already collected.
        const auto found = names.events.find(name);
        if (found == names.events.end()) {
            reading::refuse(entry + " names event " + quoted(name) + ", which is not there");
        }
        // Not owned: the key points at the event inside the skeleton data, which has to outlive
        // it.
        const EventData* eventData = data.events[found->second].get();
        timeline.times.push_back(json::number(key, "time", 0, entry));
        Event& event = timeline.events.emplace_back();
        event.data = eventData;
        // What the key leaves out comes from the event itself: if the event has int 5, a key
        // without "int" fires with 5 and a key with "int" 7 fires with 7. The binary form has no
        // such fallback and stores all three values in each key.
        event.intValue = json::integer(key, "int", eventData->intValue, entry);
        event.floatValue = json::number(key, "float", eventData->floatValue, entry);
        event.stringValue = json::text(key, "string", eventData->stringValue, entry);
    }
}

void readAnimations(const Value& document, SkeletonData& data, const Names& names) {
    const Value& animations = json::array(document, "animations", "the skeleton");
    for (rapidjson::SizeType index = 0; index < animations.Size(); ++index) {
        std::string what = "animation " + std::to_string(index);
        const Value& animation = json::object(animations[index], what);
        // Filled in place. The reference holds until the next turn of the loop adds another
        // animation, which may move the vector's contents.
        Animation& made = data.animations.emplace_back();
        made.name = json::name(animation, "name", what);
        readAnimation(animation, data, names, made, "animation " + quoted(made.name));
    }
}

} // namespace

std::unique_ptr<SkeletonData> readJson(std::string_view text, AttachmentLoader& loader, float scale,
                                       std::string* error) {
    try {
        // Has to live through all the reads below, since they work on references into it. The
        // names and texts that are kept are copied into strings, so the result does not need the
        // document.
        rapidjson::Document document;
        json::parse(document, text, "skeleton");
        auto data = std::make_unique<SkeletonData>();
        data->name = json::text(document, "name", "", "the skeleton");
        Names names;
        // Each call relies on the maps and vectors filled by those before it: slots look up bones,
        // skins look up slots, and animations look up all three.
        readBones(document, *data, names);
        readSlots(document, *data, names);
        readSkins(document, *data, names);
        readEvents(document, *data, names);
        readAnimations(document, *data, names);
        return reading::finish(std::move(data), loader, scale);
    } catch (const reading::Refused& refused) {
        // The caller may pass no string and learn of the refusal from the null alone. The
        // half-built data has already been freed when the exception left the try block.
        if (error) {
            *error = "skeleton: " + refused.message;
        }
        return nullptr;
    }
}

} // namespace skel
