-- A touch whose point in the world lies further than int reaches: a virtual screen as wide as a float
-- puts the middle of the screen there. A finger trail's handler still hears it, with 0 for each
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

drive.frames(1)
drive.tap(1.5e38, 1e38)
drive.frames(2)
expect(table.concat(touched, " "), "0,0", "the touch's point")
