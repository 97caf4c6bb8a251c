-- A slider and a rotary dial through the launcher. The slider's thumb is dragged from end to end and its
-- track tapped, while the green part follows the value and the handlers tell who called them; the
-- dial is turned a quarter by a drag along its ring: its cells go round with it, its wheel's window of
-- children slides, its dots stay, and the release snaps it to a whole quarter.
local Pictures = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/pictures.lua")
local colour = Pictures.colourAt
local files = eng.FileUtils:getInstance()
local folder = files:getWritablePath() .. "update/Image/"
os.execute("mkdir -p '" .. folder .. "'")

-- A square image of one opaque colour.
local function writeImage(name, size, r, g, b)
    Pictures.plain(folder .. name, size, size, r, g, b)
end
writeImage("track.tga", 3, 255, 0, 0)
writeImage("fill.tga", 3, 0, 255, 0)
writeImage("thumb.tga", 3, 0, 0, 255)
writeImage("cellA.tga", 30, 255, 255, 0)
writeImage("cellB.tga", 30, 0, 255, 255)
writeImage("item.tga", 12, 255, 0, 255)
writeImage("dot.tga", 8, 128, 128, 128)
writeImage("dotOn.tga", 8, 255, 255, 255)

local cache = eng.TextureCache:getInstance()
local function patch(file, width, height)
    local made = eng.NinePatch:createWithTexture(cache:addImage(file), { x = 0, y = 0, width = 3, height = 3 },
        { x = 1, y = 1, width = 1, height = 1 })
    made:setContentSize({ width = width, height = height })
    return made
end

local scene = drive.scene()

-- The slider: its track runs from x 40 to 260 at y 265 to 285, the green part over the first 200 points
-- of it at y 270 to 280, and the thumb, 20 wide and 30 high, stands at the value's share of 200.
local slider = QZSlider:create(patch("Image/track.tga", 220, 20), patch("Image/fill.tga", 200, 10),
    patch("Image/thumb.tga", 20, 30), { x = 0, y = 0, width = 200, height = 10 })
