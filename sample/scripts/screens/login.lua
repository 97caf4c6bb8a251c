-- The login screen: connects to the server, logs the hero in, looks the hero up, and shows the
-- notice that the server sends after a login. A row of markers lights up as each of these steps is
-- done. The title stands at the top of the panel, above its rule, and the inset at its foot tells what
-- happened last: the notice, in the end.
local Art = require "Art"
local Config = require "Config"
local Protocol = require "Protocol"
local Sample = require "Sample"
local Session = require "Session"

-- The steps that have a marker, from left to right.
local STEPS = { "connected", "login", "hero", "notice" }
local INK = { r = 92, g = 58, b = 30 }

-- LoginScreen.view holds the nodes of the screen that is shown: hero, panel, markers by step, and the
-- status label in the inset.
local LoginScreen = {}

local function dim(marker)
    marker:setGray(true)
    marker:setOpacity(140)
end

local function light(marker)
    marker:setGray(false)
    marker:setOpacity(255)
    marker:runAction(eng.Sequence:create(eng.ScaleTo:create(0.12, 1.25),
                                         eng.EaseBackOut:create(eng.ScaleTo:create(0.3, 1))))
end

-- The hero breathes: it rises a little and sinks again, while its shadow narrows and widens.
local function breathe(hero, shadow)
    local x, y = hero:getPositionX(), hero:getPositionY()
    local function ease(action)
        return eng.EaseSineInOut:create(action)
    end
    hero:runAction(eng.RepeatForever:create(eng.Sequence:create(
        ease(eng.MoveTo:create(1.2, { x = x, y = y + 8 })), ease(eng.MoveTo:create(1.2, { x = x, y = y })))))
    shadow:runAction(eng.RepeatForever:create(eng.Sequence:create(
        ease(eng.ScaleTo:create(1.2, 0.85)), ease(eng.ScaleTo:create(1.2, 1)))))
end

local function build()
    local scene = eng.Scene:create()
    local stage = Art.stage(scene)
    local view = { markers = {} }

    local shadow = Art.icon("shadow")
    shadow:setPosition(260, 112)
    stage:addChild(shadow)
    view.hero = Art.sprite(Art.hero)
    view.hero:setAnchorPoint(0.5, 0)
    view.hero:setPosition(260, 104)
    view.hero:setScale(1.25)
    stage:addChild(view.hero)
    breathe(view.hero, shadow)

    view.panel = Art.panel(420, 400)
    view.panel:setPosition(665, 330)
    stage:addChild(view.panel)
    local rule = eng.ColorNode:create()
    rule:setContentSize(300, 3)
    rule:setColor({ r = 214, g = 180, b = 110 })
    rule:setPosition(60, 310)
    view.panel:addChild(rule)
    local title = Art.label("Quazel", 44, INK)
    title:setPosition(210, 352)
    view.panel:addChild(title)
    local inset = Art.panel(360, 130)
    inset:setColor({ r = 222, g = 206, b = 176 })
    inset:setPosition(210, 90)
    view.panel:addChild(inset)
    view.status = Art.label("", 22, INK, 320)
    view.status:setPosition(180, 65)
    inset:addChild(view.status)
    for index, step in ipairs(STEPS) do
        local marker = Art.icon("marker." .. step)
        marker:setPosition(75 + (index - 1) * 90, 235)
        dim(marker)
        view.panel:addChild(marker)
        view.markers[step] = marker
    end

    eng.Director:getInstance():replaceScene(scene)
    return view
end

-- Notes the step in the journal, lights its marker and tells of it in the inset, where the notice stays
-- once it has come.
local function reached(step, detail)
    Sample.note(step, detail)
    light(LoginScreen.view.markers[step])
    if step == "notice" or Sample.done.notice == nil then
        LoginScreen.view.status:setString(detail)
    end
end

local function failed(step)
    return function(code, message)
        Sample.fail(step, message .. " (code " .. code .. ")")
    end
end

function LoginScreen.show()
    LoginScreen.view = build()
    Sample.note("login screen", "connecting to " .. Config.serverAddress)
    LoginScreen.view.status:setString("Connecting to " .. Config.serverAddress)
    -- Before the login, so that its notice finds a listener.
    Protocol.onNotice(function(_, text)
        reached("notice", text)
    end)
    Session.SessionManager:open(Config.serverAddress, {
        connected = LoginScreen.logIn,
        closed = function(reason)
            Sample.fail("session", reason)
        end,
    })
end

function LoginScreen.logIn()
    reached("connected", Config.serverAddress)
    Protocol.login(Config.heroName, function(heroId, greeting)
        reached("login", greeting)
        LoginScreen.showHero(heroId)
    end, failed("login"))
end

function LoginScreen.showHero(heroId)
    Protocol.getHero(heroId, function(name, level, gold)
        reached("hero", string.format("%s, level %d, %d gold", name, level, gold))
    end, failed("hero"))
end

return LoginScreen
