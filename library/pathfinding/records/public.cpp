/*
 * Encodes, decodes, copies and compares the tile, name and map records over a serialize stream. A
 * record writes its fields in a fixed order and reads them back in that same order, with no names
 * between them, so a change to one side needs the same change in the other. Containers put a count
 * first, and the nested ones work inwards, from rows to tiles to tile information. On reading, the
 * count is checked against what the stream can still hold before the container grows. The two
 * message types also register a prototype while the program loads.
 */
#include "pathfinding/records/public.h"

#include "framework/messaging/message_manager.h"
#include "framework/serialize/serialize_stream.h"

#include <algorithm>
#include <new>
#include <tuple>

namespace Message::Public {
namespace {

// The least that one element of a sequence takes: in bytes of the plain form, and in values of the
// marked form, each of which is a flag bit or at least one byte.
struct ElementSize {
    // Both are lower bounds: one set too high would refuse streams that are valid.
    int bytes;
    int values;
};

// Three shorts of two bytes and two single bytes make 8 bytes, in 5 values.
constexpr ElementSize kTileInfoSize{8, 5};
// An empty tile is nothing but its count, which takes at least one byte; the same goes for an
// empty row and an empty byte vector.
constexpr ElementSize kTileSize{1, 1};
constexpr ElementSize kTileRowSize{1, 1};
constexpr ElementSize kByteVectorSize{1, 1};
// Eight ints of four bytes and at least one byte for the count of the cells: 33 bytes, in 9
// values.
constexpr ElementSize kMapInfoSize{33, 9};
// A four-byte key and at least one byte for the length of the text.
constexpr ElementSize kEntrySize{5, 2};

// A count that the rest of the stream can hold. While flag bits are left the marked bound applies;
// once they are used up every value is read from the data, and the plain one does.
unsigned int readCount(cdf::CSerializeStream& in, ElementSize least, const char* what) {
    unsigned int count = 0;
    in.readSize(count);
    // Asked only after the count is read, since the count is itself a value and may have used up a
    // flag bit.
    const int flagBits = in.getFlagBitsLeft();
    if (flagBits == 0) {
        // The product is taken in 64 bits, because a large 32-bit count times the element size
        // would wrap round and pass the check. A count of 100 tile infos needs 800 bytes here.
        in.checkReadLength(std::int64_t{count} * least.bytes, what);
    } else {
        // Each flag bit left may stand for one value without a byte; the other values need a byte
        // each. Ten tile infos are 50 values, so with 12 flag bits left at least 38 bytes must
        // follow. With 60 bits left the difference is negative and becomes 0.
        in.checkReadLength(std::max<std::int64_t>(std::int64_t{count} * least.values - flagBits, 0), what);
    }
    return count;
}

template <class Sequence, class WriteElement>
void writeSequence(cdf::CSerializeStream& out, const Sequence& values, WriteElement writeElement) {
    // The count goes out first, because the reader sizes its container from it before it reads an
    // element.
    out.writeSize(static_cast<unsigned int>(values.size()));
    for (const auto& value : values) {
        writeElement(out, value);
    }
}

template <class Sequence, class ReadElement>
void readSequence(cdf::CSerializeStream& in, Sequence& values, ElementSize least, const char* what,
                  ReadElement readElement) {
    // The count is checked before the resize, so a refused one leaves the container as it was.
    // Elements already there are kept by the resize and then read over.
    values.resize(readCount(in, least, what));
    for (auto& value : values) {
        readElement(in, value);
    }
}

template <class Record>
void writeRecord(cdf::CSerializeStream& out, const Record& record) {
    // Wraps the member function in a plain one, which can be handed to writeSequence() as its
    // element writer.
    record.__write(out);
}

template <class Record>
void readRecord(cdf::CSerializeStream& in, Record& record) {
    record.__read(in);
}

template <class Message>
void registPrototype() {
    // This runs during static initialisation, where an exception that escapes ends the program; a
    // failed allocation gives a null handle instead of throwing.
    cdf::CMessageManager::instance()->regist(cdf::CHandle<cdf::IMessageBase>(new (std::nothrow) Message));
}

} // namespace

// The fields have no initialisers of their own, so the constructor relies on this function; a
// field added to the record must be set here too.
void STileInfo::__init() {
    short1 = 0;
    byte2 = 0;
    short3 = 0;
    short4 = 0;
    byte5 = 0;
}

// This order is the wire order, and __read() has to follow it field by field. kTileInfoSize is
// derived from the same list.
void STileInfo::__write(cdf::CSerializeStream& out) const {
    out.write(short1);
    out.write(byte2);
    out.write(short3);
    out.write(short4);
    out.write(byte5);
}

void STileInfo::__read(cdf::CSerializeStream& in) {
    in.read(short1);
    in.read(byte2);
    in.read(short3);
    in.read(short4);
    in.read(byte5);
}

void STileInfo::__update(const STileInfo& other) {
    *this = other;
}

bool STileInfo::operator==(const STileInfo& other) const {
    return std::tie(short1, byte2, short3, short4, byte5) ==
           std::tie(other.short1, other.byte2, other.short3, other.short4, other.byte5);
}

// Compares the same fields as operator==, so two records are equal exactly when neither is less
// than the other.
bool STileInfo::operator<(const STileInfo& other) const {
    return std::tie(short1, byte2, short3, short4, byte5) <
           std::tie(other.short1, other.byte2, other.short3, other.short4, other.byte5);
}

// The empty tag argument names the sequence type and carries no data; it picks the overload.
void __write(cdf::CSerializeStream& out, const SeqTileInfo& values, __U__SeqTileInfo) {
    writeSequence(out, values, writeRecord<STileInfo>);
}

void __read(cdf::CSerializeStream& in, SeqTileInfo& values, __U__SeqTileInfo) {
    readSequence(in, values, kTileInfoSize, "Message::Public::__read(SeqTileInfo& v)", readRecord<STileInfo>);
}

// The sequence starts out empty by itself, so construction has nothing to set.
void STile::__init() {}

void STile::__write(cdf::CSerializeStream& out) const {
    // The qualification is needed: inside a member function the bare name finds the member
    // __write() and hides the overloads of the namespace.
    Public::__write(out, infos, __U__SeqTileInfo{});
}

void STile::__read(cdf::CSerializeStream& in) {
    Public::__read(in, infos, __U__SeqTileInfo{});
}

void STile::__update(const STile&) {}

bool STile::operator==(const STile& other) const {
    return infos == other.infos;
}

// Vectors compare element by element, and one that is the beginning of the other is the lesser.
bool STile::operator<(const STile& other) const {
    return infos < other.infos;
}

void __write(cdf::CSerializeStream& out, const SeqTile& values, __U__SeqTile) {
    writeSequence(out, values, writeRecord<STile>);
}

void __read(cdf::CSerializeStream& in, SeqTile& values, __U__SeqTile) {
    readSequence(in, values, kTileSize, "Message::Public::__read(SeqTile& v)", readRecord<STile>);
}

void __write(cdf::CSerializeStream& out, const SeqSeqTile& values, __U__SeqSeqTile) {
    // A row writes its own count, so rows of different lengths are possible.
    writeSequence(out, values, [](cdf::CSerializeStream& stream, const SeqTile& row) {
        __write(stream, row, __U__SeqTile{});
    });
}

void __read(cdf::CSerializeStream& in, SeqSeqTile& values, __U__SeqSeqTile) {
    readSequence(in, values, kTileRowSize, "Message::Public::__read(SeqSeqTile& v)",
                 [](cdf::CSerializeStream& stream, SeqTile& row) { __read(stream, row, __U__SeqTile{}); });
}

void __write(cdf::CSerializeStream& out, const SeqSeqByte& values, __U__SeqSeqByte) {
    writeSequence(out, values, [](cdf::CSerializeStream& stream, const std::vector<unsigned char>& bytes) {
        stream.write(bytes);
    });
}

// Only the number of vectors is bounded here; the length of each one is left to the stream's own
// read.
void __read(cdf::CSerializeStream& in, SeqSeqByte& values, __U__SeqSeqByte) {
    readSequence(
        in, values, kByteVectorSize, "Message::Public::__read(SeqSeqByte& v)",
        [](cdf::CSerializeStream& stream, std::vector<unsigned char>& bytes) { stream.read(bytes); });
}

void __write(cdf::CSerializeStream& out, const DictIntStr& values, __U__DictIntStr) {
    writeSequence(out, values, [](cdf::CSerializeStream& stream, const DictIntStr::value_type& entry) {
        stream.write(entry.first);
        stream.write(entry.second);
    });
}

void __read(cdf::CSerializeStream& in, DictIntStr& values, __U__DictIntStr) {
    // The count is read once, as the loop starts. The map grows by one entry at a time, so the
    // check serves to refuse an impossible count before the first entry.
    for (unsigned int count = readCount(in, kEntrySize, "Message::Public::__read(DictIntStr& v)"); count > 0;
         --count) {
        int key = 0;
        in.read(key);
        // The lookup adds an empty text for a new key, and the read then fills it in place. The
        // key must therefore have been read before.
        in.read(values[key]);
    }
}

// These stand beside the members of the two classes, so a program that links those members from
// this object file also gets the registration.
AutoRun STileMap::_autoRun(&STileMap::regist);
AutoRun SCodeToName::_autoRun(&SCodeToName::regist);

STileMap::STileMap(const STileMap& other) = default;

// Names each field by hand, so a new one has to be added here, whereas the defaulted copy
// constructor takes it up by itself. Of the base class only _messageEx is copied.
STileMap& STileMap::operator=(const STileMap& other) {
    _messageEx = other._messageEx;
    int1 = other.int1;
    string2 = other.string2;
    int3 = other.int3;
    int4 = other.int4;
    tiles = other.tiles;
    return *this;
}

// Resets the message's own fields only; _messageEx keeps its value.
void STileMap::__init() {
    int1 = 0;
    string2.clear();
    int3 = 0;
    int4 = 0;
    tiles.clear();
}

void STileMap::__write(cdf::CSerializeStream& out) const {
    out.write(int1);
    out.write(string2);
    out.write(int3);
    out.write(int4);
    Public::__write(out, tiles, __U__SeqSeqTile{});
}

void STileMap::__read(cdf::CSerializeStream& in) {
    in.read(int1);
    in.read(string2);
    in.read(int3);
    in.read(int4);
    Public::__read(in, tiles, __U__SeqSeqTile{});
}

void STileMap::__update(const STileMap& other) {
    int1 = other.int1;
    string2 = other.string2;
    int3 = other.int3;
    int4 = other.int4;
}

// _messageEx takes no part, so messages that differ only in it count as equal.
bool STileMap::operator==(const STileMap& other) const {
    return std::tie(int1, string2, int3, int4, tiles) ==
           std::tie(other.int1, other.string2, other.int3, other.int4, other.tiles);
}

bool STileMap::operator<(const STileMap& other) const {
    return std::tie(int1, string2, int3, int4, tiles) <
           std::tie(other.int1, other.string2, other.int3, other.int4, other.tiles);
}

cdf::IMessageBase* STileMap::clone() {
    return new (std::nothrow) STileMap(*this);
}

void STileMap::regist() {
    registPrototype<STileMap>();
}

SCodeToName::SCodeToName(const SCodeToName& other) = default;

SCodeToName& SCodeToName::operator=(const SCodeToName& other) {
    _messageEx = other._messageEx;
    short1 = other.short1;
    names = other.names;
    return *this;
}

void SCodeToName::__init() {
    short1 = 0;
    names.clear();
}

void SCodeToName::__write(cdf::CSerializeStream& out) const {
    out.write(short1);
    Public::__write(out, names, __U__DictIntStr{});
}

void SCodeToName::__read(cdf::CSerializeStream& in) {
    in.read(short1);
    Public::__read(in, names, __U__DictIntStr{});
}

void SCodeToName::__update(const SCodeToName& other) {
    short1 = other.short1;
}

bool SCodeToName::operator==(const SCodeToName& other) const {
    return std::tie(short1, names) == std::tie(other.short1, other.names);
}

bool SCodeToName::operator<(const SCodeToName& other) const {
    return std::tie(short1, names) < std::tie(other.short1, other.names);
}

cdf::IMessageBase* SCodeToName::clone() {
    return new (std::nothrow) SCodeToName(*this);
}

void SCodeToName::regist() {
    registPrototype<SCodeToName>();
}

void SMapInfo::__init() {
    mapId = 0;
    int2 = 0;
    int3 = 0;
    width = 0;
    height = 0;
    int6 = 0;
    int7 = 0;
    int8 = 0;
    cells.clear();
}

void SMapInfo::__write(cdf::CSerializeStream& out) const {
    // The list fixes the header's order: eight ints, ahead of the count of the cells.
    for (const int value : {mapId, int2, int3, width, height, int6, int7, int8}) {
        out.write(value);
    }
    Public::__write(out, cells, __U__SeqSeqByte{});
}

void SMapInfo::__read(cdf::CSerializeStream& in) {
    // Pointers, because a list of the ints themselves would hold constant copies and the members
    // would stay unread. The order must match that of __write().
    for (int* value : {&mapId, &int2, &int3, &width, &height, &int6, &int7, &int8}) {
        in.read(*value);
    }
    Public::__read(in, cells, __U__SeqSeqByte{});
}

void SMapInfo::__update(const SMapInfo& other) {
    mapId = other.mapId;
    int2 = other.int2;
    int3 = other.int3;
    width = other.width;
    height = other.height;
    int6 = other.int6;
    int7 = other.int7;
    int8 = other.int8;
}

bool SMapInfo::operator==(const SMapInfo& other) const {
    return std::tie(mapId, int2, int3, width, height, int6, int7, int8, cells) ==
           std::tie(other.mapId, other.int2, other.int3, other.width, other.height, other.int6, other.int7,
                    other.int8, other.cells);
}

bool SMapInfo::operator<(const SMapInfo& other) const {
    return std::tie(mapId, int2, int3, width, height, int6, int7, int8, cells) <
           std::tie(other.mapId, other.int2, other.int3, other.width, other.height, other.int6, other.int7,
                    other.int8, other.cells);
}

void __write(cdf::CSerializeStream& out, const SeqMapInfo& values, __U__SeqMapInfo) {
    writeSequence(out, values, writeRecord<SMapInfo>);
}

void __read(cdf::CSerializeStream& in, SeqMapInfo& values, __U__SeqMapInfo) {
    readSequence(in, values, kMapInfoSize, "Message::Public::__read(SeqMapInfo& v)", readRecord<SMapInfo>);
}

} // namespace Message::Public
