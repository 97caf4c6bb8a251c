-- A script walks a map: exact routes, steps that the next search replaces, and a path finder that the
-- registry frees while the script still holds it.
local root = eng.FileUtils:getInstance():getWritablePath()

local mapFile = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/map_files.lua").bytes

local function load(mapId, columns)
    local path = root .. mapId .. ".map"
    local file = assert(io.open(path, "wb"))
    file:write(mapFile(mapId, columns))
    file:close()
    MapAStar:getInstance():loadMapGrid(path)
end

local function route(steps)
    local parts = {}
    for index, step in ipairs(steps) do
        parts[index] = step.x .. "," .. step.y
    end
    return table.concat(parts, " ")
end

-- Rows from the top: "...", "#..", "##F", with F the value 255.
load(21, { { 1, 0, 0 }, { 1, 1, 0 }, { 1, 1, 255 } })
load(22, { { 1, 1 } })
local finder = MapAStar:getInstance():create(21)
assert(route(finder:findPath(0, 0, 2, 2, 0, false)) == "1,0 2,1 2,2")
local steps = finder:getPath()
assert(steps[3].v == 255 and finder:getPointType(2, 2) == 255 and finder:IsCanfindPath())

-- The end slides onto the start: no path, nothing to search again, and the old path stays.
assert(#finder:findPath(0, 0, 0, 2, 0, false) == 0 and not finder:IsCanfindPath())
assert(route(finder:getPath()) == "1,0 2,1 2,2")

-- A new path releases the steps of the old one.
local old = steps[1]
assert(route(finder:findPath(0, 0, 1, 1, 0, false)) == "1,0 1,1")
local ok, message = pcall(function() return old.x end)
assert(not ok and message:find("invalid 'self' in accessing variable 'x'", 1, true), tostring(message))

-- Switching maps frees the path finder of the map left.
local before = drive.stats().objects
assert(MapAStar:getInstance():create(22) ~= nil)
assert(drive.stats().objects < before)
ok, message = pcall(finder.findPath, finder, 0, 0, 1, 1, 0, false)
assert(not ok and message:find("invalid 'cobj'", 1, true), tostring(message))
