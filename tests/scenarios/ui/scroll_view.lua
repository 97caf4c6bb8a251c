-- A scroll view through the launcher: a widget inside it taps, a drag that begins on the widget scrolls
-- the content without a tap and calls the scroll-ended handler, and what lies outside the view is cut.
local scene = drive.scene()
local layer = eng.Layer:create()
local view = QZScrollView:create(layer, {width = 200, height = 200}, {width = 200, height = 600}, 0.2)
view:setDirection(1)
view:setPosition(100, 20)
scene:addChild(view)

local back = eng.ColorNode:create()
back:setContentSize(200, 600)
back:setColor({r = 255, g = 0, b = 0})
layer:addChild(back)

local taps, ends = 0, 0
local widget = QZUIComponent:create()
widget:setContentSize({width = 40, height = 40})
widget:setPosition(80, 80)
layer:addChild(widget)
widget:registerScriptFunc(function() taps = taps + 1 end)
view:registerScrollEndedScriptFunc(function(map)
    assert(map.self == view, "the handler gets the view")
    ends = ends + 1
end)

drive.tap(200, 120)
assert(taps == 1 and ends == 1, "a tap: " .. taps .. " taps, " .. ends .. " ends")
-- The content runs up to 620, far above the view's top at 220.
local r, g = drive.pixel(150, 70)
assert(r == 255 and g == 0, "inside the view: " .. r .. "," .. g)
r, g = drive.pixel(150, 250)
assert(r == 0 and g == 0, "above the view: " .. r .. "," .. g)

drive.touch("down", 200, 120)
drive.touch("move", 200, 90)
drive.touch("move", 200, 60)
drive.touch("up", 200, 60)
drive.frames(120)
local offset = view:getScrollView():getContentOffset()
assert(taps == 1 and ends == 2, "a drag: " .. taps .. " taps, " .. ends .. " ends")
assert(offset.x == 0 and offset.y < -60 and offset.y >= -400, "offset " .. offset.x .. "," .. offset.y)
