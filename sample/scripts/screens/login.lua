-- The login screen: connects to the server and, once the player taps "Log in", signs the player in to
-- the account service, logs the hero in, looks the hero up, and shows the notice that the server sends
-- after a login. A row of markers lights up as each step of the server is done. The title stands at the
-- top of the panel, above its rule, the buttons below the markers, and the inset at its foot tells what
-- happened last: the notice, in the end. The other buttons open the gallery of widgets, the chat, the
-- map, the bag, the shop and the news; coming back shows the screen as the steps left it. Below the
-- rule, a line names the release of the scripts that run. On the meadow a small companion walks to and
-- fro, a sprite animation; a tap on it sets off a burst of sparks, a keyframe animation. Once the hero
-- is known, a plate in the top left corner counts its gold.
local Art = require "Art"
local Bag = require "screens.bag"
local Chat = require "screens.chat"
local Gallery = require "screens.gallery"
local Shop = require "screens.shop"
local MapScreen = require "screens.map"
local News = require "screens.news"
local Config = require "Config"
local Protocol = require "Protocol"
local Release = require "Release"
local Sample = require "Sample"
local Session = require "Session"

-- The steps that have a marker, from left to right.
local STEPS = { "connected", "login", "hero", "notice" }
local INK = Art.INK

-- LoginScreen.view holds the nodes of the screen while it is shown, and is nil while another screen is:
-- hero, panel, title, release (the line that names the scripts' release), markers by step, the buttons
-- logIn (a skinned one), gallery, chat, map, bag, shop and news (simple ones), the status label in the inset, the walking
-- companion and, while it plays, its burst; goldPlate and on it gold, the count, and goldWord.
-- LoginScreen.status is the inset's text, kept across the gallery and the chat, and LoginScreen.gold the
-- hero's gold, nil until the hero is known.
local LoginScreen = { status = "" }
local GOLD = { r = 244, g = 194, b = 62 }
-- The buttons that open the other screens, in the panel: the key in LoginScreen.view, the text, the
-- width, the place and the screen.
local OPENERS = {
    { "gallery", "Gallery", 100, 190, 240, Gallery },
    { "chat", "Chat", 76, 282, 240, Chat },
    { "map", "Map", 76, 364, 240, MapScreen },
    { "bag", "Bag", 100, 90, 175, Bag },
    { "shop", "Shop", 100, 210, 175, Shop },
    { "news", "News", 100, 330, 175, News },
}
-- Whether the player asked to log in before the connection was there; the login then follows it.
local wanted, connected, started = false, false, false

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

-- The companion walks from one end of the meadow to the other, stops to look around and turns back:
-- "walk" while it moves, "idle" while it stands, mirrored on its way back.
local function patrol(walker, path)
    local left, right, y = 40, 400, 28
    local function walkTo(x, transform)
        return eng.Sequence:create(eng.CallFunc:create(function()
            walker:setTransform(transform)
            walker:SetAction("walk")
        end), eng.MoveTo:create((right - left) / 70, { x = x, y = y }), eng.CallFunc:create(function()
            walker:SetAction("idle")
        end), eng.DelayTime:create(1.5))
    end
    path:setPosition(left, y)
    path:runAction(eng.RepeatForever:create(eng.Sequence:create(walkTo(right, 0), walkTo(left, 2))))
end

-- A burst of sparks from the companion's head, played once; it takes itself away when it has ended.
local function burst(stage, view)
    local head = view.walker:getCustomPointByKey("head")
    local at = stage:convertToNodeSpace(view.walker:convertToWorldSpace({ x = head.x, y = -head.y }))
    local effect = FlashSegment:create(Art.effect)
    if effect == nil then
        Sample.fail("burst", "the effect " .. Art.effect .. " does not play")
        return
    end
    effect:setPosition(at.x, at.y)
    effect:setScale(2.5)
    stage:addChild(effect, 2)
    effect:addFrameScript(function()
        effect:removeFromParent()
        if view.burst == effect then
            view.burst = nil
        end
        Sample.note("burst", "the sparks have faded")
    end, 0)
    effect:play()
    view.burst = effect
end

-- The companion: a sprite animation, drawn twice its size with its tiles' pixels kept sharp, whose feet
-- stand on the node that walks. A tap on it sets off a burst, whose file and pictures are loaded ahead,
-- so that it shows from its first frame.
local function companion(stage, view)
    FlashPool:preLoadFlashData(Art.effect)
    local path = eng.Node:create()
    path:setScale(2)
    stage:addChild(path, 1)
    view.walker = SPX_Manager:CreateSpriteBySprite(Art.walker, false)
    if view.walker == nil then
        Sample.fail("companion", "the sprite animation " .. Art.walker .. " does not load")
        return
    end
    view.walker:SetAction("idle")
    view.walker:registerScriptFunc(function()
        burst(stage, view)
    end)
    path:addChild(view.walker)
    patrol(view.walker, path)
end

-- The view's gold plate shows only once the hero's gold is known, the word after the count, and is as
-- wide as both.
local function showGold(view)
    view.goldPlate:setVisible(LoginScreen.gold ~= nil)
    view.gold:setString(tostring(LoginScreen.gold or ""))
    local after = 14 + view.gold:getContentSize().width + 10
    view.goldWord:setPosition(after, 32)
    view.goldPlate:setContentSize(after + view.goldWord:getContentSize().width + 16, 64)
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
    companion(stage, view)

    view.panel = Art.panel(420, 480)
    view.panel:setPosition(665, 330)
    stage:addChild(view.panel)
    Art.plate(view.panel, 300, 3, { r = 214, g = 180, b = 110 }, 60, 390)
    view.title = QZLabel:create("Quazel", { width = 0, height = 0 }, Art.style(44, INK))
    view.title:setPosition(210, 432)
    view.panel:addChild(view.title)
    view.release = Art.label(Release.text, 20, INK)
    view.release:setPosition(210, 362)
    view.panel:addChild(view.release)
    view.logIn = Art.skinnedButton("Log in", 120, 56, LoginScreen.askToLogIn)
    view.logIn:setPosition(74, 240)
    view.panel:addChild(view.logIn)
    for _, opener in ipairs(OPENERS) do
        local key, text, width, x, y, screen = unpack(opener)
        view[key] = Art.button(text, width, 56, function() LoginScreen.open(screen) end)
        view[key]:setPosition(x, y)
        view.panel:addChild(view[key])
    end
    local inset = Art.panel(360, 110)
    inset:setColor({ r = 222, g = 206, b = 176 })
    inset:setPosition(210, 80)
    view.panel:addChild(inset)
    view.status = Art.label("", 22, INK, 320)
    view.status:setPosition(180, 55)
    inset:addChild(view.status)
    for index, step in ipairs(STEPS) do
        local marker = Art.icon("marker." .. step)
        marker:setPosition(75 + (index - 1) * 90, 315)
        if Sample.done[step] == nil then
            dim(marker)
        end
        view.panel:addChild(marker)
        view.markers[step] = marker
    end

    view.status:setString(LoginScreen.status)

    view.goldPlate = Art.plate(stage, 0, 64, { r = 48, g = 34, b = 44 }, 24, 552)
    view.goldPlate:setOpacity(200)
    view.gold = Art.count("", GOLD)
    view.gold:setPosition(14, 10)
    view.goldPlate:addChild(view.gold)
    view.goldWord = Art.label("gold", 24, Art.CREAM)
    view.goldWord:setAnchorPoint(0, 0.5)
    view.goldPlate:addChild(view.goldWord)
    showGold(view)

    eng.Director:getInstance():replaceScene(scene)
    return view
end

local function tell(text)
    LoginScreen.status = text
    if LoginScreen.view then
        LoginScreen.view.status:setString(text)
    end
end

-- Notes the step in the journal, lights its marker and tells of it in the inset, where the notice stays
-- once it has come.
local function reached(step, detail)
    local first = Sample.done.notice == nil
    Sample.note(step, detail)
    if LoginScreen.view then
        light(LoginScreen.view.markers[step])
    end
    if step == "notice" or first then
        tell(detail)
    end
end

local function failed(step)
    return function(code, message)
        Sample.fail(step, message .. " (code " .. code .. ")")
    end
end

-- The first time, also connects to the server.
function LoginScreen.show()
    LoginScreen.view = build()
    if started then
        return
    end
    started = true
    Sample.note("login screen", "connecting to " .. Config.serverAddress)
    tell("Connecting to " .. Config.serverAddress)
    -- Before the login, so that its notice finds a listener.
    Protocol.onNotice(function(_, text)
        reached("notice", text)
    end)
    Protocol.onLine(Chat.hear)
    Session.SessionManager:open(Config.serverAddress, {
        connected = LoginScreen.connected,
        closed = function(reason)
            connected = false
            Sample.fail("session", reason)
        end,
    })
end

function LoginScreen.connected()
    connected = true
    reached("connected", Config.serverAddress)
    tell("Connected. Tap \"Log in\" to enter the world.")
    if wanted then
        LoginScreen.logIn()
    end
end

-- The log-in button's tap: a second tap, or one after the login, does nothing.
function LoginScreen.askToLogIn()
    if wanted then
        return
    end
    wanted = true
    if connected then
        LoginScreen.logIn()
    end
end

-- The player signs in to the account service of the app's Java side first; once it tells the account,
-- the hero logs in on the server. A failed sign-in reaches no script, so nothing follows it.
function LoginScreen.logIn()
    tell("Signing in")
    local users = UserSystemManager:getInstance()
    users:registerLoginCallback(function(result)
        local account = result and result.c2lua_json:match('"userid":"([^"]*)"')
        if account == nil then
            Sample.fail("account", "the account service told no account")
            return
        end
        Sample.note("account", account)
        tell("Logging in as " .. Config.heroName)
        Protocol.login(Config.heroName, function(heroId, greeting)
            reached("login", greeting)
            LoginScreen.showHero(heroId)
        end, failed("login"))
    end)
    users:login()
end

function LoginScreen.showHero(heroId)
    Protocol.getHero(heroId, function(name, level, gold)
        LoginScreen.gold = gold
        if LoginScreen.view then
            showGold(LoginScreen.view)
        end
        reached("hero", string.format("%s, level %d, %d gold", name, level, gold))
    end, failed("hero"))
end

-- The buttons of the other screens: the screen takes the place of this one, and its back button brings
-- this one back.
function LoginScreen.open(screen)
    LoginScreen.view = nil
    screen.show(LoginScreen.show)
end

return LoginScreen
