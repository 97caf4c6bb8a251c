-- The first boot of an app version: settings, keys, boot order, and the stale updates of the old
-- version, which the restart removes.
local store = StoreManager:getInstance()
local files = eng.FileUtils:getInstance()
local writable = files:getWritablePath()
local update = writable .. "update/"

if drive.boots == 1 then
    assert(booted == "Check Agent Main", booted)
    assert(writable:sub(-1) == "/")
    assert(files:getResUpdtDirectory() == update, files:getResUpdtDirectory())
    assert(Quazel:getLuaScriptType() == 2 and Quazel:getLuaDirectory() == "LuaJITScript/")
    assert(Quazel:getBaseAppVersion() == "2.3.0" and Quazel:getBaseResVersion() == 200)
    assert(Quazel:getLoginKey() == "0123456789abcdef0123456789abcdef")
    assert(Quazel:getLogKey() == "scenario-log-key-19" and Quazel:getShopKey() == "scenario-log-key-19")
    assert(Quazel:getEncryptKey() == "scenario-enc-key")
    assert(store:getStr("app_version", "") == "2.3.0" and store:getInt("res_version", 0) == 200)
    assert(store:getInt("s_game_bt", 0) == math.floor(os.time() / 3600))

    -- As an older version would have left them.
    store:setStr("app_version", "2.2.9")
    -- It reports false for an absolute path that it had to make.
    assert(not files:createDirectory(update .. "Script/") and files:createDirectory(update .. "Script/"))
    for _, name in ipairs({"Script/Script", "Script/Other", "resources_pkm.txt", "keep.txt"}) do
        local file = assert(io.open(update .. name, "w"))
        file:write("old")
        file:close()
    end
    Quazel:getInstance():purgeGame()
    drive.frames(1)
    error("the restart did not happen")
end

assert(drive.boots == 2)
assert(booted == "Check Agent Main", booted)
assert(store:getStr("app_version", "") == "2.3.0")
assert(not files:isDirectoryExist(update .. "Script"), "the old packs are left")
assert(not files:isFileExist(update .. "resources_pkm.txt"))
assert(files:isFileExist(update .. "keep.txt"))
assert(files:isFileExist(writable .. "data/game.db"))
