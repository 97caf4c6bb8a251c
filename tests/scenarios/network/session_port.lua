-- A session to an address whose port is past the last one fails to connect, and reports it to the
-- script, instead of reaching the port of its low 16 bits, where a server listens.
local here = debug.getinfo(1, "S").source:match("^@(.*/)")
local startServer = dofile(here .. "../support/http_server.lua")

local server = startServer({})
local port = tonumber(server.address:match(":(%d+)$"))
local sessions = CLuaSessionManager:sharedLuaCdeSession()
local heard = {}
for index, past in ipairs({65536, 65536 * 7}) do
    local address = "127.0.0.1:" .. (port + past)
    sessions:createSession(function(session, event, code, message)
        if not heard[session] then
            heard[session] = {event = event, code = code, message = message, address = address}
        end
    end, index, address)
end
drive.wait(function()
    server.pump()
    return heard[1] ~= nil and heard[2] ~= nil
end)
for index = 1, 2 do
    local event = heard[index]
    assert(event.event == 3, "session " .. index .. " gave event " .. event.event .. ", not a connect error")
    assert(event.code ~= 0, "the connect error has no code")
    assert(event.message == event.address, "the connect error names " .. tostring(event.message))
end
drive.frames(5)
server.pump()
assert(#server.sockets() == 1, "a session reached the server through the low 16 bits of its port")
sessions:abandon(1)
sessions:abandon(2)
server.close()
