-- Lists given numbers from a script past what their measures hold: a dot gap at the ends of int, a
-- current page far off, a grid of infinite width, a tile count past the most and an offset further than
-- any line or no number at all. Each answers as stated and the frame after it still draws.
local expect = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/expect.lua")
local scene = drive.scene()
local VIEW = { width = 480, height = 200 }

local function items(count)
    local list = QZArray:create()
    for _ = 1, count do
        local item = eng.ColorNode:create()
        item:setContentSize(40, 40)
        list:addObject(item)
    end
    return list
end

-- The dots of pages added to a paged list lie the tab gap apart, also for a gap at either end of int.
for _, gap in ipairs({ -2 ^ 31, 2 ^ 31 - 1 }) do
    local pages = QZPageTileList:create(QZArray:create(), VIEW, 1, 2, 3, 4, false)
    scene:addChild(pages)
    pages:setPageTabitemGap(gap)
    pages:createNewPage(2)
    local first, second = pages:getChildByTag(101):getPositionX(), pages:getChildByTag(102):getPositionX()
    assert(math.abs(second - first - gap) <= 1e-6 * math.abs(gap),
           "dots " .. gap .. " apart: " .. first .. ", " .. second)
    drive.frames(1)
    pages:removeFromParent()
end

-- A current page set far off is the nearest page a list can have, and the list still jumps from it.
for _, case in ipairs({ { -2 ^ 31, 1 }, { 2 ^ 31 - 1, 10000 } }) do
    local pages = QZPageTileList:create(items(6), VIEW, 3, 2, 3, 4, false)
    scene:addChild(pages)
    pages:setCurrentPage(case[1])
    expect(pages:getCurrentPageLua(), case[2], "the page set as " .. case[1])
    pages:jumpToPage(2)
    pages:needLayout()
    drive.frames(1)
    pages:removeFromParent()
end

-- A tap on a cell names its item; once the grid is infinitely wide, a tap lies on no cell.
local wide = QZPageTileList:create(items(6), VIEW, 1, 2, 3, 4, false)
scene:addChild(wide)
local tapped = {}
wide:registerItemTapScriptFunc(function(map)
    tapped[#tapped + 1] = map.itemTapIndex
end)
drive.frames(1)
drive.tap(20, 180)
drive.frames(2)
expect(#tapped, 1, "the taps on a cell")
wide:setViewSize({ width = 1 / 0, height = VIEW.height })
wide:calculateCellSize()
drive.tap(20, 180)
drive.frames(2)
expect(#tapped, 1, "the taps on a grid of infinite width")
wide:removeFromParent()

-- A tile list of more items a line than any has, or of no number of them, is not made.
for _, count in ipairs({ 1 / 0, 1e300, 2 ^ 31, 0 / 0 }) do
    expect(QZTileList:create(items(4), VIEW, 40, count, 4, false), nil, "a tile list of " .. count .. " a line")
end

-- A tile list's container scrolled further than any line, or to no number, begins at no item.
local tiles = QZTileList:create(items(40), VIEW, 40, 4, 4, false)
scene:addChild(tiles)
local container = tiles:getTileList()
for _, y in ipairs({ 1e30, -1e30, 2 ^ 40, 0 / 0 }) do
    container:setContentOffset({ x = 0, y = y })
    expect(container:updateBeginIndex(), -1, "the first item at an offset of " .. y)
    drive.frames(1)
end
