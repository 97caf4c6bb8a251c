#include "app/digests/digests.h"

#include "engine/files/file_io.h"
#include "engine/files/file_utils.h"
#include "framework/util/encrypt.h"
#include "framework/util/md5.h"
#include "framework/util/str_fun.h"

std::string QZMD5(const char* data, int length) {
    return cdf::CMd5Encrypt().hash(data, length);
}

std::string QZFileMD5(const std::string& path) {
    md5_state state;
    md5_init(&state);
    const auto addPiece = [&](std::string_view piece) {
        md5_append(&state, piece.data(), static_cast<int>(piece.size()));
        return true;
    };
    if (!eng::readInPieces(eng::FileUtils::getInstance()->fullPathForFilename(path), addPiece)) {
        return {};
    }
    unsigned char digest[16];
    md5_finish(&state, digest);
    return cdf::CStrFun::to_lower(cdf::CStrFun::str_to_hex(digest, sizeof digest).c_str());
}
