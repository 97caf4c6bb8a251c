#include "app/digests/digests.h"

#include "engine/files/file_utils.h"
#include "framework/util/encrypt.h"
#include "resources/file_digest.h"

std::string QZMD5(const char* data, int length) {
    return cdf::CMd5Encrypt().hash(data, length);
}

std::string QZFileMD5(const std::string& path) {
    return plainFileMD5(eng::FileUtils::getInstance()->fullPathForFilename(path));
}
