#include "app/packs/qz_zip.h"

#include "app/packs/zip_cipher.h"
#include "app/packs/zip_entry.h"
#include "engine/files/file_utils.h"
#include "framework/serialize/bytes_buffer_old.h"

#include <minizip/zip.h>

#include <algorithm>
#include <climits>

namespace {

constexpr int kMemoryLevel = 8;

int closeWriter(zipFile writer) {
    return zipClose(writer, nullptr);
}

constexpr int kEncryptedFlag = 1;

// The raw deflated stream of the bytes, as an entry holds it.
std::optional<std::string> deflateRaw(std::string_view bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        return std::nullopt;
    }
    std::string deflated(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = bytes.size();
    stream.next_out = reinterpret_cast<Bytef*>(deflated.data());
    stream.avail_out = deflated.size();
    const bool ended = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    deflated.resize(stream.total_out);
    deflateEnd(&stream);
    return ended ? std::optional(std::move(deflated)) : std::nullopt;
}

enum class Outcome { Done, Damaged, Stopped };

Outcome extractEntry(const ZipEntry& entry, const std::string& target, const std::string& password) {
    if (entry.isDirectory()) {
        return eng::createParentDirectories(target.substr(0, target.size() - 1) + '/') ? Outcome::Done
                                                                                       : Outcome::Stopped;
    }
    bool opened = false;
    const bool written = eng::createParentDirectories(target) &&
                         eng::writeAtomically(target, [&](const eng::PieceSink& write) {
                             opened = true;
                             return entry.read(password, write);
                         });
    if (written) {
        eng::FileUtils::getInstance()->forgetFullPath(target);
    }
    return written ? Outcome::Done : opened ? Outcome::Damaged : Outcome::Stopped;
}

} // namespace

bool QZZip::createZipFile2(const std::string& path) {
    _writer = nullptr;
    _writer = Handle(zipOpen(path.c_str(), APPEND_STATUS_CREATE), &closeWriter);
    return _writer != nullptr;
}

bool QZZip::createZipFile2(const std::string& path, std::string password) {
    _password = std::move(password);
    return createZipFile2(path);
}

bool QZZip::addFileToZip(const std::string& sourcePath, const std::string& entryName) {
    const auto bytes = _writer ? eng::FileUtils::getInstance()->getFileData(sourcePath) : std::nullopt;
    if (!bytes || bytes->size() > UINT_MAX) {
        return false;
    }
    const auto size = static_cast<unsigned int>(bytes->size());
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes->data()), size);
    const zip_fileinfo info{};
    if (_password.empty()) {
        if (zipOpenNewFileInZip3(_writer.get(), entryName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                 Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, MAX_WBITS, kMemoryLevel,
                                 Z_DEFAULT_STRATEGY, nullptr, 0) != ZIP_OK) {
            return false;
        }
        const bool written = zipWriteInFileInZip(_writer.get(), bytes->data(), size) == ZIP_OK;
        return zipCloseFileInZip(_writer.get()) == ZIP_OK && written;
    }
    // The platform's minizip enciphers with a table of the wrong width, so the entry is written raw.
    const std::optional<std::string> deflated = deflateRaw(*bytes);
    if (!deflated || deflated->size() > UINT_MAX - ZipCipher::kHeadSize ||
        zipOpenNewFileInZip4(_writer.get(), entryName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                             Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, kMemoryLevel,
                             Z_DEFAULT_STRATEGY, nullptr, 0, 0, kEncryptedFlag) != ZIP_OK) {
        return false;
    }
    ZipCipher cipher(_password);
    std::string data = cipher.encryptHead(static_cast<std::uint32_t>(crc));
    data.reserve(data.size() + deflated->size());
    for (const char byte : *deflated) {
        data += static_cast<char>(cipher.encrypt(static_cast<unsigned char>(byte)));
    }
    const bool written =
        zipWriteInFileInZip(_writer.get(), data.data(), static_cast<unsigned int>(data.size())) == ZIP_OK;
    return zipCloseFileInZipRaw(_writer.get(), size, crc) == ZIP_OK && written;
}

