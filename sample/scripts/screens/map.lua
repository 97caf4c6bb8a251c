-- The map: the meadow of the map file Map/meadow.map, which sample/art writes when the app is made,
-- drawn as tiles, with the hero standing on it. A tap on a cell sends the hero there along the steps of
-- the map's path finder, one cell at a time; a tap on a blocked cell sends it as far as the route goes,
-- which is the nearest open cell on the straight line back toward the hero. A back button returns to
-- the screen that opened it.
local Art = require "Art"

local FILE = "Map/meadow.map"
local MAP_ID = 1
-- The meadow's size, as sample/art/meadow_map.h gives it, and the side of a tile in points.
local COLUMNS, ROWS = 28, 15
local CELL = 30
local START = { x = 2, y = 7 }
-- Seconds for one step, straight or diagonal.
local STEP = 0.1
-- The tiles' colours by cell value: water, grass, rock, tree, road.
local COLORS = {
    [0] = { r = 70, g = 130, b = 200 },
    [1] = { r = 120, g = 180, b = 80 },
    [2] = { r = 130, g = 126, b = 120 },
    [3] = { r = 40, g = 100, b = 50 },
    [4] = { r = 222, g = 196, b = 140 },
}

-- MapScreen.view holds the screen while it is shown, and is nil otherwise: board (the node of the
-- tiles, its origin at the lower left of cell (0, 0)), hero, cell (the hero's cell: where it stands, or
-- the last cell it has reached on a walk), walks (how many walks it has ended), route (the steps of the
-- last walk, as {x, y} cells), and back.
local MapScreen = {}

-- The middle of a cell, in the board's points.
local function middleOf(cell)
    return { x = (cell.x + 0.5) * CELL, y = (cell.y + 0.5) * CELL }
end

function MapScreen.cellAt(view, world)
    local at = view.board:convertToNodeSpace(world)
    local x, y = math.floor(at.x / CELL), math.floor(at.y / CELL)
    if x < 0 or y < 0 or x >= COLUMNS or y >= ROWS then
        return nil
    end
    return { x = x, y = y }
end

-- A point of the world in the middle of a cell, for a tap.
function MapScreen.worldOf(view, cell)
    return view.board:convertToWorldSpace(middleOf(cell))
end

local function walk(view, finder, target)
    local steps = finder:findPath(view.cell.x, view.cell.y, target.x, target.y, 0, false)
    view.route = {}
    if #steps == 0 then
        return
    end
    local actions = {}
    for _, step in ipairs(steps) do
        local cell = { x = step.x, y = step.y }
        table.insert(view.route, cell)
        table.insert(actions, eng.MoveTo:create(STEP, middleOf(cell)))
        table.insert(actions, eng.CallFunc:create(function()
            view.cell = cell
        end))
    end
    table.insert(actions, eng.CallFunc:create(function()
        view.walks = view.walks + 1
    end))
    view.hero:stopAllActions()
    view.hero:runAction(eng.Sequence:create(actions))
end

local function board(view, finder)
    local node = eng.Node:create()
    node:setContentSize(COLUMNS * CELL, ROWS * CELL)
    for x = 0, COLUMNS - 1 do
        for y = 0, ROWS - 1 do
            Art.plate(node, CELL - 1, CELL - 1, COLORS[finder:getPointType(x, y)] or COLORS[1], x * CELL, y * CELL)
        end
    end
    local listener = eng.EventListenerTouchOneByOne:create()
    listener:setSwallowTouches(true)
    listener:onTouchBegan(function(touch)
        return MapScreen.cellAt(view, touch:getLocation()) ~= nil
    end)
    listener:onTouchEnded(function(touch)
        local target = MapScreen.cellAt(view, touch:getLocation())
        if target and MapScreen.view == view then
            walk(view, finder, target)
        end
    end)
    eng.EventDispatcher:getInstance():addEventListenerWithSceneGraphPriority(listener, node)
    return node
end

local function build(onBack)
    local registry = MapAStar:getInstance()
    registry:loadMapGrid(FILE)
    local finder = registry:create(MAP_ID)
    if finder == nil then
        Sample.fail("map", "the map " .. FILE .. " does not load")
        return nil
    end
    local scene = eng.Scene:create()
    local view = { cell = START, walks = 0, route = {} }
    local panel
    panel, view.back = Art.page(scene, "Map", function()
        MapScreen.view = nil
        onBack()
    end)
    view.board = board(view, finder)
    view.board:setPosition(30, 40)
    panel:addChild(view.board)

    view.hero = Art.sprite(Art.hero)
    view.hero:setAnchorPoint(0.5, 0.15)
    view.hero:setScale(0.3)
    view.hero:setPosition(middleOf(START))
    view.board:addChild(view.hero)

    eng.Director:getInstance():replaceScene(scene)
    return view
end

-- Shows the map in place of the running screen; its back button calls onBack(), which shows another
-- screen. The map is loaded again each time: leaving it for another map would free it.
function MapScreen.show(onBack)
    MapScreen.view = build(onBack)
end

return MapScreen
