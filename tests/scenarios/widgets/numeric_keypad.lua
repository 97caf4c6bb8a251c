-- A count field through the launcher: a tap opens the shared keypad beside it, its keys change the
-- count, a touch outside closes it; and a restart lets the shared keypad of the old game go.
local Pictures = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/pictures.lua")
local colour = Pictures.colourAt
local expect = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/expect.lua")

-- A plain 4x4 picture of one colour; its path.
local function picture(name, r, g, b)
    return Pictures.plain(eng.FileUtils:getInstance():getWritablePath() .. name, 4, 4, r, g, b)
end

if drive.boots == 1 then
    local scene = drive.scene()
    local style = QZKeypadStyle:create(QZKeypadStyle:getDefaultStyleMap())
    style:setKeypadBackground(picture("pad.tga", 0, 0, 200))
    local keypad = QZNumericKeypad:create(style, true)
    local skin = picture("field.tga", 200, 0, 0)
    expect(eng.NinePatch:create(skin):getContentSize().width, 4, "a nine-patch of the picture")
    local field = QZNumericInput:create({fontSize = 20}, skin, skin, skin, {width = 60, height = 30}, 5, 100)
    field:setPosition(50, 200)
    local counts = ""
    field:registerCountChangeHandler(function(map) counts = counts .. map.count .. " " end)
    scene:addChild(field)
    drive.frames(1)
    expect(colour(25, 190), "200,0,0", "the field")
    expect(colour(100, 120), "0,0,0", "no keypad yet")
    drive.tap(50, 200)
    -- The keypad stands at (95, 40), 230 x 175: the key "8" at (292.5, 127.5), "C" at (292.5, 72.5).
    expect(colour(100, 120), "0,0,200", "the keypad beside the field")
    expect(colour(322, 212), "0,0,200", "its far corner")
    expect(colour(328, 120), "0,0,0", "past its edge")
    drive.tap(292.5, 127.5)
    drive.tap(292.5, 127.5)
    expect(field:getCount(), 88, "after two keys")
    drive.tap(292.5, 72.5)
    drive.tap(450, 300)
    expect(colour(100, 120), "0,0,0", "closed")
    expect(counts, "5 0 8 88 0 ", "counts")
    drive.tap(50, 200)
    expect(QZNumericKeypad:getInstance():getCurrentNumericInput() == field, true, "open again")
    Quazel:getInstance():purgeGame()
    drive.frames(1)
    error("the restart did not happen")
end

expect(QZNumericKeypad:getInstance(), nil, "the shared keypad after the restart")
