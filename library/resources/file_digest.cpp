/*
 * Feeds a file to MD5 piece by piece, so that the running state is all this code keeps between
 * pieces. A failed read returns an empty string before the digest is finished.
 */
#include "resources/file_digest.h"

#include "engine/files/file_io.h"
#include "framework/util/md5.h"
#include "framework/util/str_fun.h"

std::string plainFileMD5(const std::string& path) {
    md5_state state;
    md5_init(&state);
    const auto addPiece = [&](std::string_view piece) {
        md5_append(&state, piece.data(), static_cast<int>(piece.size()));
        return true;
    };
    if (!eng::readInPieces(path, addPiece)) {
        return {};
    }
    unsigned char digest[16];
    md5_finish(&state, digest);
    return cdf::CStrFun::to_lower(cdf::CStrFun::str_to_hex(digest, sizeof digest).c_str());
}
