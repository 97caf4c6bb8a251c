-- An accordion, the two kinds of radio group and a dialog window through the launcher: taps open and
-- close the accordion's entries and move the titles below, select one option of each group and report
-- the changes from 1, and the window's veil takes every touch while its close button reports the
-- request; once the screen is gone the objects, listeners and handlers are back where they were.
local Pictures = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/pictures.lua")
local colour = Pictures.colourAt
local texture = Pictures.texture
local skin = Pictures.skin
local expect = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/expect.lua")
local Settled = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/settled.lua")

local red = texture("red.tga", 200, 0, 0)
local blue = texture("blue.tga", 0, 0, 200)
local white = texture("white.tga", 255, 255, 255)
local function block(r, g, b, width, height)
    local node = eng.ColorNode:create()
    node:setContentSize(width, height)
    node:setColor({r = r, g = g, b = b})
    return node
end
-- A title: red at rest, blue while open.
local function title()
    local made = QZButton:create(nil, skin(red, 160, 30))
    made:setSkinForState(skin(blue, 160, 30), 2)
    return made
end

local scene = drive.scene()
-- A first button and window make what the engine keeps from their first use on.
local first = QZWindow:create({width = 10, height = 10}, skin(white, 4, 4), nil, title(), true, nil)
scene:addChild(first)
drive.frames(1)
first:removeFromParent()
first = nil
local before = Settled.stats()

local function play()
    -- An accordion of three entries in 200 x 300 at the lower left, the first two with green contents.
    local changes = {}
    local titles = {title(), title(), title()}
    local accordion = QZAccordion:create({width = 200, height = 300}, {
        QZAccordionItem:create(titles[1], block(0, 200, 0, 120, 100)),
        QZAccordionItem:create(titles[2], block(0, 120, 0, 120, 100)),
        QZAccordionItem:create(titles[3], nil),
    }, 1, 6, false)
    accordion:setTag(2)
    accordion:registerChangeScriptFunc(function(map)
        changes[#changes + 1] = map.lastIndex .. "," .. map.currentIndex .. "," .. map.tag
    end)
    scene:addChild(accordion)
    drive.frames(1)
    -- Titles at 285, then 285 - 30 - 100 - 12 = 143, then 107.
    expect(colour(100, 285), "0,0,200", "the open title")
    expect(colour(100, 220), "0,200,0", "the first content")
    expect(colour(100, 143), "200,0,0", "the second title")
    drive.tap(100, 143)
    drive.frames(30)
    expect(colour(100, 285), "200,0,0", "the first title, closed")
    expect(colour(100, 249), "0,0,200", "the second title, open and moved up")
    expect(colour(100, 180), "0,120,0", "the second content")
    drive.tap(100, 249)
    drive.frames(30)
    expect(colour(100, 180), "0,0,0", "nothing open")
    expect(table.concat(changes, " "), "1,2,2 2,2,2", "the accordion's changes")
    drive.screenshot(eng.FileUtils:getInstance():getWritablePath() .. "accordion.png")
    accordion:removeFromParent()

    -- A radio group of three options side by side, and a grid of four options two to a row.
    local radios = {}
    local group = QZRadioButtonGroup:create({
        QZRadioButton:create(nil, skin(red, 30, 30), skin(blue, 30, 30), nil, 0, true, {x = 20, y = 250}),
        QZRadioButton:create(nil, skin(red, 30, 30), skin(blue, 30, 30), nil, 0, true, {x = 70, y = 250}),
        QZRadioButton:create(nil, skin(red, 30, 30), skin(blue, 30, 30), nil, 0, true, {x = 120, y = 250}),
    })
    group:registerChangeScriptFunc(function(map)
        radios[#radios + 1] = map.currentIndex .. "," .. map.lastIndex .. "," .. map.tag
    end)
    scene:addChild(group)
    local options = {}
    for index = 1, 4 do
        options[index] = QZRadioButtonNew:create(block(255, 255, 0, 20, 20), {width = 60, height = 40},
            skin(red, 4, 4), skin(blue, 4, 4), nil)
    end
    local grid = QZRadioButtonNewGroup:create(options, 10, 10, 2)
    grid:setPosition(250, 100)
    local picks = {}
    grid:registerChangeScriptFunc(function(map) picks[#picks + 1] = map.currentIndex .. "," .. map.lastIndex end)
    scene:addChild(grid)
    drive.frames(1)
    expect(grid:getContentSize().width .. "x" .. grid:getContentSize().height, "130x90", "the grid's size")
    drive.tap(85, 265)
    drive.tap(135, 265)
    drive.tap(135, 265)
    expect(colour(85, 265), "200,0,0", "the option no longer selected")
    expect(colour(135, 252), "0,0,200", "the selected option")
    expect(table.concat(radios, " "), "2,0," .. group:getGroupID() .. " 3,2," .. group:getGroupID(), "the group's changes")
    -- The grid's lower right option: its box turns blue around its yellow content.
    drive.tap(350, 120)
    expect(colour(325, 105), "0,0,200", "the grid's selected box")
    expect(colour(350, 120), "255,255,0", "the grid option's content")
    drive.tap(280, 175)
    expect(colour(325, 105), "200,0,0", "the grid's box no longer selected")
    expect(table.concat(picks, " "), "4,0 1,4", "the grid's changes")
    drive.screenshot(eng.FileUtils:getInstance():getWritablePath() .. "radio.png")

    -- A veiled window over them: the veil darkens the screen and takes the touches below it.
    local closes = {}
    local close = title()
    local window = QZWindow:create({width = 200, height = 120}, skin(white, 4, 4), nil, close, true, nil)
    window:setPosition(140, 100)
    window:setIndex(7)
    window:registerCloseScriptFunc(function(map) closes[#closes + 1] = tolua.type(map.self) end)
    window:addChild(block(0, 0, 200, 40, 40))
    expect(window:getChildrenCount(), 1, "the window's children")
    scene:addChild(window)
    drive.frames(1)
    local r = drive.pixel(85, 265)
    assert(r > 80 and r < 120, "the veiled option: " .. colour(85, 265))
    expect(colour(240, 160), "255,255,255", "the window's background")
    drive.tap(35, 265)
    expect(#radios, 2, "a tap through the veil")
    drive.tap(340, 210)
    expect(table.concat(closes, " "), "QZButton", "the close button")
    window:close()
    expect(closes[2], "QZWindow", "close")
    expect(window:getParent(), scene, "the window after close")
    drive.screenshot(eng.FileUtils:getInstance():getWritablePath() .. "window.png")

    window:removeFromParent()
    group:removeFromParent()
    grid:removeFromParent()
end
play()
local shots = os.getenv("QUAZEL_SCENARIO_SHOTS")
if shots then
    for _, name in ipairs({"accordion.png", "radio.png", "window.png"}) do
        os.rename(eng.FileUtils:getInstance():getWritablePath() .. name, shots .. "/" .. name)
    end
end
Settled.expectAsBefore(before, {"objects", "listeners", "handlers"})
