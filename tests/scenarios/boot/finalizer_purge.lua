-- A finalizer of the old game that asks for a restart while the restart closes that game's Lua state
-- leaves the new game as it starts: its settings store stays open, and nothing restarts it again.
local store = StoreManager:getInstance()

if drive.boots == 1 then
    store:setStr("mine", "kept")
    leftBehind = newproxy(true)
    getmetatable(leftBehind).__gc = function()
        Quazel:getInstance():purgeGame()
    end
    Quazel:getInstance():purgeGame()
    drive.frames(1)
    error("the restart did not happen")
end

assert(drive.boots == 2, "the finalizer restarted the game")
assert(store:getStr("mine", "") == "kept")
store:setStr("mine", "again")
assert(store:getStr("mine", "") == "again", "the store is closed")
drive.frames(3)
