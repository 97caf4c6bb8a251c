-- Frames read back: a coloured rectangle at its place, under the design area's projection, and the
-- count of draw calls and textures.
local function near(actual, expected, what)
    assert(math.abs(actual - expected) <= 1, what .. ": " .. actual .. " instead of " .. expected)
end

local scene = drive.scene()
drive.frames(1)
local r, g, b, a = drive.pixel(10, 10)
assert(r == 0 and g == 0 and b == 0 and a == 255, "the empty scene is black")
assert(drive.stats().drawCalls == 0)

local box = eng.ColorNode:create()
box:setContentSize(100, 50)
box:setPosition(200, 100)
box:setColor({r = 255, g = 128, b = 0})
scene:addChild(box)
local half = eng.ColorNode:create()
half:setContentSize(20, 20)
half:setPosition(400, 300)
half:setOpacity(128)
scene:addChild(half)
drive.frames(1)

r, g, b = drive.pixel(250, 125)
assert(r == 255 and g == 128 and b == 0, "inside: " .. r .. " " .. g .. " " .. b)
r, g, b = drive.pixel(199, 125)
assert(r == 0 and g == 0 and b == 0, "left of the box")
r, g, b = drive.pixel(250, 151)
assert(r == 0 and g == 0 and b == 0, "above the box")
-- White at half opacity over black.
r = drive.pixel(410, 310)
near(r, 128, "blended")
assert(drive.stats().drawCalls == 2)
assert(type(drive.stats().textures) == "number")

-- Nothing changed: the same frame again.
drive.frames(2)
r, g, b = drive.pixel(250, 125)
assert(r == 255 and g == 128 and b == 0)

box:setPosition(0, 0)
drive.frames(1)
r = drive.pixel(250, 125)
assert(r == 0, "the box has moved away")
r = drive.pixel(50, 25)
assert(r == 255, "to the origin")

local ok, message = pcall(drive.pixel, -1, 5)
assert(not ok and message:find("a point inside the frame", 1, true), tostring(message))

local path = os.tmpname()
drive.screenshot(path)
local file = assert(io.open(path, "rb"))
local png = file:read("*a")
file:close()
os.remove(path)
assert(png:sub(1, 8) == "\137PNG\r\n\26\n", "a PNG")
-- Width and height, big-endian, in the header: the frame is 480x320.
assert(png:sub(17, 24) == "\0\0\1\224\0\0\1\64", "of the frame's size")
ok, message = pcall(drive.screenshot, "/no/such/folder/shot.png")
assert(not ok and message:find("cannot write", 1, true), tostring(message))

eng.GLProgramCache:getInstance():loadOutGlowShader()
