-- A keyframe animation as a game plays it: made from its file paused, its image arriving a frame late,
-- tweened across the screen, a frame script, a stop frame and resuming, the end of its one play, and a
-- missing file that plays the fallback animation. Files go to the writable folder's update area.
local files = eng.FileUtils:getInstance()
local root = files:getWritablePath() .. "update/"
os.execute("mkdir -p '" .. root .. "Image/Fx' '" .. root .. "Image/Model/Public'")

local function write(name, bytes)
    local file = assert(io.open(root .. name, "wb"))
    file:write(bytes)
    file:close()
end

local Pictures = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/pictures.lua")

-- A square image of one colour.
local function square(name, side, red, green, blue)
    Pictures.plain(root .. name, side, side, red, green, blue)
end

-- A file of one layer whose keyframes, {frame, x, y} with y pointing down, show the image of one element
-- tweened from each to the next.
local function animation(name, image, keyframes)
    local frames = {}
    for index, keyframe in ipairs(keyframes) do
        frames[#frames + 1] = string.format(
            '"f%d":{"frame":%d,"shapeDatas":{"s":{"version":1,"type":0,"value":"%s","easeType":1,"x":%d,"y":%d}}}',
            index, keyframe[1], image, keyframe[2], keyframe[3])
    end
    write(name, '{"l":{"layerIndex":0,"_frameDatas":{' .. table.concat(frames, ",") .. "}}}")
end

local function colourAt(x, y)
    local r, g, b = drive.pixel(x, y)
    return r .. " " .. g .. " " .. b
end

square("Image/Fx/red.tga", 16, 255, 0, 0)
square("Image/Model/Public/green.tga", 16, 0, 255, 0)
animation("Image/Fx/walk.ani", "red.tga", {{0, 100, -100}, {20, 300, -100}, {40, 300, -200}})
animation("Image/Model/Public/empty.ani", "green.tga", {{0, 50, -50}, {10, 50, -50}})

local asked = {}
TextureManager:getInstance():registerDownloadResHandler(function(t) asked[#asked + 1] = t.fileName end)
local handlers = drive.stats().handlers

local scene = drive.scene()
local walk = FlashSegment:create("Image/Fx/walk.ani")
assert(walk and tolua.type(walk) == "eng.FlashSegment", "the file plays")
scene:addChild(walk)
local scripted = {}
walk:addFrameScript(function(t) scripted[#scripted + 1] = t.self:getFrame() end, 5)
walk:play()
drive.frames(1)
assert(colourAt(100, 100) == "0 0 0", "the image, loading meanwhile, arrives after the first frame")
-- The tween is held while the image loads, so that a busy machine, slow to load it, leaves the play as
-- far as a quick one.
local textures = eng.TextureCache:getInstance()
walk:stopPlay(walk:getFrame() + 1)
drive.wait(function() return textures:getTextureForKey(files:fullPathForFilename("Image/Fx/red.tga")) ~= nil end)
walk:resumePlay()
drive.frames(1)
assert(colourAt(walk:getFrame() * 10 + 100, 100) == "255 0 0", "at frame " .. walk:getFrame())

drive.frames(15, 20)
local frame = walk:getFrame()
assert(frame > 5 and frame < 20, "frame " .. frame)
assert(#scripted == 1 and scripted[1] >= 6, "the frame script fires once, after its frame")
drive.screenshot(files:getWritablePath() .. "flash_walk.png")
assert(colourAt(frame * 10 + 100, 100) == "255 0 0", "tweened to frame " .. frame)
assert(colourAt(100, 100) == "0 0 0", "it has left its start")

walk:stopPlay(25)
drive.frames(20, 20)
local stopped = walk:getFrame()
assert(stopped == 25 or stopped == 26, "stopped at " .. stopped)
drive.frames(10, 20)
assert(walk:getFrame() == stopped, "a stopped animation stands still")
assert(colourAt(300, 100 + (stopped - 20) * 5) == "255 0 0", "down from its turn")
walk:resumePlay()
drive.wait(function() return walk:isFinish() end)
drive.frames(2)
assert(walk:getChildrenCount() == 0 and colourAt(300, 200) == "0 0 0", "one play, then nothing")

local fallback = FlashSegment:create("Image/Fx/none.ani")
assert(fallback and #asked == 1 and asked[1] == "Image/Fx/none.ani", table.concat(asked, " "))
scene:addChild(fallback)
drive.frames(3)
assert(fallback:getFrame() == -1 and colourAt(50, 50) == "0 0 0", "a new animation waits for play")
fallback:play()
drive.wait(function() return colourAt(50, 50) == "0 255 0" end)

walk:removeFromParent()
fallback:removeFromParent()
walk, fallback = nil, nil
collectgarbage()
drive.frames(2)
assert(drive.stats().handlers == handlers, "the frame script's handler is released")
FlashPool:clearAll(true)