bool QZZip::closeZipFile2() {
    return _writer && closeWriter(_writer.release()) == ZIP_OK;
}

bool QZZip::unZipOpenFile(const std::string& path) {
    return adoptReader(unzOpen64(eng::FileUtils::getInstance()->fullPathForFilename(path).c_str()));
}

bool QZZip::unZipOpenFile(const std::string& path, std::string password) {
    _password = std::move(password);
    return unZipOpenFile(path);
}

bool QZZip::unZipOpenMem(void* stream) {
    return adoptReader(unzOpenMem(stream, nullptr));
}

bool QZZip::unZipOpenMem(void* stream, std::string password) {
    _password = std::move(password);
    return unZipOpenMem(stream);
}

bool QZZip::unZipOpenStream(const void* data, std::size_t size) {
    _memory = {{static_cast<const char*>(data), data ? size : 0}};
    zlib_filefunc64_def callbacks;
    efill_fopen_filefunc(&callbacks);
    return adoptReader(unzOpenMem(&_memory, &callbacks));
}

bool QZZip::adoptReader(unzFile reader) {
    _reader = Handle(reader, &unzClose);
    unz_global_info64 info{};
    const bool opened = reader && unzGetGlobalInfo64(reader, &info) == UNZ_OK;
    _entryCount = info.number_entry;
    return opened;
}

bool QZZip::unZipCloseFile() {
    return _reader && unzClose(_reader.release()) == UNZ_OK;
}

bool QZZip::unZipFileInMem(cdf::CBytesBuffer_old& buffer) {
    const auto entry =
        unzGoToFirstFile(_reader.get()) == UNZ_OK ? ZipEntry::current(_reader.get()) : std::nullopt;
    return entry && entry->getSize() <= kMaxEntryInMemory &&
           entry->read(_password, [&](std::string_view piece) {
               buffer.append(piece.data(), static_cast<int>(piece.size()));
               return !buffer.hasFailed();
           });
}

bool QZZip::unZipFileTo(const std::string& folder, bool writeFiles, std::string& errorText) {
    return extract(folder, writeFiles, errorText, [](std::uint64_t) {});
}

bool QZZip::unZipFileToSafeThread(const std::string& folder, bool writeFiles, int& progress, std::mutex& lock,
                                  std::string& errorText) {
    return extract(folder, writeFiles, errorText, [&](std::uint64_t compressedSize) {
        std::lock_guard guard(lock);
        const auto added = static_cast<long long>(std::min<std::uint64_t>(compressedSize, INT_MAX));
        progress = static_cast<int>(std::min<long long>(progress + added, INT_MAX));
    });
}

bool QZZip::extract(const std::string& folder, bool writeFiles, std::string& errorText,
                    const std::function<void(std::uint64_t)>& onEntry) {
    if (_entryCount == 0 || unzGoToFirstFile(_reader.get()) != UNZ_OK) {
        errorText = " unzGoToFirstFile: " + folder + " fail!";
        return false;
    }
    bool whole = true;
    for (std::uint64_t index = 0; index < _entryCount; ++index) {
        const auto entry = index == 0 || unzGoToNextFile(_reader.get()) == UNZ_OK
                               ? ZipEntry::current(_reader.get())
                               : std::nullopt;
        if (!entry || !entry->opens()) {
            errorText =
                entry ? "cannot open the entry " + entry->getName() : "the archive's directory is damaged";
            return false;
        }
        const auto target = eng::joinOutsideName(folder, entry->getName());
        if (!target) {
            errorText = "unsafe entry name: " + entry->getName();
            return false;
        }
        if (!writeFiles && !entry->isDirectory()) {
            continue;
        }
        const Outcome outcome = extractEntry(*entry, *target, _password);
        if (outcome != Outcome::Done) {
            errorText = "cannot extract " + *target;
            whole = false;
        }
        if (outcome == Outcome::Stopped) {
            return false;
        }
        onEntry(entry->getCompressedSize());
    }
    return whole;
}

void QZZip::testQZZip() {
    QZZip zip;
    std::string errorText;
    if (zip.unZipOpenFile("test1.zip")) {
        zip.unZipFileTo("/", true, errorText);
    }
}
