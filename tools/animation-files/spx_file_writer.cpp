/*
 * Serialises a sprite-animation file into a string of big-endian bytes. write puts out the magic
 * number and version, then bitmaps, tile sets, frames and actions, each list led by its 16-bit
 * count; save stores the same bytes on disk. Every field ends up in i8, which appends one byte, or
 * in bytes, so the order of the calls is the file's layout.
 */
#include "animation-files/spx_file_writer.h"

#include <cstdio>
#include <memory>

namespace {

// An override counts even when it is 0. It changes only the number written: with tileCount 5 and
// two tiles, the field says 5 and two tiles follow.
template <class Values>
int countOf(const std::optional<int>& override, const Values& values) {
    return override.value_or(static_cast<int>(values.size()));
}

} // namespace

std::string SpxFileWriter::write(const SpxFile& file) {
    SpxFileWriter out;
    out.i32(file.magic);
    out.i8(file.version);
    out.i16(countOf(file.bitmapCount, file.bitmaps));
    for (const SpxBitmap& bitmap : file.bitmaps) {
        out.bitmap(bitmap);
    }
    out.i16(countOf(file.tileSetCount, file.tileSets));
    for (const SpxTileSet& set : file.tileSets) {
        out.tileSet(set);
    }
    out.i16(countOf(file.frameCount, file.frames));
    for (const SpxFrame& frame : file.frames) {
        out.frame(frame);
    }
    out.i16(countOf(file.actionCount, file.actions));
    for (const SpxAction& action : file.actions) {
        // Only version 13 has points; for others neither the points nor their count is written,
        // even with pointCount set.
        out.action(action, file.version == 13);
    }
    return out._bytes;
}

bool SpxFileWriter::save(const SpxFile& file, const std::string& path) {
    const std::string contents = write(file);
    // Binary mode keeps bytes equal to a line feed from being translated on some systems. The
    // stream closes itself on return, and a null one is not closed.
    const std::unique_ptr<FILE, int (*)(FILE*)> stream(std::fopen(path.c_str(), "wb"), std::fclose);
    return stream && std::fwrite(contents.data(), 1, contents.size(), stream.get()) == contents.size();
}

void SpxFileWriter::i8(int value) {
    _bytes += static_cast<char>(value & 0xFF);
}

// High byte first: 0x1234 gives 12 34, and -2 gives FF FE.
void SpxFileWriter::i16(int value) {
    i8(value >> 8);
    i8(value);
}

// The 64-bit parameter takes signed ints as well as the unsigned magic and delays without loss.
// The magic 0x53505833 goes out as 53 50 58 33.
void SpxFileWriter::i32(std::int64_t value) {
    i16(static_cast<int>((value >> 16) & 0xFFFF));
    i16(static_cast<int>(value & 0xFFFF));
}

void SpxFileWriter::rect(const SpxRect& rect) {
    i16(rect.x1);
    i16(rect.y1);
    i16(rect.x2);
    i16(rect.y2);
}

void SpxFileWriter::bitmap(const SpxBitmap& bitmap) {
    i16(bitmap.id);
    i16(bitmap.a);
    i16(bitmap.b);
    // One byte of length, so a name of 300 bytes is announced as 44 (300 - 256) yet written whole.
    // Point names have a 16-bit length instead.
    i8(bitmap.nameLength.value_or(static_cast<int>(bitmap.name.size())));
    bytes(bitmap.name);
}

void SpxFileWriter::tileSet(const SpxTileSet& set) {
    i8(set.kind);
    i16(set.bitmapId);
    if (set.kind == 1) {
        i16(set.g1);
        i16(set.g2);
        i16(set.g3);
        i16(set.g4);
        return;
    }
    // An unknown kind ends after its bitmap id, with neither grid values nor a tile count.
    if (set.kind != 2) {
        return;
    }
    i16(countOf(set.tileCount, set.tiles));
    for (const SpxRect& tile : set.tiles) {
        rect(tile);
    }
}

void SpxFileWriter::frame(const SpxFrame& frame) {
    i32(frame.value);
    rect(frame.bounds);
    i16(countOf(frame.elementCount, frame.elements));
    for (const SpxElement& element : frame.elements) {
        i8(element.kind);
        i32(element.value);
        i16(element.tileSet);
        i16(element.tile);
        i8(element.transform);
        i16(element.x);
        i16(element.y);
    }
    i16(countOf(frame.collisionCount, frame.collisions));
    for (const SpxRect& collision : frame.collisions) {
        rect(collision);
    }
}

void SpxFileWriter::action(const SpxAction& action, bool withPoints) {
    i8(action.nameLength.value_or(static_cast<int>(action.name.size())));
    bytes(action.name);
    i8(action.delayFlag);
    rect(action.rect);
    i16(action.transform);
    i16(countOf(action.sequenceLength, action.sequence));
    for (const SpxEntry& entry : action.sequence) {
        i16(entry.frame);
        // Only a flag of exactly 1 adds delays; any other value is written above as it is, and the
        // entries stay two bytes long.
        if (action.delayFlag == 1) {
            i32(entry.delay);
        }
    }
    if (!withPoints) {
        return;
    }
    i16(countOf(action.pointCount, action.points));
    for (const SpxPoint& point : action.points) {
        i16(point.nameLength.value_or(static_cast<int>(point.name.size())));
        bytes(point.name);
        i32(point.x);
        i32(point.y);
    }
}
