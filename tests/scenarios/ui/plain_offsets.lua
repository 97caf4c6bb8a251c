-- An offset set at once holds while a slide started before it is still under way, in every list that
-- moves its own view: the scroll view, the list, the tile list, the adaptive list, and the paged tile
-- list turned back by its script while the release of a drag settles on the next page. Each case
-- starts a slide, sets the other offset at once, and after the slide's time the list still stands
-- there, and what it shows is the item of that offset.
local scene = drive.scene()
local VIEW = { width = 200, height = 200 }

-- Items of 100 x 100 points, each in a colour of its own by its index from 0.
local function colour(index)
    return { r = 40 + index * 20, g = 200 - index * 15, b = 60 }
end
local function items(count, size)
    local array = QZArray:create()
    for index = 0, count - 1 do
        local item = eng.ColorNode:create()
        item:setContentSize(size or 100, size or 100)
        item:setColor(colour(index))
        array:addObject(item)
    end
    return array
end

local function same(offset, wanted)
    return math.abs(offset.x - wanted.x) < 0.5 and math.abs(offset.y - wanted.y) < 0.5
end

local function place(node)
    node:setPosition(140, 60)
    scene:addChild(node)
    drive.frames(2)
    return node
end

local cases = {
    {
        name = "a scroll view",
        build = function()
            local layer = eng.Layer:create()
            local fill = eng.ColorNode:create()
            fill:setContentSize(600, 200)
            fill:setColor(colour(3))
            layer:addChild(fill)
            local view = QZScrollView:create(layer, VIEW, { width = 600, height = 200 }, 0.2)
            view:setAnchorPoint({ x = 0, y = 0 })
            return place(view), view:getScrollView()
        end,
        slide = function(view) view:setContentOffset({ x = -400, y = 0 }, true) end,
        set = function(view) view:setContentOffset({ x = -200, y = 0 }, false) end,
        offset = { x = -200, y = 0 },
    },
    {
        name = "a list",
        build = function()
            local list = QZList:create(items(10), VIEW, { width = 200, height = 100 }, 1)
            list:setAnchorPoint({ x = 0, y = 0 })
            return place(list), list:getTableView()
        end,
        slide = function(list) list:scrollToBottom(true) end,
        -- The fourth item at the top: (0, 200 - (10 - 3) x 100).
        set = function(list) list:setCurrentIndex(3, false, true) end,
        offset = { x = 0, y = -500 },
        shows = 3,
    },
    {
        name = "a tile list",
        build = function()
            local list = QZTileList:create(items(20), VIEW, 100, 2, 0, false)
            return place(list), list:getTileList()
        end,
        slide = function(list) list:setCurrentIndex(18, true, 0) end,
        set = function(list) list:setCurrentIndex(4, false, 0) end,
        offset = { x = 0, y = -600 },
        shows = 4,
    },
    {
        name = "an adaptive list",
        build = function()
            local list = QZAdaptList:create(items(10), VIEW, 0, true)
            return place(list), list:getAdaptList()
        end,
        slide = function(list) list:scrollToBottom(true) end,
        set = function(list) list:scrollToTop(false) end,
        offset = { x = 0, y = -800 },
        shows = 0,
    },
}

for _, case in ipairs(cases) do
    local list, view = case.build()
    case.slide(list)
    drive.frames(1)
    assert(view:isScrolling(), case.name .. ": the slide is under way")
    case.set(list)
    drive.frames(30)
    local offset = view:getContentOffset()
    assert(same(offset, case.offset),
           case.name .. ": the offset is " .. offset.x .. "," .. offset.y .. ", not " .. case.offset.x .. "," ..
               case.offset.y)
    if case.shows then
        local r, g = drive.pixel(180, 210)
        local wanted = colour(case.shows)
        assert(math.abs(r - wanted.r) < 8 and math.abs(g - wanted.g) < 8,
               case.name .. ": the top shows " .. r .. "," .. g)
    end
    list:removeFromParent()
end

-- A paged tile list of three pages of one item: a drag of 150 points turns to the second page, and its
-- script turns it back while the release still settles.
local pages = QZPageTileList:create(items(3, 200), VIEW, 3, 1, 1, 0, false)
place(pages)
local view = pages:getScrollView():getScrollView()
drive.touch("down", 320, 160)
for step = 1, 4 do
    drive.touch("move", 320 - 150 * step / 4, 160)
end
drive.touch("up", 170, 160)
assert(pages:getCurrentPage() == 1, "the drag turns a page")
assert(view:isScrolling(), "the release settles")
pages:jumpToPage(1)
drive.frames(30)
local offset = view:getContentOffset()
assert(pages:getCurrentPage() == 0 and same(offset, { x = 0, y = 0 }),
       "the list stands on page " .. pages:getCurrentPage() .. " at " .. offset.x)
local r, g = drive.pixel(180, 160)
assert(math.abs(r - colour(0).r) < 8 and math.abs(g - colour(0).g) < 8, "the first page shows " .. r .. "," .. g)
