-- Actions in the game's frames: a button's zoom, a blinking cursor, and a sequence whose callback takes
-- its own node out of the scene.
local scene = drive.scene()
drive.frames(1)
local zoomTag = -859111423

local button = eng.Node:create()
scene:addChild(button)
local function zoom(scale)
    button:stopActionByTag(zoomTag)
    local action = eng.ScaleTo:create(0.05, scale)
    action:setTag(zoomTag)
    button:runAction(action)
end
zoom(1.1)
drive.frames(2, 20)
assert(button:getScale() > 1 and button:getScale() < 1.1, button:getScale())
-- A new zoom replaces the running one, and starts from where it stood.
zoom(1)
assert(button:getNumberOfRunningActions() == 1)
drive.frames(3, 20)
assert(button:getScale() == 1 and button:getNumberOfRunningActions() == 0, button:getScale())

-- Setting the blink twice leaves one blink.
local cursor = eng.Node:create()
scene:addChild(cursor)
local function setBlinkInterval(seconds)
    cursor:stopActionByTag(1024)
    local blink = eng.RepeatForever:create(eng.Blink:create(seconds, 1))
    blink:setTag(1024)
    cursor:runAction(blink)
end
setBlinkInterval(0.5)
setBlinkInterval(0.5)
assert(cursor:getNumberOfRunningActions() == 1)
local seen = {}
for _ = 1, 8 do
    drive.frames(1, 125)
    seen[#seen + 1] = cursor:isVisible() and "+" or "-"
end
assert(table.concat(seen) == "-+++-+++", table.concat(seen))

-- Out of the scene, time stands still for the node's actions; back in, they go on.
cursor:retain()
cursor:removeFromParent(false)
cursor:setVisible(true)
drive.frames(4, 125)
assert(cursor:isVisible() and cursor:getNumberOfRunningActions() == 1)
scene:addChild(cursor)
cursor:release()
drive.frames(1, 125)
assert(not cursor:isVisible())

-- A callback removes its own node, with cleanup, in the middle of a sequence.
local handlers = drive.stats().handlers
local leaving = eng.Node:create()
leaving:retain()
scene:addChild(leaving)
local calls = 0
leaving:runAction(eng.Sequence:create({
    eng.MoveBy:create(0.1, {x = 50, y = 0}),
    eng.CallFunc:create(function(target)
        calls = calls + 1
        target:removeFromParent()
    end),
    eng.MoveBy:create(0.1, {x = 50, y = 0}),
}))
drive.frames(1, 500)
assert(calls == 1 and leaving:getParent() == nil and leaving:getPositionX() == 50)
drive.frames(5)
assert(calls == 1 and leaving:getNumberOfRunningActions() == 0)
leaving:release()
assert(drive.stats().handlers <= handlers, drive.stats().handlers .. " handlers, " .. handlers .. " before")

-- A new scene cleans the old one up, and its nodes lose their actions.
cursor:retain()
drive.scene()
drive.frames(1)
assert(cursor:getNumberOfRunningActions() == 0)
cursor:release()
