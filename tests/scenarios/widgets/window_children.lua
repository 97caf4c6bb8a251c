-- A window's children are its content's: removing a child through the window takes it from the
-- content and leaves the window's own background and close button, which leave only by their own
-- removal. A background that holds the window is not taken, and the window stays where it stands.
local Pictures = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/pictures.lua")
local colour = Pictures.colourAt
local expect = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../support/expect.lua")

local white = Pictures.texture("white.tga", 255, 255, 255)
local red = Pictures.texture("red.tga", 200, 0, 0)

local scene = drive.scene()
local close = QZButton:create(nil, Pictures.skin(red, 30, 30))
local window = QZWindow:create({ width = 200, height = 120 }, Pictures.skin(white, 4, 4), nil, close, false, nil)
window:setPosition(240, 160)
window:addChild(eng.ColorNode:create())
expect(window:getChildrenCount(), 1, "the window's children")
scene:addChild(window)
drive.frames(1)
expect(colour(340, 220), "255,255,255", "the background")

window:removeChild(close, true)
window:removeChild(window:getBackground(), true)
expect(close:getParent(), window, "the close button after the window's removeChild")
expect(window:getBackground():getParent(), window, "the background after the window's removeChild")
window:removeAllChildren()
expect(window:getChildrenCount(), 0, "the window's children after removeAllChildren")
drive.frames(1)
expect(colour(340, 220), "255,255,255", "the background after removeAllChildren")

close:removeFromParent()
expect(close:getParent(), nil, "the close button after its own removal")

-- A holder on the scene with a window in it is offered as the window's new background.
local holder = eng.Node:create()
scene:addChild(holder)
local held = QZWindow:create({ width = 200, height = 120 }, Pictures.skin(white, 4, 4), nil, nil, false, nil)
holder:addChild(held)
held:init({ width = 200, height = 120 }, holder, nil, nil, false)
expect(holder:getParent(), scene, "the holder")
expect(held:getParent(), holder, "the window")
expect(held:getBackground(), nil, "a background that holds the window")
