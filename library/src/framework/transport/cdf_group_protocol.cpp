#include "framework/transport/cdf_group_protocol.h"

#include "framework/transport/cdf_protocol.h"

namespace cdf {

CCdfGroupProtocol::CCdfGroupProtocol(int groupLimit, CProtocol* inner, int recordLimit, int deadSocketLimit)
    : CProtocol(ProtocolTypeGroup), _groupLimit(groupLimit), _recordLimit(recordLimit),
      _deadSocketLimit(deadSocketLimit),
      _inner(inner ? inner : new CCdfProtocol(2U * groupLimit, 2U * groupLimit, false, 4096, false)) {}

CProtocol* CCdfGroupProtocol::clone() {
    return new CCdfGroupProtocol(_groupLimit, _inner->clone(), _recordLimit, _deadSocketLimit);
}

int CCdfGroupProtocol::isDeadSocket(int waitingSends) {
    return _deadSocketLimit > 0 && _deadSocketLimit < waitingSends;
}

bool CCdfGroupProtocol::isFull() const {
    return _group.getDataSize() >= _groupLimit || (_recordLimit > 0 && _recordCount >= _recordLimit);
}

bool CCdfGroupProtocol::hasRoomFor(std::size_t recordSize) const {
    return _group.getDataSize() + recordSize <= _inner->getMaxSendLength();
}

int CCdfGroupProtocol::sendDataEncrypt(const void* data, int length, IIOHandler* io, void*) {
    const std::size_t recordSize = static_cast<std::size_t>(length) + CSerializeStream::getSizeWidth(length);
    if (length < 0 || recordSize > _inner->getMaxSendLength()) {
        return 0;
    }
    std::unique_lock guard(_lock);
    if (isFull() || !hasRoomFor(recordSize)) {
        guard.unlock();
        flush(io, nullptr);
        guard.lock();
        // There is still no room only if another flush was under way.
        if (!hasRoomFor(recordSize)) {
            return 0;
        }
    }
    // Reserved first, so that running out of memory leaves no size without its bytes.
    _group.checkOverflow(static_cast<int>(recordSize));
    _group.writeSize(length);
    _group.append(data, length);
    ++_recordCount;
    const bool full = isFull();
    guard.unlock();
    return full ? flush(io, nullptr) : 1;
}

int CCdfGroupProtocol::flush(IIOHandler* io, void* context) {
    std::unique_lock guard(_lock);
    if (_flushing || _group.getDataSize() == 0) {
        return 1;
    }
    const PooledBuffer records = PooledBuffer::borrow();
    records->swap(_group);
    _flushing = true;
    guard.unlock();

    int sent = 0;
    const auto finish = [&] {
        guard.lock();
        _flushing = false;
        _recordCount = sent ? 0 : _recordCount;
    };
    try {
        sent = _inner->sendDataEncrypt(records->getData(), records->getDataSize(), io, context);
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return sent;
}

int CCdfGroupProtocol::handleData(const void* data, int length, IBusinessHandler* handler, IIOHandler* io,
                                  IBusinessHandler*) {
    return _inner->handleData(data, length, this, io, handler);
}

int CCdfGroupProtocol::handlePacket(const void* data, int length, IBusinessHandler* next) {
    try {
        const PooledStream records = PooledStream::borrow();
        records->append(data, length);
        while (records->getBytesLeft() > 0) {
            int size = 0;
            records->readSize(size);
            if (size < 0 || size > records->getBytesLeft() ||
                !next->handlePacket(records->getReadPoint(), size, nullptr)) {
                return false;
            }
            records->addReadPoint(size);
        }
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace cdf
