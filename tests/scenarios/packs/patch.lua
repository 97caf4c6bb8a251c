-- data: packs
-- A patch that the game has downloaded into its update folder wins over the app's own, and adds its
-- new modules.
local files = eng.FileUtils:getInstance()
local scripts = files:getResUpdtDirectory() .. "Script/"

local function install(name, target)
    files:createDirectory(scripts)
    local file = assert(io.open(scripts .. target, "wb"))
    file:write(assert(files:getFileData(name)))
    file:close()
end

if drive.boots == 1 then
    assert(require("Greeting") == "patch 2")
    install("extra/Script3", "Script3")
    Quazel:getInstance():purgeGame()
    drive.frames(1)
    error("the restart did not happen")
end

assert(booted == "Agent Check Main", booted)
assert(require("Greeting") == "patch 3")
assert(require("Added") == "new in patch 3")
