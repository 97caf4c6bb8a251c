-- The local HTTP server: a script starts it and answers a client outside the game; a handler that
-- restarts the game still answers, and the server is gone with the old game, so the new one starts
-- its own on the same ports; once stopped, nothing listens.
local root = eng.FileUtils:getInstance():getWritablePath()
local port = 13143

-- Runs frames until the file is there, and gives what it holds.
local function waitFor(name)
    local text
    drive.wait(function()
        local file = io.open(root .. name, "rb")
        if file then
            text = file:read("*a")
            file:close()
        end
        return text ~= nil
    end)
    return text
end

-- Sends the request from another process, which writes the whole reply, or "refused", to the file.
local function send(target, name)
    local reply = root .. name
    os.execute(string.format([[bash -c '( exec 3<>/dev/tcp/127.0.0.1/%d && printf "GET %s HTTP/1.0\r\n\r\n" >&3 && cat <&3 ) > "%s.part" 2>/dev/null || printf refused > "%s.part"; mv "%s.part" "%s"' &]],
        port, target, reply, reply, reply, reply))
end

local function fetch(target, name)
    send(target, name)
    return waitFor(name)
end

local server = QZHttpServer:getInstance()
assert(server:getPort() == "13140,13141,13142,13143,13144,13145,13146", server:getPort())
assert(server:getRoot() == root, server:getRoot())
server:start()

if drive.boots == 1 then
    server:registerRequestScript(function(request)
        if request.url == "/hello" then
            server:mgprintf("HTTP/1.0 200 OK\r\n\r\nhello " .. request.query_string)
        elseif request.url == "/restart" then
            server:mgprintf("restarting")
            Quazel:getInstance():purgeGame()
        end
    end)
    local hello = fetch("/hello?from=drive&b=2", "hello.txt")
    assert(hello == "HTTP/1.0 200 OK\r\n\r\nhello from=drive&b=2", hello)
    send("/restart", "restart.txt")
    drive.wait(function() return false end)
end

local restarted = waitFor("restart.txt")
assert(restarted == "restarting", restarted)
server:registerRequestScript(function(request)
    server:mgprintf("the new game, " .. request.request_method .. " " .. request.url)
end)
local again = fetch("/again", "again.txt")
assert(again == "the new game, GET /again", again)
server:stop()
local stopped = fetch("/stopped", "stopped.txt")
assert(stopped == "refused", stopped)
