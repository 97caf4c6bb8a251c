-- log: starting app version 2.3.0
-- log: starting app version 2.3.0
-- Going to the background and back: each posts its notification, whose observers receive only the
-- name, and the frame loop stops meanwhile.
local center = eng.NotificationCenter:getInstance()
local heard = {}
local function listen(...)
    heard[#heard + 1] = table.concat({...}, ",") .. "/" .. select("#", ...)
end
center:addScriptObserver(listen, "ENTER_BACKGROUND")
center:addScriptObserver(listen, "ENTER_BACKGROUND")
center:addScriptObserver(listen, "event_come_to_foreground")

local ticks = 0
eng.Scheduler:getInstance():schedule(function() ticks = ticks + 1 end, 0)
drive.frames(2)
assert(ticks == 2, ticks)

drive.background()
drive.background()
drive.frames(5)
assert(ticks == 2, "frames ran in the background")
drive.foreground()
drive.frames(1)
assert(ticks == 3, ticks)
assert(table.concat(heard, " ") == "ENTER_BACKGROUND/1 ENTER_BACKGROUND/1 event_come_to_foreground/1",
       table.concat(heard, " "))

-- Removal matches the function, not the id that each registration made.
center:removeScriptObserver(listen, "ENTER_BACKGROUND")
assert(not center:scriptObserverExisted(listen, "ENTER_BACKGROUND"))
drive.background()
assert(#heard == 3)
drive.foreground()
center:addScriptObserver(listen, "ENTER_BACKGROUND")

-- The surface made again while the view stays, as when the GL context was lost: the start entry makes
-- a second delegate, which takes the callbacks from then on; the engine's foreground event comes; and
-- the game is not started again, so its Lua state and this file go on.
local comebacks = 0
eng.EventDispatcher:getInstance():addCustomEventListener("event_come_to_foreground",
                                                         function() comebacks = comebacks + 1 end)
local state = {}
stateMark = state
drive.surface()
assert(comebacks == 1, comebacks)
drive.frames(2)
assert(drive.boots == 1 and stateMark == state and booted == "Check Agent Main", booted)
assert(ticks == 5, ticks)
-- It still draws, through the programs loaded again.
local scene = drive.scene()
local square = eng.ColorNode:create()
square:setContentSize({width = 40, height = 40})
square:setColor({r = 200, g = 40, b = 10})
scene:addChild(square)
drive.frames(1)
local r, g, b = drive.pixel(20, 20)
assert(r == 200 and g == 40 and b == 10, r .. " " .. g .. " " .. b)
-- The second delegate goes to the background and back in the same order.
heard = {}
drive.background()
drive.background()
drive.frames(2)
drive.foreground()
drive.frames(1)
assert(ticks == 7, ticks)
assert(table.concat(heard, " ") == "ENTER_BACKGROUND/1 ENTER_BACKGROUND/1 event_come_to_foreground/1",
       table.concat(heard, " "))
