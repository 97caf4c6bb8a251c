#pragma once

#include "framework/messaging/message_base.h"

#include <map>
#include <string>
#include <vector>

namespace cdf {
class CSerializeStream;
}

// The records of the module Message::Public: the tiles that a server may push, and the map file. Their
// wire form is in docs/map-files.md. The fields named by number carry no meaning here: they are read,
// written, copied and compared, and nothing else looks at them.
//
// Every reader bounds each count before it resizes for it: against the bytes left times the smallest
// element, and in a marked body against the bytes and the flag bits left, since a value that a set bit
// stands for takes no byte. A refused count throws the stream's short-read exception, as a read past
// the end does; the record is then left partly read.
namespace Message::Public {

struct STileInfo {
    STileInfo() { __init(); }
    // Every field 0.
    void __init();
    void __write(cdf::CSerializeStream& out) const;
    void __read(cdf::CSerializeStream& in);
    // Copies every field: a tile's information holds no sequence.
    void __update(const STileInfo& other);
    bool operator==(const STileInfo& other) const;
    bool operator!=(const STileInfo& other) const { return !(*this == other); }
    // The fields in order; the first that differs decides.
    bool operator<(const STileInfo& other) const;

    short short1;
    unsigned char byte2;
    short short3;
    short short4;
    unsigned char byte5;
};

using SeqTileInfo = std::vector<STileInfo>;
struct __U__SeqTileInfo {};
void __write(cdf::CSerializeStream& out, const SeqTileInfo& values, __U__SeqTileInfo);
void __read(cdf::CSerializeStream& in, SeqTileInfo& values, __U__SeqTileInfo);

struct STile {
    STile() { __init(); }
    void __init();
    void __write(cdf::CSerializeStream& out) const;
    void __read(cdf::CSerializeStream& in);
    // Leaves the sequence alone, so it changes nothing.
    void __update(const STile& other);
    bool operator==(const STile& other) const;
    bool operator!=(const STile& other) const { return !(*this == other); }
    bool operator<(const STile& other) const;

    SeqTileInfo infos;
};

using SeqTile = std::vector<STile>;
struct __U__SeqTile {};
void __write(cdf::CSerializeStream& out, const SeqTile& values, __U__SeqTile);
void __read(cdf::CSerializeStream& in, SeqTile& values, __U__SeqTile);

using SeqSeqTile = std::vector<SeqTile>;
struct __U__SeqSeqTile {};
void __write(cdf::CSerializeStream& out, const SeqSeqTile& values, __U__SeqSeqTile);
void __read(cdf::CSerializeStream& in, SeqSeqTile& values, __U__SeqSeqTile);

using SeqSeqByte = std::vector<std::vector<unsigned char>>;
struct __U__SeqSeqByte {};
void __write(cdf::CSerializeStream& out, const SeqSeqByte& values, __U__SeqSeqByte);
void __read(cdf::CSerializeStream& in, SeqSeqByte& values, __U__SeqSeqByte);

// Entries travel in ascending key order. A reader keeps the entries that the stream does not name, and
// of a key named twice the later text.
using DictIntStr = std::map<int, std::string>;
struct __U__DictIntStr {};
void __write(cdf::CSerializeStream& out, const DictIntStr& values, __U__DictIntStr);
void __read(cdf::CSerializeStream& in, DictIntStr& values, __U__DictIntStr);

// Constructs on load, and so registers a message type before anything can arrive.
struct AutoRun {
    explicit AutoRun(void (*run)()) { run(); }
};

// Message type 1001.
class STileMap : public cdf::IMessageBase {
public:
    static constexpr int kType = 1001;

    STileMap() { __init(); }
    STileMap(const STileMap& other);
    STileMap& operator=(const STileMap& other);

    void __init();
    void __write(cdf::CSerializeStream& out) const override;
    void __read(cdf::CSerializeStream& in) override;
    // Copies the numbers and the text; the tiles stay.
    void __update(const STileMap& other);
    bool operator==(const STileMap& other) const;
    bool operator!=(const STileMap& other) const { return !(*this == other); }
    bool operator<(const STileMap& other) const;

    // A copy, or null when memory is exhausted.
    cdf::IMessageBase* clone() override;
    int getType() const override { return kType; }
    // Files a prototype with the message registry.
    static void regist();

    int int1;
    std::string string2;
    int int3;
    int int4;
    SeqSeqTile tiles;

    static AutoRun _autoRun;
};

// Message type 1002.
class SCodeToName : public cdf::IMessageBase {
public:
    static constexpr int kType = 1002;

    SCodeToName() { __init(); }
    SCodeToName(const SCodeToName& other);
    SCodeToName& operator=(const SCodeToName& other);

    void __init();
    void __write(cdf::CSerializeStream& out) const override;
    void __read(cdf::CSerializeStream& in) override;
    // Copies the number; the names stay.
    void __update(const SCodeToName& other);
    bool operator==(const SCodeToName& other) const;
    bool operator!=(const SCodeToName& other) const { return !(*this == other); }
    bool operator<(const SCodeToName& other) const;

    cdf::IMessageBase* clone() override;
    int getType() const override { return kType; }
    static void regist();

    short short1;
    DictIntStr names;

    static AutoRun _autoRun;
};

// The content of a map file: a header of eight numbers, then the cells, column by column. Byte y of
// `cells[x]` is the cell in column x, row y.
struct SMapInfo {
    SMapInfo() { __init(); }
    void __init();
    void __write(cdf::CSerializeStream& out) const;
    void __read(cdf::CSerializeStream& in);
    // Copies the eight numbers; the cells stay.
    void __update(const SMapInfo& other);
    bool operator==(const SMapInfo& other) const;
    bool operator!=(const SMapInfo& other) const { return !(*this == other); }
    bool operator<(const SMapInfo& other) const;

    // The id under which the registry files the map.
    int mapId;
    int int2;
    int int3;
    // The loader sets these two from the cells; what the file says is not trusted.
    int width;
    int height;
    int int6;
    int int7;
    int int8;
    SeqSeqByte cells;
};

using SeqMapInfo = std::vector<SMapInfo>;
struct __U__SeqMapInfo {};
void __write(cdf::CSerializeStream& out, const SeqMapInfo& values, __U__SeqMapInfo);
void __read(cdf::CSerializeStream& in, SeqMapInfo& values, __U__SeqMapInfo);

} // namespace Message::Public
