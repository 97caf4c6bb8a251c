/*
 * Makes test input by running the library's writers and handing back plain bytes. Name and text
 * pairs become a pack list, the list becomes its serialized form, and that form can be nested in
 * an archive or turned into a finished pack under a key. Tests can then damage the returned string
 * before using it. Files needed on the way live in a temporary folder local to the call.
 */
#pragma once

#include "app/packs/lua_pack.h"
#include "app/packs/qz_file.h"
#include "app/packs/qz_zip.h"
#include "framework/serialize/serialize_stream_old.h"
#include "tests/support/temporary_folder.h"

#include <string>
#include <utility>
#include <vector>

// Packs, lists and archives made with the library's own writers.
namespace pack_fixture {

using Named = std::vector<std::pair<std::string, std::string>>;

inline Pack::PackList listOf(const Named& modules) {
    Pack::PackList list;
    for (const auto& [name, text] : modules) {
        list.append({.name = name, .data = {text.begin(), text.end()}});
    }
    return list;
}

inline Named namesAndTexts(const Pack::PackList& list) {
    Named result;
    for (const Pack::LuaPack& entry : list) {
        result.emplace_back(entry.name, std::string(entry.data.begin(), entry.data.end()));
    }
    return result;
}

inline std::string listBytes(const Pack::PackList& list) {
    cdf::CSerializeStream_old stream;
    Pack::__write(stream, list, {});
    return {reinterpret_cast<const char*>(stream.getData()), static_cast<std::size_t>(stream.getDataSize())};
}

// An archive of these entries, in this order.
inline std::string zipOf(const Named& entries, const std::string& password = "") {
    const support::TemporaryFolder folder;
    QZZip zip;
    const std::string path = folder.path() + "made.zip";
    if (!zip.createZipFile2(path, password)) {
        return {};
    }
    for (const auto& [name, bytes] : entries) {
        // The same source file is overwritten for each entry, so its bytes must be in the archive
        // before the next turn.
        zip.addFileToZip(folder.write("source", bytes), name);
    }
    // Closing writes the central directory; read earlier, the file would be no complete archive.
    zip.closeZipFile2();
    return support::readText(path);
}

// The file of a pack of these modules.
inline std::string packOf(const Named& modules, const std::string& key) {
    const support::TemporaryFolder folder;
    QZFile::writePack(listOf(modules), folder.path() + "pack", folder.path() + "pack.zip", key);
    return support::readText(folder.path() + "pack");
}

} // namespace pack_fixture
