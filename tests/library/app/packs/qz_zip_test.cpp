/*
 * Tests QZZip on archives made with zipOf, many of them damaged at fixed offsets of the zip format
 * to reach one particular failure. There are two routes through the reader: extract opens a file
 * and unpacks it to disk, and firstEntry opens bytes in memory and reads one entry. Some damaged
 * archives take both, because an error must show on either. The last tests cover who owns a
 * stream, passwords, and the order of calls that the writer needs.
 */
#include "app/packs/qz_zip.h"

#include "framework/serialize/bytes_buffer_old.h"
#include "pack_fixture.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

using pack_fixture::zipOf;
using support::readText;

// The size is passed along, so zero bytes inside the data do not end the string.
std::string bytesOf(const cdf::CBytesBuffer_old& buffer) {
    return {reinterpret_cast<const char*>(buffer.getData()), static_cast<std::size_t>(buffer.getDataSize())};
}

// The first entry of an archive in memory, or "failed".
std::string firstEntry(const std::string& archive) {
    QZZip zip;
    cdf::CBytesBuffer_old buffer;
    // Reading is tried only after a successful open. Both failures give the same word, so an entry
    // used with this helper must not have that word as its text.
    if (!zip.unZipOpenStream(archive.data(), archive.size()) || !zip.unZipFileInMem(buffer)) {
        return "failed";
    }
    return bytesOf(buffer);
}

// The little-endian word at that offset of the central directory's first header.
void setCentralWord(std::string& archive, std::size_t offset, std::uint32_t value) {
    const std::size_t header = archive.find("PK\x01\x02");
    // A fatal assertion returns from the function it stands in, which is why this helper returns
    // void.
    ASSERT_NE(header, std::string::npos);
    for (int byte = 0; byte < 4; ++byte) {
        // Lowest byte first: 0x12345678 is stored as 78 56 34 12.
        archive[header + offset + byte] = static_cast<char>(value >> (8 * byte));
    }
}

// Counted from the signature of a central directory header.
constexpr std::size_t kCentralCrc = 16;
constexpr std::size_t kCentralUncompressedSize = 24;
// Of the first entry's local header.
constexpr std::size_t kLocalMethod = 8;
// Used as an offset into the whole archive, which works because the first local header starts at
// byte 0.
constexpr std::size_t kLocalCrc = 14;

struct QZZipTest : testing::Test {
    // Extracts the archive into the folder "x/"; gives the result, and the progress in `progress`.
    bool extract(const std::string& archive, bool writeFiles = true) {
        const std::string path = folder.write("in.zip", archive);
        QZZip zip;
        std::mutex lock;
        std::string errorText;
        // Made on each call, since the loops below remove the folder between their cases.
        std::filesystem::create_directories(target);
        return zip.unZipOpenFile(path) &&
               zip.unZipFileToSafeThread(target, writeFiles, progress, lock, errorText);
    }

    support::TemporaryFolder folder;
    const std::string target = folder.path() + "x/";
    // Not reset by extract; a test that extracts repeatedly and compares it must set it to 0
    // itself.
    int progress = 0;
};

TEST_F(QZZipTest, AnArchiveIsExtractedWithItsFoldersAndTheParentsOfItsFiles) {
    const std::string archive =
        zipOf({{"a/", ""}, {"a/b.txt", "bee"}, {"p/q/r.txt", std::string(5000, 'r')}});
    ASSERT_TRUE(extract(archive));
    EXPECT_TRUE(std::filesystem::is_directory(target + "a"));
    EXPECT_EQ(readText(target + "a/b.txt"), "bee");
    EXPECT_EQ(readText(target + "p/q/r.txt"), std::string(5000, 'r'));

    // The progress is the sum of the compressed sizes, read from the archive's own directory.
    QZZip zip;
    ASSERT_TRUE(zip.unZipOpenStream(archive.data(), archive.size()));
    int expected = 0;
    for (std::size_t at = archive.find("PK\x01\x02"); at != std::string::npos;
         at = archive.find("PK\x01\x02", at + 1)) {
        std::uint32_t size = 0;
        // The compressed size lies 20 bytes into each central header. The search resumes one byte
        // after the last signature, so each of the three headers is added once.
        std::memcpy(&size, archive.data() + at + 20, 4);
        expected += static_cast<int>(size);
    }
    EXPECT_EQ(progress, expected);
    // Keeps the comparison above from passing with 0 on both sides.
    EXPECT_GT(expected, 0);
}

TEST_F(QZZipTest, WithoutWritingFilesOnlyTheFoldersAreMade) {
    // Skipping a file does not count as a failure: the result is still true.
    ASSERT_TRUE(extract(zipOf({{"a/", ""}, {"a/b.txt", "bee"}, {"c/", ""}}), false));
    EXPECT_TRUE(std::filesystem::is_directory(target + "a"));
    EXPECT_TRUE(std::filesystem::is_directory(target + "c"));
    EXPECT_FALSE(std::filesystem::exists(target + "a/b.txt"));
}

