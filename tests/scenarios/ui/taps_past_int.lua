-- A virtual screen as wide as a float has points of the world further than int reaches. A tap there on
-- a component, and one beside it on a finger trail, still reach their handlers, with 0 for each
-- coordinate past int.
local expect = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/expect.lua")
local scene = drive.scene()
ResolutionManager:getInstance():setVirtualScreenWidth(3e38)

local folder = eng.FileUtils:getInstance():getWritablePath() .. "update/Image/"
os.execute("mkdir -p '" .. folder .. "'")
local sparks = assert(io.open(folder .. "sparks.json", "wb"))
sparks:write('{"emissionRate": 60, "life": 0.5, "startSize": 4, "endSize": 4}')
sparks:close()
local trail = QZTouchControl:create("Image/sparks.json")
trail:setContentSize({ width = 3e38, height = 3e38 })
scene:addChild(trail)
local touched = {}
trail:registerTouchBeganHandler(function(map)
    touched[#touched + 1] = map.touchX .. "," .. map.touchY
end)

local area = QZUIComponent:create()
area:setContentSize({ width = 1e37, height = 1e37 })
area:setPosition(1.45e38, 0.95e38)
scene:addChild(area)
local heard = {}
area:registerScriptFunc(function(map)
    heard[#heard + 1] = map.stageX .. "," .. map.stageY
end)

drive.frames(1)
drive.tap(1.5e38, 1e38)
drive.tap(2.5e38, 1.5e38)
drive.frames(2)
expect(table.concat(heard, " "), "0,0", "the tap's point")
expect(table.concat(touched, " "), "0,0", "the touch's point")
