-- A small HTTP server on the loopback interface, for scenarios. A scenario loads it with
-- dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/http_server.lua").
local ffi = require("ffi")
ffi.cdef [[
struct quazel_sockaddr { unsigned short family; unsigned short port; unsigned int address; char zero[8]; };
int socket(int domain, int type, int protocol);
int bind(int socket, const struct quazel_sockaddr* address, unsigned int length);
int listen(int socket, int backlog);
int accept4(int socket, struct quazel_sockaddr* address, unsigned int* length, int flags);
int getsockname(int socket, struct quazel_sockaddr* address, unsigned int* length);
long recv(int socket, void* buffer, unsigned long length, int flags);
long send(int socket, const void* buffer, unsigned long length, int flags);
int close(int socket);
int usleep(unsigned int microseconds);
]]
local kNonBlocking, kNoSignal = 0x800, 0x4000

-- Serves `resources` (path -> {bytes =, rate = bytes a pump, limit = bytes after which it falls silent}) to
-- one request a connection, with ranges, between the frames of a scenario: each server.pump() accepts,
-- reads and sends what it can without waiting. A request that never ends, such as bytes of another
-- protocol, is read and never answered. server.close() closes its sockets, and server.sockets() gives
-- their numbers, for a scenario to close them later, once its Lua state has gone.
return function(resources)
    local listener = ffi.C.socket(2, 1 + kNonBlocking, 0)
    local address = ffi.new("struct quazel_sockaddr")
    address.family = 2
    address.address = 0x0100007F
    assert(ffi.C.bind(listener, address, ffi.sizeof(address)) == 0, "no loopback port")
    assert(ffi.C.listen(listener, 8) == 0)
    local length = ffi.new("unsigned int[1]", ffi.sizeof(address))
    ffi.C.getsockname(listener, address, length)
    local port = bit.bor(bit.rshift(address.port, 8), bit.lshift(bit.band(address.port, 255), 8))
    local buffer = ffi.new("char[65536]")
    local connections = {}
    local server = {url = "http://127.0.0.1:" .. port, address = "127.0.0.1:" .. port}

    local function answer(connection)
        local path = connection.request:match("^GET (%S+)")
        local range = tonumber(connection.request:match("\r\n[Rr]ange: bytes=(%d+)%-"))
        local resource = resources[path]
        if not resource then
            connection.out, connection.rate = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", 1e9
            return
        end
        local bytes, head = resource.bytes, "HTTP/1.1 200 OK\r\n"
        if range and range > 0 then
            head = string.format("HTTP/1.1 206 Partial Content\r\nContent-Range: bytes %d-%d/%d\r\n", range,
                                 #bytes - 1, #bytes)
            bytes = bytes:sub(range + 1)
        end
        connection.out = head .. "Content-Length: " .. #bytes .. "\r\nConnection: close\r\n\r\n" .. bytes
        connection.rate, connection.limit = resource.rate, resource.limit
    end

    function server.pump()
        while true do
            local socket = ffi.C.accept4(listener, nil, nil, kNonBlocking)
            if socket < 0 then break end
            connections[#connections + 1] = {socket = socket, request = "", sent = 0}
        end
        for index = #connections, 1, -1 do
            local connection = connections[index]
            if not connection.out then
                local count = tonumber(ffi.C.recv(connection.socket, buffer, 65536, 0))
                if count > 0 then
                    connection.request = connection.request .. ffi.string(buffer, count)
                    if connection.request:find("\r\n\r\n", 1, true) then answer(connection) end
                end
            end
            if connection.out then
                local left = math.min(#connection.out, connection.limit or math.huge) - connection.sent
                left = math.min(left, connection.rate)
                local count = left > 0 and tonumber(ffi.C.send(connection.socket,
                    ffi.cast("const char*", connection.out) + connection.sent, left, kNoSignal)) or 0
                connection.sent = connection.sent + math.max(count, 0)
                if connection.sent == #connection.out then
                    ffi.C.close(connection.socket)
                    table.remove(connections, index)
                end
            end
        end
    end
    function server.sockets()
        local numbers = {listener}
        for _, connection in ipairs(connections) do
            numbers[#numbers + 1] = connection.socket
        end
        return numbers
    end
    function server.close()
        for _, connection in ipairs(connections) do
            ffi.C.close(connection.socket)
        end
        connections = {}
        ffi.C.close(listener)
    end
    return server
end
