-- A progress bar through the launcher: a move action empties it frame by frame while the green part
-- follows the value and every step is announced; its reverse fills it exactly; an eased one ends just
-- short of empty, so one point of green stays.
local Pictures = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/pictures.lua")
local colour = Pictures.colourAt
local files = eng.FileUtils:getInstance()
local folder = files:getWritablePath() .. "update/Image/"
os.execute("mkdir -p '" .. folder .. "'")

-- A 3x3 image of one opaque colour.
local function writeImage(name, r, g, b)
    Pictures.plain(folder .. name, 3, 3, r, g, b)
end
writeImage("track.tga", 255, 0, 0)
writeImage("fill.tga", 0, 255, 0)

local cache = eng.TextureCache:getInstance()
local function patch(file, width, height)
    local made = eng.NinePatch:createWithTexture(cache:addImage(file), { x = 0, y = 0, width = 3, height = 3 },
        { x = 1, y = 1, width = 1, height = 1 })
    made:setContentSize({ width = width, height = height })
    return made
end

local scene = drive.scene()
local bar = QZProgressBar:create(patch("Image/track.tga", 220, 40), patch("Image/fill.tga", 200, 20),
    { x = 0, y = 0, width = 200, height = 20 }, false)
bar:setAnchorPoint({ x = 0, y = 0 })
bar:setPosition({ x = 100, y = 100 })
scene:addChild(bar)
-- The bar runs from x 110 to 310 at y 110 to 130, on the track from 100 to 320.
local announced = 0
bar:registerControlEventHandler(function() announced = announced + 1 end, 256)

-- The green part ends at the value's share of 200 points, rounded up.
local function showsValue()
    local edge = 110 + math.ceil(bar:getValue() * 2)
    if edge > 112 then
        assert(colour(edge - 2, 120) == "0,255,0", "green before " .. edge .. ": " .. colour(edge - 2, 120))
    end
    if edge < 308 then
        assert(colour(edge + 2, 120) == "255,0,0", "track after " .. edge .. ": " .. colour(edge + 2, 120))
    end
end

drive.frames(1)
assert(colour(300, 120) == "0,255,0", "a new bar is full")
bar:runAction(QZProgressMoveTo:create(1, 100, 0))
local values = {}
for _ = 1, 6 do
    drive.frames(1, 250)
    showsValue()
    values[#values + 1] = bar:getValue()
end
for step = 2, #values do
    assert(values[step] <= values[step - 1], "the value falls")
end
assert(bar:getValue() == 0 and bar:getNumberOfRunningActions() == 0, "empty at the end")
assert(values[1] > 0 and values[1] < 100, "a step on the way: " .. values[1])
assert(announced >= 4, "each step is announced: " .. announced)
assert(colour(111, 120) == "255,0,0", "nothing green at 0")

bar:runAction(QZProgressMoveTo:create(0.5, 100, 0):reverse())
drive.frames(4, 250)
assert(bar:getValue() == 100, "the reverse ends full")
showsValue()

bar:runAction(QZProgressEaseExponentialInOut:create(0.5, 100, 0))
drive.frames(4, 250)
assert(bar:getValue() > 0 and bar:getValue() < 0.1, "the eased action ends short: " .. bar:getValue())
assert(colour(110, 120) == "0,255,0" and colour(112, 120) == "255,0,0", "one point of green")
