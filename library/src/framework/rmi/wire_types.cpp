#include "framework/rmi/wire_types.h"

#include "framework/serialize/serialize_stream.h"

namespace Engine::RMI {
namespace {

using cdf::CSerializeStream;

template <class Enumeration>
void readEnumeration(CSerializeStream& in, Enumeration& value, Enumeration highest) {
    unsigned char byte = 0;
    in.read(byte);
    value = static_cast<Enumeration>(byte);
    if (value > highest) {
        throw cdf::CException("ExceptionCodeSerialize", cdf::ExceptionCodeSerialize);
    }
}

} // namespace

void __write(CSerializeStream& out, ERMIMessageType value) {
    out.write(static_cast<unsigned char>(value));
}

void __write(CSerializeStream& out, ERMICallModel value) {
    out.write(static_cast<unsigned char>(value));
}

void __write(CSerializeStream& out, ERMIDispatchStatus value) {
    out.write(static_cast<unsigned char>(value));
}

void __read(CSerializeStream& in, ERMIMessageType& value) {
    readEnumeration(in, value, MessageTypeMessage);
}

void __read(CSerializeStream& in, ERMICallModel& value) {
    readEnumeration(in, value, CallModelAsync);
}

void __read(CSerializeStream& in, ERMIDispatchStatus& value) {
    readEnumeration(in, value, DispatchNoReply);
}

void SRMICall::__write(CSerializeStream& out) const {
    out.write(messageId);
    RMI::__write(out, callModel);
    out.write(commandId);
}

void SRMICall::__read(CSerializeStream& in) {
    in.read(messageId);
    RMI::__read(in, callModel);
    in.read(commandId);
}

void SRMIReturn::__write(CSerializeStream& out) const {
    out.write(messageId);
    RMI::__write(out, dispatchStatus);
}

void SRMIReturn::__read(CSerializeStream& in) {
    in.read(messageId);
    RMI::__read(in, dispatchStatus);
}

void SRMIInfo::__write(CSerializeStream& out) const {
    out.write(identity);
    out.write(operation);
}

void SRMIInfo::__read(CSerializeStream& in) {
    in.read(identity);
    in.read(operation);
}

void SIdentity::__write(CSerializeStream& out) const {
    out.write(name);
}

void SIdentity::__read(CSerializeStream& in) {
    in.read(name);
}

void SSessionKey::__write(CSerializeStream& out) const {
    out.write(key);
}

void SSessionKey::__read(CSerializeStream& in) {
    in.read(key);
}

} // namespace Engine::RMI
