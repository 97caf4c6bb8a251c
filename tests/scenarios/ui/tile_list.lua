-- A tile list of 3000 coloured items through the launcher: each cell in view shows its own item's colour,
-- a drag moves the rows with the finger, a fling slides on and comes to rest, a tap reports the item under
-- the finger and its selection, and the handler of the scroll's end gets the list's container.
local scene = drive.scene()

local COUNT, PER_LINE, EXTENT, GAP = 3000, 4, 76, 4
local ORIGIN, VIEW = { x = 80, y = 40 }, { width = 320, height = 240 }

local function colour(index)
    return { r = (index * 67) % 200 + 40, g = (index * 29) % 200 + 40, b = (index * 13) % 200 + 40 }
end

local items = QZArray:create()
for index = 0, COUNT - 1 do
    local item = eng.ColorNode:create()
    item:setContentSize(EXTENT, EXTENT)
    item:setColor(colour(index))
    items:addObject(item)
end

local list = QZTileList:create(items, VIEW, EXTENT, PER_LINE, GAP, false)
list:setPosition(ORIGIN.x, ORIGIN.y)
list:setSelectabled(true)
scene:addChild(list)
local container = list:getTileList()

local taps = {}
list:registerItemTapScriptFunc(function(map)
    assert(map.self == list, "the handler gets the list")
    taps[#taps + 1] = map.itemTapIndex .. ":" .. map.selectedIndex .. "/" .. map.lastSelectedIndex
end)
local ends = 0
list:registerScrollEndedScriptFunc(function(map)
    assert(map.self == container, "the scroll's end names the container")
    ends = ends + 1
end)

-- The middle of the 0-based item's cell in the world, where the content now stands.
local function middle(index)
    local offset = container:getContentOffset()
    local height = container:getContainer():getContentSize().height
    local line, place = math.floor(index / PER_LINE), index % PER_LINE
    return ORIGIN.x + offset.x + place * (EXTENT + GAP) + EXTENT / 2,
           ORIGIN.y + offset.y + height - line * (EXTENT + GAP) - EXTENT / 2
end

local function near(a, b) return math.abs(a - b) <= 2 end

-- Every item whose middle lies in the view shows its colour there.
local function looksRight(where)
    local seen = 0
    for index = 0, COUNT - 1 do
        local x, y = middle(index)
        if y > ORIGIN.y + 4 and y < ORIGIN.y + VIEW.height - 4 then
            local r, g, b = drive.pixel(x, y)
            local want = colour(index)
            assert(near(r, want.r) and near(g, want.g) and near(b, want.b),
                   where .. ": item " .. index .. " shows " .. r .. "," .. g .. "," .. b)
            seen = seen + 1
        elseif y < ORIGIN.y - EXTENT then
            break
        end
    end
    assert(seen >= 8, where .. ": only " .. seen .. " items in view")
end

drive.frames(1)
looksRight("at the top")
-- Just above the view nothing is drawn.
local r, g, b = drive.pixel(200, ORIGIN.y + VIEW.height + 10)
assert(r == 0 and g == 0 and b == 0, "above the view: " .. r .. "," .. g .. "," .. b)

-- A slow drag upwards: the rows follow the finger, then the view shows the rows further on.
local before = container:getContentOffset().y
drive.touch("down", 240, 60)
for step = 1, 10 do
    drive.touch("move", 240, 60 + step * 15)
end
drive.frames(10)
drive.touch("up", 240, 210)
drive.frames(120)
local after = container:getContentOffset().y
assert(after > before + 140, "the drag moved from " .. before .. " to " .. after)
assert(#taps == 0, "the drag tapped")
drive.frames(2)
assert(ends == 1, "scroll ends after the drag: " .. ends)
looksRight("after the drag")

-- A fling: a quick stroke, and the content slides on after the finger has left.
drive.touch("down", 240, 50)
drive.touch("move", 240, 120)
drive.touch("move", 240, 200)
drive.touch("up", 240, 260)
local released = container:getContentOffset().y
drive.frames(5)
assert(container:getContentOffset().y > released + 20, "the fling did not slide on")
drive.frames(300)
local rest = container:getContentOffset().y
drive.frames(5)
assert(container:getContentOffset().y == rest, "the fling did not come to rest")
assert(ends == 2, "scroll ends after the fling: " .. ends)
looksRight("after the fling")
drive.screenshot(eng.FileUtils:getInstance():getWritablePath() .. "tile_list.png")

-- A tap on an item in view reports it, 1-based, with the selection before it.
local first
for index = 0, COUNT - 1 do
    local _, y = middle(index)
    if y < ORIGIN.y + VIEW.height - EXTENT and y > ORIGIN.y + EXTENT then
        first = index
        break
    end
end
local x, y = middle(first)
drive.tap(x, y)
x, y = middle(first + 5)
drive.tap(x, y)
assert(#taps == 2, "taps: " .. #taps)
assert(taps[1] == string.format("%d:%d/0", first + 1, first + 1), "the first tap: " .. taps[1])
assert(taps[2] == string.format("%d:%d/%d", first + 6, first + 6, first + 1), "the second tap: " .. taps[2])
-- A tap in the gap between two cells reports nothing.
x, y = middle(first)
drive.tap(x + EXTENT / 2 + GAP / 2, y)
assert(#taps == 2, "a tap in a gap: " .. #taps)

-- Only the lines in view have cells, however long the list.
local cells = container:getChildrenCount() + container:getContainer():getChildrenCount()
assert(cells < 40, "cells: " .. cells)
