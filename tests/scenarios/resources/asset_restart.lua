-- A restart while the asset manager compares: the purge stops its workers and forgets both manifests,
-- and the new game compares afresh.
local files = eng.FileUtils:getInstance()
local update = files:getResUpdtDirectory()
local root = files:getWritablePath()
local assets = AssetManager:getInstance()

local function manifest(name, count, tag)
    local entries = {}
    for index = 1, count do
        entries[index] = string.format('["Image/%d.png","%s%031d",0,1,65536,%d]', index, tag, index, index)
    end
    local file = assert(io.open(root .. name, "wb"))
    file:write("[" .. table.concat(entries, ",") .. "]")
    file:close()
    return root .. name
end

if drive.boots == 1 then
    os.execute("mkdir -p '" .. update .. "Image'")
    local copy = string.rep("0123456789abcdef", 4096)
    for index = 1, 2000 do
        local file = assert(io.open(update .. "Image/" .. index .. ".png", "wb"))
        file:write(copy)
        file:close()
    end
    assert(assets:loadFirst(manifest("first.json", 2000, "f")))
    assert(assets:loadAll(manifest("current.json", 2000, "c")))
    assert(assets:init())
    assets:startCompare(1)
    assert(not assets:isComplete(), "the comparison is at work")
    Quazel:getInstance():purgeGame()
    drive.frames(1)
    error("the restart did not happen")
end

assert(assets:isComplete())
assert(assets:getTotalCount(0) == 0, "the old game's manifests are forgotten")
assert(assets:loadAll(manifest("current.json", 3, "c")))
assets:startCompare(4)
drive.wait(function() return assets:isComplete() end)
assert(assets:getLeftCount(0) == 3, "no copy holds what the manifest says")