slider:setAnchorPoint({ x = 0, y = 0 })
slider:setPosition({ x = 40, y = 260 })
scene:addChild(slider)
local calls = {}
local function note(what)
    return function(map)
        assert(map.self == slider, what .. " was not told of its slider")
        calls[#calls + 1] = what
    end
end
slider:registerChangeScriptFunc(note("change"))
slider:registerThumbDragScriptFunc(note("drag"))
slider:registerThumbPressScriptFunc(note("press"))
slider:registerThumbReleaseScriptFunc(note("release"))
local announced = 0
slider:registerControlEventHandler(function() announced = announced + 1 end, 256)

drive.frames(1)
assert(colour(150, 275) == "255,0,0", "an empty slider shows its track: " .. colour(150, 275))
assert(colour(40, 288) == "0,0,255", "the thumb at the start: " .. colour(40, 288))

-- A drag of the thumb to the middle and on past the end.
drive.touch("down", 40, 275)
for x = 60, 140, 20 do
    drive.touch("move", x, 275)
end
assert(slider:getValue() == 50, "the thumb dragged to the middle: " .. slider:getValue())
assert(colour(100, 272) == "0,255,0" and colour(200, 272) == "255,0,0", "green up to the middle")
drive.touch("move", 300, 275)
drive.touch("up", 300, 275)
assert(slider:getValue() == 100, "past the end: " .. slider:getValue())
assert(colour(220, 272) == "0,255,0", "full: " .. colour(220, 272))
assert(table.concat(calls, " ") == "press drag drag drag drag drag drag release change",
    "the handlers of a drag: " .. table.concat(calls, " "))

-- A tap on the track: the thumb goes there, and only the change handler runs.
calls = {}
drive.tap(190, 268)
drive.frames(1)
assert(slider:getValue() == 75, "the tap at three quarters: " .. slider:getValue())
assert(table.concat(calls, " ") == "change", "the handlers of a tap: " .. table.concat(calls, " "))
assert(colour(150, 272) == "0,255,0" and colour(220, 272) == "255,0,0", "green up to three quarters")
assert(colour(190, 288) == "0,0,255", "the thumb at three quarters: " .. colour(190, 288))
assert(announced >= 8, "each value is announced: " .. announced)

-- The dial: a disc of radius 90 turning about (360, 130), in a clip of 200 x 200 around it, with four
-- cells of 30 points at 60 from the centre, a wheel of six items at 84 of which four show, and five dots
-- at 40, which stay where they are.
local dial = QZDial:create({ width = 200, height = 200 }, { x = 360, y = 130 }, 90, 4, 0, 360)
scene:addChild(dial)
dial:setPosition({ x = 360, y = 130 })
local cells = eng.Node:create()
for index = 1, 4 do
    cells:addChild(eng.Sprite:create(index == 1 and "Image/cellA.tga" or "Image/cellB.tga"))
end
dial:addObject(cells)
dial:rankChildren(cells, 60, 0, 360, { width = 30, height = 30 })
local wheel = dial:createWheelContainer()
for _ = 1, 6 do
    wheel:addChild(eng.Sprite:create("Image/item.tga"))
end
dial:addObject(wheel)
dial:rankWheelChildren(wheel, 84, 0, 360, 0, 3)
dial:setScrollPointStyle("Image/dot.tga", "Image/dotOn.tga", 40, 0, 360, { x = 0, y = 0, width = 8, height = 8 },
    { x = 0, y = 0, width = 8, height = 8 })
local controls = 0
dial:registerTouchControlScriptFunc(function(map)
    assert(map.self == dial, "the touch-control handler was not told of its dial")
    controls = controls + 1
end)
local function shownItems()
    local shown = {}
    for index, item in ipairs(wheel:getChildren()) do
        if item:isVisible() then
            shown[#shown + 1] = index
        end
    end
    return table.concat(shown, ",")
end
assert(shownItems() == "1,2,3,4", "the wheel's window: " .. shownItems())
assert(dial:getScrollPointNode():getChildrenCount() == 5, "five dots")

drive.frames(1)
-- The first cell lies up and to the left of the centre, the others are of another colour.
local diagonal = 60 * math.sqrt(0.5)
assert(colour(360 - diagonal, 130 + diagonal) == "255,255,0", "the first cell: " .. colour(360 - diagonal, 130 + diagonal))
assert(colour(360 + diagonal, 130 + diagonal) == "0,255,255", "the second cell: " .. colour(360 + diagonal, 130 + diagonal))
-- How many dots show the selected picture; the others show the plain one.
local function selectedDots()
    local count = 0
    for _, dot in ipairs(dial:getScrollPointNode():getChildren()) do
        local at = dot:getParent():convertToWorldSpace(dot:getPosition())
        local seen = colour(at.x, at.y)
        assert(seen == "255,255,255" or seen == "128,128,128", "a dot: " .. seen)
        count = count + (seen == "255,255,255" and 1 or 0)
    end
    return count
end
assert(selectedDots() == 0, "no page is read before a touch")
drive.screenshot(files:getWritablePath() .. "dial_before.png")

-- Nearly a quarter turn clockwise along the ring, at 70 from the centre, in steps of 8.5 degrees: the
-- wheel counts 8 whole degrees of each, and its rebound takes the 80 to a whole quarter.
local function onRing(degrees)
    local angle = math.rad(degrees)
    return 360 + 70 * math.sin(angle), 130 + 70 * math.cos(angle)
end
drive.touch("down", onRing(0))
for step = 1, 10 do
    drive.touch("move", onRing(step * 8.5))
end
local turned = dial:getContainerNode():getRotation()
assert(turned > 80 and turned < 100, "the disc turned with the finger: " .. turned)
drive.touch("up", onRing(85))
drive.frames(30)
assert(dial:getContainerNode():getRotation() == 90, "snapped to a quarter: " .. dial:getContainerNode():getRotation())
assert(controls == 1, "the gesture's end was told " .. controls .. " times")
assert(shownItems() ~= "1,2,3,4" and #shownItems() == 7, "the wheel's window slid: " .. shownItems())
-- The first cell has gone round to the upper right.
assert(colour(360 + diagonal, 130 + diagonal) == "255,255,0", "the first cell turned: " .. colour(360 + diagonal, 130 + diagonal))
assert(colour(360 - diagonal, 130 + diagonal) == "0,255,255", "another cell in its place")
-- The clip's middle, where the page is read, is the disc's centre here: it reads no page, and the dot that
-- the press selected is let go again.
assert(selectedDots() == 0, "dots selected: " .. selectedDots())
drive.screenshot(files:getWritablePath() .. "dial_after.png")
