-- A script reports a widget's touch to a scroll view and to a paged tile list, as the widget itself would:
-- a drag that only the reports carry scrolls the view and turns the list's page; the report of a node
-- that is no widget moves neither.
local events = eng.EventDispatcher:getInstance()
local scene = drive.scene()

-- A cover over a rectangle of the world that claims and swallows every touch on it, so that nothing
-- below sees the touch; it reports each phase of it to `target` on behalf of the node `child()` gives.
local function reportThrough(x, y, width, height, target, child)
    local cover = eng.Node:create()
    cover:setPosition(x, y)
    cover:setContentSize(width, height)
    scene:addChild(cover)
    local listener = eng.EventListenerTouchOneByOne:create()
    listener:setSwallowTouches(true)
    listener:onTouchBegan(function(touch)
        local at = touch:getLocation()
        if at.x < x or at.x >= x + width or at.y < y or at.y >= y + height then
            return false
        end
        target:checkChildInfo(0, child(), touch)
        return true
    end)
    listener:onTouchMoved(function(touch) target:checkChildInfo(1, child(), touch) end)
    listener:onTouchEnded(function(touch) target:checkChildInfo(2, child(), touch) end)
    events:addEventListenerWithSceneGraphPriority(listener, cover)
end

local function drag(fromX, fromY, toX, toY, steps)
    drive.touch("down", fromX, fromY)
    for step = 1, steps do
        drive.touch("move", fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps)
    end
    drive.touch("up", toX, toY)
    drive.frames(60)
end

-- A scroll view of 200x200 at (20, 20) over content 600 high, with a widget and a plain node in it.
local layer = eng.Layer:create()
local view = QZScrollView:create(layer, { width = 200, height = 200 }, { width = 200, height = 600 }, 0.2)
view:setDirection(1)
view:setPosition(20, 20)
scene:addChild(view)
local widget = QZUIComponent:create()
widget:setContentSize({ width = 40, height = 40 })
layer:addChild(widget)
local plain = eng.Node:create()
layer:addChild(plain)
local reported = plain
reportThrough(20, 20, 200, 200, view, function() return reported end)
drive.frames(1)

local function viewOffset() return view:getScrollView():getContentOffset().y end
local start = viewOffset()
drag(120, 180, 120, 60, 6)
assert(viewOffset() == start, "a plain node's drag scrolled the view to " .. viewOffset())
reported = widget
drag(120, 180, 120, 60, 6)
assert(viewOffset() < start - 60, "a widget's drag scrolled the view from " .. start .. " to " .. viewOffset())

-- A paged tile list of three pages of one item each, 200x150 at (260, 40).
local items = QZArray:create()
for _ = 1, 3 do
    local item = eng.ColorNode:create()
    item:setContentSize({ width = 100, height = 100 })
    items:addObject(item)
end
local pages = QZPageTileList:create(items, { width = 200, height = 150 }, 3, 1, 1, 10, false)
pages:setPosition(260, 40)
scene:addChild(pages)
local cell = QZUIComponent:create()
pages:getScrollLayer():addChild(cell)
reported = plain
reportThrough(260, 40, 200, 150, pages, function() return reported end)
drive.frames(1)

drag(440, 100, 280, 100, 6)
assert(pages:getCurrentPage() == 0, "a plain node's drag turned to page " .. pages:getCurrentPage())
reported = cell
drag(440, 100, 280, 100, 6)
assert(pages:getCurrentPage() == 1, "a widget's drag turned to page " .. pages:getCurrentPage())

-- Objects that skipped their set-up take a report and do nothing with it.
local touched
local probe = eng.EventListenerTouchOneByOne:create()
probe:onTouchBegan(function(touch)
    QZScrollView:new():checkChildInfo(0, widget, touch)
    QZPageTileList:new():checkChildInfo(0, widget, touch)
    touched = true
    return false
end)
events:addEventListenerWithFixedPriority(probe, -1)
drive.tap(5, 5)
assert(touched, "the probe saw no touch")
