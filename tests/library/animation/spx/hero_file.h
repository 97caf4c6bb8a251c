#pragma once

#include "tools/animation-files/spx_file_writer.h"

#include <string>
#include <vector>

// The hero, a small sprite-animation file for tests and benchmarks.
namespace spx_test {

inline SpxElement tileAt(int tile, int x, int tileSet = 0) {
    SpxElement element;
    element.tile = tile;
    element.x = x;
    element.tileSet = tileSet;
    return element;
}

inline SpxFrame frameOf(SpxRect bounds, std::vector<SpxElement> elements,
                        std::vector<SpxRect> collisions = {}) {
    SpxFrame frame;
    frame.bounds = bounds;
    frame.elements = std::move(elements);
    frame.collisions = std::move(collisions);
    return frame;
}

inline SpxAction actionOf(const std::string& name, std::vector<int> frames) {
    SpxAction action;
    action.name = name;
    for (int frame : frames) {
        SpxEntry entry;
        entry.frame = frame;
        action.sequence.push_back(entry);
    }
    return action;
}

// The hero: one image of two 2x2 tiles, red then green, and a file that places them.
//   frames: 0 the red tile, 1 the green one, 2 both side by side with an element of no tile set between,
//   3 eight red tiles in a row, 4 five of them.
//   actions: "walk" 0 1 0 1 with the point "hand" (3, 4); "idle" 2; "broken" 0 and a frame past the end;
//   "row" 3 4 3.
inline SpxFile heroFile(const std::string& image = "hero.png") {
    SpxFile file;
    SpxBitmap bitmap;
    bitmap.name = image;
    file.bitmaps = {bitmap};
    SpxTileSet tiles;
    tiles.kind = 2;
    tiles.tiles = {{0, 0, 2, 2}, {2, 0, 4, 2}};
    file.tileSets = {tiles};
    std::vector<SpxElement> row;
    for (int index = 0; index < 8; ++index) {
        row.push_back(tileAt(0, 2 * index));
    }
    const std::vector<SpxElement> five(row.begin(), row.begin() + 5);
    file.frames = {
        frameOf({0, 0, 2, 2}, {tileAt(0, 0)}, {{0, 0, 2, 2}}),
        frameOf({0, 0, 2, 2}, {tileAt(1, 0)}),
        frameOf({0, 0, 4, 2}, {tileAt(0, 0), tileAt(0, 0, 5), tileAt(1, 2)}),
        frameOf({0, 0, 16, 2}, row),
        frameOf({0, 0, 16, 2}, five),
    };
    file.actions = {actionOf("walk", {0, 1, 0, 1}), actionOf("idle", {2}), actionOf("broken", {0, 99}),
                    actionOf("row", {3, 4, 3})};
    SpxPoint hand;
    hand.name = "hand";
    hand.x = 3;
    hand.y = 4;
    file.actions[0].points = {hand};
    return file;
}

// The hero's image: 4x2 pixels, a red tile left of a green one.
inline std::string heroPixels() {
    const std::string row("\xff\x00\x00\xff\xff\x00\x00\xff\x00\xff\x00\xff\x00\xff\x00\xff", 16);
    return row + row;
}

} // namespace spx_test
