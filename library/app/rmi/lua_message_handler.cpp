/*
 * Registers script functions with the message queue by message type and calls them as messages
 * arrive.
 */
#include "app/rmi/lua_message_handler.h"

#include "app/rmi/lua_serialize_stream.h"
#include "framework/messaging/big_message_queue.h"

void CDELuaMessageHandler::registerHandler(eng::ScriptHandler handler, int messageType) {
    cde::CBigMessageQueue::instance()->registeHandler(
        messageType, cdf::makeHandle<CDELuaMessageHandler>(std::move(handler)));
}

void CDELuaMessageHandler::onMessage(const cdf::CHandle<cdf::CMessageBlock>& block,
                                     cdf::CSerializeStream* stream) {
    // Has to live through the call, since the script reads the body while it runs.
    const CLuaCdeSerializestream::Delivery delivery(stream);
    _messageHandler.call({block->_head.type});
}
