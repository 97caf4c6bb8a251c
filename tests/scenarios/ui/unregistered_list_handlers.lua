-- The handlers of a list and of a tile list through the launcher: each is called while registered, and
-- once the script unregisters it, the same tap or scroll calls it no more.
local scene = drive.scene()

local function colourNodes(count, width, height)
    local items = QZArray:create()
    for number = 1, count do
        local item = eng.ColorNode:create()
        item:setContentSize(width, height)
        item:setColor({ r = 255, g = number * 5, b = 0 })
        items:addObject(item)
    end
    return items
end

local heard = {}
local function hear(name)
    return function() heard[#heard + 1] = name end
end
local function heardAll()
    local text = table.concat(heard, " ")
    heard = {}
    return text
end

-- A list of 40 rows of 40 in a view of 200x200 at (20, 60).
local list = QZList:create(colourNodes(40, 200, 38), { width = 200, height = 200 }, { width = 200, height = 40 }, 1)
list:setAnchorPoint({ x = 0, y = 0 })
list:setPosition(20, 60)
scene:addChild(list)
list:registerItemTapScriptFunc(hear("tap"))
list:registerIntervalScriptFunc(5, hear("interval"))
drive.frames(1)

-- Scrolling to either end moves the far edge more than five rows from where it began.
local function scrollBothWays()
    list:scrollToBottom(false)
    drive.frames(2)
    list:scrollToTop(false)
    drive.frames(2)
end

drive.tap(120, 240)
assert(heardAll() == "tap", "the list's tap")
scrollBothWays()
assert(heardAll():find("^interval"), "the list's interval")

list:unregisterItemTapScriptFunc()
list:unregisterIntervalScriptFunc()
drive.tap(120, 240)
scrollBothWays()
local after = heardAll()
assert(after == "", "the list after its handlers went: " .. after)

-- A tile list of 400 items, four to a row of 50, in a view of 200x150 at (260, 60).
local tiles = QZTileList:create(colourNodes(400, 46, 46), { width = 200, height = 150 }, 50, 4, 4, false)
tiles:setPosition(260, 60)
scene:addChild(tiles)
local container = tiles:getTileList()
tiles:registerItemTapScriptFunc(hear("tap"))
tiles:registerItemCreateFunc(0, hear("create"))
drive.frames(1)

local function tapAndScroll()
    local offset = container:getContentOffset()
    drive.tap(285, 185)
    container:setContentOffset({ x = offset.x, y = offset.y + 500 }, false)
    drive.frames(2)
end

tapAndScroll()
local before = heardAll()
assert(before:find("tap") and before:find("create"), "the tile list's handlers: " .. before)

tiles:unregisterItemTapScriptFunc()
tiles:unregisterItemCreateFunc()
tapAndScroll()
after = heardAll()
assert(after == "", "the tile list after its handlers went: " .. after)

-- Objects that skipped their set-up let their handlers go too.
QZList:new():unregisterItemTapScriptFunc()
QZList:new():unregisterIntervalScriptFunc()
QZTileList:new():unregisterItemTapScriptFunc()
QZTileList:new():unregisterItemCreateFunc()
