// Extracts hostile archives into a folder: raw bytes, or archives made of hostile names and contents and
// then damaged. Nothing may be written outside the folder.

#include "app/packs/qz_zip.h"
#include "require.h"
#include "tests/support/temporary_folder.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace {

namespace fs = std::filesystem;

// The archive is extracted three levels down, so that a name which climbs out shows.
const support::TemporaryFolder& place() {
    // One folder serves the whole run. Whatever else is put directly into it must also be named in
    // the final check.
    static const support::TemporaryFolder folder;
    return folder;
}

std::string made(FuzzedDataProvider& provider) {
    QZZip zip;
    const std::string archive = place().path() + "made.zip";
    // Results are ignored here and below: an entry that the writer refuses just leaves a different
    // archive to extract.
    zip.createZipFile2(archive);
    for (int entries = provider.ConsumeIntegralInRange(1, 3); entries > 0; --entries) {
        const std::string name = provider.ConsumeRandomLengthString(64);
        zip.addFileToZip(place().write("source", provider.ConsumeRandomLengthString(256)), name);
    }
    zip.closeZipFile2();
    std::string bytes = support::readText(archive);
    // Each round XORs one byte, and a zero mask changes nothing. The test for empty bytes keeps
    // size() - 1 from wrapping round to a huge range.
    for (int flips = provider.ConsumeIntegralInRange(0, 3); flips > 0 && !bytes.empty(); --flips) {
        bytes[provider.ConsumeIntegralInRange<std::size_t>(0, bytes.size() - 1)] ^=
            provider.ConsumeIntegral<char>();
    }
    return bytes;
}

// Looks at direct children only, and a listed name may be absent: raw input leaves no made.zip,
// yet the check passes.
bool onlyHolds(const fs::path& folder, std::initializer_list<std::string_view> names) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (std::ranges::find(names, entry.path().filename().string()) == names.end()) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    FuzzedDataProvider provider(input, size);
    const bool writeFiles = provider.ConsumeBool();
    const std::string archive =
        provider.ConsumeBool() ? made(provider) : provider.ConsumeRemainingBytesAsString();

    // From extract/one/two, the name ../x would land in one, ../../x in extract and ../../../x in
    // the shared folder. The check after extraction looks at each of these three levels.
    const fs::path top = place().path() + "extract";
    const std::string target = (top / "one" / "two").string() + '/';
    fs::create_directories(target);
    {
        QZZip zip;
        std::mutex lock;
        int progress = 0;
        std::string errorText;
        if (zip.unZipOpenStream(archive.data(), archive.size())) {
            zip.unZipFileToSafeThread(target, writeFiles, progress, lock, errorText);
            zip.unZipCloseFile();
        }
        require(progress >= 0, "the progress only grows");
    }
    require(onlyHolds(place().path(), {"made.zip", "source", "extract"}) && onlyHolds(top, {"one"}) &&
                onlyHolds(top / "one", {"two"}),
            "nothing is written outside the folder");
    // Removed only after the check, so that the next input starts from an empty tree and is not
    // blamed for files of this one.
    fs::remove_all(top);
    return 0;
}
