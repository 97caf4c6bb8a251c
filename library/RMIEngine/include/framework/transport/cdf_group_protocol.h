#pragma once

#include "framework/serialize/serialize_stream.h"
#include "framework/transport/protocol.h"

#include <memory>

namespace cdf {

// Collects packets as records, and sends them together as one packet of an inner protocol.
class CCdfGroupProtocol : public CProtocol, public IBusinessHandler {
public:
    // The group is sent at flush(), or once it has `groupLimit` bytes or `recordLimit` records. The last
    // two limits are off unless positive. Takes ownership of `inner`; null stands for a plain frame
    // protocol that carries twice the group limit.
    CCdfGroupProtocol(int groupLimit, CProtocol* inner, int recordLimit, int deadSocketLimit);

    CProtocol* clone() override;
    int handleData(const void* data, int length, IBusinessHandler* handler, IIOHandler* io,
                   IBusinessHandler* next) override;
    // A packet that the inner protocol could not carry even alone is refused; the group is unharmed.
    int sendDataEncrypt(const void* data, int length, IIOHandler* io, void* context) override;
    // The records are gone afterwards, also if they could not be written.
    int flush(IIOHandler* io, void* context) override;
    int isDeadSocket(int waitingSends) override;

    // Hands the records of one group to `next`, up to the first that is damaged, refused or throws.
    int handlePacket(const void* data, int length, IBusinessHandler* next) override;

private:
    // Both need the lock.
    bool isFull() const;
    bool hasRoomFor(std::size_t recordSize) const;

    const int _groupLimit;
    const int _recordLimit;
    const int _deadSocketLimit;
    const std::unique_ptr<CProtocol> _inner;

    // Guards the three fields below. It is not held while the inner protocol sends.
    CLightLock _lock;
    CSerializeStream _group;
    // Since the last flush that succeeded.
    long long _recordCount = 0;
    bool _flushing = false;
};

} // namespace cdf
