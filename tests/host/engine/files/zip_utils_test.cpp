/*
 * Checks the unpacking of three kinds of compressed data: "love" containers in two variants, gzip
 * data, and packed textures with a header of their own. The fixtures build sound input, which the
 * tests then cut short, alter or give a false size. Sound data must give back the exact bytes, and
 * data that cannot be unpacked gives nullopt, never a part of the content. The same checks run on
 * files in a temporary folder.
 */
#include "engine/files/zip_utils.h"

#include "engine/files/file_utils.h"
#include "tests/host/engine/images/image_fixtures.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>

namespace eng {
namespace {

using fixtures::bigEndian32;
using fixtures::love;

const std::string kContent = std::string(3000, 'a') + "the end";

TEST(ZipUtilsTest, TheLoveTestsNeedTheTagItsVariantAndTwelveBytes) {
    // The header is 12 bytes: the tag of four, the variant, three more and the size in four. With
    // 11 bytes the size is incomplete.
    const std::string header = "love?xyz" + bigEndian32(0);
    EXPECT_FALSE(ZipUtils::isQZZipBuffer(header.substr(0, 11)));
    EXPECT_TRUE(ZipUtils::isQZZipBuffer(header));
    EXPECT_FALSE(ZipUtils::isQZZipCBuffer(header));
    EXPECT_TRUE(ZipUtils::isQZZipCBuffer("lovec" + header.substr(5)));
    EXPECT_FALSE(ZipUtils::isQZZipBuffer("lovex" + header.substr(5)));
    EXPECT_FALSE(ZipUtils::isQZZipBuffer("LOVE?" + header.substr(5)));
    // A container with no zlib data is one, and fails to inflate.
    EXPECT_EQ(ZipUtils::inflateQZZBuffer(header), std::nullopt);
}

TEST(ZipUtilsTest, ALoveContainerGivesTheBytesReallyInflated) {
    EXPECT_EQ(ZipUtils::inflateQZZBuffer(love(kContent)), kContent);
    // A stated size that is too large hands out no bytes that were never inflated, and reserves no more
    // than the stream can hold.
    EXPECT_EQ(ZipUtils::inflateQZZBuffer(love(kContent, '?', kContent.size() + 100)), kContent);
    // This states almost 4 GiB for 3007 bytes. Too large a size is tolerated, while one byte too
    // few, as in the next check, is refused.
    EXPECT_EQ(ZipUtils::inflateQZZBuffer(love(kContent, '?', 0xffffffff)), kContent);
    EXPECT_EQ(ZipUtils::inflateQZZBuffer(love(kContent, '?', kContent.size() - 1)), std::nullopt);

    std::string damaged = love(kContent);
    // The last four bytes of a zlib stream are its checksum. The flipped bit lies there, so the
    // content inflates in full and still has to be refused.
    damaged[damaged.size() - 3] ^= 0x40;
    EXPECT_EQ(ZipUtils::inflateQZZBuffer(damaged), std::nullopt);
    // Twenty bytes leave 8 of the stream after the header of 12.
    EXPECT_EQ(ZipUtils::inflateQZZBuffer(love(kContent).substr(0, 20)), std::nullopt);
}

TEST(ZipUtilsTest, TheCVariantLeavesItsTrailerOutAndAShortOneIsRefused) {
    EXPECT_EQ(ZipUtils::inflateQZZCBuffer(love(kContent, 'c')), kContent);
    const std::string header = "lovecxyz" + bigEndian32(10);
    // A container of this variant needs 12 bytes of header and 5 of trailer. Sizes 12 to 16 fall
    // short of 17, where taking the trailer off would reach into the header.
    for (std::size_t size = 12; size < 17; ++size) {
        EXPECT_EQ(ZipUtils::inflateQZZCBuffer(header + std::string(size - 12, 'x')), std::nullopt) << size;
    }
}

TEST(ZipUtilsTest, GZipDataInflatesFromMemoryAndFromAFileOfAnySize) {
    EXPECT_TRUE(ZipUtils::isGZipBuffer(fixtures::gzip("x")));
    EXPECT_FALSE(ZipUtils::isGZipBuffer("\x1f"));
    EXPECT_EQ(ZipUtils::inflateGZipBuffer(fixtures::gzip(kContent)), kContent);
    // A gzip header takes 10 bytes, so 5 bytes of compressed data are left, too few to reach the
    // end of the stream.
    EXPECT_EQ(ZipUtils::inflateGZipBuffer(fixtures::gzip(kContent).substr(0, 15)), std::nullopt);

    const support::TemporaryFolder folder;
    // Past the first two chunks of the reader.
    std::string large(1'700'000, '\0');
    for (std::size_t index = 0; index < large.size(); ++index) {
        // The bytes run 0, 1, 2, 4, 5, 7 and so on, so chunks joined at the wrong place would not
        // compare equal.
        large[index] = static_cast<char>(index * 7 / 5);
    }
    EXPECT_EQ(ZipUtils::inflateGZipFileQZ(folder.write("large.gz", fixtures::gzip(large))), large);
    EXPECT_EQ(ZipUtils::inflateGZipFileQZ(folder.write("empty.gz", fixtures::gzip(""))), "");
    // A file that is not gzip comes back unchanged; the reader of love files below refuses such a
    // file instead.
    EXPECT_EQ(ZipUtils::inflateGZipFileQZ(folder.write("plain", "as it is")), "as it is");
    EXPECT_EQ(ZipUtils::inflateGZipFileQZ(folder.path() + "missing"), std::nullopt);
}

TEST(ZipUtilsTest, AFileIsInflatedOnlyIfItIsAPlainLoveContainer) {
    const support::TemporaryFolder folder;
    EXPECT_EQ(ZipUtils::inflateFZFile(folder.write("a", love(kContent))), kContent);
    EXPECT_EQ(ZipUtils::inflateFZFile(folder.write("c", love(kContent, 'c'))), std::nullopt);
    EXPECT_EQ(ZipUtils::inflateFZFile(folder.write("other", kContent)), std::nullopt);
    EXPECT_EQ(ZipUtils::inflateFZFile(folder.write("empty")), std::nullopt);
    EXPECT_EQ(ZipUtils::inflateFZFile(folder.path() + "missing"), std::nullopt);
}

TEST(ZipUtilsTest, ThePackedTextureHeaderIsCheckedBeforeItsDataInflates) {
    // Without the 12 bytes of the love header this is the bare zlib stream.
    const std::string zlib = love(kContent).substr(12);
    // The header has 16 bytes: tag 4, type 2, version 2, reserved 4, size 4. The cut to 15 below
    // therefore falls one byte short.
    const auto packed = [&](const std::string& type, const std::string& version) {
        return "QZTX" + type + version + "rsvd" + bigEndian32(static_cast<std::uint32_t>(kContent.size())) +
               zlib;
    };
    // The length is given because a plain literal would end at its first zero byte.
    const std::string zero("\0\0", 2);
    EXPECT_TRUE(ZipUtils::isPackedTextureData(packed(zero, zero)));
    // Version 2 is still accepted and 3 is not; of the types, 0 is accepted and 1 is not.
    EXPECT_EQ(ZipUtils::inflatePackedTextureData(packed(zero, std::string("\0\2", 2))), kContent);
    EXPECT_EQ(ZipUtils::inflatePackedTextureData(packed(zero, std::string("\0\3", 2))), std::nullopt);
    EXPECT_EQ(ZipUtils::inflatePackedTextureData(packed(std::string("\0\1", 2), zero)), std::nullopt);
    EXPECT_EQ(ZipUtils::inflatePackedTextureData(packed(zero, zero).substr(0, 15)), std::nullopt);
    EXPECT_EQ(ZipUtils::inflatePackedTextureData("QZTY" + packed(zero, zero).substr(4)), std::nullopt);

    const support::TemporaryFolder folder;
    EXPECT_EQ(ZipUtils::inflatePackedTextureFileQZ(folder.write("t", packed(zero, zero))), kContent);
    EXPECT_EQ(ZipUtils::inflatePackedTextureFileQZ(folder.path() + "missing"), std::nullopt);
}

} // namespace
} // namespace eng
