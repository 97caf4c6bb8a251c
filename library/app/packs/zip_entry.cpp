#include "app/packs/zip_entry.h"

#include "app/packs/zip_cipher.h"

namespace {

constexpr int kPieceSize = 4096;
constexpr uLong kEncryptedFlag = 1;

// Inflates a raw stream that comes in pieces.
class Inflater {
public:
    Inflater() { inflateInit2(&_stream, -MAX_WBITS); }
    Inflater(const Inflater&) = delete;
    ~Inflater() { inflateEnd(&_stream); }

    bool feed(std::string_view input, const eng::PieceSink& sink) {
        _stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
        _stream.avail_in = input.size();
        do {
            char piece[kPieceSize];
            _stream.next_out = reinterpret_cast<Bytef*>(piece);
            _stream.avail_out = sizeof piece;
            const int status = inflate(&_stream, Z_NO_FLUSH);
            if ((status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) ||
                !sink({piece, sizeof piece - _stream.avail_out})) {
                return false;
            }
        } while (_stream.avail_out == 0);
        return true;
    }

private:
    z_stream _stream{};
};

// Reads the entry that has just been opened, and closes it. True only if the close succeeds too.
bool readOpenEntry(unzFile reader, const eng::PieceSink& sink) {
    std::unique_ptr<void, int (*)(unzFile)> opened(reader, &unzCloseCurrentFile);
    char piece[kPieceSize];
    while (const int count = unzReadCurrentFile(reader, piece, sizeof piece)) {
        if (count < 0 || !sink({piece, static_cast<std::size_t>(count)})) {
            return false;
        }
    }
    return unzCloseCurrentFile(opened.release()) == UNZ_OK;
}

} // namespace

std::optional<ZipEntry> ZipEntry::current(unzFile reader) {
    ZipEntry entry(reader);
    const auto readInfo = [&] {
        return unzGetCurrentFileInfo64(reader, &entry._info, entry._name.data(), entry._name.size(), nullptr,
                                       0, nullptr, 0) == UNZ_OK;
    };
    if (!readInfo()) {
        return std::nullopt;
    }
    entry._name.resize(entry._info.size_filename);
    return readInfo() ? std::optional(std::move(entry)) : std::nullopt;
}

bool ZipEntry::opens() const {
    int method = 0;
    if (unzOpenCurrentFile2(_reader, &method, nullptr, 1) != UNZ_OK) {
        return false;
    }
    unzCloseCurrentFile(_reader);
    return method == 0 || method == Z_DEFLATED;
}

// minizip checks the CRC only if the entry is as long as it claims, and never for a raw read.
bool ZipEntry::read(const std::string& password, const eng::PieceSink& sink) const {
    std::uint64_t size = 0;
    uLong crc = 0;
    const auto checked = [&](std::string_view piece) {
        size += piece.size();
        crc = crc32(crc, reinterpret_cast<const Bytef*>(piece.data()), piece.size());
        return size <= getSize() && sink(piece);
    };
    const bool ended = _info.flag & kEncryptedFlag ? readEncrypted(password, checked) : readPlain(checked);
    return ended && size == getSize() && crc == _info.crc;
}

bool ZipEntry::readPlain(const eng::PieceSink& sink) const {
    return unzOpenCurrentFile(_reader) == UNZ_OK && readOpenEntry(_reader, sink);
}

// The minizip of the platform is built without decryption, so the entry is read raw.
bool ZipEntry::readEncrypted(const std::string& password, const eng::PieceSink& sink) const {
    int method = 0;
    if (password.empty() || unzOpenCurrentFile2(_reader, &method, nullptr, 1) != UNZ_OK) {
        return false;
    }
    if (method != Z_DEFLATED && method != 0) {
        unzCloseCurrentFile(_reader);
        return false;
    }
    ZipCipher cipher(password);
    Inflater inflater;
    std::size_t headLeft = ZipCipher::kHeadSize;
    return readOpenEntry(_reader, [&](std::string_view piece) {
        std::string plain(piece);
        for (char& byte : plain) {
            byte = static_cast<char>(cipher.decrypt(static_cast<unsigned char>(byte)));
        }
        const std::size_t head = std::min(headLeft, plain.size());
        headLeft -= head;
        plain.erase(0, head);
        return method == Z_DEFLATED ? inflater.feed(plain, sink) : sink(plain);
    });
}
