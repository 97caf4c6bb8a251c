#pragma once

#include "engine/files/file_io.h"

#include <minizip/unzip.h>

// The entry at which a zip reader stands.
class ZipEntry {
public:
    // Nothing if its header is damaged.
    static std::optional<ZipEntry> current(unzFile reader);

    const std::string& getName() const { return _name; }
    bool isDirectory() const { return _name.ends_with('/') || _name.ends_with('\\'); }
    std::uint64_t getCompressedSize() const { return _info.compressed_size; }
    std::uint64_t getSize() const { return _info.uncompressed_size; }

    // Whether its local header agrees with the directory, in a method that can be read. Leaves it closed.
    bool opens() const;
    // Hands over at most getSize() bytes. True only if they were all there and match their CRC.
    // The password counts only for an encrypted entry.
    bool read(const std::string& password, const eng::PieceSink& sink) const;

private:
    explicit ZipEntry(unzFile reader) : _reader(reader) {}

    bool readPlain(const eng::PieceSink& sink) const;
    bool readEncrypted(const std::string& password, const eng::PieceSink& sink) const;

    unzFile _reader;
    unz_file_info64 _info{};
    std::string _name;
};
