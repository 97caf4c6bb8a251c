-- The server's calls and its notice, with their layouts (docs/sample-protocol.md).
local Session = require "Session"

local LOGIN, GET_HERO = 100, 101
local NOTICE = 50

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

-- onNotice(kind, text), for each notice that the server pushes.
function Protocol.onNotice(onNotice)
    Session.SessionManager:listen(NOTICE, function(body)
        local kind = body:readInt()
        onNotice(kind, body:readString())
    end)
end

return Protocol
