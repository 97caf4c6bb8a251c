#include "app/packs/qz_file.h"

#include "app/packs/qz_zip.h"
#include "app/quazel.h"
#include "engine-patches/error_log.h"
#include "engine/files/file_io.h"
#include "engine/files/file_utils.h"
#include "engine/files/xxtea.h"
#include "engine/script/lua_engine.h"
#include "framework/serialize/serialize_stream_old.h"
#include "platform/qz_platform.h"

#include <lua.hpp>

#include <algorithm>
#include <filesystem>
#include <thread>

namespace {

using eng::FileUtils;
using Pack::PackList;

constexpr const char* kZipEntryName = "LuaJITScriptZip";
// Its entry stays in the list, without its bytes.
constexpr std::string_view kVersionModule = "Version";

constinit QZFile* instance = nullptr;

std::string forThisProcessor(const char* path) {
    return path + std::string(QZPlatform::isArm64Device() ? "_arm64" : "");
}

bool readFirstEntry(QZZip& zip, PackList& list) {
    cdf::CSerializeStream_old stream;
    return zip.unZipFileInMem(stream) && Pack::__read(stream, list, {});
}

bool writeList(const PackList& list, const std::string& path) {
    cdf::CSerializeStream_old stream;
    Pack::__write(stream, list, {});
    const std::string_view bytes(reinterpret_cast<const char*>(stream.getData()), stream.getDataSize());
    return !stream.hasFailed() && eng::createParentDirectories(path) && eng::writeToFile(path, bytes, "wb");
}

} // namespace

QZFile::QZFile()
    : Script0(forThisProcessor("Script/Script0")), Script(forThisProcessor("Script/Script")),
      ScriptUpdate(Script), _key(Quazel::getScriptPackKey()) {
    initNPK();
}

QZFile* QZFile::getInstance() {
    if (!instance) {
        instance = new QZFile;
    }
    return instance;
}

void QZFile::destroyInstance() {
    delete std::exchange(instance, nullptr);
}

void QZFile::unpackLuaFiles() {
    unpackLuaFiles(Script0);
    eng::LuaEngine::getInstance()->executeString("require \"Agent\"");
    // Agent may have restarted the game, which deletes this store.
    QZFile* store = getInstance();
    store->unpackLuaFiles(store->Script);
    store->updateLuaFile();
}

bool QZFile::unpackLuaFiles(const std::string& path, PackList& list) const {
    const std::string& name = path.empty() ? Script : path;
    // A download or an unpacked archive may have put a newer pack in the update folder since the last read.
    FileUtils* files = FileUtils::getInstance();
    files->removeFullPathCache(name);
    auto cipher = files->getFileData(name);
    if (!cipher || cipher->empty()) {
        return false;
    }
    const auto plain = eng::xxtea::decrypt(std::move(*cipher), _key);
    if (!plain || !unpackZippedLuaFile(plain->data(), plain->size(), list)) {
        LogE("Error loading zip buffer from %s", name.c_str());
        return false;
    }
    return true;
}

bool QZFile::unpackLuaFiles(const std::string& path) {
    unpackLuaFiles(path, _entries);
    return !_entries.empty();
}

bool QZFile::unpackZippedLuaFile(const void* data, std::size_t length, PackList& list) {
    QZZip zip;
    return zip.unZipOpenStream(data, length) && readFirstEntry(zip, list);
}

void QZFile::updateLuaFile() {
    PackList merged;
    for (int number = 1; number <= kPatchCount; ++number) {
        PackList patch;
        unpackLuaFiles(ScriptUpdate + std::to_string(number), patch);
        merged.applyPatch(std::move(patch));
    }
    _entries.applyPatch(std::move(merged));
}

bool QZFile::replaceLuaFile(const std::string& name, const std::vector<unsigned char>& data) {
    std::vector<unsigned char>* bytes = _entries.findData(name);
    if (bytes) {
        *bytes = data;
    }
    return bytes != nullptr;
}

void QZFile::getFile(lua_State* state) {
    const char* module = luaL_checkstring(state, 1);
    std::string name = module;
    std::ranges::replace(name, '/', '.');
    std::ranges::replace(name, '\\', '.');

    std::vector<unsigned char>* found = _entries.findData(name);
    if (!found) {
        LogE("[loader_Script] can not get file data of \"%s\" => \"%s\"", module, name.c_str());
        return;
    }
    // Loading may run a finaliser, which may change the list or delete this store.
    const std::vector<unsigned char> code = std::exchange(*found, {});
    const int status =
        luaL_loadbuffer(state, reinterpret_cast<const char*>(code.data()), code.size(), name.c_str());
    if (status != LUA_OK) {
        getInstance()->replaceLuaFile(name, code);
        luaL_error(state, "[loader_Script] error loading module %s from file %s :\t%s", module, name.c_str(),
                   lua_tostring(state, -1));
    } else if (name == kVersionModule) {
        LogE("[loader_Script] can remove file of \"%s\" => \"%s\"", module, name.c_str());
    } else {
        getInstance()->_entries.removeFirst(name);
    }
}

void QZFile::unzipLuaJITScriptZip() {
    FileUtils* files = FileUtils::getInstance();
    const std::string folder = files->getResUpdtDirectory();
    const std::string path = folder + "/LuaJITScript.zip";
    // Without an update directory, the path would lie in the root of the file system.
    if (folder.empty() || !files->isFileExist(path)) {
        return;
    }
    const eng::File archive = eng::openFile(path, "rb");
    QZZip zip;
    std::string errorText;
    if (zip.unZipOpenMem(archive.get()) && zip.unZipFileTo(folder, true, errorText)) {
        files->removeFile(path);
    }
}

bool QZFile::writePack(const PackList& list, const std::string& path, const std::string& zipPath,
                       const std::string& key, std::chrono::seconds pause) {
    if (!writeList(list, path)) {
        return false;
    }
    std::this_thread::sleep_for(pause);
    QZZip zip;
    if (!zip.createZipFile2(zipPath) || !zip.addFileToZip(std::filesystem::absolute(path), kZipEntryName) ||
        !zip.closeZipFile2()) {
        return false;
    }
    std::this_thread::sleep_for(pause);
    const auto archive = eng::readFile(zipPath);
    return archive && eng::writeToFile(path, eng::xxtea::encrypt(*archive, key), "wb");
}

void QZFile::packLuaFilesOnly(const std::string& folder, const std::string& outPath) {
    _entries = {};
    const std::string source = folder.empty() ? "./LuaJITScript" : folder;
    _folderNameLength = static_cast<int>(source.size());
    iterateFolder(source);
    if (writePack(_entries, outPath.empty() ? "./" + Script : outPath, std::string("./") + kZipEntryName,
                  _key, std::chrono::seconds(1))) {
        std::printf("all files have been packed, total num is:%d\n", _packedFileCount);
    }
}

void QZFile::packLuaFiles(const std::string& folder) const {
    writeList(_entries, folder + Script);
}

bool QZFile::packerUnpackFiles(const std::string& path) {
    const auto bytes = FileUtils::getInstance()->getFileData(path);
    if (!bytes || bytes->size() > QZZip::kMaxEntryInMemory) {
        return false;
    }
    cdf::CSerializeStream_old stream(bytes->data(), static_cast<int>(bytes->size()));
    return Pack::__read(stream, _entries, {});
}

bool QZFile::unpackLuaFilesOfEncrypt(const std::string& path) {
    QZZip zip;
    return zip.unZipOpenFile(path, _key) && readFirstEntry(zip, _entries);
}
