-- A link label and a shortened label played through the launcher: the press shows the highlighted
-- state's colour, a tap reaches the script once, and the shortened text ends in dots that fit.
local scene = drive.scene()

local normal = qzTextStyle("Any", 24, {r = 255, g = 255, b = 255}, false, false, 1, 1, false, 0,
    {r = 0, g = 0, b = 0})
local link = QZLinkLabel:create("Press here", {width = 0, height = 0}, normal)
link:setColorForState({r = 255, g = 0, b = 0}, 2)
link:setPosition(240, 200)
scene:addChild(link)
local taps = 0
link:registerScriptFunc(function(map)
    assert(map.self == link)
    taps = taps + 1
end)

local label = QZLabel:create("A text far too long for its room", {width = 0, height = 0}, normal)
label:setElipsisWidth(150)
label:setElipsisEnabled(true)
label:setPosition(240, 80)
scene:addChild(label)
drive.frames(1)
assert(label:getText():sub(-3) == "...", label:getText())
assert(label:getContentSize().width <= 150, label:getContentSize().width)

-- The reddest pixel of the link label's box.
local function reddest()
    local box = link:getBoundingBox()
    local best = 0
    for x = math.floor(box.x), math.floor(box.x + box.width) - 1 do
        local r, g = drive.pixel(x, math.floor(box.y + box.height / 2))
        if r - g > best then
            best = r - g
        end
    end
    return best
end

assert(reddest() < 50, "red before the press")
drive.touch("down", 240, 200)
drive.frames(1)
assert(link:getState() == 2)
assert(reddest() > 150, "no red while pressed")
drive.touch("up", 240, 200)
drive.frames(1)
assert(taps == 1, "taps: " .. taps)
assert(reddest() < 50, "red after the release")
drive.tap(20, 20)
assert(taps == 1)
