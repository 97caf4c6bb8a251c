#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The bytes of a sprite-animation file (docs/sprite-animation-files.md) from plain values. Every count
// and length is written as the values hold it unless its override is set, and kinds, flags and versions
// are written as given, so a file can be made to lie in any field; a truncated file is these bytes cut
// short. Each value is written at its field's width, its higher bits dropped.

struct SpxRect {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

struct SpxBitmap {
    int id = 0;
    int a = 0;
    int b = 0;
    std::string name;
    std::optional<int> nameLength;
};

struct SpxTileSet {
    // 1 grid, 2 list.
    int kind = 2;
    int bitmapId = 0;
    // A grid's four values; its tile count is the third times the fourth.
    int g1 = 0;
    int g2 = 0;
    int g3 = 0;
    int g4 = 0;
    // A list's tiles.
    std::vector<SpxRect> tiles;
    std::optional<int> tileCount;
};

struct SpxElement {
    int kind = 1;
    int value = 0;
    int tileSet = 0;
    int tile = 0;
    int transform = 0;
    // The tile's left and top edge, y down.
    int x = 0;
    int y = 0;
};

struct SpxFrame {
    int value = 0;
    SpxRect bounds;
    std::vector<SpxElement> elements;
    std::vector<SpxRect> collisions;
    std::optional<int> elementCount;
    std::optional<int> collisionCount;
};

struct SpxEntry {
    int frame = 0;
    // Milliseconds; written only when the action's delay flag is 1.
    std::uint32_t delay = 0;
};

struct SpxPoint {
    std::string name;
    int x = 0;
    int y = 0;
    std::optional<int> nameLength;
};

struct SpxAction {
    std::string name;
    std::optional<int> nameLength;
    // 1: every entry carries its delay.
    int delayFlag = 0;
    SpxRect rect;
    int transform = 0;
    std::vector<SpxEntry> sequence;
    std::optional<int> sequenceLength;
    // Written only in version 13.
    std::vector<SpxPoint> points;
    std::optional<int> pointCount;
};

struct SpxFile {
    std::uint32_t magic = 0x53505833; // "SPX3"
    int version = 13;
    std::vector<SpxBitmap> bitmaps;
    std::vector<SpxTileSet> tileSets;
    std::vector<SpxFrame> frames;
    std::vector<SpxAction> actions;
    std::optional<int> bitmapCount;
    std::optional<int> tileSetCount;
    std::optional<int> frameCount;
    std::optional<int> actionCount;
};

// Big-endian fields appended to a growing block of bytes.
class SpxFileWriter {
public:
    static std::string write(const SpxFile& file);
    // False when the file cannot be written.
    static bool save(const SpxFile& file, const std::string& path);

    void i8(int value);
    void i16(int value);
    void i32(std::int64_t value);
    void bytes(const std::string& text) { _bytes += text; }
    void rect(const SpxRect& rect);
    const std::string& result() const { return _bytes; }

private:
    void bitmap(const SpxBitmap& bitmap);
    void tileSet(const SpxTileSet& set);
    void frame(const SpxFrame& frame);
    void action(const SpxAction& action, bool withPoints);

    std::string _bytes;
};