TEST_F(QZZipTest, ANameThatWouldLeaveTheFolderEndsTheExtraction) {
    // Climbing with either kind of slash and absolute names are refused. So is "a/../", although
    // it would lead back to the target folder itself.
    for (const char* name : {"../out.txt", "a/../../out.txt", "a\\..\\..\\out.txt", "..\\out.txt",
                             "/tmp/out.txt", "\\out.txt", "a/../"}) {
        std::filesystem::remove_all(target);
        EXPECT_FALSE(extract(zipOf({{"first.txt", "1"}, {name, "escaped"}, {"last.txt", "3"}}))) << name;
        // Entries before the refused one stay on disk, and those after it are not reached.
        EXPECT_EQ(readText(target + "first.txt"), "1");
        EXPECT_FALSE(std::filesystem::exists(target + "last.txt")) << name;
        EXPECT_FALSE(std::filesystem::exists(folder.path() + "out.txt")) << name;
    }
    EXPECT_FALSE(std::filesystem::exists("/tmp/out.txt"));
}

// Its bytes are damaged: flipped inside the deflated data, or with a CRC, the same in both headers, that
// does not match.
TEST_F(QZZipTest, ADamagedEntryFailsTheExtractionButNotTheOthers) {
    const std::string good = zipOf({{"a.txt", std::string(3000, 'a')}, {"b.txt", "bee"}});
    std::string badCrc = good;
    setCentralWord(badCrc, kCentralCrc, 0x12345678);
    // The local header gets the same wrong CRC. If the two headers differed, the entry could not
    // be opened at all, which is the case of the next test, and not this one's failure while
    // reading.
    std::memcpy(badCrc.data() + kLocalCrc, badCrc.data() + badCrc.find("PK\x01\x02") + kCentralCrc, 4);
    std::string badData = good;
    // The fixed part of the local header takes 30 bytes and the name "a.txt" 5, so this changes
    // byte 37, the third one of the compressed data.
    badData[30 + 5 + 2] ^= 0x55;
    for (const std::string& archive : {badCrc, badData}) {
        std::filesystem::remove_all(target);
        EXPECT_FALSE(extract(archive));
        // The file of the failed entry must not stay behind, though the next entry is still
        // extracted.
        EXPECT_FALSE(std::filesystem::exists(target + "a.txt"));
        EXPECT_EQ(readText(target + "b.txt"), "bee");
        EXPECT_EQ(firstEntry(archive), "failed");
    }
    EXPECT_EQ(firstEntry(good), std::string(3000, 'a'));
}

// Its local header is damaged, or names another method or CRC than the directory: nothing after it is
// made, whether files are written or not.
TEST_F(QZZipTest, AnEntryThatCannotBeOpenedEndsTheExtraction) {
    const std::string good = zipOf({{"a.txt", "aaa"}, {"b/", ""}, {"b/c.txt", "cee"}});
    std::string badHeader = good;
    // Breaks the signature of the first local header.
    badHeader[0] = 'X';
    std::string otherMethod = good;
    // Method 0 means stored, while the directory still says that the entry is deflated.
    otherMethod[kLocalMethod] = 0;
    std::string otherCrc = good;
    // Changed in the directory alone, so the two headers disagree.
    setCentralWord(otherCrc, kCentralCrc, 0x12345678);
    for (const std::string& archive : {badHeader, otherMethod, otherCrc}) {
        for (const bool writeFiles : {true, false}) {
            std::filesystem::remove_all(target);
            progress = 0;
            EXPECT_FALSE(extract(archive, writeFiles));
            // The folder comes second in the archive, so its absence shows that the extraction
            // ended at the first entry.
            EXPECT_FALSE(std::filesystem::exists(target + "b")) << writeFiles;
            EXPECT_EQ(progress, 0);
        }
        EXPECT_EQ(firstEntry(archive), "failed");
    }
    EXPECT_TRUE(extract(good));
}

TEST_F(QZZipTest, OnlyTheFirstEntryIsReadIntoMemory) {
    EXPECT_EQ(firstEntry(zipOf({{"one", "first"}, {"two", "second"}})), "first");
    // An empty entry is a success with no bytes, distinct from a failure.
    EXPECT_EQ(firstEntry(zipOf({{"empty", ""}})), "");
    EXPECT_EQ(firstEntry(""), "failed");
    EXPECT_EQ(firstEntry("PK\x05\x06 not really an archive"), "failed");
}

