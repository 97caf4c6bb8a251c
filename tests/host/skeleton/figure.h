/*
 * Gives the skeleton tests one figure written twice, as JSON text and as the bytes of the binary
 * form, with the atlas its attachments are found in. The reader tests expect both forms to give
 * equal data, so a change to one has to be made in the other, in the same order. Bytes builds the
 * binary form by appending values, and tests also use it to put together broken files.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <string>

// One small jointed figure in each form of the skeleton files, and its atlas.
namespace skel::figure {

// The names matter to the skins below: "torso" and "cape" are found by attachment name,
// "torso-red" by the red skin's path.
inline const std::string kAtlas = R"({
  "atlas": 1,
  "pages": [{"file": "hero.png", "width": 256, "height": 128}],
  "regions": [{"name": "torso", "x": 0, "y": 0, "width": 64, "height": 96},
              {"name": "cape", "x": 64, "y": 32, "width": 32, "height": 64},
              {"name": "torso-red", "x": 128, "y": 0, "width": 64, "height": 96}]
})";

// root, hip on it turned a quarter, arm on the hip twice as long along its x; the body on the hip, the
// cape on the arm, drawn over it, and a skin "red" with another torso.
inline const std::string kJson = R"({
  "skeleton": 1,
  "name": "hero",
  "bones": [
    {"name": "root", "x": 5},
    {"name": "hip", "parent": "root", "length": 40, "y": 10, "rotation": 90},
    {"name": "arm", "parent": "hip", "x": 20, "scaleX": 2, "scaleY": 0.5}
  ],
  "slots": [
    {"name": "body", "bone": "hip", "attachment": "torso"},
    {"name": "cape", "bone": "arm", "color": [1, 0.5, 0.25, 1], "attachment": "cape", "blend": "additive"}
  ],
  "skins": [
    {"name": "default", "attachments": [
      {"slot": "body", "name": "torso", "x": 2, "y": 4, "rotation": 90, "width": 64, "height": 96},
      {"slot": "cape", "name": "cape", "type": "mesh", "color": [1, 1, 1, 0.5],
       "vertices": [0, 0, 20, 0, 0, 30, 20, 30], "uvs": [0, 1, 1, 1, 0, 0, 1, 0], "triangles": [0, 1, 2, 2, 1, 3]}
    ]},
    {"name": "red", "attachments": [
      {"slot": "body", "name": "torso", "path": "torso-red", "scaleX": 0.5, "width": 64, "height": 96}
    ]}
  ],
  "events": [{"name": "step", "int": 3, "float": 0.5, "string": "left"}],
  "animations": [
    {"name": "walk",
     "bones": [{"bone": "hip", "translate": [[0, 0, 0], [0.5, 10, 0]], "rotate": [[0, 0], [0.5, 30]],
                "scale": [[0, 1, 1]]}],
     "slots": [{"slot": "cape", "color": [[0, 1, 1, 1, 1], [1, 1, 0, 0, 1]],
                "attachment": [[0, "cape"], [0.75, null]]}],
     "events": [{"time": 0.25, "name": "step", "int": 1}]},
    {"name": "wave", "bones": [{"bone": "arm", "rotate": [[0, 0], [2, 45]]}]}
  ]
})";

// Little-endian values, as the binary form lays them out.
class Bytes {
public:
    Bytes& u8(unsigned value) {
        // Only the low eight bits are kept.
        _bytes += static_cast<char>(value);
        return *this;
    }
    // The low byte goes first: 0x1234 is written as 34 12.
    Bytes& u16(unsigned value) { return u8(value & 0xff).u8(value >> 8 & 0xff); }
    Bytes& u32(std::uint32_t value) { return u16(value & 0xffff).u16(value >> 16); }
    // A parent of -1 becomes four ff bytes.
    Bytes& i32(std::int32_t value) { return u32(static_cast<std::uint32_t>(value)); }
    // The bits are copied as they are, so NaN and infinity can be written too.
    Bytes& f32(float value) { return u32(std::bit_cast<std::uint32_t>(value)); }
    // The comma fold runs left to right, so the values are stored in argument order, integers and
    // doubles turned into floats first.
    template <class... Values>
    Bytes& floats(Values... values) {
        (f32(static_cast<float>(values)), ...);
        return *this;
    }
    // The length in bytes comes first and no terminator follows, so an empty text is four zero
    // bytes.
    Bytes& text(const std::string& value) {
        u32(static_cast<std::uint32_t>(value.size()));
        _bytes += value;
        return *this;
    }
    // Without a length, for the signature at the head of a file.
    Bytes& raw(const std::string& value) {
        _bytes += value;
        return *this;
    }
    const std::string& bytes() const { return _bytes; }

private:
    std::string _bytes;
};

// The header, then the bones of the figure above.
inline Bytes binaryHeadAndBones() {
    Bytes out;
    out.raw("QZSK").u32(1).text("hero").u32(3);
    // A bone is its name, its parent's index or -1, then length, x, y, rotation, scaleX and
    // scaleY.
    out.text("root").i32(-1).floats(0, 5, 0, 0, 1, 1);
    out.text("hip").i32(0).floats(40, 0, 10, 90, 1, 1);
    out.text("arm").i32(1).floats(0, 20, 0, 0, 2, 0.5);
    return out;
}

// The figure above in the binary form.
inline std::string binary() {
    Bytes out = binaryHeadAndBones();
    out.u32(2);
    // A slot's bone is an index here, not a name; the last byte is the blend, 1 for additive.
    out.text("body").u32(1).floats(1, 1, 1, 1).text("torso").u8(0);
    out.text("cape").u32(2).floats(1, 0.5, 0.25, 1).text("cape").u8(1);
    out.u32(2);
    out.text("default").u32(2);
    // Slot index, name, type, path and colour; then for a quad x, y, rotation, both scales, width
    // and height. An empty path stands for the name.
    out.u32(0).text("torso").u8(0).text("").floats(1, 1, 1, 1).floats(2, 4, 90, 1, 1, 64, 96);
    out.u32(1).text("cape").u8(1).text("").floats(1, 1, 1, 0.5).u32(4);
    out.floats(0, 0, 20, 0, 0, 30, 20, 30).floats(0, 1, 1, 1, 0, 0, 1, 0);
    // The count is of indexes, not triangles: 6 for two triangles.
    out.u32(6).u16(0).u16(1).u16(2).u16(2).u16(1).u16(3);
    out.text("red").u32(1);
    out.u32(0).text("torso").u8(0).text("torso-red").floats(1, 1, 1, 1).floats(0, 0, 0, 0.5, 1, 64, 96);
    out.u32(1).text("step").i32(3).f32(0.5).text("left");
    out.u32(2);
    out.text("walk").u32(6);
    // A timeline is a type byte, the index of its bone or slot, a key count and the keys, each led
    // by its time.
    out.u8(0).u32(1).u32(2).floats(0, 0, 0).floats(0.5, 10, 0);
    out.u8(1).u32(1).u32(2).floats(0, 0).floats(0.5, 30);
    out.u8(2).u32(1).u32(1).floats(0, 1, 1);
    out.u8(3).u32(1).u32(2).floats(0, 1, 1, 1, 1).floats(1, 1, 0, 0, 1);
    out.u8(4).u32(1).u32(2).f32(0).text("cape").f32(0.75).text("");
    // Events have no target index. The key spells out 0.5 and "left", which the JSON form leaves
    // to the event's defaults.
    out.u8(5).u32(1).f32(0.25).u32(0).i32(1).f32(0.5).text("left");
    out.text("wave").u32(1);
    out.u8(1).u32(2).u32(2).floats(0, 0).floats(2, 45);
    return out.bytes();
}

} // namespace skel::figure
