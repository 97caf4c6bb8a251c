-- Widgets taken off the stage in the middle of a press come back at rest: each is pressed (and
-- dragged), taken off, the finger lifts while it is away, and once it is back it shows no press and
-- no callback ran for the lost release. A slider is deselected with its thumb untinted, a skinned
-- button and the engine's button show their normal skins, a link label is no longer highlighted, a
-- slide switch left in a drag has its thumb back on its stop, and a dial has its disc on a cell. Lists
-- dragged past their ends or between their pages stand back at rest, and a touch control's finger is
-- lifted.
local Pictures = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/pictures.lua")
local colour = Pictures.colourAt
local expect = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/expect.lua")
local scene = drive.scene()

local box = Pictures.block

-- Presses, drags the finger by (dx, dy), takes the widget off the stage, lifts the finger and puts the
-- widget back. `held`, when given, tells that the press took hold before the widget left.
local function cutOff(widget, x, y, dx, held, dy)
    dy = dy or 0
    drive.touch("down", x, y)
    drive.touch("move", x + dx / 2, y + dy / 2)
    drive.touch("move", x + dx, y + dy)
    assert(not held or held(), "the press on " .. tolua.type(widget) .. " took hold")
    widget:retain()
    widget:removeFromParent(false)
    drive.touch("up", x + dx, y + dy)
    scene:addChild(widget)
    widget:release()
    drive.frames(15)
end

-- A slider of nine-patches from x 40 to 260 at y 260, its blue thumb tinted grey while pressed.
local blue = Pictures.texture("blue.tga", 0, 0, 255)
local slider = QZSlider:create(Pictures.skin(Pictures.texture("red.tga", 255, 0, 0), 220, 20),
    Pictures.skin(Pictures.texture("green.tga", 0, 255, 0), 200, 10), Pictures.skin(blue, 20, 30),
    { x = 0, y = 0, width = 200, height = 10 })
slider:setAnchorPoint({ x = 0, y = 0 })
slider:setPosition({ x = 40, y = 260 })
scene:addChild(slider)
local releases = 0
slider:registerThumbReleaseScriptFunc(function() releases = releases + 1 end)
drive.frames(1)
cutOff(slider, 40, 275, 100, function() return slider:isSelected() end)
expect(slider:isSelected(), false, "the slider after its press was cut off")
local value = slider:getValue()
assert(value > 0, "the drag moved the slider")
expect(colour(40 + value * 2, 288), "0,0,255", "the slider's thumb")
expect(releases, 0, "the slider's releases")

-- A skinned button and the engine's button, white at rest and black while highlighted, at (100, 100)
-- to (200, 140). Each is made with its count of releases told.
local white = Pictures.texture("white.tga", 255, 255, 255)
local black = Pictures.texture("black.tga", 0, 0, 0)
local buttons = {
    {
        name = "the skinned button",
        make = function(told)
            local button = QZButton:create(nil, Pictures.skin(white, 100, 40))
            button:setSkinForState(Pictures.skin(black, 100, 40), 2)
            button:registerScriptFunc(told)
            return button
        end,
    },
    {
        name = "the engine's button",
        make = function(told)
            local button = eng.ControlButton:create(nil, Pictures.skin(white, 100, 40))
            button:setBackgroundForState(Pictures.skin(black, 100, 40), 2)
            button:setPreferredSize({ width = 100, height = 40 })
            -- Up inside and up outside.
            button:registerControlEventHandler(told, 32 + 64)
            return button
        end,
    },
}
for _, case in ipairs(buttons) do
    local releases = 0
    local button = case.make(function() releases = releases + 1 end)
    button:setAnchorPoint({ x = 0, y = 0 })
    button:setPosition(100, 100)
    scene:addChild(button)
    drive.frames(1)
    cutOff(button, 150, 120, 4, function() return button:isHighlighted() end)
    expect(button:isHighlighted(), false, case.name .. " after its press was cut off")
    expect(colour(150, 120), "255,255,255", case.name .. "'s skin")
    expect(releases, 0, case.name .. "'s releases")
    button:removeFromParent()
end

-- A link label about (240, 60), highlighted while pressed.
local normal = qzTextStyle("Any", 24, { r = 255, g = 255, b = 255 }, false, false, 1, 1, false, 0,
    { r = 0, g = 0, b = 0 })
local link = QZLinkLabel:create("Press here", { width = 0, height = 0 }, normal)
link:setPosition(240, 60)
local links = 0
link:registerScriptFunc(function() links = links + 1 end)
scene:addChild(link)
drive.frames(1)
cutOff(link, 240, 60, 2, function() return link:isHighlighted() end)
expect(link:isHighlighted(), false, "the link label after its press was cut off")
expect(links, 0, "the link label's taps")
link:removeFromParent()

