#pragma once

namespace cdf {

// The byte sink and source of a connection. -1 means failure.
class IIOHandler {
public:
    virtual ~IIOHandler() = default;

    virtual int write(const void* /*data*/, int /*length*/, void* /*context*/) { return -1; }
    virtual int read(const void* /*data*/, int /*length*/, void* /*context*/) { return -1; }
    virtual int open(const void* /*address*/, void* /*context*/) { return -1; }
    virtual int close() { return -1; }
};

// The receiver of whole packets.
class IBusinessHandler {
public:
    virtual ~IBusinessHandler() = default;

    // The bytes are valid during the call only. A result of 0 refuses them, which closes the connection.
    virtual int handlePacket(const void* data, int length, IBusinessHandler* next) = 0;
};

} // namespace cdf
