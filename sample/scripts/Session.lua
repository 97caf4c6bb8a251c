-- The game's connection to its server, over the library's RMI API. Calls are made only while the
-- session is connected; replies, failures and pushed messages come back during later frames.
--
--     Session.SessionManager:open(address, handlers)      handlers.connected(), handlers.closed(reason)
--     Session.SessionManager:call(command, write, onReply, onFailure)
--     Session.SessionManager:listen(messageType, onMessage)
--
-- The library calls Session.SessionManager:clossAllSession() when a call finds no session.
local Config = require "Config"

local CONNECTED, CLOSED, CONNECT_FAILED = 1, 2, 3

local SessionManager = { connected = false, handlers = {} }

Session = Session or {}
Session.SessionManager = SessionManager

-- The shared stream as it stands: while a reply or a message is handled, it reads from that.
local function incoming()
    return CLuaCdeSerializestream:sharedJSCdeSerializestream(false)
end

function SessionManager:open(address, handlers)
    self.handlers = handlers
    self.connected = false
    LuaLog("[session] connecting to " .. address)
    CLuaSessionManager:sharedLuaCdeSession():createSession(function(_, event, code, message)
        self:onEvent(event, code, message)
    end, Config.sessionIndex, address)
end

function SessionManager:onEvent(event, code, message)
    if event == CONNECTED then
        self.connected = true
        LuaLog("[session] connected")
        self.handlers.connected()
    elseif event == CLOSED then
        self:ended("the connection closed")
    elseif event == CONNECT_FAILED then
        CLuaSessionManager:sharedLuaCdeSession():abandon(Config.sessionIndex)
        self:ended("cannot connect to " .. message .. " (error " .. code .. ")")
    end
end

function SessionManager:ended(reason)
    self.connected = false
    LuaLog("[session] ended: " .. reason)
    if self.handlers.closed then
        self.handlers.closed(reason)
    end
end

-- write(stream) writes the arguments and onReply(stream) reads the results; onFailure(code, message)
-- comes instead when the call fails or the server answers with an exception.
function SessionManager:call(command, write, onReply, onFailure)
    if not self.connected then
        onFailure(0, "not connected to the server")
        return
    end
    -- Emptied first, so that the call carries only its own bytes.
    local out = CLuaCdeSerializestream:sharedJSCdeSerializestream()
    local outgoing = CLuaCdeOutgoing:sharedLuaCdeOutgoing()
    outgoing:perpareInvoke(function() onReply(incoming()) end, onFailure, Config.sessionIndex, command)
    write(out)
    outgoing:invokeAsyncInAMIF()
end

-- onMessage(stream) reads the fields of each message of that type that the server pushes. A later
-- listener of the same type replaces the earlier one.
function SessionManager:listen(messageType, onMessage)
    CDELuaMessageHandler:registerHandler(function()
        local body = incoming()
        -- The body begins with the message type again.
        body:readInt()
        onMessage(body)
    end, messageType)
end

function SessionManager:clossAllSession()
    CLuaSessionManager:sharedLuaCdeSession():abandon(Config.sessionIndex)
    self:ended("a call found no session")
end

return Session