-- A slide switch at (300, 100), off, its white thumb on the right stop at x 395.
-- Its two sides are bare, so that only the thumb shows.
local function side()
    local made = eng.Node:create()
    made:setContentSize(60, 40)
    return made
end
local thumb = box(50, 28, 255, 255, 255)
thumb:setAnchorPoint({ x = 0.5, y = 0.5 })
local switch = QZSlideSwitch:create(side(), side(), thumb, 0)
switch:setPosition(300, 100)
slider:removeFromParent()
scene:addChild(switch)
drive.frames(1)
expect(colour(395, 120), "255,255,255", "the switch's thumb at first")
cutOff(switch, 395, 120, -30)
expect(switch:isOn(), false, "the switch after its drag was cut off")
expect(colour(395, 120), "255,255,255", "the thumb back on its stop")
expect(colour(340, 120), "0,0,0", "where the finger left the thumb")
switch:removeFromParent()

-- A dial of four cells turning about (360, 130), its ring from 0 to 90 points out. A drag along
-- y 200 from x 340 to 380 turns the disc about 32 degrees clockwise; once back it lies on its cell.
local dial = QZDial:create({ width = 200, height = 200 }, { x = 360, y = 130 }, 90, 4, 0, 360)
scene:addChild(dial)
dial:setPosition({ x = 360, y = 130 })
local controls = 0
dial:registerTouchControlScriptFunc(function() controls = controls + 1 end)
drive.frames(1)
cutOff(dial, 340, 200, 40, function() return dial:getContainerNode():getRotation() > 20 end)
drive.frames(15)
expect(dial:getContainerNode():getRotation(), 0, "the disc after its drag was cut off")
expect(controls, 0, "the dial's gestures told")
dial:removeFromParent()

-- Lists of 200 x 200 points at (140, 60), of items of one colour each, dragged past an end or between
-- two pages: back on the stage, each stands where it rests.
local function items(count, size)
    local array = QZArray:create()
    for index = 0, count - 1 do
        local item = eng.ColorNode:create()
        item:setContentSize(size, size)
        item:setColor({ r = 40 + index * 20, g = 200 - index * 15, b = 60 })
        array:addObject(item)
    end
    return array
end
local VIEW = { width = 200, height = 200 }
local lists = {
    {
        name = "a list dragged past its first item",
        build = function()
            local list = QZList:create(items(10, 100), VIEW, { width = 200, height = 100 }, 1)
            list:setAnchorPoint({ x = 0, y = 0 })
            return list, list:getTableView()
        end,
        dy = -80,
    },
    {
        name = "a tile list dragged past its first row",
        build = function()
            local list = QZTileList:create(items(20, 100), VIEW, 100, 2, 0, false)
            return list, list:getTileList()
        end,
        dy = -80,
    },
    {
        name = "a paged tile list dragged part of a page",
        build = function()
            local list = QZPageTileList:create(items(3, 200), VIEW, 3, 1, 1, 0, false)
            return list, list:getScrollView():getScrollView()
        end,
        dx = -60,
    },
}
for _, case in ipairs(lists) do
    local list, view = case.build()
    list:setPosition(140, 60)
    scene:addChild(list)
    drive.frames(2)
    local rest = view:getContentOffset()
    cutOff(list, 240, 150, case.dx or 0, nil, case.dy)
    local offset = view:getContentOffset()
    assert(math.abs(offset.x - rest.x) < 0.5 and math.abs(offset.y - rest.y) < 0.5,
           case.name .. ": at " .. offset.x .. "," .. offset.y .. ", not " .. rest.x .. "," .. rest.y)
    list:removeFromParent()
end

-- A touch control over (20, 20) to (420, 170), whose finger sheds sparks of half a second's life
-- where it is: cut off, the finger is lifted, and a second later no spark is left where it stood.
local folder = eng.FileUtils:getInstance():getWritablePath() .. "update/Image/"
os.execute("mkdir -p '" .. folder .. "'")
local sparks = assert(io.open(folder .. "sparks.json", "wb"))
sparks:write('{"emissionRate": 60, "life": 0.5, "startSize": 4, "endSize": 4}')
sparks:close()
local trail = QZTouchControl:create("Image/sparks.json")
trail:setContentSize({ width = 400, height = 150 })
trail:setPosition(20, 20)
scene:addChild(trail)
local ends = 0
trail:registerTouchEndedHandler(function() ends = ends + 1 end)
cutOff(trail, 100, 80, 80)
drive.frames(60)
local lit = 0
for x = 170, 190, 2 do
    for y = 70, 90, 2 do
        lit = lit + (drive.pixel(x, y) > 0 and 1 or 0)
    end
end
expect(lit, 0, "the sparks lit where the finger lifted")
expect(ends, 0, "the touch control's ends told")
