-- The server's calls and its notice, with their layouts (docs/sample-protocol.md).
local Session = require "Session"

local LOGIN, GET_HERO, SAY = 100, 101, 102
local NOTICE, CHAT_LINE = 50, 51

local Protocol = {}

-- onHero(heroId, greeting)
function Protocol.login(name, onHero, onFailure)
    Session.SessionManager:call(LOGIN, function(out)
        out:writeString(name)
    end, function(reply)
        local heroId = reply:readInt()
        onHero(heroId, reply:readString())
    end, onFailure)
end

-- onHero(name, level, gold)
function Protocol.getHero(heroId, onHero, onFailure)
    Session.SessionManager:call(GET_HERO, function(out)
        out:writeInt(heroId)
    end, function(reply)
        local name = reply:readString()
        local level = reply:readInt()
        onHero(name, level, reply:readInt())
    end, onFailure)
end

-- Says a line in the chat, which the server sends back to everyone logged in, this player included.
function Protocol.say(text, onFailure)
    Session.SessionManager:call(SAY, function(out)
        out:writeString(text)
    end, function() end, onFailure)
end

-- onLine(speaker, text), for each line of the chat that the server pushes.
function Protocol.onLine(onLine)
    Session.SessionManager:listen(CHAT_LINE, function(body)
        local speaker = body:readString()
        onLine(speaker, body:readString())
    end)
end

-- onNotice(kind, text), for each notice that the server pushes.
function Protocol.onNotice(onNotice)
    Session.SessionManager:listen(NOTICE, function(body)
        local kind = body:readInt()
        onNotice(kind, body:readString())
    end)
end

return Protocol
