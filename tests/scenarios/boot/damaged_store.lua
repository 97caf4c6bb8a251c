-- A settings database that cannot be used is moved aside and replaced at the start that finds it: the
-- next start keeps the update folder's packs and every setting, as with any store. Once as random bytes,
-- once cut short and with journal files of its own.
-- log: data.db cannot be used
-- log: game.db cannot be used
-- log: game.db cannot be used
local store = StoreManager:getInstance()
local files = eng.FileUtils:getInstance()
local data = files:getWritablePath() .. "data/"
local update = files:getResUpdtDirectory()
local packs = {"Script/Script", "Script/Other", "resources_pkm.txt"}

local function write(path, bytes)
    local file = assert(io.open(path, "wb"))
    file:write(bytes)
    file:close()
end

local function read(path)
    local file = io.open(path, "rb")
    if not file then
        return nil
    end
    local bytes = file:read("*a")
    file:close()
    return bytes
end

local function noise(count)
    local bytes = {}
    for index = 1, count do
        bytes[index] = string.char(math.random(0, 255))
    end
    return table.concat(bytes)
end

-- Restarts the game with the database, which the purge has closed, replaced by what `damage` leaves.
local function restart(damage)
    Quazel:getInstance():purgeGame()
    if damage then
        damage(data .. "game.db")
    end
    drive.frames(1)
    error("the restart did not happen")
end

local function leavePacks()
    files:createDirectory(update .. "Script/")
    for _, name in ipairs(packs) do
        write(update .. name, "pack")
    end
end

local function expectKept(value)
    assert(store:getStr("mine", "") == value, "a setting is lost")
    for _, name in ipairs(packs) do
        assert(files:isFileExist(update .. name), name .. " is removed")
    end
end

if drive.boots == 1 then
    math.randomseed(7)
    -- Another store of the same kind, with nothing but its own name in common.
    write(data .. "data.db", noise(3000))
    store:reset("data.db")
    store:setStr("there", "yes")
    assert(store:getStr("there", "") == "yes", "the replaced store keeps nothing")
    assert(read(data .. "data.db.damaged"), "the damaged store is not kept")
    store:open("game.db")
    restart(function(file) write(file, noise(8192)) end)
end

if drive.boots == 2 then
    assert(read(data .. "game.db.damaged"), "the damaged store is not kept")
    assert(store:getStr("app_version", "") == "2.3.0")
    store:setStr("mine", "kept")
    leavePacks()
    restart()
end

if drive.boots == 3 then
    expectKept("kept")
    restart(function(file)
        write(file, read(file):sub(1, 1500))
        write(file .. "-wal", noise(5000))
        write(file .. "-shm", noise(32768))
    end)
end

if drive.boots == 4 then
    assert(read(data .. "game.db.damaged1"), "the second damaged store is not kept")
    assert(read(data .. "game.db.damaged1-wal"), "its journal is not kept beside it")
    store:setStr("mine", "again")
    leavePacks()
    restart()
end

assert(drive.boots == 5)
expectKept("again")
