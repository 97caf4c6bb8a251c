/*
 * Gives scripts one shared stream: writes fill its own buffer, while most reads go to the stream
 * being delivered.
 */
#include "app/rmi/lua_serialize_stream.h"

#include "engine/files/file_io.h"
#include "framework/util/singleton.h"

#include <cmath>

CLuaCdeSerializestream* CLuaCdeSerializestream::sharedJSCdeSerializestream(bool reset) {
    auto* shared = cdf::immortal<CLuaCdeSerializestream>();
    if (reset) {
        shared->reset();
        shared->_readSource = nullptr;
    }
    return shared;
}

CLuaCdeSerializestream* CLuaCdeSerializestream::readBin(const std::string& path) {
    auto bytes = eng::readFile(path);
    if (!bytes) {
        // Second try, relative to the working directory.
        bytes = eng::readFile("../quazel2/Resources/" + path);
    }
    if (!bytes) {
        return nullptr;
    }
    CLuaCdeSerializestream* shared = sharedJSCdeSerializestream(false);
    shared->reset();
    shared->appendBlock(bytes->data(), bytes->size());
    return shared;
}

void CLuaCdeSerializestream::setUseBitMark(bool on) {
    CSerializeStream::setUseBitMark(on);
    if (_readSource) {
        _readSource->setUseBitMark(on);
    }
}

void CLuaCdeSerializestream::writeLong64(double value) {
    // 2^63 is exact as a double but LLONG_MAX is not, and casting a double out of range is
    // undefined. So 1e19 becomes LLONG_MAX, and -2.7 becomes -2.
    constexpr double kLimit = 0x1p63;
    write(std::isnan(value)  ? 0
          : value >= kLimit  ? LLONG_MAX
          : value <= -kLimit ? LLONG_MIN
                             : static_cast<long long>(value));
}

// The order must match readException(): message, then code.
void CLuaCdeSerializestream::writeException(const std::string& message, int code) {
    write(message);
    write(code);
}

int CLuaCdeSerializestream::readSize() {
    int size = 0;
    // Outside a delivery the size stays 0.
    if (_readSource) {
        _readSource->readSize(size);
    }
    return size;
}

void CLuaCdeSerializestream::readException(std::string& message, int& code) {
    read(message);
    read(code);
}
