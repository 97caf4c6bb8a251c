-- Boxes and images through the launcher: a row of blocks, laid out when it is first drawn, with their
-- tops aligned and a gap between them; and an invisible image over one of them that tells taps, double
-- taps and long presses apart by the frames' clock.
local Pictures = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/pictures.lua")
local colour = Pictures.colourAt
local expect = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/expect.lua")
local scene = drive.scene()
local function block(width, height, color)
    local node = eng.ColorNode:create()
    node:setContentSize(width, height)
    node:setColor(color)
    return node
end

-- Builds the screen, plays it, and takes it down again.
local function play()
    local row = QZHBox:create(0, 1, 10, {x = 0, y = 0})
    row:setPosition(100, 100)
    row:addChild(block(50, 40, {r = 255, g = 0, b = 0}))
    row:addChild(block(30, 20, {r = 0, g = 255, b = 0}))
    scene:addChild(row)
    drive.frames(1)
    expect(row:getContentSize().width .. "x" .. row:getContentSize().height, "90x40", "the row's size")
    expect(colour(125, 120), "255,0,0", "the first block")
    expect(colour(175, 130), "0,255,0", "the second block, at the top")
    expect(colour(175, 110), "0,0,0", "below the second block")
    expect(colour(155, 130), "0,0,0", "the gap")

    local heard = {}
    local area = QZImage:create("")
    area:setScale(15)
    area:setPosition(175, 130)
    scene:addChild(area)
    area:registerScriptFunc(function(map) heard[#heard + 1] = map.self == area and "tap" or "?" end)
    area:registerDoubleScriptFunc(function() heard[#heard + 1] = "double" end)
    area:registerLongScriptFunc(function() heard[#heard + 1] = "long" end)
    drive.frames(1)
    expect(colour(175, 130), "0,255,0", "the image shows nothing")

    drive.tap(175, 130)
    drive.frames(5)
    drive.tap(188, 142)
    drive.frames(20)
    drive.touch("down", 175, 130)
    drive.frames(70)
    drive.touch("up", 175, 130)
    drive.tap(200, 130)
    expect(table.concat(heard, " "), "tap double long", "the gestures")
    row:removeFromParent()
    area:removeFromParent()
end

local function settled()
    collectgarbage()
    collectgarbage()
    drive.frames(2)
    return drive.stats()
end

-- The first screen makes what stays for good, such as the shared transparent texture; the second one
-- leaves nothing behind.
play()
local before = settled()
play()
local after = settled()
expect(after.listeners, before.listeners, "listeners")
expect(after.handlers, before.handlers, "handler ids")
expect(after.objects, before.objects, "objects")
expect(after.textures, before.textures, "textures")
