-- The login screen as it is drawn: nothing logs in before the player taps "Log in", each step's marker
-- is lit once its step is done and grey until then, the hero stands upright, and the panel shows where
-- the screen put it.
local Support = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "support.lua")
local LoginScreen = Support.loginScreen()

-- The colour drawn at the middle of a node.
local function middleOf(node)
    local point = Support.middle(node)
    return drive.pixel(point.x, point.y)
end

local describe = Support.describe

-- A marker's step that was done before a frame is lit in it; one that is lit is done.
local function checkMarkers()
    local before = {}
    for step in pairs(LoginScreen.view.markers) do
        before[step] = Sample.done[step] ~= nil
    end
    drive.frames(1)
    for step, marker in pairs(LoginScreen.view.markers) do
        local r, g, b = middleOf(marker)
        local lit = math.max(r, g, b) - math.min(r, g, b) > 40
        assert(lit or not before[step], step .. " is done but its marker is grey: " .. describe(r, g, b))
        assert(not lit or Sample.done[step] ~= nil,
               step .. " is not done but its marker is lit: " .. describe(r, g, b))
    end
end

checkMarkers()
drive.wait(function()
    checkMarkers()
    return #Sample.problems > 0 or Sample.done.connected ~= nil
end)
drive.frames(20)
assert(Sample.done.login == nil, "logged in before the tap")
assert(not LoginScreen.view.goldPlate:isVisible(), "a gold count before the hero is known")
-- Beside the button: nothing happens.
local button = LoginScreen.view.logIn
local corner = button:convertToWorldSpace({ x = -30, y = -30 })
drive.tap(corner.x, corner.y)
drive.frames(20)
assert(Sample.done.login == nil, "logged in by a tap beside the button")
-- The button's amber face shows where the screen put it, beside its text.
local face = button:convertToWorldSpace({ x = 22, y = button:getContentSize().height / 2 })
local r, g, b = drive.pixel(face.x, face.y)
assert(r > 220 and g > 140 and g < 220 and b < 120, "the log-in button's face: " .. describe(r, g, b))
Support.tap(button)
drive.wait(function()
    checkMarkers()
    return #Sample.problems > 0 or (Sample.done.hero ~= nil and Sample.done.notice ~= nil)
end)
assert(#Sample.problems == 0, Sample.problems[1])
drive.frames(30)
checkMarkers()

-- The hero stands upright: its face above its tunic, its boots below.
local hero = LoginScreen.view.hero
r, g, b = middleOf(hero)
assert(r > 150 and g < 110 and b < 110, "the hero's red tunic: " .. describe(r, g, b))
face = hero:convertToWorldSpace({ x = 64, y = 132 })
r, g, b = drive.pixel(face.x, face.y)
assert(r > 220 and g > 180 and b > 140 and b < g, "the hero's face: " .. describe(r, g, b))
local boot = hero:convertToWorldSpace({ x = 50, y = 10 })
r, g, b = drive.pixel(boot.x, boot.y)
assert(r < 100 and g < 80 and b < 80, "the hero's boots: " .. describe(r, g, b))
-- Beside the title, the panel shows its parchment.
local panel = LoginScreen.view.panel
local size = panel:getContentSize()
local top = panel:convertToWorldSpace({ x = 40, y = size.height - 60 })
r, g, b = drive.pixel(top.x, top.y)
assert(r > 230 and g > 220 and b > 190 and b < r, "the panel's parchment: " .. describe(r, g, b))

local status = LoginScreen.view.status
assert(status:getString() == Sample.done.notice, "the inset tells of the notice: " .. status:getString())
assert(Support.shows(status, function(r) return r < 140 end), "the notice is not drawn")

-- The plate in the corner counts the hero's gold in the digits' bitmap font, tinted gold.
local gold = LoginScreen.view.gold
assert(LoginScreen.view.goldPlate:isVisible(), "the gold plate is hidden")
assert(gold:getString() == Sample.done.hero:match("(%d+) gold$"), "the gold count: " .. gold:getString())
assert(Support.shows(gold, function(r, g, b) return r > 200 and g > 150 and b < 120 end),
       "the gold count is not drawn")

-- The companion walks on the meadow in its red tunic, and a tap on it sets off a burst of sparks above
-- it, which takes itself away once it has played.
local walker = LoginScreen.view.walker
local function chest()
    return walker:convertToWorldSpace({ x = 0, y = 36 })
end
local before = chest()
drive.frames(120)
local after = chest()
assert(math.abs(after.x - before.x) > 10, "the companion does not walk")
r, g, b = drive.pixel(after.x, after.y)
assert(r > 150 and g < 110 and b < 110, "the companion's red tunic: " .. describe(r, g, b))
local head = walker:convertToWorldSpace({ x = 0, y = 70 })
local meadow = { drive.pixel(head.x, head.y) }
drive.tap(after.x, after.y)
drive.frames(8)
assert(LoginScreen.view.burst ~= nil, "a tap on the companion set off no burst")
r, g, b = drive.pixel(head.x, head.y)
assert(r + g + b > meadow[1] + meadow[2] + meadow[3] + 90,
       "the burst's glow above the companion: " .. describe(r, g, b) .. " over " .. describe(unpack(meadow)))
drive.wait(function() return Sample.done.burst ~= nil end, 5)
assert(LoginScreen.view.burst == nil and #Sample.problems == 0, "the burst did not end by itself")
