// Loads hostile images: plain bytes, and the same bytes inside each container and compression layer, so
// that well-formed wrappers lead to every decoder. An image that loads has sides within bounds and pixels
// that fill its data exactly; the inflaters never give more than their bound.

#include "engine/files/zip_utils.h"
#include "engine/images/image.h"
#include "require.h"
#include "tests/host/engine/images/image_fixtures.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

using fixtures::bigEndian32;
using fixtures::deflated;

// ConsumeEnum picks from 0 to kMaxValue, so a wrapper added after Rgd is never chosen until
// kMaxValue names it.
enum class Wrapper { None, Love, LoveC, GZip, Packed, Tagged, Ptx, Rgd, kMaxValue = Rgd };

// A version 2 PVR header with hostile fields, in front of the bytes.
std::string pvr(FuzzedDataProvider& input, const std::string& bytes) {
    std::string header(52, '\0');
    // Fields 1 to 10 take bytes 4 to 43, least significant byte first, which leaves bytes 44 to 47
    // for the magic and the last four zero.
    for (std::size_t field = 1; field < 11; ++field) {
        const auto value = input.ConsumeIntegral<std::uint32_t>();
        for (std::size_t index = 0; index < 4; ++index) {
            header[field * 4 + index] = static_cast<char>(value >> (8 * index));
        }
    }
    // Bytes 1 to 3 are still zero, so this one byte makes the first little-endian field 52, the
    // header's own length.
    header[0] = 52;
    header.replace(44, 4, "PVR!");
    return header + bytes;
}

// No result is a valid answer, as the inflater may refuse the data; only what it does return is
// measured.
void checkInflated(const std::optional<std::string>& inflated) {
    require(!inflated || inflated->size() <= eng::ZipUtils::kMaxInflatedSize, "inflating stays in its bound");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto wrapper = input.ConsumeEnum<Wrapper>();
    const auto stated = input.ConsumeIntegral<std::uint32_t>();
    const auto layout = input.ConsumeIntegral<unsigned char>();
    // Fewer than 12 bytes come back when the input runs short. substr copes with that, but the
    // wrappers that need a fixed offset resize the header first.
    std::string header = input.ConsumeBytesAsString(12);
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    std::string file;
    switch (wrapper) {
    case Wrapper::None:
        file = header + bytes;
        break;
    case Wrapper::Love:
    case Wrapper::LoveC:
        // The stated size is drawn separately from the bytes, so it seldom matches what the stream
        // really inflates to.
        file = std::string("love") + (wrapper == Wrapper::Love ? '?' : 'c') + "xyz" + bigEndian32(stated) +
               deflated(bytes, MAX_WBITS) + (wrapper == Wrapper::LoveC ? header.substr(0, 5) : "");
        break;
    case Wrapper::GZip:
        // Adding 16 to the window bits makes zlib write a gzip wrapper instead of its own.
        file = deflated(bytes, MAX_WBITS + 16);
        break;
    case Wrapper::Packed:
        file = "QZTX" + std::string(4, '\0') + header.substr(0, 4) + bigEndian32(stated) +
               deflated(bytes, MAX_WBITS);
        break;
    case Wrapper::Tagged:
        file = "FJPG\xff\xd8" + bytes;
        break;
    case Wrapper::Ptx:
        header.resize(12);
        file = header + pvr(input, bytes);
        break;
    case Wrapper::Rgd:
        header.resize(12);
        // The two zero bytes are built apart, because a literal converted to a string would end at
        // the first of them. With the eight header bytes they complete a 16-byte PKM header, so
        // the pixel data starts at byte 17 of the file.
        file = std::string(1, static_cast<char>(layout)) + "PKM 10" + std::string(2, '\0') +
               header.substr(0, 8) + bytes;
        break;
    }

    // Every inflater gets every file, whichever wrapper was chosen, so each also meets the formats
    // of the others.
    checkInflated(eng::ZipUtils::inflateQZZBuffer(file));
    checkInflated(eng::ZipUtils::inflateQZZCBuffer(file));
    checkInflated(eng::ZipUtils::inflateGZipBuffer(file));
    checkInflated(eng::ZipUtils::inflatePackedTextureData(file));

    const auto image = eng::makeRef<eng::Image>();
    if (!image->initWithImageData(file)) {
        require(image->getData().empty() && image->getWidth() == 0, "a failed load leaves an empty image");
        return 0;
    }
    const auto width = static_cast<std::size_t>(image->getWidth());
    const auto height = static_cast<std::size_t>(image->getHeight());
    require(width > 0 && height > 0 && width <= eng::Image::kMaxSide && height <= eng::Image::kMaxSide,
            "an image has sides within bounds");
    if (image->isCompressed()) {
        require(!image->getData().empty() && !image->getMipmaps().empty(), "compressed data has a level");
        for (const auto& level : image->getMipmaps()) {
            require(level.offset + level.length <= image->getData().size(), "a level lies in the data");
        }
    } else {
        // An image of 4 by 3 pixels at 32 bits must hold 4 * 3 * 32 / 8 = 48 bytes, no more and no
        // fewer.
        require(image->getData().size() ==
                    width * height * static_cast<std::size_t>(image->getBitsPerPixel()) / 8,
                "pixels fill the data");
    }
    if (image->getPixelFormat() == eng::PixelFormat::ETC1) {
        require(image->decodeEtc1(), "ETC1 data decodes");
    }
    // 64 by 64 pixels are still encoded, 65 by 64 are not. encodePkm comes first in the condition,
    // so it runs for every format; the other terms only excuse its failure.
    if (width * height <= 4096) {
        require(image->encodePkm().has_value() || image->isCompressed() ||
                    image->getPixelFormat() == eng::PixelFormat::RGBA4444 ||
                    image->getPixelFormat() == eng::PixelFormat::RGB5A1,
                "pixels encode to ETC1");
    }
    return 0;
}
