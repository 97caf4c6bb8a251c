#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The data of skeletal animations: read once from a file, shared by every skeleton made from it, never
// changed after reading. Indexes into the vectors are checked by the readers.
namespace skel {

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
};

// How a slot's attachment mixes with what is under it.
enum class BlendMode { Normal, Additive, Multiply, Screen };

struct BoneData {
    std::string name;
    int parent = -1; // lower than the bone's own index, or -1 for the root
    float length = 0;
    float x = 0;
    float y = 0;
    float rotation = 0; // degrees, counter-clockwise
    float scaleX = 1;
    float scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color;
    std::string attachment; // the attachment of the setup pose, empty for none
    BlendMode blend = BlendMode::Normal;
};

struct AtlasRegion;

// A picture hung on a slot: a quad (region) or a triangle mesh. What the renderer builds for it is
// kept in rendererObject and goes with the data.
struct Attachment {
    enum class Type { Region, Mesh };

    Type type = Type::Region;
    std::string name;
    std::string path; // the atlas region's name
    Color color;
    const AtlasRegion* region = nullptr;
    // Region: placement in the bone's space, size in pixels; uvs holds the four corners' u, v in the
    // order bottom left, top left, top right, bottom right.
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
    float width = 0;
    float height = 0;
    // Mesh: x, y pairs in the bone's space, one u, v pair per vertex, and triangles as vertex indexes.
    std::vector<float> vertices;
    std::vector<float> uvs;
    std::vector<unsigned short> triangles;
    // Region: the four corners' x, y in the bone's space, in the order of uvs.
    float offset[8] = {};
    std::shared_ptr<void> rendererObject;

    int vertexCount() const { return type == Type::Region ? 4 : static_cast<int>(vertices.size() / 2); }
};

struct Skin {
    std::string name;
    // By slot index and attachment name.
    std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>> attachments;

    Attachment* find(int slot, const std::string& attachment) const;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// A named event as it fires: its data's values, or the key's own where the key gives them.
struct Event {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// Keys of one property of one bone or slot, sorted by time; values are interpolated linearly between
// keys and held before the first and after the last.
struct Timeline {
    enum class Type { Translate, Rotate, Scale, Color, Attachment, Event };

    Type type = Type::Translate;
    int target = 0; // the bone's or the slot's index; unused by events
    std::vector<float> times;
    // Translate, scale: x, y per key; rotate: degrees per key; colour: r, g, b, a per key.
    std::vector<float> values;
    // Attachment: one name per key, empty for none.
    std::vector<std::string> names;
    // Event: one per key.
    std::vector<Event> events;
};

struct Animation {
    std::string name;
    float duration = 0;
    std::vector<Timeline> timelines;
};

struct SkeletonData {
    std::string name;
    std::vector<BoneData> bones; // parents before children
    std::vector<SlotData> slots; // in setup draw order
    std::vector<std::unique_ptr<Skin>> skins;
    Skin* defaultSkin = nullptr; // one of skins, named "default", or null
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<Animation> animations; // in the file's order

    int findBone(const std::string& wanted) const;
    int findSlot(const std::string& wanted) const;
    const Skin* findSkin(const std::string& wanted) const;
    const EventData* findEvent(const std::string& wanted) const;
    const Animation* findAnimation(const std::string& wanted) const;
    // The first animation, or null when there is none.
    const Animation* firstAnimation() const;
};

} // namespace skel
