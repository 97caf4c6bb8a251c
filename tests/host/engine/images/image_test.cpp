/*
 * Checks the decoding of images from memory and from files, the encoding to PKM, and what scripts
 * can read of an image. Input comes from the fixtures, and `load` turns a refusal into null, so
 * most tests compare format, size and pixels of what it returns. Lossless formats must match
 * exactly, while JPEG and ETC1 get a tolerance. Files that state more than they hold are refused
 * and leave the image empty. The default JPEG format and the package path belong to the process,
 * not to an image.
 */
#include "engine/images/image.h"

#include "engine/files/file_utils.h"
#include "tests/host/engine/images/image_fixtures.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace eng {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Two pixels: opaque orange, then red at alpha 128.
const std::string kRgba("\xff\x80\x00\xff\xff\x00\x00\x80", 8);
// Red at alpha 0x80 becomes 0xff × 0x80 / 0xff = 0x80; the opaque pixel keeps its values.
const std::vector<unsigned char> kPremultiplied = {0xff, 0x80, 0x00, 0xff, 0x80, 0x00, 0x00, 0x80};

// A 16 × 8 gradient, which ETC1 and JPEG keep close to.
std::string gradient() {
    std::string rgb;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Red runs from 0 to 120 and green from 0 to 112, while blue stays at 0x40, so the
            // first pixel is 0, 0, 0x40.
            rgb += {static_cast<char>(x * 8), static_cast<char>(y * 16), static_cast<char>(0x40)};
        }
    }
    return rgb;
}

// A failed image is released here, so callers need to test only the pointer.
RefPtr<Image> load(std::string_view data) {
    auto image = makeRef<Image>();
    return image->initWithImageData(data) ? image : nullptr;
}

// The largest difference of two bytes; 256 if the sizes differ.
int maxDifference(const std::vector<unsigned char>& decoded, std::string_view expected) {
    if (decoded.size() != expected.size()) {
        return 256;
    }
    int largest = 0;
    for (std::size_t index = 0; index < decoded.size(); ++index) {
        // The cast matters where char is signed: there 0xff would count as -1 and the difference
        // would be wrong.
        largest = std::max(largest, std::abs(decoded[index] - static_cast<unsigned char>(expected[index])));
    }
    return largest;
}

TEST(ImageTest, PixelFilesDecodeWithTheirAlphaPremultiplied) {
    struct Case {
        const char* name;
        std::string file;
        ImageFormat type;
    };
    // TGA decodes like the others but is reported as Unknown.
    const Case cases[] = {
        {"png", fixtures::png(2, 1, 4, kRgba), ImageFormat::Png},
        {"webp", fixtures::webp(2, 1, kRgba), ImageFormat::Webp},
        {"tga", fixtures::tga(2, 1, kRgba), ImageFormat::Unknown},
    };
    for (const Case& each : cases) {
        const auto image = load(each.file);
        ASSERT_TRUE(image) << each.name;
        EXPECT_EQ(image->getFileType(), static_cast<int>(each.type)) << each.name;
        EXPECT_EQ(image->getPixelFormat(), PixelFormat::RGBA8888) << each.name;
        EXPECT_EQ(image->getBitsPerPixel(), 32) << each.name;
        EXPECT_TRUE(image->hasPremultipliedAlpha()) << each.name;
        EXPECT_EQ(image->getWidth(), 2) << each.name;
        EXPECT_EQ(image->getHeight(), 1) << each.name;
        EXPECT_THAT(image->getData(), ElementsAreArray(kPremultiplied)) << each.name;
    }

    // One channel of grey stays at one byte a pixel, and without alpha there is nothing to
    // premultiply.
    const auto grey = load(fixtures::png(1, 2, 1, "\x10\x20"));
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->getPixelFormat(), PixelFormat::I8);
    EXPECT_FALSE(grey->hasPremultipliedAlpha());
    EXPECT_THAT(grey->getData(), ElementsAre(0x10, 0x20));
}

