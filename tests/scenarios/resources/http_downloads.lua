-- data: packs
-- A game's update: a file downloaded into the update folder behind progress reports and checked by its
-- MD5, a download whose MD5 does not match, and an archive unpacked on the worker with its progress;
-- then a restart while a download waits, after which its handler is never called. The files come from
-- a small HTTP server on the loopback interface that this script runs between frames.
local files = eng.FileUtils:getInstance()
local update = files:getResUpdtDirectory()
local marker = update .. "old-handler-called"

if drive.boots == 2 then
    -- Past the second after which the old state's dispatches would have run.
    drive.frames(90)
    assert(not files:isFileExist(marker), "a handler of the old state was called")
    return
end

local ffi = require("ffi")
-- It declares usleep too.
local startServer = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/http_server.lua")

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
