-- A list whose items hold the node it stands in keeps its place: each kind of list is put in a holder
-- on the scene, its items are then given again with the holder first, and as that item comes into
-- view the list, the holder and the scene stay as they were, and the list's other items still show in
-- their cells.
local scene = drive.scene()
local VIEW = { width = 200, height = 200 }
local GREEN = { r = 40, g = 200, b = 60 }

local function items(holder)
    local array = QZArray:create()
    if holder then
        array:addObject(holder)
    end
    for _ = 1, 6 do
        local item = eng.ColorNode:create()
        item:setContentSize(100, 100)
        item:setColor(GREEN)
        array:addObject(item)
    end
    return array
end

local function reload(list, array)
    list:setDataList(array)
    list:reloadData()
end
local function layOut(list, array)
    list:setDataList(array)
    list:needLayout()
end

local function column(array)
    local list = QZList:create(array, VIEW, { width = 100, height = 100 }, 1)
    list:setAnchorPoint({ x = 0, y = 0 })
    return list
end
-- Each list, how its items are given again, and where its second item shows when not at the top right.
local BELOW = { x = 190, y = 110 }
local cases = {
    { name = "a list", build = column, reload = reload, next = BELOW },
    { name = "a tile list",
      build = function(array) return QZTileList:create(array, VIEW, 100, 2, 0, false) end,
      reload = reload },
    { name = "an adaptive list",
      build = function(array) return QZAdaptList:create(array, VIEW, 0, true) end,
      reload = reload, next = BELOW },
    { name = "a page view",
      build = function(array) return QZPageView:create(array, VIEW, 2, 2, 0, false) end,
      reload = layOut },
    { name = "a paged tile list",
      build = function(array) return QZPageTileList:create(array, VIEW, 2, 2, 2, 0, false) end,
      reload = layOut },
}

for _, case in ipairs(cases) do
    local holder = eng.Node:create()
    -- Of an item's size, so that every list gives it a cell of its own.
    holder:setContentSize(100, 100)
    scene:addChild(holder)
    local list = case.build(items())
    list:setPosition(140, 60)
    holder:addChild(list)
    drive.frames(1)
    case.reload(list, items(holder))
    drive.frames(2)
    assert(list:getParent() == holder and holder:getParent() == scene,
           case.name .. " keeps its place under the holder")
    -- The holder's cell is the first, at the top left; the next item shows beside it, at the top right,
    -- or below it in a list of one column.
    local next = case.next or { x = 290, y = 210 }
    local r, g, b = drive.pixel(next.x, next.y)
    assert(math.abs(r - GREEN.r) < 8 and math.abs(g - GREEN.g) < 8 and math.abs(b - GREEN.b) < 8,
           case.name .. " shows its other items: " .. r .. "," .. g .. "," .. b)
    holder:removeFromParent()
end
