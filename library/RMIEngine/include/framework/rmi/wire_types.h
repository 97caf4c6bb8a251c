#pragma once

#include <compare>
#include <string>

namespace cdf {
class CSerializeStream;
}

// The headers of an RMI record; see docs/wire-format.md.
namespace Engine::RMI {

enum ERMIMessageType : int {
    MessageTypeCall,
    MessageTypeReturn,
    MessageTypeCallRedirect,
    MessageTypeReturnRedirect,
    MessageTypeMessage,
};

enum ERMICallModel : int { CallModelSync, CallModelAsync };

enum ERMIDispatchStatus : int {
    DispatchOK,
    DispatchTimeOut,
    DispatchException,
    DispatchUndefined,
    DispatchNoOperation,
    DispatchNoReply,
};

// Each travels as one byte. A reader stores a value that is out of range, then throws code 10008.
void __write(cdf::CSerializeStream& out, ERMIMessageType value);
void __write(cdf::CSerializeStream& out, ERMICallModel value);
void __write(cdf::CSerializeStream& out, ERMIDispatchStatus value);
void __read(cdf::CSerializeStream& in, ERMIMessageType& value);
void __read(cdf::CSerializeStream& in, ERMICallModel& value);
void __read(cdf::CSerializeStream& in, ERMIDispatchStatus& value);

// In all these records, __init() leaves texts alone and __update() leaves enumerations alone.

struct SRMICall {
    void __init() { *this = {}; }
    void __update(const SRMICall& other) { *this = {other.messageId, callModel, other.commandId}; }
    void __write(cdf::CSerializeStream& out) const;
    void __read(cdf::CSerializeStream& in);
    auto operator<=>(const SRMICall&) const = default;

    // 0 asks for no reply.
    int messageId = 0;
    ERMICallModel callModel = CallModelSync;
    // Tables key the same 16 bits as an unsigned value.
    short commandId = 0;
};

struct SRMIReturn {
    void __init() { *this = {}; }
    void __update(const SRMIReturn& other) { messageId = other.messageId; }
    void __write(cdf::CSerializeStream& out) const;
    void __read(cdf::CSerializeStream& in);
    auto operator<=>(const SRMIReturn&) const = default;

    int messageId = 0;
    ERMIDispatchStatus dispatchStatus = DispatchOK;
};

// The names behind a command id.
struct SRMIInfo {
    void __init() {}
    void __update(const SRMIInfo& other) { *this = other; }
    void __write(cdf::CSerializeStream& out) const;
    void __read(cdf::CSerializeStream& in);
    auto operator<=>(const SRMIInfo&) const = default;

    std::string identity;
    std::string operation;
};

struct SIdentity {
    void __init() {}
    void __update(const SIdentity& other) { name = other.name; }
    void __write(cdf::CSerializeStream& out) const;
    void __read(cdf::CSerializeStream& in);
    auto operator<=>(const SIdentity&) const = default;

    std::string name;
};

struct SSessionKey {
    void __init() {}
    void __update(const SSessionKey& other) { key = other.key; }
    void __write(cdf::CSerializeStream& out) const;
    void __read(cdf::CSerializeStream& in);
    auto operator<=>(const SSessionKey&) const = default;

    std::string key;
};

} // namespace Engine::RMI
