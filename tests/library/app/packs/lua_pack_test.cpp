/*
 * Checks the byte format of a list of named data blocks, its reading back, and the patching of one
 * list with another. Lists are built from name and text pairs, turned into bytes by the fixture
 * and read again through readInto. Names may repeat, so order matters throughout: lookups and
 * removals act on the first entry of a name.
 */
#include "app/packs/lua_pack.h"

#include "pack_fixture.h"

#include <gmock/gmock.h>

namespace {

using pack_fixture::listBytes;
using pack_fixture::listOf;
using pack_fixture::Named;
using pack_fixture::namesAndTexts;
using testing::ElementsAre;

// The stream works on the buffer of bytes, which the caller keeps alive during the call. The
// result tells whether the whole list could be read.
bool readInto(const std::string& bytes, Pack::PackList& list) {
    cdf::CSerializeStream_old stream(bytes.data(), static_cast<int>(bytes.size()));
    return Pack::__read(stream, list, {});
}

TEST(LuaPackTest, ACountOrLengthTakesOneByteUpTo254AndFiveAbove) {
    // One entry with an empty name and empty data: count 1, then two zero lengths. The explicit
    // size keeps the zero bytes in the expected string.
    EXPECT_EQ(listBytes(listOf({{"", ""}})), std::string("\x01\x00\x00", 3));
    EXPECT_EQ(listBytes(listOf({{"ui.main", "x=1"}})), std::string("\x01\x07ui.main\x03x=1"));

    Pack::PackList many;
    for (int index = 0; index < 300; ++index) {
        many.append({});
    }
    // 300 is 0x012C, so the marker FF is followed by 2C 01 00 00, lowest byte first. Each empty
    // entry then takes two bytes.
    EXPECT_EQ(listBytes(many).substr(0, 5), std::string("\xFF\x2C\x01\x00\x00", 5));
    EXPECT_EQ(listBytes(many).size(), 5U + 300 * 2);

    Pack::PackList fewer;
    for (int index = 0; index < 254; ++index) {
        fewer.append({});
    }
    EXPECT_EQ(listBytes(fewer).substr(0, 1), "\xFE");
    // 255 is the first length that needs the long form, since its own byte value serves as the
    // marker. The substring skips the count.
    EXPECT_EQ(listBytes(listOf({{std::string(255, 'n'), ""}})).substr(1, 5),
              std::string("\xFF\xFF\x00\x00\x00", 5));
}

TEST(LuaPackTest, AListReadsBackInItsOrderWithItsRepeatedNames) {
    // Covers a repeated name, data with a zero byte and an entry that is empty altogether.
    const Named modules = {{"b", "1"}, {"a", std::string("\0\xFF", 2)}, {"b", "2"}, {"", ""}};
    Pack::PackList list;
    ASSERT_TRUE(readInto(listBytes(listOf(modules)), list));
    EXPECT_EQ(namesAndTexts(list), modules);
}

// The bytes run out, or claim more than is there: the list stays as it was.
TEST(LuaPackTest, ADamagedListLeavesTheListAsItWas) {
    const std::string whole = listBytes(listOf({{"Agent", "a=1"}, {"Main", "m=2"}}));
    std::vector<std::string> damaged = {
        std::string("\x03", 1) + whole.substr(1),        // one entry more than there are
        std::string("\xFF\xFF\xFF\xFF\x7F", 5),          // a count that no bytes could hold
        std::string("\x01\xFF\x00\x00\x00\x80", 6),      // a negative length
        std::string("\x01\x01n\xFF\xFF\xFF\xFF\x0F", 8), // a length past the end
    };
    // Adds every proper prefix of the valid bytes, from nothing at all up to one byte short.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        damaged.push_back(whole.substr(0, length));
    }
    for (const std::string& bytes : damaged) {
        // Each case starts from a fresh list with one entry, so a partly read result that leaked
        // into it would show.
        Pack::PackList list = listOf({{"kept", "k"}});
        EXPECT_FALSE(readInto(bytes, list)) << testing::PrintToString(bytes);
        EXPECT_EQ(namesAndTexts(list), (Named{{"kept", "k"}}));
    }
}

TEST(LuaPackTest, APatchReplacesTheFirstEntryOfEachNameAndAppendsItsEntries) {
    Pack::PackList list = listOf({{"ui.main", "old"}, {"Version", "v1"}, {"ui.main", "second"}, {"a", "a"}});
    // The first "ui.main" ("old") is removed and "second" stays. The patch entries go to the end
    // in their order; "b" has no counterpart and is simply added, giving 4 - 1 + 2 = 5 entries.
    list.applyPatch(listOf({{"ui.main", "new"}, {"b", "b"}}));
    EXPECT_EQ(namesAndTexts(list),
              (Named{{"Version", "v1"}, {"ui.main", "second"}, {"a", "a"}, {"ui.main", "new"}, {"b", "b"}}));
    // The first entry of a name is the one that counts.
    EXPECT_THAT(*list.findData("ui.main"), ElementsAre('s', 'e', 'c', 'o', 'n', 'd'));
    // Each removal uncovers the next entry of that name. The third call finds none and changes
    // nothing, leaving 5 - 2 = 3.
    list.removeFirst("ui.main");
    EXPECT_THAT(*list.findData("ui.main"), ElementsAre('n', 'e', 'w'));
    list.removeFirst("ui.main");
    EXPECT_EQ(list.findData("ui.main"), nullptr);
    list.removeFirst("ui.main");
    EXPECT_EQ(list.size(), 3U);
}

TEST(LuaPackTest, EntriesOrderByNameThenData) {
    const auto make = [](std::string name, std::string data) {
        return Pack::LuaPack{.name = std::move(name), .data = {data.begin(), data.end()}};
    };
    EXPECT_LT(make("a", "z"), make("ab", ""));
    // Bytes compare as unsigned values, so 0x80 sorts after 0x7F; as signed characters it would
    // come first. The next line checks the same for the data.
    EXPECT_LT(make("a\x7F", ""), make("a\x80", ""));
    EXPECT_LT(make("a", "\x01"), make("a", "\xFE"));
    EXPECT_EQ(make("a", "d"), make("a", "d"));
    EXPECT_NE(make("a", "d"), make("a", "e"));

    Pack::LuaPack entry = make("old", "data");
    // Only the name is taken over; the entry keeps its own data.
    entry.__update(make("new", "other"));
    EXPECT_EQ(entry, make("new", "data"));
}

} // namespace
