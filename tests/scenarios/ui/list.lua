-- A list of prepared items through the launcher: item 1 shows at the top, a tap reports its item from 1
-- and keeps the selection, a drag and a fling scroll it while the items keep their colours in their
-- cells, only the cells of the view exist, and what lies outside the view is cut.
local files = eng.FileUtils:getInstance()
local scene = drive.scene()

local COUNT, HEIGHT = 40, 40
-- Item n is red when n is odd and blue when it is even, its green the item's number times 5.
local function colourOf(number)
    return { r = number % 2 == 1 and 255 or 0, g = number * 5, b = number % 2 == 0 and 255 or 0 }
end
local items = QZArray:create()
for number = 1, COUNT do
    local item = eng.ColorNode:create()
    item:setContentSize(200, HEIGHT - 2)
    item:setColor(colourOf(number))
    items:addObject(item)
end
local list = QZList:create(items, { width = 200, height = 200 }, { width = 200, height = HEIGHT }, 1)
-- The position is that of the anchor on the view's rectangle: here its lower left corner.
list:setAnchorPoint({ x = 0, y = 0 })
list:setPosition(140, 60)
scene:addChild(list)
list:setSelectabled(true)
local tapped = {}
list:registerItemTapScriptFunc(function(map)
    assert(map.self == list, "the handler gets the list")
    table.insert(tapped, string.format("%d:%d,%d", map.itemTapIndex, map.selectedIndex, map.lastSelectedIndex))
end)
drive.frames(1)

-- The item that the list shows at a point of the world, by its colour.
local function itemAt(x, y)
    local r, g, b = drive.pixel(x, y)
    local number = math.floor(g / 5 + 0.5)
    assert(r == (number % 2 == 1 and 255 or 0) and b == (number % 2 == 0 and 255 or 0),
           string.format("at %d,%d: %d,%d,%d is no item", x, y, r, g, b))
    return number
end

assert(itemAt(240, 250) == 1 and itemAt(240, 215) == 2 and itemAt(240, 65) == 5, "the top items")
local r, g, b = drive.pixel(240, 270)
assert(r == 0 and g == 0 and b == 0, "above the view: " .. r .. "," .. g .. "," .. b)
drive.screenshot((os.getenv("QUAZEL_SHOTS") or files:getWritablePath()) .. "/list_top.png")

drive.tap(240, 250)
drive.tap(240, 175)
assert(table.concat(tapped, " ") == "1:1,0 3:3,1", "taps: " .. table.concat(tapped, " "))

-- A slow drag of 3 items' height moves the content with the finger: item 4 at the top.
drive.touch("down", 240, 100)
for step = 1, 6 do
    drive.touch("move", 240, 100 + step * 20)
end
-- Held still before the lift: nothing to slide on with.
drive.touch("move", 240, 220)
drive.touch("up", 240, 220)
drive.frames(2)
local offset = list:getTableView():getContentOffset().y
drive.frames(120)
local top = itemAt(240, 250)
assert(top == 4, "after the drag, item " .. top .. " at the top, offset " .. offset)
assert(#tapped == 2, "the drag tapped")

-- A fling: three quick moves, then the content slides on.
drive.touch("down", 240, 80)
drive.touch("move", 240, 120)
drive.touch("move", 240, 170)
drive.touch("move", 240, 230)
drive.touch("up", 240, 230)
local flung = list:getTableView():getContentOffset().y
drive.frames(300)
local settled = list:getTableView():getContentOffset().y
assert(settled > flung + 50, "the fling slid from " .. flung .. " to " .. settled)
local lower = itemAt(240, 250)
assert(lower > top + 5, "after the fling, item " .. lower .. " at the top")
drive.screenshot((os.getenv("QUAZEL_SHOTS") or files:getWritablePath()) .. "/list_flung.png")

-- Only the cells of the view, however far it went.
local view = list:getTableView()
assert(view:getCellsInUseCount() <= 6 and view:getCellsInUseCount() + view:getFreeCellCount() <= 6,
       "cells: " .. view:getCellsInUseCount() .. " in use, " .. view:getFreeCellCount() .. " free")
drive.tap(240, 250)
assert(tapped[3] == string.format("%d:%d,3", lower, lower), "the tap after the fling: " .. tostring(tapped[3]))

-- Back to the top, animated, and a tap past the last item of a short list taps nothing.
list:scrollToTop(true)
drive.frames(30)
assert(itemAt(240, 250) == 1, "back at the top")
while items:count() > 3 do
    items:removeObjectAtIndex(items:count() - 1)
end
list:reloadData()
drive.frames(1)
drive.tap(240, 80)
assert(#tapped == 3, "a tap below the last item: " .. tostring(tapped[4]))
r, g, b = drive.pixel(240, 80)
assert(r == 0 and g == 0 and b == 0, "below the last item: " .. r .. "," .. g .. "," .. b)
