#pragma once

#include "framework/rmi/outgoing.h"

#include <functional>

// The application's side of the RMI layer. Arguments, results and pushes are all one int and one text,
// which are recorded as "<int> <text>".
namespace support {

using Texts = std::vector<std::string>;

constexpr short kEcho = 10;

std::string readPair(cdf::CSerializeStream& in);

// Records every way in which its call ends: "ok <results>", or "<code> <message>".
struct Call : cde::CRMIObject {
    void __response(cdf::CSerializeStream& results) override;
    using CRMIObject::cdeException;
    void cdeException(const cdf::CException& exception) override;

    Texts endings;
    std::function<void()> onEnd = [] {};
};

// With an empty call object, the call asks for no reply.
cdf::CHandle<Call> call(const cdf::CHandle<cde::CSession>& session, short command, int number = 0,
                        const std::string& text = {}, const cdf::CHandle<Call>& callObject = new Call);

// Answers one command by a function; by default with the call's own arguments.
struct Servant : cde::CRMIObject {
    using Operation = std::function<int(const cde::CContext&, const Engine::RMI::SRMICall&,
                                        cdf::CSerializeStream& in, cdf::CSerializeStream& out)>;

    static int echo(const cde::CContext&, const Engine::RMI::SRMICall& header, cdf::CSerializeStream& in,
                    cdf::CSerializeStream& out);

    explicit Servant(short command, Operation answer = echo);
    int __dispatch(const cde::CContext& context, const Engine::RMI::SRMICall& header,
                   cdf::CSerializeStream& in, cdf::CSerializeStream& out) override {
        return operation(context, header, in, out);
    }

    Operation operation;
};

// Records "connected", "closed" and "error <code>", then does what the default listener does, if it is to.
struct Listener : cde::CRMIConnectionEvent {
    explicit Listener(bool withDefault = true) : callsDefault(withDefault) {}

    void onConnected(const cdf::CHandle<cde::CRMIConnection>& connection,
                     cdf::CHandle<cde::CSession>& session) override;
    void onClosed(const cdf::CHandle<cde::CRMIConnection>& connection) override;
    void onConnectError(const std::string& url, const cdf::CHandle<cde::CSession>& session,
                        int code) override;

    bool callsDefault;
    Texts events;
    std::function<void()> onEvent = [] {};
};

// A message of type 1001.
struct PairMessage : cdf::IMessageBase {
    explicit PairMessage(int first = 0, std::string second = {}) : number(first), text(std::move(second)) {}

    void __write(cdf::CSerializeStream& out) const override;
    void __read(cdf::CSerializeStream& in) override;
    IMessageBase* clone() override { return new PairMessage(*this); }
    int getType() const override { return 1001; }

    int number;
    std::string text;
};

// While it lives, records the PairMessage pushes of one head type as "channel <id>: <pair>".
class PushRecorder {
public:
    explicit PushRecorder(int type);
    ~PushRecorder();

    Texts pushes;

private:
    const int _type;
};

} // namespace support
