-- data: packs
-- An archive of plain scripts that waits in the update folder is unpacked at the next start and
-- deleted. The process keeps booting from packs; the plain scripts count from the next process.
local files = eng.FileUtils:getInstance()
local update = files:getResUpdtDirectory()

if drive.boots == 1 then
    local file = assert(io.open(update .. "LuaJITScript.zip", "wb"))
    file:write(assert(files:getFileData("extra/LuaJITScript.zip")))
    file:close()
    Quazel:getInstance():purgeGame()
    drive.frames(1)
    error("the restart did not happen")
end

assert(not files:isFileExist(update .. "LuaJITScript.zip"), "the archive is left")
local main = assert(io.open(update .. "LuaJITScript/Main.lua", "rb"))
assert(main:read("*a"):find("booted", 1, true))
main:close()
assert(Quazel:getLuaScriptType() == 1)
assert(booted == "Agent Check Main", booted)
