-- A slide switch and a time picker through the launcher. A tap slides the switch's thumb to the other
-- stop, the value-changed event coming at once and the handler once the thumb is there; the thumb follows
-- a drag, and the half where the finger lifts decides. The picker's hour column follows a drag, settles
-- on a row, and wraps around past its first rows instead of stopping. The screenshot goes to
-- SWITCH_SCREENSHOT when it is set.
local Pictures = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/pictures.lua")
local colour = Pictures.colourAt
local scene = drive.scene()

local box = Pictures.block
-- An item of the switch: a strip of its colour along its top, where the thumb below does not reach.
local function item(r, g, b)
    local made = eng.Node:create()
    made:setContentSize(60, 40)
    local strip = box(60, 6, r, g, b)
    strip:setPosition(0, 34)
    made:addChild(strip)
    return made
end

-- The switch at (100, 100): on and off items of 60x40 and a white thumb of 50x28, centred on the
-- slider; its stops lie at 25 and 95 of the switch.
local thumb = box(50, 28, 255, 255, 255)
thumb:setAnchorPoint({ x = 0.5, y = 0.5 })
local switch = QZSlideSwitch:create(item(0, 200, 0), item(120, 120, 120), thumb, 0)
switch:setPosition(100, 100)
scene:addChild(switch)
local said = {}
switch:registerSwitchFunc(function(map)
    assert(map.self == switch, "the handler gets the switch")
    said[#said + 1] = map.self:isOn() and "on" or "off"
end)
switch:registerControlEventHandler(function() said[#said + 1] = "changed" end, 256)
drive.frames(1)
local function thumbAt(x)
    return colour(100 + x, 120) == "255,255,255"
end
assert(not switch:isOn() and thumbAt(95) and not thumbAt(40), "off at first, the thumb on the right")
assert(colour(130, 137) == "0,200,0" and colour(190, 137) == "120,120,120", "the items' strips")

-- A tap turns it on: the event at once, the handler when the thumb has slid to the left in 0.2 s.
drive.tap(150, 120)
assert(switch:isOn() and table.concat(said, " ") == "changed", "tapped: " .. table.concat(said, " "))
drive.frames(20)
assert(thumbAt(25) and not thumbAt(80), "the thumb on the left")
assert(table.concat(said, " ") == "changed on", "arrived: " .. table.concat(said, " "))

-- A drag to the right moves the thumb with the finger, and lifting it on the right half turns it off.
said = {}
drive.touch("down", 125, 120)
for step = 1, 4 do
    drive.touch("move", 125 + step * 10, 120)
end
assert(thumbAt(65) and not thumbAt(30), "the thumb follows the finger")
drive.touch("up", 170, 120)
drive.frames(20)
assert(not switch:isOn() and thumbAt(95), "dragged off")
-- Back to the left, lifted just left of the middle: on.
drive.touch("down", 195, 120)
drive.touch("move", 180, 120)
drive.touch("move", 160, 120)
drive.touch("up", 159, 120)
drive.frames(20)
assert(switch:isOn() and thumbAt(25), "dragged on")
assert(table.concat(said, " ") == "changed off changed on", "the drags: " .. table.concat(said, " "))

-- The picker: two columns of 120x156 at (240, 120), three rows of 52 in view, over a dark pane.
local pane = box(240, 156, 20, 30, 60)
pane:setPosition(240, 120)
scene:addChild(pane)
local picker = QZPickerView:create({ width = 240, height = 156 })
picker:setPosition(240, 120)
scene:addChild(picker)
drive.frames(40)
local hours = picker:getTimeList()
local container = hours:getTileList()
assert(picker:getNoonList():getPositionX() == 0 and hours:getPositionX() == 120, "the columns side by side")
-- Some of the text's light blue in the middle of a column, at one row or across the whole view.
local function textIn(left, y)
    for row = y or 124, y or 272, 3 do
        for x = left + 40, left + 80, 2 do
            local r, g, b = drive.pixel(x, row)
            if b > 180 and g > 160 and r < 200 and r > 60 then
                return true
            end
        end
    end
    return false
end
assert(textIn(240, 198) and textIn(360, 198), "the rows' texts")
if os.getenv("SWITCH_SCREENSHOT") then
    drive.screenshot(os.getenv("SWITCH_SCREENSHOT"))
end

-- A drag of one row upwards on the hour column moves its content, which slides on a little.
local before = container:getContentOffset().y
drive.touch("down", 420, 160)
for step = 1, 4 do
    drive.touch("move", 420, 160 + step * 13)
end
drive.touch("up", 420, 212)
drive.frames(90)
local after = container:getContentOffset().y
assert(after > before + 20, "the column followed the drag: " .. before .. " to " .. after)
assert(textIn(360), "rows in the view again")

-- Dragging down past the first rows again and again never stops at the end: the column wraps.
for _ = 1, 4 do
    drive.touch("down", 420, 250)
    for step = 1, 6 do
        drive.touch("move", 420, 250 - step * 20)
    end
    drive.touch("up", 420, 130)
    drive.frames(60)
end
local size = container:getContainer():getContentSize().height
local offset = container:getContentOffset().y
assert(offset < 0 and offset > 156 - size, "the column wrapped: " .. offset .. " of " .. size)
assert(textIn(360), "rows in the view after the wraps")
