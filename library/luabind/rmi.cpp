/*
 * Binds the remote-call classes to Lua, in two steps that both open the module quazel_rmi. The
 * first declares two C++ bases and then registers the stream, the outgoing call, the session
 * manager and the message handler with members that bind directly. The second extends these four
 * classes with further members, such as those that take script handlers or need a small adapter.
 * Within a chain, a call such as raises applies to the member added just before it, so the order
 * of the lines carries meaning.
 */
#include "app/rmi/lua_message_handler.h"
#include "app/rmi/lua_outgoing.h"
#include "app/rmi/lua_serialize_stream.h"
#include "app/rmi/lua_session_manager.h"
#include "engine/script/module.h"
#include "luabind/modules.h"

namespace {

using eng::ScriptHandler;
using Stream = CLuaCdeSerializestream;

// The id may be given as signed or unsigned.
void prepareCall(CLuaCdeOutgoing& builder, ScriptHandler response, ScriptHandler exception, int sessionIndex,
                 int commandId) {
    // The range spans both readings of a 16-bit id, -32768 to 65535, and the cast folds them
    // together: 40000 becomes -25536, the same id a script may also write directly. An id outside
    // the range prepares no call, and both handlers are then dropped with the parameters.
    if (commandId >= SHRT_MIN && commandId <= USHRT_MAX) {
        builder.perpareInvoke(std::move(response), std::move(exception), sessionIndex,
                              static_cast<short>(commandId));
    }
}

} // namespace

int register_all_quazel_rmi(lua_State* state) {
    eng::Module module(state, "quazel_rmi");
    // The two bases are declared before the classes below that name them as parents.
    module.baseType<cdf::CSerializeStream>("cdf.CSerializeStream");
    module.baseType<cde::COutgoing>("cde.COutgoing");

    module.type<Stream, cdf::CSerializeStream>("CLuaCdeSerializestream")
        .method("writeDate", &Stream::writeDate)
        .method("writeString", &Stream::writeString)
        .method("writeShort", &Stream::writeShort)
        .method("readDate", &Stream::readDate)
        .method("readException", &Stream::readException)
        .method("readBool", &Stream::readBool)
        .method("readByte", &Stream::readByte)
        .method("writeException", &Stream::writeException)
        .method("readFloat", &Stream::readFloat)
        .method("writeDouble", &Stream::writeDouble)
        .method("writeBool", &Stream::writeBool)
        .method("setUseBitMark", &Stream::setUseBitMark)
        .method("readLong64", &Stream::readLong64)
        .method("writeFloat", &Stream::writeFloat)
        .method("writeSize", eng::withParameters<int>(&Stream::writeSize))
        .method("readShort", &Stream::readShort)
        .method("readInt", &Stream::readInt)
        .method("readSize", &Stream::readSize)
        .method("writeByte", &Stream::writeByte)
        .method("readDouble", &Stream::readDouble)
        .method("readString", &Stream::readString)
        .method("writeLong64", &Stream::writeLong64)
        .method("writeInt", &Stream::writeInt)
        .constructor();

    module.type<CLuaCdeOutgoing, cde::COutgoing>("CLuaCdeOutgoing")
        .method("clear", &CLuaCdeOutgoing::clear)
        .method("invokeAsyncInAMIO", &CLuaCdeOutgoing::invokeAsyncInAMIO)
        .constructor()
        .function("sharedLuaCdeOutgoing", &CLuaCdeOutgoing::sharedLuaCdeOutgoing);

    // No constructor is bound, so a script gets a session manager from the functions and methods
    // that hand one out, such as those added in the manual step.
    module.type<CLuaSessionManager>("CLuaSessionManager")
        .method("removeSession", &CLuaSessionManager::removeSession)
        .method("getSendSize", &CLuaSessionManager::getSendSize)
        .method("getRecvSize", &CLuaSessionManager::getRecvSize)
        .method("abandon", &CLuaSessionManager::abandon)
        .function("destroyLuaCdeSession", &CLuaSessionManager::destroyLuaCdeSession);

    module.type<CDELuaMessageHandler>("CDELuaMessageHandler");
    return 1;
}

int register_all_quazel_rmi_manual(lua_State* state) {
    eng::Module module(state, "quazel_rmi");
    // A script can only pass one on from a read to a write.
    module.opaqueType<std::wstring>("std::wstring");

    // The wide string read is moved to the heap and handed over through a unique_ptr, so the
    // script's value owns it and does not depend on the stream. The write dereferences its
    // argument, so it needs a string that came from an earlier read, not nil.
    module.extend<Stream>()
        .method("readWString",
                [](Stream& stream) { return std::make_unique<std::wstring>(stream.readWString()); })
        .method("writeWString", [](Stream& stream, const std::wstring* text) { stream.writeWString(*text); })
        .method("readBin", &Stream::readBin)
        .function("sharedJSCdeSerializestream", &Stream::sharedJSCdeSerializestream, true);

    module.extend<CDELuaMessageHandler>()
        .function("registerHandler", &CDELuaMessageHandler::registerHandler)
        .raises(eng::forArgument(1));

    module.extend<CLuaSessionManager>()
        .method("createSession", &CLuaSessionManager::createSession)
        .raises(eng::forArgument(1))
        .function("sharedLuaCdeSession", &CLuaSessionManager::sharedLuaCdeSession);

    // perpareInvoke goes through prepareCall, which takes the id as an int, so that unsigned ids
    // above 32767 arrive whole before they are narrowed.
    module.extend<CLuaCdeOutgoing>()
        .method("invokeAsyncInAMIF", &CLuaCdeOutgoing::invokeAsyncInAMIF)
        .method("perpareInvoke", &prepareCall);
    return 1;
}
