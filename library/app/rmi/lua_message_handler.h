#pragma once

#include "engine/script/script_handler.h"
#include "framework/messaging/message_block.h"

// Calls a script function with the type of each push; the function reads the body from the shared stream.
class CDELuaMessageHandler : public cdf::IMessageHandler {
public:
    explicit CDELuaMessageHandler(eng::ScriptHandler handler) : _messageHandler(std::move(handler)) {}

    // Replaces the function of that type.
    static void registerHandler(eng::ScriptHandler handler, int messageType);

    void onMessage(const cdf::CHandle<cdf::CMessageBlock>& block, cdf::CSerializeStream* stream) override;

private:
    eng::ScriptHandler _messageHandler;
};
