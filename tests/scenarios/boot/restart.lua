-- A restart in the process: a new Lua state, the boot settings read again, nothing of the old state
-- called.
local store = StoreManager:getInstance()

if drive.boots == 1 then
    store:setInt("start_check", 0)
    -- Neither may run once the state that made them is gone.
    eng.NotificationCenter:getInstance():addScriptObserver(function() error("old observer") end, "ping")
    eng.Scheduler:getInstance():schedule(function() error("old callback") end, 0)
    oldState = true
    Quazel:getInstance():purgeGame()
    -- The purge waits for the next pass; until then the script goes on.
    assert(oldState)
    drive.frames(1)
    error("the restart did not happen")
end

if drive.boots == 2 then
    assert(oldState == nil)
    assert(booted == "Agent Main", booted)
    eng.NotificationCenter:getInstance():postNotification("ping")
    drive.frames(3)
    -- One more, with the check and a pause after it.
    store:setInt("start_check", 1)
    store:setInt("sleep_time", 300)
    Quazel:getInstance():purgeGame()
    drive.frames(1)
    error("the second restart did not happen")
end

assert(drive.boots == 3)
assert(booted == "Check Agent Main", booted)
assert(startedAt - checkedAt >= 300, "no pause after the check")
assert(Quazel:getLuaScriptType() == 2)
