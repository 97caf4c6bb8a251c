/*
 * Turns keyframe layers into JSON text with a streaming RapidJSON writer. writeKeyframeFile walks
 * layers, frames and elements in order and nests each level as an object with numbered members,
 * not as an array. The helpers write to the same writer, so their calls must follow the nesting: a
 * key, then its value, and an end for each start.
 */
#include "keyframe_file.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>
#include <charconv>

namespace animation_files {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// The names of layers, frames and elements are not read; they only keep the members apart.
void key(Writer& writer, const char* prefix, std::size_t index) {
    // The index is the position in the list, so the first layer is "layer0" whatever its
    // layerIndex, and two layers with equal layerIndex still get different names.
    const std::string name = prefix + std::to_string(index);
    writer.Key(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
}

// As the double of the float's shortest decimal text, so that 0.3 is written "0.3".
void number(Writer& writer, const char* name, float value) {
    // The shortest text of a float fits well within 32 characters. It gets no terminating zero, so
    // the end pointer marks where it stops.
    std::array<char, 32> text{};
    const char* const end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    double shortest = 0;
    // Widening 0.3f directly would give 0.30000001192092896; reading the text "0.3" back gives the
    // double nearest to 0.3, which the writer prints as 0.3.
    std::from_chars(text.data(), end, shortest);
    writer.Key(name);
    writer.Double(shortest);
}

// Writes only the value; the caller must have written the element's key just before.
void element(Writer& writer, const KeyframeElement& shape) {
    writer.StartObject();
    writer.Key("version");
    writer.Int(shape.version);
    writer.Key("type");
    writer.Int(shape.type);
    writer.Key("value");
    writer.String(shape.value.c_str(), static_cast<rapidjson::SizeType>(shape.value.size()));
    writer.Key("easeType");
    writer.Int(shape.easeType);
    number(writer, "x", shape.x);
    number(writer, "y", shape.y);
    number(writer, "zOrder", shape.zOrder);
    number(writer, "rotation", shape.rotation);
    number(writer, "rotationX", shape.rotationX);
    number(writer, "rotationY", shape.rotationY);
    number(writer, "scaleX", shape.scaleX);
    number(writer, "scaleY", shape.scaleY);
    number(writer, "alpha", shape.alpha);
    number(writer, "anchorX", shape.anchorX);
    number(writer, "anchorY", shape.anchorY);
    writer.EndObject();
}

} // namespace

std::string writeKeyframeFile(const std::vector<KeyframeLayer>& layers) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    // Without layers the result is an empty object, "{}".
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const KeyframeLayer& layer = layers[l];
        key(writer, "layer", l);
        writer.StartObject();
        writer.Key("layerIndex");
        writer.Int(layer.layerIndex);
        number(writer, "h", layer.h);
        writer.Key("_frameDatas");
        writer.StartObject();
        for (std::size_t f = 0; f < layer.frames.size(); ++f) {
            // This numbered key is only the entry's name; the "frame" member inside it holds the
            // real frame number.
            key(writer, "frame", f);
            writer.StartObject();
            writer.Key("frame");
            writer.Int(layer.frames[f].frame);
            writer.Key("shapeDatas");
            writer.StartObject();
            for (std::size_t e = 0; e < layer.frames[f].elements.size(); ++e) {
                key(writer, "shape", e);
                element(writer, layer.frames[f].elements[e]);
            }
            // Closes "shapeDatas", then the frame.
            writer.EndObject();
            writer.EndObject();
        }
        // Closes "_frameDatas", then the layer.
        writer.EndObject();
        writer.EndObject();
    }
    writer.EndObject();
    return {buffer.GetString(), buffer.GetSize()};
}

} // namespace animation_files