TEST(ImageTest, AJpegGivesTheDefaultFormatAndATaggedOneAlways565) {
    const std::string rgb = gradient();
    const std::string jpeg = fixtures::jpeg(16, 8, rgb);
    const auto plain = load(jpeg);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getFileType(), static_cast<int>(ImageFormat::Jpg));
    EXPECT_EQ(plain->getPixelFormat(), PixelFormat::RGB888);
    EXPECT_LE(maxDifference(plain->getData(), rgb), 8);

    const auto tagged = load("FJPG" + jpeg);
    ASSERT_TRUE(tagged);
    EXPECT_EQ(tagged->getFileType(), static_cast<int>(ImageFormat::Fjpg));
    EXPECT_EQ(tagged->getPixelFormat(), PixelFormat::RGB565);
    EXPECT_EQ(tagged->getBitsPerPixel(), 16);
    std::uint16_t first = 0;
    // The pixel is copied out because the byte buffer need not be aligned for a 16-bit read.
    std::memcpy(&first, tagged->getData().data(), 2);
    EXPECT_NEAR(first >> 11, 0, 1);
    // Blue keeps its top five bits, 0x40 >> 3 = 8; the loss of the JPEG may move it by one.
    EXPECT_NEAR(first & 0x1f, 0x40 >> 3, 1);

    Image::setDefaultJpegPixelFormat(PixelFormat::RGB565);
    const auto small = load(jpeg);
    // The default is shared by the process and is put back before the assertion, which could leave
    // the test early and pass RGB565 on to later tests.
    Image::setDefaultJpegPixelFormat(PixelFormat::RGB888);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->getPixelFormat(), PixelFormat::RGB565);
    EXPECT_EQ(small->getData().size(), 16U * 8 * 2);

    // A tag in front of other data is no tagged JPEG.
    const std::string taggedPng = "FJPG" + fixtures::png(2, 1, 4, kRgba);
    EXPECT_EQ(Image::detectFormat(taggedPng), ImageFormat::Unknown);
    EXPECT_FALSE(load(taggedPng));
}

// A PKM file is encoded from a JPEG, loaded back as ETC1 and decoded again, so encoder and decoder
// are checked against each other and against the gradient.
TEST(ImageTest, PkmKeepsItsEtc1DataAndDecodesInSoftware) {
    const std::string rgb = gradient();
    auto source = makeRef<Image>();
    ASSERT_TRUE(source->initWithImageData(fixtures::jpeg(16, 8, rgb)));
    const auto pkm = source->encodePkm();
    ASSERT_TRUE(pkm);
    EXPECT_EQ(pkm->substr(0, 6), "PKM 10");
    // The header takes 16 bytes and ETC1 half a byte a pixel: 16 + 64 = 80.
    EXPECT_EQ(pkm->size(), 16U + 16 * 8 / 2);

    const auto image = load(*pkm);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getPixelFormat(), PixelFormat::ETC1);
    EXPECT_TRUE(image->isCompressed());
    EXPECT_EQ(image->getFileType(), static_cast<int>(ImageFormat::Rgd));
    EXPECT_EQ(image->getAppendType(), 0);
    EXPECT_EQ(image->getData().size(), 64U);
    ASSERT_TRUE(image->decodeEtc1());
    EXPECT_EQ(image->getPixelFormat(), PixelFormat::RGB888);
    // The picture has lost detail twice by now, in JPEG and in ETC1, so the tolerance is wider
    // than the 8 allowed for JPEG alone.
    EXPECT_LE(maxDifference(image->getData(), rgb), 32);

    // The byte in front of the PKM data is the append type, 1 here; bare PKM data reports 0.
    const auto rgd = load('\x01' + *pkm);
    ASSERT_TRUE(rgd);
    EXPECT_EQ(rgd->getFileType(), static_cast<int>(ImageFormat::Rgd));
    EXPECT_EQ(rgd->getAppendType(), 1);
    EXPECT_EQ(rgd->getWidth(), 16);

    // Alpha is dropped; compressed data has nothing to encode.
    const auto png = load(fixtures::png(2, 1, 4, kRgba));
    ASSERT_TRUE(png->encodePkm());
    // The first decoding turned the data into RGB888, so there is no ETC1 left to decode.
    EXPECT_FALSE(image->decodeEtc1());
    // This one is still ETC1, and only uncompressed pixels can be encoded.
    EXPECT_FALSE(rgd->encodePkm());
    EXPECT_FALSE(makeRef<Image>()->encodePkm());
}

