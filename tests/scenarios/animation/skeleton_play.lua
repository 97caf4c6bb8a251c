-- A jointed figure as a game plays it: made from its files, drawn one call per attachment with the
-- slots' colours and blend modes, cross-fading from one animation to another, and drawn again after a
-- restart that came while it was on the screen. Files go to the writable folder's update area.
local files = eng.FileUtils:getInstance()
local root = files:getWritablePath() .. "update/Skeleton/"
os.execute("mkdir -p '" .. root .. "'")

local function write(name, text)
    local file = assert(io.open(root .. name, "wb"))
    file:write(text)
    file:close()
    return root .. name
end

local Pictures = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/pictures.lua")
Pictures.plain(root .. "white.tga", 4, 4, 255, 255, 255)
local atlas = write("figure.atlas", [==[{"atlas": 1, "pages": [{"file": "white.tga", "width": 4, "height": 4}],
  "regions": [{"name": "white", "page": 0, "x": 0, "y": 0, "width": 4, "height": 4}]}]==])
-- A red body on the root, a green arm (additive) on a bone at its shoulder, and a blue cape (a mesh)
-- beside it; "wave" lifts the arm a quarter turn.
local figure = write("figure.json", [==[{"skeleton": 1, "name": "figure",
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "y": 60, "length": 40}],
  "slots": [{"name": "body", "bone": "root", "color": [1, 0, 0, 1], "attachment": "body"},
            {"name": "arm", "bone": "arm", "color": [0, 1, 0, 1], "attachment": "arm", "blend": "additive"},
            {"name": "cape", "bone": "root", "color": [0, 0, 1, 1], "attachment": "cape"}],
  "skins": [{"name": "default", "attachments": [
    {"slot": "body", "name": "body", "path": "white", "y": 40, "width": 60, "height": 80},
    {"slot": "arm", "name": "arm", "path": "white", "x": 20, "width": 40, "height": 20},
    {"slot": "cape", "name": "cape", "type": "mesh", "path": "white",
     "vertices": [-60, 0, -30, 0, -60, 60, -30, 60], "uvs": [0, 1, 1, 1, 0, 0, 1, 0],
     "triangles": [0, 1, 2, 2, 1, 3]}]}],
  "animations": [{"name": "idle", "bones": [{"bone": "arm", "rotate": [[0, 0], [1, 0]]}]},
                 {"name": "wave", "bones": [{"bone": "arm", "rotate": [[0, 90], [1, 90]]}]}]}]==])

local function colourAt(x, y)
    local r, g, b = drive.pixel(x, y)
    return r .. " " .. g .. " " .. b
end

local scene = drive.scene()
local node = SkeletonAnimation:createWithJsonFile(figure, atlas)
assert(node and tolua.type(node) == "SkeletonAnimation", "the figure is read")
assert(SkeletonAnimation:createWithJsonFile(root .. "missing.json", atlas) == nil, "a missing file gives nil")
node:setPosition({x = 240, y = 100})
scene:addChild(node)
assert(rawequal(node:setAnimation(0, "idle", true), node), "setAnimation gives the node")
drive.frames(2)

if drive.boots == 1 then
    drive.screenshot(files:getWritablePath() .. "skeleton_idle.png")
    assert(drive.stats().drawCalls == 3, "one draw per attachment: " .. drive.stats().drawCalls)
    assert(colourAt(220, 120) == "255 0 0", "the body: " .. colourAt(220, 120))
    assert(colourAt(255, 160) == "255 255 0", "the additive arm over the body: " .. colourAt(255, 160))
    assert(colourAt(275, 160) == "0 255 0", "the arm beside it: " .. colourAt(275, 160))
    assert(colourAt(195, 130) == "0 0 255", "the cape: " .. colourAt(195, 130))

    -- Half its opacity darkens every colour by half, premultiplied.
    node:setOpacity(128)
    drive.frames(1)
    local r, g, b = drive.pixel(220, 120)
    assert(math.abs(r - 128) <= 1 and g == 0 and b == 0, "half the body: " .. r .. " " .. g .. " " .. b)
    node:setOpacity(255)

    -- Half a second's cross-fade lifts the arm a quarter turn.
    node:setMix("idle", "wave", 0.5)
    node:setAnimation(0, "wave", true)
    drive.frames(40)
    drive.screenshot(files:getWritablePath() .. "skeleton_wave.png")
    assert(colourAt(275, 160) == "0 0 0", "the arm has left its rest: " .. colourAt(275, 160))
    assert(colourAt(240, 190) == "0 255 0", "the lifted arm: " .. colourAt(240, 190))

    -- The restart comes from a scheduled callback, so the frame that runs it draws the figure after
    -- purgeGame and before the purge.
    local id
    id = eng.Scheduler:getInstance():schedule(function()
        eng.Scheduler:getInstance():unschedule(id)
        Quazel:getInstance():purgeGame()
    end, 0)
    drive.frames(3)
    error("the restart did not happen")
end

for frame = 1, 3 do
    drive.frames(20)
    assert(drive.stats().drawCalls == 3, "drawn after the restart: " .. drive.stats().drawCalls)
    assert(colourAt(220, 120) == "255 0 0", "the body after the restart: " .. colourAt(220, 120))
end
