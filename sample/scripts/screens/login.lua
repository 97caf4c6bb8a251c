-- The login screen: connects to the server, logs the hero in, looks the hero up, and shows the
-- notice that the server sends after a login.
local Config = require "Config"
local Protocol = require "Protocol"
local Sample = require "Sample"
local Session = require "Session"

local LoginScreen = {}

local function failed(step)
    return function(code, message)
        Sample.fail(step, message .. " (code " .. code .. ")")
    end
end

function LoginScreen.show()
    Sample.note("login screen", "connecting to " .. Config.serverAddress)
    -- Before the login, so that its notice finds a listener.
    Protocol.onNotice(function(_, text)
        Sample.note("notice", text)
    end)
    Session.SessionManager:open(Config.serverAddress, {
        connected = LoginScreen.logIn,
        closed = function(reason)
            Sample.fail("session", reason)
        end,
    })
end

function LoginScreen.logIn()
    Sample.note("connected", Config.serverAddress)
    Protocol.login(Config.heroName, function(heroId, greeting)
        Sample.note("login", greeting)
        LoginScreen.showHero(heroId)
    end, failed("login"))
end

function LoginScreen.showHero(heroId)
    Protocol.getHero(heroId, function(name, level, gold)
        Sample.note("hero", string.format("%s, level %d, %d gold", name, level, gold))
    end, failed("hero"))
end

return LoginScreen
