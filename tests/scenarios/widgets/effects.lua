-- The effect sprites through the launcher: a cooldown sprite grey above its colour, a glow around a
-- square, a polygon sprite in one draw call, a finger trail that a drag draws and its handlers hear, a
-- particle action that turns its system's gravity, a capture whose images scripts release, and a node
-- update that a script replaces.
local files = eng.FileUtils:getInstance()
local folder = files:getWritablePath() .. "update/Image/"
os.execute("mkdir -p '" .. folder .. "'")

local Pictures = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/pictures.lua")

-- A 3x3 image of one opaque colour.
local function writeImage(name, r, g, b)
    Pictures.plain(folder .. name, 3, 3, r, g, b)
end
writeImage("red.tga", 255, 0, 0)
writeImage("white.tga", 255, 255, 255)
local sparks = assert(io.open(folder .. "sparks.json", "wb"))
sparks:write('{"emissionRate": 60, "life": 0.5, "startSize": 4, "endSize": 4}')
sparks:close()

local function describe(r, g, b)
    return r .. "," .. g .. "," .. b
end

local scene = drive.scene()

-- The cooldown: half coloured, the grey half above.
local grey = QZGraySprite:create("Image/red.tga", 1)
grey:setProcess(0.5)
grey:setScale(20)
grey:setPosition(40, 300)
scene:addChild(grey)
drive.frames(1)
local r, g, b = drive.pixel(70, 285)
assert(r == g and g == b and r > 0, "the grey half: " .. describe(r, g, b))
r, g, b = drive.pixel(70, 255)
assert(r == 255 and g == 0 and b == 0, "the coloured half: " .. describe(r, g, b))
assert(QZGraySprite:create("Image/none.tga", 1) == nil, "a missing image made a sprite")

-- A red glow of 2 points around a blue square of 3 points, magnified ten times.
local square = eng.Sprite:create("Image/white.tga")
square:setColor({ r = 0, g = 0, b = 255 })
local glow = QZGlowFilter:create(square, 2, { r = 255, g = 0, b = 0 }, 255)
glow:setContentSize({ width = 0, height = 0 })
glow:setScale(10)
glow:setPosition(200, 250)
scene:addChild(glow)
drive.frames(1)
r, g, b = drive.pixel(200, 250)
assert(r == 0 and b == 255, "the square: " .. describe(r, g, b))
r, g, b = drive.pixel(200 + 28, 250)
assert(r > 120 and b == 0, "the glow: " .. describe(r, g, b))
local textures = drive.stats().textures
for width = 1, 50 do
    glow:setShadowWidth(width % 3 + 1)
end
drive.frames(2)
assert(drive.stats().textures == textures, "glow changes left textures: " .. drive.stats().textures)
glow:removeFromParent()

-- A polygon sprite draws in one call.
drive.frames(1)
local calls = drive.stats().drawCalls
local poly = QZPolySprite:create("Image/red.tga", { x = 0, y = 0 }, { x = 1, y = 0 }, { x = 1, y = 1 },
                                 { x = 0, y = 1 })
poly:setScale(20)
poly:setPosition(320, 250)
scene:addChild(poly)
drive.frames(1)
assert(drive.stats().drawCalls == calls + 1, "the polygon took " .. drive.stats().drawCalls - calls .. " calls")
r, g, b = drive.pixel(350, 280)
assert(r == 255 and g == 0 and b == 0, "the polygon: " .. describe(r, g, b))

-- The finger trail over the lower part of the stage.
local heard = {}
local trail = QZTouchControl:create("Image/sparks.json")
assert(trail ~= nil and QZTouchControl:create("Image/none.json") == nil, "the trail's particle file")
trail:setContentSize({ width = 400, height = 150 })
trail:setPosition(20, 20)
scene:addChild(trail)
local function hear(phase)
    return function(map)
        assert(map.self == trail, "a handler's sender")
        heard[#heard + 1] = phase .. map.id .. ":" .. map.touchX .. "," .. map.touchY
    end
end
trail:registerTouchBeganHandler(hear("b"))
trail:registerTouchMovedHandler(hear("m"))
trail:registerTouchEndedHandler(hear("e"))
drive.touch("down", 60, 80)
for step = 1, 8 do
    drive.touch("move", 60 + step * 15, 80)
end
r, g, b = drive.pixel(150, 80)
assert(r > 240 and g > 240 and b > 240, "the ribbon: " .. describe(r, g, b))
drive.screenshot(files:getWritablePath() .. "effects.png")
drive.touch("up", 180, 80)
assert(#heard == 10 and heard[1] == "b0:60,80" and heard[2] == "m0:75,80" and heard[10] == "e0:180,80",
       "the trail heard " .. table.concat(heard, " "))
drive.frames(2)
r, g, b = drive.pixel(150, 80)
assert(r < 200, "the ribbon stayed after the finger went: " .. describe(r, g, b))
-- A touch outside it is not its own.
drive.tap(450, 250)
assert(#heard == 10, "a touch outside the trail was heard")
-- Unregistered, no handler hears a touch on it.
trail:unregisterTouchBeganHandler()
trail:unregisterTouchMovedHandler()
trail:unregisterTouchEndedHandler()
drive.touch("down", 60, 80)
drive.touch("move", 120, 80)
drive.touch("up", 120, 80)
assert(#heard == 10, "after the handlers went: " .. table.concat(heard, " "))

-- The particle action: a move along x turns a falling gravity along x.
local comet = eng.ParticleSystem:create("Image/sparks.json")
comet:setGravity({ x = 0, y = -1 })
comet:setPosition(300, 60)
scene:addChild(comet)
comet:runAction(QZParticleEmit:create(eng.MoveBy:create(1, { x = 60, y = 0 })))
drive.frames(10)
local gravity = comet:getGravity()
assert(gravity.x > 0 and gravity.y == 0, "the gravity: " .. gravity.x .. "," .. gravity.y)
assert(comet:getParticleCount() > 0, "the comet has no sparks")
drive.frames(60)
assert(comet:getNumberOfRunningActions() == 0, "the particle action did not end with its move")
assert(QZParticleEmit:create(nil) == nil, "an action without an inner one")

-- Captures: each image belongs to the script, which releases it; nothing is left behind.
local capture = QZRenderTexture:create()
scene:addChild(capture)
local image = capture:node2Image(poly)
assert(image:getWidth() == 60 and image:getHeight() == 60, "the capture: " .. image:getWidth())
image:release()
drive.frames(2)
textures = drive.stats().textures
local objects = drive.stats().objects
for _ = 1, 100 do
    capture:node2Image(poly):release()
    capture:node2Texture(poly)
end
drive.frames(2)
assert(drive.stats().textures == textures, "captures left textures: " .. drive.stats().textures - textures)
assert(drive.stats().objects == objects, "captures left objects: " .. drive.stats().objects - objects)
assert(capture:node2Image(eng.Node:create()) == nil, "an empty node was captured")

-- A node's update, replaced by a script: only the second one runs.
local first, second = 0, 0
poly:scheduleUpdateWithPriorityLua(function() first = first + 1 end, 0)
drive.frames(2)
poly:scheduleUpdateWithPriorityLua(function(elapsed)
    assert(elapsed > 0, "an update without time")
    second = second + 1
end, 0)
drive.frames(3)
assert(first == 2 and second == 3, "the updates ran " .. first .. " and " .. second .. " times")
poly:unscheduleUpdate()
drive.frames(2)
assert(second == 3, "the update ran after it was unscheduled")
