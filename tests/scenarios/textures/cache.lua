-- The texture cache as a script sees it: a synchronous load, an asynchronous one whose handler runs once
-- on a later frame, the default image for a missing file, the count of live textures, and the loading
-- scene.
local files = eng.FileUtils:getInstance()
local folder = files:getWritablePath() .. "update/Image/"
os.execute("mkdir -p '" .. folder .. "'")

local Pictures = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/pictures.lua")

-- An image of opaque red; with `blueBelow`, its lower half is blue.
local function writeImage(name, width, height, blueBelow)
    Pictures.write(folder .. name, Pictures.image(width, height, function(x, y)
        if blueBelow and y * width + x + 1 > width * height / 2 then
            return 0, 0, 255
        end
        return 255, 0, 0
    end))
end
writeImage("red.tga", 4, 2)
writeImage("blue.tga", 2, 2)

local cache = eng.TextureCache:getInstance()
local before = drive.stats().textures
local red = cache:addImage("Image/red.tga")
assert(red and red:getPixelsWide() == 4 and red:getPixelsHigh() == 2, "the image loads")
assert(cache:addImage("Image/red.tga") == red, "a second load finds the cached texture")
assert(drive.stats().textures == before + 1, "one texture is alive")

local calls = 0
cache:addImageAsync(function() calls = calls + 1 end, "Image/blue.tga")
assert(calls == 0, "the handler waits for the loading thread")
drive.wait(function() return calls == 1 end)
drive.frames(3)
assert(calls == 1, "the handler is called once")
assert(cache:getTextureForKey("Image/blue.tga"):getPixelsWide() == 2, "the asynchronous texture is cached")
assert(cache:getTextureCount() == 2)

local asked = {}
TextureManager:getInstance():registerDownloadResHandler(function(t) asked[#asked + 1] = t.fileName end)
cache:addImage("Image/none.png")
assert(#asked == 1 and asked[1] == "Image/none.png", table.concat(asked, ", "))

cache:removeAllTextures()
assert(cache:getTextureCount() == 0 and cache:getTotalTextureMemory() == 0)
drive.frames(1)
assert(drive.stats().textures == before, "removed textures are destroyed")

-- The loading scene shows the reloading image at the middle of the window, over the game's scene.
local director = eng.Director:getInstance()
local game = drive.scene()
cache:createLoadingScene()
cache:restoreGameScene()
drive.frames(1)
assert(director:getRunningScene() == game, "without a reloading image no scene comes or goes")

writeImage("big.tga", 64, 32)
cache:setDefaultReloadingImage("Image/big.tga")
cache:createLoadingScene()
drive.frames(1)
assert(director:getRunningScene() ~= game, "the loading scene runs")
local size = director:getWinSize()
local r, g, b = drive.pixel(size.width / 2, size.height / 2)
assert(r == 255 and g == 0 and b == 0, "the middle shows the image: " .. r .. " " .. g .. " " .. b)
r, g, b = drive.pixel(size.width / 2 + 40, size.height / 2)
assert(r == 0 and g == 0 and b == 0, "the image keeps its size")
cache:restoreGameScene()
drive.frames(1)
assert(director:getRunningScene() == game, "the game's scene runs again")
r = drive.pixel(size.width / 2, size.height / 2)
assert(r == 0, "the image is gone")

-- A sprite from a file goes through the cache, and stands at its centre.
local sprite = eng.Sprite:create("Image/red.tga")
assert(sprite and sprite:getTexture(), "a sprite with its texture")
sprite:setPosition(100, 100)
game:addChild(sprite)
drive.frames(1)
r, g, b = drive.pixel(101, 100)
assert(r == 255 and g == 0 and b == 0, "the sprite's middle: " .. r .. " " .. g .. " " .. b)
r = drive.pixel(103, 100)
assert(r == 0, "beyond its half width")
assert(eng.Sprite:create("Image/nothing.png") == nil, "nothing to load, and no placeholder")

-- The image stands upright: its top row at the sprite's top.
writeImage("halves.tga", 2, 2, true)
local halves = eng.Sprite:create("Image/halves.tga")
halves:setScale(10)
halves:setPosition(200, 100)
game:addChild(halves)
drive.frames(1)
r, g, b = drive.pixel(200, 108)
assert(r > 240 and b < 15, "the upper half is red: " .. r .. " " .. g .. " " .. b)
r, g, b = drive.pixel(200, 92)
assert(r < 15 and b > 240, "the lower half is blue: " .. r .. " " .. g .. " " .. b)
