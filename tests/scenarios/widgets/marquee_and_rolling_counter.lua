-- A marquee and a rolling counter through the launcher. The marquee's item runs from the right of its
-- view to the left, drawn only inside the view, and at each pass's end both handlers hear it. The counter
-- shows its digits from a character map, a button adds to it, it rolls to the new value, and its end
-- handler runs once the count has ended, which leaves nothing scheduled. The screenshot goes to
-- COUNTERS_SCREENSHOT when it is set.
local Pictures = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/pictures.lua")
local colour = Pictures.colourAt
local files = eng.FileUtils:getInstance()
local folder = files:getWritablePath() .. "update/Image/"
os.execute("mkdir -p '" .. folder .. "'")

-- The colour of digit d in the character map.
local function digitColour(d)
    return 40 + d * 20, 0, 255
end

-- A character map of the ten digits, each an item of 8x8 pixels of one colour, side by side.
local function writeDigits(name)
    Pictures.write(folder .. name, Pictures.image(80, 8, function(x) return digitColour(math.floor(x / 8)) end))
end
writeDigits("digits.tga")

local function showsDigit(x, y, d)
    local r, g, b = digitColour(d)
    return colour(x, y) == r .. "," .. g .. "," .. b
end

local scene = drive.scene()

-- The marquee: a view of 200x40 at (100, 240), an item of 50x40 in red, two passes at 10 points a frame.
local marquee = QZMarquee:create({ width = 200, height = 40 }, 600)
marquee:setPosition(100, 240)
scene:addChild(marquee)
local item = eng.ColorNode:create()
item:setContentSize(50, 40)
item:setColor({ r = 255, g = 0, b = 0 })
local heard = {}
marquee:registerScrollStartFunc(function(map) heard[#heard + 1] = map.self == marquee and "start" or "?" end)
marquee:registerScrollEndScriptFunc(function(map) heard[#heard + 1] = map.self == marquee and "end" or "?" end)
marquee:addItem(item, 2)
marquee:startScroll()
drive.frames(1)
-- The item stands at 180 to 230 of the view: its part past the view's right edge is not drawn.
assert(colour(100 + 195, 260) == "255,0,0", "the item inside the view: " .. colour(295, 260))
assert(colour(100 + 205, 260) == "0,0,0", "the item past the view: " .. colour(305, 260))
drive.frames(10)
assert(colour(100 + 95, 260) == "255,0,0" and colour(100 + 135, 260) == "0,0,0", "the item moved left")
drive.frames(30)
assert(table.concat(heard, " ") == "start end", "one pass: " .. table.concat(heard, " "))
drive.frames(40)
assert(table.concat(heard, " ") == "start end start end", "two passes: " .. table.concat(heard, " "))
drive.frames(5)
assert(colour(100 + 10, 260) == "0,0,0", "the item has left the view")
-- Unregistered, neither handler hears the passes of a new run.
marquee:unregisterScrollStartFunc()
marquee:unregisterScrollEndFunc()
marquee:startScroll()
drive.frames(60)
marquee:stopScroll()
assert(#heard == 4, "after the handlers went: " .. table.concat(heard, " "))

-- The counter: two digits of the map at four times their size, at (100, 100): the tens digit's middle
-- at (116, 116), the units digit's at (148, 116).
local counter = QZNumberScrollLabel:create("Image/digits.tga", 7, 2, { width = 8, height = 8 }, "0")
counter:setComponentScale(4)
counter:setSingleComponentSize({ width = 8, height = 8 })
local window = QZScissor:create({ width = 64, height = 32 })
window:setFixedPoint({ x = 0, y = 0 })
window:setPosition(100, 100)
scene:addChild(window)
window:addChild(counter)
counter:setPosition(0, 0)
local ends = 0
counter:registerScrollEndFunc(function(...)
    assert(select("#", ...) == 0, "the end handler gets nothing")
    ends = ends + 1
end)
drive.frames(3)
assert(showsDigit(116, 116, 0) and showsDigit(148, 116, 7), "07: " .. colour(116, 116) .. " " .. colour(148, 116))
assert(ends == 1, "the count that creation starts ends at once: " .. ends)

-- A button that adds 5 to the counter and lets it count again.
local face = eng.ColorNode:create()
face:setContentSize(80, 40)
face:setColor({ r = 0, g = 160, b = 0 })
local add = QZSimpleButton:create(face)
add:setPosition(300, 100)
scene:addChild(add)
local taps = 0
add:registerScriptFunc(function()
    taps = taps + 1
    counter:setCountingNumber(counter:getCountingNumber() + 5)
    counter:scheduleUpdate()
end)
local middle = add:convertToWorldSpace({ x = 40, y = 20 })
drive.tap(middle.x, middle.y)
assert(taps == 1 and counter:getCountingNumber() == 12, "the button added: " .. counter:getCountingNumber())
-- Counting up by ones, 0.16 s a step: halfway through the first roll the new units digit comes down
-- from above the window, the old one leaving below it.
drive.frames(6)
assert(showsDigit(148, 116 + 12, 8) and showsDigit(148, 116 - 12, 7),
       "a units digit rolling: " .. colour(148, 128) .. " " .. colour(148, 104))
if os.getenv("COUNTERS_SCREENSHOT") then
    drive.screenshot(os.getenv("COUNTERS_SCREENSHOT"))
end
drive.frames(80)
assert(counter:isUpdateScheduled() == false, "the count has ended")
drive.frames(15)
assert(showsDigit(116, 116, 1) and showsDigit(148, 116, 2), "12: " .. colour(116, 116) .. " " .. colour(148, 116))
assert(ends == 2, "the end handler once more: " .. ends)
assert(counter:getNumberOfRunningActions() == 0 and counter:getChildrenCount() == 2, "nothing left over")
