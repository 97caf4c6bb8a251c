/*
 * Turns a message block into bytes and back: first the head, then a body of type, message fields,
 * extension flag and optional extension. The reader makes the message object from the type through
 * CMessageManager, so a type must be registered there before a block of it can be read.
 */
#include "framework/messaging/message_block.h"

#include "framework/messaging/message_manager.h"
#include "framework/rmi/wire_types.h"

namespace cdf {

CMessageBlock::CMessageBlock(int type, const CHandle<IMessageBase>& message, std::vector<SHandlerId> targets)
    : _head{type, 0, {}, std::move(targets)}, _message(message) {}

void CMessageBlock::__write(CSerializeStream& out) const {
    // The head goes without bit marks and the body with them. __read() must switch at the same
    // point, or the two sides disagree on the layout.
    out.setUseBitMark(false);
    __writeHead(out);
    out.setUseBitMark(true);
    __writeBody(out);
}

void CMessageBlock::__read(CSerializeStream& in) {
    in.setUseBitMark(false);
    __readHead(in);
    in.setUseBitMark(true);
    __readBody(in);
}

void CMessageBlock::__writeBody(CSerializeStream& out) const {
    if (!_message) {
        // With marking on this is one set bit, which reads back as the type 0.
        out.write(false);
        return;
    }
    out.write(_message->getType());
    _message->__write(out);
    const auto extension = _message->_messageEx;
    out.write(static_cast<bool>(extension));
    if (extension) {
        extension->__write(out);
    }
}

void CMessageBlock::__readBody(CSerializeStream& in) {
    int type = 0;
    in.read(type);
    if (type == 0) {
        // Leaves _message as it was, so a block read into a new object has none.
        return;
    }
    _message = CMessageManager::instance()->createMessage(type);
    if (!_message) {
        // Without the class the length of the fields is unknown, so reading cannot go on past
        // them.
        throw CException("exception mq message type not find", ExceptionCodeMessageType);
    }
    _message->__read(in);
    bool extended = false;
    in.read(extended);
    if (extended) {
        _message->_messageEx = makeHandle<IMessageEx>();
        _message->_messageEx->__read(in);
    }
}

void CMessageBlock::appendRecord(CSerializeStream& out) const {
    // Built in a stream of its own, with the message type ahead of the block, and then appended to
    // `out` as one record.
    const PooledStream record = PooledStream::borrow();
    Engine::RMI::__write(*record, Engine::RMI::MessageTypeMessage);
    __write(*record);
    CSerializeHelper::appendTo(*record, out);
}

void CMessageBlock::initOS() {
    if (!_os) {
        _os = PooledStream::borrow();
    }
    appendRecord(*_os);
}

} // namespace cdf