TEST(ImageTest, APtxContainerKeepsItsRealSizeAndOffset) {
    // The real picture of 100 × 60 lies in a PVR image of 128 × 64. The width and height of the
    // image are those of the PVR data; the real size is kept apart.
    const std::string file = fixtures::ptx(2, 100, 60, fixtures::pvr(128, 64, 4096));
    const auto image = load(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getFileType(), static_cast<int>(ImageFormat::Ptx));
    EXPECT_EQ(image->getWidth(), 128);
    EXPECT_EQ(image->getHeight(), 64);
    EXPECT_EQ(image->getPixelFormat(), PixelFormat::PVRTC4A);
    EXPECT_EQ(image->getPTXRealSize(), (Size{100, 60}));
    EXPECT_EQ(image->getPTXOffset(), 2);
    EXPECT_EQ(image->getData().size(), 4096U);
    EXPECT_EQ(image->getMipmaps().size(), 1U);

    // Only one layer is unwrapped, whatever it holds.
    const auto wrapped = load(fixtures::love(file));
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->getFileType(), static_cast<int>(ImageFormat::Ptx));
    // The outer container is taken off, and the inner one is then not recognised as an image.
    EXPECT_FALSE(load(fixtures::love(fixtures::love(file))));
    EXPECT_TRUE(load(fixtures::love(file, 'c')));
    EXPECT_TRUE(load(fixtures::gzip(file)));

    auto other = makeRef<Image>();
    EXPECT_EQ(other->initWithPtxData(""), Image::kPtxNoData);
    // A real size of no pixels, or of more than the PVR image holds, cannot be decoded.
    for (const auto& [wide, high] : {std::pair<std::uint32_t, std::uint32_t>{0, 0},
                                     {100, 0},
                                     {0, 60},
                                     {129, 64},
                                     {128, 65},
                                     {3'000'000'000U, 60},
                                     {100, 4'294'967'295U}}) {
        // The two largest values do not fit a signed 32-bit integer: 4,294,967,295 would read as
        // -1 and pass a test for being too large.
        EXPECT_EQ(other->initWithPtxData(fixtures::ptx(0, wide, high, fixtures::pvr(128, 64, 4096))),
                  Image::kPtxBadData)
            << wide << " x " << high;
        // The same object is used for all these sizes, so a refusal must also leave no size
        // behind.
        EXPECT_EQ(other->getWidth(), 0);
        EXPECT_FALSE(load(fixtures::ptx(0, wide, high, fixtures::pvr(128, 64, 4096))));
    }
    // A real size equal to the PVR image is the largest allowed. The object decodes it after the
    // refusals, with 0 for success.
    EXPECT_EQ(other->initWithPtxData(fixtures::ptx(0, 128, 64, fixtures::pvr(128, 64, 4096))), 0);
    std::string version3 = fixtures::ptx(0, 4, 4, fixtures::pvr(8, 8, 32));
    // The PVR header starts at byte 12, after the PTX words. It gets the tag of version 3 in front
    // and loses its version 2 tag at byte 44, so it is recognised by the new tag but cannot be
    // decoded.
    version3.replace(12, 4, "PVR\x03");
    version3.replace(12 + 44, 4, "xxxx");
    EXPECT_TRUE(Image::isPtx(version3));
    EXPECT_EQ(other->initWithPtxData(version3), Image::kPtxBadData);
    // The app's error log has the failure, with its code.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(load(version3));
    // The comparison covers the whole of stderr, so the failure must be logged once and nothing
    // else printed.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "E/Quazel: cannot decode the PTX image: -20001\n");
}

TEST(ImageTest, NoContainerStatesMoreThanItsDataHolds) {
    std::string widePng = fixtures::png(1, 1, 3, "abc");
    // Width and height follow the signature of 8 bytes and the length and type of the first chunk,
    // so they start at byte 16.
    widePng.replace(16, 8, fixtures::bigEndian32(16384) + fixtures::bigEndian32(16384));
    // The checksum covers the type and 13 bytes of data, 17 from byte 12. It is made anew so that
    // the file is refused for its size and not for a wrong checksum.
    widePng.replace(29, 4, fixtures::bigEndian32(crc32(0, reinterpret_cast<const Bytef*>(&widePng[12]), 17)));
    std::string widePkm = *load(fixtures::png(4, 4, 3, std::string(48, 'x')))->encodePkm();
    // Four big-endian 16-bit values, 0x1000 = 4096 each: the padded width and height, then the
    // real ones. The data is still that of 4 × 4 pixels.
    widePkm.replace(8, 8, std::string("\x10\x00\x10\x00\x10\x00\x10\x00", 8));
    std::string wideTga = fixtures::tga(2, 1, kRgba);
    // Width and height are little-endian here: ff 3f is 0x3fff = 16383.
    wideTga.replace(12, 4, "\xff\x3f\xff\x3f");
    const std::string pkm = *load(fixtures::png(4, 4, 3, std::string(48, 'x')))->encodePkm();

    // Two of the PVR cases differ in where the lie is. One is cut to 31 of its 32 bytes, so the
    // stated length is false; the other holds the 32 it states, but a 64 × 64 level needs 2048.
    const std::pair<const char*, std::string> refused[] = {
        {"png stating 16384 × 16384", widePng},
        {"pkm stating 4096 × 4096", widePkm},
        {"pkm without its last byte", pkm.substr(0, pkm.size() - 1)},
        {"tga stating 16383 × 16383", wideTga},
        {"pvr stating more than it holds",
         fixtures::ptx(0, 8, 8, fixtures::pvr(8, 8, 32) + "").substr(0, 12 + 52 + 31)},
        {"pvr with a level beyond its data", fixtures::ptx(0, 8, 8, fixtures::pvr(64, 64, 32))},
        {"pvr of 65536 × 1", fixtures::ptx(0, 8, 8, fixtures::pvr(65536, 1, 32))},
        {"jpeg cut short", fixtures::jpeg(16, 8, gradient()).substr(0, 100)},
        {"love inflating to nothing", fixtures::love("")},
        {"rgd without its pkm", "\x01"},
        {"empty", ""},
    };
    for (const auto& [name, file] : refused) {
        auto image = makeRef<Image>();
        EXPECT_FALSE(image->initWithImageData(file)) << name;
        // A decoder that stores the size before it checks the data would fail here.
        EXPECT_EQ(image->getWidth(), 0) << name;
        EXPECT_TRUE(image->getData().empty()) << name;
    }
}

TEST(ImageTest, AFileIsFoundThroughTheFileUtilitiesAndAPkmCopyIsWrittenWhole) {
    const support::TemporaryFolder folder;
    FileUtils::getInstance()->setPackagePath(folder.path());
    folder.write("Image/a.jpg", fixtures::jpeg(16, 8, gradient()));
    auto image = makeRef<Image>();
    // The failed load comes first on purpose: the same object must still be able to load the file
    // that exists.
    EXPECT_FALSE(image->initWithImageFile("Image/missing.jpg"));
    ASSERT_TRUE(image->initWithImageFile("Image/a.jpg"));
    EXPECT_EQ(image->getFilePath(), folder.path() + "Image/a.jpg");

    ASSERT_TRUE(image->savePkm(folder.path() + "Image/a__.pkm"));
    auto copy = makeRef<Image>();
    ASSERT_TRUE(copy->initWithImageFile("Image/a__.pkm"));
    EXPECT_EQ(copy->getPixelFormat(), PixelFormat::ETC1);
    EXPECT_EQ(copy->getWidth(), 16);
    // The written file must equal a fresh encoding byte for byte, so a short write would show up.
    EXPECT_EQ(support::readText(folder.path() + "Image/a__.pkm"), image->encodePkm());
    // The copy holds ETC1 data, which cannot be encoded again; the failure must leave no file
    // behind.
    EXPECT_FALSE(copy->savePkm(folder.path() + "Image/b__.pkm"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "Image/b__.pkm"));
}

TEST(ImageTest, ScriptsReadThePtxValuesAlsoOfAnImageThatWasNeverLoaded) {
    const support::TemporaryFolder folder;
    FileUtils::getInstance()->setPackagePath(folder.path());
    folder.write("a.pvr", fixtures::ptx(2, 100, 60, fixtures::pvr(128, 64, 4096)));
    // The image was never loaded, so the real size and the offset must read as zeros and not as
    // leftover memory.
    EXPECT_EQ(support::runLua(
                  "local i = eng.Image:new() local s = i:getPTXRealSize() "
                  "return s.width .. ' ' .. s.height .. ' ' .. i:getPTXOffset() .. ' ' .. i:leftCount(3)"),
              "0 0 0 0");
    // The name says .pvr, but the content decides: 10 is the value of the PTX format. The real
    // width is 100, while getWidth gives the 128 of the PVR data.
    EXPECT_EQ(
        support::runLua("local i = eng.Image:new() local ok = i:initWithImageFile('a.pvr') "
                        "local s = i:getPTXRealSize() "
                        "return tostring(ok) .. ' ' .. i:getFileType() .. ' ' .. s.width .. ' ' .. s.height "
                        ".. ' ' .. i:getPTXOffset() .. ' ' .. i:getWidth()"),
        "true 10 100 60 2 128");
}

} // namespace
} // namespace eng
