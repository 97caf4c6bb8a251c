#pragma once

#include "app/packs/image_load_log.h"
#include "app/packs/lua_pack.h"

#include <chrono>
#include <cstdio>

struct lua_State;

// The store of script packs: it reads them into one list of modules, from which it serves `require`.
// Main thread.
class QZFile : public ImageLoadLog {
public:
    using PackList = Pack::PackList;
    static constexpr int kPatchCount = 10;

    static QZFile* getInstance();
    static void destroyInstance();

    // Reads the boot pack, requires Agent, reads the main pack in its place and applies the patches.
    void unpackLuaFiles();
    // Replaces the list with the pack of that name, or the main pack for an empty one. A pack that is
    // missing or damaged leaves the list as it was, and gives false; a damaged one is logged.
    bool unpackLuaFiles(const std::string& path, PackList& list) const;
    // Into the store's own list. True if that is not empty afterwards.
    bool unpackLuaFiles(const std::string& path);
    // The same for a deciphered pack, silently.
    static bool unpackZippedLuaFile(const void* data, std::size_t length, PackList& list);
    // A later patch wins over an earlier one, and any patch over the store's list.
    void updateLuaFile();
    // The modules that have not been required yet, in their order.
    const PackList& getLuaFiles() const { return _entries; }
    // False if there is no entry of that name.
    bool replaceLuaFile(const std::string& name, const std::vector<unsigned char>& data);

    // The loader: pushes the chunk of the module named by argument 1, if the list has it, and drops the
    // entry. Raises a Lua error if it does not compile.
    void getFile(lua_State* state);

    // Extracts a pending archive of plain scripts into the update directory, and then deletes it.
    void unzipLuaJITScriptZip();

    const std::string& getMainScriptPack() const { return Script; }
    static std::string getPathScriptPackDirectory() { return "Script"; }

    // Writes the list as a pack under that key: the bare list at `path` first, then the zip archive that
    // holds it at `zipPath`, where it stays, and last the ciphertext of the archive in the place of the
    // list. Pauses before and after making the archive.
    static bool writePack(const PackList& list, const std::string& path, const std::string& zipPath,
                          const std::string& key, std::chrono::seconds pause = {});
    // For developers. Neither gathers any files: packs are made with the packer.
    void packLuaFilesOnly(const std::string& folder, const std::string& outPath);
    // Writes and reads the bare list.
    void packLuaFiles(const std::string& folder) const;
    bool packerUnpackFiles(const std::string& path);
    // Reads the list from a zip archive that has the key as its password.
    bool unpackLuaFilesOfEncrypt(const std::string& path);

    // The interface of a package reader that this system does not have.
    bool initNPK() { return true; }
    void getData(const std::string& /*name*/) {}
    void getImageFromNPK(const std::string& /*name*/) {}
    void getScriptFromNPK(const std::string& /*name*/) {}
    void getFileFromNPK(lua_State*) {}
    void iterateFolder(const std::string& /*folder*/) {}
    static int pack_open(const char* /*path*/, const char* /*mode*/) { return 0; }
    static int pack_close(std::FILE*) { return 0; }
    static std::size_t pack_read(std::FILE*, void* /*buffer*/, std::size_t /*size*/) { return 0; }
    static std::size_t pack_write(std::FILE* file, const void* bytes, std::size_t size) {
        return std::fwrite(bytes, 1, size, file);
    }
    static int pack_seek(std::FILE* file, long offset, int origin) {
        return std::fseek(file, offset, origin);
    }
    static long pack_tell(std::FILE* file) { return std::ftell(file); }

    // The boot pack, the main pack, and what the number of a patch follows; all for this processor.
    const std::string Script0;
    const std::string Script;
    const std::string ScriptUpdate;

private:
    QZFile();

    const std::string _key;
    int _folderNameLength = 0;
    int _packedFileCount = 0;
    PackList _entries;
};
