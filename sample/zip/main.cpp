// sample_zip ARCHIVE FOLDER FILE...: writes a new zip archive that holds the files, each under its path
// below the folder, with the library's own writer: the archive that an update of the sample unpacks into
// the game's update folder. Exits with 2 for wrong arguments and 1 when the archive cannot be written,
// which it then removes.
#include "app/packs/qz_zip.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: sample_zip ARCHIVE FOLDER FILE...\n", stderr);
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path archive = argv[1];
    const fs::path folder = fs::absolute(argv[2]);
    QZZip zip;
    bool written = zip.createZipFile2(archive.string());
    for (int index = 3; written && index < argc; ++index) {
        written = zip.addFileToZip((folder / argv[index]).string(), argv[index]);
        if (!written) {
            std::fprintf(stderr, "sample_zip: cannot add %s\n", (folder / argv[index]).c_str());
        }
    }
    written = zip.closeZipFile2() && written;
    if (!written) {
        std::error_code ignored;
        fs::remove(archive, ignored);
        std::fprintf(stderr, "sample_zip: cannot write %s\n", archive.c_str());
        return 1;
    }
    return 0;
}
