-- The game itself, which the library runs after Agent (and Check): it looks for an update first, and
-- then opens the login screen, unless the update restarts the game into new scripts.
local Sample = require "Sample"
local LoginScreen = require "screens.login"
local Release = require "Release"
local UpdateScreen = require "screens.update"

Sample.note("main", "version " .. Quazel:getBaseAppVersion())
Sample.note("release", Release.text)
UpdateScreen.show(LoginScreen.show)
