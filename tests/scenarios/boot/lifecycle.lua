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
