/*
 * Turns the bytes of a binary skeleton file into a SkeletonData, or into null and a message.
 * readBinary checks the leading mark and the version, then runs one reader after another over a
 * single Bytes cursor, so the order of the calls is the layout of the file. Later sections lean on
 * earlier ones: skins check their slot numbers against the slots, and event keys point into the
 * events. Malformed input leaves through reading::refuse, which readBinary catches as
 * reading::Refused. The scale and the attachment loader come in only at the end, in
 * reading::finish.
 */
#include "skeleton/reading.h"
#include "skeleton/skeleton_reader.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace skel {
namespace {

using reading::quoted;

constexpr std::string_view kMagic = "QZSK";

// Reads the little-endian values of the file in order; every count is checked against the bytes left
// before anything is reserved for it.
class Bytes {
public:
    // Keeps a view and copies nothing, so the caller's buffer has to outlive the cursor.
    explicit Bytes(std::string_view bytes) : _bytes(bytes) {}

    std::size_t left() const { return _bytes.size() - _at; }

    std::uint8_t u8() { return static_cast<std::uint8_t>(take(1)[0]); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(little(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(little(4)); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    // The four bytes are the bits of the float itself, not an integer to convert: 0x3F800000 gives
    // 1.
    float f32(const std::string& what) { return reading::finite(std::bit_cast<float>(u32()), what); }
    // Braces evaluate their items from left to right, which keeps the four reads in file order;
    // the arguments of an ordinary call have no fixed order.
    Color color(const std::string& what) { return {f32(what), f32(what), f32(what), f32(what)}; }
    std::string text() {
        const std::uint32_t length = u32();
        const std::string_view bytes = take(length);
        return {bytes.data(), bytes.size()};
    }
    // A count of items that take at least `smallest` bytes each.
    std::size_t count(std::size_t smallest, const std::string& what) {
        const std::uint32_t count = u32();
        // Dividing the bytes left, instead of multiplying the count, cannot overflow. With 100
        // bytes left and items of at least 32, a count of 3 passes and 4 is refused. The smallest
        // size must not be zero.
        if (count > left() / smallest) {
            reading::refuse(what + " counts more than the file holds");
        }
        return count;
    }

private:
    std::string_view take(std::size_t size) {
        // Compared with what is left, not added to _at first, so a huge size cannot wrap round.
        // _at therefore never passes the end, and left() never goes below zero.
        if (size > left()) {
            reading::refuse("the file ends too soon");
        }
        const std::string_view bytes = _bytes.substr(_at, size);
        _at += size;
        return bytes;
    }
    std::uint64_t little(std::size_t size) {
        const std::string_view bytes = take(size);
        std::uint64_t value = 0;
        // Goes from the last byte to the first, so the first ends up lowest: the bytes 01 02 give
        // 2 * 256 + 1 = 513.
        for (std::size_t index = size; index-- > 0;) {
            value = value << 8 | static_cast<unsigned char>(bytes[index]);
        }
        return value;
    }

    std::string_view _bytes;
    std::size_t _at = 0;
};

// The fewest bytes that each item takes: names and texts take at least their length.
constexpr std::size_t kBoneBytes = 4 + 4 + 6 * 4;
// Name length, bone, four colour floats, length of the attachment name and blend: 29 bytes. These
// sums have to follow the reads below, since a bound that is too high would refuse good files.
constexpr std::size_t kSlotBytes = 4 + 4 + 4 * 4 + 4 + 1;
constexpr std::size_t kSkinBytes = 4 + 4;
// Comes to 33 bytes. A region and a mesh both take more, which a lower bound allows.
constexpr std::size_t kAttachmentBytes = 4 + 4 + 1 + 4 + 4 * 4 + 4;
constexpr std::size_t kEventBytes = 4 + 4 + 4 + 4;
constexpr std::size_t kAnimationBytes = 4 + 4;
// Type and key count only, because an event timeline has no target in the file.
constexpr std::size_t kTimelineBytes = 1 + 4;

void readBones(Bytes& in, SkeletonData& data) {
    data.bones.resize(in.count(kBoneBytes, "the bones"));
    for (BoneData& bone : data.bones) {
        bone.name = in.text();
        // Stored as read; this loop does not compare it with the number of bones.
        bone.parent = in.i32();
        const std::string what = "bone " + quoted(bone.name);
        bone.length = in.f32(what);
        bone.x = in.f32(what);
        bone.y = in.f32(what);
        bone.rotation = in.f32(what);
        bone.scaleX = in.f32(what);
        bone.scaleY = in.f32(what);
    }
}

void readSlots(Bytes& in, SkeletonData& data) {
    data.slots.resize(in.count(kSlotBytes, "the slots"));
    for (SlotData& slot : data.slots) {
        slot.name = in.text();
        const std::string what = "slot " + quoted(slot.name);
        // A plain cast could turn a large number negative. The cap keeps it positive and far too
        // large: 0xFFFFFFFF becomes 2147483647, not -1.
        slot.bone = static_cast<int>(std::min<std::uint32_t>(in.u32(), INT32_MAX));
        slot.color = in.color(what);
        slot.attachment = in.text();
        const std::uint8_t blend = in.u8();
        // Tested as a number before the cast, so no value outside the enum gets into a slot. This
        // relies on Screen being the last mode.
        if (blend > static_cast<std::uint8_t>(BlendMode::Screen)) {
            reading::refuse(what + " has an unknown blend");
        }
        slot.blend = static_cast<BlendMode>(blend);
    }
}

std::vector<float> floats(Bytes& in, std::size_t count, const std::string& what) {
    // Allocates before it reads, so the caller must already have checked the count against the
    // bytes left.
    std::vector<float> values(count);
    for (float& value : values) {
        value = in.f32(what);
    }
    return values;
}

std::unique_ptr<Attachment> readAttachment(Bytes& in, const std::string& what) {
    auto made = std::make_unique<Attachment>();
    made->name = in.text();
    const std::uint8_t type = in.u8();
    made->path = in.text();
    made->color = in.color(what);
    if (type == 0) {
        made->x = in.f32(what);
        made->y = in.f32(what);
        made->rotation = in.f32(what);
        made->scaleX = in.f32(what);
        made->scaleY = in.f32(what);
        made->width = in.f32(what);
        made->height = in.f32(what);
        return made;
    }
    if (type != 1) {
        reading::refuse(what + " has an unknown type");
    }
    made->type = Attachment::Type::Mesh;
    // One count serves both arrays: a vertex has two position floats and two texture floats, 16
    // bytes. For 4 vertices, 8 floats of positions come first and 8 of uvs follow.
    const std::size_t vertices = in.count(std::size_t{16}, what + "'s vertices");
    if (vertices > reading::kMostMeshVertices) {
        reading::refuse(what + " has more than " + std::to_string(reading::kMostMeshVertices) + " vertices");
    }
    made->vertices = floats(in, vertices * 2, what);
    made->uvs = floats(in, vertices * 2, what);
    // Counts vertex indexes, not triangles: two triangles are stored as 6.
    made->triangles.resize(in.count(2, what + "'s triangles"));
    for (unsigned short& vertex : made->triangles) {
        vertex = in.u16();
    }
    return made;
}

void readSkins(Bytes& in, SkeletonData& data) {
    const std::size_t skins = in.count(kSkinBytes, "the skins");
    data.skins.reserve(skins);
    for (std::size_t index = 0; index < skins; ++index) {
        auto skin = std::make_unique<Skin>();
        skin->name = in.text();
        const std::string what = "skin " + quoted(skin->name);
        const std::size_t attachments = in.count(kAttachmentBytes, what);
        for (std::size_t item = 0; item < attachments; ++item) {
            const std::uint32_t slot = in.u32();
            // Works only because readSlots has run before and filled data.slots.
            if (slot >= data.slots.size()) {
                reading::refuse("an attachment of " + what + " is on no slot");
            }
            std::unique_ptr<Attachment> read = readAttachment(in, "an attachment of " + what);
            // Copied first, because the map takes over the attachment while the key and the
            // message still need its name.
            const std::string name = read->name;
            // The key is slot and name together, so one name may appear on several slots of a skin
            // but only once on each.
            if (!skin->attachments.try_emplace({static_cast<int>(slot), name}, std::move(read)).second) {
                reading::refuse("attachment " + quoted(name) + " of " + what +
                                " is there twice for its slot");
            }
        }
        data.skins.push_back(std::move(skin));
    }
}

void readEvents(Bytes& in, SkeletonData& data) {
    const std::size_t events = in.count(kEventBytes, "the events");
    data.events.reserve(events);
    for (std::size_t index = 0; index < events; ++index) {
        auto event = std::make_unique<EventData>();
        event->name = in.text();
        event->intValue = in.i32();
        event->floatValue = in.f32("event " + quoted(event->name));
        event->stringValue = in.text();
        data.events.push_back(std::move(event));
    }
}

void readKeys(Bytes& in, const SkeletonData& data, Timeline& timeline, const std::string& what) {
    // Indexed by the number of the timeline type, so the entries must stay in the order of the
    // enum. Each is the time plus the payload; the last is time, event index, int, float and text
    // length, 20 bytes.
    static constexpr std::size_t kKeyBytes[] = {4 + 8, 4 + 4, 4 + 8, 4 + 16, 4 + 4, 4 + 4 + 4 + 4 + 4};
    const auto type = static_cast<std::size_t>(timeline.type);
    const std::size_t keys = in.count(kKeyBytes[type], what);
    timeline.times.reserve(keys);
    for (std::size_t key = 0; key < keys; ++key) {
        timeline.times.push_back(in.f32(what));
        switch (timeline.type) {
        case Timeline::Type::Translate:
        case Timeline::Type::Scale:
            // Values lie flat beside the times: key 3 of a two-value timeline has its numbers at
            // values[6] and values[7].
            timeline.values.push_back(in.f32(what));
            timeline.values.push_back(in.f32(what));
            break;
        case Timeline::Type::Rotate:
            timeline.values.push_back(in.f32(what));
            break;
        case Timeline::Type::Color:
            for (int channel = 0; channel < 4; ++channel) {
                timeline.values.push_back(in.f32(what));
            }
            break;
        case Timeline::Type::Attachment:
            timeline.names.push_back(in.text());
            break;
        case Timeline::Type::Event: {
            const std::uint32_t index = in.u32();
            if (index >= data.events.size()) {
                reading::refuse(what + " fires an unknown event");
            }
            Event& event = timeline.events.emplace_back();
            // Borrowed from the skeleton's own event list, so it is valid only as long as that
            // EventData lives.
            event.data = data.events[index].get();
            event.intValue = in.i32();
            event.floatValue = in.f32(what);
            event.stringValue = in.text();
            break;
        }
        }
    }
}

void readAnimations(Bytes& in, SkeletonData& data) {
    data.animations.resize(in.count(kAnimationBytes, "the animations"));
    for (Animation& animation : data.animations) {
        animation.name = in.text();
        const std::string what = "animation " + quoted(animation.name);
        animation.timelines.resize(in.count(kTimelineBytes, what));
        for (Timeline& timeline : animation.timelines) {
            const std::uint8_t type = in.u8();
            // Also guards the table in readKeys, which is indexed by this number.
            if (type > static_cast<std::uint8_t>(Timeline::Type::Event)) {
                reading::refuse(what + " has a timeline of an unknown type");
            }
            timeline.type = static_cast<Timeline::Type>(type);
            // An event timeline belongs to no bone or slot, so the file has no target to read;
            // reading one would shift all that follows.
            if (timeline.type != Timeline::Type::Event) {
                timeline.target = static_cast<int>(std::min<std::uint32_t>(in.u32(), INT32_MAX));
            }
            readKeys(in, data, timeline, "a timeline of " + what);
        }
    }
}

} // namespace

std::unique_ptr<SkeletonData> readBinary(std::string_view bytes, AttachmentLoader& loader, float scale,
                                         std::string* error) {
    try {
        if (!bytes.starts_with(kMagic)) {
            reading::refuse("not a binary skeleton file");
        }
        Bytes in(bytes.substr(kMagic.size()));
        const std::uint32_t version = in.u32();
        if (version != reading::kVersion) {
            reading::refuse("version " + std::to_string(version) + " is not supported, only " +
                            std::to_string(reading::kVersion));
        }
        auto data = std::make_unique<SkeletonData>();
        data->name = in.text();
        readBones(in, *data);
        readSlots(in, *data);
        readSkins(in, *data);
        readEvents(in, *data);
        readAnimations(in, *data);
        // Bytes left over mean that the counts and the content disagree, so the file is refused
        // even though every section was read.
        if (in.left() != 0) {
            reading::refuse("the file goes on after its animations");
        }
        return reading::finish(std::move(data), loader, scale);
    } catch (const reading::Refused& refused) {
        // Written only on refusal; after a success the caller's string is untouched. Other
        // exceptions, such as a failed allocation, pass through to the caller.
        if (error) {
            *error = "skeleton: " + refused.message;
        }
        return nullptr;
    }
}

} // namespace skel
