-- Fifty restarts in one process, each while a call waits for its answer from a local server, a
-- download is halfway through its file, and animations play: an action, a keyframe animation and a
-- jointed figure, and a sprite shows a frame of the sprite-frame cache. What the process holds at the start of each game, live objects, descriptors, threads
-- and scheduled callbacks, stays flat once the first restarts have warmed the caches up.
local here = debug.getinfo(1, "S").source:match("^@(.*/)")
local Pictures = dofile(here .. "../support/pictures.lua")
local startServer = dofile(here .. "../support/http_server.lua")
local files = eng.FileUtils:getInstance()
local store = StoreManager:getInstance()
local root = files:getWritablePath() .. "update/"
local kBoots, kWarmUp = 50, 3
local kMeasures = {"objects", "descriptors", "threads", "scheduled", "textures", "handlers", "listeners"}

local function write(name, text)
    local file = assert(io.open(root .. name, "wb"))
    file:write(text)
    file:close()
    return root .. name
end

-- The last game's server stayed up through its restart; its sockets are the scenario's, not the game's.
local kept = io.open(root .. "server-sockets.txt", "rb")
if kept then
    for number in kept:read("*a"):gmatch("%d+") do
        require("ffi").C.close(tonumber(number))
    end
    kept:close()
end

-- What the process holds now, kept in the settings store, which outlives the Lua state.
drive.frames(2)
local now = drive.stats()
for _, name in ipairs(kMeasures) do
    store:setInt("held_" .. name .. "_" .. drive.boots, now[name])
end

if drive.boots == kBoots then
    local lines, failures = {}, {}
    for _, name in ipairs(kMeasures) do
        local low, high, after = math.huge, -math.huge, {}
        for boot = kWarmUp, kBoots do
            local value = store:getInt("held_" .. name .. "_" .. boot, -1)
            low, high = math.min(low, value), math.max(value, high)
            after[#after + 1] = value
        end
        lines[#lines + 1] = string.format("%-11s first %d, from game %d on %d to %d", name,
                                          store:getInt("held_" .. name .. "_1", -1), kWarmUp, low, high)
        -- The last game's connection to the server may still be closing, a little after its restart, and a
        -- network thread that has counted itself out may still be leaving; a leak grows past either.
        local allowed = ({descriptors = 2, threads = 1})[name] or 0
        if high - low > allowed then
            failures[#failures + 1] = name .. ": " .. table.concat(after, " ")
        end
    end
    print("held at the start of each game:\n  " .. table.concat(lines, "\n  "))
    assert(#failures == 0, "not flat: " .. table.concat(failures, "; "))
    return
end

-- A server that takes the call and never answers, and serves the download slowly.
local blocks = {}
for index = 1, 2000 do blocks[index] = string.format("%07d:", index) .. string.rep("x", 92) end
local server = startServer({["/big.bin"] = {bytes = table.concat(blocks), rate = 20000, limit = 60000}})

local connected = false
local sessions = CLuaSessionManager:sharedLuaCdeSession()
sessions:createSession(function(_, event) connected = connected or event == 1 end, 1, server.address)
drive.wait(function() server.pump() return connected end)
local outgoing = CLuaCdeOutgoing:sharedLuaCdeOutgoing()
local answered = false
CLuaCdeSerializestream:sharedJSCdeSerializestream():writeInt(7)
outgoing:perpareInvoke(function() answered = true end, function() answered = true end, 1, 42)
outgoing:invokeAsyncInAMIF()

local received = false
QZHttpClient:toGet(function() error("the download ended") end, function() received = true end,
                   server.url .. "/big.bin", true, false, 30, nil, "big.bin")

local scene = drive.scene()
local box = eng.ColorNode:create()
box:setContentSize({width = 20, height = 20})
box:setPosition({x = 40, y = 40})
scene:addChild(box)
box:runAction(eng.RepeatForever:create(eng.RotateBy:create(1, 360)))

os.execute("mkdir -p '" .. root .. "Image/Fx' '" .. root .. "Skeleton'")
Pictures.plain(root .. "Image/Fx/red.tga", 16, 16, 255, 0, 0)
-- A frame of a name of its own in each game: the restart forgets it, with its texture.
local frames = eng.SpriteFrameCache:getInstance()
assert(frames:getSpriteFrameByName("frame " .. (drive.boots - 1)) == nil, "a frame of the last game is kept")
local texture = eng.TextureCache:getInstance():addImage(root .. "Image/Fx/red.tga")
frames:addSpriteFrame(eng.SpriteFrame:createWithTexture(texture, {x = 0, y = 0, width = 8, height = 8}),
                      "frame " .. drive.boots)
local framed = eng.Sprite:createWithSpriteFrameName("frame " .. drive.boots)
framed:setPosition({x = 400, y = 40})
scene:addChild(framed)
write("Image/Fx/spin.ani", '{"l":{"layerIndex":0,"_frameDatas":{'
    .. '"f1":{"frame":0,"shapeDatas":{"s":{"version":1,"type":0,"value":"red.tga","easeType":1,"x":100,"y":-100}}},'
    .. '"f2":{"frame":600,"shapeDatas":{"s":{"version":1,"type":0,"value":"red.tga","easeType":1,"x":300,"y":-100}}}}}}')
local flash = FlashSegment:create("Image/Fx/spin.ani")
scene:addChild(flash)
flash:play()

Pictures.plain(root .. "Skeleton/white.tga", 4, 4, 255, 255, 255)
local atlas = write("Skeleton/figure.atlas", [==[{"atlas": 1, "pages": [{"file": "white.tga", "width": 4, "height": 4}],
  "regions": [{"name": "white", "page": 0, "x": 0, "y": 0, "width": 4, "height": 4}]}]==])
local figure = write("Skeleton/figure.json", [==[{"skeleton": 1, "name": "figure",
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "y": 60, "length": 40}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}, {"name": "arm", "bone": "arm", "attachment": "arm"}],
  "skins": [{"name": "default", "attachments": [
    {"slot": "body", "name": "body", "path": "white", "y": 40, "width": 60, "height": 80},
    {"slot": "arm", "name": "arm", "path": "white", "x": 20, "width": 40, "height": 20}]}],
  "animations": [{"name": "wave", "bones": [{"bone": "arm", "rotate": [[0, 0], [1, 90]]}]}]}]==])
local skeleton = SkeletonAnimation:createWithJsonFile(figure, atlas)
skeleton:setPosition({x = 240, y = 100})
scene:addChild(skeleton)
skeleton:setAnimation(0, "wave", true)

-- What a game leaves with the process-wide centres: an observer, a listener, a callback, touch.
eng.NotificationCenter:getInstance():addScriptObserver(function() end, "ping")
eng.EventDispatcher:getInstance():addCustomEventListener("ping", function() end)
eng.Scheduler:getInstance():schedule(function() end, 0.5)
local touches = eng.EventListenerTouchOneByOne:create()
touches:onTouchBegan(function() return true end)
eng.EventDispatcher:getInstance():addEventListenerWithSceneGraphPriority(touches, box)
TextureManager:getInstance():registerDownloadResHandler(function() end)

-- Halfway: the download has had part of its file, and the call no answer.
drive.wait(function() server.pump() return received end)
drive.frames(3)
server.pump()
assert(not answered, "the call was answered")
assert(drive.stats().drawCalls >= 4, "the animations draw")
write("server-sockets.txt", table.concat(server.sockets(), " "))
Quazel:getInstance():purgeGame()
drive.frames(1)
error("the restart did not happen")
