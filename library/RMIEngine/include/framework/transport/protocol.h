#pragma once

#include "framework/util/io_handler.h"

#include <climits>

namespace cdf {

enum EProtocolType : int {
    ProtocolTypeFrame = 3,
    ProtocolTypeEncryptedFrame = 4,
    ProtocolTypeGroup = 5,
};

// The layer between the bytes of one connection and whole packets; see docs/wire-format.md.
class CProtocol {
public:
    explicit CProtocol(int type = 0) : _type(type) {}
    virtual ~CProtocol() = default;

    // A protocol with the same settings and no traffic, for a new connection. The caller owns it.
    virtual CProtocol* clone() { return nullptr; }

    // Hands each packet that these bytes complete to `handler`, along with `next`. Returns the length,
    // or -1 if the connection must be closed. For one thread at a time.
    virtual int handleData(const void* data, int length, IBusinessHandler* handler, IIOHandler* io,
                           IBusinessHandler* next) = 0;
    // 1 if the packet was written or is held for a flush, else 0.
    virtual int sendDataEncrypt(const void* data, int length, IIOHandler* io, void* context) = 0;
    // 1 if nothing was held or it was written, else 0.
    virtual int flush(IIOHandler* /*io*/, void* /*context*/) { return 1; }
    // The longest packet that sendDataEncrypt() takes, for a layer above that packs several into one.
    virtual unsigned int getMaxSendLength() const { return UINT_MAX; }

    virtual int getProtocolType() { return _type; }
    virtual int startProtocol(IIOHandler*, const void*) { return 1; }
    virtual int isDeadSocket(int /*waitingSends*/) { return 0; }
    // Forgets what was parsed of an incomplete packet, but not its bytes.
    virtual void reset() {}

protected:
    int _type;
};

} // namespace cdf
