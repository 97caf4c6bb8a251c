-- Skinned buttons and a tab bar through the launcher: a button shows its pressed skin while a finger is
-- down and calls its tap handler on release; tapping a tab makes it current, which shows its pressed
-- skin and reports the change from 1; and once the screen is gone the objects, listeners and handlers
-- are back where they were.
local Pictures = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/pictures.lua")
local colour = Pictures.colourAt
local texture = Pictures.texture
local skin = Pictures.skin
local expect = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/expect.lua")
local Settled = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/settled.lua")

local normal = texture("normal.tga", 200, 0, 0)
local pressed = texture("pressed.tga", 0, 0, 200)
local function button(width, height)
    local made = QZButton:create(nil, skin(normal, width, height))
    made:setSkinForState(skin(pressed, width, height), 2)
    return made
end

local scene = drive.scene()
-- A first button, drawn once, makes what the engine keeps from its first use on.
local first = button(10, 10)
scene:addChild(first)
drive.frames(1)
first:removeFromParent()
first = nil
local before = Settled.stats()

local function play()
    local taps = 0
    local single = button(80, 40)
    single:setPosition({x = 200, y = 250})
    single:registerScriptFunc(function(map) taps = taps + (tolua.type(map.self) == "QZButton" and 1 or 100) end)
    scene:addChild(single)
    drive.frames(1)
    expect(colour(200, 250), "200,0,0", "the normal skin")
    drive.touch("down", 200, 250)
    expect(colour(200, 250), "0,0,200", "the pressed skin")
    drive.touch("up", 200, 250)
    expect(colour(200, 250), "200,0,0", "released")
    expect(taps, 1, "taps")
    -- Ends within 200 ms of each other make a double tap, which calls no tap handler without its own.
    drive.tap(200, 250)
    drive.tap(200, 250)
    expect(taps, 2, "taps after a double tap")

    local changes = {}
    local bar = QZTabBar:create({button(80, 40), button(80, 40), button(80, 40)}, 0, false)
    bar:setPosition(100, 100)
    bar:setTag(5)
    bar:registerChangeScriptFunc(function(map)
        changes[#changes + 1] = map.currentIndex .. "," .. map.lastIndex .. "," .. map.tag
    end)
    scene:addChild(bar)
    bar:setCurrentIndexLua(1, false)
    drive.frames(1)
    expect(bar:getContentSize().width .. "x" .. bar:getContentSize().height, "246x40", "the bar's size")
    expect(colour(140, 120), "0,0,200", "the current tab")
    expect(colour(223, 120), "200,0,0", "the second tab")
    expect(colour(181, 120), "0,0,0", "the gap")
    drive.tap(306, 120)
    expect(colour(140, 120), "200,0,0", "the first tab, no longer current")
    expect(colour(306, 120), "0,0,200", "the third tab, now current")
    drive.tap(306, 120)
    expect(table.concat(changes, " "), "1,0,5 3,1,5", "the changes")

    single:removeFromParent()
    bar:removeFromParent()
end
play()
Settled.expectAsBefore(before, {"objects", "listeners", "handlers"})
