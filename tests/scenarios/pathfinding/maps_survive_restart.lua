-- Loaded maps outlive the game's restart, whose purge leaves the registry alone, and a bad map file is a
-- Lua error that loads nothing.
local root = eng.FileUtils:getInstance():getWritablePath()

local mapFile = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/map_files.lua").bytes

local function write(name, data)
    local file = assert(io.open(root .. name, "wb"))
    file:write(data)
    file:close()
    return root .. name
end

local registry = MapAStar:getInstance()
if drive.boots == 1 then
    registry:loadMapGrid(write("12.map", mapFile(12, { { 1, 1, 1 }, { 1, 0, 1 }, { 1, 1, 1 } })))
    local finder = registry:create(12)
    assert(#finder:findPath(0, 0, 2, 2, 0, false) == 4)
    MapAStar:destroyInstance()
    Quazel:getInstance():purgeGame()
    drive.frames(1)
    error("the restart did not happen")
end

local finder = registry:create(12)
assert(finder ~= nil, "the map did not survive the restart")
local path = finder:findPath(0, 0, 2, 2, 0, false)
assert(#path == 4 and path[4].x == 2 and path[4].y == 2 and finder:getPointType(1, 1) == 0)

-- A column shorter than the first.
local ok, message = pcall(registry.loadMapGrid, registry, write("13.map", mapFile(13, { { 1, 1 }, { 1 } })))
assert(not ok and message:find("a column shorter than the first", 1, true), tostring(message))
assert(registry:create(13) == nil)
assert(registry:create(12) == nil, "switching to a map that is not loaded frees the current one")
