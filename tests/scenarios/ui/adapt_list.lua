-- An adaptive list through the launcher, as a game builds one: rows of four heights, each a component
-- with a tap handler over a coloured fill. The first rows show from the view's top, cut at its edges; a
-- tap reaches the row under the finger; a slow drag comes to rest with a row's top on the view's top
-- edge; a fling carries the list further, and the in-show handler follows it with 1-based rows. The
-- screenshot goes to ADAPT_LIST_SCREENSHOT when it is set.
local scene = drive.scene()
local COLOURS = { { r = 220, g = 40, b = 40 }, { r = 40, g = 200, b = 60 }, { r = 40, g = 70, b = 220 } }
local GAP, VIEW = 4, { width = 200, height = 200 }

local items, tops, tapped = QZArray:create(), {}, nil
local distance = 0
for index = 1, 30 do
    local height = 30 + (index % 4) * 15
    local row = QZUIComponent:create()
    row:setContentSize({ width = VIEW.width, height = height })
    local fill = eng.ColorNode:create()
    fill:setContentSize(VIEW.width, height)
    fill:setColor(COLOURS[(index - 1) % 3 + 1])
    row:addChild(fill)
    row:registerScriptFunc(function(map)
        assert(map.self == row, "the tap handler gets its row")
        tapped = index
    end)
    items:addObject(row)
    tops[index] = distance
    distance = distance + height + GAP
end

local list = QZAdaptList:create(items, VIEW, GAP, true)
list:setPosition(140, 60)
scene:addChild(list)
local shown = {}
list:registerInShowCellsFunc(function(map)
    assert(map.self == list:getAdaptList(), "the in-show handler gets the container")
    shown = { top = map.topIndex, bottom = map.bottomIndex }
end)
local container = list:getAdaptList()
local content = container:getContentSize().height
assert(content == distance - GAP, "content " .. content)
drive.frames(1)

local function colourAt(x, y)
    local r, g, b = drive.pixel(x, y)
    for index, colour in ipairs(COLOURS) do
        if math.abs(r - colour.r) < 8 and math.abs(g - colour.g) < 8 and math.abs(b - colour.b) < 8 then
            return index
        end
    end
    return 0
end

-- Row 1 (45 points, red) at the top of the view, row 2 (green) below it; nothing above the view.
assert(colourAt(240, 255) == 1, "row 1 at the top")
assert(colourAt(240, 205) == 2, "row 2 below it")
assert(colourAt(240, 265) == 0, "above the view")
assert(colourAt(100, 200) == 0, "beside the view")

drive.tap(240, 205)
assert(tapped == 2, "tapped " .. tostring(tapped))

-- The row whose top, or whose bottom just above the view, lies on the view's top edge.
local function topRow()
    local y = container:getContentOffset().y
    local fromTop = content - VIEW.height + y
    for index, top in ipairs(tops) do
        if math.abs(top - fromTop) < 0.01 or math.abs(top - GAP - fromTop) < 0.01 then
            return index
        end
    end
end

-- A slow drag up by 70 points, released almost at rest: the view snaps to a row's edge.
drive.touch("down", 240, 100)
for step = 1, 7 do
    drive.touch("move", 240, 100 + step * 10)
end
drive.touch("move", 240, 170.5)
drive.touch("up", 240, 170.5)
drive.frames(40)
local row = topRow()
assert(row and row > 1, "after the drag the top edge lies on no row's top: " .. container:getContentOffset().y)
assert(shown.top == row, "the in-show handler says " .. tostring(shown.top) .. ", the view shows " .. row)
assert(tapped == 2, "the drag tapped a row")

-- A fling: fast moves, then let go; the list slides on and rests on a row's edge again.
drive.touch("down", 240, 80)
for step = 1, 4 do
    drive.touch("move", 240, 80 + step * 40)
end
drive.touch("up", 240, 240)
drive.frames(240)
local flung = topRow()
local offset = container:getContentOffset().y
assert(offset == 0 or (flung and flung > row + 3), "after the fling: row " .. tostring(flung) .. ", offset " .. offset)
assert(shown.top > row + 3 and shown.bottom >= shown.top, "in show " .. shown.top .. "-" .. shown.bottom)
local r, g, b = drive.pixel(240, 255)
assert(r + g + b > 200, "the top of the view is empty after the fling")
local rows = list:getInShowCells()
assert(rows.x + 1 == shown.top and rows.y + 1 == shown.bottom, "the rows in show, 0-based: " .. rows.x .. "-" .. rows.y)
if os.getenv("ADAPT_LIST_SCREENSHOT") then
    drive.screenshot(os.getenv("ADAPT_LIST_SCREENSHOT"))
end
