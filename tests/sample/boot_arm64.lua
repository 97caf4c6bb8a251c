-- The boot of a 64-bit ARM device: the device check says so, the app folder has only the packs of that
-- processor, and the game comes through its update, which restarts it, to the login screen.
assert(QZPlatform:isArm64Device(), "the device check does not say 64-bit ARM")
assert(QZPlatform:getCPUType() == "arm64-v8a", QZPlatform:getCPUType())
assert(Quazel:getLuaScriptType() == 1, "the game did not boot from its packs")
local files = eng.FileUtils:getInstance()
assert(files:isFileExist("Script/Script0_arm64") and files:isFileExist("Script/Script_arm64"),
       "the app folder has no packs for 64-bit ARM")
assert(not files:isFileExist("Script/Script0") and not files:isFileExist("Script/Script"),
       "the app folder has the packs of another processor")
if drive.boots == 1 then
    -- The update fetches the patch of this processor and restarts the game into it.
    drive.wait(function() return #Sample.problems > 0 end, 120)
    error("the game did not restart: " .. tostring(Sample.problems[1]), 0)
end
assert(drive.boots == 2, "the update restarted the game more than once")
assert(files:isFileExist(files:getResUpdtDirectory() .. "Script/Script_arm641"), "no patch for 64-bit ARM")
local LoginScreen = require "screens.login"
drive.wait(function() return LoginScreen.view ~= nil or #Sample.problems > 0 end, 120)
assert(#Sample.problems == 0, Sample.problems[1])
assert(LoginScreen.view.release:getString() == "Scripts of release 2, from the update",
       LoginScreen.view.release:getString())
