// Reads hostile packs: plain bytes as a deciphered pack, a list inside a well-formed archive, a bare
// list, and ciphertext. A pack that does not load leaves the list as it was.

#include "app/packs/lua_pack.h"
#include "app/packs/qz_file.h"
#include "app/packs/qz_zip.h"
#include "engine/files/xxtea.h"
#include "framework/serialize/serialize_stream_old.h"
#include "require.h"
#include "tests/support/temporary_folder.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

// ConsumeEnum needs kMaxValue and picks from 0 up to it, so it must stay equal to the last form;
// one added behind Ciphered would otherwise never be chosen.
enum class Form { Deciphered, Zipped, Bare, Ciphered, kMaxValue = Ciphered };

// Built once and handed out as const. Each run loads into a copy, so one input cannot change what
// the next starts from.
const Pack::PackList& sentinel() {
    static const Pack::PackList list = [] {
        Pack::PackList made;
        made.append({.name = "kept", .data = {'k'}});
        return made;
    }();
    return list;
}

// Tests the lookup as well as the entry, so a failed load that upset either one is noticed.
bool isSentinel(Pack::PackList& list) {
    return list.size() == 1 && list.begin()->name == "kept" && list.findData("kept") != nullptr;
}

// An archive whose first entry holds the bytes.
std::string zipped(const std::string& bytes) {
    static const support::TemporaryFolder folder;
    QZZip zip;
    const std::string archive = folder.path() + "pack.zip";
    zip.createZipFile2(archive);
    zip.addFileToZip(folder.write("list", bytes), "LuaJITScriptZip");
    // A zip's directory stands at its end, so the archive is closed before its bytes are read
    // back.
    zip.closeZipFile2();
    return support::readText(archive);
}

Pack::PackList copyOf(const Pack::PackList& list) {
    Pack::PackList copy;
    for (const Pack::LuaPack& entry : list) {
        copy.append(entry);
    }
    return copy;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    FuzzedDataProvider provider(input, size);
    // The provider takes numbers from the end of the input, so the last byte picks the form,
    // modulo 4: a 6 gives 2, Bare. The bytes before it stay together as the pack, and an empty
    // input gives Deciphered.
    const auto form = provider.ConsumeEnum<Form>();
    std::string bytes = provider.ConsumeRemainingBytesAsString();
    Pack::PackList list = copyOf(sentinel());
    bool loaded = false;
    switch (form) {
    case Form::Bare: {
        cdf::CSerializeStream_old stream(bytes.data(), static_cast<int>(bytes.size()));
        loaded = Pack::__read(stream, list, {});
        require(stream.getBytesLeft() >= 0, "a read stays within the data");
        break;
    }
    case Form::Ciphered: {
        const auto plain = eng::xxtea::decrypt(std::move(bytes), "fuzzing key");
        // If deciphering gives nothing, the && stops before plain is dereferenced and the list
        // keeps its sentinel.
        loaded = plain && QZFile::unpackZippedLuaFile(plain->data(), plain->size(), list);
        break;
    }
    case Form::Zipped:
        // Only the bytes are replaced here; the fall through then loads the archive just as it
        // would a deciphered pack.
        bytes = zipped(bytes);
        [[fallthrough]];
    case Form::Deciphered:
        loaded = QZFile::unpackZippedLuaFile(bytes.data(), bytes.size(), list);
        break;
    }
    require(loaded || isSentinel(list), "a pack that does not load leaves the list as it was");
    // Runs after a failed load too, where it meets just the kept entry.
    for (const Pack::LuaPack& entry : list) {
        require(list.findData(entry.name) != nullptr, "every entry is found by its name");
    }
    return 0;
}
