-- A sprite animation as a game plays it: made from a file in the writable folder, stepping one frame a
-- tick, tapped inside and outside its collision rectangle, and switched to another file whose image
-- arrives later through the texture manager's download event; after a restart of the game the file is
-- still cached, with its textures, though the engine's texture cache has gone.
local Pictures = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/pictures.lua")
local colour = Pictures.colourAt
local files = eng.FileUtils:getInstance()
local root = files:getWritablePath() .. "update/"

local SpriteFiles = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/sprite_files.lua")
local write = SpriteFiles.write
local i8, i16, i32, rect, name8 = SpriteFiles.i8, SpriteFiles.i16, SpriteFiles.i32, SpriteFiles.rect,
    SpriteFiles.name8

-- An image whose every row has the colours of `row`, one {r, g, b} for each pixel.
local function image(width, height, row)
    return Pictures.image(width, height, function(x) return unpack(row[x + 1]) end)
end

-- One image of two 2x2 tiles; frame 0 shows the left tile and can be hit, frame 1 the right one.
-- "walk" plays 0 1 0 1, "idle" frame 1 alone.
local function sprite(imageName)
    local tile = SpriteFiles.tile
    return i32(0x53505833) .. i8(13)
        .. i16(1) .. i16(0) .. i16(0) .. i16(0) .. name8(imageName)
        .. i16(1) .. i8(2) .. i16(0) .. i16(2) .. rect(0, 0, 2, 2) .. rect(2, 0, 4, 2)
        .. i16(2)
        .. i32(0) .. rect(0, 0, 2, 2) .. i16(1) .. tile(0) .. i16(1) .. rect(0, 0, 2, 2)
        .. i32(0) .. rect(0, 0, 2, 2) .. i16(1) .. tile(1) .. i16(0)
        .. i16(2)
        .. name8("walk") .. i8(0) .. rect(0, 0, 0, 0) .. i16(0) .. i16(4) .. i16(0) .. i16(1) .. i16(0) .. i16(1)
        .. i16(1) .. i16(4) .. "hand" .. i32(3) .. i32(4)
        .. name8("idle") .. i8(0) .. rect(0, 0, 0, 0) .. i16(0) .. i16(1) .. i16(1) .. i16(0)
end

local red, green, blue, white = {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}
write("Image/Model/hero/hero.sprite", sprite("hero.tga"))
write("Image/Model/hero/hero.tga", image(4, 2, {red, red, green, green}))
write("Image/Model/mage/hero.sprite", sprite("mage.tga"))

if drive.boots == 2 then
    os.remove(root .. "Image/Model/hero/hero.sprite")
    os.remove(root .. "Image/Model/hero/hero.tga")
    local scene = drive.scene()
    local node = SPX_Manager:CreateSprite("Image/Model/hero/hero.sprite")
    assert(node, "the file is cached: it is not read again")
    node:setScale(40)
    node:setPosition({x = 100, y = 250})
    node:SetAction("idle")
    scene:addChild(node)
    drive.frames(1)
    assert(colour(100, 170) == "0,255,0", "the cached texture still draws: " .. colour(100, 170))
    return
end

local scene = drive.scene()
local node = SPX_Manager:CreateSpriteBySprite("Image/Model/hero/hero.sprite", false)
assert(node and node:GetActionCount() == 2, "the file loads")
node:setScale(40)
-- A control scales about the middle of its content, the frame's size: the frame's 2x2 tile covers
-- (61, 131) to (141, 211).
node:setPosition({x = 100, y = 250})
scene:addChild(node)
node:SetAction("walk")

drive.frames(1)
local shown = { colour(100, 170) }
for _ = 1, 3 do
    drive.frames(1)
    shown[#shown + 1] = colour(100, 170)
end
-- The first tick moves to frame 1 at once: no entry carries a delay.
assert(table.concat(shown, " ") == "0,255,0 255,0,0 0,255,0 255,0,0", table.concat(shown, " "))
assert(drive.stats().drawCalls == 1, "one tile, one draw call")
local point, found = node:getCustomPointByKey("hand")
assert(found and point.x == 3 and point.y == 4)

-- Frame 0 can be hit; frame 1 has no rectangle, so the frame's bounds count.
node:gotoAndStop(0)
local taps, outside = {}, 0
node:registerScriptFunc(function(t) taps[#taps + 1] = math.floor(t.x) .. "," .. math.floor(t.y) end)
node:registerTouchOutsideHandle(function() outside = outside + 1 end)
drive.frames(1)
drive.tap(80, 150)
drive.tap(300, 100)
assert(table.concat(taps, " ") == "80,150", table.concat(taps, " "))
assert(outside == 1, "the touch outside is reported")
drive.screenshot(files:getWritablePath() .. "spx_hero.png")

-- Another file, whose image is missing: the node keeps its file, reports the image and waits.
local asked, ended = {}, 0
TextureManager:getInstance():registerDownloadResHandler(function(t) asked[#asked + 1] = t.fileName end)
node:registerAsyncLoadEndHandle(function(t)
    assert(t.self == node)
    ended = ended + 1
end)
node:setSource("Image/Model/mage/hero.sprite")
assert(node:getSource() == "Image/Model/hero/hero.sprite")
assert(table.concat(asked, " ") == "Image/Model/mage/mage.tga", table.concat(asked, " "))
drive.frames(2)
assert(ended == 0)

write("Image/Model/mage/mage.tga", image(4, 2, {blue, blue, white, white}))
TextureManager:getInstance():notifyDownload("Image/Model/mage/mage.tga")
drive.wait(function() return ended == 1 end)
assert(node:getSource() == "Image/Model/mage/hero.sprite")
node:gotoAndStop(0)
drive.frames(1)
assert(colour(100, 170) == "0,0,255", "the new file shows: " .. colour(100, 170))
drive.frames(3)
assert(ended == 1, "the load-end handler runs once")
drive.screenshot(files:getWritablePath() .. "spx_mage.png")

Quazel:getInstance():purgeGame()
drive.frames(1)
error("the restart did not happen")
