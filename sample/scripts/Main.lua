-- The game itself, which the library runs after Agent (and Check): it opens the first screen.
local Sample = require "Sample"
local LoginScreen = require "screens.login"

Sample.note("main", "version " .. Quazel:getBaseAppVersion())
LoginScreen.show()
