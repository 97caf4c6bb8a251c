-- A simple button through the launcher: it shows its pressed node while a finger is down, calls its
-- tap handler on release, and once the screen is gone the objects, listeners and handlers are back
-- where they were.
local Settled = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/settled.lua")
local Pictures = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/pictures.lua")
local colour = Pictures.colourAt
local function block(r, g, b)
    local node = eng.ColorNode:create()
    node:setContentSize(60, 40)
    node:setColor({r = r, g = g, b = b})
    return node
end

local scene = drive.scene()
-- A first button and block make what the engine keeps from their first use on.
QZSimpleButton:create(block(0, 0, 0))
local before = Settled.stats()

local taps = {}
local button = QZSimpleButton:create(block(255, 0, 0))
button:setNodeForState(block(0, 255, 0), 2)
button:setZoomOnTouchDown(false)
button:setPosition({x = 200, y = 150})
button:setTag(3)
button:registerScriptFunc(function(map) taps[#taps + 1] = map.tag end)
scene:addChild(button)
drive.frames(1)
assert(colour(200, 150) == "255,0,0", "the normal node: " .. colour(200, 150))
drive.touch("down", 200, 150)
assert(colour(200, 150) == "0,255,0", "the pressed node: " .. colour(200, 150))
drive.touch("up", 200, 150)
assert(colour(200, 150) == "255,0,0", "released: " .. colour(200, 150))
assert(#taps == 1 and taps[1] == 3, "one tap with the tag")

-- A finger that lands 8 points beside the small button still taps it.
drive.tap(200 + 38, 150)
assert(#taps == 2, "the enlarged area")

button:removeFromParent()
button = nil
Settled.expectAsBefore(before, {"objects", "listeners", "handlers"})
