-- The paged lists through the launcher. A paged tile list of five pages of 2 x 3 coloured cells with its
-- dots: a drag past the page change distance turns one page and the script refills the window of
-- three pages, a fling still turns only one, a shorter drag springs back, and taps name items by their
-- index over all pages. Then a page view of 13 items: a swipe turns a page only when the finger lifts,
-- and a tap on its last page names the last item. Last, the dots of lists styled one after another.
local files = eng.FileUtils:getInstance()
local folder = files:getWritablePath() .. "update/Image/"
os.execute("mkdir -p '" .. folder .. "'")

local Pictures = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/pictures.lua")

-- A square image of one opaque colour.
local function writeImage(name, size, r, g, b)
    Pictures.plain(folder .. name, size, size, r, g, b)
end
writeImage("grey_dot.tga", 12, 90, 90, 90)
writeImage("gold_dot.tga", 12, 250, 200, 40)
local DOT = { x = 0, y = 0, width = 12, height = 12 }

-- The colour of each page's items, by absolute index.
local COLOURS = { { 220, 40, 40 }, { 40, 200, 60 }, { 50, 80, 230 }, { 230, 220, 40 }, { 200, 40, 200 } }
local PER_PAGE, PAGES = 6, 5
local function item(index)
    local node = eng.ColorNode:create()
    node:setContentSize({ width = 100, height = 100 })
    local colour = COLOURS[math.floor(index / PER_PAGE) % #COLOURS + 1]
    node:setColor({ r = colour[1], g = colour[2], b = colour[3] })
    return node
end

-- The window around a page (from 0), as the list reads it.
local function window(page)
    local first = page == 0 and 0 or (page == PAGES - 1 and page - 2 or page - 1)
    local items = QZArray:create()
    for index = first * PER_PAGE, math.min(first + 3, PAGES) * PER_PAGE - 1 do
        items:addObject(item(index))
    end
    return items
end

local function near(x, y, colour, what)
    local r, g, b = drive.pixel(x, y)
    assert(math.abs(r - colour[1]) < 12 and math.abs(g - colour[2]) < 12 and math.abs(b - colour[3]) < 12,
           what .. ": " .. r .. "," .. g .. "," .. b)
end

local function drag(fromX, toX, y, steps)
    drive.touch("down", fromX, y)
    for step = 1, steps do
        drive.touch("move", fromX + (toX - fromX) * step / steps, y)
    end
    drive.touch("up", toX, y)
end

local scene = drive.scene()
local list = QZPageTileList:create(window(0), { width = 320, height = 210 }, PAGES, 2, 3, 10, true)
list:setPosition(80, 30)
scene:addChild(list)
list:setPageTabStyle("Image/grey_dot.tga", "Image/gold_dot.tga", 40, 30, DOT, DOT)
local taps, changes = {}, {}
list:registerItemTapScriptFunc(function(map)
    assert(map.self == list, "the tap handler gets the list")
    taps[#taps + 1] = map.itemTapIndex
end)
list:registerPageChangeScriptFunc(function(map)
    changes[#changes + 1] = map.lastPage .. ">" .. map.currentPage
    list:setDataList(window(map.currentPage - 1))
end)
drive.frames(2)

-- Cells from (80, 140) and (80, 30 + 40): the first page is red, its dot gold and the next one grey.
near(130, 230, COLOURS[1], "the first cell")
near(180, 50, { 250, 200, 40 }, "the first dot")
near(210, 50, { 90, 90, 90 }, "the second dot")
drive.tap(130, 230)
drive.tap(350, 120)
assert(table.concat(taps, " ") == "1 6", "taps: " .. table.concat(taps, " "))

-- A drag of 80 points springs back; one of 150 turns a page, and the window follows.
drag(350, 270, 150, 4)
drive.frames(30)
assert(list:getCurrentPage() == 0 and #changes == 0, "a short drag turned to " .. list:getCurrentPage())
drag(350, 200, 150, 6)
drive.frames(30)
assert(table.concat(changes, " ") == "1>2", "changes: " .. table.concat(changes, " "))
near(130, 230, COLOURS[2], "the second page's first cell")
near(210, 50, { 250, 200, 40 }, "the second dot")
drive.tap(130, 230)
assert(taps[#taps] == 7, "a tap on the second page: " .. taps[#taps])
-- A fling far to the left still turns one page.
drag(380, 90, 150, 2)
drive.frames(30)
assert(list:getCurrentPageLua() == 3 and #changes == 2, "the fling reached page " .. list:getCurrentPageLua())
near(130, 120, COLOURS[3], "the third page")
drive.tap(350, 120)
assert(taps[#taps] == 18, "a tap on the third page: " .. taps[#taps])
-- Only the window is attached: three pages at most.
assert(list:getScrollLayer():getChildrenCount() == 18, "attached: " .. list:getScrollLayer():getChildrenCount())
drive.screenshot(files:getWritablePath() .. "paged_tile_list.png")

-- The page view: the content stands still under the finger and moves once it lifts.
list:removeFromParent()
local items = QZArray:create()
for index = 0, 12 do
    items:addObject(item(index))
end
local view = QZPageView:create(items, { width = 320, height = 210 }, 2, 3, 10, false)
view:setPosition(80, 60)
scene:addChild(view)
local viewTaps = {}
view:registerItemTapScriptFunc(function(map) viewTaps[#viewTaps + 1] = map.itemTapIndex end)
drive.frames(1)
drive.touch("down", 350, 150)
drive.touch("move", 200, 150)
near(130, 220, COLOURS[1], "the page view under the finger")
drive.touch("up", 200, 150)
drive.frames(30)
near(130, 220, COLOURS[2], "the page view's second page")
drag(350, 200, 150, 3)
drive.frames(30)
assert(view:getCurrentPageLua() == 3, "the page view is on page " .. view:getCurrentPageLua())
near(130, 220, COLOURS[3], "the last item")
local r, g, b = drive.pixel(240, 220)
assert(r + g + b < 30, "an empty cell: " .. r .. "," .. g .. "," .. b)
drive.tap(130, 220)
drive.tap(240, 220)
assert(table.concat(viewTaps, " ") == "13 14", "page view taps: " .. table.concat(viewTaps, " "))
drive.screenshot(files:getWritablePath() .. "page_view.png")

-- The dots' frames are shared by name: the first paged tile list styled decides them for every later
-- one, while each page view styled replaces them for the page views styled before it.
view:removeFromParent()
writeImage("red_dot.tga", 12, 230, 30, 30)
writeImage("blue_dot.tga", 12, 30, 30, 230)
local function dotAt(owner, page)
    return owner:convertToWorldSpace(owner:getChildByTag(page + 100):getPosition())
end
local later = QZPageTileList:create(QZArray:create(), { width = 320, height = 210 }, 3, 2, 3, 10, true)
later:setPosition(80, 30)
scene:addChild(later)
later:setPageTabStyle("Image/blue_dot.tga", "Image/red_dot.tga", 40, 30, DOT, DOT)
later:jumpToPage(2)
drive.frames(2)
local at = dotAt(later, 0)
near(at.x, at.y, { 90, 90, 90 }, "a later list's dot left")
at = dotAt(later, 1)
near(at.x, at.y, { 250, 200, 40 }, "a later list's dot reached")
later:removeFromParent()

local function styledView(unselected, selected)
    local goods = QZArray:create()
    for _ = 1, 12 do
        goods:addObject(eng.Node:create())
    end
    local styled = QZPageView:create(goods, { width = 320, height = 210 }, 2, 3, 10, true)
    styled:setPageTabStyle(unselected, selected, 40, 30, DOT, DOT)
    return styled
end
local earlier = styledView("Image/grey_dot.tga", "Image/gold_dot.tga")
earlier:setPosition(80, 30)
scene:addChild(earlier)
styledView("Image/blue_dot.tga", "Image/red_dot.tga")
earlier:setCurrentPage(1)
drive.frames(30)
at = dotAt(earlier, 0)
near(at.x, at.y, { 30, 30, 230 }, "an earlier page view's dot left")
at = dotAt(earlier, 1)
near(at.x, at.y, { 230, 30, 30 }, "an earlier page view's dot reached")
