-- An update that fails: the screen says why, the game goes on to the login screen with the scripts that
-- it has, without a restart, and nothing of the patch stays. Played with QUAZEL_SAMPLE_MANIFEST set to
-- damaged.json, whose MD5 of the patch is wrong, or with QUAZEL_SAMPLE_UPDATES at a port where no server
-- listens.
local UpdateScreen = require "screens.update"
local Support = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "support.lua")

assert(drive.boots == 1, "a failed update restarted the game")
local damaged = os.getenv("QUAZEL_SAMPLE_MANIFEST") == "damaged.json"
local reason = damaged and "update: Script/Script1 does not have the MD5 that the manifest gives it"
    or "update: the update server at " .. os.getenv("QUAZEL_SAMPLE_UPDATES") .. " did not send its manifest"
drive.wait(function() return #Sample.problems > 0 end)
assert(Sample.problems[1]:sub(1, #reason) == reason, Sample.problems[1])
local view = UpdateScreen.view
assert(view.status:getString():find("The update failed", 1, true), view.status:getString())
assert(view.detail:getString() == "The game goes on with the scripts that it has.", view.detail:getString())
drive.frames(1)
assert(Support.shows(view.status, function(r) return r < 140 end), "the failure is not drawn")

local LoginScreen = require "screens.login"
drive.wait(function() return LoginScreen.view ~= nil end)
assert(LoginScreen.view.release:getString() == "Scripts of release 1, as installed",
       LoginScreen.view.release:getString())
local files = eng.FileUtils:getInstance()
for _, path in ipairs({ files:getResUpdtDirectory() .. "Script/Script1",
                        files:getWritablePath() .. "update-staging/Script/Script1",
                        files:getWritablePath() .. "update-staging/Script-Script1.zip" }) do
    assert(not files:isFileExist(path), path .. " stays")
end
assert(#Sample.problems == 1, Sample.problems[#Sample.problems])
