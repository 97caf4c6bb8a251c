-- The update screen as it is drawn. At the first boot it finds the patch on the server, and its bar fills
-- while it downloads it, in green from the left over the brown groove; then it says that the update is in
-- place, and the game restarts. At the second boot it finds nothing to fetch, with its bar full, the
-- patch lies in the update folder and the archive is gone, and the login screen names the new release.
local UpdateScreen = require "screens.update"
local Support = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "support.lua")
local describe = Support.describe
local WIDTH = 500

local function green(r, g, b)
    return g > r + 40 and g > b + 40
end

local function along(share)
    return Support.alongBar(UpdateScreen.view.bar, WIDTH, share)
end

local function text(label)
    return UpdateScreen.view[label]:getString()
end

local files = eng.FileUtils:getInstance()
local patch = files:getResUpdtDirectory() .. "Script/Script1"

if drive.boots == 1 then
    assert(UpdateScreen.view ~= nil, "the game did not open with the update screen")
    assert(not files:isFileExist(patch), "the patch is there before the update")
    drive.frames(1)
    local r, g, b = along(0.5)
    assert(not green(r, g, b), "the empty bar shows green: " .. describe(r, g, b))
    drive.wait(function()
        return #Sample.problems > 0 or UpdateScreen.view.bar:getValue() > 20
    end)
    assert(#Sample.problems == 0, Sample.problems[1])
    local first = UpdateScreen.view.bar:getValue()
    assert(first < 90, "the bar did not fill, it jumped to " .. first)
    assert(text("status"):find("Script/Script1", 1, true), "the screen does not name the patch: " .. text("status"))
    assert(text("detail"):find("^[%d.]+ KB of [%d.]+ KB$"), "the bytes received: " .. text("detail"))
    drive.frames(1)
    r, g, b = along(0.05)
    assert(green(r, g, b), "the filling at 5: " .. describe(r, g, b))
    r, g, b = along(0.97)
    assert(not green(r, g, b), "the groove at 97 while the bar fills: " .. describe(r, g, b))
    drive.wait(function() return UpdateScreen.view.bar:getValue() > first + 10 end)
    drive.wait(function() return text("status"):find("in place", 1, true) ~= nil or #Sample.problems > 0 end)
    assert(#Sample.problems == 0, Sample.problems[1])
    drive.frames(1)
    r, g, b = along(0.97)
    assert(green(r, g, b), "the full bar at 97: " .. describe(r, g, b))
    -- The restart ends this boot.
    drive.wait(function() return #Sample.problems > 0 end, 10)
    error("the game did not restart: " .. tostring(Sample.problems[1]), 0)
end

assert(drive.boots == 2, "the update restarted the game more than once")
drive.wait(function() return Sample.done.update ~= nil or #Sample.problems > 0 end)
assert(Sample.done.update == "nothing to fetch, 3 files current", Sample.done.update or Sample.problems[1])
assert(text("status") == "The game is up to date.", text("status"))
assert(Support.shows(UpdateScreen.view.status, function(r) return r < 140 end), "the screen's text is not drawn")
drive.frames(1)
local r, g, b = along(0.97)
assert(green(r, g, b), "the bar of an update that has nothing to fetch at 97: " .. describe(r, g, b))
assert(QZFileMD5(patch) ~= "", "the patch is not in the update folder")
assert(not files:isFileExist(files:getWritablePath() .. "update-staging/Script-Script1.zip"), "the archive stays")

local LoginScreen = Support.loginScreen()
local release = LoginScreen.view.release
assert(release:getString() == "Scripts of release 2, from the update", release:getString())
drive.frames(1)
assert(Support.shows(release, function(r) return r < 140 end), "the release line is not drawn")
