-- A game that restarts itself once it has its notice, and then plays again from a new state: each time
-- the player taps "Log in" once the game has connected. The update has restarted it once before.
local Support = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "support.lua")
local LoginScreen = Support.loginScreen()
drive.wait(function() return Sample.done.connected ~= nil or #Sample.problems > 0 end)
local button = LoginScreen.view.logIn
local size = button:getContentSize()
local middle = button:convertToWorldSpace({ x = size.width / 2, y = size.height / 2 })
drive.tap(middle.x, middle.y)
drive.wait(function() return Sample.done.notice ~= nil or #Sample.problems > 0 end)
assert(#Sample.problems == 0, Sample.problems[1])
if drive.boots == 2 then
    Quazel:getInstance():purgeGame()
    -- The restart comes with the next frame, and this file then starts again.
    drive.frames(2)
    error("the game did not restart", 0)
end
assert(Sample.done.login == "Welcome back, Aria!", Sample.done.login)
-- The old connection closes half a second after the restart, once its last records have left.
local later = millisecondNow() + 1000
drive.wait(function() return millisecondNow() > later end)