// The size that the directory announces is checked before anything is inflated, and then held to.
TEST_F(QZZipTest, AnEntryReadIntoMemoryIsBounded) {
    const std::string archive = zipOf({{"one", std::string(1000, 'o')}});
    std::string huge = archive;
    // One byte above the limit. The entry really holds 1000 bytes, so only the announced size can
    // be the reason for the refusal.
    setCentralWord(huge, kCentralUncompressedSize, QZZip::kMaxEntryInMemory + 1U);
    EXPECT_EQ(firstEntry(huge), "failed");
    std::string understated = archive;
    // One byte less than the real 1000, so inflating yields more than was announced.
    setCentralWord(understated, kCentralUncompressedSize, 999);
    EXPECT_EQ(firstEntry(understated), "failed");
}

TEST_F(QZZipTest, ADirectoryThatPointsPastTheDataFailsCleanly) {
    const std::string archive = zipOf({{"one", "first"}, {"two", "second"}});
    // The offset of the central directory, in the end record.
    for (const std::uint32_t offset : {0xFFFFFF00U, static_cast<std::uint32_t>(archive.size())}) {
        std::string damaged = archive;
        const std::size_t end = damaged.rfind("PK\x05\x06");
        // The directory's offset is the field 16 bytes into the end record.
        std::memcpy(damaged.data() + end + 16, &offset, 4);
        EXPECT_EQ(firstEntry(damaged), "failed");
    }
    // Cut anywhere, the archive fails or still reads whole.
    for (std::size_t length = 0; length < archive.size(); ++length) {
        const std::string entry = firstEntry(archive.substr(0, length));
        EXPECT_TRUE(entry == "failed" || entry == "first") << length;
    }
}

TEST_F(QZZipTest, AStreamThatHoldsNoArchiveStaysTheCallers) {
    std::FILE* stream = std::fopen(folder.write("plain.txt", "no archive here").c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    {
        // The inner scope destroys the zip object before the stream is used again, so the checks
        // after it also cover the destructor.
        QZZip zip;
        EXPECT_FALSE(zip.unZipOpenMem(stream));
        EXPECT_FALSE(zip.unZipOpenMem(nullptr));
    }
    EXPECT_EQ(std::fseek(stream, 0, SEEK_SET), 0);
    EXPECT_EQ(std::fgetc(stream), 'n');
    EXPECT_EQ(std::fclose(stream), 0);

    std::FILE* archive = std::fopen(folder.write("a.zip", zipOf({{"one", "first"}})).c_str(), "rb");
    // Opening must not depend on where the stream stands.
    std::fseek(archive, 3, SEEK_SET);
    {
        QZZip zip;
        cdf::CBytesBuffer_old buffer;
        EXPECT_TRUE(zip.unZipOpenMem(archive));
        EXPECT_TRUE(zip.unZipFileInMem(buffer));
        EXPECT_EQ(bytesOf(buffer), "first");
        EXPECT_TRUE(zip.unZipCloseFile());
        EXPECT_FALSE(zip.unZipCloseFile());
    }
    // Neither closing the archive nor destroying the object closes a stream that was handed in.
    EXPECT_EQ(std::fclose(archive), 0);
}

TEST_F(QZZipTest, AnEntryWithAPasswordReadsOnlyWithIt) {
    const std::string text = "secret " + std::string(2000, 's');
    const std::string path = folder.write("locked.zip", zipOf({{"one", text}}, "pass word"));
    for (const auto& [password, expected] : std::vector<std::pair<std::string, std::string>>{
             {"pass word", text}, {"wrong", "failed"}, {"", "failed"}}) {
        QZZip zip;
        cdf::CBytesBuffer_old buffer;
        // Opening succeeds with a wrong password too; the password matters only when the entry is
        // read.
        ASSERT_TRUE(zip.unZipOpenFile(path, password));
        EXPECT_EQ(zip.unZipFileInMem(buffer) ? bytesOf(buffer) : "failed", expected) << password;
    }
}

TEST_F(QZZipTest, WritingNeedsAnOpenArchiveAndAReadableSource) {
    QZZip zip;
    const std::string source = folder.write("source", "s");
    EXPECT_FALSE(zip.addFileToZip(source, "s"));
    EXPECT_FALSE(zip.closeZipFile2());
    EXPECT_FALSE(zip.createZipFile2(folder.path() + "no/such/folder.zip"));
    ASSERT_TRUE(zip.createZipFile2(folder.path() + "w.zip"));
    // A source that cannot be read does not spoil the open archive: the next file is added and the
    // archive closes normally.
    EXPECT_FALSE(zip.addFileToZip(folder.path() + "missing", "m"));
    EXPECT_TRUE(zip.addFileToZip(source, "s"));
    EXPECT_TRUE(zip.closeZipFile2());
    // After closing, the object is back in its first state, where there is nothing to close.
    EXPECT_FALSE(zip.closeZipFile2());
    EXPECT_EQ(firstEntry(readText(folder.path() + "w.zip")), "s");
}

} // namespace
