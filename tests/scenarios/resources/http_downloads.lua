-- data: packs
-- A game's update: a file downloaded into the update folder behind progress reports and checked by its
-- MD5, a download whose MD5 does not match, and an archive unpacked on the worker with its progress;
-- then a restart while a download waits, after which its handler is never called. The files come from
-- a small HTTP server on the loopback interface that this script runs between frames.
local ffi = require("ffi")
local files = eng.FileUtils:getInstance()
local update = files:getResUpdtDirectory()
local marker = update .. "old-handler-called"

if drive.boots == 2 then
    -- Past the second after which the old state's dispatches would have run.
    drive.frames(90)
    assert(not files:isFileExist(marker), "a handler of the old state was called")
    return
end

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

-- Serves `resources` (path -> {bytes =, rate = bytes a frame, limit = bytes after which it falls silent}) to
-- one request a connection, with ranges.
local function startServer(resources)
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
    local server = {url = "http://127.0.0.1:" .. port}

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
    return server
end

-- A stored zip archive of `count` entries that each hold `bytes`.
local function storedZip(count, bytes)
    local crc = 0xFFFFFFFF
    for index = 1, #bytes do
        crc = bit.bxor(crc, bytes:byte(index))
        for _ = 1, 8 do
            crc = bit.bxor(bit.rshift(crc, 1), bit.band(0xEDB88320, -bit.band(crc, 1)))
        end
    end
    crc = bit.bnot(crc)
    local function u16(value) return string.char(value % 256, math.floor(value / 256) % 256) end
    local function u32(value)
        value = value % 4294967296
        return u16(value % 65536) .. u16(math.floor(value / 65536))
    end
    local locals, central, offset = {}, {}, 0
    for index = 1, count do
        local name = string.format("part%03d.bin", index)
        local fields = u16(20) .. u16(0) .. u16(0) .. u16(0) .. u16(0) .. u32(crc) .. u32(#bytes) ..
                       u32(#bytes) .. u16(#name) .. u16(0)
        locals[#locals + 1] = "PK\3\4" .. fields .. name .. bytes
        central[#central + 1] = "PK\1\2" .. u16(20) .. fields .. u16(0) .. u16(0) .. u16(0) .. u32(0) ..
                                u32(offset) .. name
        offset = offset + 30 + #name + #bytes
    end
    local directory = table.concat(central)
    return table.concat(locals) .. directory .. "PK\5\6" .. u16(0) .. u16(0) .. u16(count) .. u16(count) ..
           u32(#directory) .. u32(offset) .. u16(0)
end

local function md5Of(bytes) return (QZMD5(bytes, #bytes):lower()) end
local function read(path)
    local file = io.open(path, "rb")
    if not file then return nil end
    local bytes = file:read("*a")
    file:close()
    return bytes
end

local blocks = {}
for index = 1, 3000 do blocks[index] = string.format("%07d:", index) .. string.rep(string.char(index % 256), 92) end
local data = table.concat(blocks)
local archive = storedZip(30, string.rep("0123456789abcdef", 65536))
local server = startServer({
    ["/data.bin"] = {bytes = data, rate = 40000},
    ["/patch.zip"] = {bytes = archive, rate = 4000000},
    ["/slow.bin"] = {bytes = data, rate = 1e9, limit = 2000},
})

-- A download into the update folder, with progress, checked by its MD5.
local reports, result = {}, nil
local request = QZHttpClient:toGet(function(map) result = map end, function(map) reports[#reports + 1] = map end,
                                   server.url .. "/data.bin", true, false, 30, nil, "data.bin")
request:addMD5Str(md5Of(data))
drive.wait(function() server.pump() return result ~= nil end)
assert(result.status == 200 and result.dlstatus == 0, result.status .. " " .. result.dlstatus)
assert(result.dltotal == #data, result.dltotal)
assert(read(update .. "data.bin") == data, "the file differs")
assert(#reports > 2, "progress came " .. #reports .. " times")
for index, map in ipairs(reports) do
    assert(map.dltotal == #data and map.dlstatus == 0 and map.dlnow <= map.dltotal)
    assert(index == 1 or map.dlnow >= reports[index - 1].dlnow)
end

-- One that its MD5 refuses is deleted.
result = nil
QZHttpClient:toGet(function(map) result = map end, nil, server.url .. "/data.bin", true, false, 30, nil,
                   "refused.bin"):addMD5Str(md5Of("something else"))
drive.wait(function() server.pump() return result ~= nil end)
assert(result.dlstatus == 3, result.dlstatus)
assert(not files:isFileExist(update .. "refused.bin"), "the refused file is left")

-- An archive unpacked on the worker, which reports while it runs and answers once at its end.
local unzips, answers = {}, 0
result = nil
local unpacked = update .. "unpacked/"
request = QZHttpClient:toGet(function(map) result, answers = map, answers + 1 end, nil, server.url .. "/patch.zip",
                             true, false, 30, unpacked, "patch.zip")
request:addMD5Str(md5Of(archive))
request:registUnzipScript(function(map) unzips[#unzips + 1] = map end)
drive.wait(function() server.pump() return files:isFileExist(unpacked .. "patch.zip") end)
-- Each frame moves the clock by a second, so the worker's dispatch runs in every one; they come 2 ms apart.
for _ = 1, 10000 do
    server.pump()
    drive.frames(1, 1000)
    if result then break end
    ffi.C.usleep(2000)
end
assert(result and answers == 1, "the unpack was not answered once")
assert(result.status == 200 and result.dlstatus == 0, result.dlstatus .. " " .. tostring(result.dlmsg))
assert(#unzips > 0, "the worker's progress never came")
for _, map in ipairs(unzips) do
    assert(map.unzipTotal == #archive and map.unzipNow <= map.unzipTotal, map.unzipNow)
end
assert(read(unpacked .. "part030.bin") == string.rep("0123456789abcdef", 65536))
assert(not files:isFileExist(unpacked .. "patch.zip"), "the archive is left")

-- A restart while a download waits for its next byte.
local waiting = false
QZHttpClient:toGet(function() io.open(marker, "wb"):close() end, function() waiting = true end,
                   server.url .. "/slow.bin", true, false, 30, nil, "slow.bin")
drive.wait(function() server.pump() return waiting end)
Quazel:getInstance():purgeGame()
drive.frames(1)
error("the restart did not happen")
