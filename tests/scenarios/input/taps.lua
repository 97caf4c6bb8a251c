-- Taps through the launcher reach Lua listeners: front-most first, swallowed by a claimant, and with
-- two fingers at once each to its own claimant.
local events = eng.EventDispatcher:getInstance()
local scene = drive.scene()
local heard = {}
local function hear(text) heard[#heard + 1] = text end
local function take()
    local text = table.concat(heard, " ")
    heard = {}
    return text
end
local function expect(expected, what)
    local actual = take()
    assert(actual == expected, what .. ": heard '" .. actual .. "', expected '" .. expected .. "'")
end

-- A box that claims the touches inside it, and says what it hears with its name.
local function box(name, x, y, swallows)
    local node = eng.ColorNode:create()
    node:setContentSize(100, 100)
    node:setPosition(x, y)
    scene:addChild(node)
    local listener = eng.EventListenerTouchOneByOne:create()
    listener:setSwallowTouches(swallows)
    listener:onTouchBegan(function(touch)
        local at, bounds = touch:getLocation(), node:getBoundingBox()
        local inside = at.x >= bounds.x and at.x < bounds.x + bounds.width and at.y >= bounds.y
            and at.y < bounds.y + bounds.height
        hear(name .. (inside and "+" or "?") .. touch:getId())
        return inside
    end)
    listener:onTouchMoved(function(touch) hear(name .. "m" .. touch:getId()) end)
    listener:onTouchEnded(function(touch)
        local at = touch:getLocation()
        hear(name .. "e" .. touch:getId() .. "@" .. at.x .. "," .. at.y)
    end)
    listener:onTouchCancelled(function(touch) hear(name .. "c" .. touch:getId()) end)
    events:addEventListenerWithSceneGraphPriority(listener, node)
    return node, listener
end

local back = box("back", 50, 50, true)
local front = box("front", 100, 100, false)
local everyone = eng.EventListenerTouchAllAtOnce:create()
everyone:onTouchesBegan(function(event)
    for _, touch in ipairs(event:getTouches()) do hear("all" .. touch:getId()) end
end)
events:addEventListenerWithFixedPriority(everyone, 1)

-- Where both overlap: the front box claims without swallowing, the back one swallows.
drive.tap(120, 120)
expect("front+0 back+0 fronte0@120,120 backe0@120,120", "overlap")
-- Only the back box: the front one declines.
drive.tap(60, 60)
expect("front?0 back+0 backe0@60,60", "back only")
-- Outside both: the all-at-once listener hears it.
drive.tap(400, 300)
expect("front?0 back?0 all0", "outside")

-- Two fingers: each goes to its own claimant, which keeps it wherever the finger moves.
local right = box("right", 300, 50, true)
drive.touch("down", 60, 60, 0)
drive.touch("down", 320, 70, 1)
expect("right?0 front?0 back+0 right+1", "two downs")
drive.touch("move", 350, 80, 0)
drive.touch("move", 330, 70, 1)
expect("backm0 rightm1", "moves")
drive.touch("up", 350, 80, 0)
drive.touch("cancel", 330, 70, 1)
expect("backe0@350,80 rightc1", "up and cancel")

-- A move or an end without a press is dropped.
drive.touch("move", 60, 60)
drive.touch("up", 60, 60)
expect("", "no press")

-- Removed with cleanup and kept, then shown again: its listener stays.
right:retain()
right:removeFromParent()
drive.tap(320, 70)
expect("front?0 back?0 all0", "removed")
scene:addChild(right)
right:release()
drive.tap(320, 70)
expect("right+0 righte0@320,70", "shown again")
-- Destroyed, it leaves no listener behind.
local before = drive.stats()
right:removeFromParent()
drive.frames(1)
drive.tap(320, 70)
expect("front?0 back?0 all0", "destroyed")
assert(drive.stats().listeners == before.listeners - 1, "its listener is gone")
assert(drive.stats().objects < before.objects, "the box and its listener are gone")

-- The driver's mistakes.
local function fails(pattern, ...)
    local ok, message = pcall(...)
    assert(not ok and message:find(pattern, 1, true), tostring(message))
end
fails('"down", "move", "up" or "cancel"', drive.touch, "press", 10, 10)
fails("a point inside the frame", drive.touch, "down", 480, 10)
fails("a point inside the frame", drive.touch, "down", 10, -1)
fails("a point inside the frame", drive.tap, -5, 10)
fails("a finger id", drive.touch, "down", 10, 10, -1)
