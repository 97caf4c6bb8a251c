/*
 * Pins down the byte layout and value behaviour of the map records. Small helpers build a record,
 * write it to a fresh stream and read it back, so the layout tests can compare the bytes with hex
 * text and the reread record with the first one. Streams start in the plain form; the marked form,
 * where flag bits stand in for some values, is switched on before writing and needs
 * prepareToReadBack before reading. Counts that promise more elements than the stream holds must
 * fail and leave the container's size alone.
 */
#include "pathfinding/records/public.h"

#include "framework/serialize/serialize_stream.h"
#include "tests/support/bytes.h"
#include "tests/support/failure.h"

#include <gtest/gtest.h>

namespace Message::Public {
namespace {

using namespace support;
using cdf::CSerializeStream;

template <class Record>
std::string plainBytes(const Record& record) {
    CSerializeStream out;
    record.__write(out);
    return toString(out);
}

// A record that reads too few fields shows up here through the bytes left over, even if the fields
// it did read are right.
template <class Record>
Record readPlain(const std::string& data) {
    CSerializeStream in;
    append(in, data);
    Record record;
    record.__read(in);
    EXPECT_EQ(in.getBytesLeft(), 0);
    return record;
}

// Fields not set here keep their defaults, which the expected header shows as zeros. The chosen
// values expose the layout: -1 must appear as ffffffff, and 0x01020304 as 04030201, lowest byte
// first.
SMapInfo mapOf(SeqSeqByte cells) {
    SMapInfo map;
    map.mapId = 7;
    map.int2 = -1;
    map.width = 10;
    map.height = 10;
    map.int8 = 0x01020304;
    map.cells = std::move(cells);
    return map;
}

TEST(MapRecords, AMapFileIsTheHeaderThenTheColumns) {
    const SMapInfo map = mapOf({{1, 0, 4}, {255}});
    const std::string header = "07000000 ffffffff 00000000 0a000000 0a000000 00000000 00000000 04030201";
    const std::string data = plainBytes(map);
    // After the 32 header bytes comes 02 for two columns, then each column with its own count: 03
    // before 01 00 04, and 01 before ff. Columns may differ in length, whatever width and height
    // say.
    EXPECT_EQ(hex(data), hex(bytes(header + " 02  03 010004  01 ff")));
    EXPECT_EQ(readPlain<SMapInfo>(data), map);

    // 33 bytes: a header and no column.
    EXPECT_EQ(readPlain<SMapInfo>(bytes(header + " 00")).cells, SeqSeqByte{});
}

TEST(MapRecords, CountsFrom255TakeFiveBytes) {
    struct Case {
        int count;
        const char* size;
    };
    for (const auto& [count, size] : {Case{254, "fe"}, {255, "ff ff 00 00 00"}, {300, "ff 2c 01 00 00"}}) {
        // Two digits and a space per byte, without a last space: "fe" gives 2 / 3 + 1 = 1 byte,
        // and the 14 characters of "ff ff 00 00 00" give 14 / 3 + 1 = 5.
        const std::size_t width = std::string(size).size() / 3 + 1;
        const SMapInfo columns = mapOf(SeqSeqByte(count, std::vector<unsigned char>{1}));
        const std::string data = plainBytes(columns);
        // The column count follows the header at offset 32. 255 itself needs the long form,
        // because a first byte of ff announces a four-byte count: 300 is 0x12c, written ff 2c 01
        // 00 00.
        EXPECT_EQ(hex(data.substr(32, width)), size);
        EXPECT_EQ(readPlain<SMapInfo>(data), columns);

        // One column of count cells moves the tested count one byte on, to offset 33, since the
        // column count 01 now stands at 32.
        const SMapInfo rows = mapOf({std::vector<unsigned char>(count, 1)});
        EXPECT_EQ(hex(plainBytes(rows).substr(33, width)), size);
        EXPECT_EQ(readPlain<SMapInfo>(plainBytes(rows)), rows);
    }
}

TEST(MapRecords, UpdateCopiesScalarsAndTextsOnly) {
    STileMap target;
    target.tiles = {{STile{}}};
    STileMap source;
    source.int1 = 1;
    source.string2 = "two";
    source.int3 = 3;
    source.int4 = 4;
    source.tiles = {{}, {}};
    target.__update(source);
    EXPECT_EQ(target.int1, 1);
    EXPECT_EQ(target.string2, "two");
    EXPECT_EQ(target.int4, 4);
    EXPECT_EQ(target.tiles.size(), 1U);

    SCodeToName names;
    SCodeToName other;
    other.short1 = 5;
    other.names = {{1, "a"}};
    names.__update(other);
    EXPECT_EQ(names.short1, 5);
    EXPECT_TRUE(names.names.empty());

    SMapInfo map = mapOf({{1}});
    map.__update(mapOf({}));
    EXPECT_EQ(map.cells.size(), 1U);

    STile tile;
    STile filled;
    filled.infos.resize(2);
    tile.__update(filled);
    EXPECT_TRUE(tile.infos.empty());
}

TEST(MapRecords, CompareFieldByFieldInOrder) {
    const SMapInfo map = mapOf({{1, 4, 9}});
    SMapInfo smaller = map;
    smaller.cells[0][1] = 3;
    EXPECT_NE(map, smaller);
    EXPECT_TRUE(smaller < map);
    EXPECT_FALSE(map < smaller);
    EXPECT_FALSE(map < map);
    SMapInfo laterField = map;
    laterField.int2 = -5;
    laterField.cells[0][0] = 200;
    EXPECT_TRUE(laterField < map) << "int2 decides before the cells";

    STileMap prefix;
    prefix.string2 = "ab";
    STileMap longer;
    longer.string2 = "abc";
    EXPECT_TRUE(prefix < longer);
    STileMap high;
    // 0xC3 is 195 as an unsigned byte, above 'a' at 97; as a signed char it would be -61 and sort
    // first.
    high.string2 = "\xC3";
    EXPECT_TRUE(longer < high) << "bytes compare unsigned";

    SCodeToName names;
    names.names = {{1, "z"}};
    SCodeToName byKey;
    byKey.names = {{2, "a"}};
    EXPECT_TRUE(names < byKey);
    EXPECT_NE(names, byKey);

    STileInfo info;
    STileInfo other;
    other.byte5 = 1;
    EXPECT_TRUE(info < other);
    EXPECT_NE(info, other);
}

TEST(MapRecords, MessagesCopyTheirBaseAndFields) {
    STileMap map;
    map.int1 = 9;
    map.tiles = {{STile{}, STile{}}};
    map._messageEx = cdf::makeHandle<cdf::IMessageEx>();
    const cdf::CHandle<cdf::IMessageBase> copy = map.clone();
    const auto* cloned = dynamic_cast<const STileMap*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(*cloned, map);
    EXPECT_EQ(cloned->_messageEx, map._messageEx);
    EXPECT_EQ(copy->getType(), 1001);

    STileMap assigned;
    assigned = map;
    EXPECT_EQ(assigned, map);
    EXPECT_EQ(assigned._messageEx, map._messageEx);
    EXPECT_EQ(SCodeToName().getType(), 1002);
}

TEST(MapRecords, ADictionaryKeepsTheLaterTextAndEntriesNotNamed) {
    CSerializeStream in;
    // The body is the short 5, two entries, then key 1 with "a" (61) and key 1 again with "b"
    // (62). Reading inserts into the dictionary that is there instead of clearing it first, so key
    // 9 stays.
    append(in, bytes("0500 02  01000000 01 61  01000000 01 62"));
    SCodeToName names;
    names.names = {{9, "kept"}};
    names.__read(in);
    EXPECT_EQ(names.short1, 5);
    EXPECT_EQ(names.names, (DictIntStr{{1, "b"}, {9, "kept"}}));

    SCodeToName written;
    written.names = {{3, "c"}, {-1, "m"}};
    // Entries go out in signed key order, -1 before 3, not in the order they were given.
    EXPECT_EQ(hex(plainBytes(written)), hex(bytes("0000 02 ffffffff 01 6d 03000000 01 63")));
}

// Each form's count is bounded by its smallest element before anything is reserved: one element
// fewer than the bytes can hold is read, one more is refused, and the target keeps its old size.
TEST(MapRecords, PlainCountsAreBoundedByTheBytesLeft) {
    const auto refused = [](auto target, int count, int bytesPerElement, auto tag) {
        for (const int extra : {0, 1}) {
            // Both rounds supply count elements of zero bytes; only the announced number changes.
            // For 3 elements of 8 bytes, a count of 3 fits the 24 bytes exactly and a count of 4
            // would need 32. The tag picks the __read overload.
            CSerializeStream in;
            in.writeSize(count + extra);
            append(in, std::string(static_cast<std::size_t>(count) * bytesPerElement, '\0'));
            auto values = target;
            const std::string failure = failureOf([&] { __read(in, values, tag); });
            if (extra == 0) {
                EXPECT_EQ(failure, "none") << bytesPerElement;
                EXPECT_EQ(values.size(), static_cast<std::size_t>(count));
            } else {
                EXPECT_EQ(failure.substr(0, 6), "10008 ") << bytesPerElement;
                EXPECT_EQ(values.size(), target.size()) << "resized for a refused count";
            }
        }
    };
    refused(SeqTileInfo(1), 3, 8, __U__SeqTileInfo{});
    refused(SeqTile(1), 300, 1, __U__SeqTile{});
    refused(SeqSeqTile(1), 4, 1, __U__SeqSeqTile{});
    refused(SeqSeqByte(1), 2, 1, __U__SeqSeqByte{});
    refused(SeqMapInfo(1), 2, 33, __U__SeqMapInfo{});

    CSerializeStream hostile;
    append(hostile, bytes("ff ffffffff"));
    DictIntStr names{{1, "x"}};
    EXPECT_EQ(failureOf([&] { __read(hostile, names, __U__DictIntStr{}); }).substr(0, 6), "10008 ");
    EXPECT_EQ(names.size(), 1U);
}

// In a marked body a value that a set bit stands for takes no byte, so N empty rows may take N bits
// and no data at all; a count above the bytes and the bits left is refused before the resize.
TEST(MapRecords, MarkedCountsAreBoundedByTheBytesAndFlagBitsLeft) {
    STileMap map;
    map.string2 = "x";
    // Forty empty rows need forty flag bits but no bytes of their own, so a bound on the bytes
    // alone would refuse this valid map.
    map.tiles.resize(40);
    CSerializeStream stream;
    stream.setUseBitMark(true);
    map.__write(stream);
    stream.prepareToReadBack();
    STileMap read;
    EXPECT_EQ(failureOf([&] { read.__read(stream); }), "none");
    EXPECT_EQ(read, map);
    EXPECT_EQ(stream.getBytesLeft(), 0);

    // Four zero fields, the count, then three empty rows: eight flag bits, of which three are left
    // behind the count, and no byte.
    const auto markedWithCount = [](unsigned int count) {
        auto marked = std::make_unique<CSerializeStream>();
        marked->setUseBitMark(true);
        // The writes follow the field order of STileMap: int1, string2, int3, int4, then the count
        // of tiles.
        marked->write(0);
        marked->write(std::string());
        marked->write(0);
        marked->write(0);
        marked->writeSize(count);
        for (int row = 0; row < 3; ++row) {
            marked->writeSize(0);
        }
        marked->prepareToReadBack();
        return marked;
    };
    const auto fits = markedWithCount(3);
    STileMap target;
    EXPECT_EQ(failureOf([&] { target.__read(*fits); }), "none");
    EXPECT_EQ(target.tiles.size(), 3U);
    for (const unsigned int count : {4U, 1000U, 0xFFFFFFFFU}) {
        const auto hostile = markedWithCount(count);
        target.tiles.resize(2);
        EXPECT_EQ(failureOf([&] { target.__read(*hostile); }).substr(0, 6), "10008 ") << count;
        EXPECT_EQ(target.tiles.size(), 2U) << "resized for a refused count " << count;
    }
}

} // namespace
} // namespace Message::Public
