/*
 * Checks the byte stream that scripts use to build and read messages. Writes go to the shared
 * stream's own buffer, while most reads take the stream of the current Delivery, an object that
 * lends a received stream to the scripts for its own lifetime. Without a delivery those reads give
 * zeros and empty strings instead of an error. readException() is different and reads the stream's
 * own bytes.
 */
#include "app/rmi/lua_serialize_stream.h"

#include "script_network.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>

namespace {

using support::bytes;
using support::hex;
using support::runLua;
using support::sharedBytes;
using testing::HasSubstr;
using Stream = CLuaCdeSerializestream;

struct ScriptStream : testing::Test {
    ScriptStream() { runLua("stream = CLuaCdeSerializestream:sharedJSCdeSerializestream()"); }
    // Collects what the scripts own.
    ~ScriptStream() override { eng::LuaEngine::destroyInstance(); }
};

TEST_F(ScriptStream, TheSharedStreamIsEmptiedUnlessTheScriptSaysFalse) {
    // writeInt(7) must survive the call with false. The call without an argument below returns the
    // same object, but emptied.
    EXPECT_EQ(
        runLua("stream:writeInt(7) local kept = CLuaCdeSerializestream:sharedJSCdeSerializestream(false) "
               "return rawequal(kept, stream)"),
        "true");
    EXPECT_EQ(sharedBytes(), "07 00 00 00");
    EXPECT_EQ(runLua("return rawequal(CLuaCdeSerializestream:sharedJSCdeSerializestream(), stream)"), "true");
    EXPECT_EQ(sharedBytes(), "");
}

TEST_F(ScriptStream, WritesAppendTheirEncodings) {
    // Numbers are stored low byte first, and a byte keeps the low 8 bits: 300 is 12c, so 2c.
    // writeLong64() takes a Lua number, cuts -2.7 to -2, limits 2^70 to the largest 64-bit value
    // and turns a NaN into 0. The length 2 fits in one byte, while 300 is written as ff and a
    // four-byte integer.
    const struct {
        const char* code;
        const char* written;
    } cases[] = {
        {"writeByte(300)", "2c"},
        {"writeBool(true)", "01"},
        {"writeShort(-2)", "fe ff"},
        {"writeInt(-2)", "fe ff ff ff"},
        {"writeDate(1700000000)", "00 f1 53 65"},
        {"writeLong64(-2.7)", "fe ff ff ff ff ff ff ff"},
        {"writeLong64(2^70)", "ff ff ff ff ff ff ff 7f"},
        {"writeLong64(0/0)", "00 00 00 00 00 00 00 00"},
        {"writeFloat(1.5)", "00 00 c0 3f"},
        {"writeDouble(-2)", "00 00 00 00 00 00 00 c0"},
        {"writeString('hi')", "02 68 69"},
        {"writeSize(300)", "ff 2c 01 00 00"},
        {"writeException('no', 5)", "02 6e 6f 05 00 00 00"},
    };
    for (const auto& [code, written] : cases) {
        // Fetching the shared stream empties it, so each case sees only its own bytes.
        runLua(std::string("CLuaCdeSerializestream:sharedJSCdeSerializestream():") + code);
        EXPECT_EQ(sharedBytes(), written) << code;
    }
    runLua("CLuaCdeSerializestream:sharedJSCdeSerializestream():setUseBitMark(true) stream:writeInt(0) "
           "stream:writeInt(3)");
    EXPECT_EQ(sharedBytes(), "03 00 00 00") << "a zero costs only its flag bit";
}

TEST_F(ScriptStream, ReadsTakeTheDeliveredStreamAndGiveZerosWithoutOne) {
    EXPECT_EQ(
        runLua("return table.concat({stream:readByte(), tostring(stream:readBool()), stream:readShort(), "
               "stream:readInt(), stream:readLong64(), stream:readDouble(), stream:readString(), "
               "stream:readSize()}, ',')"),
        "0,false,0,0,0,0,,0");

    // The 64-bit value is 2^53 + 1, one more than a Lua number can hold exactly, so it reads back
    // as 9007199254740992. One byte, the final 00, is left over after the reads below.
    const std::string data =
        bytes("ff 01 ffff feffffff 0100000000002000 0000c03f 000000000000f0bf 026869 ff2c010000 00");
    cdf::CSerializeStream delivered;
    // The length is passed along because the data contains zero bytes.
    delivered.append(data.data(), static_cast<int>(data.size()));
    {
        const Stream::Delivery delivery(&delivered);
        EXPECT_EQ(
            runLua("stream:writeInt(1) return table.concat({stream:readByte(), tostring(stream:readBool()), "
                   "stream:readShort(), stream:readInt(), string.format('%.0f', stream:readLong64()), "
                   "stream:readFloat(), stream:readDouble(), stream:readString(), stream:readSize()}, ',')"),
            "255,true,-1,-2,9007199254740992,1.5,-1,hi,300");
        EXPECT_EQ(sharedBytes(), "01 00 00 00") << "writes still go to the stream's own buffer";
        // readByte() takes the last byte, so the integer has nothing left to read and the script
        // gets error 10008.
        EXPECT_THAT(runLua("stream:readByte() return stream:readInt()"), HasSubstr("10008"));
    }
    // The block's end has destroyed the delivery, so reads give zeros again.
    EXPECT_EQ(runLua("return stream:readInt()"), "0");
}

TEST_F(ScriptStream, BitMarkingIsSwitchedForTheDeliveredStreamToo) {
    cdf::CSerializeStream delivered;
    delivered.setUseBitMark(true);
    delivered.write(0);
    delivered.write(3);
    delivered.prepareToReadBack();
    // Marking is switched off again after the data was written with it, so the values can only be
    // read correctly if the script's own call switches this stream as well.
    delivered.setUseBitMark(false);
    const Stream::Delivery delivery(&delivered);
    EXPECT_EQ(runLua("stream:setUseBitMark(true) stream:writeInt(0) return stream:readInt() .. ' ' .. "
                     "stream:readInt()"),
              "0 3");
    // The script's zero went to the own buffer, where it adds no bytes because marking is on there
    // too.
    EXPECT_EQ(sharedBytes(), "");
}

TEST_F(ScriptStream, AWideStringCanBePassedOnFromAReadToAWrite) {
    cdf::CSerializeStream delivered;
    delivered.write(std::wstring(L"h\u00e9"));
    const Stream::Delivery delivery(&delivered);
    // The script only hands the value on. It is written as UTF-8 with its length in bytes: the é
    // takes two, so the length is 3.
    runLua("stream:writeWString(stream:readWString())");
    EXPECT_EQ(sharedBytes(), "03 68 c3 a9");
    EXPECT_EQ(runLua("stream:writeWString(1)"), "nil") << "anything else is not written";
    EXPECT_EQ(sharedBytes(), "03 68 c3 a9");
}

TEST_F(ScriptStream, ReadExceptionTakesTheStreamsOwnBytes) {
    // The exception just written is read back and used up, so the next read finds nothing and
    // fails, as does one on a freshly emptied stream.
    EXPECT_EQ(runLua("stream:writeException('no', 5) return stream:readException('', 0)"), "nil");
    EXPECT_THAT(runLua("stream:readException('', 0)"), HasSubstr("10008"));
    EXPECT_THAT(runLua("CLuaCdeSerializestream:sharedJSCdeSerializestream():readException('', 0)"),
                HasSubstr("10008"));
}

TEST_F(ScriptStream, ReadBinFillsTheSharedStreamWithAWholeFile) {
    const support::TemporaryFolder folder;
    std::string large(2500, '\0');
    for (std::size_t index = 0; index < large.size(); ++index) {
        // 7 and 256 have no common factor, so the bytes run through all 256 values, zeros
        // included, before they repeat.
        large[index] = static_cast<char>(index * 7);
    }
    const std::string largePath = folder.write("large.bin", large);
    const std::string emptyPath = folder.write("empty.bin");

    runLua("stream:writeInt(1)");
    // A file that cannot be read gives nil and leaves the stream's bytes alone, whereas an empty
    // file empties the stream.
    EXPECT_EQ(runLua("return stream:readBin('" + folder.path() + "missing.bin')"), "nil");
    EXPECT_EQ(sharedBytes(), "01 00 00 00");

    EXPECT_EQ(runLua("return rawequal(stream:readBin('" + emptyPath + "'), stream)"), "true");
    EXPECT_EQ(sharedBytes(), "");

    // Even when called on another stream, readBin() fills and returns the shared one.
    EXPECT_EQ(runLua("return rawequal(CLuaCdeSerializestream:new():readBin('" + largePath + "'), stream)"),
              "true");
    EXPECT_EQ(sharedBytes(), hex(large));
}

} // namespace
