-- data: packs
-- log: Error loading zip buffer from Script/Script3
-- log: Error loading zip buffer from Script/Script4
-- log: Error loading zip buffer from Script/Script5
-- Patches made with another key, cut short, or of bytes that are no pack cost only themselves: the
-- game still boots with the rest.
local files = eng.FileUtils:getInstance()
local scripts = files:getResUpdtDirectory() .. "Script/"

local function write(target, bytes)
    files:createDirectory(scripts)
    local file = assert(io.open(scripts .. target, "wb"))
    file:write(bytes)
    file:close()
end

if drive.boots == 1 then
    local patch = assert(files:getFileData("extra/Script3"))
    write("Script3", assert(files:getFileData("extra/WrongKey")))
    write("Script4", patch:sub(1, #patch - 8))
    write("Script5", string.rep("\0\1\2\3", 64))
    Quazel:getInstance():purgeGame()
    drive.frames(1)
    error("the restart did not happen")
end

assert(booted == "Agent Check Main", booted)
assert(require("Greeting") == "patch 2")
assert(not pcall(require, "Added"))
